// Run sprites that belong to no city: "city/other/" and the weather sprites.

#include <cmath>
#include <functional>

#include "Buildings.h"
#include "Job.h"
#include "Props.h"

namespace art {

namespace {

// At the 60 px height used below, the band is 33 px high, starts at y = 13.5 and has squares of 11
// px. The last column may run past the right edge, where the canvas cuts it.
void PaintFinish(cairo_t* cr, double w, double h) {
    // A checkered band across the whole stage with a banner edge.
    const double band = h * 0.55, y0 = (h - band) / 2, sq = band / 3;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col * sq < w; ++col) {
            cairo_rectangle(cr, col * sq, y0 + row * sq, sq, sq);
            SetColor(cr, (row + col) % 2 ? Rgb::Hex(0x212529) : Rgb::Hex(0xFFFFFF));
            cairo_fill(cr);
        }
    // Each stripe is centred on an edge of the band, covering the outer border of the checkers.
    for (double y : {y0, y0 + band}) {
        cairo_rectangle(cr, 0, y - 3, w, 6);
        SetColor(cr, Rgb::Hex(0xE03131));
        cairo_fill(cr);
    }
    Gloss(cr, w / 2, y0 + band * 0.2, w * 0.45, band * 0.12, 0.25);
}

// Layers go from back to front, and the rng is drawn from along the way, so adding or removing a
// draw changes the random shapes that come after it.
void PaintCrater(cairo_t* cr, double w, double h, Rng& rng) {
    const double cx = w / 2, cy = h / 2;
    // Cracked rim, then the dark pit with its inner shading.
    for (int i = 0; i < 12; ++i) {
        // Cracks are 0.52 rad apart and each shifts by at most 0.2, so neighbours keep at least
        // 0.12 rad between them. They start at 0.3 of the size, under the rim painted next, so
        // only their outer ends show.
        const double a = i * 2 * kPi / 12 + rng.Uniform(-0.2, 0.2), len = rng.Uniform(0.45, 0.5);
        cairo_move_to(cr, cx + std::cos(a) * w * 0.3, cy + std::sin(a) * h * 0.3);
        cairo_line_to(cr, cx + std::cos(a + 0.1) * w * len, cy + std::sin(a + 0.1) * h * len);
    }
    SetColor(cr, Rgb::Hex(0x5C4A3D), 0.8);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    Ellipse(cr, cx, cy, w * 0.38, h * 0.36);
    FillFlat(cr, Rgb::Hex(0x8D7B68), 3);
    Ellipse(cr, cx, cy + h * 0.03, w * 0.3, h * 0.27);
    // The dark centre sits lower than the pit's middle, which makes the hollow look deeper towards
    // the viewer. The radius follows the width, so in a wide picture the top and bottom edges stay
    // darker than the sides.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy + h * 0.08, 0, cx, cy, w * 0.3);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.16, 0.12, 0.1);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.38, 0.3, 0.24);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    for (int i = 0; i < 14; ++i) {
        // Loose stones are scattered around the rim's edge, from 0.38 of the size outwards.
        const double a = rng.Uniform(0, 2 * kPi), d = rng.Uniform(0.38, 0.48);
        Ellipse(cr, cx + std::cos(a) * w * d, cy + std::sin(a) * h * d, rng.Uniform(3, 8), rng.Uniform(2, 5));
        FillFlat(cr, Rgb::Hex(0x7A6553), 1.2);
    }
}

void PaintRush(cairo_t* cr, double w, double h) {
    // A teardrop of wind: bright head at the top fading to the tail.
    cairo_move_to(cr, w / 2, h * 0.02);
    // The two curves mirror each other about the vertical centre line. The outer control points at
    // x = w and x = 0 only pull the shape wide; the outline itself doesn't reach them.
    cairo_curve_to(cr, w * 1.0, h * 0.12, w * 0.7, h * 0.7, w / 2, h);
    cairo_curve_to(cr, w * 0.3, h * 0.7, 0, h * 0.12, w / 2, h * 0.02);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 0.4, 0.6, 0.9, 1, 0.6);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.4, 0.7, 1, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    for (double x : {0.35, 0.5, 0.65}) {
        cairo_move_to(cr, w * x, h * 0.15);
        cairo_line_to(cr, w * x, h * 0.75);
    }
    SetColor(cr, {1, 1, 1}, 0.5);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// The outline runs clockwise from the tip. Insets of 2 to 4 px keep its edge off the canvas
// border, and the shaft narrows from 0.32 of the width at the head to 0.24 at the foot.
void PaintArrow(cairo_t* cr, double w, double h) {
    // The start arrow points up from its pivot at the bottom centre of the picture.
    cairo_move_to(cr, w / 2, 2);
    cairo_line_to(cr, w - 3, h * 0.38);
    cairo_line_to(cr, w * 0.66, h * 0.38);
    cairo_line_to(cr, w * 0.62, h - 4);
    cairo_line_to(cr, w * 0.38, h - 4);
    cairo_line_to(cr, w * 0.34, h * 0.38);
    cairo_line_to(cr, 3, h * 0.38);
    cairo_close_path(cr);
    FillShaded(cr, Rgb::Hex(0xFFD43B), 0, h, 3);
    Gloss(cr, w * 0.45, h * 0.25, w * 0.15, h * 0.08, 0.7);
}

void PaintSnowflake(cairo_t* cr, double s, int arms) {
    const double c = s / 2;
    Glow(cr, c, c, c, {1, 1, 1}, 0.5);
    for (int i = 0; i < arms; ++i) {
        const double a = i * 2 * kPi / arms;
        cairo_move_to(cr, c, c);
        cairo_line_to(cr, c + std::cos(a) * c * 0.8, c + std::sin(a) * c * 0.8);
        // Two twigs leave each arm halfway along, 0.7 rad (about 40 degrees) to either side.
        for (int sgn : {-1, 1}) {
            const double bx = c + std::cos(a) * c * 0.5, by = c + std::sin(a) * c * 0.5;
            cairo_move_to(cr, bx, by);
            cairo_line_to(cr, bx + std::cos(a + sgn * 0.7) * c * 0.25, by + std::sin(a + sgn * 0.7) * c * 0.25);
        }
    }
    SetColor(cr, {1, 1, 1}, 0.95);
    // All lines are stroked as one path, so the translucent white doesn't build up where arms
    // cross in the centre. Sizes 36 and 24 give widths of 2.52 and 1.68; the floor of 1.2 applies
    // below a size of about 17.
    cairo_set_line_width(cr, std::max(1.2, s * 0.07));
    cairo_stroke(cr);
}

void CloudShape(cairo_t* cr, double w, double h, Rng& rng) {
    const int lobes = 5;
    cairo_new_path(cr);
    for (int i = 0; i < lobes; ++i) {
        // The five centres run evenly from 0.18 to 0.82 of the width, and the middle one, at 0.5,
        // is a quarter larger so the cloud peaks there.
        const double x = w * (0.18 + 0.64 * i / (lobes - 1)), r = h * rng.Uniform(0.28, 0.4) * (i == 2 ? 1.25 : 1.0);
        // Without a new subpath, cairo would join each circle to the previous one with a straight
        // line.
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, h * 0.58 - r * 0.3, r, 0, 2 * kPi);
    }
    RoundRect(cr, w * 0.1, h * 0.45, w * 0.8, h * 0.4, h * 0.2);
}

// The generator is created afresh from the seed, so a cloud and its shadow painted with the same
// seed and size get the same silhouette.
void PaintCloud(cairo_t* cr, double w, double h, uint64_t seed, bool shadow) {
    Rng rng(seed);
    CloudShape(cr, w, h, rng);
    // The lobes overlap and are all drawn in the same direction, so the winding rule merges them;
    // the even-odd rule would leave holes where two overlap.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    if (shadow) {
        SetColor(cr, Rgb::Hex(0x1B2A41), 0.35);
        cairo_fill(cr);
        return;
    }
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.97);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.82, 0.88, 0.96, 0.95);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    Gloss(cr, w * 0.4, h * 0.35, w * 0.2, h * 0.1, 0.6);
}

// Frames count from 0 and there must be at least two, because t divides by frames - 1 to run from
// 0 to exactly 1.
void PaintRainStreak(cairo_t* cr, double w, double h, int frame, int frames) {
    // Three drops sliding down their cell, fading as they fall; a dark rim keeps them visible on
    // pale streets and sky.
    const double t = frame / static_cast<double>(frames - 1);
    // Start + 0.35 + length must stay below 1, or the drop is cut off at the bottom of the cell in
    // the last frame. The second drop comes closest: 0.4 + 0.35 + 0.22 = 0.97.
    const double drops[3][3] = {{0.55, 0.1, 0.3}, {0.25, 0.4, 0.22}, {0.8, 0.3, 0.18}};  // x, start, length
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (const auto& d : drops) {
        const double y = h * (d[1] + 0.35 * t), len = h * d[2], x = w * d[0];
        const double alpha = 1 - t * 0.5;
        // The dark pass is 5.5 px wide and the bright one 3 px, which leaves a rim of 1.25 px on
        // each side. The gradient is rebuilt for each drop because its ends are canvas positions,
        // and it fades out towards the top to form the trail.
        for (int pass = 0; pass < 2; ++pass) {
            cairo_move_to(cr, x + w * 0.06, y);
            cairo_line_to(cr, x - w * 0.06, y + len);
            cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + len);
            if (pass == 0) {
                cairo_pattern_add_color_stop_rgba(p, 0, 0.12, 0.25, 0.45, 0);
                cairo_pattern_add_color_stop_rgba(p, 1, 0.12, 0.25, 0.45, 0.55 * alpha);
            } else {
                cairo_pattern_add_color_stop_rgba(p, 0, 0.8, 0.9, 1, 0);
                cairo_pattern_add_color_stop_rgba(p, 1, 0.9, 0.96, 1, alpha);
            }
            cairo_set_source(cr, p);
            cairo_set_line_width(cr, pass == 0 ? 5.5 : 3);
            cairo_stroke(cr);
            cairo_pattern_destroy(p);
        }
    }
}

void PaintRainSplash(cairo_t* cr, double w, double h, int frame, int frames) {
    const double t = frame / static_cast<double>(frames - 1);
    const double cx = w / 2, cy = h * 0.7;
    // At t = 0 the ring would have no size, so the first frame shows the falling drop reaching the
    // ground instead. As with the streak, at least two frames are needed.
    if (frame == 0) {
        cairo_move_to(cr, cx, 0);
        cairo_line_to(cr, cx, cy);
        SetColor(cr, Rgb::Hex(0xD0EBFF), 0.8);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        return;
    }
    Ellipse(cr, cx, cy, w * 0.45 * t, h * 0.15 * t);
    // The ring grows as it fades and is fully transparent in the last frame, where only the
    // droplets remain, at an alpha of 0.36.
    SetColor(cr, Rgb::Hex(0xD0EBFF), 0.9 * (1 - t));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    for (int s : {-1, 1}) {
        // The droplets drift apart steadily while the sine lifts them and brings them back to
        // ground level at t = 1. In a 48 px cell at t = 0.4 they are 9.6 px... 22.8 px up.
        const double dx = s * w * 0.3 * t, dy = -h * 0.5 * std::sin(t * kPi);
        Ellipse(cr, cx + dx, cy + dy, 1.8, 2.2);
        SetColor(cr, Rgb::Hex(0xE7F5FF), 0.9 * (1 - t * 0.6));
        cairo_fill(cr);
    }
}

}  // namespace

// Everything scales with r, so one routine serves different coin sizes. The floors on the line
// widths keep small coins legible: at r = 16 the ring is 1.6 px wide, and below r = 10 it stays at
// 1.
void PaintCoin(cairo_t* cr, double cx, double cy, double r) {
    Glow(cr, cx, cy, r * 1.5, Rgb::Hex(0xFFE066), 0.35);
    // This darker disc sits slightly lower than the face and shows beneath it as the coin's
    // thickness.
    Ellipse(cr, cx, cy + r * 0.08, r, r);
    SetColor(cr, Rgb::Hex(0xC77C02));
    cairo_fill(cr);
    Ellipse(cr, cx, cy, r * 0.95, r * 0.95);
    FillShaded(cr, Rgb::Hex(0xFCC419), cy - r, cy + r, std::max(1.0, r * 0.08));
    Ellipse(cr, cx, cy, r * 0.7, r * 0.7);
    SetColor(cr, Rgb::Hex(0xE67700), 0.7);
    cairo_set_line_width(cr, std::max(1.0, r * 0.1));
    cairo_stroke(cr);
    Star(cr, cx, cy, r * 0.45, r * 0.2, 5);
    FillFlat(cr, Rgb::Hex(0xFFF3BF), std::max(0.6, r * 0.05));
    Gloss(cr, cx - r * 0.35, cy - r * 0.45, r * 0.35, r * 0.2, 0.8);
}

// Collects the sprites in one table first, then turns each entry into a job. Nothing is painted
// here; that happens when a job runs.
void AddPropJobs(const GenContext& ctx, JobList& jobs) {
    struct Sprite {
        std::string path;
        int w, h;
        std::function<void(cairo_t*, double, double)> paint;
    };
    std::vector<Sprite> sprites = {
        {"city/other/finish", 52 * kCell, 60, [](cairo_t* cr, double w, double h) { PaintFinish(cr, w, h); }},
        {"city/other/keng_new", 320, 200,
         [](cairo_t* cr, double w, double h) {
             // The fixed seed, set anew on each call, gives the same crater in every run.
             Rng r("keng");
             PaintCrater(cr, w, h, r);
         }},
        {"city/other/coin", 40, 40, [](cairo_t* cr, double w, double h) { PaintCoin(cr, w / 2, h / 2, w * 0.4); }},
        {"city/other/rush", 96, 180, [](cairo_t* cr, double w, double h) { PaintRush(cr, w, h); }},
        {"city/other/white", 64, 64,
         [](cairo_t* cr, double w, double h) {
             cairo_rectangle(cr, 0, 0, w, h);
             SetColor(cr, {1, 1, 1});
             cairo_fill(cr);
         }},
        {"city/other/arrow", 60, 150, [](cairo_t* cr, double w, double h) { PaintArrow(cr, w, h); }},
        {"city/other/shadow", 120, 60,
         [](cairo_t* cr, double w, double h) {
             // Moving to the centre before squashing keeps the shadow centred. At 120 by 60 the
             // round glow of radius 60 is halved in height and becomes an ellipse as large as the
             // canvas.
             cairo_translate(cr, w / 2, h / 2);
             cairo_scale(cr, 1, h / w);
             Glow(cr, 0, 0, w / 2, {0, 0, 0}, 0.5);
         }},
        {"ani/weather/snow/snow1", 36, 36, [](cairo_t* cr, double w, double) { PaintSnowflake(cr, w, 6); }},
        {"ani/weather/snow/snow2", 24, 24, [](cairo_t* cr, double w, double) { PaintSnowflake(cr, w, 8); }},
    };
    for (int v = 1; v <= 5; ++v) {
        const int w = 260 + 40 * v, h = static_cast<int>(w * 0.5);
        // Each size gets its own shape: cloud 1 is 300 by 150 and cloud 5 is 460 by 230. The seed
        // is shared with the "_1" shadow below, which must also keep the same size to match its
        // cloud.
        const uint64_t seed = HashText("cloud" + std::to_string(v));
        const std::string base = "ani/weather/cloud/cloud_" + std::to_string(v);
        sprites.push_back(
            {base, w, h, [seed](cairo_t* cr, double cw, double ch) { PaintCloud(cr, cw, ch, seed, false); }});
        sprites.push_back(
            {base + "_1", w, h, [seed](cairo_t* cr, double cw, double ch) { PaintCloud(cr, cw, ch, seed, true); }});
    }
    // File names count from 1 and the painter's frames from 0. The loop's end and the frame count
    // passed on must stay equal, so that the last picture is the end of the movement.
    for (int k = 1; k <= 4; ++k)
        sprites.push_back({"ani/weather/rain/rain1" + std::to_string(k), 24, 96,
                           [k](cairo_t* cr, double w, double h) { PaintRainStreak(cr, w, h, k - 1, 4); }});
    for (int k = 1; k <= 6; ++k)
        sprites.push_back({"ani/weather/rain/rain2" + std::to_string(k), 48, 48,
                           [k](cairo_t* cr, double w, double h) { PaintRainSplash(cr, w, h, k - 1, 6); }});
    for (auto& s : sprites)
        jobs.push_back({s.path, [s, out = ctx.out] {
                            // The job holds its own copies of the sprite and the output path,
                            // because the local table is gone by the time it runs.
                            Canvas c(s.w, s.h);
                            s.paint(c.cr(), s.w, s.h);
                            SavePicture(c, out, s.path);
                        }});
}

}  // namespace art
