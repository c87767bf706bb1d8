// The game area: the part of the window the game draws into, letterboxed to the design aspect.
#pragma once

#include "engine/Vector.h"

#include <optional>
#include <utility>

class Screen {
public:
    static constexpr int kDesignWidth = 750;
    static constexpr int kDesignHeight = 1334;

    // Size of the game area in pixels; never zero (a minimised window keeps the last size).
    static int width();
    static int height();
    // Dots per inch of the display; 0 when the display does not say (callers keep the pixel size).
    static float dpi();
    // The game area inside the window's drawable, in GL convention (origin bottom-left).
    static Rect viewport();
    static int drawableWidth();  // the whole window in pixels, bars included
    static int drawableHeight();

    // Asks for a game area of this many pixels; a desktop window is fitted to the desktop.
    // Values that are not positive and finite (an unknown dpi divided by) are refused and logged.
    static void SetResolution(float width, float height);

    // ---- Backend side ----
    static void SetDpi(float dpi);
    // Fits the design aspect into a drawable of this size (bars where it does not fit). Zero
    // dimensions are ignored. Returns whether the game area changed size.
    static bool SetDrawableSize(int width, int height);
    static std::optional<std::pair<int, int>> TakeResolutionRequest();
    static void Reset();
};
