#pragma once
// What the UI benchmarks share: a fresh player of the local server, one UI frame as the game runs
// it (tweens, events, the UI loop), loading the UI as start-up does, and dropping it again.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "client/ClientData.h"
#include "client/NetUtils.h"
#include "core/GameEvent.h"
#include "core/QEventMgr.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/SettingsStore.h"
#include "engine/Time.h"
#include "engine/gui/Gui.h"
#include "engine/tween/Tweens.h"
#include "server/LocalData.h"
#include "server/S2CResponses.h"
#include "table/DataCache.h"
#include "ui/BattleAndRewardUI.h"
#include "ui/UIManager.h"

namespace UiBench {

constexpr float kDt = 1.0f / 60;

// An empty scene at the design size with the shipped tables, before a player logs in.
inline void FreshScene() {
    Scene::I().Clear();
    Time::Reset();
    Screen::SetDrawableSize(750, 1334);
    DataCache::I().LoadAllNow(MEGA_SOURCE_DIR "/data");
}

// A new player logged in, the client data filled from the login answer as the loading screen does.
inline void LogIn(const char* account) {
    SettingsStore::I().Clear();
    LocalData::I().Reset();
    ClientData::I().Reset();
    static int listener;
    QEventMgr::I().addEvent(GameEvent::NetLoginRep, &listener, QEventCallback1([](const QEventArgPtr& arg) {
                                if (const auto* rep = QEventCast<S2CLoginResponse>(arg))
                                    ClientData::I().InitNetData(*rep);
                            }));
    NetUtils::AccountLogin(account);
    QEventMgr::I().Update();
    QEventMgr::I().removeEvent(&listener);
}

inline void UiFrame() {
    static int64_t frameCount = 0;
    ++frameCount;
    Time::BeginFrame(kDt);
    Tweens::Update(kDt, kDt);
    QEventMgr::I().Update();
    UIManager::I().UILoop(kDt, float(frameCount) * kDt, frameCount);
}

inline void StepUi(int frames) {
    for (int i = 0; i < frames; ++i) UiFrame();
}

inline void LoadUi() {
    UIManager& ui = UIManager::I();
    ui.InitLoadingUI();
    BattleAndRewardUI::Install(ui);
    ui.InitOtherAssets();
}

inline void DropUi() {
    UIManager::I().Reset();
    GRoot::Destroy();
    UIPackage::RemoveAllPackages();
    UIPackage::ClearExtensions();
    Tweens::KillAll();
}

// Times showing an already built window again: each timed show follows an untimed hide, and the
// "reshown" counter is 1 when every timed show found the window hidden, so each one really showed it.
inline void TimeWarmShows(benchmark::State& state, UIId id) {
    UIManager& ui = UIManager::I();
    ui.ShowUI(id);
    StepUi(3);
    int64_t reshown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ui.HideUI(id);
        for (int i = 0; i < 60 && ui.GetUI(id)->isShowing(); ++i) UiFrame();
        if (!ui.GetUI(id)->isShowing()) ++reshown;
        state.ResumeTiming();
        benchmark::DoNotOptimize(ui.ShowUI(id));
    }
    state.counters["reshown"] = benchmark::Counter(double(reshown), benchmark::Counter::kAvgIterations);
}

}  // namespace UiBench
