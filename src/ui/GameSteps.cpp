/*
 * Starts from the steps RunFrameSteps provides and assigns the SDK, update, advertising, coin and
 * UI steps to the game's singletons. The lambdas capture nothing and look up their singleton when
 * the loop calls them, so building the steps runs none of this work.
 */
#include "ui/GameSteps.h"

#include "effects/EffectManager.h"
#include "engine/ads/Advertising.h"
#include "res/ResUpdate.h"
#include "run/RunFrame.h"
#include "sdk/SdkMgr.h"
#include "ui/LoadingUI.h"
#include "ui/UIManager.h"

namespace {
// The update's progress goes to the loading screen's bar.
void ShowUpdateProgress(float percent, const std::string& text) {
    // The cast gives null when the shown window is not a LoadingUI, and that progress report is
    // dropped.
    if (auto* loading = dynamic_cast<LoadingUI*>(UIManager::I().GetShownUI(UIId::Loading)))
        loading->ShowUpdateProgress(percent, text);
}
}  // namespace

MainLoopSteps GameSteps() {
    MainLoopSteps steps = RunFrameSteps();
    steps.initSdk = [] { return SdkMgr::I().InitSdk(); };
    steps.updateResources = [] { return ResUpdate::I().RunConfiguredUpdate(ShowUpdateProgress); };
    steps.initAdPlugin = [] { Advertising::I().Init(); };
    steps.initGoldList = [](int count) { EffectManager::I().InitGoldList(count); };
    steps.initLoadingUI = [] { UIManager::I().InitLoadingUI(); };
    steps.showLoadingUI = [] { UIManager::I().ShowUI(UIId::Loading); };
    steps.initOtherAssets = [] { UIManager::I().InitOtherAssets(); };
    steps.uiLoop = [](float dt, float now, int64_t frame) { UIManager::I().UILoop(dt, now, frame); };
    return steps;
}
