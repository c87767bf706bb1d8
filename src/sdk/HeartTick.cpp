/*
 * Sends a heartbeat after each interval of a schedule. The constructor starts Run, which waits,
 * raises Index, sends the online time and clears the advert counters, round after round until
 * Stop; an empty schedule ends it at once.
 */
#include "sdk/HeartTick.h"

#include "core/Util.h"
#include "sdk/ADMgr.h"
#include "sdk/Policy.h"
#include "sdk/QNetUtil.h"

#include <algorithm>

HeartTick::HeartTick(int index, long long cache, std::vector<int> intervals)
    : lastCacheTime(cache), Index(index), heartVec(std::move(intervals)) {
    _routine = Routines::Start(Run(), this);
}

// Run works on this object's members, so it must end before they are destroyed.
HeartTick::~HeartTick() { Stop(); }

void HeartTick::Stop() {
    m_running = false;
    Routines::Stop(_routine);
}

int HeartTick::IntervalAt(int index) const {
    if (heartVec.empty()) return 0;
    // Past the end the last interval repeats: with {60, 120, 300} and Index 5, getOnlineTime adds
    // 60 + 120 + 300 + 300 + 300 = 1080.
    return heartVec[size_t(std::clamp(index, 0, int(heartVec.size()) - 1))];
}

long long HeartTick::getOnlineTime() const {
    long long total = 0;
    for (int i = 0; i < Index; ++i) total += IntervalAt(i);
    return total;
}

Routine HeartTick::Run() {
    while (m_running && !heartVec.empty()) {
        waitTime = float(lastCacheTime > 0 ? lastCacheTime : IntervalAt(Index));
        lastCacheTime = -1;
        co_await WaitSecondsUnscaled{waitTime};
        if (!m_running) co_return;
        // Raised before the send, so that getOnlineTime includes the interval just completed.
        ++Index;
        Policy::I().sendTime = Util::TimeToSeconds();
        QNetUtil::SendHeart(getOnlineTime());
        ADMgr::I().ClearAdCacheTime();
    }
}
