#include "run/RunFrame.h"

#include "core/Services.h"
#include "run/BattleMgr.h"
#include "run/IRunEffects.h"

void InstallRunSteps(MainLoopSteps& steps) {
    steps.battleUpdate = [] { BattleMgr::I().Update(); };
    steps.effectUpdate = [](float dt) {
        if (Services::I().effects) Services::I().effects->Update(dt);
    };
}
