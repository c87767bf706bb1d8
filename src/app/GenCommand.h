#pragma once
#include <ostream>

// `megastompers gen`: generates `stages` stages of a city from a seed and prints one JSON line
// per stage. The tables must be loaded and the generator seeded.
int RunGenCommand(int cityId, int stages, std::ostream& out);
