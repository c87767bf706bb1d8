/*
 * Holds the drawable size, the game area fitted into it, the dpi and one pending size request in a
 * single shared state. SetDrawableSize recomputes the area, while SetResolution only leaves a
 * request for TakeResolutionRequest to collect and does not touch the area itself.
 */
#include "engine/Screen.h"

#include "engine/EngineLog.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {
struct ScreenState {
    int drawableW = 540, drawableH = 960;
    Rect area{0, 0, 540, 960};
    float dpi = 0;
    std::optional<std::pair<int, int>> request;
};

ScreenState& State() {
    static ScreenState s;
    return s;
}

// The largest design-aspect rectangle centred in the drawable.
Rect Letterbox(int w, int h) {
    // Tries full width first and falls back to full height. For 1920 x 1080 the height would be
    // 3415, so the height becomes 1080, the width 607 and the left edge floor(1313 / 2) = 656.
    const double aspect = double(Screen::kDesignWidth) / Screen::kDesignHeight;
    double areaW = w, areaH = std::floor(w / aspect + 0.5);
    if (areaH > h) {
        areaH = h;
        areaW = std::floor(h * aspect + 0.5);
    }
    areaW = std::max(1.0, areaW);
    areaH = std::max(1.0, areaH);
    return {float(std::floor((w - areaW) / 2)), float(std::floor((h - areaH) / 2)), float(areaW), float(areaH)};
}
}  // namespace

int Screen::width() { return int(State().area.width); }
int Screen::height() { return int(State().area.height); }
float Screen::dpi() { return State().dpi; }
Rect Screen::viewport() { return State().area; }
int Screen::drawableWidth() { return State().drawableW; }
int Screen::drawableHeight() { return State().drawableH; }

void Screen::SetResolution(float width, float height) {
    // The upper bound also keeps the casts to int below in range. They cut fractions: 540.9 asks
    // for 540.
    auto usable = [](float v) { return std::isfinite(v) && v >= 1 && v <= 16384; };
    if (!usable(width) || !usable(height)) {
        EngineLog::Warning("screen: refused resolution " + std::to_string(width) + " x " + std::to_string(height) +
                           "; keeping " + std::to_string(Screen::width()) + " x " + std::to_string(Screen::height()));
        return;
    }
    State().request = std::make_pair(int(width), int(height));
}

void Screen::SetDpi(float dpi) { State().dpi = std::isfinite(dpi) && dpi > 0 ? dpi : 0; }

bool Screen::SetDrawableSize(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    ScreenState& s = State();
    Rect before = s.area;
    s.drawableW = width;
    s.drawableH = height;
    s.area = Letterbox(width, height);
    // Compares size only. Going from 1920 x 1080 to 2000 x 1080 moves the left edge from 656 to
    // 696 but returns false.
    return before.width != s.area.width || before.height != s.area.height;
}

std::optional<std::pair<int, int>> Screen::TakeResolutionRequest() {
    auto r = State().request;
    State().request.reset();
    return r;
}

void Screen::Reset() { State() = ScreenState{}; }
