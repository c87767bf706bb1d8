/*
 * Turns colours into painters for effect pictures, and times and values into skeleton animation
 * keys. Each painter factory returns a closure that holds copies of its arguments and draws later,
 * into whatever width and height it is given. A recipe registers such painters as regions, creates
 * bones and slots with Particle, then animates them by name through Pop, Fly and the fade helpers.
 * AddRecipeJobs wraps each recipe in a job that builds the skeleton and writes it out.
 */
#include "EffectKit.h"

#include <cmath>
#include <cstdio>

namespace art {

namespace {
const nlohmann::json kEaseOut = nlohmann::json::array({0.2, 0.8, 0.4, 1.0});

std::string Alpha(double a) { return ColorText({1, 1, 1}, a); }
}  // namespace

Painter GlowDisc(Rgb c, double alpha) {
    return [c, alpha](cairo_t* cr, double w, double h) {
        cairo_translate(cr, w / 2, h / 2);
        // The circle of radius w/2 is scaled by h/w, so it becomes an ellipse that fills the box.
        cairo_scale(cr, 1, h / w);
        Glow(cr, 0, 0, w / 2, c, alpha);
        Glow(cr, 0, 0, w / 5, {1, 1, 1}, alpha);
    };
}

Painter BurstStar(Rgb inner, Rgb outer, int points) {
    return [=](cairo_t* cr, double w, double h) {
        const double r = std::min(w, h) / 2;
        Star(cr, w / 2, h / 2, r * 0.98, r * 0.5, points);
        FillShaded(cr, outer, 0, h, 3);
        Star(cr, w / 2, h / 2, r * 0.7, r * 0.36, points, 0.2);
        FillShaded(cr, inner, 0, h, 0);
        Glow(cr, w / 2, h / 2, r * 0.45, {1, 1, 1}, 0.9);
    };
}

Painter RingShape(Rgb c, double widthShare) {
    return [=](cairo_t* cr, double w, double h) {
        const double lw = w * widthShare;
        // The inset keeps the stroke inside the box: at 600 by 300 with a share of 0.04 the line
        // is 24 wide and the radii are 276 and 138, so its outer edge lands on 300 and 150.
        Ellipse(cr, w / 2, h / 2, w / 2 - lw, h / 2 - lw * h / w);
        SetColor(cr, c, 0.9);
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
        Ellipse(cr, w / 2, h / 2, w / 2 - lw * 1.6, h / 2 - lw * 1.6 * h / w);
        SetColor(cr, {1, 1, 1}, 0.6);
        cairo_set_line_width(cr, lw * 0.3);
        cairo_stroke(cr);
    };
}

Painter SparkShape(Rgb c) {
    return [=](cairo_t* cr, double w, double h) {
        cairo_move_to(cr, w / 2, 0);
        cairo_line_to(cr, w, h * 0.35);
        cairo_line_to(cr, w / 2, h);
        cairo_line_to(cr, 0, h * 0.35);
        cairo_close_path(cr);
        FillShaded(cr, c, 0, h, 0);
        cairo_move_to(cr, w / 2, h * 0.1);
        cairo_line_to(cr, w * 0.7, h * 0.35);
        cairo_line_to(cr, w / 2, h * 0.7);
        cairo_line_to(cr, w * 0.3, h * 0.35);
        cairo_close_path(cr);
        SetColor(cr, {1, 1, 1}, 0.9);
        cairo_fill(cr);
    };
}

Painter StarShape(Rgb c) {
    return [=](cairo_t* cr, double w, double h) {
        // Two pixels of margin leave room for the outer half of the outline: at 64 by 64, r is 30
        // and the outline 3 wide.
        const double r = std::min(w, h) / 2 - 2;
        Star(cr, w / 2, h / 2, r, r * 0.45, 5);
        FillShaded(cr, c, 0, h, std::max(1.5, r * 0.1));
        Gloss(cr, w * 0.42, h * 0.38, r * 0.3, r * 0.18, 0.8);
    };
}

Painter SmokePuff(Rgb c, uint64_t seed) {
    return [=](cairo_t* cr, double w, double h) {
        Rng rng(seed);
        // The widest lobes reach 0.42 * 1.1 = 0.46 of the shorter side, inside the half available.
        // The outline value 1 only switches the darker rim on.
        Puff(cr, w / 2, h / 2, std::min(w, h) * 0.42, c, 1, rng);
    };
}

Painter BoltShape(Rgb c, uint64_t seed) {
    return [=](cairo_t* cr, double w, double h) {
        Rng rng(seed);
        // Zigzag polyline, drawn thick with a glow, a white core on top.
        std::vector<std::pair<double, double>> pts;
        const int segs = 7;
        // Both ends stay centred, so the bolt meets the point it is placed on. Inner points sway
        // by up to 0.3 w, which with half the widest stroke (0.175 w) still fits the box.
        for (int i = 0; i <= segs; ++i)
            pts.emplace_back(w / 2 + (i == 0 || i == segs ? 0 : rng.Uniform(-w * 0.3, w * 0.3)), h * i / segs);
        for (int pass = 0; pass < 3; ++pass) {
            // Stroking uses up the path, so the zigzag is traced again for each pass.
            for (size_t i = 0; i < pts.size(); ++i)
                (i ? cairo_line_to : cairo_move_to)(cr, pts[i].first, pts[i].second);
            const double widths[] = {w * 0.35, w * 0.16, w * 0.06};
            if (pass == 0) SetColor(cr, c, 0.35);
            else if (pass == 1) SetColor(cr, c);
            else SetColor(cr, {1, 1, 1});
            cairo_set_line_width(cr, widths[pass]);
            cairo_stroke(cr);
        }
    };
}

Painter FlameShape(Rgb outer, Rgb inner) {
    return [=](cairo_t* cr, double w, double h) {
        auto tongue = [&](double s, const Rgb& c) {
            const double cx = w / 2, b = h * (1 - 0.05 * s), top = h * (1 - s * 0.95);
            cairo_move_to(cr, cx, top);
            cairo_curve_to(cr, cx + w * 0.1 * s, h * 0.35, cx + w * 0.48 * s, h * 0.55, cx + w * 0.4 * s,
                           b - h * 0.15 * s);
            cairo_curve_to(cr, cx + w * 0.3 * s, b, cx - w * 0.3 * s, b, cx - w * 0.4 * s, b - h * 0.15 * s);
            cairo_curve_to(cr, cx - w * 0.48 * s, h * 0.55, cx - w * 0.1 * s, h * 0.35, cx, top);
            cairo_close_path(cr);
            FillShaded(cr, c, top, b, 0);
        };
        tongue(1.0, outer);
        tongue(0.62, inner);
        tongue(0.3, {1, 1, 0.85});
    };
}

Painter HeartShape(Rgb c) {
    return [=](cairo_t* cr, double w, double h) {
        const double cx = w / 2;
        cairo_move_to(cr, cx, h * 0.92);
        // The control points lie outside the box but the curve does not: halfway along, its x is
        // about 0.14 w.
        cairo_curve_to(cr, w * -0.05, h * 0.5, w * 0.1, h * 0.02, cx, h * 0.28);
        cairo_curve_to(cr, w * 0.9, h * 0.02, w * 1.05, h * 0.5, cx, h * 0.92);
        cairo_close_path(cr);
        FillShaded(cr, c, 0, h, std::max(2.0, w * 0.06));
        Gloss(cr, w * 0.32, h * 0.32, w * 0.12, h * 0.08, 0.8);
    };
}

Painter ChevronShape(Rgb c) {
    return [=](cairo_t* cr, double w, double h) {
        cairo_move_to(cr, w * 0.05, h * 0.95);
        cairo_line_to(cr, w / 2, h * 0.2);
        cairo_line_to(cr, w * 0.95, h * 0.95);
        cairo_line_to(cr, w * 0.72, h * 0.95);
        cairo_line_to(cr, w / 2, h * 0.58);
        cairo_line_to(cr, w * 0.28, h * 0.95);
        cairo_close_path(cr);
        FillShaded(cr, c, 0, h, 2.5);
    };
}

Painter SpeedLine(Rgb c) {
    return [=](cairo_t* cr, double w, double h) {
        cairo_move_to(cr, w / 2, 0);
        cairo_line_to(cr, w, h * 0.1);
        cairo_line_to(cr, w / 2, h);
        cairo_line_to(cr, 0, h * 0.1);
        cairo_close_path(cr);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.95);
        cairo_pattern_add_color_stop_rgba(p, 0.5, c.r, c.g, c.b, 0.6);
        cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    };
}

Painter RockChunk(Rgb c, uint64_t seed) {
    return [=](cairo_t* cr, double w, double h) {
        Rng rng(seed);
        const int n = 6;
        for (int k = 0; k < n; ++k) {
            // Corners are 60 degrees (1.05 radians) apart and each shifts by at most 0.3, so
            // neighbours never swap places.
            const double a = k * 2 * kPi / n + rng.Uniform(-0.3, 0.3), r = rng.Uniform(0.35, 0.48);
            (k ? cairo_line_to : cairo_move_to)(cr, w / 2 + std::cos(a) * w * r, h / 2 + std::sin(a) * h * r);
        }
        cairo_close_path(cr);
        FillShaded(cr, c, 0, h, 2);
    };
}

std::string Particle(SkeletonBuilder& sb, const std::string& name, const std::string& parent, const std::string& region,
                     double rotation, const std::string& color) {
    // Bone and slot share one name, so the returned string serves Fly and Pop as a bone and the
    // fades as a slot. The bone starts at its parent's origin.
    sb.Bone(name, parent, 0, 0, rotation);
    sb.Slot(name, name, region, color);
    return name;
}

void Pop(SkeletonAnim& a, const std::string& bone, double t0, double t1, double s0, double s1,
         const nlohmann::json& curve) {
    std::vector<Key> keys;
    // For a late start, a stepped key at 0 holds s0 until t0: going from 0.1 to 1 between 0.15 and
    // 0.45 gives 0.1, 0.1 and 1 at times 0, 0.15 and 0.45.
    if (t0 > 0) keys.push_back({0, s0, s0, kStepped});
    keys.push_back({t0, s0, s0, curve});
    keys.push_back({t1, s1, s1});
    a.Scale(bone, keys);
}

void Fade(SkeletonAnim& a, const std::string& slot, double t0, double t1, double a0, double a1) {
    FadeKeys(a, slot, {{t0, a0}, {t1, a1}});
}

void FadeKeys(SkeletonAnim& a, const std::string& slot, const std::vector<std::pair<double, double>>& keys) {
    std::vector<ColorKey> out;
    // The first alpha is also set at time 0, so a list that opens with alpha 0 keeps the slot
    // hidden until its start.
    if (!keys.empty() && keys.front().first > 0) out.push_back({0, Alpha(keys.front().second)});
    for (const auto& [t, al] : keys) out.push_back({t, Alpha(al)});
    a.Color(slot, out);
}

void Fly(SkeletonAnim& a, const std::string& bone, double t0, double t1, double x0, double y0, double x1, double y1) {
    std::vector<Key> keys;
    // Parks the bone at its start point until t0, as Pop does for scale.
    if (t0 > 0) keys.push_back({0, x0, y0, kStepped});
    keys.push_back({t0, x0, y0, kEaseOut});
    keys.push_back({t1, x1, y1});
    a.Translate(bone, keys);
}

void AddRecipeJobs(const GenContext& ctx, JobList& jobs,
                   std::initializer_list<std::pair<const char*, Recipe>> recipes) {
    for (const auto& [path, recipe] : recipes)
        jobs.push_back({path, [p = std::string(path), r = recipe, out = ctx.out] {
                            SkeletonBuilder sb;
                            r(sb);
                            sb.Write(out, p);
                        }});
}

}  // namespace art
