// Run effects, weather and debuff skeletons. Each is a short recipe over EffectKit; sizes are in
// skeleton pixels for the scale the game plays them at (see the notes on each).

#include <cmath>

#include "EffectKit.h"
#include "Job.h"

namespace art {

namespace {

const Rgb kFire = Rgb::Hex(0xFF7A1A), kYellow = Rgb::Hex(0xFFE14D), kSmoke = Rgb::Hex(0xB8BEC6);
const Rgb kIce = Rgb::Hex(0x9AE6FF), kVolt = Rgb::Hex(0x7CF9FF), kRed = Rgb::Hex(0xFF3B3B);

// Sparks flying out in a ring; each particle bone points outward.
void SparkRing(SkeletonBuilder& sb, SkeletonAnim& a, const std::string& prefix, const std::string& region, int n,
               double t0, double t1, double r0, double r1, double phase = 0) {
    for (int i = 0; i < n; ++i) {
        const double ang = phase + i * 2 * kPi / n;
        // The pictures point up while angle 0 points right, so 90 degrees come off: the spark at
        // angle 0 flies right and is turned by -90.
        const std::string b = Particle(sb, prefix + std::to_string(i), "root", region, ang * 180 / kPi - 90);
        Fly(a, b, t0, t1, std::cos(ang) * r0, std::sin(ang) * r0, std::cos(ang) * r1, std::sin(ang) * r1);
        Fade(a, b, t0 + (t1 - t0) * 0.5, t1, 1, 0);
        Pop(a, b, t0, t1, 1.2, 0.4);
    }
}

// Smoke puffs that swell and fade, spread along a circle.
void PuffRing(SkeletonBuilder& sb, SkeletonAnim& a, const std::string& prefix, int n, double t0, double t1, double r0,
              double r1, double yScale = 1) {
    for (int i = 0; i < n; ++i) {
        const double ang = i * 2 * kPi / n + 0.3;
        // The region name is fixed here, so every recipe that calls this has to register a region
        // named puff.
        const std::string b = Particle(sb, prefix + std::to_string(i), "root", "puff");
        Fly(a, b, t0, t1, std::cos(ang) * r0, std::sin(ang) * r0 * yScale, std::cos(ang) * r1,
            std::sin(ang) * r1 * yScale);
        Pop(a, b, t0, t1, 0.5, 1.3);
        // The alpha starts at 0, so a puff with a late t0 stays hidden until then. The flight must
        // last longer than 0.05, or the keys would run out of order.
        FadeKeys(a, b, {{t0, 0.0}, {t0 + 0.05, 0.95}, {t1, 0.0}});
    }
}

void Perfect(SkeletonBuilder& sb) {
    // Gathering power: a ring closes in, the glow swells, then bursts with stars (played at 0.5).
    sb.Bone("root", "");
    sb.Region("glow", 420, 420, GlowDisc(kYellow));
    sb.Region("ring", 480, 480, RingShape(kYellow, 0.05));
    sb.Region("star", 64, 64, StarShape(kYellow));
    // The parts hand over around 0.55 to 0.6: the ring has closed and vanishes, the glow reaches
    // full size, and the stars set off. Move these times together.
    auto& a = sb.Animation("juqi", 0.9);
    Particle(sb, "glow", "root", "glow");
    Pop(a, "glow", 0, 0.6, 0.2, 1.1);
    FadeKeys(a, "glow", {{0, 0.3}, {0.6, 1.0}, {0.9, 0.0}});
    Particle(sb, "ring", "root", "ring");
    Pop(a, "ring", 0, 0.55, 1.2, 0.25);
    FadeKeys(a, "ring", {{0, 0.0}, {0.15, 1.0}, {0.55, 1.0}, {0.6, 0.0}});
    SparkRing(sb, a, "star", "star", 8, 0.55, 0.9, 40, 230);
}

// Layers a blast from short to long: the flash is gone by 0.35, the ring by 0.5, the rocks by 0.7,
// the fire by 0.72 and the smoke by 0.9, all inside the animation's 1.0.
void FinalBoom(SkeletonBuilder& sb) {
    sb.Bone("root", "");
    sb.Region("fire", 360, 360, BurstStar(kYellow, kFire, 12));
    sb.Region("flash", 520, 520, GlowDisc(Rgb::Hex(0xFFF3B0)));
    sb.Region("ring", 600, 300, RingShape(Rgb::Hex(0xFFFFFF), 0.04));
    sb.Region("puff", 150, 150, SmokePuff(kSmoke, 7));
    sb.Region("rock", 60, 50, RockChunk(Rgb::Hex(0x8D7B68), 3));
    auto& a = sb.Animation("boom", 1.0);
    Particle(sb, "flash", "root", "flash");
    Pop(a, "flash", 0, 0.25, 0.3, 1.2);
    FadeKeys(a, "flash", {{0, 1.0}, {0.35, 0.0}});
    Particle(sb, "ring", "root", "ring");
    Pop(a, "ring", 0.05, 0.5, 0.2, 1.3);
    FadeKeys(a, "ring", {{0.05, 1.0}, {0.5, 0.0}});
    PuffRing(sb, a, "puff", 8, 0.1, 0.9, 40, 200, 0.6);
    for (int i = 0; i < 2; ++i) {
        // The burst has 12 points, one every 30 degrees, so turning the second by 15 puts its
        // points in the gaps of the first. It also runs 0.12 later, growing from 0.12 to 0.52 and
        // fading from 0.47 to 0.72.
        const std::string b = Particle(sb, "fire" + std::to_string(i), "root", "fire", i * 15);
        Pop(a, b, i * 0.12, 0.4 + i * 0.12, 0.2, 1.15, nlohmann::json::array({0.1, 0.9, 0.3, 1}));
        FadeKeys(a, b, {{i * 0.12, 1.0}, {0.35 + i * 0.12, 1.0}, {0.6 + i * 0.12, 0.0}});
    }
    SparkRing(sb, a, "rock", "rock", 7, 0.05, 0.7, 30, 320, 0.4);
}

void BigSmoke(SkeletonBuilder& sb) {
    // Dust kicked up around the feet while the monster is giant; loops seamlessly by phase offsets.
    sb.Bone("root", "");
    sb.Region("puff", 110, 110, SmokePuff(Rgb::Hex(0xD9D2C5), 11));
    auto& a = sb.Animation("animation", 0.8);
    for (int i = 0; i < 6; ++i) {
        const double side = i % 2 ? 1 : -1, x0 = side * (30 + 10 * i), x1 = side * (110 + 12 * i);
        const std::string b = Particle(sb, "puff" + std::to_string(i), "root", "puff");
        // The keys at 0 and 0.8 hold the same mid-flight value, so the loop joins. Puff 3 has
        // phase 0.4: it opens halfway at x 103 and y 40, reaches 146 and 60 at 0.4, jumps back to
        // 60 and 10, and is at 103 and 40 again by 0.8.
        const double ph = i * 0.8 / 6;
        // One cycle per loop starting at its phase: before the phase the puff is the tail of the last cycle.
        a.Translate(b, {{0, x0 + (x1 - x0) * (1 - ph / 0.8), 20 + 40 * (1 - ph / 0.8)},
                        {ph, x1, 60, kStepped},
                        {ph + 0.001, x0, 10},
                        {0.8, x0 + (x1 - x0) * (1 - ph / 0.8), 20 + 40 * (1 - ph / 0.8)}});
        // Scale grows from 0.5 to 1.2 over a full cycle, so puff 3 opens at 1.2 - 0.7 * 0.5 =
        // 0.85. The stepped key and the 0.001 gap make the restart a jump instead of a slow
        // shrink.
        a.Scale(b, {{0, 1.2 - 0.7 * ph / 0.8, 1.2 - 0.7 * ph / 0.8},
                    {ph, 1.2, 1.2, kStepped},
                    {ph + 0.001, 0.5, 0.5},
                    {0.8, 1.2 - 0.7 * ph / 0.8, 1.2 - 0.7 * ph / 0.8}});
        // The alpha falls from 0.9 to 0 over the cycle and is 0 at the jump, which hides the move
        // back to the start.
        FadeKeys(a, b, {{0, 0.9 * ph / 0.8}, {ph, 0.0}, {ph + 0.001, 0.9}, {0.8, 0.9 * ph / 0.8}});
    }
}

// Flash, burst and sparks start together at 0. The smoke follows at 0.08 and lasts until 0.55, the
// end of the animation, so it outlives the burst, which has gone by 0.35.
void Explode(SkeletonBuilder& sb) {
    sb.Bone("root", "");
    sb.Region("burst", 300, 300, BurstStar(Rgb::Hex(0xFFF6A0), kFire, 9));
    sb.Region("flash", 400, 400, GlowDisc(kYellow));
    sb.Region("spark", 30, 90, SparkShape(kYellow));
    sb.Region("puff", 120, 120, SmokePuff(kSmoke, 5));
    auto& a = sb.Animation("baodian", 0.55);
    Particle(sb, "flash", "root", "flash");
    Pop(a, "flash", 0, 0.15, 0.4, 1.1);
    Fade(a, "flash", 0.05, 0.3, 1, 0);
    PuffRing(sb, a, "puff", 5, 0.08, 0.55, 20, 150);
    Particle(sb, "burst", "root", "burst");
    Pop(a, "burst", 0, 0.18, 0.3, 1.0, nlohmann::json::array({0.1, 0.9, 0.3, 1}));
    FadeKeys(a, "burst", {{0, 1.0}, {0.2, 1.0}, {0.35, 0.0}});
    SparkRing(sb, a, "spark", "spark", 8, 0, 0.4, 40, 220, 0.2);
}

void Bomb(SkeletonBuilder& sb) {
    sb.Bone("root", "");
    sb.Bone("body", "root", 0, 70);
    sb.Region("bomb", 140, 150, [](cairo_t* cr, double w, double h) {
        // At 140 by 150 the centre is (70, 87) and the radius 58.8, set low to leave room for the
        // cap and fuse. The cap is painted first so that the ball covers its lower edge.
        const double cx = w / 2, cy = h * 0.58, r = w * 0.42;
        cairo_rectangle(cr, cx - 14, cy - r - 14, 28, 20);
        FillShaded(cr, Rgb::Hex(0x868E96), cy - r - 14, cy - r + 6, 3);
        Ellipse(cr, cx, cy, r, r);
        FillShaded(cr, Rgb::Hex(0x343A40), cy - r, cy + r, 4);
        Gloss(cr, cx - r * 0.35, cy - r * 0.4, r * 0.3, r * 0.2, 0.7);
        cairo_move_to(cr, cx, cy - r - 12);
        cairo_curve_to(cr, cx + 10, cy - r - 30, cx + 25, cy - r - 20, cx + 30, h * 0.02 + 6);
        SetColor(cr, Rgb::Hex(0xC9A66B));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    });
    sb.Region("fuse", 60, 60, BurstStar(Rgb::Hex(0xFFFFFF), kFire, 8));
    sb.Region("glow", 220, 220, GlowDisc(kRed, 0.7));
    // The painted fuse ends 30 right of and 66 above the picture's centre, so the spark's bone
    // sits about there. As a child of body it follows the sway; change the drawing and this offset
    // together.
    sb.Bone("fuse", "body", 30, 70);
    sb.Slot("glow", "body", "glow");
    sb.Slot("body", "body", "bomb");
    sb.Slot("fuse", "fuse", "fuse");
    auto& a = sb.Animation("animation", 0.6);
    // Body scale, body rotation, fuse scale and glow alpha each have the same value at 0 and 0.6,
    // so they repeat without a jump.
    a.Scale("body", {{0, 1, 1, kSmooth}, {0.3, 1.08, 0.94, kSmooth}, {0.6, 1, 1}});
    // The 0 only fills the key's second value so that the curve can follow it.
    a.Rotate("body", {{0, -5, 0, kSmooth}, {0.3, 5, 0, kSmooth}, {0.6, -5}});
    a.Scale("fuse", {{0, 0.7, 0.7},
                     {0.1, 1.2, 1.2},
                     {0.2, 0.8, 0.8},
                     {0.3, 1.3, 1.3},
                     {0.4, 0.7, 0.7},
                     {0.5, 1.1, 1.1},
                     {0.6, 0.7, 0.7}});
    a.Rotate("fuse", {{0, 0}, {0.3, 60}, {0.6, 120}});
    FadeKeys(a, "glow", {{0, 0.0}, {0.3, 0.9}, {0.6, 0.0}});
}

void BombSmoke(SkeletonBuilder& sb) {
    sb.Bone("root", "");
    sb.Region("puff", 130, 130, SmokePuff(Rgb::Hex(0x9AA1AB), 13));
    auto& a = sb.Animation("animation", 0.9);
    for (int i = 0; i < 5; ++i) {
        // Puffs start 0.18 apart but all finish at 0.9, so later ones rise faster: puff 0 takes
        // the whole 0.9, puff 4 only 0.18. Their final x runs from -80 to 80.
        const double ph = i * 0.18, x = (i - 2) * 40.0;
        const std::string b = Particle(sb, "puff" + std::to_string(i), "root", "puff");
        a.Translate(b, {{0, x, 0}, {ph, x, 0, kStepped}, {ph + 0.001, x * 0.5, 0}, {0.9, x, 90}});
        a.Scale(b, {{0, 0.5, 0.5}, {ph, 0.5, 0.5, kStepped}, {ph + 0.001, 0.5, 0.5}, {0.9, 1.2, 1.2}});
        // Alpha is 0 at both ends, so the loop can restart without a visible jump.
        FadeKeys(a, b, {{0, 0.0}, {ph, 0.0}, {ph + 0.05, 0.9}, {0.9, 0.0}});
    }
}

void Dizzy(SkeletonBuilder& sb) {
    // Stars circling over the head; played at the monster skeleton's scale (feet at the origin).
    sb.Bone("root", "");
    sb.Bone("orbit", "root", 0, 450);
    sb.Region("star", 80, 80, StarShape(kYellow));
    auto& a = sb.Animation("buff_xuanyun", 0.9);
    const int stars = 3, steps = 8;
    for (int s = 0; s < stars; ++s) {
        const std::string b = Particle(sb, "star" + std::to_string(s), "orbit", "star");
        std::vector<Key> path, scale;
        // There is one key more than there are steps: the last lies a full turn after the first,
        // at the same place, which closes the loop.
        for (int k = 0; k <= steps; ++k) {
            const double ang = 2 * kPi * (k / static_cast<double>(steps) + s / static_cast<double>(stars));
            path.push_back({0.9 * k / steps, std::cos(ang) * 130, std::sin(ang) * 40});
            const double depth = 0.75 + 0.25 * std::sin(ang);
            scale.push_back({0.9 * k / steps, depth, depth});
        }
        a.Translate(b, path);
        a.Scale(b, scale);
    }
}

void Impact(SkeletonBuilder& sb) {
    sb.Bone("root", "");
    sb.Region("ring", 200, 120, RingShape(Rgb::Hex(0xFFFFFF), 0.06));
    sb.Region("spark", 22, 60, SparkShape(Rgb::Hex(0xFFF3BF)));
    sb.Region("puff", 80, 80, SmokePuff(Rgb::Hex(0xE2DCCF), 17));
    auto& a = sb.Animation("animation", 0.35);
    // The dust is flattened to half height and lasts the full 0.35, while the ring and sparks are
    // gone by 0.3.
    PuffRing(sb, a, "puff", 4, 0, 0.35, 10, 80, 0.5);
    Particle(sb, "ring", "root", "ring");
    Pop(a, "ring", 0, 0.3, 0.3, 1.2);
    Fade(a, "ring", 0.1, 0.3, 1, 0);
    SparkRing(sb, a, "spark", "spark", 6, 0, 0.25, 20, 110, 0.5);
}

void SpeedLines(SkeletonBuilder& sb, const std::string& seed) {
    // Streaks racing down one side of the screen; each wraps at the loop point.
    sb.Bone("root", "");
    sb.Region("line", 16, 360, SpeedLine(Rgb::Hex(0xD0F0FF)));
    auto& a = sb.Animation("animation", 0.5);
    // The seed text fixes the layout, so left and right get different streaks and each comes out
    // the same on every run.
    Rng rng(seed);
    for (int i = 0; i < 7; ++i) {
        const double x = rng.Uniform(-90, 90), ph = rng.Uniform(0, 0.5);
        const std::string b = Particle(sb, "line" + std::to_string(i), "root", "line", 0, ColorText({1, 1, 1}, 0.8));
        const double top = 800, bottom = -800, speed = (top - bottom) / 0.5;
        // Chosen so that the streak reaches the bottom exactly at ph. With ph 0.2 it starts at 800
        // - 3200 * 0.3 = -160, covers 640 by 0.2, jumps to the top and is back at -160 at 0.5, so
        // the loop joins.
        const double yAt0 = top - speed * (0.5 - ph);
        a.Translate(b, {{0, x, yAt0}, {ph, x, bottom, kStepped}, {ph + 0.0001, x, top}, {0.5, x, yAt0}});
    }
}

void ThunderWarning(SkeletonBuilder& sb) {
    // A red target on the road ahead, pulsing (8 x 4 cells).
    sb.Bone("root", "");
    sb.Region("zone", 200, 100, [](cairo_t* cr, double w, double h) {
        Ellipse(cr, w / 2, h / 2, w / 2 - 3, h / 2 - 3);
        SetColor(cr, kRed, 0.25);
        cairo_fill_preserve(cr);
        SetColor(cr, kRed, 0.9);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    });
    sb.Region("ring", 200, 100, RingShape(kRed, 0.04));
    sb.Region("mark", 40, 90, [](cairo_t* cr, double w, double h) {
        // A radius of 0.2 w is half the bar's width, which gives round ends. Bar and dot are
        // filled separately but over the same 0 to h range, so their shading reads as one shape.
        RoundRect(cr, w * 0.3, 2, w * 0.4, h * 0.62, w * 0.2);
        FillShaded(cr, kYellow, 0, h, 3);
        Ellipse(cr, w / 2, h * 0.85, w * 0.22, w * 0.22);
        FillShaded(cr, kYellow, 0, h, 3);
    });
    sb.Bone("mark", "root", 0, 70);
    Particle(sb, "zone", "root", "zone");
    Particle(sb, "ring", "root", "ring");
    sb.Slot("mark", "mark", "mark");
    auto& a = sb.Animation("animation", 0.8);
    Pop(a, "ring", 0, 0.8, 0.3, 1.1);
    FadeKeys(a, "ring", {{0, 1.0}, {0.8, 0.0}});
    FadeKeys(a, "zone", {{0, 0.6}, {0.4, 1.0}, {0.8, 0.6}});
    a.Translate("mark", {{0, 0, 0, kSmooth}, {0.4, 0, 14, kSmooth}, {0.8, 0, 0}});
}

void ThunderStrike(SkeletonBuilder& sb) {
    // The bolt comes down onto the origin; a flash and a ring where it lands.
    sb.Bone("root", "");
    sb.Bone("bolt", "root", 0, 0);
    // The offset of 360 is half the height, which puts the bolt's lower end on the bone's origin.
    // Scaling the bone then leaves the landing point where it is.
    sb.Region("bolt_a", 140, 720, BoltShape(kVolt, 21), 0, 360);
    sb.Region("bolt_b", 140, 720, BoltShape(Rgb::Hex(0xFFFFFF), 22), 0, 360);
    sb.Region("flash", 360, 360, GlowDisc(Rgb::Hex(0xE8FDFF)));
    sb.Region("ring", 260, 130, RingShape(kVolt, 0.05));
    Particle(sb, "flash", "root", "flash");
    sb.Slot("bolt", "bolt", "bolt_a");
    Particle(sb, "ring", "root", "ring");
    auto& a = sb.Animation("animation", 0.6);
    // Swapping between two differently seeded bolts every 0.08 makes the strike flicker; after
    // 0.24 the second stays until it has faded out at 0.45.
    a.Region("bolt", {{0, "bolt_a"}, {0.08, "bolt_b"}, {0.16, "bolt_a"}, {0.24, "bolt_b"}});
    a.Scale("bolt", {{0, 1, 0.1}, {0.06, 1, 1}});
    FadeKeys(a, "bolt", {{0, 1.0}, {0.3, 1.0}, {0.45, 0.0}});
    Pop(a, "flash", 0.04, 0.2, 0.3, 1.2);
    FadeKeys(a, "flash", {{0, 0.0}, {0.05, 1.0}, {0.5, 0.0}});
    Pop(a, "ring", 0.06, 0.5, 0.2, 1.3);
    FadeKeys(a, "ring", {{0, 0.0}, {0.06, 1.0}, {0.5, 0.0}});
}

void Freeze(SkeletonBuilder& sb) {
    // Ice crystals grow around the monster's feet into a block.
    sb.Bone("root", "");
    sb.Region("block", 150, 170, [](cairo_t* cr, double w, double h) {
        RoundRect(cr, 6, 6, w - 12, h - 12, 18);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, h);
        cairo_pattern_add_color_stop_rgba(p, 0, 0.85, 0.97, 1, 0.75);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.45, 0.78, 0.95, 0.6);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        SetColor(cr, {1, 1, 1}, 0.9);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        for (double x : {0.25, 0.4}) {
            cairo_move_to(cr, w * x, h * 0.15);
            cairo_line_to(cr, w * (x - 0.1), h * 0.5);
        }
        SetColor(cr, {1, 1, 1}, 0.8);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    });
    sb.Region("shard", 40, 80, SparkShape(kIce));
    sb.Bone("block", "root", 0, 80);
    sb.Slot("block", "block", "block");
    auto& a = sb.Animation("freeze", 0.7);
    Pop(a, "block", 0.15, 0.45, 0.1, 1.0, nlohmann::json::array({0.2, 1.4, 0.5, 1}));
    FadeKeys(a, "block", {{0, 0.0}, {0.15, 0.2}, {0.45, 1.0}});
    for (int i = 0; i < 6; ++i) {
        // The six shards are spread evenly from -65 to 65 and lean outward: the leftmost is turned
        // by 30 degrees, the rightmost by -30.
        const double x = (i - 2.5) * 26;
        const std::string b = Particle(sb, "shard" + std::to_string(i), "root", "shard", (i - 2.5) * -12);
        // Each shard starts 0.03 after the one before and needs 0.25, so the last is up at 0.5.
        // Pop uses the same times, which keeps growing and rising in step.
        a.Translate(b, {{0, x, -10}, {0.1 + i * 0.03, x, -10, kSmooth}, {0.35 + i * 0.03, x, 20}});
        Pop(a, b, 0.1 + i * 0.03, 0.35 + i * 0.03, 0.1, 1.0);
    }
}

void Paralysed(SkeletonBuilder& sb) {
    // Little arcs crackling around the body; flicker by stepped alpha (monster skeleton scale).
    sb.Bone("root", "");
    for (int k = 0; k < 3; ++k) sb.Region("arc" + std::to_string(k), 60, 140, BoltShape(kVolt, 40 + k));
    auto& a = sb.Animation("animation", 0.48);
    for (int i = 0; i < 8; ++i) {
        const double ang = i * 2 * kPi / 8;
        const std::string b =
            Particle(sb, "arc" + std::to_string(i), "root", "arc" + std::to_string(i % 3), ang * 180 / kPi - 90);
        a.Translate(b, {{0, std::cos(ang) * 170, std::sin(ang) * 200}});
        std::vector<ColorKey> flick;
        // An arc shows when k + i divides by 3, and stepped keys switch it without blending. Arc 0
        // is lit in steps 0, 3 and 6, arc 1 in 2 and 5, so two or three of the eight are visible
        // at a time. The 8 steps of 0.06 fill the 0.48.
        for (int k = 0; k < 8; ++k) flick.push_back({k * 0.06, ((k + i) % 3) ? "ffffff00" : "ffffffff", kStepped});
        a.Color(b, flick);
    }
}

}  // namespace

// A recipe is a plain function pointer that takes only the builder, so the two speed entries pass
// their seed through lambdas, which must capture nothing to convert.
void AddEffectJobs(const GenContext& ctx, JobList& jobs) {
    AddRecipeJobs(ctx, jobs,
                  {
                      {"ani/effect/perfect/juqi", Perfect},
                      {"ani/effect/finalbomb/boom", FinalBoom},
                      {"ani/effect/bigsmoke/skeleton", BigSmoke},
                      {"ani/effect/explode/explode", Explode},
                      {"ani/effect/bomb/skeleton", Bomb},
                      {"ani/effect/bomb/yanwu/skeleton", BombSmoke},
                      {"ani/effect/banana/xuanyun", Dizzy},
                      {"ani/effect/impact/skeleton", Impact},
                      {"ani/effect/speed/left", [](SkeletonBuilder& sb) { SpeedLines(sb, "left"); }},
                      {"ani/effect/speed/right", [](SkeletonBuilder& sb) { SpeedLines(sb, "right"); }},
                      {"ani/weather/thunder/warning/skeleton", ThunderWarning},
                      {"ani/weather/thunder/lighting/skeleton", ThunderStrike},
                      {"ani/debuff/freeze/skeleton", Freeze},
                      {"ani/debuff/bilibili/skeleton", Paralysed},
                  });
}

}  // namespace art
