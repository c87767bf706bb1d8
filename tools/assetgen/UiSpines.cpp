// Skeletons shown in the screens (hosted at wrapper scale 100, so one skeleton pixel is one UI pixel).

#include <cmath>

#include "EffectKit.h"
#include "Props.h"

namespace art {

namespace {

// Shared by stars and bursts in several recipes, so a change here recolours them together.
const Rgb kGold = Rgb::Hex(0xFFD43B);

// Both egg pictures come from this one painter, so outline and spots match exactly and swapping
// them mid-animation shows only the crack appearing.
void PaintEggShape(cairo_t* cr, double w, double h, bool cracked) {
    EggPath(cr, 4, 4, w - 8, h - 8);
    FillShaded(cr, Rgb::Hex(0xFFF4D6), 0, h, 5);
    for (int i = 0; i < 5; ++i) {
        // The remainder and quotient of i by 3 stagger the spots: x runs 0.3, 0.4, 0.5, then 0.42,
        // 0.52 of the width, while y goes down by 0.13 of the height each time.
        Ellipse(cr, w * (0.3 + 0.1 * (i % 3) + 0.12 * (i / 3)), h * (0.3 + 0.13 * i), w * 0.07, w * 0.06);
        SetColor(cr, Rgb::Hex(0x74C69D), 0.85);
        cairo_fill(cr);
    }
    if (cracked) {
        cairo_move_to(cr, w * 0.15, h * 0.5);
        // Eight steps of 0.0875 carry the crack from 0.15 to 0.85 of the width, with odd points at
        // 0.45 of the height and even ones at 0.54.
        for (int i = 1; i <= 8; ++i) cairo_line_to(cr, w * (0.15 + 0.0875 * i), h * (0.5 + (i % 2 ? -0.05 : 0.04)));
        SetColor(cr, Rgb::Hex(0x6B4F2E));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    Gloss(cr, w * 0.36, h * 0.25, w * 0.14, h * 0.09, 0.8);
}

void Incubation(SkeletonBuilder& sb) {
    // Shake, crack, flash: the first completion ends the hatching.
    sb.Bone("root", "");
    // The bone lies 130 below the root and the 260 tall egg is offset 130 upwards, so the picture
    // is centred on the root but rocks and squashes around its bottom end.
    sb.Bone("egg", "root", 0, -130);
    sb.Region("glow", 420, 420, GlowDisc(Rgb::Hex(0xFFF3B0)));
    sb.Region(
        "egg", 200, 260, [](cairo_t* cr, double w, double h) { PaintEggShape(cr, w, h, false); }, 0, 130);
    sb.Region(
        "egg_cracked", 200, 260, [](cairo_t* cr, double w, double h) { PaintEggShape(cr, w, h, true); }, 0, 130);
    sb.Region("star", 50, 50, StarShape(kGold));
    // Slots draw in the order they are added, so the glow has to come before the egg to stay
    // behind it.
    Particle(sb, "glow", "root", "glow");
    sb.Slot("egg", "egg", "egg");
    auto& a = sb.Animation("animation", 2.0);
    std::vector<Key> shake;
    // The swing changes sides every 0.1 seconds and grows: -4, 5, -6 and so on up to 15 degrees at
    // 1.1. The last key is 0, so the egg stands upright at 1.2, when the squash begins.
    for (int i = 0; i <= 12; ++i) shake.push_back({i * 0.1, (i % 2 ? 1 : -1) * (i == 12 ? 0 : 4.0 + i), 0, kSmooth});
    a.Rotate("egg", shake);
    a.Region("egg", {{0, "egg"}, {0.8, "egg_cracked"}});
    // The egg first flattens, then stretches into a thin column. Its fade starts at 1.45, during
    // the stretch, while the glow is near its peak and covers the disappearance.
    a.Scale("egg", {{0, 1, 1}, {1.2, 1, 1, kSmooth}, {1.4, 1.15, 0.85, kSmooth}, {1.6, 0.2, 1.4}});
    FadeKeys(a, "egg", {{0, 1.0}, {1.45, 1.0}, {1.65, 0.0}});
    Pop(a, "glow", 1.2, 1.7, 0.2, 1.3);
    FadeKeys(a, "glow", {{0, 0.0}, {1.2, 0.0}, {1.4, 1.0}, {2.0, 0.0}});
    for (int i = 0; i < 8; ++i) {
        // Eight stars leave the centre 45 degrees apart and travel 200 units each.
        const double ang = i * kPi / 4;
        const std::string b = Particle(sb, "star" + std::to_string(i), "root", "star");
        Fly(a, b, 1.4, 2.0, 0, 0, std::cos(ang) * 200, std::sin(ang) * 200);
        FadeKeys(a, b, {{0, 0.0}, {1.4, 0.0}, {1.45, 1.0}, {2.0, 0.0}});
    }
}

void Rays(SkeletonBuilder& sb) {
    // Slowly turning sunburst behind a reward.
    sb.Bone("root", "");
    sb.Bone("rays", "root");
    sb.Region("rays", 520, 520, [](cairo_t* cr, double w, double h) {
        const double cx = w / 2, cy = h / 2;
        for (int i = 0; i < 12; ++i) {
            // A ray is kPi / 14 wide within a step of kPi / 6, about 13 of every 30 degrees, so
            // the gaps are wider than the rays.
            const double a0 = i * kPi / 6, a1 = a0 + kPi / 14;
            cairo_move_to(cr, cx, cy);
            cairo_arc(cr, cx, cy, w / 2, a0, a1);
            cairo_close_path(cr);
        }
        cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, w / 2);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.95, 0.6, 0.9);
        // The gradient is fully transparent at the radius where the arcs end, so the rays fade out
        // with no visible rim.
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.85, 0.3, 0);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        // The context holds its own reference to the pattern; this gives up the one from the
        // create call, which would otherwise leak.
        cairo_pattern_destroy(p);
    });
    sb.Region("glow", 300, 300, GlowDisc(Rgb::Hex(0xFFF3B0), 0.8));
    sb.Slot("rays", "rays", "rays");
    Particle(sb, "glow", "root", "glow");
    auto& a = sb.Animation("animation", 6.0);
    // The turn is split into steps of 120 degrees because a runtime that takes the shortest way
    // between two keys would see no movement from 0 to -360. The last key matches the first in
    // direction, so the loop has no jump.
    a.Rotate("rays", {{0, 0}, {2, -120}, {4, -240}, {6, -360}});
    a.Scale("glow", {{0, 1, 1, kSmooth}, {3, 1.15, 1.15, kSmooth}, {6, 1, 1}});
}

void NewCity(SkeletonBuilder& sb) {
    sb.Bone("root", "");
    sb.Region("burst", 360, 360, BurstStar(Rgb::Hex(0xFFF9DB), kGold, 16));
    sb.Region("ring", 420, 420, RingShape(Rgb::Hex(0xFFFFFF), 0.03));
    sb.Region("star", 56, 56, StarShape(kGold));
    auto& a = sb.Animation("animation", 1.2);
    // Added first, so the ring lies behind the burst, and the stars added in the loop lie in front
    // of both.
    Particle(sb, "ring", "root", "ring");
    Pop(a, "ring", 0.1, 0.7, 0.2, 1.2);
    FadeKeys(a, "ring", {{0, 0.0}, {0.1, 1.0}, {0.7, 0.0}});
    Particle(sb, "burst", "root", "burst");
    Pop(a, "burst", 0, 0.35, 0.1, 1.0, nlohmann::json::array({0.3, 1.5, 0.6, 1}));
    a.Rotate("burst", {{0, 0}, {1.2, -40}});
    FadeKeys(a, "burst", {{0, 1.0}, {0.8, 1.0}, {1.2, 0.0}});
    for (int i = 0; i < 10; ++i) {
        // Ten stars are spaced 36 degrees apart; the extra 0.3 radians turns the whole circle so
        // that none flies exactly sideways.
        const double ang = i * 2 * kPi / 10 + 0.3;
        const std::string b = Particle(sb, "star" + std::to_string(i), "root", "star");
        Fly(a, b, 0.15, 1.0, 0, 0, std::cos(ang) * 240, std::sin(ang) * 240);
        Pop(a, b, 0.15, 1.0, 0.4, 1.0);
        FadeKeys(a, b, {{0, 0.0}, {0.15, 1.0}, {0.8, 1.0}, {1.1, 0.0}});
    }
}

void CityFire(SkeletonBuilder& sb) {
    // Flames licking under the current city's monster.
    sb.Bone("root", "");
    // The offset of 50 on a picture 110 tall puts the bone 5 above its lower edge, so scaling
    // stretches the flame upwards from its foot.
    sb.Region("flame", 70, 110, FlameShape(Rgb::Hex(0xFF6B1A), Rgb::Hex(0xFFD43B)), 0, 50);
    auto& a = sb.Animation("animation", 0.6);
    for (int i = 0; i < 3; ++i) {
        const std::string b = "flame" + std::to_string(i);
        sb.Bone(b, "root", (i - 1) * 36, 0);
        sb.Slot(b, b, "flame");
        const double ph = i * 0.2, lo = 0.8, hi = 1.15;
        // The middle flame is short while its neighbours are tall, and the other way round at 0.3.
        // Each first key equals the last, so the loop closes smoothly.
        a.Scale(b, {{0, 1, i % 2 ? lo : hi, kSmooth}, {0.3, 0.9, i % 2 ? hi : lo, kSmooth}, {0.6, 1, i % 2 ? lo : hi}});
        // The phase narrows the sway from flame to flame: the first swings between -4 and 4
        // degrees, the second between -2 and 2, and the third stays upright.
        a.Rotate(b, {{0, -4 + ph * 10, 0, kSmooth}, {0.3, 4 - ph * 10, 0, kSmooth}, {0.6, -4 + ph * 10}});
    }
}

void Expression(SkeletonBuilder& sb) {
    // animation1: hearts float up after a feed; animation2: stars and an arrow after an upgrade.
    sb.Bone("root", "");
    sb.Region("heart", 60, 54, HeartShape(Rgb::Hex(0xFF4D6D)));
    sb.Region("star", 56, 56, StarShape(kGold));
    sb.Region("arrow", 70, 90, [](cairo_t* cr, double w, double h) {
        cairo_move_to(cr, w / 2, 3);
        cairo_line_to(cr, w - 3, h * 0.45);
        cairo_line_to(cr, w * 0.68, h * 0.45);
        cairo_line_to(cr, w * 0.68, h - 3);
        cairo_line_to(cr, w * 0.32, h - 3);
        cairo_line_to(cr, w * 0.32, h * 0.45);
        cairo_line_to(cr, 3, h * 0.45);
        cairo_close_path(cr);
        FillShaded(cr, Rgb::Hex(0x51CF66), 0, h, 4);
    });
    auto& feed = sb.Animation("animation1", 1.2);
    // Both references are in use through the loops below, so they rely on the first animation
    // staying in place when the second is added.
    auto& up = sb.Animation("animation2", 1.2);
    for (int i = 0; i < 3; ++i) {
        const std::string h = Particle(sb, "heart" + std::to_string(i), "root", "heart", 0, "ffffff00");
        const double t0 = i * 0.2, x = (i - 1) * 55.0;
        Fly(feed, h, t0, t0 + 0.9, x * 0.3, 0, x, 160);
        Pop(feed, h, t0, t0 + 0.3, 0.3, 1.0, nlohmann::json::array({0.3, 1.6, 0.6, 1}));
        FadeKeys(feed, h, {{0, 0.0}, {t0, 1.0}, {t0 + 0.7, 1.0}, {t0 + 0.95, 0.0}});
        // All slots belong to both animations, so each one keys the other's pictures to
        // transparent. Without this, switching halfway could leave a heart hanging in the upgrade
        // scene.
        FadeKeys(up, h, {{0, 0.0}});
    }
    const std::string arrow = Particle(sb, "arrow", "root", "arrow", 0, "ffffff00");
    Fly(up, arrow, 0, 0.6, 0, 0, 0, 120);
    FadeKeys(up, arrow, {{0, 1.0}, {0.8, 1.0}, {1.2, 0.0}});
    FadeKeys(feed, arrow, {{0, 0.0}});
    for (int i = 0; i < 5; ++i) {
        // The angles run from 27 to 153 degrees in steps of 31.5, so all five stars fly upwards in
        // a fan.
        const double ang = kPi * (0.15 + 0.175 * i);
        const std::string s = Particle(sb, "star" + std::to_string(i), "root", "star", 0, "ffffff00");
        Fly(up, s, 0.2, 1.0, 0, 60, std::cos(ang) * 170, 60 + std::sin(ang) * 150);
        FadeKeys(up, s, {{0, 0.0}, {0.2, 1.0}, {0.9, 1.0}, {1.2, 0.0}});
        FadeKeys(feed, s, {{0, 0.0}});
    }
}

void GoldSpin(SkeletonBuilder& sb) {
    // A coin turning in place with a glint.
    sb.Bone("root", "");
    sb.Bone("coin", "root");
    sb.Region("coin", 64, 64, [](cairo_t* cr, double w, double h) { PaintCoin(cr, w / 2, h / 2, w * 0.42); });
    sb.Region("glint", 40, 40, BurstStar(Rgb::Hex(0xFFFFFF), Rgb::Hex(0xFFF3BF), 4));
    // The glint hangs on the root and not on the coin, so the coin's squeezing does not distort
    // it.
    sb.Bone("glint", "root", 14, 14);
    sb.Slot("coin", "coin", "coin");
    sb.Slot("glint", "glint", "glint");
    auto& a = sb.Animation("animation", 0.8);
    // Narrowing x to 0.12 and back twice looks like a turn. It never goes below zero, so the face
    // is not mirrored.
    a.Scale("coin",
            {{0, 1, 1, kSmooth}, {0.2, 0.12, 1, kSmooth}, {0.4, 1, 1, kSmooth}, {0.6, 0.12, 1, kSmooth}, {0.8, 1, 1}});
    // Visible only between 0.4 and 0.6, starting when the coin faces the viewer.
    a.Scale("glint", {{0, 0, 0}, {0.4, 0, 0, kSmooth}, {0.5, 1, 1, kSmooth}, {0.6, 0, 0}, {0.8, 0, 0}});
}

void EggTime(SkeletonBuilder& sb) {
    // A clock whose hand whizzes round: the hatching was sped up.
    sb.Bone("root", "");
    sb.Bone("hand", "root");
    // The hour marks run from radius 35 to 29 on this 110 wide face, inside the blue rim.
    sb.Region("clock", 110, 110, [](cairo_t* cr, double w, double h) {
        Ellipse(cr, w / 2, h / 2, w / 2 - 4, h / 2 - 4);
        FillShaded(cr, Rgb::Hex(0x4DABF7), 0, h, 4);
        Ellipse(cr, w / 2, h / 2, w / 2 - 14, h / 2 - 14);
        FillShaded(cr, Rgb::Hex(0xFFFFFF), 0, h, 2);
        for (int i = 0; i < 12; ++i) {
            const double a = i * kPi / 6;
            cairo_move_to(cr, w / 2 + std::cos(a) * (w / 2 - 20), h / 2 + std::sin(a) * (h / 2 - 20));
            cairo_line_to(cr, w / 2 + std::cos(a) * (w / 2 - 26), h / 2 + std::sin(a) * (h / 2 - 26));
        }
        SetColor(cr, Rgb::Hex(0x495057));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    });
    // With an offset of 16 on a length of 40, the pivot lies 4 from the lower end, so the hand
    // turns around the clock's centre with a short tail.
    sb.Region(
        "hand", 10, 40,
        [](cairo_t* cr, double w, double h) {
            RoundRect(cr, 1, 1, w - 2, h - 2, w / 2);
            FillFlat(cr, Rgb::Hex(0xE03131), 1.5);
        },
        0, 16);
    sb.Region("burst", 160, 160, BurstStar(Rgb::Hex(0xFFFFFF), kGold, 10));
    // Its slot comes before the clock's, so only the part of the burst reaching past the rim is
    // seen.
    Particle(sb, "burst", "root", "burst", 0, "ffffff00");
    sb.Slot("clock", "root", "clock");
    sb.Slot("hand", "hand", "hand");
    auto& a = sb.Animation("animation", 1.0);
    // Negative angles turn clockwise. Steps of 120 degrees keep the direction clear, and after two
    // full turns the hand is back where it began.
    a.Rotate("hand", {{0, 0}, {0.15, -120}, {0.3, -240}, {0.45, -360}, {0.6, -480}, {0.75, -600}, {0.9, -720}});
    Pop(a, "burst", 0.7, 1.0, 0.4, 1.2);
    FadeKeys(a, "burst", {{0, 0.0}, {0.7, 1.0}, {1.0, 0.0}});
}

void Waiting(SkeletonBuilder& sb) {
    // Eight dots round a circle, brightening in turn.
    sb.Bone("root", "");
    sb.Region("dot", 22, 22, [](cairo_t* cr, double w, double h) {
        Ellipse(cr, w / 2, h / 2, w / 2 - 2, h / 2 - 2);
        FillShaded(cr, Rgb::Hex(0xFFFFFF), 0, h, 1.5);
    });
    auto& a = sb.Animation("animation", 0.8);
    for (int i = 0; i < 8; ++i) {
        // Starts at the top and goes clockwise, since y points up in the skeleton: the dot with i
        // = 2 has angle 0 and lies on the right.
        const double ang = kPi / 2 - i * kPi / 4;
        const std::string b = "dot" + std::to_string(i);
        sb.Bone(b, "root", std::cos(ang) * 40, std::sin(ang) * 40);
        sb.Slot(b, b, "dot");
        const double t = i * 0.1;
        FadeKeys(a, b,
                 {{0, i == 0 ? 1.0 : 0.3}, {t, 0.3}, {t + 0.05, 1.0}, {t + 0.35, 0.3}, {0.8, i == 0 ? 1.0 : 0.3}});
    }
}

void GuideHand(SkeletonBuilder& sb) {
    // A pointing hand that taps, with a ripple where it lands.
    sb.Bone("root", "");
    sb.Bone("hand", "root");
    sb.Region("ripple", 90, 90, RingShape(Rgb::Hex(0xFFFFFF), 0.08));
    // The offset of 8, -50 brings the fingertip to about 5 right of and 4 below the bone, so the
    // press shrinks the hand towards the spot where the ripple opens.
    sb.Region(
        "hand", 70, 96,
        [](cairo_t* cr, double w, double h) {
            const Rgb skin = Rgb::Hex(0xFFD8B1);
            RoundRect(cr, w * 0.34, 2, w * 0.24, h * 0.55, w * 0.12);
            FillShaded(cr, skin, 0, h, 3);
            RoundRect(cr, w * 0.16, h * 0.38, w * 0.72, h * 0.52, w * 0.2);
            FillShaded(cr, skin, h * 0.38, h, 3);
            RoundRect(cr, w * 0.2, h * 0.86, w * 0.64, h * 0.12, 3);
            FillFlat(cr, Rgb::Hex(0x4DABF7), 2);
        },
        8, -50);
    Particle(sb, "ripple", "root", "ripple", 0, "ffffff00");
    sb.Slot("hand", "hand", "hand");
    auto& a = sb.Animation("animation", 1.0);
    // The hand comes to rest at 0.35, the moment the ripple starts, so these times belong
    // together. It returns to its first position at 1.0 to loop without a jump.
    a.Translate("hand", {{0, 10, 20, kSmooth}, {0.35, 0, 0, kSmooth}, {0.5, 0, 0, kSmooth}, {1.0, 10, 20}});
    a.Scale("hand", {{0, 1, 1}, {0.35, 0.9, 0.9, kSmooth}, {0.5, 1, 1}});
    Pop(a, "ripple", 0.35, 0.9, 0.3, 1.3);
    FadeKeys(a, "ripple", {{0, 0.0}, {0.35, 1.0}, {0.9, 0.0}});
}

}  // namespace

// Pairs each skeleton path with the function that builds it. The functions are local to this file,
// so a new recipe does nothing until it is listed here. Paths and contents need care: the hatching
// egg is under incubationProcess, while ani/egg holds the speed-up clock.
void AddUiSpineJobs(const GenContext& ctx, JobList& jobs) {
    AddRecipeJobs(ctx, jobs,
                  {
                      {"ani/effect/incubationProcess/skeleton", Incubation},
                      {"ani/effect/bgeffect/skeleton", Rays},
                      {"ani/effect/newcity/skeleton", NewCity},
                      {"ani/city/skeleton", CityFire},
                      {"ani/expression/biaoqing", Expression},
                      {"ani/gold/skeleton", GoldSpin},
                      {"ani/egg/skeleton", EggTime},
                      {"ani/adLoading/skeleton", Waiting},
                      {"ani/guide/skeleton", GuideHand},
                  });
}

}  // namespace art
