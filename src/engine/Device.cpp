/*
 * Keeps one process-wide count of vibration requests, which lasts until reset.
 */
#include "engine/Device.h"

namespace {
int& Vibrations() {
    static int count = 0;
    return count;
}
}  // namespace

void Device::Vibrate() { ++Vibrations(); }
int Device::vibrateCount() { return Vibrations(); }
void Device::ResetCounters() { Vibrations() = 0; }
