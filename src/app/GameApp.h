#pragma once
#include "app/CommandLine.h"

// The game itself, in a window or headless, until the window closes or --frames have passed.
int RunGame(const CommandLine& cl);
