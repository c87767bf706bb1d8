/*
 * Builds shared, read-only skeleton data from a JSON description and a JSON atlas, and evaluates
 * the curves between keys. Load answers from a cache per path or reads both texts and hands them
 * to Parse, where a Parser fills the data in. Malformed input throws, and Parse turns the
 * exception into nullptr and a message. Names become indices during parsing, so the order is
 * fixed: bones and regions, then the slots that refer to them, then the animations, and the atlas
 * after the whole description.
 */
#include "engine/skeleton/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/BoundedJson.h"
#include "engine/EngineLog.h"
#include "engine/Resources.h"

using nlohmann::json;

namespace {

// Malformed input: the message says what and where.
struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Turns a discarded result into the exception used for other malformed input, so that Parse has a
// single place where failures end up.
json ParseBounded(std::string_view text) {
    std::string error;
    json parsed = BoundedJson::Parse(text, &error);
    if (parsed.is_discarded()) throw FormatError(error);
    return parsed;
}

// A missing or null member gives the fallback, but a value of another type throws, so a mistyped
// number does not quietly become a default.
float Number(const json& obj, const char* key, float fallback) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return fallback;
    if (!it->is_number()) throw FormatError(std::string("\"") + key + "\" is not a number");
    return it->get<float>();
}

std::string Text(const json& obj, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return {};
    if (!it->is_string()) throw FormatError(std::string("\"") + key + "\" is not a text");
    return it->get<std::string>();
}

// "rrggbbaa" (or "rrggbb", opaque).
Color ParseColor(const std::string& hex) {
    if (hex.size() != 8 && hex.size() != 6) throw FormatError("colour \"" + hex + "\" is not rrggbbaa");
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        size_t used = 0;
        const unsigned long v = std::stoul(hex.substr(i * 2, 2), &used, 16);
        // stoul stops at the first character it cannot read: "1g" leaves used at 1 and is refused
        // here, while "g1" makes stoul itself throw, which Parse also catches.
        if (used != 2) throw FormatError("colour \"" + hex + "\" is not rrggbbaa");
        c[i] = static_cast<float>(v) / 255.0f;
    }
    return Color{c[0], c[1], c[2], c[3]};
}

Color ColorOf(const json& obj, const char* key) {
    const std::string hex = Text(obj, key);
    return hex.empty() ? Color{} : ParseColor(hex);
}

// A key without a curve is linear, the default of SkeletonCurve. A name selects a fixed shape, and
// four numbers are the two inner control points of a Bezier.
SkeletonCurve ParseCurve(const json& key) {
    SkeletonCurve curve;
    auto it = key.find("curve");
    if (it == key.end() || it->is_null()) return curve;
    if (it->is_string()) {
        const std::string name = it->get<std::string>();
        if (name == "linear") return curve;
        if (name == "stepped") curve.type = SkeletonCurve::Type::Stepped;
        else if (name == "smooth") curve.type = SkeletonCurve::Type::Smooth;
        else throw FormatError("unknown curve \"" + name + "\"");
        return curve;
    }
    if (!it->is_array() || it->size() != 4) throw FormatError("a curve is a name or [x1, y1, x2, y2]");
    // Control x kept in 0..1 so time never runs backwards along the curve.
    return SkeletonCurve::MakeBezier(std::clamp((*it)[0].get<float>(), 0.0f, 1.0f), (*it)[1].get<float>(),
                                     std::clamp((*it)[2].get<float>(), 0.0f, 1.0f), (*it)[3].get<float>());
}

// Keys may be listed in any order in the file. The sort is stable, so keys with equal times keep
// their file order.
template <class Key>
void SortByTime(std::vector<Key>& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// rotate: {"angle"}; translate and scale: {"x", "y"} with 0 or 1 as the missing value.
std::vector<SkeletonKey> ParseKeys(const json& list, bool angle, float missing, float& end) {
    std::vector<SkeletonKey> keys;
    if (!list.is_array()) throw FormatError("a timeline is a list of keys");
    for (const json& k : list) {
        SkeletonKey key;
        key.time = Number(k, "time", 0);
        if (angle) {
            key.value[0] = Number(k, "angle", 0);
        } else {
            key.value[0] = Number(k, "x", missing);
            key.value[1] = Number(k, "y", missing);
        }
        key.curve = ParseCurve(k);
        // The caller passes the same `end` for each timeline of an animation, so it gathers the
        // latest key time among them.
        end = std::max(end, key.time);
        keys.push_back(key);
    }
    SortByTime(keys);
    return keys;
}

// Fills one SkeletonData in place and throws at the first error, leaving it half filled. Atlas
// goes through the regions that Description listed, so it would find nothing to place if it ran
// first, and atlas entries without a listed region are ignored.
class Parser {
public:
    explicit Parser(std::shared_ptr<SkeletonData> data) : d_(std::move(data)) {}

    void Atlas(const json& atlas) {
        const float pageW = Number(atlas, "width", 0), pageH = Number(atlas, "height", 0);
        if (pageW <= 0 || pageH <= 0) throw FormatError("atlas page size missing");
        for (RegionData& r : d_->regions) {
            auto it = atlas.find("regions");
            if (it == atlas.end() || !it->contains(r.name)) continue;
            const json& a = (*it)[r.name];
            // Pixels become fractions of the page, which is why a page size of 0 is refused above:
            // x = 64 on a page 256 wide gives 0.25.
            r.uv = Rect{Number(a, "x", 0) / pageW, Number(a, "y", 0) / pageH, Number(a, "width", 0) / pageW,
                        Number(a, "height", 0) / pageH};
            r.inAtlas = true;
        }
    }

    void Description(const json& desc) {
        if (desc.contains("size")) {
            d_->width = Number(desc["size"], "width", 0);
            d_->height = Number(desc["size"], "height", 0);
        }
        Bones(desc.value("bones", json::array()));
        Regions(desc.value("regions", json::object()));
        Slots(desc.value("slots", json::array()));
        // value() returns a copy, which needs a name here because the iterators of the loop point
        // into it.
        const json anims = desc.value("animations", json::object());
        for (auto it = anims.begin(); it != anims.end(); ++it) Animation(it.key(), it.value());
    }

private:
    void Bones(const json& bones) {
        for (const json& b : bones) {
            BoneData bone;
            bone.name = Text(b, "name");
            const std::string parent = Text(b, "parent");
            if (!parent.empty()) {
                // Only bones already appended can be found, so a parent's index is smaller than
                // its child's and a single pass in list order meets parents first. A bone that
                // names itself or a later bone as its parent fails here, which also rules out
                // cycles.
                bone.parent = d_->FindBone(parent);
                if (bone.parent < 0)
                    throw FormatError("bone \"" + bone.name + "\" comes before its parent \"" + parent + "\"");
            }
            bone.x = Number(b, "x", 0);
            bone.y = Number(b, "y", 0);
            bone.rotation = Number(b, "rotation", 0);
            bone.scaleX = Number(b, "scaleX", 1);
            bone.scaleY = Number(b, "scaleY", 1);
            d_->bones.push_back(std::move(bone));
        }
        if (d_->bones.empty()) throw FormatError("no bones");
    }

    void Regions(const json& regions) {
        for (auto it = regions.begin(); it != regions.end(); ++it) {
            RegionData r;
            r.name = it.key();
            r.x = Number(it.value(), "x", 0);
            r.y = Number(it.value(), "y", 0);
            r.rotation = Number(it.value(), "rotation", 0);
            r.width = Number(it.value(), "width", 0);
            r.height = Number(it.value(), "height", 0);
            d_->regions.push_back(std::move(r));
        }
    }

    void Slots(const json& slots) {
        for (const json& s : slots) {
            SlotData slot;
            slot.name = Text(s, "name");
            // The bone has to resolve to an existing one, whereas a missing region is accepted and
            // gives -1.
            slot.bone = BoneNamed(Text(s, "bone"));
            slot.region = RegionNamed(Text(s, "region"));
            slot.color = ColorOf(s, "color");
            d_->slots.push_back(std::move(slot));
        }
    }

    void Animation(const std::string& name, const json& a) {
        SkeletonAnimationData anim;
        anim.name = name;
        // Latest key time over the bone and slot timelines, used below as the default duration.
        float end = 0;
        const json bones = a.value("bones", json::object());
        for (auto it = bones.begin(); it != bones.end(); ++it) {
            BoneTimeline t;
            t.bone = BoneNamed(it.key());
            const json& ch = it.value();
            if (ch.contains("rotate")) t.rotate = ParseKeys(ch["rotate"], true, 0, end);
            if (ch.contains("translate")) t.translate = ParseKeys(ch["translate"], false, 0, end);
            // A missing coordinate is 1 for scale and 0 for translate, the values that change
            // nothing when combined with the setup pose. A scale key with only x = 2 therefore
            // leaves the height alone.
            if (ch.contains("scale")) t.scale = ParseKeys(ch["scale"], false, 1, end);
            anim.bones.push_back(std::move(t));
        }
        const json slots = a.value("slots", json::object());
        for (auto it = slots.begin(); it != slots.end(); ++it) {
            SlotTimeline t;
            t.slot = SlotNamed(it.key());
            const json& ch = it.value();
            for (const json& k : ch.value("color", json::array())) {
                SkeletonColorKey key{Number(k, "time", 0), ColorOf(k, "color"), ParseCurve(k)};
                end = std::max(end, key.time);
                t.color.push_back(key);
            }
            for (const json& k : ch.value("region", json::array())) {
                // Region keys have no curve, since an index cannot be blended. A key without a
                // name gives -1 and so empties the slot.
                SkeletonRegionKey key{Number(k, "time", 0), RegionNamed(Text(k, "name"))};
                end = std::max(end, key.time);
                t.region.push_back(key);
            }
            SortByTime(t.color);
            SortByTime(t.region);
            anim.slots.push_back(std::move(t));
        }
        // Without a stated duration the animation ends at its latest key: rotate keys up to 0.5
        // and a color key at 0.8 give 0.8. With no keys either it is 0, a case that looping
        // playback has to handle before dividing by it.
        anim.duration = Number(a, "duration", end);
        if (anim.duration < 0) throw FormatError("animation \"" + name + "\" has a negative duration");
        d_->animations.push_back(std::move(anim));
    }

    // Throws instead of returning -1, so the callers can store the result as a valid index without
    // checking it.
    int BoneNamed(const std::string& n) const {
        const int i = d_->FindBone(n);
        if (i < 0) throw FormatError("unknown bone \"" + n + "\"");
        return i;
    }
    int SlotNamed(const std::string& n) const {
        const int i = d_->FindSlot(n);
        if (i < 0) throw FormatError("unknown slot \"" + n + "\"");
        return i;
    }
    // An empty name shows nothing.
    int RegionNamed(const std::string& n) const {
        if (n.empty()) return -1;
        const int i = d_->FindRegion(n);
        if (i < 0) throw FormatError("unknown region \"" + n + "\"");
        return i;
    }

    std::shared_ptr<SkeletonData> d_;
};

// Built on the first call, so it does not depend on the order in which global objects are
// initialised.
std::unordered_map<std::string, std::shared_ptr<const SkeletonData>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<const SkeletonData>> cache;
    return cache;
}

// The atlas page sits beside the atlas: "ani/gold/skeleton" with page "skeleton.png" is
// the picture "ani/gold/skeleton".
std::string PagePath(const std::string& path, const std::string& page) {
    std::string stem = page;
    // The length test keeps a page called just ".png" from losing its whole name. Other endings
    // stay as they are.
    if (stem.size() > 4 && stem.ends_with(".png")) stem.resize(stem.size() - 4);
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? stem : path.substr(0, slash + 1) + stem;
}

// Linear search that returns the first match, so of several items with the same name only the
// first can be found by name.
template <class T>
int IndexByName(const std::vector<T>& items, std::string_view name) {
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

namespace {

// One coordinate of the cubic from 0 to 1 with inner control values p1, p2, at parameter s.
float Cubic(float p1, float p2, float s) {
    // The end points are fixed at 0 and 1, so the term of the first vanishes and that of the last
    // is s * s * s. With p1 = 0, p2 = 1 and s = 0.5 this is 0 + 0.375 + 0.125 = 0.5.
    const float u = 1.0f - s;
    return 3.0f * u * u * s * p1 + 3.0f * u * s * s * p2 + s * s * s;
}

// Derivative of Cubic with respect to s, the divisor of the Newton step in Apply.
float CubicSlope(float p1, float p2, float s) {
    const float u = 1.0f - s;
    return 3.0f * u * u * p1 + 6.0f * u * s * (p2 - p1) + 3.0f * s * s * (1.0f - p2);
}

}  // namespace

// Takes the control points as given; ParseCurve has clamped the x values before calling. With both
// in 0..1 the samples rise from 0 to 1 without falling back, which the binary search in Apply
// relies on.
SkeletonCurve SkeletonCurve::MakeBezier(float cx1, float cy1, float cx2, float cy2) {
    SkeletonCurve c;
    c.type = Type::Bezier;
    c.x1 = cx1;
    c.y1 = cy1;
    c.x2 = cx2;
    c.y2 = cy2;
    for (int i = 0; i <= kSamples; ++i) c.xs[i] = Cubic(cx1, cx2, static_cast<float>(i) / kSamples);
    return c;
}

float SkeletonCurve::Apply(float t) const {
    switch (type) {
        case Type::Linear: return t;
        // No progress for the whole segment, so the value stays that of its first key.
        case Type::Stepped: return 0.0f;
        // The slope is 0 at both ends; t = 0.25 gives 0.0625 * 2.5, about 0.156.
        case Type::Smooth: return t * t * (3.0f - 2.0f * t);
        case Type::Bezier: break;
    }
    // The sample interval holding t, the parameter by linear interpolation inside it, then one
    // Newton step on the exact curve.
    const auto hi = std::upper_bound(xs.begin() + 1, xs.end() - 1, t);
    // Leaving the first and last sample out of the search keeps i in 0..15, so xs[i + 1] exists
    // even for t outside 0..1. With x controls 0 and 1 and t = 0.5, xs[8] is exactly 0.5, hi
    // points at sample 9, i is 8 and s starts at 0.5.
    const int i = static_cast<int>(hi - xs.begin()) - 1;
    const float span = xs[i + 1] - xs[i];
    const float f = span > 0.0f ? std::clamp((t - xs[i]) / span, 0.0f, 1.0f) : 0.0f;
    float s = (static_cast<float>(i) + f) / kSamples;
    const float slope = CubicSlope(x1, x2, s);
    // Where the curve is nearly flat in x, as at s = 0 with x1 = 0, dividing by the slope would
    // fail or throw s far off, so the interpolated value is kept.
    if (slope > 1e-4f) s = std::clamp(s - (Cubic(x1, x2, s) - t) / slope, 0.0f, 1.0f);
    // The y controls are not clamped, so the result may leave 0..1 and overshoot a key.
    return Cubic(y1, y2, s);
}

std::shared_ptr<const SkeletonData> SkeletonData::Parse(std::string_view description, std::string_view atlas,
                                                        const std::string& path, std::string* error) {
    // The caller gets a complete skeleton or nullptr: when a step throws, the half-filled data is
    // released with this pointer. `error` may be null if the reason is not wanted.
    auto data = std::make_shared<SkeletonData>();
    data->name = path;
    try {
        Parser parser(data);
        parser.Description(ParseBounded(description));
        const json atlasJson = ParseBounded(atlas);
        parser.Atlas(atlasJson);
        data->pagePath = PagePath(path, Text(atlasJson, "page"));
    } catch (const std::exception& e) {  // FormatError and the JSON library's own errors
        if (error) *error = e.what();
        return nullptr;
    }
    return data;
}

std::shared_ptr<const SkeletonData> SkeletonData::Load(const std::string& path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::shared_ptr<const SkeletonData> result;
    const std::optional<std::string> desc = Resources::LoadText(path);
    const std::optional<std::string> atlas = Resources::LoadText(path + ".atlas");
    if (!desc || !atlas) {
        EngineLog::Error("skeleton " + path + ": " + (desc ? "atlas" : "description") + " not found");
    } else {
        std::string error;
        result = Parse(*desc, *atlas, path, &error);
        if (!result) EngineLog::Error("skeleton " + path + ": " + error);
    }
    // Failures are remembered too, so a pool asking again does not log again.
    cache.emplace(path, result);
    return result;
}

// Skeletons that still hold their data keep it alive. The next Load of a path reads the files
// again, also for paths that had failed.
void SkeletonData::DropCache() { Cache().clear(); }

int SkeletonData::FindBone(std::string_view n) const { return IndexByName(bones, n); }
int SkeletonData::FindSlot(std::string_view n) const { return IndexByName(slots, n); }
int SkeletonData::FindRegion(std::string_view n) const { return IndexByName(regions, n); }

// The pointer refers to an element of `animations`, so whoever keeps it must also keep this
// SkeletonData alive.
const SkeletonAnimationData* SkeletonData::FindAnimation(std::string_view n) const {
    const int i = IndexByName(animations, n);
    return i < 0 ? nullptr : &animations[static_cast<size_t>(i)];
}
