/*
 * Gives each test a freshly reset game world and moves it forward only when the test asks for
 * frames. SetUp clears the shared singletons, loads the tables, attaches listeners and creates one
 * scene object whose Update pumps tweens, events, adverts, UI and effects. A request sent by a
 * test therefore shows its answer only after Step, or a helper built on Step, has run some frames.
 * The listeners keep tallies of events and log lines, which the tests read back through Count and
 * CountLines. TearDown detaches the listeners before the fixture object dies, since their
 * callbacks hold its address.
 */
#pragma once
// The UI of the battle screen, the reward pop-ups and the advert windows on the headless engine:
// a logged-in player of the local server, the desktop advert stand-in with a short video, and
// the game's per-frame order (tweens, events, adverts, UI loop, coins).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "client/ClientData.h"
#include "client/NetUtils.h"
#include "core/GameEvent.h"
#include "core/QEventMgr.h"
#include "core/QLog.h"
#include "effects/EffectManager.h"
#include "engine/App.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/SettingsStore.h"
#include "engine/Time.h"
#include "engine/ads/DesktopAds.h"
#include "engine/tween/Tweens.h"
#include "records/BattleResult.h"
#include "sdk/ADMgr.h"
#include "server/LocalData.h"
#include "table/DataCache.h"
#include "ui/BattleAndRewardUI.h"
#include "ui/DesktopAdLayer.h"
#include "ui/UIManager.h"

class HudFrameDriver : public Behaviour {
public:
    void Update() override {
        Tweens::Update(Time::deltaTime(), Time::unscaledDeltaTime());
        QEventMgr::I().Update();
        // Adverts get unscaled time, so a video's clock does not depend on the game's time scale,
        // while the UI loop and effects below follow scaled time.
        Advertising::I().Update(Time::unscaledDeltaTime());
        UIManager::I().UILoop(Time::deltaTime(), Time::time(), Time::frameCount());
        EffectManager::I().Update(Time::deltaTime());
    }
};

class HudRewardTest : public ::testing::Test {
protected:
    static constexpr float VIDEO_SECONDS = 1.0f;

    void SetUp() override {
        Scene::I().Clear();
        Input::Reset();
        Time::Reset();
        Time::SetTimeScale(1);
        Screen::SetDrawableSize(750, 1334);
        DataCache::I().LoadAllNow(MEGA_SOURCE_DIR "/data");
        SettingsStore::I().Clear();
        LocalData::I().Reset();
        ClientData::I().Reset();
        auto ads = std::make_unique<DesktopAds>(DesktopAdSettings{true, true, 1.0f, VIDEO_SECONDS, 0.5f});
        // The plain pointer is taken before the move; afterwards Advertising holds the object and
        // _ads only observes it.
        _ads = ads.get();
        Advertising::Use(std::move(ads));
        ADMgr::I().Reset();
        Advertising::I().Init();
        _log = QLog::AddOnLog([this](const std::string& line, QLogLevel) { _lines.push_back(line); });
        // The name is captured by value because the loop variable changes; the first event of a
        // name creates its counter at 0 and raises it to 1.
        for (const char* name : {GameEvent::GAME_RESET, GameEvent::NetRewardRep, GameEvent::NetOfflineRep,
                                 GameEvent::BOMB_TWINKLE_END, GameEvent::WEATHER_CHANGE_TIP_IN})
            QEventMgr::I().addEvent(name, this, QEventCallback0([this, name] { ++_events[name]; }));
        QEventMgr::I().addEvent(GameEvent::NetBattleOverRep, this,
                                QEventCallback1([this](const QEventArgPtr& arg) { _battleOver = arg; }));
        GameObject::Create("loop")->AddComponent<HudFrameDriver>();
        UIManager::I().InitLoadingUI();
        BattleAndRewardUI::Install(UIManager::I());
        UIManager::I().InitOtherAssets();
        EffectManager::I().InitGoldList(30);
    }
    void TearDown() override {
        QLog::RemoveOnLog(_log);
        EffectManager::I().SetGoldFlight(nullptr);
        UIManager::I().Reset();
        GRoot::Destroy();
        UIPackage::RemoveAllPackages();
        UIPackage::ClearExtensions();
        QEventMgr::I().removeEvent(this);  // the game's singletons keep listening, as in the game
        Tweens::KillAll();
        Scene::I().Clear();
    }

    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) App::StepFrame(1.0 / 30);
    }
    // The extra frame makes up for the truncation to whole frames: 1 second gives 31 frames, 2.5
    // seconds give 76.
    static void StepSeconds(float seconds) { Step(int(seconds * 30) + 1); }
    // Press and release go into separate frames, so the UI sees both phases. A null object fails
    // the test but only leaves this function; the caller carries on.
    static void Tap(const GObject* o) {
        ASSERT_NE(o, nullptr);
        const Vector2 at = GObject::RootToScreen(o->LocalToGlobal({o->width() / 2, o->height() / 2}));
        Input::InjectTouch(0, TouchPhase::Began, at);
        Step();
        Input::InjectTouch(0, TouchPhase::Ended, at);
        Step();
    }
    // Logs in and reports a run of `coin` gold, so the server holds a reward to double; the
    // answer is what the main screen opens the progress reward with.
    void LogInAndFinishARun(int coin) {
        NetUtils::AccountLogin("hud-test");
        Step(2);
        NetUtils::SendGameStart(ClientData::I().CurCityId);
        Step(2);
        BattleResult result;
        result.city = ClientData::I().CurCityId;
        result.coin = coin;
        result.distance = 10;
        NetUtils::SendGameOver(result);
        Step(2);
        // Two frames were enough for the answer to arrive; a null here means the run was never
        // reported back.
        ASSERT_NE(_battleOver, nullptr);
    }
    // The player's gold as the local server keeps it.
    static int64_t ServerGold() { return LocalData::I().data() ? LocalData::I().data()->Info().Gold : -1; }
    int Count(const std::string& event) const {
        auto it = _events.find(event);
        return it == _events.end() ? 0 : it->second;
    }
    // Counts matches since SetUp, so a test interested in one action compares the count before and
    // after it.
    int CountLines(const std::string& text) const {
        return int(std::count_if(_lines.begin(), _lines.end(),
                                 [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }

    UIManager& ui = UIManager::I();
    DesktopAds* _ads = nullptr;
    QEventArgPtr _battleOver;
    std::map<std::string, int> _events;
    std::vector<std::string> _lines;
    int _log = 0;
};
