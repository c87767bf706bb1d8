/*
 * Shows a run on screen by two routes: events from the run trigger the one-off reactions, and
 * Update polls the battle controller for the bars and debug text. OnInit looks up the parts of the
 * design, and OnShown then resets them, fetches the current map and controller, and registers the
 * event handlers. Flying icons are kept in dropEffect from AddIcon until they finish or the screen
 * is hidden. A part the design lacks stays null, and the code that uses it skips that part.
 */
#include "ui/BattleMainUI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "client/ClientData.h"
#include "core/GameEvent.h"
#include "core/QLog.h"
#include "engine/render/Camera.h"
#include "run/BattleCtrl.h"
#include "run/BattleMgr.h"
#include "run/City.h"
#include "run/CityMap.h"
#include "run/DropCtrl.h"
#include "run/skill/SkillStruct.h"
#include "run/weather/WeatherType.h"
#include "table/DataCache.h"
#include "table/TableMap.h"
#include "ui/BattleBar.h"
#include "ui/BattleBombLine.h"
#include "ui/BattleGuide.h"
#include "ui/BattleScore.h"
#include "ui/BattleStartEffect.h"
#include "ui/ItemEffect.h"
#include "ui/SkillEnergy.h"

namespace {

// Numbers travel as typed values; older senders put them in text.
std::optional<double> PayloadNumber(const QEventArgPtr& data) {
    // The stored type must match exactly for a read to succeed, so each numeric type is tried in
    // turn before text.
    if (const float* f = QEventValue<float>(data)) return *f;
    if (const double* d = QEventValue<double>(data)) return *d;
    if (const int* i = QEventValue<int>(data)) return *i;
    if (const std::string* s = QEventValue<std::string>(data)) {
        char* end = nullptr;
        const double v = std::strtod(s->c_str(), &end);
        // strtod leaves end at the start when it reads no number: "abc" gives no value, while
        // "12abc" gives 12.
        if (end != s->c_str()) return v;
    }
    return std::nullopt;
}

std::string Fixed3(double v) {
    char buf[48];
    // snprintf stops at the buffer's size, so a very large value is cut short and does not overrun
    // it.
    std::snprintf(buf, sizeof buf, "%.3f", v);
    return buf;
}

std::string Line(const char* label, const std::string& value) { return std::string(label) + value + "\n"; }

const char* WeatherPage(WeatherType type) {
    switch (type) {
        case WeatherType::RAIN: return "rain";
        case WeatherType::SNOW: return "snow";
        case WeatherType::THUNDER: return "thunder";
        // Null makes UpdateWeather leave the screen as it is for weather that has no warning page.
        default: return nullptr;
    }
}

}  // namespace

void BattleMainUI::OnInit() {
    UIWindow::OnInit();
    battleBar = dynamic_cast<BattleBar*>(GetChildByName("bar"));
    bombLine = dynamic_cast<BattleBombLine*>(GetChildByName("bomb_line"));
    energyBar = GetProgressBar("energy");
    debugText = GetTextField("txt_debug");
    for (GObject* child : content()->children())
        if (child->group == "debug") debugGroup.push_back(child);
    weather = dynamic_cast<GComponent*>(GetChildByName("weather"));
    weatherCtrl = weather ? weather->GetController("weather") : nullptr;
    if (weather && !weatherCtrl) QLog::LogError("[" + _uiName + "] has no controller named:[weather].");
    for (int i = 0; i < SKILL_GAUGES; ++i) {
        // The gauges are named from 1 in the design, so index 0 is "skill1" and index 1 is
        // "skill2".
        skillComps[i] = dynamic_cast<SkillEnergy*>(GetChildByName("skill" + std::to_string(i + 1)));
        if (skillComps[i]) skillComps[i]->SetParent(this);
    }
    // These names count from 0, because OnShown uses the numeric value of the start mode as the
    // index: mode 3 plays "start_3".
    for (int i = 0; i < START_EFFECTS; ++i)
        startEffects[i] = dynamic_cast<BattleStartEffect*>(GetChildByName("start_" + std::to_string(i)));
    battleGuide = dynamic_cast<BattleGuide*>(GetChildByName("guidectrl"));
    weatherIn = getTransition("in");
    weatherOut = getTransition("out");
    bareffect = energyBar ? energyBar->GetTransition("red") : nullptr;
    if (energyBar && !bareffect) QLog::LogError("[" + _uiName + "] has no transition named:[red].");
    isVisibleNew = getController("state");
    isVisiblePre = getController("statepre");
    _battleScore = dynamic_cast<BattleScore*>(GetChildByName("score_pre"));
    _newScore = dynamic_cast<BattleScore*>(GetChildByName("score_new"));
    if (bombLine) bombLine->Hide();
}

void BattleMainUI::OnShown() {
    if (isVisibleNew) isVisibleNew->SetSelectedIndex(0);
    if (isVisiblePre) isVisiblePre->SetSelectedIndex(0);
    if (bombLine) bombLine->Hide();
    ClientData& client = ClientData::I();
    const CityInfo* city = client.GetCityInfo(client.CurCityId);
    // The controller is taken from the current map at each showing, so one from an earlier run is
    // not kept. Without a map it is null, and the debug text and progress bars are left alone.
    _map = BattleMgr::I().GetMap();
    battleCtrl = _map ? &_map->GetBattleController() : nullptr;

    // The pointer form of any_cast returns null instead of throwing when the screen was opened
    // without a BattleUIParam. The gauges then receive null skills and the start mode falls back
    // to 0.
    const auto* param = std::any_cast<BattleUIParam>(&_initParam);
    for (BattleStartEffect* effect : startEffects)
        if (effect) effect->Hide();
    for (int i = 0; i < SKILL_GAUGES; ++i) {
        // A gauge beyond the end of the list is given null, so with one skill the first gauge gets
        // it and the second is updated with none. The update runs in both cases, which replaces
        // data from an earlier showing.
        const SkillStruct* skill = param && i < int(param->skillList.size()) ? param->skillList[i] : nullptr;
        if (skillComps[i]) skillComps[i]->UpdateSkillData(skill);
    }
    for (GObject* child : debugGroup) child->SetVisible(City::DEBUG_INFO);

    ShowBestDistanceHead(city);
    if (energyBar) energyBar->SetValue(100);
    if (weather) weather->SetVisible(false);
    isShowingWeatherTip = false;

    ListenToTheRun();

    hisDis = city ? city->hisDistance : 0;
    // Without a best distance the marker stays on page 0, set at the top, and Update does not move
    // it.
    if (hisDis > 0) {
        if (isVisiblePre) isVisiblePre->SetSelectedIndex(1);
        if (_battleScore) _battleScore->UpdateScore(hisDis, ScoreMode::PRE);
    }
    const int mode = param ? static_cast<int>(param->startMode) : 0;
    // The range check comes before the array access, so a mode without a start effect plays
    // nothing.
    if (mode >= 0 && mode < START_EFFECTS && startEffects[mode]) startEffects[mode]->Play();
}

void BattleMainUI::ShowBestDistanceHead(const CityInfo* city) {
    if (!battleBar) return;
    const ClientData& client = ClientData::I();
    // Outside the farthest city the head stands at the end of the bar. In the farthest city it
    // stands at the best distance as a whole percentage, rounded down: 450 of 1200 gives 37. A
    // missing table row, a distance of zero or a missing city record gives 0.
    int value = 100;
    if (client.CurCityId == client.FarestCityId) {
        const int id = client.CurCityId;
        const TableMap* row = DataCache::I().GetById<TableMap>(id);
        const int distance = row ? row->distance : 0;
        value = distance > 0 && city ? city->hisDistance * 100 / distance : 0;
    }
    battleBar->progressTo(float(value), true);
    // progressTo sets both the fill and the head, and this empties the fill again while the head
    // stays put. In the other order the run would start with a bar already filled to the best
    // distance.
    battleBar->SetValue(0);
}

void BattleMainUI::ListenToTheRun() {
    AddCustomEvent(GameEvent::GAME_RESET, QEventCallback0([this] { CloseSelf(); }));
    AddCustomEvent(GameEvent::WEATHER_CHANGE, QEventCallback1([this](const QEventArgPtr& arg) {
                       if (const auto* change = QEventCast<WeatherChangeStruct>(arg)) UpdateWeather(*change);
                   }));
    AddCustomEvent(GameEvent::DROP_ITEM, QEventCallback1([this](const QEventArgPtr& arg) {
                       if (const auto* info = QEventCast<DropItemInfo>(arg)) DropEffect(*info);
                   }));
    AddCustomEvent(GameEvent::BOMB_TWINKLE, QEventCallback1([this](const QEventArgPtr& arg) {
                       // A payload that holds no number counts as world x 0.
                       ShowTwinkle(float(PayloadNumber(arg).value_or(0)));
                   }));
    AddCustomEvent(GameEvent::SHOW_BAR_RED, QEventCallback0([this] { ShowBarEff(); }));
    AddCustomEvent(GameEvent::GAME_BEST_DISTANCE, QEventCallback1([this](const QEventArgPtr& arg) {
                       ShowScoreNew(int(PayloadNumber(arg).value_or(0)));
                   }));
}

void BattleMainUI::Update(float, float, int64_t) {
    if (!isShowing()) return;
    if (City::DEBUG_INFO) FillDebugText();
    RemoveFinishedIcons();
    // The marker stands for a place in the city, so it is placed again on every update to follow
    // the camera. The new-best marker is placed only when its event arrives.
    if (hisDis > 0 && _battleScore) _battleScore->UpdatePosition(hisDis);
    UpdateProgress();
}

void BattleMainUI::FillDebugText() {
    if (!debugText || !battleCtrl) return;
    const BattleCtrl& c = *battleCtrl;
    // Rounds up, so 12.1 is shown as 13.
    const auto whole = [](double v) { return std::to_string(int64_t(std::ceil(v))); };
    const auto destroyed = [&c](BuildingType t) { return std::to_string(c._destorys[static_cast<int>(t)]); };
    std::string text = " ----- 调试信息 ----- \n";
    text += Line("速度：", whole(c._curSpeed)) + Line("距离：", whole(c._distance)) + Line("金币：", whole(c._coin));
    text += Line("移动时间：", Fixed3(c._useTime)) + Line("时间上限：", Fixed3(c._totalTime)) +
            Line("减少时间：", Fixed3(c._totalReduce));
    text += "---------------\n";
    text += Line("角度加成：", Fixed3(c._angleRatio)) + Line("速度加成：", Fixed3(c._speedRatio)) +
            Line("时间加成：", Fixed3(c._timeRatio)) + Line("金币加成：", Fixed3(c._coinRate)) +
            Line("距离加成：", Fixed3(c._disRatio)) + Line("溢出加成：", Fixed3(c._extraRatio));
    text += "---------------\n";
    text +=
        Line("撞墙次数：", std::to_string(c._hitEdgeTimes)) + Line("摧毁总数：", std::to_string(c._hitBuildingTimes));
    // The tree line adds the ETC buildings to the trees, so ETC has no line of its own.
    text += Line(" -- 树：", std::to_string(c._destorys[static_cast<int>(BuildingType::TREE)] +
                                            c._destorys[static_cast<int>(BuildingType::ETC)]));
    text += Line(" -- 小房子：", destroyed(BuildingType::SMALL)) + Line(" -- 大房子：", destroyed(BuildingType::BIG)) +
            Line(" -- 金房子：", destroyed(BuildingType::GOLD)) +
            Line(" -- 障碍物：", destroyed(BuildingType::OBSTACLE));
    debugText->SetText(text);
}

void BattleMainUI::RemoveFinishedIcons() {
    // Runs from the back because erase shifts the later elements down by one; those have already
    // been visited, so none is skipped.
    for (int i = int(dropEffect.size()) - 1; i >= 0; --i) {
        if (!dropEffect[i]->isOver) continue;
        dropEffect[i]->Dispose();
        dropEffect.erase(dropEffect.begin() + i);
    }
}

void BattleMainUI::UpdateProgress() {
    // Guards the division below. It also leaves the time bar unchanged until the run has a length.
    if (!battleCtrl || battleCtrl->_maxDistance <= 0) return;
    const float progress = float(battleCtrl->_distance) * 100 / float(battleCtrl->_maxDistance);
    if (battleBar) battleBar->SetValue(std::clamp(progress, 0.0f, 100.0f));
    if (!energyBar) return;
    // A budget spent to nothing by penalties shows an empty bar, never a division by zero.
    const float total = battleCtrl->_totalTime;
    // The share of time left: a total of 40 with 10 used gives 75. Time used beyond the total
    // turns negative here and is clamped to 0 below.
    const float left = total > 0 ? (total - battleCtrl->_useTime) * 100 / total : 0;
    energyBar->SetValue(std::clamp(left, 0.0f, 100.0f));
}

void BattleMainUI::ShowScoreNew(int distance) {
    if (_newScore) {
        _newScore->UpdateScore(distance, ScoreMode::NEW);
        _newScore->UpdatePosition(distance);
        // The whole UI is drawn over the city, so the marker is always above the monster.
    }
    // A distance of 0 or less still updates the marker's text and place, but selects page 0.
    if (isVisibleNew) isVisibleNew->SetSelectedIndex(distance > 0 ? 1 : 0);
}

void BattleMainUI::UpdateWeather(const WeatherChangeStruct& change) {
    // Heavy weather raises the warning and any other change takes it down. A heavy type without a
    // page returns early and leaves a warning that is already up.
    if (change.isHeavy) {
        const char* page = WeatherPage(change.type);
        if (!page || !weather) return;
        weather->SetVisible(true);
        isShowingWeatherTip = true;
        if (weatherCtrl) weatherCtrl->SetSelectedPage(page);
        if (weatherIn) weatherIn->Play([] { QEventMgr::I().dispatchEvent(GameEvent::WEATHER_CHANGE_TIP_IN); });
        else QEventMgr::I().dispatchEvent(GameEvent::WEATHER_CHANGE_TIP_IN);
        return;
    }
    // Most of the closing work depends on this flag, so a light change with no warning up does not
    // play the out transition. The flag drops at once, while the component stays visible until the
    // transition has ended.
    if (!isShowingWeatherTip) return;
    isShowingWeatherTip = false;
    if (weatherOut)
        weatherOut->Play([this] {
            if (weather) weather->SetVisible(false);
        });
    else if (weather) weather->SetVisible(false);
}

void BattleMainUI::ShowTwinkle(float x) {
    if (!bombLine) return;
    Camera* camera = Camera::main();
    // The x passes from world to screen, from screen to the UI root, and from there into the
    // content pane, which is the frame the bomb line is placed in. Without a main camera the
    // screen origin is used.
    const Vector3 screen = camera ? camera->WorldToScreen({x, 0, 0}) : Vector3{};
    const Vector2 root = GObject::ScreenToRoot({screen.x, screen.y});
    bombLine->Show(content()->GlobalToLocal(root).x);
}

void BattleMainUI::ShowBarEff() {
    if (bareffect) bareffect->Play();
}

void BattleMainUI::AddIcon(ItemEffect* icon) {
    // The icon sits both in this list and on the root. The list is what RemoveFinishedIcons and
    // OnHideEnd use to dispose of it, so an icon added to the root alone would not be cleaned up
    // by this screen.
    dropEffect.push_back(icon);
    GRoot::I().AddToRoot(icon);
}

void BattleMainUI::DropEffect(const DropItemInfo& info) {
    auto* icon = new ItemEffect();
    icon->DropEffect(info);
    AddIcon(icon);
}

void BattleMainUI::SkillEffect(Vector3 worldPos, Vector2 toPos, const std::string& iconUrl) {
    // The gauges hear the run for the whole program; icons fly only while the screen is up.
    if (!isShowing()) return;
    auto* icon = new ItemEffect();
    icon->SkillEffect(worldPos, toPos, iconUrl);
    AddIcon(icon);
}

void BattleMainUI::OnHideEnd() {
    for (ItemEffect* icon : dropEffect) {
        // Icons may still be in flight when the screen goes, so each is stopped before it is
        // disposed of. The list is cleared afterwards because RemoveFinishedIcons would otherwise
        // read disposed icons at the next showing.
        icon->ForceStop();
        icon->Dispose();
    }
    dropEffect.clear();
}
