// The phone's hardware extras. On desktop they are counted instead of felt.
#pragma once

class Device {
public:
    static void Vibrate();
    static int vibrateCount();
    static void ResetCounters();
};
