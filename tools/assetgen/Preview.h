// Contact sheets of the generated art, for people to judge it (not part of the game's assets).
#pragma once

#include <filesystem>

#include "Job.h"

namespace art {

void WritePreviews(const GenContext& ctx, const std::filesystem::path& dir);

}  // namespace art
