// `megastompers view PATH`: one picture, or one skeleton cycling its animations (Space), shown
// alone on a plain background so art can be looked at and judged.
#pragma once

#include <string>

// Runs the viewer loop; 0 when done, 1 when nothing can be loaded from path (or the window
// cannot open). headless steps frames without a window; frames 0 runs until the window closes.
int RunViewCommand(const std::string& path, bool headless, int frames);
