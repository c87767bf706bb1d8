#pragma once
// CPU time of each phase of the last frame, for the developer overlay. While off (the default),
// a phase scope costs one test of a flag.
#include <array>
#include <chrono>

class FrameProfile {
public:
    enum Phase { Events, UI, RunStep, Effects, Client, Draw, PhaseCount };
    static const char* PhaseName(Phase phase);

    static inline bool enabled = false;

    // Adds the time from construction to destruction to a phase of the current frame.
    class Scope {
    public:
        explicit Scope(Phase phase) : _phase(phase), _on(enabled) {
            if (_on) _start = std::chrono::steady_clock::now();
        }
        ~Scope() {
            if (_on)
                Add(_phase,
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _start).count());
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Phase _phase;
        bool _on;
        std::chrono::steady_clock::time_point _start;
    };

    static void Add(Phase phase, double ms);
    // Closes the frame: its sums become last(), and the next frame starts from zero.
    static void EndFrame();
    static const std::array<double, PhaseCount>& last();  // milliseconds per phase

private:
    static inline std::array<double, PhaseCount> _current{};
    static inline std::array<double, PhaseCount> _last{};
};
