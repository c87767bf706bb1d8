#pragma once
// The gold of one offline period, shared by the server's offline rules and the collect button.
#include <cstdint>

class OfflineControl {
public:
    // ceil((100 + v) * o / 100): v = the Offline bonus at `offlineLevel` (0 without a row), o = the
    // city's offline gold (0 without a row).
    static std::int64_t GetOfflineBaseGold(int cityId, int offlineLevel);
};
