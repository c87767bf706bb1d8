#include "ui/BattleBar.h"

#include <algorithm>

#include "ui/CompLookup.h"

void BattleBar::OnConstruct() {
    GProgressBar::OnConstruct();
    barHead = CompLookup::Typed<GImage>(this, "sign", "image");
}

void BattleBar::progressTo(float newValue, bool moveTag) {
    const float value = std::clamp(newValue, 0.0f, 100.0f);
    SetValue(value);
    if (!moveTag || !barHead) return;
    // The formula places the head's centre; our x is its left edge.
    const float centre = value / 100 * (width() - HEAD_SPAN_INSET) + HEAD_OFFSET;
    barHead->SetXY(centre - barHead->width() / 2, barHead->y());
}
