/*
 * Collects bones, region painters, slots and animation timelines in memory, then turns them into a
 * JSON document, an atlas description and one packed picture. The builder's adding methods only
 * append, and the timeline methods store their keys as JSON straight away under the bone or slot
 * name. Write does the remaining work: it measures the setup pose, drops timelines for absent
 * parts, packs the region sizes and paints each region into its place. Bones should be added
 * parent first, because the measuring pass resolves them in that order. The order of the region
 * list ties sizes, placements and painters together.
 */
#include "Skeleton.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <memory>
#include <stdexcept>

namespace art {

using nlohmann::json;

namespace {

// Rotation keys store only the angle, taken from x; other channels store x and y. A null curve is
// left out of the output rather than written as null.
json KeysJson(const std::vector<Key>& keys, bool angle) {
    json arr = json::array();
    for (const auto& k : keys) {
        json j = {{"time", k.t}};
        if (angle) j["angle"] = k.x;
        else {
            j["x"] = k.x;
            j["y"] = k.y;
        }
        if (!k.curve.is_null()) j["curve"] = k.curve;
        arr.push_back(j);
    }
    return arr;
}

// 2D affine transform a b c d tx ty: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    // Scales first, then rotates, then moves. With 90 degrees, sx = 2 and position (5, 0), the
    // point (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
    static Affine Local(double x, double y, double deg, double sx, double sy) {
        const double r = deg * kPi / 180, cs = std::cos(r), sn = std::sin(r);
        return {cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
    }
    // The right operand is applied first, so a child's place in the world is parent * child;
    // swapping the two gives a different result.
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    void Apply(double x, double y, double& ox, double& oy) const {
        ox = a * x + c * y + tx;
        oy = b * x + d * y + ty;
    }
};

struct Placed {
    int x, y;
};

// Shelf packing, tallest first; returns the page size.
std::vector<Placed> Pack(const std::vector<std::pair<int, int>>& sizes, int& pageW, int& pageH) {
    constexpr int pad = 2;
    long area = 0;
    int widest = 0;
    for (auto [w, h] : sizes) {
        area += static_cast<long>(w + pad) * (h + pad);
        widest = std::max(widest, w + pad);
    }
    pageW = 64;
    while (pageW < widest || static_cast<long>(pageW) * pageW < area * 1.3) pageW *= 2;
    std::vector<size_t> order(sizes.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Sorts indices rather than sizes, so each result can be stored under its original index. The
    // stable sort keeps equal heights in the order they were added, which makes the layout
    // repeatable.
    std::stable_sort(order.begin(), order.end(), [&](size_t l, size_t r) { return sizes[l].second > sizes[r].second; });
    std::vector<Placed> placed(sizes.size());
    int x = pad, y = pad, shelf = 0;
    for (size_t i : order) {
        const auto [w, h] = sizes[i];
        // Starts a new shelf when the piece and its padding no longer fit. The tallest piece of a
        // shelf comes first, so the shelf's height is settled by that piece.
        if (x + w + pad > pageW) {
            x = pad;
            y += shelf + pad;
            shelf = 0;
        }
        placed[i] = {x, y};
        x += w + pad;
        shelf = std::max(shelf, h);
    }
    // Only the width grows by doubling; the height is whatever the shelves used. One 100 by 50
    // piece gives a page of 128 by 54, and no pieces at all give 64 by 4.
    pageH = y + shelf + pad;
    return placed;
}

// Creates missing folders first. Binary mode keeps line ends the same on every platform, and a
// stream that failed to open or write ends in an exception.
void WriteText(const std::filesystem::path& file, const json& j) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream o(file, std::ios::binary);
    o << j.dump(1) << "\n";
    if (!o) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

std::string ColorText(const Rgb& c, double alpha) {
    // Eight hex digits and the terminator fill the buffer exactly. Clamping keeps each channel
    // within two digits: 0.5 becomes 128, written as 80, and anything above 1 becomes ff.
    char buf[9];
    auto v = [](double f) { return static_cast<unsigned>(std::lround(std::clamp(f, 0.0, 1.0) * 255)); };
    std::snprintf(buf, sizeof buf, "%02x%02x%02x%02x", v(c.r), v(c.g), v(c.b), v(alpha));
    return buf;
}

SkeletonAnim& SkeletonAnim::Rotate(const std::string& bone, const std::vector<Key>& keys) {
    // Assignment replaces an earlier rotate timeline of the same bone and leaves its other
    // channels alone. The other timeline methods work the same way, and returning *this lets calls
    // be chained.
    bones[bone]["rotate"] = KeysJson(keys, true);
    return *this;
}
SkeletonAnim& SkeletonAnim::Translate(const std::string& bone, const std::vector<Key>& keys) {
    bones[bone]["translate"] = KeysJson(keys, false);
    return *this;
}
SkeletonAnim& SkeletonAnim::Scale(const std::string& bone, const std::vector<Key>& keys) {
    bones[bone]["scale"] = KeysJson(keys, false);
    return *this;
}
SkeletonAnim& SkeletonAnim::Color(const std::string& slot, const std::vector<ColorKey>& keys) {
    json arr = json::array();
    for (const auto& k : keys) {
        json j = {{"time", k.t}, {"color", k.color}};
        if (!k.curve.is_null()) j["curve"] = k.curve;
        arr.push_back(j);
    }
    slots[slot]["color"] = arr;
    return *this;
}
SkeletonAnim& SkeletonAnim::Region(const std::string& slot, const std::vector<RegionKey>& keys) {
    json arr = json::array();
    for (const auto& k : keys) arr.push_back({{"time", k.t}, {"name", k.name}});
    slots[slot]["region"] = arr;
    return *this;
}

void SkeletonBuilder::Bone(const std::string& name, const std::string& parent, double x, double y, double rotation,
                           double scaleX, double scaleY) {
    _bones.push_back({name, parent, x, y, rotation, scaleX, scaleY});
}

void SkeletonBuilder::Region(const std::string& name, int w, int h, Painter paint, double x, double y,
                             double rotation) {
    // Sizes are raised to at least 1, so a region never asks for an empty canvas.
    _regions.push_back({name, std::max(1, w), std::max(1, h), std::move(paint), x, y, rotation});
}

void SkeletonBuilder::Slot(const std::string& name, const std::string& bone, const std::string& region,
                           const std::string& color) {
    _slots.push_back({name, bone, region, color});
}

SkeletonAnim& SkeletonBuilder::Animation(const std::string& name, double duration) {
    _anims.emplace_back(name, SkeletonAnim{});
    _anims.back().second.duration = duration;
    return _anims.back().second;
}

// Measures the box around all slots in the setup pose by pushing the four corners of each region
// through its bone's world transform. A 10 by 4 region turned by 90 degrees on an unturned root
// measures 4 by 10.
json SkeletonBuilder::SetupSize() const {
    std::map<std::string, Affine> world;
    for (const auto& b : _bones) {
        const Affine local = Affine::Local(b.x, b.y, b.rotation, b.sx, b.sy);
        auto it = world.find(b.parent);
        // A parent not yet in the map counts as no parent, so a bone listed before its parent
        // would be placed as a root.
        world[b.name] = it == world.end() ? local : it->second * local;
    }
    // The box starts inside out, so the first corner sets all four limits; if it is still inside
    // out at the end, no slot was measured and the size is 0.
    double x0 = std::numeric_limits<double>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const auto& s : _slots) {
        auto r = std::find_if(_regions.begin(), _regions.end(), [&](auto& reg) { return reg.name == s.region; });
        if (r == _regions.end() || !world.count(s.bone)) continue;
        const Affine m = world[s.bone] * Affine::Local(r->x, r->y, r->rotation, 1, 1);
        for (int cx : {-1, 1})
            for (int cy : {-1, 1}) {
                double wx, wy;
                m.Apply(cx * r->w * 0.5, cy * r->h * 0.5, wx, wy);
                x0 = std::min(x0, wx);
                x1 = std::max(x1, wx);
                y0 = std::min(y0, wy);
                y1 = std::max(y1, wy);
            }
    }
    if (x1 < x0) return {{"width", 0}, {"height", 0}};
    return {{"width", std::lround(x1 - x0)}, {"height", std::lround(y1 - y0)}};
}

void SkeletonBuilder::Write(const std::filesystem::path& out, const std::string& resourcePath) const {
    const std::filesystem::path base = out / resourcePath;
    const std::string pageName = base.filename().string() + ".png";

    json doc;
    doc["size"] = SetupSize();
    doc["bones"] = json::array();
    for (const auto& b : _bones) {
        json j = {{"name", b.name}};
        // A bone without a parent is written with its name alone, so a position, turn or scale
        // given to it does not reach the file.
        if (!b.parent.empty()) {
            j["parent"] = b.parent;
            j["x"] = b.x;
            j["y"] = b.y;
            j["rotation"] = b.rotation;
            j["scaleX"] = b.sx;
            j["scaleY"] = b.sy;
        }
        doc["bones"].push_back(j);
    }
    doc["slots"] = json::array();
    for (const auto& s : _slots)
        doc["slots"].push_back({{"name", s.name}, {"bone", s.bone}, {"region", s.region}, {"color", s.color}});
    doc["regions"] = json::object();
    for (const auto& r : _regions)
        doc["regions"][r.name] = {{"x", r.x}, {"y", r.y}, {"rotation", r.rotation}, {"width", r.w}, {"height", r.h}};
    doc["animations"] = json::object();
    // Shared animation recipes key every body part; a skeleton without one (a monster with no
    // tail) keeps only the timelines of the parts it has.
    auto keepOnly = [](const json& timelines, auto has) {
        json kept = json::object();
        for (const auto& [part, t] : timelines.items())
            if (has(part)) kept[part] = t;
        return kept;
    };
    auto hasBone = [this](const std::string& n) {
        return std::any_of(_bones.begin(), _bones.end(), [&](const BoneDef& b) { return b.name == n; });
    };
    auto hasSlot = [this](const std::string& n) {
        return std::any_of(_slots.begin(), _slots.end(), [&](const SlotDef& sl) { return sl.name == n; });
    };
    for (const auto& [name, anim] : _anims) {
        // Filters a copy, because Write is const and the stored animation must keep all its
        // timelines.
        SkeletonAnim a = anim;
        a.bones = keepOnly(anim.bones, hasBone);
        a.slots = keepOnly(anim.slots, hasSlot);
        json j = {{"duration", a.duration}};
        if (!a.bones.empty()) j["bones"] = a.bones;
        if (!a.slots.empty()) j["slots"] = a.slots;
        doc["animations"][name] = j;
    }

    std::vector<std::pair<int, int>> sizes;
    for (const auto& r : _regions) sizes.emplace_back(r.w, r.h);
    int pageW = 0, pageH = 0;
    const auto placed = Pack(sizes, pageW, pageH);
    Canvas page(pageW, pageH);
    json atlas = {{"page", pageName}, {"width", pageW}, {"height", pageH}, {"regions", json::object()}};
    for (size_t i = 0; i < _regions.size(); ++i) {
        const auto& r = _regions[i];
        // Each region is painted on a canvas of its own, so its painter works from (0, 0) and
        // cannot spill over its neighbours on the page.
        Canvas piece(r.w, r.h);
        r.paint(piece.cr(), r.w, r.h);
        cairo_surface_flush(piece.surface());
        cairo_set_source_surface(page.cr(), piece.surface(), placed[i].x, placed[i].y);
        cairo_paint(page.cr());
        // These are pixel positions on the page, while the regions in the document hold the
        // placement relative to a bone; the region name links the two.
        atlas["regions"][r.name] = {{"x", placed[i].x}, {"y", placed[i].y}, {"width", r.w}, {"height", r.h}};
    }
    page.Save(base.string() + ".png");
    // The extension is appended as text, so a dot inside the resource name is kept.
    WriteText(base.string() + ".json", doc);
    WriteText(base.string() + ".atlas", atlas);
}

}  // namespace art
