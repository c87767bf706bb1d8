/*
 * Fills four per-frame slots of MainLoopSteps. The lambdas fetch their singletons at each call,
 * and the other slots stay empty for the build.
 */
#include "run/RunFrame.h"

#include "client/ClientData.h"
#include "engine/tween/Tweens.h"
#include "run/BattleMgr.h"
#include "run/IRunEffects.h"

MainLoopSteps RunFrameSteps() {
    MainLoopSteps steps;
    steps.tweens = [](float dt, float unscaledDt) { Tweens::Update(dt, unscaledDt); };
    steps.battleUpdate = [] { BattleMgr::I().Update(); };
    steps.effectUpdate = [](float dt) { IRunEffects::Current().Update(dt); };
    steps.clientUpdate = [](float dt) { ClientData::I().Update(dt); };
    return steps;
}
