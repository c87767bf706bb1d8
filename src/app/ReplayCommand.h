#pragma once
#include "app/CommandLine.h"

#include <ostream>

// `megastompers replay FILE [--window]`: plays a recorded run again from a store of its own and
// prints its result line as `sim` does. Exit status 1 when the file cannot be played or the line
// differs from the one recorded. The tables must be loaded.
int RunReplayCommand(const CommandLine& cl, std::ostream& out);
