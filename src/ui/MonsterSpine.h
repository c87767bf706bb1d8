#pragma once
// A monster's skeleton standing in a screen, with its shadow: idles, and runs for a moment when
// tapped.
#include <string>

#include "engine/Routine.h"
#include "engine/gui/Gui.h"

class SkeletonAnimation;

class MonsterSpine : public GComponent {
public:
    static constexpr const char* URL = "ui://Common/MonsterSpine";
    static constexpr const char* ANI_IDLE = "loading";
    static constexpr const char* ANI_RUN = "run";
    static constexpr float RUN_TIME = 3;
    static constexpr float ART_SCALE = 30;  // the wrapper scale of a monster at scale 1 (100 = 1:1)

    ~MonsterSpine() override;
    void OnConstruct() override;

    // name: the monster row's skeleton; dir: its art's facing (+1 or -1).
    void ShowSpine(const std::string& spineName, int dir, float scale, bool stencil = false);
    void Run();
    void Idle();
    void Hide() { RemoveSpine(); }
    void RemoveSpine();

    bool IsRunning = false;
    GImage* shadow = nullptr;
    float shadowScaleX = 1, shadowScaleY = 1;
    GGraph* node = nullptr;
    std::string curSpineName;

private:
    SkeletonAnimation* _spine = nullptr;
    GameObjectRef _spineObject;  // tells whether _spine still lives
    RoutineHandle _backToIdle;
};
