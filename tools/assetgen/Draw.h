// Shared drawing helpers: colours, a deterministic random source, a Cairo canvas that writes PNGs,
// and the cartoon primitives (soft outlines, highlights, glows, stars, puffs) every kind of art uses.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace art {

constexpr double kPi = 3.14159265358979323846;

struct Rgb {
    double r = 1, g = 1, b = 1;

    static Rgb Hex(uint32_t v) { return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0}; }
    Rgb Mix(const Rgb& o, double t) const { return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t}; }
    Rgb Lighter(double t) const { return Mix({1, 1, 1}, t); }
    Rgb Darker(double t) const { return Mix({0, 0, 0}, t); }
    // Rotates the hue a little; used to vary one palette into many buildings.
    Rgb Shift(double amount) const;
};

// Small deterministic generator; every picture seeds its own from its resource path so the output
// does not depend on the order in which threads run the jobs.
class Rng {
public:
    explicit Rng(uint64_t seed) : _state(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    explicit Rng(std::string_view key);
    uint64_t Next();
    double Uniform(double lo = 0, double hi = 1);
    int Int(int lo, int hiExclusive);
    bool Chance(double p) { return Uniform() < p; }

private:
    uint64_t _state;
};

uint64_t HashText(std::string_view text);

// An ARGB surface with its context; Save writes a PNG under out/<resource path>.png.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return _cr; }
    cairo_surface_t* surface() const { return _surface; }
    int width() const { return _width; }
    int height() const { return _height; }
    void Save(const std::filesystem::path& file) const;

private:
    int _width, _height;
    cairo_surface_t* _surface;
    cairo_t* _cr;
};

// Writes <out>/<resourcePath>.png, creating folders.
void SavePicture(const Canvas& canvas, const std::filesystem::path& out, const std::string& resourcePath);

void SetColor(cairo_t* cr, const Rgb& c, double alpha = 1.0);
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation = 0);

// Fills the current path with a top-to-bottom gradient from light to base colour, then strokes a
// soft darker outline: the house look of every cartoon shape.
void FillShaded(cairo_t* cr, const Rgb& base, double top, double bottom, double outline = 2.0);
void FillFlat(cairo_t* cr, const Rgb& base, double outline = 2.0);
// A white gloss ellipse.
void Gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.45);
// A soft radial glow or shadow.
void Glow(cairo_t* cr, double cx, double cy, double radius, const Rgb& c, double alpha);
// An egg outline (narrow end up) inside the box.
void EggPath(cairo_t* cr, double x, double y, double w, double h);

// A fluffy cloud or smoke puff made of overlapping circles.
void Puff(cairo_t* cr, double cx, double cy, double radius, const Rgb& c, double outline, Rng& rng);

}  // namespace art
