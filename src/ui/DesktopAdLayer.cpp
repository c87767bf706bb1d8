/*
 * Mirrors the state of the desktop advert service into a UI layer. Install creates the layer once
 * and OnConstruct finds its parts; from then on Update pulls the service's state each frame and
 * Sync writes it to the widgets. Control flows back only through the close button, which calls
 * CloseVideo on the service.
 */
#include "ui/DesktopAdLayer.h"

#include "engine/ads/DesktopAds.h"
#include "ui/CompLookup.h"

namespace {
// The cast gives null when another advert service is active, so callers test the result.
DesktopAds* Desktop() { return dynamic_cast<DesktopAds*>(&Advertising::I()); }
}  // namespace

DesktopAdLayer* DesktopAdLayer::Install() {
    if (!Desktop()) return nullptr;
    // A layer already on the root is reused, so repeated calls do not stack layers.
    for (GObject* child : GRoot::I().children())
        if (auto* layer = dynamic_cast<DesktopAdLayer*>(child)) return layer;
    UIPackage::SetExtension<DesktopAdLayer>(URL);
    auto* layer = dynamic_cast<DesktopAdLayer*>(UIPackage::CreateObjectFromURL(URL));
    if (!layer) return nullptr;
    layer->SetSortingOrder(SORTING_ORDER);
    GRoot::I().AddToRoot(layer);
    return layer;
}

void DesktopAdLayer::OnConstruct() {
    banner = CompLookup::Typed<GComponent>(this, "banner", "component");
    video = CompLookup::Typed<GComponent>(this, "video", "component");
    if (video) {
        countText = CompLookup::Typed<GTextField>(video, "txt_count", "text field");
        countBar = CompLookup::Typed<GProgressBar>(video, "bar", "progress bar");
        closeButton = CompLookup::Typed<GButton>(video, "btn_close", "button");
    }
    if (closeButton)
        closeButton->AddClick([] {
            if (DesktopAds* ads = Desktop()) ads->CloseVideo();
        });
    if (banner) banner->SetVisible(false);
    if (video) video->SetVisible(false);
}

void DesktopAdLayer::Update(float dt) {
    GComponent::Update(dt);
    if (const DesktopAds* ads = Desktop()) Sync(*ads);
}

void DesktopAdLayer::Sync(const DesktopAds& ads) {
    if (banner) banner->SetVisible(ads.bannerShowing());
    const RewardedVideoOverlay& overlay = ads.overlay();
    if (!video) return;
    video->SetVisible(overlay.visible);
    if (!overlay.visible) return;
    if (countText) countText->SetText(std::to_string(overlay.SecondsLeft()));
    // The bar fills as the time runs out: remaining equal to duration gives 0, remaining 0 gives
    // 100. A zero duration shows a full bar instead of dividing by zero.
    if (countBar) countBar->SetValue(overlay.duration > 0 ? 100 * (1 - overlay.remaining / overlay.duration) : 100);
}
