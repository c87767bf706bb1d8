/*
 * Turns the catalog's monster rows into animated skeletons with their pictures, and can also paint
 * one monster standing still. A row becomes a MonsterDesign through the kAnimals table, LayoutFor
 * turns the design into joint positions, and BuildRig fills a Rig with bones and cairo painters.
 * WriteMonster then hands the rig to a SkeletonBuilder and adds the idle, run, lightning and roll
 * animations, while PaintMonsterPose composes the rig's parts directly. Painters and angles are
 * written for an animal facing right: Rig mirrors pictures and positions, and the animations
 * multiply their angles by the facing.
 */
#include "Monsters.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "Job.h"

namespace art {

namespace {

// ---- the rig: bones, parts, and the regions slots can swap to ----

struct RigBone {
    std::string name, parent;
    // x and y are relative to the parent bone, wx and wy are measured from the skeleton's origin.
    // Both pairs are stored already mirrored, so nothing that reads them may apply the facing
    // again.
    double x, y, wx, wy;
};
// A picture with no slot of its own. It borrows the bone, size and offset of the part whose slot
// it can replace, so that swapping it in during an animation moves nothing.
struct AltRegion {
    std::string name, bone;
    int w, h;
    Painter paint;
    double x, y;
};

// Collects the skeleton in facing-neutral terms and mirrors it on the way in. Calls have an order:
// a parent bone before its children, a bone before its parts, and a part before its alternatives,
// because each call looks up what the earlier ones stored.
class Rig {
public:
    // The facing must be 1 or -1, since it is used as a factor on x offsets. DesignFor yields just
    // these two values.
    explicit Rig(int facing) : _f(facing) {}
    void Bone(const std::string& name, const std::string& parent, double x, double y) {
        double px = 0, py = 0;
        // The parent's world position is added up here once, so a parent has to be in the list
        // already. A name that isn't found leaves 0, 0, which is what the root bone with its empty
        // parent name relies on.
        for (const auto& b : bones)
            if (b.name == parent) {
                px = b.wx;
                py = b.wy;
            }
        bones.push_back({name, parent, x * _f, y, px + x * _f, py + y});
    }
    // Adds a slot and a region of the same name, so an animation returns to the normal picture by
    // naming the slot's own region. rx and ry run from the bone to the centre of the picture, for
    // a right-facing animal with y up. Parts are drawn in the order they are added, back to front.
    void Part(const std::string& slot, const std::string& bone, int w, int h, Painter p, double rx, double ry) {
        const RigBone& b = Find(bone);
        parts.push_back({slot, bone, slot, w, h, Facing(std::move(p)), b.wx + rx * _f, b.wy + ry});
        // Must stay in step with parts: the entry at index i is the offset of parts[i], and both
        // Alt and ToBuilder read the two lists by a shared index.
        regionOffsets.emplace_back(rx * _f, ry);
    }
    // Adds nothing if no part has the slot slotOf, so the part has to come first. BuildRig gives
    // each slot a single part, which is why the painter can be moved inside the loop: it is used
    // at most once.
    void Alt(const std::string& region, const std::string& slotOf, Painter p) {
        for (size_t i = 0; i < parts.size(); ++i)
            if (parts[i].slot == slotOf)
                alts.push_back({region, parts[i].bone, parts[i].w, parts[i].h, Facing(std::move(p)),
                                regionOffsets[i].first, regionOffsets[i].second});
    }
    // Sends bones first, then each part's region followed by the slot that shows it, then the
    // alternatives. The order of the Slot calls carries the drawing order over from parts.
    void ToBuilder(SkeletonBuilder& sb) const {
        // A bone without a parent is sent at 0, 0 whatever was stored for it; the others go out
        // with their offset from the parent, not their world position.
        for (const auto& b : bones) sb.Bone(b.name, b.parent, b.parent.empty() ? 0 : b.x, b.parent.empty() ? 0 : b.y);
        for (size_t i = 0; i < parts.size(); ++i) {
            sb.Region(parts[i].region, parts[i].w, parts[i].h, parts[i].paint, regionOffsets[i].first,
                      regionOffsets[i].second);
            sb.Slot(parts[i].slot, parts[i].bone, parts[i].region);
        }
        for (const auto& a : alts) sb.Region(a.name, a.w, a.h, a.paint, a.x, a.y);
    }
    std::vector<RigBone> bones;
    // Positions in here are measured from the skeleton's origin, which lets PaintMonsterPose place
    // the pictures without walking the bones.
    std::vector<RigPart> parts;
    // The same parts measured from their bones, which is the form the SkeletonBuilder gets.
    std::vector<std::pair<double, double>> regionOffsets;
    std::vector<AltRegion> alts;

private:
    // An unknown name falls back to the first bone, so a misspelt bone hangs its part on the root
    // instead of stopping the run. At least one bone must exist, as front() on an empty vector is
    // undefined.
    const RigBone& Find(const std::string& n) const {
        for (const auto& b : bones)
            if (b.name == n) return b;
        return bones.front();
    }
    // Wraps a painter so that it draws mirrored within its own box. A point x lands on w - x: in a
    // box 100 wide, 20 goes to 80. The translation has to come before the scale, otherwise the
    // picture would end up left of the box.
    Painter Facing(Painter p) const {
        if (_f > 0) return p;
        // The lambda holds its own copy of the painter, because it runs long after this call has
        // returned.
        return [p](cairo_t* cr, double w, double h) {
            cairo_translate(cr, w, 0);
            cairo_scale(cr, -1, 1);
            p(cr, w, h);
        };
    }
    int _f;
};

// ---- the animals ----

struct Animal {
    const char* spine;
    Build build;
    Gait gait;
    Head head;
    Horns horns;
    Tail tail;
    Coat coat;
    Foot foot;
    // Colours as 0xRRGGBB; DesignFor turns them into Rgb. The rows of kAnimals are filled by
    // position, so a field added or moved here shifts the values of all the rows.
    uint32_t body, belly, accent;
    // Factors on the base sizes in LayoutFor, with 1.0 as the plain size. headSize also scales the
    // details drawn on the head and the boxes of the eyes and the mouth.
    double bodyW, bodyH, armLen, legLen, limbThick, headSize;
    int eyes;
    bool fangs;
    // These two come last because they have defaults and most rows leave them out. A row that
    // wants a lean has to write the eye colour as well, as zig_raptor does with plain white.
    uint32_t eyeWhite = 0xFFFFFF;
    double lean = 0;
};

// One line per monster of the table, by its skeleton name; rows not listed take one by index.
const Animal kAnimals[] = {
    {"stompy", Build::Biped, Gait::Stomp, Head::Snout, Horns::Crest, Tail::Lizard, Coat::Spots, Foot::Paw, 0x7ED957,
     0xFFF1C9, 0x2F9E44, 1.0, 1.0, 0.8, 1.0, 1.1, 1.0, 2, true},
    {"goldclaw", Build::Biped, Gait::Stomp, Head::Snout, Horns::Horns, Tail::Spiky, Coat::Plates, Foot::Paw, 0xE8590C,
     0xFFE8A3, 0xFFD43B, 1.1, 1.05, 0.9, 0.95, 1.15, 1.0, 2, true},
    {"sunny_roar", Build::Beast, Gait::Gallop, Head::Round, Horns::Mane, Tail::Tufted, Coat::Plain, Foot::Paw, 0xFFC43D,
     0xFFF3D6, 0xE8590C, 1.0, 1.0, 1.0, 1.0, 1.1, 1.05, 2, true},
    {"dusk_hopper", Build::Biped, Gait::Hop, Head::Snout, Horns::TallEars, Tail::Lizard, Coat::Plain, Foot::Paw,
     0xB5838D, 0xFFE5D9, 0x6D597A, 0.9, 1.05, 0.7, 1.25, 1.05, 0.9, 2, false},
    {"night_prowler",
     Build::Beast,
     Gait::Gallop,
     Head::Round,
     Horns::CatEars,
     Tail::Long,
     Coat::Plain,
     Foot::Paw,
     0x3C3A6B,
     0x5E5B9A,
     0x9D8DF1,
     1.05,
     0.85,
     1.1,
     1.1,
     0.85,
     0.9,
     2,
     true,
     0xFFE066},  // eyes that glow
    {"puddle_toad", Build::Ball, Gait::Hop, Head::Wide, Horns::None, Tail::None, Coat::Spots, Foot::Webbed, 0x66A80F,
     0xE9FAC8, 0x2B8A3E, 1.25, 0.9, 0.8, 0.8, 1.2, 1.15, 2, false},
    {"frosty_yeti", Build::Biped, Gait::Knuckle, Head::Ape, Horns::Horns, Tail::None, Coat::Fur, Foot::Hand, 0xE7F5FF,
     0xA5D8FF, 0x74C0FC, 1.2, 1.1, 1.3, 0.85, 1.3, 1.0, 2, true},
    {"voltback", Build::Beast, Gait::Gallop, Head::Snout, Horns::None, Tail::Spiky, Coat::Plates, Foot::Paw, 0x7048E8,
     0xD0BFFF, 0xFFE066, 1.15, 1.0, 0.9, 0.9, 1.2, 0.95, 2, false},
    {"lucky_hatch", Build::Ball, Gait::Waddle, Head::Beak, Horns::Antenna, Tail::None, Coat::Shell, Foot::Webbed,
     0xFFE066, 0xFFF9DB, 0xFF922B, 1.0, 1.0, 0.6, 0.75, 0.9, 1.1, 2, false},
    {"titan_ape", Build::Biped, Gait::Knuckle, Head::Ape, Horns::RoundEars, Tail::None, Coat::Fur, Foot::Hand, 0x5C4B51,
     0xC9ADA7, 0x3D3033, 1.3, 1.15, 1.45, 0.8, 1.45, 0.95, 2, true},
    {"zig_raptor", Build::Biped, Gait::Stomp, Head::Snout, Horns::Crest, Tail::Lizard, Coat::Stripes,
     Foot::Paw,    0x20C997,     0xE6FCF5,    0x087F5B,    1.15,         0.78,         0.55,
     1.35,         0.85,         0.9,         2,           true,         0xFFFFFF,     1.0},
    {"ironhide_rhino", Build::Beast, Gait::Gallop, Head::Snout, Horns::NoseHorn, Tail::Tufted, Coat::Plates, Foot::Hoof,
     0x868E96, 0xDEE2E6, 0x495057, 1.25, 1.15, 0.85, 0.85, 1.45, 1.05, 2, false},
    {"slick_monkey", Build::Biped, Gait::Knuckle, Head::Ape, Horns::RoundEars, Tail::Curly, Coat::Plain, Foot::Hand,
     0xC8773A, 0xFFE3C2, 0x8A4B1C, 0.85, 0.9, 1.35, 0.9, 0.9, 0.95, 2, false},
    {"ram_bull", Build::Beast, Gait::Gallop, Head::Snout, Horns::RamHorns, Tail::Tufted, Coat::Fur, Foot::Hoof,
     0xA0522D, 0xF1D3B3, 0x5C2E12, 1.15, 1.1, 0.95, 0.9, 1.3, 1.0, 2, false},
    {"bounce_bunny", Build::Ball, Gait::Hop, Head::Round, Horns::BunnyEars, Tail::Fluffy, Coat::Plain, Foot::Paw,
     0xFFA8C5, 0xFFF0F6, 0xF06595, 0.95, 1.0, 0.7, 0.9, 0.95, 1.05, 2, false},
    {"turbo_cheetah", Build::Beast, Gait::Gallop, Head::Round, Horns::CatEars, Tail::Long, Coat::Spots, Foot::Paw,
     0xFAB005, 0xFFF3BF, 0x5C3D00, 0.95, 0.8, 1.2, 1.2, 0.8, 0.85, 2, true},
};

// ---- where the parts sit (skeleton pixels, y up, feet at 0) ----

struct Layout {
    // Sizes in whole pixels, because they become picture sizes. The body's picture is made 40
    // larger each way in BuildRig, which leaves room for outlines and plates.
    int bodyW, bodyH, headW, headH, legW, legH, armW, armH;
    // The joint heights are measured from the ground, except eyeY and mouthY, which are measured
    // from the head bone. The suffix f is the near limb, drawn in front of the body, and b the far
    // one, drawn behind it.
    double bodyY, headX, headY, legXf, legXb, legY, armXf, armXb, armY, tailX, tailY, eyeY, mouthY;
};

Layout LayoutFor(const MonsterDesign& d) {
    Layout l{};
    const double hs = d.headSize;
    l.headW = int(220 * hs);
    l.headH = int(230 * hs);
    l.legW = int(66 * d.limbThick);
    l.armW = int(56 * d.limbThick);
    switch (d.build) {
        case Build::Biped:
            l.bodyW = int(200 * d.bodyW);
            l.bodyH = int(190 * d.bodyH);
            l.legH = int(86 * d.legLen);
            l.armH = int(88 * d.armLen);
            // The hip sits below the full leg height because the leg's picture hangs past its
            // pivot. For stompy: legH 86 gives legY 63.98, and with bodyH 190 bodyY becomes 63.98
            // + 85.5 = 149.48.
            l.legY = l.legH * 0.744;
            l.bodyY = l.legY + l.bodyH * 0.45;
            // A leaning runner (a raptor) carries its head out in front and its tail level behind.
            l.headX = 6 + d.lean * l.bodyW * 0.45;
            l.headY = l.bodyY + l.bodyH * (0.43 - d.lean * 0.1);
            l.legXf = 38 * d.bodyW;
            l.legXb = -34 * d.bodyW;
            l.armXf = 58 * d.bodyW + d.lean * 30;
            l.armXb = -48 * d.bodyW;
            l.armY = l.bodyY + l.bodyH * 0.14;
            l.tailX = -60 * d.bodyW;
            // The lean cancels the drop of the tail: at 0 the tail joins 45 below the body's
            // middle, at 1 exactly level with it.
            l.tailY = l.bodyY - 45 * (1 - d.lean);
            break;
        case Build::Beast:
            // A long body on four legs: the arms are the front legs and reach the ground too.
            l.bodyW = int(270 * d.bodyW);
            l.bodyH = int(150 * d.bodyH);
            l.legH = int(96 * d.legLen);
            l.armH = l.legH;
            // Hips and shoulders get one height and armH equals legH, so all four feet reach the
            // same ground line. For voltback: legH 86 gives 68.8, and the body's middle lies at
            // 68.8 + 150 * 0.22 = 101.8.
            l.legY = l.armY = l.legH * 0.8;
            l.bodyY = l.legY + l.bodyH * 0.22;
            l.headX = l.bodyW * 0.42;
            l.headY = l.bodyY + l.bodyH * 0.05;
            // Both hind legs sit behind the middle and both front legs ahead of it. Within a pair
            // the near leg stands a tenth of the body's length further forward, so the far one
            // shows behind it.
            l.legXf = -l.bodyW * 0.22;
            l.legXb = -l.bodyW * 0.32;
            l.armXf = l.bodyW * 0.28;
            l.armXb = l.bodyW * 0.18;
            l.tailX = -l.bodyW * 0.42;
            l.tailY = l.bodyY + l.bodyH * 0.05;
            break;
        case Build::Ball:
            l.bodyW = int(230 * d.bodyW);
            l.bodyH = int(200 * d.bodyH);
            l.legH = int(70 * d.legLen);
            l.armH = int(70 * d.armLen);
            l.legY = l.legH * 0.744;
            // The body sits lower over the hip than a biped's, and the head only 0.22 of the body
            // height above its middle, so the two nearly merge. For lucky_hatch: legH 52, legY
            // 38.69, bodyY 114.69 and headY 158.69.
            l.bodyY = l.legY + l.bodyH * 0.38;
            l.headX = 4;
            l.headY = l.bodyY + l.bodyH * 0.22;
            l.legXf = 44 * d.bodyW;
            l.legXb = -40 * d.bodyW;
            l.armXf = 78 * d.bodyW;
            l.armXb = -70 * d.bodyW;
            l.armY = l.bodyY - l.bodyH * 0.02;
            l.tailX = -l.bodyW * 0.45;
            l.tailY = l.bodyY - l.bodyH * 0.2;
            break;
    }
    l.eyeY = 112 * hs;
    l.mouthY = 50 * hs;
    return l;
}

// ---- part painters (each draws facing right, y down, within its own w x h box) ----

void PaintFur(cairo_t* cr, double cx, double cy, double rx, double ry, int tufts) {
    // An ellipse with a tufted edge.
    for (int i = 0; i <= tufts * 2; ++i) {
        // Steps twice per tuft and alternates between 1.1 and 1.0 times the radius. With 14 tufts
        // that is 28 steps; the last point falls on the first.
        const double a = 2 * kPi * i / (tufts * 2.0), k = i % 2 ? 1.0 : 1.1;
        const double x = cx + std::cos(a) * rx * k, y = cy + std::sin(a) * ry * k;
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    // Just leaves a closed path behind. The caller fills it, exactly as it would after Ellipse.
    cairo_close_path(cr);
}

// Draws from back to front: plates, body, belly, coat pattern, shine. The plates come first so
// that the body covers their roots.
void PaintBody(cairo_t* cr, const MonsterDesign& d, double w, double h) {
    // 0.42 of the box leaves a margin for outlines. For stompy the box is 240 wide, so rx is 100.8
    // and the body comes out about 202 wide, close to the bodyW of 200 that the joints were placed
    // for.
    const double cx = w / 2, cy = h / 2, rx = w * 0.42, ry = h * 0.42;
    const bool beast = d.build == Build::Beast;
    if (d.coat == Coat::Plates || d.tail == Tail::Spiky) {
        // Plates or spines along the back (the upper left for a biped, the top for a beast).
        const int n = beast ? 5 : 4;
        for (int i = 0; i < n; ++i) {
            // y points down here, so angles between pi and 2 pi lie on the upper half. A beast's
            // five run from 1.15 to 1.83 pi, spread evenly over the top; a biped's four run from
            // 1.05 to 1.56 pi, down the back on the left.
            const double a = beast ? kPi * (1.15 + i * 0.17) : kPi * (1.05 + i * 0.17);
            const double bx = cx + std::cos(a) * rx * 0.92, by = cy + std::sin(a) * ry * 0.92;
            // The coat decides the shape even when the tail is spiky too: plates are longer and
            // get a blunt end 16 wide, while spines run to a point.
            const double len = d.coat == Coat::Plates ? 34 : 24;
            const double tx = cx + std::cos(a) * (rx + len), ty = cy + std::sin(a) * (ry + len);
            cairo_move_to(cr, bx + std::sin(a) * 16, by - std::cos(a) * 16);
            if (d.coat == Coat::Plates) cairo_line_to(cr, tx + std::sin(a) * 8, ty - std::cos(a) * 8);
            cairo_line_to(cr, tx, ty);
            if (d.coat == Coat::Plates) cairo_line_to(cr, tx - std::sin(a) * 8, ty + std::cos(a) * 8);
            cairo_line_to(cr, bx - std::sin(a) * 16, by + std::cos(a) * 16);
            cairo_close_path(cr);
            FillShaded(cr, d.accent, ty, by, 4);
        }
    }
    // Either branch leaves one path with the same centre and radii, so the fill below serves both.
    if (d.coat == Coat::Fur) PaintFur(cr, cx, cy, rx, ry, 14);
    else Ellipse(cr, cx, cy, rx, ry);
    FillShaded(cr, d.body, cy - ry, cy + ry, 5);
    // Belly or chest on the side the animal faces.
    if (beast) Ellipse(cr, cx + rx * 0.15, cy + ry * 0.45, rx * 0.7, ry * 0.45);
    else Ellipse(cr, cx + rx * 0.22, cy + ry * 0.15, rx * 0.62, ry * 0.68);
    FillShaded(cr, d.belly, cy - ry * 0.3, cy + ry, 0);
    switch (d.coat) {
        case Coat::Spots: {
            // Seeding from the body colour makes the spots depend on the animal alone. The
            // skeleton's picture and the standing pose therefore get the same pattern, whichever
            // job runs first.
            Rng rng(static_cast<uint64_t>(d.body.r * 997 + d.body.g * 131 + d.body.b * 17));
            for (int i = 0; i < 9; ++i) {
                const double a = rng.Uniform(0, 2 * kPi), r = rng.Uniform(0.2, 0.8);
                // On a beast the spots are flattened and lifted towards the back: at the largest r
                // of 0.8 they stay between 0.68 ry above the middle and 0.28 ry below it.
                const double sx = cx + std::cos(a) * rx * r,
                             sy = cy + std::sin(a) * ry * r * (beast ? 0.6 : 1) - (beast ? ry * 0.2 : 0);
                Ellipse(cr, sx, sy, 9 + rng.Uniform(0, 6), 7 + rng.Uniform(0, 5));
                SetColor(cr, d.accent, 0.85);
                cairo_fill(cr);
            }
            break;
        }
        case Coat::Stripes:
            for (int i = 0; i < 5; ++i) {
                // Five stripes, from 0.7 rx behind the middle to 0.5 rx in front of it, each
                // closed into a thin wavy shape that ends near the middle of the body.
                const double x = cx - rx * 0.7 + i * rx * 0.3;
                cairo_move_to(cr, x - 6, cy - ry * 0.95);
                cairo_curve_to(cr, x + 8, cy - ry * 0.5, x - 8, cy - ry * 0.2, x + 4, cy + ry * 0.1);
                cairo_line_to(cr, x + 10, cy - ry * 0.2);
                cairo_curve_to(cr, x + 2, cy - ry * 0.5, x + 16, cy - ry * 0.7, x + 8, cy - ry * 0.95);
                cairo_close_path(cr);
                SetColor(cr, d.accent, 0.8);
                cairo_fill(cr);
            }
            break;
        case Coat::Plates:
            // Armour bands across the back.
            for (int i = 0; i < 3; ++i) {
                const double x = cx - rx * 0.45 + i * rx * 0.38;
                cairo_move_to(cr, x, cy - ry * 0.9);
                cairo_curve_to(cr, x + 14, cy - ry * 0.4, x + 14, cy + ry * 0.1, x + 4, cy + ry * 0.4);
                // The bands are open strokes in a darker body colour, so they follow the palette
                // with no colour of their own in the table.
                SetColor(cr, d.body.Darker(0.35), 0.7);
                cairo_set_line_width(cr, 5);
                cairo_stroke(cr);
            }
            break;
        case Coat::Shell: {
            // The lower half still in its egg shell, with a zigzag rim.
            const double top = cy + ry * 0.05;
            cairo_move_to(cr, cx - rx * 1.02, top);
            // Eight steps of 0.255 rx cross from one side to the other. Odd points rise 18 above
            // the rim and even ones drop 6 below it, so the rim ends low on the right.
            for (int i = 1; i <= 8; ++i) cairo_line_to(cr, cx - rx * 1.02 + i * rx * 2.04 / 8, top + (i % 2 ? -18 : 6));
            cairo_line_to(cr, cx + rx * 0.95, cy + ry * 0.7);
            cairo_curve_to(cr, cx + rx * 0.6, cy + ry * 1.1, cx - rx * 0.6, cy + ry * 1.1, cx - rx * 0.95,
                           cy + ry * 0.7);
            cairo_close_path(cr);
            // Opaque, so the shell hides the lower part of the body and belly painted before it.
            // This is why the pattern has to come after them.
            FillShaded(cr, Rgb::Hex(0xFFFDF5), top - 18, cy + ry, 4);
            for (int i = 0; i < 3; ++i) {
                Ellipse(cr, cx - rx * 0.5 + i * rx * 0.45, cy + ry * 0.6, 10, 7);
                SetColor(cr, Rgb::Hex(0x8CE99A), 0.8);
                cairo_fill(cr);
            }
            break;
        }
        case Coat::Fur:
        case Coat::Plain: break;
    }
    Gloss(cr, cx - rx * 0.4, cy - ry * 0.55, rx * 0.3, ry * 0.18, 0.5);
}

// top is the upper edge of the skull and hw its full width, as PaintHead passes twice its radius.
// PaintHead calls this before it paints the skull, so the roots drawn 30 to 40 * s below top
// disappear behind the head.
void PaintHorns(cairo_t* cr, const MonsterDesign& d, double cx, double top, double hw, double s) {
    switch (d.horns) {
        case Horns::None:
        case Horns::NoseHorn:  // on the snout, drawn with the head
        case Horns::Mane: return;
        case Horns::Horns:
            // k picks the side, -1 for left and 1 for right. Terms with k mirror the curve, while
            // the plain ones keep the base at the same width on both sides.
            for (int k : {-1, 1}) {
                const double bx = cx + k * hw * 0.4;
                cairo_move_to(cr, bx - 14 * s, top + 36 * s);
                cairo_curve_to(cr, bx - 8 * s + k * 6 * s, top + 10 * s, bx + k * 16 * s, top - 2 * s, bx + k * 22 * s,
                               top - 16 * s);
                cairo_curve_to(cr, bx + k * 10 * s, top + 5 * s, bx + 18 * s, top + 20 * s, bx + 14 * s, top + 38 * s);
                cairo_close_path(cr);
                FillShaded(cr, Rgb::Hex(0xFFF3D6), top - 16 * s, top + 36 * s, 4);
            }
            return;
        case Horns::RamHorns:
            // Heavy horns curling down beside the head.
            for (int k : {-1, 1}) {
                const double bx = cx + k * hw * 0.36, by = top + 56 * s;  // inside the picture's edge
                // Starts the circle as a separate path. Without it cairo would draw a line from
                // the previous point to the start of the arc.
                cairo_new_sub_path(cr);
                cairo_arc(cr, bx, by, 36 * s, 0, 2 * kPi);
                cairo_new_sub_path(cr);
                cairo_arc_negative(cr, bx, by, 15 * s, 2 * kPi, 0);
                // With the even-odd rule the inner circle becomes a hole in the outer one, leaving
                // a ring from 15 to 36 * s.
                cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
                FillShaded(cr, Rgb::Hex(0xE9D8A6), by - 36 * s, by + 36 * s, 4);
                // The rule is part of the cairo state and would stay on for the skull and muzzle
                // painted later on the same context, so it is set back to the default.
                cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            }
            return;
        case Horns::Antenna:
            // A tuft of three feathers.
            for (int k = -1; k <= 1; ++k) {
                const double bx = cx + k * 10 * s;
                cairo_move_to(cr, bx, top + 30 * s);
                cairo_curve_to(cr, bx + k * 10 * s, top + 5 * s, bx + k * 20 * s, top - 8 * s, bx + k * 16 * s,
                               top - 20 * s);
                SetColor(cr, d.accent);
                cairo_set_line_width(cr, 9 * s);
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                cairo_stroke(cr);
            }
            return;
        case Horns::CatEars:
        case Horns::BunnyEars:
        case Horns::TallEars: {
            // The longest ears need the room that Crown adds. For bounce_bunny, s is 1.05 and top
            // arrives as 136.75; the ear is 131.25 long, so its tip ends 5.5 below the picture's
            // edge.
            const double len = (d.horns == Horns::BunnyEars ? 125 : d.horns == Horns::TallEars ? 80 : 42) * s;
            const double half = (d.horns == Horns::CatEars ? 26 : 20) * s;
            for (int k : {-1, 1}) {
                const double bx = cx + k * hw * (d.horns == Horns::CatEars ? 0.34 : 0.22);
                const double tip = bx + k * (d.horns == Horns::CatEars ? 14 : 8) * s;
                cairo_move_to(cr, bx - half, top + 40 * s);
                // A cat's ear has two straight sides meeting in a point. The other two kinds share
                // a curve with a rounded tip and differ just in length.
                if (d.horns == Horns::CatEars) {
                    cairo_line_to(cr, tip, top - len);
                    cairo_line_to(cr, bx + half, top + 40 * s);
                } else {
                    cairo_curve_to(cr, bx - half, top - len * 0.5, tip - half * 0.6, top - len, tip, top - len);
                    cairo_curve_to(cr, tip + half * 0.6, top - len, bx + half, top - len * 0.5, bx + half,
                                   top + 40 * s);
                }
                cairo_close_path(cr);
                FillShaded(cr, d.body, top - len, top + 40 * s, 4);
                // The pink inner ear reaches 0.7 of the length and less than half the width, so a
                // rim in the body colour stays visible around it.
                cairo_move_to(cr, bx - half * 0.45, top + 30 * s);
                cairo_line_to(cr, tip, top - len * 0.7);
                cairo_line_to(cr, bx + half * 0.45, top + 30 * s);
                cairo_close_path(cr);
                SetColor(cr, Rgb::Hex(0xFFB3C7), 0.9);
                cairo_fill(cr);
            }
            return;
        }
        case Horns::RoundEars:
            for (int k : {-1, 1}) {
                const double ex = cx + k * hw * 0.5, ey = top + 62 * s;
                Ellipse(cr, ex, ey, 22 * s, 24 * s);
                FillShaded(cr, d.body, ey - 24 * s, ey + 24 * s, 4);
                Ellipse(cr, ex, ey, 12 * s, 14 * s);
                SetColor(cr, d.belly);
                cairo_fill(cr);
            }
            return;
        case Horns::Crest:
            for (int i = -2; i <= 2; ++i) {
                const double bx = cx + i * 16 * s - 10 * s;
                cairo_move_to(cr, bx - 11 * s, top + 30 * s);
                // The middle spike rises 22 * s above the skull and each step outwards takes off 9
                // * s, giving 13 and then 4. The whole row sits 10 * s behind the middle.
                cairo_line_to(cr, bx - 8 * s + i * 3 * s, top - 22 * s + std::abs(i) * 9 * s);
                cairo_line_to(cr, bx + 11 * s, top + 30 * s);
                cairo_close_path(cr);
                FillShaded(cr, d.accent, top - 22 * s, top + 30 * s, 3.5);
            }
            return;
    }
}

// Room above the skull for ears that stand tall; the head's picture grows upward by it.
double Crown(const MonsterDesign& d) {
    // PaintHead lowers the skull by this amount and BuildRig makes the picture taller by it, so
    // the skull keeps its size. For bounce_bunny: 95 * 1.05 = 99.75, cut to 99, and the picture
    // grows from 241 to 340.
    if (d.horns == Horns::BunnyEars) return 95 * d.headSize;
    if (d.horns == Horns::TallEars) return 45 * d.headSize;
    return 0;
}

// Paints the mane first, then the horns or ears, then the skull with its face, so each layer
// covers the roots of the one before. Eyes and mouth are missing here because they are slots of
// their own that the animations swap.
void PaintHead(cairo_t* cr, const MonsterDesign& d, double w, double h) {
    const double s = d.headSize;
    // The top 40 * s stay free for horns, plus the Crown for tall ears, and the skull is centred
    // in what is left. With headSize 1 and no tall ears the box is 220 x 230, so top is 40, cy
    // 135, rx 92.4 and ry 87.4.
    const double cx = w / 2, top = 40 * s + Crown(d), cy = top + (h - top) * 0.5, rx = w * 0.42, ry = (h - top) * 0.46;
    if (d.horns == Horns::Mane) {
        // A lion's mane: a tufted ring behind the head.
        PaintFur(cr, cx, cy + ry * 0.1, rx * 1.25, ry * 1.2, 20);
        FillShaded(cr, d.accent, cy - ry * 1.2, cy + ry * 1.3, 5);
    }
    PaintHorns(cr, d, cx, top - 5, rx * 2, s);
    switch (d.head) {
        case Head::Wide:
            // A toad's flat wide head with eye bumps on top.
            for (double k : {-0.45, 0.5}) {
                // The bumps go down first, so the wide skull drawn next covers their lower halves
                // and they read as part of it.
                Ellipse(cr, cx + rx * k, cy - ry * 0.55, rx * 0.36, ry * 0.36);
                FillShaded(cr, d.body, cy - ry * 0.9, cy - ry * 0.2, 5);
            }
            Ellipse(cr, cx, cy + ry * 0.15, rx * 1.08, ry * 0.72);
            FillShaded(cr, d.body, cy - ry * 0.6, cy + ry * 0.9, 5);
            Ellipse(cr, cx + rx * 0.1, cy + ry * 0.5, rx * 0.8, ry * 0.3);
            FillShaded(cr, d.belly, cy + ry * 0.2, cy + ry * 0.8, 0);
            break;
        case Head::Snout:
            // A round skull and a long muzzle reaching forward.
            Ellipse(cr, cx - rx * 0.12, cy - ry * 0.1, rx * 0.85, ry * 0.82);
            FillShaded(cr, d.body, cy - ry * 0.92, cy + ry * 0.7, 5);
            // The muzzle reaches from 0.2 rx behind the middle to a full rx in front of it. It
            // overlaps the skull, which was set back by 0.12 rx to make room.
            RoundRect(cr, cx - rx * 0.2, cy + ry * 0.05, rx * 1.2, ry * 0.78, ry * 0.38);
            FillShaded(cr, d.body, cy + ry * 0.05, cy + ry * 0.83, 5);
            RoundRect(cr, cx - rx * 0.1, cy + ry * 0.42, rx * 1.08, ry * 0.4, ry * 0.2);
            FillShaded(cr, d.belly, cy + ry * 0.42, cy + ry * 0.82, 0);
            for (double k : {0.62, 0.82}) {
                Ellipse(cr, cx + rx * k, cy + ry * 0.2, 5 * s, 4 * s);
                SetColor(cr, d.body.Darker(0.5));
                cairo_fill(cr);
            }
            if (d.horns == Horns::NoseHorn) {
                // A big horn curving up from the end of the snout, a small one behind it.
                const double tipY = std::max(4.0, cy - ry * 1.5);
                // The small rear horn is drawn first, so the big one overlaps it. size scales both
                // height and width: the small one reaches 45% of the way up to tipY.
                for (auto [base, size] : {std::pair{0.38, 0.45}, std::pair{0.66, 1.0}}) {
                    const double x0 = cx + rx * base, x1 = x0 + rx * 0.34 * size + rx * 0.12, y0 = cy + ry * 0.1;
                    const double ty = y0 - (y0 - tipY) * size;
                    cairo_move_to(cr, x0, y0);
                    cairo_curve_to(cr, x0 + rx * 0.05, y0 - (y0 - ty) * 0.5, x1 - rx * 0.1, ty + (y0 - ty) * 0.2,
                                   x1 - rx * 0.2 * size, ty);
                    cairo_curve_to(cr, x1, ty + (y0 - ty) * 0.35, x1, y0 - (y0 - ty) * 0.2, x1, y0);
                    cairo_close_path(cr);
                    FillShaded(cr, Rgb::Hex(0xF1E6C8), ty, y0, 4);
                }
            }
            break;
        case Head::Ape:
        case Head::Round:
        case Head::Beak:
            // A slightly pear-shaped head, wider at the cheeks.
            cairo_move_to(cr, cx, cy - ry);
            cairo_curve_to(cr, cx + rx * 0.9, cy - ry, cx + rx * 1.05, cy - ry * 0.1, cx + rx, cy + ry * 0.35);
            cairo_curve_to(cr, cx + rx * 0.9, cy + ry * 1.0, cx - rx * 0.9, cy + ry * 1.0, cx - rx, cy + ry * 0.35);
            cairo_curve_to(cr, cx - rx * 1.05, cy - ry * 0.1, cx - rx * 0.9, cy - ry, cx, cy - ry);
            cairo_close_path(cr);
            if (d.coat == Coat::Fur) {
                // Fur throws away the smooth outline just built and puts a tufted one in its
                // place. Without the new path both outlines would be filled together.
                cairo_new_path(cr);
                PaintFur(cr, cx, cy + ry * 0.05, rx, ry, 12);
            }
            FillShaded(cr, d.body, cy - ry, cy + ry, 5);
            // A beaked head matches neither branch and keeps a plain face, since the beak is
            // painted on the mouth slot.
            if (d.head == Head::Ape) {
                // A bare face: a mask around the eyes and a wide muzzle under a heavy brow.
                Ellipse(cr, cx + rx * 0.12, cy + ry * 0.05, rx * 0.66, ry * 0.55);
                FillShaded(cr, d.belly, cy - ry * 0.5, cy + ry * 0.6, 0);
                Ellipse(cr, cx + rx * 0.16, cy + ry * 0.5, rx * 0.56, ry * 0.36);
                FillShaded(cr, d.belly.Lighter(0.2), cy + ry * 0.14, cy + ry * 0.86, 2);
            } else if (d.head == Head::Round) {
                Ellipse(cr, cx + rx * 0.22, cy + ry * 0.45, rx * 0.62, ry * 0.42);
                FillShaded(cr, d.belly, cy + ry * 0.05, cy + ry * 0.85, 0);
            }
            // The cheeks lie at -0.45 and 0.85 of rx, so their middle is shifted 0.2 rx forward,
            // in keeping with a face turned to the right.
            for (double k : {-0.45, 0.85}) {
                Ellipse(cr, cx + rx * k, cy + ry * 0.3, rx * 0.14, ry * 0.09);
                SetColor(cr, Rgb::Hex(0xFF6B8B), 0.45);
                cairo_fill(cr);
            }
            break;
    }
    // One spot at the back of the skull ties the head to the spotted body. The wide head is left
    // out because its eye bumps take up that place.
    if (d.coat == Coat::Spots && d.head != Head::Wide) {
        Ellipse(cr, cx - rx * 0.5, cy - ry * 0.4, 10 * s, 8 * s);
        SetColor(cr, d.accent, 0.8);
        cairo_fill(cr);
    }
    Gloss(cr, cx - rx * 0.35, cy - ry * 0.6, rx * 0.3, ry * 0.16, 0.6);
}

// Eye positions inside the eye region (w x h), facing right.
std::vector<std::pair<double, double>> EyeSpots(const MonsterDesign& d, double w, double h) {
    // Counts other than 1 and 3 are treated as two eyes. The spots lean right of the centre
    // because the face is turned that way; with two eyes in a box 150 wide they lie at 45 and 111.
    if (d.eyes == 1) return {{w * 0.55, h * 0.5}};
    if (d.eyes == 3) return {{w * 0.25, h * 0.58}, {w * 0.55, h * 0.34}, {w * 0.82, h * 0.58}};
    return {{w * 0.3, h * 0.5}, {w * 0.74, h * 0.5}};
}

// Each mood becomes a picture of its own in BuildRig, all in the same box, so that an animation
// changes the look by swapping regions.
enum class EyeMood { Open, Closed, Shock, Dizzy };

void PaintEyes(cairo_t* cr, const MonsterDesign& d, double w, double h, EyeMood mood) {
    // More eyes mean smaller ones, so that they fit side by side. In the two-eyed box 70 high, r
    // is 23.8 and the brow's higher end lies at 35 - 29.75 = 5.25, still inside the picture.
    const double r = d.eyes == 1 ? h * 0.42 : d.eyes == 3 ? h * 0.26 : h * 0.34;
    for (auto [x, y] : EyeSpots(d, w, h)) {
        if (mood == EyeMood::Closed) {
            cairo_move_to(cr, x - r * 0.8, y + r * 0.1);
            cairo_curve_to(cr, x - r * 0.4, y - r * 0.6, x + r * 0.4, y - r * 0.6, x + r * 0.8, y + r * 0.1);
            SetColor(cr, Rgb::Hex(0x2B2D42));
            cairo_set_line_width(cr, r * 0.3);
            cairo_stroke(cr);
            // A closed eye is just the arch of the lid, so the white, pupil and brow are skipped
            // and the head's own colour shows through.
            continue;
        }
        Ellipse(cr, x, y, r * 0.92, r);
        FillShaded(cr, d.eyeColor, y - r, y + r, 4);
        if (mood == EyeMood::Shock) {
            // The two passes draw the two diagonals of a cross, and one stroke after the loop
            // paints both.
            for (int s : {-1, 1}) {
                cairo_move_to(cr, x - r * 0.45, y - s * r * 0.45);
                cairo_line_to(cr, x + r * 0.45, y + s * r * 0.45);
            }
            SetColor(cr, Rgb::Hex(0x2B2D42));
            cairo_set_line_width(cr, r * 0.26);
            cairo_stroke(cr);
        } else if (mood == EyeMood::Dizzy) {
            for (int i = 0; i < 28; ++i) {
                // A spiral out from the centre: by the last point, i = 27, the angle is 12.15
                // radians, almost two turns, and the radius 0.675 r, so it stays inside the white.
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

void PaintBeak(cairo_t* cr, double w, double h, bool open) {
    const double cx = w / 2, cy = h * 0.4;
    for (int k : {-1, 1}) {
        // A closed beak is a single piece. Only k = -1 is drawn then, with a gap of 0: a triangle
        // from the left edge at cy to cy + 0.256 h, with its point on the right at cy + 0.05 h.
        if (!open && k > 0) continue;
        const double gap = open ? h * 0.16 : 0;
        cairo_move_to(cr, cx - w * 0.3, cy - k * gap * 0.2);
        cairo_line_to(cr, cx + w * 0.42, cy + (open ? k * gap : 0) + h * 0.05);
        cairo_line_to(cr, cx - w * 0.3, cy + h * 0.32 * (open ? -k : 1) * 0.8);
        cairo_close_path(cr);
        FillShaded(cr, Rgb::Hex(0xFF922B), cy - h * 0.3, cy + h * 0.3, 3);
    }
}

// Painted twice per monster, closed for the part and open for its alternative. Both use the same
// box and centre line, so the mouth opens in place.
void PaintMouth(cairo_t* cr, const MonsterDesign& d, double w, double h, bool open) {
    // A beak leaves here, so the fangs flag has no effect on a beaked animal.
    if (d.head == Head::Beak) return PaintBeak(cr, w, h, open);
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
            // In the open mouth the fangs move closer together and up to 0.22 h above the centre
            // line, just inside the upper edge of the opening, which lies at 0.28 h. Their size is
            // fixed in pixels and doesn't follow the head.
            const double fx = cx + s * w * (open ? 0.12 : 0.2), fy = open ? cy - h * 0.22 : cy - h * 0.02;
            cairo_move_to(cr, fx - 7, fy);
            cairo_line_to(cr, fx + 7, fy);
            cairo_line_to(cr, fx, fy + 18);
            cairo_close_path(cr);
            FillFlat(cr, Rgb::Hex(0xFFFFFF), 2.5);
        }
}

void PaintLimb(cairo_t* cr, const MonsterDesign& d, double w, double h, bool leg) {
    // Pivot at the top centre; a rounded limb ending in a paw, hoof, webbed foot or hand.
    const bool standing = leg || d.build == Build::Beast;
    const double cx = w / 2, t = 6, thick = w * (standing ? 0.62 : 0.5);
    // The limb stops short of the box's bottom, by 18 when standing and 10 otherwise, so that the
    // foot painted afterwards covers its end.
    RoundRect(cr, cx - thick / 2, t, thick, h - t - (standing ? 18 : 10), thick / 2);
    FillShaded(cr, d.body.Darker(standing ? 0.08 : 0.0), t, h, 4.5);
    const double fy = h - (standing ? 20 : 16);
    switch (d.foot) {
        case Foot::Hoof:
            RoundRect(cr, cx - w * 0.38, fy - 14, w * 0.76, 30, 6);
            FillShaded(cr, Rgb::Hex(0x343A40), fy - 14, fy + 16, 3);
            break;
        case Foot::Webbed:
            cairo_move_to(cr, cx - w * 0.1, fy - 10);
            // Three toes, each with a point at fy + 16 and a notch at fy + 8, joined into one
            // outline.
            for (int i = 0; i < 3; ++i) {
                const double x = cx - w * 0.35 + i * w * 0.38;
                cairo_line_to(cr, x, fy + 16);
                cairo_line_to(cr, x + w * 0.2, fy + 8);
            }
            cairo_line_to(cr, cx + w * 0.3, fy - 10);
            cairo_close_path(cr);
            FillShaded(cr, d.accent, fy - 10, fy + 16, 3);
            break;
        case Foot::Hand:
        case Foot::Paw: {
            // A hand on an arm is a quarter larger than one on a leg. An ape thus shows heavy
            // fists while its feet keep the normal size.
            const double big = d.foot == Foot::Hand && !leg ? 1.25 : 1.0;
            Ellipse(cr, cx + (standing ? 8 : 0), fy, w * (standing ? 0.46 : 0.4) * big, (standing ? 16 : 15) * big);
            FillShaded(cr, (d.foot == Foot::Hand ? d.belly : d.body).Darker(0.12), fy - 16, fy + 16, 4.5);
            for (int i = -1; i <= 1; ++i) {
                // On a standing foot the toes shift with the paw by 8 and by another 0.18 w, which
                // puts them at its front edge. On a hanging arm they stay centred.
                const double x = cx + (standing ? 8 : 0) + i * w * 0.16 + (standing ? w * 0.18 : 0),
                             y = fy + (standing ? 8 : 11);
                Ellipse(cr, x, y, 5, 5);
                FillFlat(cr, d.foot == Foot::Hand ? d.belly.Darker(0.2) : Rgb::Hex(0xFFF8E7), 2);
            }
            break;
        }
    }
    if (d.coat == Coat::Fur) {
        // Three small notches down the rear edge, at a fixed spacing of 16 pixels, hint at fur
        // without a tufted outline.
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, cx - thick / 2, t + 14 + i * 16);
            cairo_line_to(cr, cx - thick / 2 - 7, t + 20 + i * 16);
            cairo_line_to(cr, cx - thick / 2, t + 26 + i * 16);
        }
        SetColor(cr, d.body.Darker(0.2));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    Gloss(cr, cx - thick * 0.15, t + (h - t) * 0.3, thick * 0.18, (h - t) * 0.2, 0.4);
}

void PaintTail(cairo_t* cr, const MonsterDesign& d, double w, double h) {
    // Pivot at the right end (where it joins the body); it sweeps to the left.
    const double bx = w - 10, by = h * 0.62;
    switch (d.tail) {
        case Tail::None: return;
        case Tail::Fluffy: {
            // The seed comes from the body colour, so the fluff has the same seed wherever this
            // animal is painted.
            Rng rng(static_cast<uint64_t>(d.body.r * 1000 + d.body.g * 100));
            Puff(cr, w - 34, by, 28, d.belly, 3, rng);
            return;
        }
        case Tail::Tufted:
        case Tail::Long:
        case Tail::Curly: {
            // A thin tail: a tuft at the end, a long cat's sweep, or a monkey's curl.
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_move_to(cr, bx, by);
            if (d.tail == Tail::Curly) {
                cairo_curve_to(cr, w * 0.5, by + 10, w * 0.2, by - 10, w * 0.25, h * 0.3);
                // The arc starts at angle pi, which is x = 0.36 w - 0.11 w = 0.25 w, exactly where
                // the curve before it ends. The curl thus joins on without a kink, and then goes
                // round four fifths of a turn.
                cairo_arc(cr, w * 0.36, h * 0.3, w * 0.11, kPi, 2.6 * kPi);
            } else if (d.tail == Tail::Long) {
                cairo_curve_to(cr, w * 0.55, by + 16, w * 0.2, by + 10, 14, h * 0.15);
            } else {
                cairo_curve_to(cr, w * 0.6, by + 8, w * 0.35, by, 26, h * 0.35);
            }
            SetColor(cr, d.body.Darker(0.45));
            cairo_set_line_width(cr, d.tail == Tail::Long ? 22 : 16);
            // The path is kept for a second, thinner stroke in the body colour. The difference of
            // 6 in width leaves a dark border of 3 on either side.
            cairo_stroke_preserve(cr);
            SetColor(cr, d.body);
            cairo_set_line_width(cr, d.tail == Tail::Long ? 16 : 10);
            cairo_stroke(cr);
            if (d.tail == Tail::Tufted) {
                Rng rng(static_cast<uint64_t>(d.body.g * 1000 + 7));
                // The tuft is centred on 26, 0.35 h, the end point of the curve above. Moving one
                // means moving the other.
                Puff(cr, 26, h * 0.35, 16, d.accent, 3, rng);
            }
            if (d.tail == Tail::Long && d.coat == Coat::Spots)
                for (int i = 0; i < 3; ++i) {
                    // The spots follow the sweep of the tail: 18 above by at the far end, then 12,
                    // then 6 near the body.
                    Ellipse(cr, w * (0.3 + i * 0.2), by - 2 - i * 2 - (2 - i) * 8, 4, 4);
                    SetColor(cr, d.accent);
                    cairo_fill(cr);
                }
            return;
        }
        case Tail::Spiky:
        case Tail::Lizard:
            cairo_move_to(cr, bx, by - 26);
            cairo_curve_to(cr, w * 0.55, by - 20, w * 0.25, by - 10, 12, h * 0.18);
            cairo_curve_to(cr, w * 0.3, by + 8, w * 0.6, by + 26, bx, by + 26);
            cairo_close_path(cr);
            FillShaded(cr, d.body, h * 0.15, by + 26, 4.5);
            if (d.tail == Tail::Spiky)
                for (int i = 0; i < 3; ++i) {
                    // The spines climb with the tail's upper edge: their bases lie 12 above by
                    // next to the body, then 29, then 46 towards the tip.
                    const double x = w * (0.3 + i * 0.2), y = by - 22 + i * 5 - (2 - i) * 12;
                    cairo_move_to(cr, x - 10, y + 6);
                    cairo_line_to(cr, x - 4, y - 16);
                    cairo_line_to(cr, x + 8, y + 4);
                    cairo_close_path(cr);
                    FillShaded(cr, d.accent, y - 16, y + 6, 3);
                }
            if (d.coat == Coat::Stripes)
                for (int i = 0; i < 3; ++i) {
                    const double x = w * (0.35 + i * 0.18);
                    cairo_move_to(cr, x, by - 20 + i * 4 - (2 - i) * 10);
                    cairo_line_to(cr, x + 4, by + 8);
                    SetColor(cr, d.accent, 0.8);
                    cairo_set_line_width(cr, 6);
                    cairo_stroke(cr);
                }
            return;
    }
}

// Puts the design together: bones first, then the parts from back to front. The names given here
// are the ones the animation functions use, so renaming a bone, slot or region means changing them
// as well.
void BuildRig(const MonsterDesign& d, Rig& rig) {
    const Layout l = LayoutFor(d);
    rig.Bone("root", "", 0, 0);
    // The chain splits the motion up: the animations shift "move" and turn or squash "spin". As
    // "spin" sits at the body's middle, a roll turns the animal about its centre and not about its
    // feet.
    rig.Bone("move", "root", 0, 0);
    rig.Bone("center", "move", 0, l.bodyY);
    rig.Bone("spin", "center", 0, 0);
    // LayoutFor gives heights from the ground, while a bone wants its offset from the parent.
    // bodyY is therefore taken off for all the bones hanging from "spin". For stompy's legs that
    // is 63.98 - 149.48 = -85.5.
    rig.Bone("tail", "spin", l.tailX, l.tailY - l.bodyY);
    rig.Bone("leg_b", "spin", l.legXb, l.legY - l.bodyY);
    rig.Bone("arm_b", "spin", l.armXb, l.armY - l.bodyY);
    rig.Bone("leg_f", "spin", l.legXf, l.legY - l.bodyY);
    rig.Bone("head", "spin", l.headX, l.headY - l.bodyY);
    rig.Bone("arm_f", "spin", l.armXf, l.armY - l.bodyY);
    auto dd = d;
    auto back = d;
    // The far limbs are painted 15% darker, which sets them apart from the near ones when they
    // cross.
    back.body = d.body.Darker(0.15);
    // Moves the picture down so that the bone lies 8 or 10 pixels below its upper edge, where the
    // limb turns. A leg 86 high has its centre 35 below the hip.
    const double legTop = -l.legH / 2.0 + 8, armTop = -l.armH / 2.0 + (d.build == Build::Beast ? 8 : 10);
    // Without a tail there is no part, yet the bone is made above in any case, so animations that
    // turn "tail" still find it.
    if (d.tail != Tail::None)
        rig.Part(
            "tail", "tail", 150, 110, [dd](cairo_t* cr, double w, double h) { PaintTail(cr, dd, w, h); }, -65, 10);
    rig.Part(
        "leg_b", "leg_b", l.legW, l.legH, [back](cairo_t* cr, double w, double h) { PaintLimb(cr, back, w, h, true); },
        0, legTop);
    rig.Part(
        "arm_b", "arm_b", l.armW, l.armH, [back](cairo_t* cr, double w, double h) { PaintLimb(cr, back, w, h, false); },
        0, armTop);
    rig.Part(
        "body", "spin", l.bodyW + 40, l.bodyH + 40, [dd](cairo_t* cr, double w, double h) { PaintBody(cr, dd, w, h); },
        0, 0);
    rig.Part(
        "leg_f", "leg_f", l.legW, l.legH, [dd](cairo_t* cr, double w, double h) { PaintLimb(cr, dd, w, h, true); }, 0,
        legTop);
    // The Crown is cut to whole pixels apart from headH, so it adds nothing at all for animals
    // without tall ears.
    const int headH = l.headH + static_cast<int>(Crown(d));
    // Places the head bone 42 * headSize above the picture's lower edge. Room added for ears
    // therefore grows upwards only: at headSize 1, a picture 230 high is centred 73 above the
    // bone, and one 95 taller still ends 42 below it.
    rig.Part(
        "head", "head", l.headW, headH, [dd](cairo_t* cr, double w, double h) { PaintHead(cr, dd, w, h); }, 8,
        headH / 2.0 - 42 * d.headSize);
    const int eyeW = int(150 * d.headSize), eyeH = int(70 * d.headSize), mouthW = int(110 * d.headSize),
              mouthH = int(64 * d.headSize);
    // A snout carries the mouth further forward and the eyes further back than a flat face does.
    const double eyeX = d.head == Head::Snout ? 4 : 22, mouthX = d.head == Head::Snout ? 40 : 28;
    const double eyeY = l.eyeY + (d.head == Head::Wide ? 34 * d.headSize : 0) - (d.head == Head::Snout ? 8 : 0);
    const double mouthY = l.mouthY + (d.head == Head::Snout ? 8 : 0);
    rig.Part(
        "eyes", "head", eyeW, eyeH, [dd](cairo_t* cr, double w, double h) { PaintEyes(cr, dd, w, h, EyeMood::Open); },
        eyeX, eyeY);
    // The alternatives take their size and offset from the "eyes" part, so they have to follow it.
    rig.Alt("eyes_closed", "eyes", [dd](cairo_t* cr, double w, double h) { PaintEyes(cr, dd, w, h, EyeMood::Closed); });
    rig.Alt("eyes_shock", "eyes", [dd](cairo_t* cr, double w, double h) { PaintEyes(cr, dd, w, h, EyeMood::Shock); });
    rig.Alt("eyes_dizzy", "eyes", [dd](cairo_t* cr, double w, double h) { PaintEyes(cr, dd, w, h, EyeMood::Dizzy); });
    rig.Part(
        "mouth", "head", mouthW, mouthH, [dd](cairo_t* cr, double w, double h) { PaintMouth(cr, dd, w, h, false); },
        mouthX, mouthY);
    rig.Alt("mouth_open", "mouth", [dd](cairo_t* cr, double w, double h) { PaintMouth(cr, dd, w, h, true); });
    // Added last so that the near arm passes in front of the body and the face.
    rig.Part(
        "arm_f", "arm_f", l.armW, l.armH, [dd](cairo_t* cr, double w, double h) { PaintLimb(cr, dd, w, h, false); }, 0,
        armTop);
}

// ---- animations (angles are for a right-facing monster; f mirrors them). Names and lengths are
// the same for every animal: the run waits on them. ----

void Blink(SkeletonAnim& a) { a.Region("eyes", {{0, "eyes"}, {1.25, "eyes_closed"}, {1.37, "eyes"}}); }

// The resting loop. All its tracks end on the value they start with, so it can repeat without a
// jump. f multiplies the angles alone: the shifts are vertical and the scaling is the same for
// both facings.
void AddIdle(SkeletonBuilder& sb, const MonsterDesign& d, double f) {
    auto& a = sb.Animation("loading", 1.6);
    // The eyes close from 1.25 to 1.37, a blink of 0.12, in all gaits. This works because none of
    // the cases below sets the "eyes" track.
    Blink(a);
    switch (d.gait) {
        case Gait::Stomp:
            a.Scale("spin", {{0, 1, 1, kSmooth}, {0.8, 0.97, 1.05, kSmooth}, {1.6, 1, 1}});
            a.Rotate("head", {{0, -3 * f, 0, kSmooth}, {0.8, 4 * f, 0, kSmooth}, {1.6, -3 * f}});
            a.Rotate("arm_f", {{0, 6 * f, 0, kSmooth}, {0.8, -10 * f, 0, kSmooth}, {1.6, 6 * f}});
            a.Rotate("arm_b", {{0, -8 * f, 0, kSmooth}, {0.8, 8 * f, 0, kSmooth}, {1.6, -8 * f}});
            a.Rotate("tail", {{0, 0, 0, kSmooth}, {0.4, 12 * f, 0, kSmooth}, {1.2, -10 * f, 0, kSmooth}, {1.6, 0}});
            return;
        case Gait::Hop:
            // A little hop on the spot, squashing as it lands, then a look around.
            a.Translate("move", {{0, 0, 0}, {0.3, 0, 0, kSmooth}, {0.5, 0, 30, kSmooth}, {0.7, 0, 0}, {1.6, 0, 0}});
            a.Scale("spin", {{0, 1, 1},
                             {0.3, 1.08, 0.9, kSmooth},
                             {0.5, 0.94, 1.08, kSmooth},
                             {0.7, 1.1, 0.88, kSmooth},
                             {0.9, 1, 1},
                             {1.6, 1, 1}});
            a.Rotate("head",
                     {{0, 0, 0}, {0.9, 0, 0, kSmooth}, {1.1, 8 * f, 0, kSmooth}, {1.4, -5 * f, 0, kSmooth}, {1.6, 0}});
            a.Rotate("leg_f", {{0, 0}, {0.4, -20 * f, 0, kSmooth}, {0.7, 0}});
            a.Rotate("leg_b", {{0, 0}, {0.4, -20 * f, 0, kSmooth}, {0.7, 0}});
            a.Rotate("tail", {{0, 0, 0, kSmooth}, {0.8, 10 * f, 0, kSmooth}, {1.6, 0}});
            return;
        case Gait::Knuckle:
            // Beats its chest, fists in turn.
            a.Scale("spin", {{0, 1, 1, kSmooth}, {0.8, 1.04, 1.04, kSmooth}, {1.6, 1, 1}});
            a.Rotate("head", {{0, 0, 0, kSmooth}, {0.3, 6 * f, 0, kSmooth}, {1.2, 6 * f, 0, kSmooth}, {1.6, 0}});
            // The arms alternate: while the near one is at 110 the far one is at -80, and at the
            // next key they change to 80 and -110. These keys have no smoothing, which keeps the
            // blows sharp.
            a.Rotate("arm_f", {{0, 0, 0, kSmooth},
                               {0.3, 110 * f},
                               {0.45, 80 * f},
                               {0.6, 110 * f},
                               {0.75, 80 * f},
                               {0.9, 110 * f, 0, kSmooth},
                               {1.3, 0},
                               {1.6, 0}});
            a.Rotate("arm_b", {{0, 0, 0, kSmooth},
                               {0.3, -80 * f},
                               {0.45, -110 * f},
                               {0.6, -80 * f},
                               {0.75, -110 * f},
                               {0.9, -80 * f, 0, kSmooth},
                               {1.3, 0},
                               {1.6, 0}});
            // The mouth is open from 0.3 to 1.0, which covers the whole beating.
            a.Region("mouth", {{0, "mouth"}, {0.3, "mouth_open"}, {1.0, "mouth"}});
            a.Rotate("tail", {{0, 0, 0, kSmooth}, {0.8, 15 * f, 0, kSmooth}, {1.6, 0}});
            return;
        case Gait::Gallop:
            // Breathes, sniffs the ground and swishes its tail; a maned cat throws its head up and roars.
            a.Scale("spin", {{0, 1, 1, kSmooth}, {0.8, 1.03, 0.97, kSmooth}, {1.6, 1, 1}});
            if (d.horns == Horns::Mane) {
                // The head stays up from 0.4 to 1.1, the same span for which the mouth is open, so
                // the two tracks have to be changed together.
                a.Rotate("head", {{0, 0, 0, kSmooth}, {0.4, 14 * f, 0, kSmooth}, {1.1, 12 * f, 0, kSmooth}, {1.6, 0}});
                a.Region("mouth", {{0, "mouth"}, {0.4, "mouth_open"}, {1.1, "mouth"}});
            } else {
                a.Rotate("head", {{0, 0, 0, kSmooth},
                                  {0.5, -14 * f, 0, kSmooth},
                                  {0.9, -10 * f, 0, kSmooth},
                                  {1.3, 4 * f, 0, kSmooth},
                                  {1.6, 0}});
            }
            a.Rotate("tail", {{0, 0, 0, kSmooth},
                              {0.4, 25 * f, 0, kSmooth},
                              {0.8, -15 * f, 0, kSmooth},
                              {1.2, 25 * f, 0, kSmooth},
                              {1.6, 0}});
            a.Rotate("arm_f", {{0, 0}, {1.0, 0, 0, kSmooth}, {1.15, 25 * f, 0, kSmooth}, {1.3, 0}});  // paws the ground
            return;
        case Gait::Waddle:
            // Rocks from side to side and flaps its little wings.
            a.Rotate("spin", {{0, -5 * f, 0, kSmooth}, {0.8, 5 * f, 0, kSmooth}, {1.6, -5 * f}});
            // Two quick flaps between 0.5 and 0.9, around the moment the body leans furthest at
            // 0.8. The far wing has the same times with opposite angles.
            a.Rotate("arm_f",
                     {{0, 0}, {0.5, 0, 0, kSmooth}, {0.6, 60 * f}, {0.7, 10 * f}, {0.8, 60 * f}, {0.9, 0}, {1.6, 0}});
            a.Rotate(
                "arm_b",
                {{0, 0}, {0.5, 0, 0, kSmooth}, {0.6, -60 * f}, {0.7, -10 * f}, {0.8, -60 * f}, {0.9, 0}, {1.6, 0}});
            a.Rotate("head", {{0, 4 * f, 0, kSmooth}, {0.8, -4 * f, 0, kSmooth}, {1.6, 4 * f}});
            return;
    }
}

// Runs on the spot, with no horizontal shift in any gait. As in the idle loop, first and last keys
// match so that it repeats smoothly.
void AddRun(SkeletonBuilder& sb, const MonsterDesign& d, double f) {
    // One loop is a full stride of two steps and q a quarter of it, 0.12. A body that lifts on
    // each step peaks at q and 3q, while a limb swings out by 2q and back by t.
    const double t = 0.48, q = t / 4;
    auto& a = sb.Animation("run", t);
    // One key at 0 holds for the whole animation, so the mouth stays open throughout.
    a.Region("mouth", {{0, "mouth_open"}});
    switch (d.gait) {
        case Gait::Stomp:
            a.Translate(
                "move",
                {{0, 0, 0, kSmooth}, {q, 0, 16, kSmooth}, {2 * q, 0, 0, kSmooth}, {3 * q, 0, 16, kSmooth}, {t, 0, 0}});
            a.Rotate("spin", {{0, -7 * f, 0, kSmooth}, {2 * q, -10 * f, 0, kSmooth}, {t, -7 * f}});
            // Opposite limbs move together: the near leg goes forward with the far arm, 38 against
            // 40, while the other two are back.
            a.Rotate("leg_f", {{0, 38 * f, 0, kSmooth}, {2 * q, -38 * f, 0, kSmooth}, {t, 38 * f}});
            a.Rotate("leg_b", {{0, -38 * f, 0, kSmooth}, {2 * q, 38 * f, 0, kSmooth}, {t, -38 * f}});
            a.Rotate("arm_f", {{0, -45 * f, 0, kSmooth}, {2 * q, 40 * f, 0, kSmooth}, {t, -45 * f}});
            a.Rotate("arm_b", {{0, 40 * f, 0, kSmooth}, {2 * q, -45 * f, 0, kSmooth}, {t, 40 * f}});
            a.Rotate("head", {{0, 3 * f, 0, kSmooth},
                              {q, -3 * f, 0, kSmooth},
                              {2 * q, 3 * f, 0, kSmooth},
                              {3 * q, -3 * f, 0, kSmooth},
                              {t, 3 * f}});
            a.Rotate("tail", {{0, 14 * f, 0, kSmooth}, {2 * q, -14 * f, 0, kSmooth}, {t, 14 * f}});
            return;
        case Gait::Hop:
            // One big bound per loop: crouch, fly with the legs trailing, land.
            a.Translate("move", {{0, 0, 0, kSmooth}, {2 * q, 0, 56, kSmooth}, {t, 0, 0}});
            a.Scale("spin",
                    {{0, 1.12, 0.88, kSmooth}, {q, 0.92, 1.1, kSmooth}, {3 * q, 0.96, 1.05, kSmooth}, {t, 1.12, 0.88}});
            a.Rotate("spin", {{0, 0, 0, kSmooth}, {2 * q, -10 * f, 0, kSmooth}, {t, 0}});
            a.Rotate("leg_f", {{0, 20 * f, 0, kSmooth}, {2 * q, -45 * f, 0, kSmooth}, {t, 20 * f}});
            a.Rotate("leg_b", {{0, 20 * f, 0, kSmooth}, {2 * q, -45 * f, 0, kSmooth}, {t, 20 * f}});
            a.Rotate("arm_f", {{0, -20 * f, 0, kSmooth}, {2 * q, 50 * f, 0, kSmooth}, {t, -20 * f}});
            a.Rotate("arm_b", {{0, -20 * f, 0, kSmooth}, {2 * q, 50 * f, 0, kSmooth}, {t, -20 * f}});
            a.Rotate("head", {{0, -4 * f, 0, kSmooth}, {2 * q, 6 * f, 0, kSmooth}, {t, -4 * f}});
            a.Rotate("tail", {{0, -10 * f, 0, kSmooth}, {2 * q, 20 * f, 0, kSmooth}, {t, -10 * f}});
            return;
        case Gait::Knuckle:
            // Long arms swing far forward and back, the body rocking over them.
            a.Translate(
                "move",
                {{0, 0, 0, kSmooth}, {q, 0, 12, kSmooth}, {2 * q, 0, 0, kSmooth}, {3 * q, 0, 12, kSmooth}, {t, 0, 0}});
            a.Rotate("spin", {{0, -12 * f, 0, kSmooth},
                              {q, -4 * f, 0, kSmooth},
                              {2 * q, -12 * f, 0, kSmooth},
                              {3 * q, -4 * f, 0, kSmooth},
                              {t, -12 * f}});
            // The arms swing through 140 degrees and the legs through 56, which gives the long
            // arms the lead in this gait.
            a.Rotate("arm_f", {{0, -75 * f, 0, kSmooth}, {2 * q, 65 * f, 0, kSmooth}, {t, -75 * f}});
            a.Rotate("arm_b", {{0, 65 * f, 0, kSmooth}, {2 * q, -75 * f, 0, kSmooth}, {t, 65 * f}});
            a.Rotate("leg_f", {{0, 28 * f, 0, kSmooth}, {2 * q, -28 * f, 0, kSmooth}, {t, 28 * f}});
            a.Rotate("leg_b", {{0, -28 * f, 0, kSmooth}, {2 * q, 28 * f, 0, kSmooth}, {t, -28 * f}});
            a.Rotate("head", {{0, 5 * f, 0, kSmooth}, {2 * q, -5 * f, 0, kSmooth}, {t, 5 * f}});
            a.Rotate("tail", {{0, 20 * f, 0, kSmooth}, {2 * q, -20 * f, 0, kSmooth}, {t, 20 * f}});
            return;
        case Gait::Gallop:
            // Front legs together, back legs together, the body pitching between them.
            a.Translate(
                "move",
                {{0, 0, 0, kSmooth}, {q, 0, 22, kSmooth}, {2 * q, 0, 0, kSmooth}, {3 * q, 0, 22, kSmooth}, {t, 0, 0}});
            a.Rotate("spin", {{0, 6 * f, 0, kSmooth},
                              {q, -6 * f, 0, kSmooth},
                              {2 * q, 6 * f, 0, kSmooth},
                              {3 * q, -6 * f, 0, kSmooth},
                              {t, 6 * f}});
            // The front pair is forward, at 45 and 35, while the hind pair is back, at -40 and
            // -30. The 10 degrees between the legs of a pair keep the far one visible.
            a.Rotate("arm_f", {{0, 45 * f, 0, kSmooth}, {2 * q, -35 * f, 0, kSmooth}, {t, 45 * f}});
            a.Rotate("arm_b", {{0, 35 * f, 0, kSmooth}, {2 * q, -45 * f, 0, kSmooth}, {t, 35 * f}});
            a.Rotate("leg_f", {{0, -40 * f, 0, kSmooth}, {2 * q, 35 * f, 0, kSmooth}, {t, -40 * f}});
            a.Rotate("leg_b", {{0, -30 * f, 0, kSmooth}, {2 * q, 45 * f, 0, kSmooth}, {t, -30 * f}});
            a.Rotate("head", {{0, -4 * f, 0, kSmooth},
                              {q, 4 * f, 0, kSmooth},
                              {2 * q, -4 * f, 0, kSmooth},
                              {3 * q, 4 * f, 0, kSmooth},
                              {t, -4 * f}});
            a.Rotate("tail", {{0, -25 * f, 0, kSmooth}, {2 * q, -35 * f, 0, kSmooth}, {t, -25 * f}});
            return;
        case Gait::Waddle:
            a.Translate(
                "move",
                {{0, 0, 0, kSmooth}, {q, 0, 8, kSmooth}, {2 * q, 0, 0, kSmooth}, {3 * q, 0, 8, kSmooth}, {t, 0, 0}});
            a.Rotate("spin", {{0, -12 * f, 0, kSmooth}, {2 * q, 12 * f, 0, kSmooth}, {t, -12 * f}});
            a.Rotate("leg_f", {{0, 22 * f, 0, kSmooth}, {2 * q, -22 * f, 0, kSmooth}, {t, 22 * f}});
            a.Rotate("leg_b", {{0, -22 * f, 0, kSmooth}, {2 * q, 22 * f, 0, kSmooth}, {t, -22 * f}});
            // The wings beat twice per stride, at q and 3q, together with the two lifts of the
            // body.
            a.Rotate("arm_f", {{0, 10 * f}, {q, 70 * f}, {2 * q, 10 * f}, {3 * q, 70 * f}, {t, 10 * f}});
            a.Rotate("arm_b", {{0, -10 * f}, {q, -70 * f}, {2 * q, -10 * f}, {3 * q, -70 * f}, {t, -10 * f}});
            a.Rotate("head", {{0, 6 * f, 0, kSmooth}, {2 * q, -6 * f, 0, kSmooth}, {t, 6 * f}});
            return;
    }
}

// The shock: the body jitters and flickers, the limbs fly out, then it all settles as the eyes
// turn dizzy. The timings depend on each other, with the flicker ending at 0.875 and the eyes
// changing at 0.88.
void AddLightning(SkeletonBuilder& sb, const MonsterDesign& d, double f) {
    const double t = 1.0;
    auto& a = sb.Animation("lighting", t);
    std::vector<Key> jitter;
    std::vector<ColorKey> flash;
    // Builds 17 keys a sixteenth apart for both tracks. For i = 1 that is time 0.0625, a shift of
    // 7 to the right and 3 up, and yellow; i = 2 jumps to the left and turns dark blue.
    for (int i = 0; i <= 16; ++i) {
        const double at = i * t / 16;
        // From i = 14 on the sideways shake is 0 and the tint white, so the last eighth shows the
        // animal in its own colours.
        const double s = (i % 2 ? 1 : -1) * (i < 14 ? 7.0 : 0.0);
        // Stepped keys hold their value until the next one. Smoothed keys would turn the jitter
        // into a sway and the flicker into a fade.
        jitter.push_back({at, s, (i % 3) * 3.0, kStepped});
        const char* c = i >= 14 ? "ffffffff" : (i % 2 ? "ffef5aff" : "3c4a8cff");
        flash.push_back({at, c, kStepped});
    }
    a.Translate("move", jitter);
    // The eyes and the mouth are left out, so the shocked face stays readable while the rest
    // flickers.
    for (const char* slot : {"body", "head", "arm_f", "arm_b", "leg_f", "leg_b", "tail"}) a.Color(slot, flash);
    if (d.build == Build::Beast) {
        // Legs splay and the body drops flat, fur on end.
        a.Scale("spin", {{0, 1.1, 0.84, kSmooth},
                         {0.1, 1.02, 0.92, kSmooth},
                         {0.2, 1.1, 0.84, kSmooth},
                         {0.85, 1.08, 0.86, kSmooth},
                         {t, 1, 1}});
        a.Rotate("arm_f", {{0, 0, 0, kSmooth}, {0.1, 40 * f, 0}, {0.85, 35 * f, 0, kSmooth}, {t, 0}});
        a.Rotate("arm_b", {{0, 0, 0, kSmooth}, {0.1, 20 * f, 0}, {0.85, 15 * f, 0, kSmooth}, {t, 0}});
        a.Rotate("leg_f", {{0, 0, 0, kSmooth}, {0.1, -25 * f, 0}, {0.85, -20 * f, 0, kSmooth}, {t, 0}});
        a.Rotate("leg_b", {{0, 0, 0, kSmooth}, {0.1, -40 * f, 0}, {0.85, -35 * f, 0, kSmooth}, {t, 0}});
        a.Rotate("tail", {{0, 0, 0}, {0.1, -50 * f, 0}, {0.85, -45 * f, 0, kSmooth}, {t, 0}});
    } else {
        // How far the arms are thrown up, less for a ball because its arms are short and sit at
        // the side. The two arms take opposite signs, so they spread to both sides, and fall back
        // by 10 before they drop.
        const double up = d.build == Build::Ball ? 120 : 150;
        a.Scale("spin", {{0, 1.08, 0.92, kSmooth},
                         {0.1, 0.95, 1.08, kSmooth},
                         {0.2, 1.06, 0.94, kSmooth},
                         {0.85, 1.04, 0.96, kSmooth},
                         {t, 1, 1}});
        a.Rotate("arm_f", {{0, 0, 0, kSmooth}, {0.1, up * f, 0}, {0.85, (up - 10) * f, 0, kSmooth}, {t, 0}});
        a.Rotate("arm_b", {{0, 0, 0, kSmooth}, {0.1, -up * f, 0}, {0.85, -(up - 10) * f, 0, kSmooth}, {t, 0}});
    }
    a.Rotate("head", {{0, 0, 0}, {0.1, 6 * f, 0}, {0.2, -6 * f}, {0.3, 6 * f}, {0.4, -6 * f}, {0.5, 0}});
    a.Region("eyes", {{0, "eyes_shock"}, {0.88, "eyes_dizzy"}});
    a.Region("mouth", {{0, "mouth_open"}, {0.9, "mouth"}});
}

// A curled animal that turns once per loop. It has no gait cases; it just distinguishes beasts
// from the rest, as they have different legs to tuck away.
void AddRoll(SkeletonBuilder& sb, const MonsterDesign& d, double f) {
    const double t = 0.42;
    auto& a = sb.Animation("roll", t);
    // Split into thirds so that no step reaches half a turn. Between 0 and -360 alone, a player
    // that takes the shorter way round would see no turn at all. The keys are linear, which keeps
    // the speed even across the loop.
    a.Rotate("spin", {{0, 0}, {t / 3, -120 * f}, {2 * t / 3, -240 * f}, {t, -360 * f}});
    // Lowers the body by 30 to 40, since a curled animal no longer stands on stretched legs.
    a.Translate("move", {{0, 0, -40, kSmooth}, {t / 2, 0, -30, kSmooth}, {t, 0, -40}});
    // Curled up into a ball: four-legged animals tuck all four legs under.
    const bool beast = d.build == Build::Beast;
    // This track and the ones below have a single key, which holds the curled pose while "spin"
    // keeps turning.
    a.Scale("spin", {{0, beast ? 0.8 : 0.88, beast ? 0.95 : 0.88}});
    a.Rotate("arm_f", {{0, (beast ? -60 : 70) * f}});
    a.Rotate("arm_b", {{0, (beast ? -50 : -70) * f}});
    a.Rotate("leg_f", {{0, (beast ? 60 : 50) * f}});
    a.Rotate("leg_b", {{0, (beast ? 50 : -40) * f}});
    a.Rotate("tail", {{0, 40 * f}});
    a.Rotate("head", {{0, (beast ? -20 : 0) * f}});
    a.Region("eyes", {{0, "eyes_closed"}});
}

// Runs as a job of its own, so it builds everything from the row and shares no state with other
// monsters.
void WriteMonster(const MonsterRow& row, const std::filesystem::path& out) {
    const MonsterDesign d = DesignFor(row);
    Rig rig(d.facing);
    BuildRig(d, rig);
    SkeletonBuilder sb;
    // The bones, slots and regions go in before the animations that refer to them by name.
    rig.ToBuilder(sb);
    const double f = d.facing;
    AddIdle(sb, d, f);
    AddRun(sb, d, f);
    AddLightning(sb, d, f);
    AddRoll(sb, d, f);
    // The path is the same as the name AddMonsterJobs gives the job.
    sb.Write(out, "ani/monster/" + row.spine);
}

// Looks the row up by skeleton name. A name that isn't in the table still gets an animal.
const Animal& AnimalFor(const MonsterRow& row) {
    for (const Animal& a : kAnimals)
        if (row.spine == a.spine) return a;
    // The remainder keeps the result inside the table of 16: index 18 gives row 2, sunny_roar. The
    // cast makes the value unsigned first, so a negative index cannot fall outside either.
    // Reordering kAnimals changes which animal such rows get.
    return kAnimals[static_cast<size_t>(row.index) % std::size(kAnimals)];
}

}  // namespace

// Joins the table's look with the row's direction. Sizes stay factors here; they turn into pixels
// in LayoutFor.
MonsterDesign DesignFor(const MonsterRow& row) {
    const Animal& a = AnimalFor(row);
    MonsterDesign d;
    d.body = Rgb::Hex(a.body);
    d.belly = Rgb::Hex(a.belly);
    d.accent = Rgb::Hex(a.accent);
    d.build = a.build;
    d.gait = a.gait;
    d.head = a.head;
    d.horns = a.horns;
    d.tail = a.tail;
    d.coat = a.coat;
    d.foot = a.foot;
    d.eyes = a.eyes;
    d.fangs = a.fangs;
    d.bodyW = a.bodyW;
    d.bodyH = a.bodyH;
    d.armLen = a.armLen;
    d.legLen = a.legLen;
    d.limbThick = a.limbThick;
    d.headSize = a.headSize;
    d.lean = a.lean;
    d.eyeColor = Rgb::Hex(a.eyeWhite);
    // Only a negative dir faces left; 0 counts as right. The result is never 0, which would
    // collapse all the offsets in Rig onto one line.
    d.facing = row.dir < 0 ? -1 : 1;
    return d;
}

// Returns the parts of the resting pose in drawing order, already placed and mirrored. The
// alternatives stay behind, so this is the face with open eyes and closed mouth.
std::vector<RigPart> MonsterSetupParts(const MonsterDesign& d) {
    Rig rig(d.facing);
    BuildRig(d, rig);
    return rig.parts;
}

// baseY is the ground line in the target picture. scale is an upper limit, since a wide animal is
// made smaller than asked.
void PaintMonsterPose(cairo_t* cr, const MonsterDesign& d, double cx, double baseY, double scale) {
    // Centred on cx; a long four-legged animal shrinks to fit the width a standing one takes.
    const std::vector<RigPart> parts = MonsterSetupParts(d);
    double left = 0, right = 0;
    for (const RigPart& p : parts) {
        // p.x is the centre of a part, so half its width is added on either side. The extent
        // starts from 0 and therefore takes in the skeleton's origin as well.
        left = std::min(left, p.x - p.w / 2.0);
        right = std::max(right, p.x + p.w / 2.0);
    }
    constexpr double kPoseWidth = 440;
    // Shrinks but never enlarges. An animal reaching from -200 to 350 is 550 wide, so the factor
    // is 440 / 550 = 0.8.
    scale *= std::min(1.0, kPoseWidth / (right - left));
    // Uses the scale just reduced, so it has to follow that line. In the same example, at an asked
    // scale of 1, the middle at 75 shifts the animal 60 to the left.
    cx -= (left + right) / 2 * scale;
    for (const RigPart& p : parts) {
        // Each part gets a canvas of its own size, which crops it as its region picture is cropped
        // and keeps changes to the cairo state from reaching the next part.
        Canvas piece(p.w, p.h);
        p.paint(piece.cr(), p.w, p.h);
        cairo_surface_flush(piece.surface());
        cairo_save(cr);
        // Parts have y up and cairo has y down, hence the minus on y. Save and restore around this
        // stop the shifts and scales from piling up from part to part.
        cairo_translate(cr, cx + p.x * scale, baseY - p.y * scale);
        cairo_scale(cr, scale, scale);
        // Places the picture's middle on the origin, matching p.x and p.y, which are centres.
        cairo_set_source_surface(cr, piece.surface(), -p.w / 2.0, -p.h / 2.0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
}

void AddMonsterJobs(const GenContext& ctx, JobList& jobs) {
    // Several rows may share a skeleton. The first one gets the job, and its dir and index decide
    // how the shared picture looks; later ones are skipped, as are rows without a skeleton name.
    std::set<std::string> done;
    for (const MonsterRow& row : ctx.catalog.monsters)
        if (!row.spine.empty() && done.insert(row.spine).second)
            jobs.push_back({"ani/monster/" + row.spine, [row, out = ctx.out] { WriteMonster(row, out); }});
}

}  // namespace art
