// The flat things of a city: the two ground pictures, road tiles and obstacle segments.

#include <algorithm>
#include <cmath>
#include <set>

#include "Buildings.h"
#include "Job.h"

namespace art {

namespace {

constexpr int kGroundWidth = 52 * kCell;  // one stage is 52 columns wide
constexpr int kGroundTileHeight = 512;    // six tiles must cover the view and its margins
constexpr int kGrassHeight = 1024;        // covers the start area below the first tile

// Scatters small features over a vertically tileable picture: each is drawn again one height
// above and below so the tile edges meet.
template <class DrawAt>
void ScatterTileable(int count, double w, double h, Rng& rng, DrawAt&& draw) {
    // Only the vertical edges are matched: x is never wrapped, so the left and right edges of the
    // picture need not meet.
    for (int i = 0; i < count; ++i) {
        const double x = rng.Uniform(0, w), y = rng.Uniform(0, h), s = rng.Uniform(0.6, 1.4);
        // The seed is taken once per feature and a fresh generator is built from it for each copy,
        // so the three copies make the same random choices. Sharing rng between them would give a
        // feature cut by the edge a different look on each side. With h = 512 and y = 510 the
        // copies lie at -2, 510 and 1022, and the one at -2 supplies what hangs over the bottom
        // edge.
        const uint64_t seed = rng.Next();
        for (double dy : {-h, 0.0, h}) {
            Rng local(seed);
            draw(x, y + dy, s, local);
        }
    }
}

// Draws three blades as one path with a single stroke. At s = 1 the middle blade is 5 high and the
// outer two are 4 high, each leaning 1 outwards from its foot.
void GrassTuft(cairo_t* cr, double x, double y, double s, const Rgb& c) {
    for (int k = -1; k <= 1; ++k) {
        cairo_move_to(cr, x + k * 2.5 * s, y);
        cairo_line_to(cr, x + k * 3.5 * s, y - (5 - std::abs(k)) * s);
    }
    SetColor(cr, c, 0.8);
    cairo_set_line_width(cr, 1.3 * s);
    cairo_stroke(cr);
}

// Paints from the back forwards: flat base colour, soft patches, then the details of the ground
// style. The density is a feature count: 220 gives 36 patches (integer division) and 220 details,
// or 73 on paving. All steps draw from the same rng, so changing an earlier count also moves
// everything scattered after it.
void PaintGroundTexture(cairo_t* cr, const Theme& t, double w, double h, const Rgb& base, int density, Rng& rng) {
    cairo_rectangle(cr, 0, 0, w, h);
    SetColor(cr, base);
    cairo_fill(cr);
    // Broad soft patches give the ground some life without visible seams.
    ScatterTileable(density / 6, w, h, rng, [&](double x, double y, double s, Rng& r) {
        Glow(cr, x, y, 60 * s, r.Chance(0.5) ? base.Lighter(0.12) : base.Darker(0.07), 0.6);
    });
    switch (t.groundStyle) {
        case GroundStyle::Grass:
            ScatterTileable(density, w, h, rng, [&](double x, double y, double s, Rng& r) {
                // The flower or grass choice comes from the per-feature generator, so all three
                // vertical copies of a feature take the same branch.
                if (r.Chance(0.12)) {
                    const Rgb petal = r.Chance(0.5) ? Rgb::Hex(0xFFFFFF) : Rgb::Hex(0xFFD43B);
                    Ellipse(cr, x, y, 2.2 * s, 2.2 * s);
                    SetColor(cr, petal);
                    cairo_fill(cr);
                    Ellipse(cr, x, y, 0.9 * s, 0.9 * s);
                    SetColor(cr, Rgb::Hex(0xF08C00));
                    cairo_fill(cr);
                } else {
                    GrassTuft(cr, x, y, s, base.Darker(0.22));
                }
            });
            break;
        case GroundStyle::Snow:
            ScatterTileable(density, w, h, rng, [&](double x, double y, double s, Rng& r) {
                Ellipse(cr, x, y, 10 * s, 3 * s);
                SetColor(cr, Rgb::Hex(0xC5D8F0), 0.45);
                cairo_fill(cr);
                if (r.Chance(0.3)) {
                    Star(cr, x + 6, y - 3, 2.2 * s, 0.7 * s, 4);
                    SetColor(cr, {1, 1, 1});
                    cairo_fill(cr);
                }
            });
            break;
        case GroundStyle::Sand:
            ScatterTileable(density, w, h, rng, [&](double x, double y, double s, Rng& r) {
                cairo_move_to(cr, x - 8 * s, y);
                cairo_curve_to(cr, x - 3 * s, y - 3 * s, x + 3 * s, y - 3 * s, x + 8 * s, y);
                SetColor(cr, t.groundAccent.Darker(0.1), 0.5);
                cairo_set_line_width(cr, 1.2);
                cairo_stroke(cr);
                if (r.Chance(0.2)) {
                    Ellipse(cr, x, y + 4, 2 * s, 1.4 * s);
                    FillFlat(cr, base.Darker(0.25), 0.6);
                }
            });
            break;
        // Catches every style without a case of its own, Candy included; the scatter further down
        // tells Candy apart from the rest.
        default:
            // Paving: offset slabs with joints, plus a few stains.
            for (double y = 0; y < h; y += 32) {
                // Every second row shifts left by half a slab, 24 of 48, and starts at -24 so the
                // left edge stays covered. The pattern repeats every 64 in height, so a tile meets
                // itself vertically only when h is a multiple of 64; 512 gives 16 rows, ending on
                // a shifted one before the next tile begins unshifted.
                const double off = (static_cast<int>(y / 32) % 2) * 24;
                for (double x = -off; x < w; x += 48) {
                    RoundRect(cr, x + 1, y + 1, 46, 30, 3);
                    SetColor(cr, t.groundAccent.Darker(0.15), 0.45);
                    cairo_set_line_width(cr, 1.2);
                    cairo_stroke(cr);
                }
            }
            ScatterTileable(density / 3, w, h, rng, [&](double x, double y, double s, Rng&) {
                if (t.groundStyle == GroundStyle::Candy) {
                    Ellipse(cr, x, y, 3 * s, 1.5 * s);
                    SetColor(cr, Rgb::Hex(0xFFFFFF).Mix(t.roofs[0], 0.4));
                    cairo_fill(cr);
                } else {
                    GrassTuft(cr, x, y, s, t.grass.Darker(0.2));
                }
            });
    }
}

// Paints the city's own ground as ground_2 and its lawn as ground_1. Each generator is seeded with
// the picture's name, so neither picture depends on how many random numbers the other one used.
void PaintGround(const Theme& t, const CityRow& city, const std::filesystem::path& out) {
    const std::string folder = city.scenepath + "/";
    {
        Canvas c(kGroundWidth, kGroundTileHeight);
        Rng rng(folder + "ground_2");
        PaintGroundTexture(c.cr(), t, c.width(), c.height(), t.ground, 220, rng);
        SavePicture(c, out, folder + "ground_2");
    }
    {
        Canvas c(kGroundWidth, kGrassHeight);
        Rng rng(folder + "ground_1");
        Theme lawn = t;
        // The lawn works on a copy of the theme: snow cities keep their snow details, and every
        // other style is switched to grass. The base colour passed below is t.grass rather than
        // t.ground.
        if (lawn.groundStyle != GroundStyle::Snow) lawn.groundStyle = GroundStyle::Grass;
        PaintGroundTexture(c.cr(), lawn, c.width(), c.height(), t.grass, 420, rng);
        SavePicture(c, out, folder + "ground_1");
    }
}

// ---- roads ----

// Links of a tile at 0 degrees: left, right, down, up.
struct Links {
    bool left, right, down, up;
};

// Works in layers that must stay in order: asphalt over the whole tile, pavement, kerb lines, then
// road markings. All measures scale with s: at s = 100 the pavement is 16 wide and the roadway
// between two pavements is 68.
void PaintRoadTile(cairo_t* cr, const Theme& t, double s, Links l) {
    const double kerb = s * 0.16;
    cairo_rectangle(cr, 0, 0, s, s);
    SetColor(cr, t.asphalt);
    cairo_fill(cr);
    // Pavement along every closed side, and a pavement corner wherever two open sides meet.
    auto pavement = [&](double x, double y, double w, double h) {
        cairo_rectangle(cr, x, y, w, h);
        SetColor(cr, t.kerb);
        cairo_fill(cr);
    };
    if (!l.up) pavement(0, 0, s, kerb);
    if (!l.down) pavement(0, s - kerb, s, kerb);
    if (!l.left) pavement(0, 0, kerb, s);
    if (!l.right) pavement(s - kerb, 0, kerb, s);
    // Corners are painted whatever the links are. Beside a closed side they repeat the strip's
    // colour, while on the crossroad, which has no strips, they are the only pavement.
    pavement(0, 0, kerb, kerb);
    pavement(s - kerb, 0, kerb, kerb);
    pavement(0, s - kerb, kerb, kerb);
    pavement(s - kerb, s - kerb, kerb, kerb);
    // Kerb edge line on the road side of each pavement strip.
    SetColor(cr, t.kerb.Darker(0.35), 0.8);
    cairo_set_line_width(cr, 1.2);
    if (!l.up) {
        // A kerb line runs to the tile edge on an open side, to continue in the neighbouring tile,
        // and stops at the pavement on a closed side. For the left-down corner the upper line goes
        // from x = 0 to s - kerb and the right line from y = kerb to s, so the two meet at the
        // inner corner.
        cairo_move_to(cr, l.left ? 0 : kerb, kerb);
        cairo_line_to(cr, l.right ? s : s - kerb, kerb);
    }
    if (!l.down) {
        cairo_move_to(cr, l.left ? 0 : kerb, s - kerb);
        cairo_line_to(cr, l.right ? s : s - kerb, s - kerb);
    }
    if (!l.left) {
        cairo_move_to(cr, kerb, l.up ? 0 : kerb);
        cairo_line_to(cr, kerb, l.down ? s : s - kerb);
    }
    if (!l.right) {
        cairo_move_to(cr, s - kerb, l.up ? 0 : kerb);
        cairo_line_to(cr, s - kerb, l.down ? s : s - kerb);
    }
    cairo_stroke(cr);
    // Dashed centre lines from the middle out along each open side.
    const double c = s / 2, dash = s * 0.12;
    const double dashes[] = {dash, dash};
    // The half-dash offset makes each line start inside a dash. At s = 100 a line from the edge to
    // the centre paints 0-6, 18-30 and 42-50, so a piece touches both the edge and the middle and
    // the markings connect across tiles.
    cairo_set_dash(cr, dashes, 2, dash * 0.5);
    SetColor(cr, Rgb::Hex(0xFFE066), 0.9);
    cairo_set_line_width(cr, std::max(1.2, s * 0.045));
    // Adding the flags counts the open sides: 2 for the straight and the corner, 3 for the T, 4
    // for the crossroad. Up to two get centre lines and three or more get crossings, never both.
    const int open = l.left + l.right + l.down + l.up;
    if (open <= 2) {
        if (l.left) {
            cairo_move_to(cr, 0, c);
            cairo_line_to(cr, c, c);
        }
        if (l.right) {
            cairo_move_to(cr, c, c);
            cairo_line_to(cr, s, c);
        }
        if (l.up) {
            cairo_move_to(cr, c, 0);
            cairo_line_to(cr, c, c);
        }
        if (l.down) {
            cairo_move_to(cr, c, c);
            cairo_line_to(cr, c, s);
        }
        cairo_stroke(cr);
    }
    // Turns dashing off again, because the dash setting stays on the context and would break up
    // later strokes.
    cairo_set_dash(cr, nullptr, 0, 0);
    if (open >= 3) {
        // Zebra crossings at a junction.
        SetColor(cr, {1, 1, 1}, 0.85);
        const double band = s * 0.1;
        for (int i = 0; i < 4; ++i) {
            // Centres four bars in equal quarters of the roadway; the last term takes off half a
            // bar's thickness. At s = 100 the bars are 5 thick and start at 22, 39, 56 and 73.
            const double p = kerb + (s - 2 * kerb) * (i + 0.5) / 4 - band * 0.25;
            if (l.left) cairo_rectangle(cr, kerb * 0.2, p, band, band * 0.5);
            if (l.right) cairo_rectangle(cr, s - kerb * 0.2 - band, p, band, band * 0.5);
            if (l.down) cairo_rectangle(cr, p, s - kerb * 0.2 - band, band * 0.5, band);
            if (l.up) cairo_rectangle(cr, p, kerb * 0.2, band * 0.5, band);
        }
        cairo_fill(cr);
    }
}

// ---- obstacles ----

enum class Segment { Single, Left, Middle, Right };

void Post(cairo_t* cr, double x, double top, double base, double w, const Rgb& c, bool lamp) {
    RoundRect(cr, x - w / 2, top, w, base - top, w * 0.3);
    FillShaded(cr, c, top, base, 1.2);
    if (lamp) {
        Glow(cr, x, top - 2, w * 2.2, Rgb::Hex(0xFFD43B), 0.6);
        Ellipse(cr, x, top - 1.5, w * 0.55, w * 0.55);
        FillFlat(cr, Rgb::Hex(0xFFA94D), 1.0);
    }
}

void StripedBoard(cairo_t* cr, double x0, double x1, double y, double h, const Rgb& stripe) {
    RoundRect(cr, x0, y, x1 - x0, h, 1.5);
    FillFlat(cr, Rgb::Hex(0xFFFFFF), 1.2);
    // The clip trims the slanted stripes to the rounded board. It has to be undone before the
    // gloss, or everything drawn later on this context would be confined to the board too.
    cairo_save(cr);
    RoundRect(cr, x0, y, x1 - x0, h, 1.5);
    cairo_clip(cr);
    // Stripes are 0.8 h wide and repeat every 1.6 h, so colour and white take equal shares.
    // Starting one h before the board and running past its end leaves no bare corner where the
    // slant enters or leaves.
    for (double x = x0 - h; x < x1 + h; x += h * 1.6) {
        cairo_move_to(cr, x, y + h);
        cairo_line_to(cr, x + h * 0.8, y + h);
        cairo_line_to(cr, x + h * 1.6, y);
        cairo_line_to(cr, x + h * 0.8, y);
        cairo_close_path(cr);
    }
    SetColor(cr, stripe);
    cairo_fill(cr);
    cairo_restore(cr);
    Gloss(cr, (x0 + x1) / 2, y + h * 0.3, (x1 - x0) * 0.4, h * 0.2, 0.35);
}

// Draws one segment of a barrier, whole or broken. Only the broken form uses rng; the whole one
// returns before reaching it.
void PaintObstacle(cairo_t* cr, const Theme& t, double w, double h, Segment seg, bool broken, Rng& rng) {
    const double base = h - 2, top = h * 0.28, postW = std::max(3.0, w * 0.1);
    const Rgb stripe = t.roofs[0], post = Rgb::Hex(0x868E96);
    GroundShadow(cr, w, h, 0.55);
    const bool leftPost = seg == Segment::Left || seg == Segment::Single;
    const bool rightPost = seg == Segment::Right || seg == Segment::Single;
    // On a side without an end post the boards run to the canvas edge, so neighbouring segments
    // join up. A left end with w = 40 has postW = 4 and boards from 3 to 41, one unit past the
    // right edge.
    const double x0 = leftPost ? postW : 0, x1 = rightPost ? w - postW : w;
    if (!broken) {
        if (leftPost) Post(cr, postW, top - 2, base, postW, post, true);
        if (rightPost) Post(cr, w - postW, top - 2, base, postW, post, true);
        if (seg == Segment::Middle) Post(cr, w / 2, top + 4, base, postW * 0.8, post, false);
        // Two boards fill the upper part, the second 1.7 board heights below the first. At h = 100
        // they span about 30 to 48 and 61 to 79.
        const double bh = (base - top) * 0.26;
        StripedBoard(cr, x0 - 1, x1 + 1, top + 2, bh, stripe);
        StripedBoard(cr, x0 - 1, x1 + 1, top + 2 + bh * 1.7, bh, stripe);
        if (t.snowCaps) PaintSnowCapLine(cr, x0, x1, top + 2);
        return;
    }
    // Broken: stubs of the posts and snapped boards lying on the ground.
    if (leftPost) Post(cr, postW, base - (base - top) * 0.4, base, postW, post, false);
    if (rightPost) Post(cr, w - postW, base - (base - top) * 0.4, base, postW, post, false);
    const double bh = (base - top) * 0.22;
    for (int i = 0; i < 3; ++i) {
        // Each board gets its own saved state; without the restore the shifts and turns would add
        // up from board to board. The board is drawn around the origin, so it turns about its
        // middle, by at most 0.5 radians either way.
        cairo_save(cr);
        const double cx = rng.Uniform(w * 0.2, w * 0.8), cy = base - bh * rng.Uniform(0.6, 1.6);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, rng.Uniform(-0.5, 0.5));
        StripedBoard(cr, -w * 0.28, w * 0.28, -bh / 2, bh, stripe);
        cairo_restore(cr);
    }
    for (int i = 0; i < 5; ++i) {
        Ellipse(cr, rng.Uniform(w * 0.1, w * 0.9), base - rng.Uniform(0, 4), rng.Uniform(1, 2.5), 1.2);
        FillFlat(cr, stripe.Darker(0.2), 0.5);
    }
}

void PaintRoadSet(const Theme& t, const std::string& path, int size, const std::filesystem::path& out) {
    // Straight (left-right), "_1" T without up, "_2" crossroad, "_3" corner left-down.
    const std::pair<const char*, Links> tiles[] = {{"", {true, true, false, false}},
                                                   {"_1", {true, true, true, false}},
                                                   {"_2", {true, true, true, true}},
                                                   {"_3", {true, false, true, false}}};
    const int s = size * kCell;
    for (const auto& [suffix, links] : tiles) {
        Canvas c(s, s);
        PaintRoadTile(c.cr(), t, s, links);
        SavePicture(c, out, path + suffix);
    }
}

// The canvas is taller than the ground area by 35% of its width, which leaves room for the upright
// parts: a 1 by 1 segment is 1.35 cells high, cut to a whole number.
void PaintObstacleSet(const Theme& t, const BuildRow& row, const std::string& path, const std::filesystem::path& out) {
    const int w = row.areaX * kCell, h = static_cast<int>(row.areaY * kCell + row.areaX * kCell * 0.35);
    const std::pair<std::string, Segment> pieces[] = {
        {"", Segment::Single}, {"_1", Segment::Left}, {"_2", Segment::Middle}, {"_3", Segment::Right}};
    for (const auto& [suffix, seg] : pieces)
        for (bool broken : {false, true}) {
            // The single segment's broken name would be the left end's own name; generation never
            // makes single segments, so the left end keeps that name.
            if (seg == Segment::Single && broken) continue;
            Canvas c(w, h);
            Rng rng(path + suffix);
            PaintObstacle(c.cr(), t, w, h, seg, broken, rng);
            // The broken mark follows the segment's suffix: a whole middle piece ends in "_2" and
            // a broken one in "_2_1".
            SavePicture(c, out, path + suffix + (broken ? "_1" : ""));
        }
}

}  // namespace

// The strip straddles y, from 2.5 above to 1 below, so it overlaps the edge it lies on.
void PaintSnowCapLine(cairo_t* cr, double x0, double x1, double y) {
    RoundRect(cr, x0, y - 2.5, x1 - x0, 3.5, 1.7);
    SetColor(cr, {1, 1, 1}, 0.95);
    cairo_fill(cr);
}

// Queues one job per city with a scene path and one per distinct road or obstacle picture;
// painting happens when a job runs. The ground jobs hold the city by reference, so the catalog
// must outlive them.
void AddRoadJobs(const GenContext& ctx, JobList& jobs) {
    for (const CityRow& city : ctx.catalog.cities) {
        if (city.scenepath.empty()) continue;
        jobs.push_back(
            {city.scenepath + "/ground", [&city, out = ctx.out] { PaintGround(ThemeFor(city), city, out); }});
    }
    std::set<std::string> done;
    for (const BuildRow& row : ctx.catalog.builds) {
        if (row.type != BuildType::Road && row.type != BuildType::Obstacle) continue;
        const std::string path = ctx.catalog.BuildFolder(row) + row.pic;
        // Rows that resolve to the same path would write the same files, so only the first queues
        // a job, and its size and theme decide the pictures.
        if (!done.insert(path).second) continue;
        const CityRow* city = ctx.catalog.City(row.cityid);
        // Common rows, and rows whose city is not found, use the common theme. The job copies the
        // row but refers to the theme, so that theme object must still exist when the job runs.
        const Theme& theme = (row.common || !city) ? CommonTheme() : ThemeFor(*city);
        jobs.push_back({path, [row, path, &theme, out = ctx.out] {
                            if (row.type == BuildType::Road) PaintRoadSet(theme, path, row.areaX, out);
                            else PaintObstacleSet(theme, row, path, out);
                        }});
    }
}

}  // namespace art
