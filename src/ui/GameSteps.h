#pragma once
// The main loop's calls into the game's subsystems, as the game binds them. The app and the
// start-up tests build the same loop from here.
#include "run/MainLoop.h"

MainLoopSteps GameSteps();
