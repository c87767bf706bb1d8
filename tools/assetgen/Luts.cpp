// Colour-grading tables: 256 x 16, sixteen 16 x 16 slices side by side; slice = blue, x in a
// slice = red, y = green (row 0 = green 0).

#include <algorithm>
#include <cmath>
#include <functional>

#include "Draw.h"
#include "Job.h"

namespace art {

namespace {

using Grade = std::function<Rgb(Rgb)>;

double Luma(const Rgb& c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b; }

double Saturation(const Rgb& c) {
    const double hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    return hi > 0 ? (hi - lo) / hi : 0;
}

// Warm evening: golden highlights, rosy shadows, a little more contrast. Bright pale colours
// (snow, ice, white walls) keep their cool white under a faint warm glow, or a snowy city would
// turn beige.
Rgb Evening(Rgb c) {
    const double l = Luma(c);
    Rgb out{c.r * 1.06 + 0.04, c.g * 0.93 + 0.01, c.b * 0.74};
    out = out.Mix(Rgb{1.0, 0.62, 0.42}, 0.12 * (1 - l));
    auto curve = [](double v) { return v + 0.08 * std::sin(2 * kPi * v) * -0.5; };
    out = {curve(out.r), curve(out.g), curve(out.b)};
    const Rgb glow{c.r * 1.02 + 0.015, c.g * 0.995, c.b * 0.985};
    const double pale = std::clamp((l - 0.55) / 0.3, 0.0, 1.0) * std::clamp(1 - Saturation(c), 0.0, 1.0);
    return out.Mix(glow, pale);
}

// Cool dark night: desaturated, blue, dark, but bright parts (lit windows, coins) still read.
Rgb Night(Rgb c) {
    const double l = Luma(c);
    const Rgb grey{l, l, l};
    Rgb out = c.Mix(grey, 0.35);
    out = {out.r * 0.5, out.g * 0.58, out.b * 0.85 + 0.08};
    const double lift = std::pow(l, 3) * 0.45;  // keep highlights alive
    return {out.r + lift, out.g + lift, out.b + lift * 0.8};
}

void WriteLut(const std::filesystem::path& out, const std::string& path, const Grade& grade) {
    Canvas c(256, 16);
    cairo_surface_flush(c.surface());
    unsigned char* data = cairo_image_surface_get_data(c.surface());
    const int stride = cairo_image_surface_get_stride(c.surface());
    auto byte = [](double v) { return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    for (int g = 0; g < 16; ++g)
        for (int b = 0; b < 16; ++b)
            for (int r = 0; r < 16; ++r) {
                const Rgb o = grade({r / 15.0, g / 15.0, b / 15.0});
                uint32_t* px = reinterpret_cast<uint32_t*>(data + g * stride) + b * 16 + r;
                *px = 0xFF000000u | (byte(o.r) << 16) | (byte(o.g) << 8) | byte(o.b);
            }
    cairo_surface_mark_dirty(c.surface());
    SavePicture(c, out, path);
}

}  // namespace

void AddLutJobs(const GenContext& ctx, JobList& jobs) {
    jobs.push_back({"lut_noon0", [out = ctx.out] { WriteLut(out, "Texture/lut/lut_noon0", Evening); }});
    jobs.push_back({"lut_night0", [out = ctx.out] { WriteLut(out, "Texture/lut/lut_night0", Night); }});
}

}  // namespace art
