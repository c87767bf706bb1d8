#pragma once
#include "app/CommandLine.h"

#include <ostream>

// `megastompers career`: plays K simulated players through every city, writes summary.json and
// report.html into the --out folder and prints their paths. With --compare it plays a second table
// folder too and puts both careers in the same files. The tables must be loaded.
int RunCareerCommand(const CommandLine& cl, std::ostream& out);
