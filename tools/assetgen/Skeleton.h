// Builds a skeleton in the game's format: bones, slots with region pictures, keyed animations;
// Write packs the regions into one atlas page and writes <p>.json, <p>.atlas and <p>.png.
//
// Animated values follow a safe convention that reads the same whether a runtime treats keys as
// absolute or as offsets from the setup pose: a bone that is translated, rotated or scaled by an
// animation has setup translation 0, rotation 0 and scale 1 for that channel (a static parent bone
// carries its position).
#pragma once

#include <nlohmann/json.hpp>

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Draw.h"

namespace art {

using Painter = std::function<void(cairo_t* cr, double w, double h)>;

// One key: time, values (angle in x for rotations), and a curve ("linear" when left null).
struct Key {
    double t;
    double x = 0, y = 0;
    nlohmann::json curve = nullptr;
};
struct ColorKey {
    double t;
    std::string color;  // "rrggbbaa"
    nlohmann::json curve = nullptr;
};
struct RegionKey {
    double t;
    std::string name;
};

inline const nlohmann::json kSmooth = "smooth";
inline const nlohmann::json kStepped = "stepped";

class SkeletonAnim {
public:
    SkeletonAnim& Rotate(const std::string& bone, const std::vector<Key>& keys);
    SkeletonAnim& Translate(const std::string& bone, const std::vector<Key>& keys);
    SkeletonAnim& Scale(const std::string& bone, const std::vector<Key>& keys);
    SkeletonAnim& Color(const std::string& slot, const std::vector<ColorKey>& keys);
    SkeletonAnim& Region(const std::string& slot, const std::vector<RegionKey>& keys);
    double duration = 1;
    nlohmann::json bones = nlohmann::json::object(), slots = nlohmann::json::object();
};

class SkeletonBuilder {
public:
    void Bone(const std::string& name, const std::string& parent, double x = 0, double y = 0, double rotation = 0,
              double scaleX = 1, double scaleY = 1);
    // A w x h picture whose centre sits at (x, y) in its bone's frame, turned by rotation.
    void Region(const std::string& name, int w, int h, Painter paint, double x = 0, double y = 0, double rotation = 0);
    // Slots are drawn in the order they are added, back to front.
    void Slot(const std::string& name, const std::string& bone, const std::string& region,
              const std::string& color = "ffffffff");
    SkeletonAnim& Animation(const std::string& name, double duration);

    // Writes <out>/<resourcePath>.json/.atlas/.png.
    void Write(const std::filesystem::path& out, const std::string& resourcePath) const;

private:
    struct BoneDef {
        std::string name, parent;
        double x, y, rotation, sx, sy;
    };
    struct RegionDef {
        std::string name;
        int w, h;
        Painter paint;
        double x, y, rotation;
    };
    struct SlotDef {
        std::string name, bone, region, color;
    };
    std::vector<BoneDef> _bones;
    std::vector<RegionDef> _regions;
    std::vector<SlotDef> _slots;
    std::deque<std::pair<std::string, SkeletonAnim>> _anims;  // deque: references stay valid as animations are added

    nlohmann::json SetupSize() const;
};

// Convenience for "rrggbbaa" from a colour and alpha.
std::string ColorText(const Rgb& c, double alpha = 1.0);

}  // namespace art
