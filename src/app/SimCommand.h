#pragma once
#include "app/CommandLine.h"

#include <ostream>

// `megastompers sim`: plays whole runs headless and prints one JSON line per run. The tables must
// be loaded and the generator seeded. Without --data-dir the runs start from a new user in a
// store of their own, so the same seed always prints the same lines.
int RunSimCommand(const CommandLine& cl, std::ostream& out);
