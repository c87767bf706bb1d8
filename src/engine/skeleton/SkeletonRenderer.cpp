/*
 * Turns the current pose of a shared skeleton into textured quads on a draw list, tinted by
 * colours that callers set by property name. SetSkeleton forgets the loaded page and the next
 * Collect loads it again, so a skeleton that is never drawn costs no texture. Collect reads the
 * pose and never changes it.
 */
#include "engine/skeleton/SkeletonRenderer.h"

#include <string>

#include "engine/EngineLog.h"
#include "engine/GameObject.h"

namespace {

constexpr std::string_view kTint = "_Color";
constexpr std::string_view kFillColor = "_FillColor";
constexpr std::string_view kFillPhase = "_FillPhase";

void Refuse(std::string_view property) {
    EngineLog::Warning("skeleton renderer: no material property " + std::string(property));
}

}  // namespace

void SkeletonRenderer::SetColor(std::string_view property, Color value) {
    if (property == kTint) tint_ = value;
    else if (property == kFillColor) fillColor_ = value;
    else Refuse(property);
}

Color SkeletonRenderer::GetColor(std::string_view property) const {
    if (property == kTint) return tint_;
    if (property == kFillColor) return fillColor_;
    return Color{};
}

void SkeletonRenderer::SetFloat(std::string_view property, float value) {
    if (property == kFillPhase) fillPhase_ = value;
    else Refuse(property);
}

float SkeletonRenderer::GetFloat(std::string_view property) const { return property == kFillPhase ? fillPhase_ : 0.0f; }

void SkeletonRenderer::SetSkeleton(std::shared_ptr<const Skeleton> skeleton) {
    skeleton_ = std::move(skeleton);
    // The handle and the flag must be reset together: with the flag left set, Collect would see an
    // empty page and draw nothing.
    page_ = {};
    pageLoaded_ = false;
}

void SkeletonRenderer::Collect(DrawList& list) {
    if (!skeleton_) return;
    if (!pageLoaded_) {
        page_ = Textures::Load(skeleton_->data().pagePath);
        // Set even when the load gave an empty handle, so a failed load is not repeated on every
        // draw.
        pageLoaded_ = true;
    }
    if (!page_) return;
    const SkeletonData& data = skeleton_->data();
    const Matrix2D object = gameObject()->localToWorldMatrix();
    const Matrix2D toObject = object * Matrix2D::TRS({}, 0, {skeletonScale, skeletonScale, 1});
    // The vertex colour only multiplies, so the fill is a multiplied pull towards its colour:
    // close to a true fill for darkening tints such as ice blue, and a no-op at phase 0.
    const Color fill = Color::Lerp(Color::White(), Color{fillColor_.r, fillColor_.g, fillColor_.b, 1}, fillPhase_);
    // A fill of (0.5, 0.5, 1) at phase 0.5 gives the factor (0.75, 0.75, 1). Its alpha is 1, so
    // the fill leaves transparency alone.
    const Color tint = tint_ * fill;
    const std::vector<BonePose>& bones = skeleton_->bones();
    const std::vector<SlotPose>& slots = skeleton_->slots();
    for (size_t i = 0; i < slots.size(); ++i) {
        const SlotPose& slot = slots[i];
        // Tested before the cast below, which would turn a negative index into a huge one.
        if (slot.region < 0) continue;
        const RegionData& r = data.regions[static_cast<size_t>(slot.region)];
        if (!r.inAtlas) continue;
        const Matrix2D& bone = bones[static_cast<size_t>(data.slots[i].bone)].world;
        // Applied from right to left: the region's offset and turn within its bone, the bone's
        // place in the skeleton, then the scale and the object's transform.
        const Matrix2D toWorld = toObject * bone * Matrix2D::TRS({r.x, r.y, 0}, r.rotation, {1, 1, 1});
        const Rect local{-r.width * 0.5f, -r.height * 0.5f, r.width, r.height};
        list.AddQuad(page_, toWorld, local, r.uv, slot.color * tint, sortingOrder, object.tz);
    }
}
