#pragma once
// The per-frame calls that the game and the simulator share: tweens, the battle manager, the
// effects and the client data (the run's on the frame's scaled time, so a paused run stands
// still). Builds add their own start-up, windows and input to these.
#include "run/MainLoop.h"

MainLoopSteps RunFrameSteps();
