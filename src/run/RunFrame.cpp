#include "run/RunFrame.h"

#include "run/BattleMgr.h"
#include "run/IRunEffects.h"

void InstallRunSteps(MainLoopSteps& steps) {
    steps.battleUpdate = [] { BattleMgr::I().Update(); };
    steps.effectUpdate = [](float dt) { IRunEffects::Current().Update(dt); };
}
