#pragma once
// The run's sound effects. Headless tools switch them off: nobody hears them there.
#include <string>

struct RunAudio {
    static bool enabled;
    static void Play(const std::string& path);
};
