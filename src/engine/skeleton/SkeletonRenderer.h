#pragma once
// Draws a posed skeleton at its object's transform: one quad per slot showing a region, in slot
// order (back to front), all at the object's sorting order and depth. Added by SkeletonAnimation.
#include <memory>
#include <string_view>

#include "engine/render/Renderable.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/Skeleton.h"

class SkeletonRenderer : public Cloneable<SkeletonRenderer, Renderable> {
public:
    // Skeleton pixels per local unit: 0.01 puts 100 pixels in one unit, like the pictures.
    float skeletonScale = 0.01f;

    // ---- Material properties, per renderer ----
    // "_Color": tint and alpha of the whole skeleton. "_FillColor" / "_FillPhase": a tint the
    // skeleton is pulled towards by the phase (0 none, 1 all the way). Other names are refused
    // with a warning; reading one gives white or 0.
    void SetColor(std::string_view property, Color value);
    Color GetColor(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property) const;

    void SetSkeleton(std::shared_ptr<const Skeleton> skeleton);
    void Collect(DrawList& list) override;

private:
    std::shared_ptr<const Skeleton> skeleton_;
    // Decoded on the first draw: skeletons made for a run without a window never need pixels.
    TextureHandle page_;
    bool pageLoaded_ = false;
    Color tint_;
    Color fillColor_;
    float fillPhase_ = 0.0f;
};
