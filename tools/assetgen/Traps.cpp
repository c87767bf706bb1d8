// Trap and energy buildings: their skeletons (drawn at building scale, origin on the footprint's
// front edge) and the pictures of their table rows, which the game loads for the size only.

#include <cmath>
#include <set>

#include "Buildings.h"
#include "EffectKit.h"

namespace art {

namespace {

// The banana yellow serves both the peel skeleton and the row picture, so changing it here keeps
// the two alike.
const Rgb kMetal = Rgb::Hex(0xADB5BD), kBanana = Rgb::Hex(0xFFD43B);

void PaintSpringPlate(cairo_t* cr, double w, double h) {
    RoundRect(cr, 2, 2, w - 4, h - 4, h / 2);
    FillShaded(cr, Rgb::Hex(0xFF5C5C), 0, h, 2.5);
    Gloss(cr, w * 0.4, h * 0.35, w * 0.25, h * 0.15, 0.7);
}

// The four rings are gathered into one path and stroked together, which needs Ellipse to add to
// the current path. Their centres lie a quarter of the height apart: at h = 40 they are 4.8, 14.8,
// 24.8 and 34.8.
void PaintCoil(cairo_t* cr, double w, double h) {
    for (int i = 0; i < 4; ++i) {
        const double y = h * (0.12 + i * 0.25);
        Ellipse(cr, w / 2, y, w * 0.42, h * 0.09);
    }
    SetColor(cr, kMetal.Darker(0.4));
    cairo_set_line_width(cr, 5);
    // Keeping the path lets the same rings be stroked again in a lighter, narrower line. The 5
    // wide stroke then shows 1.25 on each side of the 2.5 wide one as a dark edge.
    cairo_stroke_preserve(cr);
    SetColor(cr, kMetal.Lighter(0.3));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

void PaintBase(cairo_t* cr, double w, double h, const Rgb& c) {
    Ellipse(cr, w / 2, h / 2, w / 2 - 2, h / 2 - 2);
    FillShaded(cr, c, 0, h, 2.5);
}

// Coil and plate hang on separate bones under the root, so squashing the coil does not distort the
// plate. The price is that nothing links them: the plate's keys must be matched by hand to the
// coil's height.
void Spring(SkeletonBuilder& sb) {
    sb.Bone("root", "");
    sb.Bone("coil", "root", 0, 6);
    sb.Bone("plate", "root", 0, 0);
    sb.Region(
        "base", 50, 20, [](cairo_t* cr, double w, double h) { PaintBase(cr, w, h, Rgb::Hex(0x495057)); }, 0, 6);
    // The offset of 20 is half the height of 40, which puts the coil's foot on its bone, so
    // scaling in y stretches it upward from there.
    sb.Region("coil", 34, 40, PaintCoil, 0, 20);
    sb.Region("plate", 46, 14, PaintSpringPlate, 0, 42);
    sb.Slot("base", "root", "base");
    sb.Slot("coil", "coil", "coil");
    sb.Slot("plate", "plate", "plate");
    auto& idle = sb.Animation("tangshe1", 1.0);
    idle.Scale("coil", {{0, 1, 1, kSmooth}, {0.5, 1, 0.9, kSmooth}, {1, 1, 1}});
    // At 0.5 s the coil is at 0.9 of its 40 height, 4 shorter, so the plate drops by 4 to stay on
    // it.
    idle.Translate("plate", {{0, 0, 0, kSmooth}, {0.5, 0, -4, kSmooth}, {1, 0, 0}});
    auto& hit = sb.Animation("tangshe2", 0.6);
    hit.Scale("coil", {{0, 1, 1}, {0.08, 1.1, 0.4}, {0.2, 0.9, 1.9}, {0.35, 1.05, 0.8, kSmooth}, {0.6, 1, 1}});
    // These offsets follow from the coil's y scale, as 40 * (scale - 1): 0.4 gives -24, 1.9 gives
    // 36 and 0.8 gives -8. Change both tracks together, with the same key times, or the plate will
    // part from the coil.
    hit.Translate("plate", {{0, 0, 0}, {0.08, 0, -24}, {0.2, 0, 36}, {0.35, 0, -8, kSmooth}, {0.6, 0, 0}});
}

void PaintBananaPeel(cairo_t* cr, double w, double h) {
    const double cx = w / 2, base = h * 0.8;
    for (int i = -1; i <= 1; ++i) {
        // Saving and restoring around each strip keeps the turns from adding up. Each strip is
        // drawn upright from the shared base point and turned by -1, 0 or 1 radian, about 57
        // degrees to either side.
        cairo_save(cr);
        cairo_translate(cr, cx, base);
        cairo_rotate(cr, i * 1.0);
        cairo_move_to(cr, -6, 0);
        cairo_curve_to(cr, -12, -h * 0.3, -6, -h * 0.55, 0, -h * 0.6);
        cairo_curve_to(cr, 6, -h * 0.55, 12, -h * 0.3, 6, 0);
        cairo_close_path(cr);
        FillShaded(cr, kBanana, -h * 0.6, 0, 2);
        cairo_restore(cr);
    }
    Ellipse(cr, cx, base, w * 0.18, h * 0.12);
    FillShaded(cr, Rgb::Hex(0xFFF3BF), base - 4, base + 4, 2);
    cairo_rectangle(cr, cx - 2, base - h * 0.08, 4, h * 0.12);
    SetColor(cr, Rgb::Hex(0x7A5C2E));
    cairo_fill(cr);
}

void Banana(SkeletonBuilder& sb) {
    sb.Bone("root", "");
    sb.Bone("peel", "root", 0, 0);
    sb.Region("peel", 56, 50, PaintBananaPeel, 0, 20);
    sb.Region(
        "shadow", 50, 14,
        [](cairo_t* cr, double w, double h) {
            // Moving to the centre has to come before the squash, or the y offset would be
            // squashed too. The scale turns a round glow of radius 25 into an ellipse 7 high from
            // its centre on the 50 by 14 image.
            cairo_translate(cr, w / 2, h / 2);
            cairo_scale(cr, 1, h / w);
            Glow(cr, 0, 0, w / 2, {0, 0, 0}, 0.4);
        },
        0, 4);
    sb.Slot("shadow", "root", "shadow");
    sb.Slot("peel", "peel", "peel");
    auto& idle = sb.Animation("animation", 1.2);
    idle.Rotate("peel", {{0, -4, 0, kSmooth}, {0.6, 4, 0, kSmooth}, {1.2, -4}});
    auto& bomb = sb.Animation("bomb", 0.6);
    bomb.Translate("peel", {{0, 0, 0, nlohmann::json::array({0.2, 0.8, 0.4, 1})}, {0.6, 30, 70}});
    // Most of a full turn is split into steps of 110 degrees. Each stays under a half turn, so a
    // player that takes the shortest way between keys still spins it in this direction; one step
    // to -330 could come out as 30 the other way.
    bomb.Rotate("peel", {{0, 0}, {0.2, -110}, {0.4, -220}, {0.6, -330}});
    // The peel stays solid for the first 0.35 s of its flight and is gone when the movement ends
    // at 0.6 s.
    FadeKeys(bomb, "peel", {{0, 1.0}, {0.35, 1.0}, {0.6, 0.0}});
    Fade(bomb, "shadow", 0, 0.3, 1, 0);
}

void Accelerate(SkeletonBuilder& sb) {
    // A glowing pad with chevrons lighting up one after another (2 x 3 cells).
    sb.Bone("root", "");
    sb.Region(
        "pad", 46, 69,
        [](cairo_t* cr, double w, double h) {
            RoundRect(cr, 2, 2, w - 4, h - 4, 8);
            FillShaded(cr, Rgb::Hex(0x364FC7), 0, h, 2.5);
            RoundRect(cr, 6, 6, w - 12, h - 12, 5);
            SetColor(cr, Rgb::Hex(0x4DABF7), 0.5);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        },
        0, 34.5);
    sb.Region("chevron", 34, 22, ChevronShape(Rgb::Hex(0x9BF6FF)));
    sb.Slot("pad", "root", "pad");
    auto& a = sb.Animation("animation", 0.75);
    for (int i = 0; i < 3; ++i) {
        // The bones stand at heights 14, 33 and 52, so a higher index is further up the pad. Their
        // slots come after the pad's, which draws them over it.
        sb.Bone("c" + std::to_string(i), "root", 0, 14 + i * 19);
        sb.Slot("c" + std::to_string(i), "c" + std::to_string(i), "chevron");
        const double t = i * 0.25;
        FadeKeys(a, "c" + std::to_string(i),
                 {{0, i == 0 ? 1.0 : 0.35}, {t, 0.35}, {t + 0.1, 1.0}, {t + 0.35, 0.35}, {0.75, i == 0 ? 1.0 : 0.35}});
    }
}

// Two buildings share this skeleton and differ only in colour and in the sign on the orb. The
// shadow sits on the root and so stays on the ground while the orb bone bobs up by 8.
void EnergyOrb(SkeletonBuilder& sb, Rgb color, bool zigzag) {
    sb.Bone("root", "");
    sb.Bone("orb", "root", 0, 34);
    sb.Region(
        "shadow", 40, 12,
        [](cairo_t* cr, double w, double h) {
            cairo_translate(cr, w / 2, h / 2);
            cairo_scale(cr, 1, h / w);
            Glow(cr, 0, 0, w / 2, {0, 0, 0}, 0.4);
        },
        0, 4);
    sb.Region("glow", 80, 80, GlowDisc(color, 0.8));
    // Colour and flag are captured by value, so the painter does not depend on this call's
    // parameters still existing when it runs.
    sb.Region("orb", 44, 44, [color, zigzag](cairo_t* cr, double w, double h) {
        Ellipse(cr, w / 2, h / 2, w / 2 - 2, h / 2 - 2);
        FillShaded(cr, color, 0, h, 2.5);
        if (zigzag) {
            cairo_move_to(cr, w * 0.3, h * 0.3);
            cairo_line_to(cr, w * 0.7, h * 0.3);
            cairo_line_to(cr, w * 0.32, h * 0.7);
            cairo_line_to(cr, w * 0.72, h * 0.7);
        } else {  // a fist-up arrow for growing big
            cairo_move_to(cr, w * 0.5, h * 0.2);
            cairo_line_to(cr, w * 0.75, h * 0.5);
            cairo_line_to(cr, w * 0.6, h * 0.5);
            cairo_line_to(cr, w * 0.6, h * 0.78);
            cairo_line_to(cr, w * 0.4, h * 0.78);
            cairo_line_to(cr, w * 0.4, h * 0.5);
            cairo_line_to(cr, w * 0.25, h * 0.5);
            cairo_close_path(cr);
        }
        SetColor(cr, {1, 1, 1});
        cairo_set_line_width(cr, 4);
        // The zigzag is an open line and has to be stroked, since a fill would join its ends and
        // paint the areas between. The arrow is a closed outline and is filled, so the line width
        // does not affect it.
        if (zigzag) cairo_stroke(cr);
        else cairo_fill(cr);
        Gloss(cr, w * 0.38, h * 0.3, w * 0.18, h * 0.1, 0.8);
    });
    sb.Region("spark", 14, 26, SparkShape(Rgb::Hex(0xFFFFFF)));
    sb.Slot("shadow", "root", "shadow");
    sb.Slot("glow", "orb", "glow");
    sb.Slot("orb", "orb", "orb");
    auto& a = sb.Animation("animation", 1.2);
    a.Translate("orb", {{0, 0, 0, kSmooth}, {0.6, 0, 8, kSmooth}, {1.2, 0, 0}});
    a.Scale("glow", {{0, 0.9, 0.9, kSmooth}, {0.6, 1.15, 1.15, kSmooth}, {1.2, 0.9, 0.9}});
    for (int i = 0; i < 3; ++i) {
        // The three sparks start 120 degrees apart, so they stay evenly spread along the same
        // orbit.
        const double ang = i * 2 * kPi / 3;
        const std::string b = Particle(sb, "spark" + std::to_string(i), "orb", "spark");
        std::vector<Key> path;
        // Seven keys make six steps of 60 degrees, 0.2 s each. The last one repeats the first
        // position, which lets the 1.2 s loop restart without a jump.
        for (int k = 0; k <= 6; ++k) {
            const double t = ang + k * 2 * kPi / 6;
            // A wider x than y radius flattens the orbit so it looks tilted. Spark 0 goes from
            // (28, 0) to about (14, 8.7) at 0.2 s and reaches (-28, 0) at 0.6 s.
            path.push_back({1.2 * k / 6, std::cos(t) * 28, std::sin(t) * 10});
        }
        a.Translate(b, path);
    }
}

// The row picture: the trap's footprint seen from above, so the size is right even where it shows.
void PaintTrapPicture(cairo_t* cr, BuildType type, double w, double h) {
    // The last colour is the fallback, so a type not listed here still gets a picture, in orange.
    const Rgb c = type == BuildType::Spring       ? Rgb::Hex(0xFF5C5C)
                  : type == BuildType::Banana     ? kBanana
                  : type == BuildType::Accelerate ? Rgb::Hex(0x364FC7)
                  : type == BuildType::ZEnergy    ? Rgb::Hex(0x4DABF7)
                  : type == BuildType::Barbette   ? Rgb::Hex(0x343A40)
                                                  : Rgb::Hex(0xFF922B);
    Ellipse(cr, w / 2, h / 2, w * 0.4, h * 0.4);
    FillShaded(cr, c, 0, h, 2);
}

}  // namespace

// Skeleton recipes are queued first, then one picture job for each distinct path in the build
// table. The pictures are painted and saved only when their jobs run.
void AddTrapJobs(const GenContext& ctx, JobList& jobs) {
    AddRecipeJobs(
        ctx, jobs,
        {
            {"ani/building/trapspring/tanshe", Spring},
            {"ani/building/banana/skeleton", Banana},
            {"ani/building/accelerate/skeleton", Accelerate},
            {"ani/building/giant/skeleton", [](SkeletonBuilder& sb) { EnergyOrb(sb, Rgb::Hex(0xFF6B35), false); }},
            {"ani/building/zrush/skeleton", [](SkeletonBuilder& sb) { EnergyOrb(sb, Rgb::Hex(0x4DABF7), true); }},
        });
    std::set<std::string> done;
    for (const BuildRow& row : ctx.catalog.builds) {
        // This depends on the order of the enum: rows whose type comes before Barbette are
        // skipped, and Barbette and everything after it get a picture here. Moving or inserting a
        // type changes which rows are drawn.
        if (static_cast<int>(row.type) < static_cast<int>(BuildType::Barbette)) continue;
        const std::string path = ctx.catalog.BuildFolder(row) + row.pic;
        // Rows can share a picture path. The insert fails for a repeat, so the first row with that
        // path decides the size and colour, and the file is not queued twice by this loop.
        if (!done.insert(path).second) continue;
        // The job holds its own copies of the row, path and output setting, because the loop
        // variables are gone by the time it runs.
        jobs.push_back({path, [row, path, out = ctx.out] {
                            // The canvas takes its size from the footprint in cells, so an area of
                            // 2 by 3 gives 2 * kCell by 3 * kCell. The game reads that size, which
                            // makes it matter more than the drawing.
                            Canvas c(row.areaX * kCell, row.areaY * kCell);
                            PaintTrapPicture(c.cr(), row.type, c.width(), c.height());
                            SavePicture(c, out, path);
                        }});
    }
}

}  // namespace art
