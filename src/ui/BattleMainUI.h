#pragma once
// The battle screen drawn over the city during a run: progress against the best distance, the
// time left, the skill gauges, the best-distance markers, the start rating, heavy-weather
// warnings, the bomb line, the steering guide and the icons of drops and skill charges.
#include <vector>

#include "run/BattleTypes.h"
#include "ui/UIWindow.h"

class BattleBar;
class BattleBombLine;
class BattleCtrl;
class BattleGuide;
class BattleScore;
class BattleStartEffect;
class CityMap;
class ItemEffect;
class SkillEnergy;
struct CityInfo;
struct DropItemInfo;
struct SkillStruct;
struct WeatherChangeStruct;

// What the battle manager opens the screen with.
struct BattleUIParam {
    GameStartMode startMode = GameStartMode::UMM;
    std::vector<const SkillStruct*> skillList;  // the run's monster skills; may be empty
};

class BattleMainUI : public UIWindow {
public:
    static constexpr int SKILL_GAUGES = 2;
    static constexpr int START_EFFECTS = 4;

    using UIWindow::Update;
    void Update(float dt, float now, int64_t frame) override;
    void SkillEffect(Vector3 worldPos, Vector2 toPos, const std::string& iconUrl);

    // Reactions to the run's events (public for the event bindings and tests).
    void ShowScoreNew(int distance);
    void UpdateWeather(const WeatherChangeStruct& change);
    void ShowTwinkle(float x);
    void ShowBarEff();
    void DropEffect(const DropItemInfo& info);

    BattleBar* battleBar = nullptr;
    BattleBombLine* bombLine = nullptr;
    GProgressBar* energyBar = nullptr;
    std::vector<GObject*> debugGroup;
    GTextField* debugText = nullptr;
    BattleCtrl* battleCtrl = nullptr;
    GComponent* weather = nullptr;
    Controller* weatherCtrl = nullptr;
    SkillEnergy* skillComps[SKILL_GAUGES] = {};
    BattleStartEffect* startEffects[START_EFFECTS] = {};
    BattleGuide* battleGuide = nullptr;
    Transition* weatherIn = nullptr;
    Transition* weatherOut = nullptr;
    Transition* bareffect = nullptr;
    bool isShowingWeatherTip = false;
    std::vector<ItemEffect*> dropEffect;
    Controller* isVisibleNew = nullptr;
    Controller* isVisiblePre = nullptr;
    CityMap* _map = nullptr;
    BattleScore* _battleScore = nullptr;
    BattleScore* _newScore = nullptr;
    int hisDis = 0;

protected:
    void OnInit() override;
    void OnShown() override;
    void OnHideEnd() override;

private:
    void ShowBestDistanceHead(const CityInfo* city);
    void ListenToTheRun();
    void FillDebugText();
    void RemoveFinishedIcons();
    void UpdateProgress();
    void AddIcon(ItemEffect* icon);
    GComponent* content() const { return contentPane(); }
};
