/*
 * Sums milliseconds per phase in static storage until EndFrame publishes them, so last() shows the
 * latest closed frame, not the running one.
 */
#include "core/FrameProfile.h"

const char* FrameProfile::PhaseName(Phase phase) {
    // The order must follow the Phase enum, whose values index this table.
    static constexpr std::array<const char*, PhaseCount> names = {"events",  "UI",     "run step",
                                                                  "effects", "client", "drawing"};
    return phase < PhaseCount ? names[phase] : "";
}

void FrameProfile::Add(Phase phase, double ms) {
    if (phase < PhaseCount) _current[phase] += ms;
}

void FrameProfile::EndFrame() {
    _last = _current;
    _current.fill(0);
}

const std::array<double, FrameProfile::PhaseCount>& FrameProfile::last() { return _last; }
