/*
 * Shows the rating image and hides it when its animation ends; without an animation the image
 * stays until Hide is called from elsewhere.
 */
#include "ui/BattleStartEffect.h"

#include "ui/CompLookup.h"

void BattleStartEffect::OnConstruct() {
    GButton::OnConstruct();
    startStateImg = CompLookup::Typed<GLoader>(this, "icon", "loader");
    startEffect = CompLookup::Trans(this, "ani");
}

void BattleStartEffect::Play() {
    if (startStateImg) startStateImg->SetVisible(true);
    if (!startEffect) return;
    startEffect->Play([this] { Hide(); });
}

void BattleStartEffect::Hide() {
    if (startStateImg) startStateImg->SetVisible(false);
}
