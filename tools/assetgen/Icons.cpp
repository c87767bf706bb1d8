// Every picture the screens load: monster portraits and name titles, items, eggs, city pictures
// and the gift icon.

#include <algorithm>
#include <cmath>
#include <set>

#include "Buildings.h"
#include "Items.h"
#include "Job.h"
#include "Monsters.h"
#include "Props.h"
#include "Theme.h"

namespace art {

namespace {

// ---- monsters ----

void MonsterPortrait(const MonsterRow& row, int size, const std::filesystem::path& out, const std::string& path) {
    Canvas c(size, size);
    const MonsterDesign d = DesignFor(row);
    // Dividing by 470 ties the figure to the picture size: 128 gives a scale of about 0.27 and 256
    // about 0.54, so both portraits keep the same proportions.
    const double scale = size / 470.0;
    // Painted before the monster so the light lies behind it.
    Glow(c.cr(), size / 2.0, size * 0.55, size * 0.5, d.body.Lighter(0.5), 0.5);
    PaintMonsterPose(c.cr(), d, size * 0.5, size * 0.97, scale);
    SavePicture(c, out, path);
}

// The name as a chunky cartoon title: dark outline, gradient fill, a gloss band and a drop shadow.
void TitleText(const std::string& text, const Rgb& top, const Rgb& bottom, int w, int h,
               const std::filesystem::path& out, const std::string& path) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    double size = h * 0.62;
    cairo_text_extents_t ext;
    // Shrinks the font by 8% a step until the name fits with 24 pixels to spare, which leaves room
    // for the outline. For h = 90 the sizes run 55.8, 51.3, 47.2 and so on. The size < 10 test
    // ends the loop for names that never fit. On exit ext belongs to the final size, as the
    // centring below needs.
    for (;;) {
        cairo_set_font_size(cr, size);
        cairo_text_extents(cr, text.c_str(), &ext);
        if (ext.width <= w - 24 || size < 10) break;
        size *= 0.92;
    }
    // Centres the inked box rather than the pen origin: the bearings are the offsets from the
    // origin to the ink's left and top edges, so they are subtracted.
    const double x = (w - ext.width) / 2 - ext.x_bearing, y = (h - ext.height) / 2 - ext.y_bearing;
    auto path_at = [&](double dx, double dy) {
        cairo_new_path(cr);
        cairo_move_to(cr, x + dx, y + dy);
        cairo_text_path(cr, text.c_str());
    };
    // The shadow goes first, shifted right and down, so that the title painted at (0, 0) covers
    // all but its edge.
    path_at(3, 4);
    SetColor(cr, {0, 0, 0}, 0.35);
    cairo_set_line_width(cr, size * 0.22);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    path_at(0, 0);
    SetColor(cr, bottom.Darker(0.6));
    // A stroke is centred on the letter's edge and the gradient fill then hides its inner half, so
    // about a tenth of the font size shows as outline.
    cairo_set_line_width(cr, size * 0.2);
    cairo_stroke_preserve(cr);
    // The gradient runs over the ink's own height, so top and bottom colours land on the letter
    // edges whatever the font size came to.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y + ext.y_bearing, 0, y + ext.y_bearing + ext.height);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    // The path must survive this fill, because the clip for the gloss band is made from it.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, y + ext.y_bearing, w, ext.height * 0.38);
    SetColor(cr, {1, 1, 1}, 0.35);
    cairo_fill(cr);
    cairo_restore(cr);
    SavePicture(c, out, path);
}

// ---- eggs ----

void PaintEgg(cairo_t* cr, double w, double h, const MonsterDesign& d) {
    const double cx = w / 2;
    Glow(cr, cx, h * 0.92, w * 0.35, {0, 0, 0}, 0.25);
    // The same outline is traced again below for the clip, so both calls must keep equal numbers
    // or the pattern will no longer match the shell.
    EggPath(cr, w * 0.08, h * 0.04, w * 0.84, h * 0.89);
    FillShaded(cr, d.belly, 0, h, std::max(2.0, w * 0.03));
    cairo_save(cr);
    EggPath(cr, w * 0.08, h * 0.04, w * 0.84, h * 0.89);
    cairo_clip(cr);
    // A zigzag band and spots in the monster's colours tell which monster will hatch.
    cairo_move_to(cr, 0, h * 0.55);
    // Nine points from edge to edge: even ones sit at 0.58 of the height and odd ones at 0.48,
    // which makes four upward teeth. The lines after it close the shape along the bottom, and the
    // clip trims it to the shell.
    for (int i = 0; i <= 8; ++i) cairo_line_to(cr, w * i / 8.0, h * (i % 2 ? 0.48 : 0.58));
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    FillShaded(cr, d.body, h * 0.5, h, 0);
    // Four spots at 0.30, 0.45, 0.60 and 0.75 of the width, alternating between 0.25 and 0.31 of
    // the height, so they stay above the zigzag.
    for (int i = 0; i < 4; ++i) {
        Ellipse(cr, w * (0.3 + 0.15 * i), h * (0.25 + 0.06 * (i % 2)), w * 0.07, w * 0.06);
        SetColor(cr, d.accent);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    Gloss(cr, w * 0.36, h * 0.22, w * 0.13, h * 0.08, 0.8);
}

// ---- cities ----

// A building of the city as its run draws it: the row's own picture, scaled onto the icon.
struct SkylinePiece {
    BuildRow row;
    std::string path;  // seeds the same colours the run's picture has
};

// What a city's pictures need, gathered once by SkylineFor and copied into each job. PaintSkyline
// expects at least one piece, which SkylineFor ensures.
struct Skyline {
    Theme theme;  // the city's, with the trees its streets have
    std::vector<SkylinePiece> pieces;
};

// The city's own buildings, so each city's picture has the silhouettes its streets have; the
// tall ones stand in the back row. A city without rows shows plain houses and towers.
Skyline SkylineFor(const Catalog& cat, const CityRow& city) {
    Skyline s{ThemeFor(city), {}};
    bool treeSet = false;
    for (const BuildRow& row : cat.builds) {
        // Rows marked common are left out, so only buildings tied to this one city shape its
        // silhouette.
        if (row.cityid != city.id || row.common) continue;
        // The first tree row decides the style for the whole city; later tree rows are ignored.
        // Without one, the theme's own tree stays.
        if (row.type == BuildType::Tree && !treeSet) {
            s.theme.tree = TreeStyleFor(row.pic, s.theme.tree);
            treeSet = true;
        }
        if (row.type == BuildType::Big || row.type == BuildType::Small || row.type == BuildType::Gold)
            s.pieces.push_back({row, cat.BuildFolder(row) + row.pic});
    }
    // Keeps the list from being empty, with one Big and one Small piece so that both rows of the
    // skyline have something of their own.
    if (s.pieces.empty()) {
        s.pieces.push_back({BuildRow{0, city.id, BuildType::Big, false, "", 4, 4}, "skyline/big"});
        s.pieces.push_back({BuildRow{0, city.id, BuildType::Small, false, "", 3, 3}, "skyline/small"});
    }
    return s;
}

// Paints one piece with its feet at (x, groundY), scaled; returns its drawn width.
double PaintPiece(cairo_t* cr, const Theme& t, const SkylinePiece& p, double x, double groundY, double scale,
                  double alpha) {
    int pw, ph;
    BuildingPictureSize(p.row, false, pw, ph);
    Canvas piece(pw, ph);
    // Seeded by the piece's path and not by the caller's generator, so a building looks the same
    // each time it is repeated along the street.
    Rng rng(p.path);
    // A landmark painter gets the first try; when it reports false, the generic block for the
    // row's type is painted instead.
    if (!PaintLandmark(piece.cr(), t, p.row.pic, pw, ph, rng))
        PaintBlock(piece.cr(), t, p.row.type, pw, ph, p.row.areaY * kCell, rng);
    cairo_surface_flush(piece.surface());
    cairo_save(cr);
    // Moves the origin to the scaled picture's top left corner. With groundY 187, ph 200 and scale
    // 0.5 the top lands at 87, and the feet at 187.
    cairo_translate(cr, x, groundY - ph * scale);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, piece.surface(), 0, 0);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
    return pw * scale;
}

// Paints from far to near: sky, sun glow, grass, back row, front row, trees. Later layers cover
// earlier ones, and the rows and trees draw from the one generator in turn, so reordering them
// changes the pictures.
void PaintSkyline(cairo_t* cr, const Skyline& skyline, double w, double h, double groundY, Rng& rng) {
    const Theme& t = skyline.theme;
    const std::vector<SkylinePiece>& pieces = skyline.pieces;
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, groundY);
    cairo_pattern_add_color_stop_rgb(sky, 0, t.sky.r, t.sky.g, t.sky.b);
    cairo_pattern_add_color_stop_rgb(sky, 1, t.skyLow.r, t.skyLow.g, t.skyLow.b);
    cairo_rectangle(cr, 0, 0, w, groundY);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
    Glow(cr, w * 0.8, h * 0.2, h * 0.3, {1, 1, 0.85}, 0.8);
    cairo_rectangle(cr, 0, groundY, w, h - groundY);
    SetColor(cr, t.grass);
    cairo_fill(cr);
    // These hold pointers into skyline.pieces, which must stay unchanged while they are used.
    std::vector<const SkylinePiece*> back, front;
    for (const SkylinePiece& p : pieces) (p.row.type == BuildType::Big ? back : front).push_back(&p);
    // A city with only tall or only low buildings uses the same list for both rows, so neither row
    // is empty when it is indexed below.
    if (back.empty()) back = front;
    if (front.empty()) front = back;
    // One scale for every piece keeps their sizes those of the streets: the tallest fills most of the sky.
    int tallest = 1;
    for (const SkylinePiece& p : pieces) {
        int pw, ph;
        BuildingPictureSize(p.row, false, pw, ph);
        tallest = std::max(tallest, ph);
    }
    // For a 260 high picture with its ground at 187.2, the tallest piece gets 159 pixels at full
    // scale. Starting tallest at 1 rules out a division by zero.
    const double scale = groundY * 0.85 / tallest;
    // The back row a little lower and faded by the haze, then the near row on the ground line.
    for (int row = 0; row < 2; ++row) {
        const auto& list = row ? front : back;
        // The near row's feet stand 6% of the height lower, on the grass, which makes it look
        // closer; the back row stands on the horizon.
        const double y = row ? groundY + h * 0.06 : groundY;
        // A random start up to a tenth of the width left of the edge, so the first building is
        // usually cut by the frame instead of lining up with it.
        double x = -rng.Uniform(0, w * 0.1);
        const int n = static_cast<int>(list.size());
        for (int last = -1, next = 0; x < w; last = next) {  // shuffled, never the same one twice running
            // Picks by stepping on from the last index and wrapping round. With last at -1 the
            // first pick counts from index 0, and a single piece is simply repeated.
            next = n > 1 ? (last + 1 + rng.Int(0, n - 1)) % n : 0;
            // Moving on by 92% of the drawn width makes neighbours overlap a little, so differing
            // outlines leave fewer gaps. The loop relies on this width being above zero.
            x += PaintPiece(cr, t, *list[next], x, y, scale * (row ? 1.0 : 0.9), row ? 1.0 : 0.8) * 0.92;
        }
    }
    for (int i = 0; i < 5; ++i) {
        const double tw = h * 0.18;
        // Each tree gets its own small canvas, whose size is cut to whole pixels: for h = 260, tw
        // is 46.8 and the canvas 46 by 60. The trees stand on the bottom edge, at 5%, 25%, 45%,
        // 65% and 85% of the width.
        Canvas tr(static_cast<int>(tw), static_cast<int>(tw * 1.3));
        PaintTree(tr.cr(), t, tw, tw * 1.3, rng);
        cairo_set_source_surface(cr, tr.surface(), w * (0.05 + 0.2 * i), h - tw * 1.3);
        cairo_paint(cr);
    }
}

// Paints the skyline inside a disc or rounded card and then rims it. The outline is traced twice
// because cairo_clip uses up the path.
void CityFramed(const Skyline& skyline, int w, int h, bool round, const std::filesystem::path& out,
                const std::string& path) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    const Theme& t = skyline.theme;
    // The output path is the seed, so a picture comes out the same on each run while a city's card
    // and icons get different street layouts.
    Rng rng(path);
    // The 3 pixel inset leaves room for the outer half of the rim, which is at most 6 wide. A 110
    // pixel icon gets a radius of 52.
    const double r = round ? std::min(w, h) / 2.0 - 3 : 18;
    if (round) Ellipse(cr, w / 2.0, h / 2.0, r, r);
    else RoundRect(cr, 3, 3, w - 6, h - 6, r);
    cairo_save(cr);
    cairo_clip(cr);
    PaintSkyline(cr, skyline, w, h, h * 0.72, rng);
    // The clip has to end before the rim is stroked, or the rim's outer half would be cut away.
    cairo_restore(cr);
    if (round) Ellipse(cr, w / 2.0, h / 2.0, r, r);
    else RoundRect(cr, 3, 3, w - 6, h - 6, r);
    SetColor(cr, {1, 1, 1});
    cairo_set_line_width(cr, round ? 5 : 6);
    // The path is kept so that the thin dark line can run down the middle of the white rim.
    cairo_stroke_preserve(cr);
    SetColor(cr, t.roofs[0].Darker(0.3));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    SavePicture(c, out, path);
}

void CityUnlock(const Skyline& skyline, const std::filesystem::path& out, const std::string& path) {
    // The city picture under a golden ribbon with a star: a new city to stomp.
    const int w = 280, h = 200;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    Rng rng(path);
    RoundRect(cr, 10, 10, w - 20, h - 20, 22);
    cairo_save(cr);
    cairo_clip(cr);
    PaintSkyline(cr, skyline, w, h, h * 0.7, rng);
    cairo_restore(cr);
    RoundRect(cr, 10, 10, w - 20, h - 20, 22);
    SetColor(cr, Rgb::Hex(0xFFD43B));
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    // The ribbon spans the full canvas, past the frame's 10 pixel inset, from y 160 to 200. Its
    // ends are notched 14 pixels inward at y 180. It is painted after the frame so that it lies
    // over it.
    cairo_move_to(cr, 0, h * 0.8);
    cairo_line_to(cr, w, h * 0.8);
    cairo_line_to(cr, w - 14, h * 0.9);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_line_to(cr, 14, h * 0.9);
    cairo_close_path(cr);
    FillShaded(cr, Rgb::Hex(0xE8590C), h * 0.8, h, 3);
    Star(cr, w / 2.0, h * 0.86, 26, 11, 5);
    FillShaded(cr, Rgb::Hex(0xFFD43B), h * 0.75, h, 3);
    SavePicture(c, out, path);
}

void GiftIcon(const std::filesystem::path& out) {
    Canvas c(128, 128);
    cairo_t* cr = c.cr();
    const Rgb box = Rgb::Hex(0xFF4D6D), ribbon = Rgb::Hex(0xFFD43B);
    RoundRect(cr, 18, 52, 92, 66, 8);
    FillShaded(cr, box, 52, 118, 3);
    // The lid is wider than the box by 6 pixels a side and overlaps its top by 8, so no gap shows
    // between them.
    RoundRect(cr, 12, 38, 104, 22, 6);
    FillShaded(cr, box.Lighter(0.1), 38, 60, 3);
    cairo_rectangle(cr, 56, 38, 16, 80);
    FillShaded(cr, ribbon, 38, 118, 2);
    // The sign mirrors one bow loop about x = 64: the right one ends at 84 and the left one at 44.
    for (int s : {-1, 1}) {
        cairo_move_to(cr, 64, 38);
        cairo_curve_to(cr, 64 + s * 10, 10, 64 + s * 42, 14, 64 + s * 20, 38);
        cairo_close_path(cr);
        FillShaded(cr, ribbon, 10, 38, 3);
    }
    Gloss(cr, 40, 70, 14, 8, 0.6);
    SavePicture(c, out, "icon/gift/icon_gift");
}

// The main screen's side buttons that have no picture of their own in the tables.
void ShareIcon(const std::filesystem::path& out) {
    Canvas c(128, 128);
    cairo_t* cr = c.cr();
    const double pts[3][2] = {{88, 28}, {34, 64}, {88, 100}};
    cairo_set_line_width(cr, 12);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColor(cr, Rgb::Hex(0x1C3F7A));
    // Both lines start at the middle point, index 1. They are stroked before the discs, which hide
    // the line ends.
    for (int i : {0, 2}) {
        cairo_move_to(cr, pts[1][0], pts[1][1]);
        cairo_line_to(cr, pts[i][0], pts[i][1]);
    }
    cairo_stroke(cr);
    for (const auto& pt : pts) {
        cairo_arc(cr, pt[0], pt[1], 18, 0, 2 * M_PI);
        FillShaded(cr, Rgb::Hex(0x69DB7C), pt[1] - 18, pt[1] + 18, 3);
    }
    Gloss(cr, 82, 22, 8, 5, 0.6);
    SavePicture(c, out, "icon/ui/share");
}

void UpgradeIcon(const std::filesystem::path& out) {
    Canvas c(128, 128);
    cairo_t* cr = c.cr();
    // An upward arrow, symmetric about x = 64: the head is 96 wide and the shaft 36.
    cairo_move_to(cr, 64, 10);
    cairo_line_to(cr, 112, 62);
    cairo_line_to(cr, 82, 62);
    cairo_line_to(cr, 82, 114);
    cairo_line_to(cr, 46, 114);
    cairo_line_to(cr, 46, 62);
    cairo_line_to(cr, 16, 62);
    cairo_close_path(cr);
    FillShaded(cr, Rgb::Hex(0xFFB300), 10, 114, 3);
    Gloss(cr, 56, 40, 12, 8, 0.6);
    SavePicture(c, out, "icon/ui/upgrade");
}

void ShopIcon(const std::filesystem::path& out) {
    Canvas c(128, 128);
    cairo_t* cr = c.cr();
    cairo_set_line_width(cr, 9);
    SetColor(cr, Rgb::Hex(0x7A3000));
    // With y pointing down, the angles from pi to 2 pi run over the top, giving the handle. Its
    // ends at y 46 are hidden by the bag, which starts at 44 and is painted next.
    cairo_arc(cr, 64, 46, 22, M_PI, 2 * M_PI);
    cairo_stroke(cr);
    RoundRect(cr, 22, 44, 84, 72, 12);
    FillShaded(cr, Rgb::Hex(0xFF6B6B), 44, 116, 3);
    Star(cr, 64, 82, 18, 8, 5);
    FillShaded(cr, Rgb::Hex(0xFFD43B), 64, 100, 2);
    Gloss(cr, 44, 60, 12, 7, 0.6);
    SavePicture(c, out, "icon/ui/shop");
}

}  // namespace

// The rating pop-up's star.
void StarIcon(const std::filesystem::path& out) {
    Canvas c(96, 96);
    cairo_t* cr = c.cr();
    Star(cr, 48, 52, 44, 19, 5);
    FillShaded(cr, Rgb::Hex(0xFFD43B), 8, 92, 4);
    // A smaller, half transparent star about the same centre lightens the middle and leaves a
    // darker border.
    Star(cr, 48, 52, 27, 12, 5);
    SetColor(cr, Rgb::Hex(0xFFF3A0), 0.55);
    cairo_fill(cr);
    Gloss(cr, 38, 34, 10, 6, 0.7);
    SavePicture(c, out, "icon/ui/star");
}

// A skill gauge's badge: a coloured disc with the skill's sign drawn in cream.
void SkillBadge(cairo_t* cr, const Rgb& color) {
    // Radius 44 about the centre leaves 4 pixels of margin on a 96 pixel canvas. Callers paint the
    // badge before their sign, since it would cover it.
    Ellipse(cr, 48, 48, 44, 44);
    FillShaded(cr, color, 4, 92, 4);
    Gloss(cr, 34, 26, 16, 8, 0.5);
}

// GIANT: a huge footprint, toes and claws, stamped on the badge.
void SkillGiantIcon(const std::filesystem::path& out) {
    Canvas c(96, 96);
    cairo_t* cr = c.cr();
    SkillBadge(cr, Rgb::Hex(0xF76707));
    const Rgb paw = Rgb::Hex(0xFFF3D6);
    Ellipse(cr, 48, 60, 21, 18);
    FillShaded(cr, paw, 42, 78, 3);
    const double toes[3][2] = {{27, 38}, {48, 28}, {69, 38}};
    for (const auto& t : toes) {
        Ellipse(cr, t[0], t[1], 9, 11);
        FillShaded(cr, paw, t[1] - 11, t[1] + 11, 3);
        // The claw's base lies 9 above the toe's centre while the toe reaches 11, so the claw is
        // rooted 2 pixels inside it.
        cairo_move_to(cr, t[0] - 4, t[1] - 9);
        cairo_line_to(cr, t[0], t[1] - 19);
        cairo_line_to(cr, t[0] + 4, t[1] - 9);
        cairo_close_path(cr);
        FillFlat(cr, Rgb::Hex(0xFFFFFF), 2);
    }
    SavePicture(c, out, "icon/ui/skill_giant");
}

// DASH: a lightning bolt with speed lines trailing behind it.
void SkillDashIcon(const std::filesystem::path& out) {
    Canvas c(96, 96);
    cairo_t* cr = c.cr();
    SkillBadge(cr, Rgb::Hex(0x228BE6));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 5);
    SetColor(cr, Rgb::Hex(0xE7F5FF), 0.9);
    for (int i = 0; i < 3; ++i) {
        // Each line is 18 long and starts 3 further right and 14 lower than the one before: (14,
        // 36), (17, 50), (20, 64). The bolt is painted over them.
        cairo_move_to(cr, 14 + i * 3, 36 + i * 14);
        cairo_line_to(cr, 32 + i * 3, 36 + i * 14);
    }
    cairo_stroke(cr);
    const double bolt[][2] = {{58, 10}, {32, 52}, {48, 52}, {38, 86}, {70, 40}, {54, 40}, {64, 10}};
    cairo_move_to(cr, bolt[0][0], bolt[0][1]);
    for (const auto& pt : bolt) cairo_line_to(cr, pt[0], pt[1]);
    cairo_close_path(cr);
    FillShaded(cr, Rgb::Hex(0xFFE066), 10, 86, 3.5);
    SavePicture(c, out, "icon/ui/skill_dash");
}

// Turns the catalog's rows into jobs, one for each distinct output path, followed by the fixed
// icons. The closures copy what they need, because they outlive this function's locals.
void AddIconJobs(const GenContext& ctx, JobList& jobs) {
    const Catalog& cat = ctx.catalog;
    const auto out = ctx.out;
    std::set<std::string> done;
    auto add = [&](const std::string& path, std::function<void()> fn) {
        // Rows may share a picture name; the first one to claim a path supplies the picture and
        // later ones are dropped.
        if (done.insert(path).second) jobs.push_back({path, std::move(fn)});
    };
    for (const MonsterRow& m : cat.monsters) {
        // A nameless monster still gets a readable title, such as "Monster 7" for id 7.
        const std::string name = m.name.empty() ? "Monster " + std::to_string(m.id) : m.name;
        const MonsterDesign d = DesignFor(m);
        if (!m.pic.empty())
            add("icon/monster/" + m.pic, [m, out] { MonsterPortrait(m, 128, out, "icon/monster/" + m.pic); });
        if (!m.pic2.empty())
            add("icon/monster/" + m.pic2, [m, out] { MonsterPortrait(m, 256, out, "icon/monster/" + m.pic2); });
        if (!m.logo1.empty())
            add("icon/monsterName/" + m.logo1, [name, d, m, out] {
                TitleText(name, d.body.Lighter(0.45), d.body, 320, 90, out, "icon/monsterName/" + m.logo1);
            });
        if (!m.logo2.empty())
            add("icon/monsterName_2/" + m.logo2, [name, m, out] {
                TitleText(name, Rgb::Hex(0xFFF3BF), Rgb::Hex(0xFF9F1C), 360, 100, out, "icon/monsterName_2/" + m.logo2);
            });
    }
    for (const ItemRow& it : cat.items)
        add("icon/item/" + it.pic, [it, out] {
            Canvas c(100, 100);
            PaintItem(c.cr(), it, 100, 100);
            SavePicture(c, out, "icon/item/" + it.pic);
        });
    for (const EggRow& e : cat.eggs) {
        const MonsterRow* m = cat.Monster(e.monster);
        // An egg whose monster is not in the catalog gets a row made up from its own id, with the
        // remainder by 16 as second value: egg 19 gives 3. The design is therefore always defined.
        const MonsterDesign d = DesignFor(m ? *m : MonsterRow{e.monster, e.id % 16, "", "", "", "", "", "", 1});
        // Each egg is saved under its id and also under its picture name, in both sizes; add drops
        // the second when the two are equal.
        for (const std::string& name : {std::to_string(e.id), e.pic}) {
            if (name.empty()) continue;
            for (const auto& [folder, size] : {std::pair<std::string, int>{"icon/egg/", 96}, {"icon/eggBig/", 256}})
                add(folder + name, [d, size = size, path = folder + name, out] {
                    Canvas c(size, static_cast<int>(size * 1.15));
                    PaintEgg(c.cr(), c.width(), c.height(), d);
                    SavePicture(c, out, path);
                });
        }
    }
    for (const CityRow& city : cat.cities) {
        // Built once for the city and copied into each of its jobs, so its card, icons and unlock
        // picture share the same buildings and trees.
        const Skyline skyline = SkylineFor(cat, city);
        auto framed = [&](const std::string& name, int w, int h, bool round) {
            if (!name.empty())
                add("icon/city/" + name, [skyline, w, h, round, out, path = "icon/city/" + name] {
                    CityFramed(skyline, w, h, round, out, path);
                });
        };
        framed(city.pic, 420, 260, false);
        framed(city.icon, 110, 110, true);
        framed(city.head, 96, 96, true);
        if (!city.unlock.empty())
            add("icon/city/" + city.unlock,
                [skyline, out, path = "icon/city/" + city.unlock] { CityUnlock(skyline, out, path); });
    }
    add("icon/gift/icon_gift", [out] { GiftIcon(out); });
    add("icon/ui/share", [out] { ShareIcon(out); });
    add("icon/ui/upgrade", [out] { UpgradeIcon(out); });
    add("icon/ui/shop", [out] { ShopIcon(out); });
    add("icon/ui/star", [out] { StarIcon(out); });
    add("icon/ui/skill_giant", [out] { SkillGiantIcon(out); });
    add("icon/ui/skill_dash", [out] { SkillDashIcon(out); });
}

}  // namespace art
