#pragma once
// The design writes a footprint or a range as one or two numbers: [w, h] or [w] for a square,
// [min, max] or [v] for min = max. Readers go through these so the short form means the same
// everywhere.
#include <vector>

namespace Footprint {
// First entry, 0 for an empty array.
inline int First(const std::vector<int>& v) { return v.empty() ? 0 : v[0]; }
// Second entry, or the first when there is only one.
inline int Second(const std::vector<int>& v) { return v.size() > 1 ? v[1] : First(v); }
}  // namespace Footprint
