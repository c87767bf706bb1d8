#pragma once
// A skeleton as described on disk: bones with their setup pose, slots drawing atlas regions, and
// keyframed animations. Loaded once per resource path and shared by every skeleton that shows it.
// The file format is described in assets/README ("Skeletons").
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Vector.h"

// How a key moves towards the next one.
struct SkeletonCurve {
    enum class Type { Linear, Stepped, Smooth, Bezier };
    static constexpr int kSamples = 16;
    Type type = Type::Linear;
    float x1 = 0, y1 = 0, x2 = 1, y2 = 1;  // Bezier control points over time 0..1
    // Bezier: the curve's x at parameter i / kSamples, so Apply finds t's parameter without a
    // full search (a skeleton samples hundreds of curves per frame).
    std::array<float, kSamples + 1> xs{};

    static SkeletonCurve MakeBezier(float x1, float y1, float x2, float y2);
    // Progress 0..1 of the segment at its normalised time t.
    float Apply(float t) const;
};

struct BoneData {
    std::string name;
    int parent = -1;                                           // bones come after their parent
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;  // pixels, degrees
};

// A picture placed in its bone: the centre's offset and turn, and its size in pixels. uv is the
// part of the atlas page it shows (x, y = top-left corner, 0..1, y down).
struct RegionData {
    std::string name;
    float x = 0, y = 0, rotation = 0, width = 0, height = 0;
    Rect uv;
    bool inAtlas = false;  // regions missing from the atlas are not drawn
};

struct SlotData {
    std::string name;
    int bone = 0;
    int region = -1;  // -1: nothing shown
    Color color;
};

struct SkeletonKey {
    float time = 0;
    float value[2] = {};  // rotate: angle; translate and scale: x, y
    SkeletonCurve curve;
};

struct SkeletonColorKey {
    float time = 0;
    Color color;
    SkeletonCurve curve;
};

struct SkeletonRegionKey {
    float time = 0;
    int region = -1;
};

// Key values are relative to the setup pose: angles and offsets are added, scales multiply.
struct BoneTimeline {
    int bone = 0;
    std::vector<SkeletonKey> rotate, translate, scale;
};

struct SlotTimeline {
    int slot = 0;
    std::vector<SkeletonColorKey> color;
    std::vector<SkeletonRegionKey> region;
};

struct SkeletonAnimationData {
    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
};

class SkeletonData {
public:
    // The skeleton at a resource path p (p.json and p.atlas, page beside them), cached per path.
    // nullptr, with the reason logged once, when it cannot be read.
    static std::shared_ptr<const SkeletonData> Load(const std::string& path);
    // From the two texts of the skeleton at `path`. nullptr and the reason in `error` for
    // malformed input.
    static std::shared_ptr<const SkeletonData> Parse(std::string_view description, std::string_view atlas,
                                                     const std::string& path, std::string* error);
    static void DropCache();  // tests

    std::string name;             // the resource path it was loaded from
    std::string pagePath;         // resource path of the atlas page picture
    float width = 0, height = 0;  // bounds of the setup pose, pixels
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<RegionData> regions;
    std::vector<SkeletonAnimationData> animations;

    int FindBone(std::string_view boneName) const;
    int FindSlot(std::string_view slotName) const;
    int FindRegion(std::string_view regionName) const;
    const SkeletonAnimationData* FindAnimation(std::string_view animationName) const;
};
