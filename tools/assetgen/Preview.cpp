// Contact sheets for looking at the art: reads back the generated files (so the skeleton format is
// exercised the way a runtime reads it) and lays them out in a few PNGs.

#include "Preview.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <set>

#include "Draw.h"

namespace art {

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// Cairo hands back an error surface, not null, when a file is missing or unreadable. That surface
// still has to be destroyed, so it is swapped for an empty Surface that callers can test with a
// plain if.
Surface LoadPng(const fs::path& file) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return {nullptr, cairo_surface_destroy};
    }
    return {s, cairo_surface_destroy};
}

// The two failures look different to the caller: a file that can't be opened gives a null value,
// while malformed text gives a discarded one, because the parser is told not to throw.
json LoadJson(const fs::path& file) {
    std::ifstream in(file);
    if (!in) return nullptr;
    return json::parse(in, nullptr, false);
}

// ---- skeleton sampling (setup pose plus keyed offsets) ----

double Ease(const json& key, double u) {
    // The curve stored on a key shapes the stretch from that key to the next one. A missing or
    // unknown curve means linear.
    if (!key.contains("curve")) return u;
    const json& c = key["curve"];
    // Zero progress holds the key's own value until the next key takes over.
    if (c == "stepped") return 0;
    // Starts and ends with zero slope. For example u = 0.25 gives 0.0625 * 2.5 = 0.156, behind the
    // linear value, and u = 0.5 stays 0.5.
    if (c == "smooth") return u * u * (3 - 2 * u);
    if (c.is_array() && c.size() == 4) {  // cubic Bezier from (0,0) to (1,1), solved by bisection on x
        const double x1 = c[0], y1 = c[1], x2 = c[2], y2 = c[3];
        // The curve gives x and y as functions of s, so the s whose x equals u has to be found
        // before y can be read. With x1 and x2 within 0 to 1, x only rises with s, which is what
        // lets the search halve the interval; 30 halvings narrow it to about 1e-9.
        double lo = 0, hi = 1, s = u;
        for (int i = 0; i < 30; ++i) {
            s = (lo + hi) / 2;
            const double x = 3 * (1 - s) * (1 - s) * s * x1 + 3 * (1 - s) * s * s * x2 + s * s * s;
            (x < u ? lo : hi) = s;
        }
        return 3 * (1 - s) * (1 - s) * s * y1 + 3 * (1 - s) * s * s * y2 + s * s * s;
    }
    return u;
}

// Samples a channel: returns false when there are no keys.
bool Sample(const json& keys, double t, const char* a, const char* b, double& va, double& vb) {
    // The outputs are left unset here, so callers must test the result before using them. Keys
    // must be sorted by time, since the search below takes the first interval that ends after t.
    if (!keys.is_array() || keys.empty()) return false;
    // Times before the first key hold its value, as times after the last key hold that one;
    // nothing is extrapolated. Pass a null b for one-value channels such as rotation, and vb
    // becomes 0.
    if (t <= keys.front()["time"].get<double>()) {
        va = keys.front().value(a, 0.0);
        vb = b ? keys.front().value(b, 0.0) : 0;
        return true;
    }
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        const double t0 = keys[i]["time"], t1 = keys[i + 1]["time"];
        if (t < t1) {
            // Keys at 0 s and 1 s with angles 0 and 40 give u = 0.25 and an angle of 10 at t =
            // 0.25, if the first key is linear.
            const double u = Ease(keys[i], t1 > t0 ? (t - t0) / (t1 - t0) : 0);
            va = keys[i].value(a, 0.0) + (keys[i + 1].value(a, 0.0) - keys[i].value(a, 0.0)) * u;
            vb = b ? keys[i].value(b, 0.0) + (keys[i + 1].value(b, 0.0) - keys[i].value(b, 0.0)) * u : 0;
            return true;
        }
    }
    va = keys.back().value(a, 0.0);
    vb = b ? keys.back().value(b, 0.0) : 0;
    return true;
}

struct Pose {
    cairo_matrix_t m;
};

// Works in two passes: first it builds each bone's world matrix, then it paints the slots in list
// order, so later slots cover earlier ones. Coordinates are y up, so the caller must have flipped
// the y axis of cr. An empty or unknown animation name draws the setup pose and ignores t.
void DrawSkeleton(cairo_t* cr, const json& doc, const json& atlas, cairo_surface_t* page, const std::string& anim,
                  double t) {
    const json* a = (!anim.empty() && doc["animations"].contains(anim)) ? &doc["animations"][anim] : nullptr;
    std::map<std::string, cairo_matrix_t> world;
    for (const auto& b : doc["bones"]) {
        const std::string name = b["name"];
        double x = b.value("x", 0.0), y = b.value("y", 0.0), rot = b.value("rotation", 0.0);
        double sx = b.value("scaleX", 1.0), sy = b.value("scaleY", 1.0);
        if (a && a->contains("bones") && (*a)["bones"].contains(name)) {
            const json& ch = (*a)["bones"][name];
            double u, v;
            // Keys are offsets from the setup pose: rotation and translation are added to it,
            // scale multiplies it.
            if (ch.contains("rotate") && Sample(ch["rotate"], t, "angle", nullptr, u, v)) rot += u;
            if (ch.contains("translate") && Sample(ch["translate"], t, "x", "y", u, v)) {
                x += u;
                y += v;
            }
            if (ch.contains("scale") && Sample(ch["scale"], t, "x", "y", u, v)) {
                sx *= u;
                sy *= v;
            }
        }
        cairo_matrix_t local;
        // Each cairo call here puts its step in front of the earlier ones, so a point is scaled
        // first, then rotated, then moved. Another order would let the bone's scale or rotation
        // distort its offset from the parent.
        cairo_matrix_init_translate(&local, x, y);
        cairo_matrix_rotate(&local, rot * kPi / 180);
        cairo_matrix_scale(&local, sx, sy);
        cairo_matrix_t m = local;
        // The product applies the bone's local matrix first and its parent's world matrix second.
        // The parent must come earlier in the list; a bone whose parent has no matrix yet is
        // placed as a root.
        if (b.contains("parent") && world.count(b["parent"])) cairo_matrix_multiply(&m, &local, &world[b["parent"]]);
        world[name] = m;
    }
    for (const auto& s : doc["slots"]) {
        std::string region = s.value("region", "");
        std::string color = s.value("color", "ffffffff");
        const std::string slot = s["name"];
        if (a && a->contains("slots") && (*a)["slots"].contains(slot)) {
            const json& ch = (*a)["slots"][slot];
            // Region keys switch without blending: the last key at or before t wins, so they must
            // be in time order. The small tolerance lets a frame that lands on a key's time take
            // that key despite rounding. An empty name hides the slot.
            if (ch.contains("region"))
                for (const auto& k : ch["region"])
                    if (k["time"].get<double>() <= t + 1e-9) region = k["name"];
            if (ch.contains("color")) {
                const json& keys = ch["color"];
                // Alpha is all a preview needs; interpolate it like the other channels.
                json alphaKeys = json::array();
                for (const auto& k : keys) {
                    json q = k;
                    // Colours are rrggbbaa hex, so the alpha is the pair at offset 6; "80" becomes
                    // 128 / 255 = 0.502. The copied key keeps its time and curve, so Sample eases
                    // alpha as it does bone channels.
                    q["a"] = std::stoul(k["color"].get<std::string>().substr(6, 2), nullptr, 16) / 255.0;
                    alphaKeys.push_back(q);
                }
                double al, dummy;
                if (Sample(alphaKeys, t, "a", nullptr, al, dummy)) {
                    char buf[3];
                    // Alpha goes back to two hex digits, so the keyed and the setup colour are
                    // read by the same code below. The buffer holds those digits and the
                    // terminator.
                    std::snprintf(buf, sizeof buf, "%02x", static_cast<unsigned>(std::lround(al * 255)));
                    color = color.substr(0, 6) + buf;
                }
            }
        }
        if (region.empty() || !doc["regions"].contains(region) || !atlas["regions"].contains(region)) continue;
        const json& r = doc["regions"][region];
        const json& ar = atlas["regions"][region];
        const double alpha = std::stoul(color.substr(6, 2), nullptr, 16) / 255.0;
        cairo_save(cr);
        // From here on the origin is the slot's bone, and the region's x and y place its centre
        // relative to that bone.
        cairo_transform(cr, &world[s["bone"]]);
        cairo_translate(cr, r.value("x", 0.0), r.value("y", 0.0));
        cairo_rotate(cr, r.value("rotation", 0.0) * kPi / 180);
        const double w = r["width"], h = r["height"];
        // The picture's rows run downwards while the skeleton's y runs up, so the image is flipped
        // back before its top left corner is moved to the origin.
        cairo_scale(cr, 1, -1);
        cairo_translate(cr, -w / 2, -h / 2);
        cairo_rectangle(cr, 0, 0, w, h);
        // The source is the whole atlas page, shifted so this region's corner falls on the origin.
        // Without the clip, the neighbouring regions would be painted too.
        cairo_clip(cr);
        cairo_set_source_surface(cr, page, -ar["x"].get<double>(), -ar["y"].get<double>());
        cairo_paint_with_alpha(cr, alpha);
        cairo_restore(cr);
    }
}

// One row per animation: frames across, the setup pose first.
void SkeletonSheet(const fs::path& out, const std::string& resourcePath, const fs::path& file, int cell, int frames) {
    // A skeleton consists of three files sharing one path: .json, .atlas and .png. If one is
    // missing, no sheet is written.
    const json doc = LoadJson(out / (resourcePath + ".json"));
    const json atlas = LoadJson(out / (resourcePath + ".atlas"));
    if (doc.is_discarded() || doc.is_null() || atlas.is_null()) return;
    Surface page = LoadPng(out / (resourcePath + ".png"));
    if (!page) return;
    std::vector<std::string> anims;
    for (auto it = doc["animations"].begin(); it != doc["animations"].end(); ++it) anims.push_back(it.key());
    // Centre on the setup pose's ink, wherever the skeleton's origin lies.
    cairo_surface_t* rec = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* rc = cairo_create(rec);
    // The recording is y down, so the flip gives an upright pose, and the measured centre must be
    // negated to get back to skeleton space. Ink from 0 to 100 above the origin reads as iy =
    // -100, ih = 100, and midY = 50.
    cairo_scale(rc, 1, -1);
    DrawSkeleton(rc, doc, atlas, page.get(), "", 0);
    cairo_destroy(rc);
    double ix, iy, iw, ih;
    cairo_recording_surface_ink_extents(rec, &ix, &iy, &iw, &ih);
    cairo_surface_destroy(rec);
    // The larger side of the setup pose fills 70% of a cell, leaving room for movement: 224 units
    // in a cell of 160 give 112 / 224 = 0.5. The lower bound of 1 avoids dividing by zero when the
    // pose has no ink.
    const double scale = cell * 0.7 / std::max({1.0, iw, ih});
    const double midX = ix + iw / 2, midY = -(iy + ih / 2);
    Canvas c(cell * (frames + 1), cell * std::max<size_t>(1, anims.size()));
    cairo_rectangle(c.cr(), 0, 0, c.width(), c.height());
    SetColor(c.cr(), Rgb::Hex(0x8CC9E8));
    cairo_fill(c.cr());
    for (size_t row = 0; row < anims.size(); ++row) {
        const double dur = doc["animations"][anims[row]].value("duration", 1.0);
        for (int f = 0; f <= frames; ++f) {
            cairo_save(c.cr());
            // Clipping to the cell keeps a wide movement from spilling into the neighbouring
            // frames.
            cairo_rectangle(c.cr(), f * cell, row * cell, cell, cell);
            cairo_clip(c.cr());
            cairo_translate(c.cr(), f * cell + cell / 2.0, row * cell + cell / 2.0);
            cairo_scale(c.cr(), scale, -scale);
            cairo_translate(c.cr(), -midX, -midY);
            // The samples stop one step short of the end, since a looping animation ends where it
            // starts. With 6 frames over 1.2 s they fall at 0, 0.2 and so on up to 1.0.
            DrawSkeleton(c.cr(), doc, atlas, page.get(), f == 0 ? "" : anims[row], dur * (f - 1) / frames);
            cairo_restore(c.cr());
        }
        cairo_move_to(c.cr(), 4, row * cell + 14);
        SetColor(c.cr(), {0, 0, 0});
        cairo_set_font_size(c.cr(), 12);
        cairo_show_text(c.cr(), anims[row].c_str());
    }
    c.Save(file);
}

// Pictures of a list laid out left to right on a ground backdrop, wrapping rows.
void PictureSheet(const fs::path& out, const std::vector<std::string>& paths, const fs::path& file, int width,
                  const std::string& backdrop) {
    struct Pic {
        Surface s;
    };
    std::vector<Surface> pics;
    for (const auto& p : paths) {
        // Pictures that don't load are skipped, so callers may list names that might not exist.
        auto s = LoadPng(out / (p + ".png"));
        if (s) pics.push_back(std::move(s));
    }
    if (pics.empty()) return;
    int x = 8, y = 8, rowH = 0, total = 8;
    std::vector<std::pair<int, int>> at;
    for (auto& s : pics) {
        const int w = cairo_image_surface_get_width(s.get()), h = cairo_image_surface_get_height(s.get());
        // Layout runs before the canvas exists, because the canvas height comes from it. At width
        // 600, two pictures 256 wide sit at x = 8 and 272; a third would need 536 + 256 + 8 = 800
        // and starts a new row. A picture wider than the sheet is cut off at its right edge.
        if (x + w + 8 > width) {
            x = 8;
            y += rowH + 8;
            rowH = 0;
        }
        at.emplace_back(x, y);
        x += w + 8;
        rowH = std::max(rowH, h);
        total = y + rowH + 8;
    }
    Canvas c(width, total);
    Surface bg = backdrop.empty() ? Surface{nullptr, cairo_surface_destroy} : LoadPng(out / (backdrop + ".png"));
    if (bg) {
        cairo_pattern_t* p = cairo_pattern_create_for_surface(bg.get());
        cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
        cairo_set_source(c.cr(), p);
        cairo_paint(c.cr());
        cairo_pattern_destroy(p);
    } else {
        SetColor(c.cr(), Rgb::Hex(0x9AD0EC));
        cairo_paint(c.cr());
    }
    for (size_t i = 0; i < pics.size(); ++i) {
        cairo_set_source_surface(c.cr(), pics[i].get(), at[i].first, at[i].second);
        cairo_paint(c.cr());
    }
    c.Save(file);
}

// Returns paths relative to out, with forward slashes and no extension, the form the sheet
// functions expect. They are sorted because directory iteration has no defined order, which would
// shuffle the sheets between runs.
std::vector<std::string> FilesUnder(const fs::path& out, const std::string& folder) {
    std::vector<std::string> v;
    if (!fs::exists(out / folder)) return v;
    for (const auto& e : fs::recursive_directory_iterator(out / folder))
        if (e.path().extension() == ".png") {
            auto rel = fs::relative(e.path(), out).replace_extension("").generic_string();
            v.push_back(rel);
        }
    std::sort(v.begin(), v.end());
    return v;
}

}  // namespace

// Must run after the generation jobs have written their files, because everything here is read
// back from ctx.out.
void WritePreviews(const GenContext& ctx, const fs::path& dir) {
    fs::create_directories(dir);
    const Catalog& cat = ctx.catalog;
    for (const auto& city : cat.cities) {
        std::vector<std::string> pics;
        std::set<std::string> seen;
        for (const auto& b : cat.builds)
            if (b.cityid == city.id) {
                const std::string p = cat.BuildFolder(b) + b.pic;
                // Several rows can share one picture; it is shown once per city.
                if (!seen.insert(p).second) continue;
                // Tries each possible variant name; PictureSheet drops those without a file.
                for (const char* suffix : {"", "_1", "_2", "_3", "_1_1", "_2_1", "_3_1"}) pics.push_back(p + suffix);
            }
        PictureSheet(ctx.out, pics, dir / ("city_" + std::to_string(city.id) + ".png"), 1100,
                     city.scenepath + "/ground_2");
    }
    for (const auto& m : cat.monsters)
        if (!m.spine.empty())
            SkeletonSheet(ctx.out, "ani/monster/" + m.spine, dir / ("monster_" + std::to_string(m.id) + ".png"), 160,
                          6);
    for (const auto& folder : {"ani/effect", "ani/weather", "ani/debuff", "ani/building", "ani/city", "ani/expression",
                               "ani/gold", "ani/egg", "ani/adLoading", "ani/guide"})
        for (const auto& p : FilesUnder(ctx.out, folder))
            if (fs::exists(ctx.out / (p + ".json"))) {
                // Slashes become underscores so that sheets from nested folders all land directly
                // in dir: "ani/egg/a" is saved as "ani_egg_a.png".
                std::string name = p;
                std::replace(name.begin(), name.end(), '/', '_');
                SkeletonSheet(ctx.out, p, dir / (name + ".png"), 140, 7);
            }
    PictureSheet(ctx.out, FilesUnder(ctx.out, "icon"), dir / "icons.png", 1400, "");
    PictureSheet(ctx.out, FilesUnder(ctx.out, "city/other"), dir / "other.png", 1300, "");
    PictureSheet(ctx.out, FilesUnder(ctx.out, "ani/weather"), dir / "weather.png", 1300, "");
    PictureSheet(ctx.out, FilesUnder(ctx.out, "Texture"), dir / "luts.png", 600, "");
    std::cerr << "assetgen: previews in " << dir.string() << "\n";
}

}  // namespace art
