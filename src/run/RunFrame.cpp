#include "run/RunFrame.h"

#include "run/BattleMgr.h"
#include "run/RunParts.h"

void InstallRunSteps(MainLoopSteps& steps)
{
    steps.battleUpdate = [] { BattleMgr::I().Update(); };
    steps.effectUpdate = [](float dt) {
        if (RunParts::effects) RunParts::effects->Update(dt);
    };
}
