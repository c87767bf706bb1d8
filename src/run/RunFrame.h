#pragma once
// The run's calls in the main loop's per-frame order: the battle manager, then the effects (both
// on the frame's scaled time, so a paused run stands still).
#include "run/MainLoop.h"

void InstallRunSteps(MainLoopSteps& steps);
