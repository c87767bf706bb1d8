/*
 * Draws the shapes, colours and random numbers behind the generated pictures. Path helpers such as
 * RoundRect, Star and EggPath only add to the current Cairo path; a fill helper then paints that
 * path and leaves it empty for the next shape. Gloss, Glow and Puff add their own shapes and paint
 * them at once. A Canvas owns the surface and context being drawn on, and SavePicture turns a
 * finished one into a PNG file.
 */
#include "Draw.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace art {

// The amount is an angle in radians. Each row of weights sums to c + 3k = 1, so greys come out
// unchanged, and 0 returns the colour as it was.
Rgb Rgb::Shift(double amount) const {
    // Rotation about the grey axis keeps the brightness while moving the hue.
    const double c = std::cos(amount), s = std::sin(amount), k = (1 - c) / 3, q = std::sqrt(1.0 / 3) * s;
    auto clamp = [](double v) { return std::clamp(v, 0.0, 1.0); };
    return {clamp(r * (c + k) + g * (k - q) + b * (k + q)), clamp(r * (k + q) + g * (c + k) + b * (k - q)),
            clamp(r * (k - q) + g * (k + q) + b * (c + k))};
}

uint64_t HashText(std::string_view text) {
    uint64_t h = 1469598103934665603ull;
    // Reading bytes as unsigned char gives the same hash whether plain char is signed or not. Any
    // change here gives every Rng built from text a new sequence.
    for (unsigned char ch : text) h = (h ^ ch) * 1099511628211ull;
    return h;
}

Rng::Rng(std::string_view key) : Rng(HashText(key)) {}

uint64_t Rng::Next() {
    uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The top 53 bits times 2^-53 give a fraction from 0 up to but not including 1, which is then
// stretched over lo to hi.
double Rng::Uniform(double lo, double hi) { return lo + (hi - lo) * ((Next() >> 11) * (1.0 / 9007199254740992.0)); }

int Rng::Int(int lo, int hiExclusive) {
    // An empty range gives lo and draws nothing, so the sequence does not advance.
    if (hiExclusive <= lo) return lo;
    return lo + static_cast<int>(Next() % static_cast<uint64_t>(hiExclusive - lo));
}

// Sizes below 1 are raised to 1. Members are initialised in declaration order, so the surface
// exists before the context made from it.
Canvas::Canvas(int width, int height)
    : _width(std::max(width, 1)),
      _height(std::max(height, 1)),
      _surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, _width, _height)),
      _cr(cairo_create(_surface)) {
    cairo_set_line_join(_cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(_cr, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
    cairo_destroy(_cr);
    cairo_surface_destroy(_surface);
}

void Canvas::Save(const std::filesystem::path& file) const {
    std::filesystem::create_directories(file.parent_path());
    cairo_surface_flush(_surface);
    if (cairo_surface_write_to_png(_surface, file.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + file.string());
}

void SavePicture(const Canvas& canvas, const std::filesystem::path& out, const std::string& resourcePath) {
    canvas.Save(out / (resourcePath + ".png"));
}

void SetColor(cairo_t* cr, const Rgb& c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // The radius is limited to half the shorter side, or the corner arcs would overlap: a 200 by
    // 100 box asked for 80 gets 50.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A zero scale would put the Cairo context into an error state, so a flat ellipse adds no
    // path.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    // Restoring now keeps the ellipse in the path but drops the scale, so a later stroke has an
    // even width.
    cairo_restore(cr);
}

void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Starting at -90 degrees puts the first point at the top; 5 points give 10 corners, 36
        // degrees apart.
        const double a = rotation - kPi / 2 + i * kPi / points;
        const double rad = (i % 2 == 0) ? outer : inner;
        const double x = cx + std::cos(a) * rad, y = cy + std::sin(a) * rad;
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void FillShaded(cairo_t* cr, const Rgb& base, double top, double bottom, double outline) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, bottom);
    const Rgb light = base.Lighter(0.28), dark = base.Darker(0.12);
    cairo_pattern_add_color_stop_rgb(p, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(p, 1, dark.r, dark.g, dark.b);
    cairo_set_source(cr, p);
    if (outline > 0) {
        // The fill must keep the path, since the outline is stroked along the same shape.
        cairo_fill_preserve(cr);
        SetColor(cr, base.Darker(0.55), 0.85);
        cairo_set_line_width(cr, outline);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
    cairo_pattern_destroy(p);
}

void FillFlat(cairo_t* cr, const Rgb& base, double outline) {
    SetColor(cr, base);
    if (outline > 0) {
        cairo_fill_preserve(cr);
        SetColor(cr, base.Darker(0.55), 0.85);
        cairo_set_line_width(cr, outline);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
}

void Gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    Ellipse(cr, cx, cy, rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy - ry * 0.3, 0, cx, cy, std::max(rx, ry));
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void Glow(cairo_t* cr, double cx, double cy, double radius, const Rgb& c, double alpha) {
    if (radius <= 0) return;
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.5, c.r, c.g, c.b, alpha * 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void EggPath(cairo_t* cr, double x, double y, double w, double h) {
    const double cx = x + w / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, y);
    // The right side runs down to the bottom, then the left side comes back up with mirrored
    // factors (0.78 and 0.22, 0.96 and 0.04); change both together to keep the egg symmetric.
    cairo_curve_to(cr, x + w * 0.78, y, x + w * 0.98, y + h * 0.45, x + w * 0.96, y + h * 0.63);
    cairo_curve_to(cr, x + w * 0.93, y + h * 0.88, x + w * 0.72, y + h, cx, y + h);
    cairo_curve_to(cr, x + w * 0.28, y + h, x + w * 0.07, y + h * 0.88, x + w * 0.04, y + h * 0.63);
    cairo_curve_to(cr, x + w * 0.02, y + h * 0.45, x + w * 0.22, y, cx, y);
    cairo_close_path(cr);
}

void Puff(cairo_t* cr, double cx, double cy, double radius, const Rgb& c, double outline, Rng& rng) {
    cairo_new_path(cr);
    const int lobes = 6;
    for (int i = 0; i < lobes; ++i) {
        const double a = i * 2 * kPi / lobes + rng.Uniform(-0.3, 0.3);
        const double d = radius * rng.Uniform(0.35, 0.5);
        // A lobe reaches at most 0.5 + 0.6 = 1.1 times the radius from the centre, so a puff needs
        // slightly more room than its radius.
        const double rr = radius * rng.Uniform(0.45, 0.6);
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, rr, 0, 2 * kPi);
    }
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, radius * 0.6, 0, 2 * kPi);
    // Winding fill merges the overlapping circles; even-odd would punch holes where they cross.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    FillShaded(cr, c, cy - radius, cy + radius, 0);
    // Outline once around the union: stroke a slightly larger silhouette behind is costly, so a
    // darker rim at the bottom gives the same read at small sizes.
    if (outline > 0) {
        Ellipse(cr, cx, cy + radius * 0.35, radius * 0.85, radius * 0.4);
        SetColor(cr, c.Darker(0.25), 0.35);
        cairo_fill(cr);
    }
    Gloss(cr, cx - radius * 0.25, cy - radius * 0.35, radius * 0.35, radius * 0.22, 0.5);
}

}  // namespace art
