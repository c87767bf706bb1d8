#pragma once
// The state the game's subsystems share beyond their own single instances: how the run finds its
// parts, whether its sounds play, how a server tip reaches the screen, this launch's backend.
// One object made by main (or by a test's fixture) holds all of it, so starting afresh is making
// a new one. Core only names the types it points to; their owners define them.
#include <functional>
#include <memory>
#include <optional>
#include <string>

class CityMap;
class IBombTrap;
class IDebugPanel;
class IRunEffects;
class ISkillCtrl;
class IWeatherCtrl;

struct Services {
    // ---- The run's parts from outside src/run; each one left empty is absent from the run ----
    std::function<std::unique_ptr<ISkillCtrl>()> makeSkillCtrl;
    std::function<std::unique_ptr<IWeatherCtrl>()> makeWeatherCtrl;
    std::function<std::unique_ptr<IBombTrap>()> makeBombTrap;
    IRunEffects* effects = nullptr;  // a single instance; nullptr: no effects are shown
    // The city map skills and traps act on when a tool or test drives its own, not the battle's.
    CityMap* sceneMap = nullptr;
    // The run's sound effects; headless tools switch them off (nobody hears them there).
    bool runAudio = true;

    // ---- The developer panel, above the screens that open it; nullptr: there is none ----
    IDebugPanel* debugPanel = nullptr;

    // ---- The server's messages: how a tip reaches the screen; without it, it is only logged ----
    std::function<void(const std::string&)> showTip;

    // ---- --backend / --game-id: values for this launch only, in front of the stored settings ----
    std::optional<std::string> launchBackendHost;
    std::optional<std::string> launchGameId;

    // The services in use: the ones made current last, or a default set for builds that make none.
    static Services& I();
};

// Makes a services object current for its lifetime and puts the previous one back after.
class ScopedServices {
public:
    explicit ScopedServices(Services& services);
    ~ScopedServices();
    ScopedServices(const ScopedServices&) = delete;
    ScopedServices& operator=(const ScopedServices&) = delete;

private:
    Services* _services;
    Services* _previous;
};
