#pragma once
// The single owner of the run: builds the city map the first time the main screen shows, keeps
// the city and monster in step with the client data, moves the run through preparing, running and
// over, turns taps into steering, runs a new player's steering guide, pauses the game, and reports
// the result of a run to the local server.
#include "core/QEventMgr.h"
#include "core/QSingleton.h"
#include "engine/GameObject.h"
#include "run/BattleTypes.h"
#include "run/CameraCtrl.h"
#include "run/DebugCtrl.h"

#include <functional>
#include <string>

class CityMap;
struct TableMap;

class BattleMgr : public QSingleton<BattleMgr> {
    friend class QSingleton<BattleMgr>;

public:
    enum class GuideStatus { NULL_GUIDE = 0, LEFT = 1, RIGTH = 2 };

    void InitScene();
    // A new record takes the scene over: the city map and the effects' pools go (the pools of
    // pictures stay) and the next InitScene builds and frames them as the first ones were.
    void StartOver();
    void Update();
    bool IsRunning() const { return !_paused && _map && Status == BattleStatus::RUNNING; }
    bool IsOutSide() const { return Status == BattleStatus::PREPARE; }
    bool IsPaused() const { return _paused; }
    bool IsInGuide() const { return _isInGuide; }
    // The next InitScene shows the client's city and monster afresh, as at the first showing
    // (tools that start over with a new user in the same process).
    void ForgetShown() {
        _cityId = 0;
        _monsterId = 0;
    }
    void Pause();
    void Resume();
    CityMap* GetMap() const { return _map; }
    CameraCtrl& GetCamera() { return _cameraCtrl; }
    const std::string& GetCityPath() const { return _resPath; }
    void ChangeCameraSize(int col, bool isReset);

    void Start(const QEventArgPtr& data);
    void ResetData();
    void ChangeCity(const QEventArgPtr& data);
    void ChangeMonster(const QEventArgPtr& data);
    void ChangeCity(int cityId);
    void ChangeMonster(int monsterId);
    void PrepareForOver();
    void OnSkillStart(const QEventArgPtr& data);
    void OnTouch(float px, float py);

    // Shows the battle screen for a run that starts (the screens fill it in; empty: none).
    std::function<void(GameStartMode startMode)> showBattleUI;
    // A run recorder's hooks (empty: none); the generator may be seeded in the first two. Before
    // the city's stages are laid out (`afterRun`: again after a run, else as a city is shown); as
    // a run starts; after every frame's step.
    std::function<void(bool afterRun)> onLayout;
    std::function<void()> onRunStart;
    std::function<void()> afterStep;

    BattleStatus Status = BattleStatus::PREPARE;
    bool clearGuide = false;
    GuideStatus guideStatus = GuideStatus::NULL_GUIDE;
    int controlMode = 0;

private:
    BattleMgr() = default;
    void Init() override;
    void Step();
    void Process();
    void GameOver();
    void CheckTouch();
    void ProcessGuide();
    void GuideTouch(float px, float py);
    void OnPerfectEffctOver();
    int ReadControlMode() const;

    float _prepareOverTime = 0;
    int _cityId = 0;
    int _monsterId = 0;
    const TableMap* _cityCfg = nullptr;
    std::string _resPath;
    bool _paused = false;
    bool _showingPerfectStart = false;
    bool _isInGuide = false;
    int _guideStep = 2;
    void ForgetClearedMap();
    CityMap* _map = nullptr;
    GameObjectRef _mapObject;  // tells when a cleared scene took the map with it
    DebugCtrl _debugCtrl;
    CameraCtrl _cameraCtrl;
};
