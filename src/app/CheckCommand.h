#pragma once
// `megastompers check`: the design tables against their descriptions and the rules across them.
#include <filesystem>
#include <ostream>

// Loads the tables of `dir`, prints each error on a line of `out`, then a summary; 0 when the
// tables are sound, 1 when anything is wrong.
int RunCheckCommand(const std::filesystem::path& dir, std::ostream& out);
