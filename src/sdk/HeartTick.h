#pragma once
// One running heartbeat schedule. It waits real time, so a paused run (time scale 0) still counts
// as time online.
#include "engine/Routine.h"

#include <vector>

class HeartTick {
public:
    HeartTick(int index, long long cache, std::vector<int> heartVec);
    ~HeartTick();
    HeartTick(const HeartTick&) = delete;
    HeartTick& operator=(const HeartTick&) = delete;

    // Ends the schedule; the wait under way sends nothing.
    void Stop();

    bool m_running = true;
    long long lastCacheTime = -1;  // a first wait that replaces the regular interval when above 0
    int Index = 0;                 // heartbeats sent so far in this schedule
    std::vector<int> heartVec;
    float waitTime = 0;

    // The scheduled seconds of every interval completed so far.
    long long getOnlineTime() const;
    // The interval after `index` heartbeats.
    int IntervalAt(int index) const;

private:
    Routine Run();
    RoutineHandle _routine;
};
