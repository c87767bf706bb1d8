#include "Monsters.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "Job.h"

namespace art {

namespace {

// ---- design ----

const uint32_t kBodyColors[] = {0x7ED957, 0xFF8A3D, 0x6C8CFF, 0xC77DFF, 0xFF5C8A, 0x2EC4B6, 0xFFC43D, 0x9B5DE5,
                                0x4CC9F0, 0xF15BB5, 0x80B918, 0xFF6B35, 0x5E60CE, 0x06D6A0, 0xEF476F, 0xA0C4FF};

// ---- the rig: bones, parts, and the regions slots can swap to ----

struct RigBone { std::string name, parent; double x, y, wx, wy; };
struct AltRegion { std::string name, bone; int w, h; Painter paint; double x, y; };

class Rig {
public:
    explicit Rig(int facing) : _f(facing) {}
    void Bone(const std::string& name, const std::string& parent, double x, double y) {
        double px = 0, py = 0;
        for (const auto& b : bones)
            if (b.name == parent) { px = b.wx; py = b.wy; }
        bones.push_back({name, parent, x * _f, y, px + x * _f, py + y});
    }
    void Part(const std::string& slot, const std::string& bone, int w, int h, Painter p, double rx, double ry) {
        const RigBone& b = Find(bone);
        parts.push_back({slot, bone, slot, w, h, Facing(std::move(p)), b.wx + rx * _f, b.wy + ry});
        regionOffsets.emplace_back(rx * _f, ry);
    }
    void Alt(const std::string& region, const std::string& slotOf, Painter p) {
        for (size_t i = 0; i < parts.size(); ++i)
            if (parts[i].slot == slotOf)
                alts.push_back({region, parts[i].bone, parts[i].w, parts[i].h, Facing(std::move(p)), regionOffsets[i].first,
                                regionOffsets[i].second});
    }
    void ToBuilder(SkeletonBuilder& sb) const {
        for (const auto& b : bones) sb.Bone(b.name, b.parent, b.parent.empty() ? 0 : b.x, b.parent.empty() ? 0 : b.y);
        for (size_t i = 0; i < parts.size(); ++i) {
            sb.Region(parts[i].region, parts[i].w, parts[i].h, parts[i].paint, regionOffsets[i].first, regionOffsets[i].second);
            sb.Slot(parts[i].slot, parts[i].bone, parts[i].region);
        }
        for (const auto& a : alts) sb.Region(a.name, a.w, a.h, a.paint, a.x, a.y);
    }
    std::vector<RigBone> bones;
    std::vector<RigPart> parts;
    std::vector<std::pair<double, double>> regionOffsets;
    std::vector<AltRegion> alts;

private:
    const RigBone& Find(const std::string& n) const {
        for (const auto& b : bones)
            if (b.name == n) return b;
        return bones.front();
    }
    Painter Facing(Painter p) const {
        if (_f > 0) return p;
        return [p](cairo_t* cr, double w, double h) {
            cairo_translate(cr, w, 0);
            cairo_scale(cr, -1, 1);
            p(cr, w, h);
        };
    }
    int _f;
};

// Rig dimensions in skeleton pixels (y up, feet at 0).
constexpr double kHip = 64, kBodyY = 150, kNeck = 232;
constexpr int kBodyW = 200, kBodyH = 190, kHeadW = 220, kHeadH = 230;

// ---- part painters (each draws facing right, y down, within its own w x h box) ----

void PaintBody(cairo_t* cr, const MonsterDesign& d, double w, double h) {
    const double cx = w / 2, cy = h / 2, rx = w * 0.42 * d.chubby / 1.1, ry = h * 0.44;
    if (d.spikes)
        for (int i = 0; i < 4; ++i) {
            const double a = kPi * (1.05 + i * 0.17), bx = cx + std::cos(a) * rx * 0.92, by = cy + std::sin(a) * ry * 0.92;
            const double tx = cx + std::cos(a) * (rx + 26), ty = cy + std::sin(a) * (ry + 26);
            cairo_move_to(cr, bx + std::sin(a) * 14, by - std::cos(a) * 14);
            cairo_line_to(cr, tx, ty);
            cairo_line_to(cr, bx - std::sin(a) * 14, by + std::cos(a) * 14);
            cairo_close_path(cr);
            FillShaded(cr, d.accent, ty, by, 4);
        }
    Ellipse(cr, cx, cy, rx, ry);
    FillShaded(cr, d.body, cy - ry, cy + ry, 5);
    // Belly on the side the monster faces.
    Ellipse(cr, cx + rx * 0.22, cy + ry * 0.15, rx * 0.62, ry * 0.68);
    FillShaded(cr, d.belly, cy - ry * 0.5, cy + ry, 0);
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, cx + rx * (-0.25), cy + ry * (-0.1 + i * 0.28));
        cairo_curve_to(cr, cx + rx * 0.2, cy + ry * (0.02 + i * 0.28), cx + rx * 0.5, cy + ry * (0.0 + i * 0.28),
                       cx + rx * 0.75, cy + ry * (-0.12 + i * 0.28));
    }
    SetColor(cr, d.belly.Darker(0.25), 0.5);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    if (d.spots)
        for (int i = 0; i < 4; ++i) {
            Ellipse(cr, cx - rx * 0.55 + (i % 2) * 18, cy - ry * 0.45 + i * 28, 9 - i, 7 - i * 0.5);
            SetColor(cr, d.body.Darker(0.25), 0.8);
            cairo_fill(cr);
        }
    Gloss(cr, cx - rx * 0.4, cy - ry * 0.55, rx * 0.3, ry * 0.18, 0.55);
}

void PaintHorns(cairo_t* cr, const MonsterDesign& d, double cx, double top, double hw) {
    switch (d.horns) {
        case Horns::None: return;
        case Horns::Horns:
            for (int s : {-1, 1}) {
                const double bx = cx + s * hw * 0.45;
                cairo_move_to(cr, bx - 16, top + 40);
                cairo_curve_to(cr, bx - 10 + s * 6, top + 10, bx + s * 20, top - 5, bx + s * 28, top - 22);
                cairo_curve_to(cr, bx + s * 10, top + 5, bx + 20, top + 20, bx + 16, top + 42);
                cairo_close_path(cr);
                FillShaded(cr, Rgb::Hex(0xFFF3D6), top - 22, top + 40, 4);
            }
            return;
        case Horns::Antenna:
            for (int s : {-1, 1}) {
                const double bx = cx + s * hw * 0.25;
                cairo_move_to(cr, bx, top + 30);
                cairo_curve_to(cr, bx + s * 5, top, bx + s * 25, top - 10, bx + s * 30, top - 25);
                SetColor(cr, d.body.Darker(0.5));
                cairo_set_line_width(cr, 6);
                cairo_stroke(cr);
                Ellipse(cr, bx + s * 30, top - 25, 12, 12);
                FillShaded(cr, d.accent, top - 37, top - 13, 3.5);
            }
            return;
        case Horns::CatEars:
        case Horns::BunnyEars: {
            const bool bunny = d.horns == Horns::BunnyEars;
            for (int s : {-1, 1}) {
                const double bx = cx + s * hw * 0.32, len = bunny ? 70 : 42;
                cairo_move_to(cr, bx - 24, top + 40);
                cairo_curve_to(cr, bx - 24 + s * 8, top + 10 - len * 0.5, bx + s * 10, top - len, bx + s * 18, top - len + 4);
                cairo_curve_to(cr, bx + s * 26, top - len * 0.5, bx + 24, top + 10, bx + 24, top + 40);
                cairo_close_path(cr);
                FillShaded(cr, d.body, top - len, top + 40, 4);
                cairo_move_to(cr, bx - 10, top + 30);
                cairo_curve_to(cr, bx - 8 + s * 6, top - len * 0.3, bx + s * 12, top - len * 0.7, bx + s * 14, top - len + 16);
                cairo_curve_to(cr, bx + s * 16, top - len * 0.3, bx + 12, top + 10, bx + 10, top + 30);
                cairo_close_path(cr);
                SetColor(cr, Rgb::Hex(0xFFB3C7));
                cairo_fill(cr);
            }
            return;
        }
        case Horns::Crest:
            for (int i = -2; i <= 2; ++i) {
                const double bx = cx + i * 18;
                cairo_move_to(cr, bx - 12, top + 30);
                cairo_line_to(cr, bx + i * 4, top - 20 + std::abs(i) * 10);
                cairo_line_to(cr, bx + 12, top + 30);
                cairo_close_path(cr);
                FillShaded(cr, d.accent, top - 20, top + 30, 3.5);
            }
            return;
    }
}

void PaintHead(cairo_t* cr, const MonsterDesign& d, double w, double h) {
    const double cx = w / 2, top = 40, cy = top + (h - top) * 0.5, rx = w * 0.42, ry = (h - top) * 0.46;
    PaintHorns(cr, d, cx, top - 5, rx * 2);
    // A slightly pear-shaped head, wider at the cheeks.
    cairo_move_to(cr, cx, cy - ry);
    cairo_curve_to(cr, cx + rx * 0.9, cy - ry, cx + rx * 1.05, cy - ry * 0.1, cx + rx, cy + ry * 0.35);
    cairo_curve_to(cr, cx + rx * 0.9, cy + ry * 1.0, cx - rx * 0.9, cy + ry * 1.0, cx - rx, cy + ry * 0.35);
    cairo_curve_to(cr, cx - rx * 1.05, cy - ry * 0.1, cx - rx * 0.9, cy - ry, cx, cy - ry);
    cairo_close_path(cr);
    FillShaded(cr, d.body, cy - ry, cy + ry, 5);
    // Muzzle and cheeks on the facing side.
    Ellipse(cr, cx + rx * 0.22, cy + ry * 0.45, rx * 0.62, ry * 0.42);
    FillShaded(cr, d.belly, cy + ry * 0.05, cy + ry * 0.85, 0);
    for (double s : {-0.45, 0.85}) {
        Ellipse(cr, cx + rx * s, cy + ry * 0.3, rx * 0.14, ry * 0.09);
        SetColor(cr, Rgb::Hex(0xFF6B8B), 0.45);
        cairo_fill(cr);
    }
    if (d.spots) {
        Ellipse(cr, cx - rx * 0.55, cy - ry * 0.35, 10, 8);
        SetColor(cr, d.body.Darker(0.25), 0.8);
        cairo_fill(cr);
    }
    Gloss(cr, cx - rx * 0.35, cy - ry * 0.6, rx * 0.3, ry * 0.16, 0.6);
}

// Eye positions inside the eye region (w x h), facing right.
std::vector<std::pair<double, double>> EyeSpots(const MonsterDesign& d, double w, double h) {
    if (d.eyes == 1) return {{w * 0.55, h * 0.5}};
    if (d.eyes == 3) return {{w * 0.25, h * 0.58}, {w * 0.55, h * 0.34}, {w * 0.82, h * 0.58}};
    return {{w * 0.3, h * 0.5}, {w * 0.74, h * 0.5}};
}

enum class EyeMood { Open, Closed, Shock, Dizzy };

void PaintEyes(cairo_t* cr, const MonsterDesign& d, double w, double h, EyeMood mood) {
    const double r = d.eyes == 1 ? h * 0.42 : d.eyes == 3 ? h * 0.26 : h * 0.34;
    for (auto [x, y] : EyeSpots(d, w, h)) {
        if (mood == EyeMood::Closed) {
            cairo_move_to(cr, x - r * 0.8, y + r * 0.1);
            cairo_curve_to(cr, x - r * 0.4, y - r * 0.6, x + r * 0.4, y - r * 0.6, x + r * 0.8, y + r * 0.1);
            SetColor(cr, Rgb::Hex(0x2B2D42));
            cairo_set_line_width(cr, r * 0.3);
            cairo_stroke(cr);
            continue;
        }
        Ellipse(cr, x, y, r * 0.92, r);
        FillShaded(cr, Rgb::Hex(0xFFFFFF), y - r, y + r, 4);
        if (mood == EyeMood::Shock) {
            for (int s : {-1, 1}) {
                cairo_move_to(cr, x - r * 0.45, y - s * r * 0.45);
                cairo_line_to(cr, x + r * 0.45, y + s * r * 0.45);
            }
            SetColor(cr, Rgb::Hex(0x2B2D42));
            cairo_set_line_width(cr, r * 0.26);
            cairo_stroke(cr);
        } else if (mood == EyeMood::Dizzy) {
            for (int i = 0; i < 28; ++i) {
                const double a = i * 0.45, rad = r * 0.7 * i / 28;
                if (i == 0) cairo_move_to(cr, x, y);
                else cairo_line_to(cr, x + std::cos(a) * rad, y + std::sin(a) * rad);
            }
            SetColor(cr, Rgb::Hex(0x2B2D42));
            cairo_set_line_width(cr, r * 0.13);
            cairo_stroke(cr);
        } else {
            // Big pupils looking forward, with two glints: the personality is in these.
            Ellipse(cr, x + r * 0.22, y + r * 0.05, r * 0.55, r * 0.62);
            SetColor(cr, Rgb::Hex(0x2B2D42));
            cairo_fill(cr);
            Ellipse(cr, x + r * 0.08, y - r * 0.2, r * 0.2, r * 0.2);
            SetColor(cr, {1, 1, 1});
            cairo_fill(cr);
            Ellipse(cr, x + r * 0.4, y + r * 0.3, r * 0.09, r * 0.09);
            cairo_fill(cr);
            // A cheeky brow.
            cairo_move_to(cr, x - r * 0.7, y - r * 1.25);
            cairo_line_to(cr, x + r * 0.7, y - r * 1.05);
            SetColor(cr, d.body.Darker(0.55));
            cairo_set_line_width(cr, r * 0.22);
            cairo_stroke(cr);
        }
    }
}

void PaintMouth(cairo_t* cr, const MonsterDesign& d, double w, double h, bool open) {
    const double cx = w / 2, cy = h * 0.4;
    if (open) {
        Ellipse(cr, cx, cy + h * 0.1, w * 0.28, h * 0.38);
        FillFlat(cr, Rgb::Hex(0x5A1E2E), 4);
        Ellipse(cr, cx, cy + h * 0.3, w * 0.16, h * 0.13);
        SetColor(cr, Rgb::Hex(0xFF6B8B));
        cairo_fill(cr);
    } else {
        cairo_move_to(cr, cx - w * 0.42, cy - h * 0.1);
        cairo_curve_to(cr, cx - w * 0.2, cy + h * 0.55, cx + w * 0.2, cy + h * 0.55, cx + w * 0.42, cy - h * 0.15);
        cairo_curve_to(cr, cx + w * 0.1, cy + h * 0.05, cx - w * 0.1, cy + h * 0.05, cx - w * 0.42, cy - h * 0.1);
        cairo_close_path(cr);
        FillFlat(cr, Rgb::Hex(0x5A1E2E), 4);
        Ellipse(cr, cx + w * 0.05, cy + h * 0.28, w * 0.14, h * 0.08);
        SetColor(cr, Rgb::Hex(0xFF6B8B));
        cairo_fill(cr);
    }
    if (d.fangs)
        for (int s : {-1, 1}) {
            const double fx = cx + s * w * (open ? 0.12 : 0.2), fy = open ? cy - h * 0.22 : cy - h * 0.02;
            cairo_move_to(cr, fx - 7, fy);
            cairo_line_to(cr, fx + 7, fy);
            cairo_line_to(cr, fx, fy + 18);
            cairo_close_path(cr);
            FillFlat(cr, Rgb::Hex(0xFFFFFF), 2.5);
        }
}

void PaintLimb(cairo_t* cr, const MonsterDesign& d, double w, double h, bool leg) {
    // Pivot at the top centre; a rounded limb with a paw or foot and white claws.
    const double cx = w / 2, t = 6, thick = w * (leg ? 0.62 : 0.5);
    RoundRect(cr, cx - thick / 2, t, thick, h - t - (leg ? 18 : 10), thick / 2);
    FillShaded(cr, d.body.Darker(leg ? 0.08 : 0.0), t, h, 4.5);
    const double fy = h - (leg ? 20 : 16);
    Ellipse(cr, cx + (leg ? 8 : 0), fy, w * (leg ? 0.46 : 0.34), leg ? 16 : 14);
    FillShaded(cr, d.body.Darker(0.12), fy - 16, fy + 16, 4.5);
    for (int i = -1; i <= 1; ++i) {
        const double x = cx + (leg ? 8 : 0) + i * w * 0.16 + (leg ? w * 0.18 : 0), y = fy + (leg ? 8 : 11);
        Ellipse(cr, x, y, 5, 5);
        FillFlat(cr, Rgb::Hex(0xFFF8E7), 2);
    }
    Gloss(cr, cx - thick * 0.15, t + (h - t) * 0.3, thick * 0.18, (h - t) * 0.2, 0.4);
}

void PaintTail(cairo_t* cr, const MonsterDesign& d, double w, double h) {
    // Pivot at the right end (where it joins the body); it sweeps to the left and up.
    const double bx = w - 10, by = h * 0.62;
    cairo_move_to(cr, bx, by - 26);
    cairo_curve_to(cr, w * 0.55, by - 20, w * 0.25, by - 10, 12, h * 0.18);
    cairo_curve_to(cr, w * 0.3, by + 8, w * 0.6, by + 26, bx, by + 26);
    cairo_close_path(cr);
    FillShaded(cr, d.body, h * 0.15, by + 26, 4.5);
    if (d.tail == Tail::Spiky)
        for (int i = 0; i < 3; ++i) {
            const double x = w * (0.3 + i * 0.2), y = by - 22 + i * 5 - (2 - i) * 12;
            cairo_move_to(cr, x - 10, y + 6);
            cairo_line_to(cr, x - 4, y - 16);
            cairo_line_to(cr, x + 8, y + 4);
            cairo_close_path(cr);
            FillShaded(cr, d.accent, y - 16, y + 6, 3);
        }
    if (d.tail == Tail::Fluffy) {
        Rng rng(static_cast<uint64_t>(d.body.r * 1000 + d.body.g * 100));
        Puff(cr, 24, h * 0.25, 24, d.belly, 0, rng);
    }
}

void BuildRig(const MonsterDesign& d, Rig& rig) {
    rig.Bone("root", "", 0, 0);
    rig.Bone("move", "root", 0, 0);
    rig.Bone("center", "move", 0, kBodyY);
    rig.Bone("spin", "center", 0, 0);
    rig.Bone("tail", "spin", -60, -45);
    rig.Bone("leg_b", "spin", -34, kHip - kBodyY);
    rig.Bone("arm_b", "spin", -48, 26);
    rig.Bone("leg_f", "spin", 38, kHip - kBodyY);
    rig.Bone("head", "spin", 6, kNeck - kBodyY);
    rig.Bone("arm_f", "spin", 58, 22);
    auto dd = d;
    const double legH = 86, armH = 88;
    if (d.tail != Tail::None)
        rig.Part("tail", "tail", 150, 110, [dd](cairo_t* cr, double w, double h) { PaintTail(cr, dd, w, h); }, -65, 10);
    rig.Part("leg_b", "leg_b", 66, static_cast<int>(legH), [dd](cairo_t* cr, double w, double h) {
        MonsterDesign back = dd;
        back.body = dd.body.Darker(0.15);
        PaintLimb(cr, back, w, h, true);
    }, 0, -legH / 2 + 8);
    rig.Part("arm_b", "arm_b", 56, static_cast<int>(armH), [dd](cairo_t* cr, double w, double h) {
        MonsterDesign back = dd;
        back.body = dd.body.Darker(0.15);
        PaintLimb(cr, back, w, h, false);
    }, 0, -armH / 2 + 10);
    rig.Part("body", "spin", kBodyW + 40, kBodyH + 40, [dd](cairo_t* cr, double w, double h) { PaintBody(cr, dd, w, h); }, 0, 0);
    rig.Part("leg_f", "leg_f", 66, static_cast<int>(legH), [dd](cairo_t* cr, double w, double h) { PaintLimb(cr, dd, w, h, true); },
             0, -legH / 2 + 8);
    rig.Part("head", "head", kHeadW, kHeadH, [dd](cairo_t* cr, double w, double h) { PaintHead(cr, dd, w, h); }, 8, kHeadH / 2.0 - 42);
    rig.Part("eyes", "head", 150, 70, [dd](cairo_t* cr, double w, double h) { PaintEyes(cr, dd, w, h, EyeMood::Open); }, 22, 112);
    rig.Alt("eyes_closed", "eyes", [dd](cairo_t* cr, double w, double h) { PaintEyes(cr, dd, w, h, EyeMood::Closed); });
    rig.Alt("eyes_shock", "eyes", [dd](cairo_t* cr, double w, double h) { PaintEyes(cr, dd, w, h, EyeMood::Shock); });
    rig.Alt("eyes_dizzy", "eyes", [dd](cairo_t* cr, double w, double h) { PaintEyes(cr, dd, w, h, EyeMood::Dizzy); });
    rig.Part("mouth", "head", 110, 64, [dd](cairo_t* cr, double w, double h) { PaintMouth(cr, dd, w, h, false); }, 28, 50);
    rig.Alt("mouth_open", "mouth", [dd](cairo_t* cr, double w, double h) { PaintMouth(cr, dd, w, h, true); });
    rig.Part("arm_f", "arm_f", 56, static_cast<int>(armH), [dd](cairo_t* cr, double w, double h) { PaintLimb(cr, dd, w, h, false); },
             0, -armH / 2 + 10);
}

// ---- animations (angles are for a right-facing monster; f mirrors them) ----

void AddIdle(SkeletonBuilder& sb, double f) {
    auto& a = sb.Animation("loading", 1.6);
    a.Scale("spin", {{0, 1, 1, kSmooth}, {0.8, 0.97, 1.05, kSmooth}, {1.6, 1, 1}});
    a.Rotate("head", {{0, -3 * f, 0, kSmooth}, {0.8, 4 * f, 0, kSmooth}, {1.6, -3 * f}});
    a.Rotate("arm_f", {{0, 6 * f, 0, kSmooth}, {0.8, -10 * f, 0, kSmooth}, {1.6, 6 * f}});
    a.Rotate("arm_b", {{0, -8 * f, 0, kSmooth}, {0.8, 8 * f, 0, kSmooth}, {1.6, -8 * f}});
    a.Rotate("tail", {{0, 0, 0, kSmooth}, {0.4, 12 * f, 0, kSmooth}, {1.2, -10 * f, 0, kSmooth}, {1.6, 0}});
    a.Region("eyes", {{0, "eyes"}, {1.25, "eyes_closed"}, {1.37, "eyes"}});
}

void AddRun(SkeletonBuilder& sb, double f) {
    const double d = 0.48, q = d / 4;
    auto& a = sb.Animation("run", d);
    a.Translate("move", {{0, 0, 0, kSmooth}, {q, 0, 16, kSmooth}, {2 * q, 0, 0, kSmooth}, {3 * q, 0, 16, kSmooth}, {d, 0, 0}});
    a.Rotate("spin", {{0, -7 * f, 0, kSmooth}, {2 * q, -10 * f, 0, kSmooth}, {d, -7 * f}});
    a.Rotate("leg_f", {{0, 38 * f, 0, kSmooth}, {2 * q, -38 * f, 0, kSmooth}, {d, 38 * f}});
    a.Rotate("leg_b", {{0, -38 * f, 0, kSmooth}, {2 * q, 38 * f, 0, kSmooth}, {d, -38 * f}});
    a.Rotate("arm_f", {{0, -45 * f, 0, kSmooth}, {2 * q, 40 * f, 0, kSmooth}, {d, -45 * f}});
    a.Rotate("arm_b", {{0, 40 * f, 0, kSmooth}, {2 * q, -45 * f, 0, kSmooth}, {d, 40 * f}});
    a.Rotate("head", {{0, 3 * f, 0, kSmooth}, {q, -3 * f, 0, kSmooth}, {2 * q, 3 * f, 0, kSmooth}, {3 * q, -3 * f, 0, kSmooth}, {d, 3 * f}});
    a.Rotate("tail", {{0, 14 * f, 0, kSmooth}, {2 * q, -14 * f, 0, kSmooth}, {d, 14 * f}});
    a.Region("mouth", {{0, "mouth_open"}});
}

void AddLightning(SkeletonBuilder& sb, double f) {
    const double d = 1.0;
    auto& a = sb.Animation("lighting", d);
    std::vector<Key> jitter;
    std::vector<ColorKey> flash;
    for (int i = 0; i <= 16; ++i) {
        const double t = i * d / 16;
        const double s = (i % 2 ? 1 : -1) * (i < 14 ? 7.0 : 0.0);
        jitter.push_back({t, s, (i % 3) * 3.0, kStepped});
        const char* c = i >= 14 ? "ffffffff" : (i % 2 ? "ffef5aff" : "3c4a8cff");
        flash.push_back({t, c, kStepped});
    }
    a.Translate("move", jitter);
    for (const char* slot : {"body", "head", "arm_f", "arm_b", "leg_f", "leg_b", "tail"}) a.Color(slot, flash);
    a.Scale("spin", {{0, 1.08, 0.92, kSmooth}, {0.1, 0.95, 1.08, kSmooth}, {0.2, 1.06, 0.94, kSmooth}, {0.85, 1.04, 0.96, kSmooth}, {d, 1, 1}});
    a.Rotate("arm_f", {{0, 0, 0, kSmooth}, {0.1, 150 * f, 0}, {0.85, 140 * f, 0, kSmooth}, {d, 0}});
    a.Rotate("arm_b", {{0, 0, 0, kSmooth}, {0.1, -150 * f, 0}, {0.85, -140 * f, 0, kSmooth}, {d, 0}});
    a.Rotate("head", {{0, 0, 0}, {0.1, 6 * f, 0}, {0.2, -6 * f}, {0.3, 6 * f}, {0.4, -6 * f}, {0.5, 0}});
    a.Region("eyes", {{0, "eyes_shock"}, {0.88, "eyes_dizzy"}});
    a.Region("mouth", {{0, "mouth_open"}, {0.9, "mouth"}});
}

void AddRoll(SkeletonBuilder& sb, double f) {
    const double d = 0.42;
    auto& a = sb.Animation("roll", d);
    a.Rotate("spin", {{0, 0}, {d / 3, -120 * f}, {2 * d / 3, -240 * f}, {d, -360 * f}});
    a.Translate("move", {{0, 0, -40, kSmooth}, {d / 2, 0, -30, kSmooth}, {d, 0, -40}});
    a.Scale("spin", {{0, 0.88, 0.88}});
    a.Rotate("arm_f", {{0, 70 * f}});
    a.Rotate("arm_b", {{0, -70 * f}});
    a.Rotate("leg_f", {{0, 50 * f}});
    a.Rotate("leg_b", {{0, -40 * f}});
    a.Rotate("tail", {{0, 40 * f}});
    a.Region("eyes", {{0, "eyes_closed"}});
}

void WriteMonster(const MonsterRow& row, const std::filesystem::path& out) {
    const MonsterDesign d = DesignFor(row);
    Rig rig(d.facing);
    BuildRig(d, rig);
    SkeletonBuilder sb;
    rig.ToBuilder(sb);
    const double f = d.facing;
    AddIdle(sb, f);
    AddRun(sb, f);
    AddLightning(sb, f);
    AddRoll(sb, f);
    sb.Write(out, "ani/monster/" + row.spine);
}

}  // namespace

MonsterDesign DesignFor(const MonsterRow& row) {
    Rng rng("monster" + std::to_string(row.id));
    MonsterDesign d;
    const size_t n = sizeof kBodyColors / sizeof kBodyColors[0];
    d.body = Rgb::Hex(kBodyColors[static_cast<size_t>(row.index) % n]);
    d.belly = Rgb::Hex(0xFFF1C9).Mix(d.body, 0.15);
    d.accent = Rgb::Hex(kBodyColors[(static_cast<size_t>(row.index) + 5) % n]).Darker(0.1);
    const Horns horns[] = {Horns::Horns, Horns::CatEars, Horns::Antenna, Horns::Crest, Horns::BunnyEars, Horns::None};
    d.horns = horns[static_cast<size_t>(row.index) % 6];
    const Tail tails[] = {Tail::Spiky, Tail::Lizard, Tail::Fluffy, Tail::None};
    d.tail = tails[static_cast<size_t>(row.index / 2) % 4];
    d.eyes = row.index % 5 == 3 ? 1 : row.index % 7 == 5 ? 3 : 2;
    d.spikes = d.tail == Tail::Spiky || rng.Chance(0.3);
    d.spots = rng.Chance(0.45);
    d.fangs = rng.Chance(0.75);
    d.chubby = rng.Uniform(0.95, 1.12);
    d.facing = row.dir < 0 ? -1 : 1;
    return d;
}

std::vector<RigPart> MonsterSetupParts(const MonsterDesign& d) {
    Rig rig(d.facing);
    BuildRig(d, rig);
    return rig.parts;
}

void PaintMonsterPose(cairo_t* cr, const MonsterDesign& d, double cx, double baseY, double scale) {
    for (const RigPart& p : MonsterSetupParts(d)) {
        Canvas piece(p.w, p.h);
        p.paint(piece.cr(), p.w, p.h);
        cairo_surface_flush(piece.surface());
        cairo_save(cr);
        cairo_translate(cr, cx + p.x * scale, baseY - p.y * scale);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, piece.surface(), -p.w / 2.0, -p.h / 2.0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
}

void AddMonsterJobs(const GenContext& ctx, JobList& jobs) {
    std::set<std::string> done;
    for (const MonsterRow& row : ctx.catalog.monsters)
        if (!row.spine.empty() && done.insert(row.spine).second)
            jobs.push_back({"ani/monster/" + row.spine, [row, out = ctx.out] { WriteMonster(row, out); }});
}

}  // namespace art
