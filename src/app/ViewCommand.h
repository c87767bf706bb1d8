// `megastompers view PATH [--city ID] [--animation NAME]`: one picture, or one skeleton cycling
// its animations (Space) from the one named (its idle one by default), shown over the idle stages of a city (the first city by default) so art can be judged
// where the game puts it.
#pragma once

#include <string>

// Runs the viewer loop; 0 when done, 1 when nothing can be loaded from path (or the window
// cannot open). headless steps frames without a window; frames 0 runs until the window closes.
int RunViewCommand(const std::string& path, int cityId, bool headless, int frames, const std::string& screenshot = "",
                   const std::string& animation = "");
