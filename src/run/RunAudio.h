#pragma once
// The run's sound effects. Headless tools switch them off (Services::runAudio): nobody hears
// them there.
#include <string>

struct RunAudio {
    static void Play(const std::string& path);
};
