/*
 * Paints trees, stumps and street props as cairo vector art, and picks which kind to paint from a
 * picture name. PaintTree lays a ground shadow, hands the styles with a shape of their own to one
 * helper, and lets the others fall through to a shared trunk and round crown. As in cairo, y grows
 * downwards; the ground line is h - 3 and most sizes are fractions of w or h. Later fills cover
 * earlier ones, so call order is depth order. Random values come from the caller's rng, so adding
 * or reordering a draw shifts the later ones.
 */
#include <algorithm>
#include <cmath>

#include "Buildings.h"

namespace art {

namespace {

const Rgb kTrunk = Rgb::Hex(0x9C5B2E);

// Traces one closed outline from the left foot over the top to the right foot, 1.3 times width at
// the ground and 0.6 times at the top. Because y grows downwards, base has to be the larger
// number. A width of 10 gives a foot 13 wide and a top 6 wide.
void Trunk(cairo_t* cr, double cx, double base, double top, double width) {
    cairo_move_to(cr, cx - width * 0.65, base);
    cairo_curve_to(cr, cx - width * 0.45, base - (base - top) * 0.3, cx - width * 0.35, top, cx - width * 0.3, top);
    cairo_line_to(cr, cx + width * 0.3, top);
    cairo_curve_to(cr, cx + width * 0.35, top, cx + width * 0.45, base - (base - top) * 0.3, cx + width * 0.65, base);
    cairo_close_path(cr);
    FillShaded(cr, kTrunk, top, base, 1.2);
}

// Each row of offs holds an x offset, a y offset and a radius in units of r, so the whole crown
// scales with one number. With r = 20 the first blob lies 9 left of and 3 below the centre, with
// radius 12.4. Each blob takes one draw, which moves it sideways by at most one unit.
void RoundCanopy(cairo_t* cr, double cx, double cy, double r, const Rgb& leaf, Rng& rng) {
    // Three overlapping blobs, darker ones behind, then a gloss: reads as a bushy crown.
    const double offs[4][3] = {{-0.45, 0.15, 0.62}, {0.45, 0.12, 0.6}, {0, -0.25, 0.75}, {0, 0.2, 0.7}};
    for (int i = 0; i < 4; ++i) {
        const double x = cx + offs[i][0] * r + rng.Uniform(-1, 1), y = cy + offs[i][1] * r, rr = offs[i][2] * r;
        Ellipse(cr, x, y, rr, rr * 0.95);
        FillShaded(cr, leaf.Darker(i < 2 ? 0.12 : 0.0), y - rr, y + rr, 1.4);
    }
    Gloss(cr, cx - r * 0.25, cy - r * 0.45, r * 0.35, r * 0.2, 0.5);
}

void PineCanopy(cairo_t* cr, double cx, double base, double top, double halfW, const Theme& t, Rng& rng) {
    const Rgb leaf = Rgb::Hex(0x2F9E44);
    for (int i = 0; i < 3; ++i) {
        // Tiers start at 0, 0.28 and 0.56 of the height and are each half the height tall, so
        // neighbours overlap by 0.22 and leave no gap. Going from the bottom up lets each tier
        // cover the tip of the one below. Half widths shrink to 1, 0.78 and 0.56 of halfW.
        const double yb = base - (base - top) * (i * 0.28), yt = yb - (base - top) * 0.5, hw = halfW * (1 - i * 0.22);
        cairo_move_to(cr, cx - hw, yb);
        cairo_line_to(cr, cx, yt);
        cairo_line_to(cr, cx + hw, yb);
        cairo_curve_to(cr, cx + hw * 0.4, yb + 3, cx - hw * 0.4, yb + 3, cx - hw, yb);
        cairo_close_path(cr);
        // The leaf is darkened by 0.2, 0.1 and 0 from the bottom tier up, which keeps the
        // overlapping tiers apart.
        FillShaded(cr, leaf.Darker(0.1 * (2 - i)), yt, yb, 1.4);
        if (t.snowCaps) {
            // Halfway down a tier its side is 0.5 of hw from the centre, so starting the snow at
            // 0.45 keeps it inside the green edge. The two curve controls lie at different
            // heights, which makes the lower edge of the snow wavy.
            cairo_move_to(cr, cx - hw * 0.45, yt + (yb - yt) * 0.5);
            cairo_line_to(cr, cx, yt);
            cairo_line_to(cr, cx + hw * 0.45, yt + (yb - yt) * 0.5);
            cairo_curve_to(cr, cx + hw * 0.2, yt + (yb - yt) * 0.35, cx - hw * 0.2, yt + (yb - yt) * 0.6,
                           cx - hw * 0.45, yt + (yb - yt) * 0.5);
            SetColor(cr, {1, 1, 1}, 0.95);
            cairo_fill(cr);
        }
    }
    (void)rng;
}

// The trunk leans to the right: its foot is centred near cx + 0.01w and its top at cx + 0.08w. The
// fronds and the brown knob repeat that 0.08w, so moving the top of the trunk means changing them
// too.
void PalmTree(cairo_t* cr, double w, double h, Rng& rng) {
    const double base = h - 3, cx = w / 2, top = h * 0.3;
    cairo_move_to(cr, cx - w * 0.06, base);
    cairo_curve_to(cr, cx - w * 0.1, base - h * 0.3, cx + w * 0.05, top + h * 0.15, cx + w * 0.04, top);
    cairo_line_to(cr, cx + w * 0.12, top);
    cairo_curve_to(cr, cx + w * 0.12, top + h * 0.15, cx, base - h * 0.3, cx + w * 0.08, base);
    cairo_close_path(cr);
    FillShaded(cr, Rgb::Hex(0xC28A4E), top, base, 1.2);
    const Rgb leaf = Rgb::Hex(0x37B24D);
    for (int i = 0; i < 6; ++i) {
        // The six fronds fan out around straight up, which is -kPi / 2 with y downwards. Without
        // the random part the angles run from 1.375 radians left of vertical to 1.375 right of it,
        // in steps of 0.55.
        const double a = -kPi / 2 + (i - 2.5) * 0.55 + rng.Uniform(-0.1, 0.1), len = w * 0.45;
        // The added len * 0.35 makes the tips droop. For the first frond, before the random part,
        // the sine is about -0.19, so its tip ends about 0.23 len below the crown, while the two
        // middle ones still end about 0.23 len above it.
        const double ex = cx + w * 0.08 + std::cos(a) * len, ey = top + std::sin(a) * len * 0.6 + len * 0.35;
        cairo_move_to(cr, cx + w * 0.08, top);
        cairo_curve_to(cr, cx + w * 0.08 + std::cos(a) * len * 0.5, top + std::sin(a) * len * 0.8 - 4, ex, ey - 3, ex,
                       ey);
        cairo_curve_to(cr, ex - 2, ey - 1, cx + w * 0.08 + std::cos(a) * len * 0.5, top + std::sin(a) * len * 0.5,
                       cx + w * 0.08, top + 2);
        cairo_close_path(cr);
        FillShaded(cr, leaf.Darker(i % 2 ? 0.1 : 0), top - len * 0.4, top + len * 0.4, 1.2);
    }
    // Painted last so that it hides the point where the fronds meet.
    Ellipse(cr, cx + w * 0.08, top + 2, w * 0.05, w * 0.05);
    FillFlat(cr, Rgb::Hex(0x8D5524), 1.0);
}

void Cactus(cairo_t* cr, double w, double h) {
    const double base = h - 3, cx = w / 2, bw = w * 0.22, top = h * 0.18;
    const Rgb green = Rgb::Hex(0x51A34A);
    // A corner radius of half the width turns the rectangle into a column with round ends.
    RoundRect(cr, cx - bw / 2, top, bw, base - top, bw / 2);
    FillShaded(cr, green, top, base, 1.4);
    // Two arms.
    for (int s : {-1, 1}) {
        // The left arm leaves the body at 0.45 of its height from the top and the right one at
        // 0.35, so the two do not mirror each other.
        const double ay = top + (base - top) * (s < 0 ? 0.45 : 0.35), ax = cx + s * bw * 0.5;
        const double tipX = cx + s * w * 0.36;
        cairo_move_to(cr, ax, ay + bw * 0.35);
        cairo_line_to(cr, tipX, ay + bw * 0.35);
        cairo_line_to(cr, tipX, ay - (base - top) * 0.25);
        cairo_set_line_width(cr, bw * 0.7);
        SetColor(cr, green.Darker(0.4), 0.9);
        // The path is kept and stroked a second time, narrower and lighter, so the first stroke
        // remains visible as a dark rim of 0.075 bw on each side. A plain cairo_stroke here would
        // clear the path and leave nothing for the second pass.
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, bw * 0.55);
        SetColor(cr, green.Lighter(0.1));
        cairo_stroke(cr);
    }
    // The spines are gathered into one path and stroked together after the loop, so they share one
    // colour and width.
    for (double y = top + 6; y < base - 4; y += 6) {
        cairo_move_to(cr, cx - 1, y);
        cairo_line_to(cr, cx + 1, y - 1);
    }
    SetColor(cr, {1, 1, 1}, 0.7);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    Ellipse(cr, cx, top + 1, bw * 0.3, bw * 0.22);
    SetColor(cr, Rgb::Hex(0xFF6B9D));
    cairo_fill(cr);
}

void StreetLamp(cairo_t* cr, const Theme& t, double w, double h) {
    const double base = h - 3, cx = w / 2, top = h * 0.15;
    cairo_rectangle(cr, cx - 1.5, top, 3, base - top);
    FillFlat(cr, Rgb::Hex(0x495057), 1.0);
    // The glow goes over the pole but under the lantern, which keeps the lantern's edges crisp.
    Glow(cr, cx, top + 2, w * 0.5, t.window, 0.55);
    RoundRect(cr, cx - w * 0.16, top - 2, w * 0.32, 8, 3);
    FillShaded(cr, t.window.Lighter(0.5), top - 2, top + 6, 1.0);
    cairo_rectangle(cr, cx - w * 0.2, top - 4, w * 0.4, 3);
    FillFlat(cr, Rgb::Hex(0x343A40), 0.8);
    // Little hedge at its foot.
    Ellipse(cr, cx, base - 3, w * 0.35, 4);
    FillShaded(cr, t.grass.Darker(0.1), base - 7, base, 1.0);
}

void Lollipop(cairo_t* cr, const Theme& t, double w, double h, Rng& rng) {
    const double base = h - 3, cx = w / 2, r = w * 0.36, cy = h * 0.05 + r + 2;
    // The stick starts at the centre of the disc and is painted first, so the disc hides its upper
    // end.
    cairo_rectangle(cr, cx - 1.5, cy, 3, base - cy);
    FillFlat(cr, Rgb::Hex(0xFFFFFF), 1.0);
    Ellipse(cr, cx, cy, r, r);
    // The size is passed as the upper bound, so this relies on Int leaving that bound out, and on
    // the theme having at least one roof colour.
    const Rgb c = t.roofs[rng.Int(0, static_cast<int>(t.roofs.size()))];
    FillShaded(cr, c, cy - r, cy + r, 1.5);
    cairo_save(cr);
    Ellipse(cr, cx, cy, r, r);
    // The spiral reaches 0.975 r and its line adds another 0.09 r, so without the clip it would
    // spill over the rim. The restore further down lifts the clip again before the gloss is
    // painted.
    cairo_clip(cr);
    for (int i = 0; i < 40; ++i) {
        // Angle and radius grow together, which gives a spiral from the centre outwards. The last
        // point has an angle of 13.65 radians, a little over two turns.
        const double a = i * 0.35, rad = r * i / 40.0;
        const double x = cx + std::cos(a) * rad, y = cy + std::sin(a) * rad;
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    SetColor(cr, {1, 1, 1}, 0.85);
    cairo_set_line_width(cr, r * 0.18);
    cairo_stroke(cr);
    cairo_restore(cr);
    Gloss(cr, cx - r * 0.3, cy - r * 0.4, r * 0.3, r * 0.18, 0.7);
}

// A willow: a dark dome with long strands hanging nearly to the ground.
void Willow(cairo_t* cr, double w, double h, Rng& rng) {
    // The radius is limited by both width and height, so the dome fits in narrow and in flat
    // images alike.
    const double base = h - 3, cx = w / 2, r = std::min(w * 0.4, h * 0.3), cy = h * 0.05 + r;
    const Rgb leaf = Rgb::Hex(0x74A84A).Shift(rng.Uniform(-0.08, 0.08));
    Trunk(cr, cx, base, base - h * 0.5, w * 0.16);
    RoundCanopy(cr, cx, cy, r, leaf, rng);
    for (int i = 0; i <= 8; ++i) {
        // Nine strands are spread evenly from 0.95 r left of the centre to 0.95 r right of it.
        // Each ends at its own random height, between 0.12 h and 0.3 h above the ground line.
        const double x = cx - r * 0.95 + i * r * 1.9 / 8, drop = base - h * rng.Uniform(0.12, 0.3);
        cairo_move_to(cr, x, cy);
        // The ends move outwards in proportion to their distance from the centre: the middle
        // strand hangs straight, and the outermost ones finish at 1.14 r.
        cairo_curve_to(cr, x + (x - cx) * 0.15, cy + r * 0.6, x + (x - cx) * 0.2, drop - r * 0.3, x + (x - cx) * 0.2,
                       drop);
    }
    SetColor(cr, leaf.Darker(0.15));
    cairo_set_line_width(cr, std::max(1.5, w * 0.06));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// A dead tree: a bare grey trunk forking into crooked branches.
void Branch(cairo_t* cr, double x, double y, double angle, double length, double width, int depth, Rng& rng) {
    // Angles are counted with y upwards, so the sine is subtracted: kPi / 2 grows towards the top
    // of the image.
    const double x1 = x + std::cos(angle) * length, y1 = y - std::sin(angle) * length;
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x1, y1);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    // The depth bounds the recursion. Starting at 3 gives 1 + 2 + 4 + 8 = 15 strokes, and with a
    // first length of 38 the later ones measure about 26, 18 and 12.
    if (depth == 0) return;
    for (double turn : {-0.5, 0.45})
        Branch(cr, x1, y1, angle + turn + rng.Uniform(-0.15, 0.15), length * 0.68, width * 0.62, depth - 1, rng);
}

void BareTree(cairo_t* cr, double w, double h, Rng& rng) {
    // Colour and line cap are set once here because cairo keeps them across strokes; Branch sets
    // only the line width. The round cap also closes the notch where a child starts at its
    // parent's end.
    SetColor(cr, Rgb::Hex(0x6B5B4E));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Branch(cr, w / 2, h - 3, kPi / 2 + rng.Uniform(-0.1, 0.1), h * 0.38, std::max(2.0, w * 0.14), 3, rng);
}

}  // namespace

void PaintTree(cairo_t* cr, const Theme& t, double w, double h, Rng& rng) {
    GroundShadow(cr, w, h, 0.4);
    const double base = h - 3, cx = w / 2;
    switch (t.tree) {
        case TreeStyle::Palm: PalmTree(cr, w, h, rng); return;
        case TreeStyle::Cactus: Cactus(cr, w, h); return;
        case TreeStyle::Lamp: StreetLamp(cr, t, w, h); return;
        case TreeStyle::Lollipop: Lollipop(cr, t, w, h, rng); return;
        case TreeStyle::Willow: Willow(cr, w, h, rng); return;
        case TreeStyle::Bare: BareTree(cr, w, h, rng); return;
        case TreeStyle::Pine:
            // The trunk is 0.25 h tall while the canopy starts 0.16 h above the ground line, so
            // the upper part of the trunk is tucked behind the needles.
            Trunk(cr, cx, base, base - h * 0.25, w * 0.16);
            PineCanopy(cr, cx, base - h * 0.16, h * 0.04, w * 0.46, t, rng);
            return;
        default: break;
    }
    Trunk(cr, cx, base, base - h * 0.45, w * 0.18);
    // The blossom colour is fixed and takes no draw, while the green is shifted by one. A blossom
    // tree also skips the Chance call below, so the two use the generator differently from here
    // on.
    const Rgb leaf =
        t.tree == TreeStyle::Blossom ? Rgb::Hex(0xFFA8C8) : Rgb::Hex(0x5CBF3A).Shift(rng.Uniform(-0.15, 0.15));
    const double r = std::min(w * 0.42, h * 0.34);
    RoundCanopy(cr, cx, h * 0.05 + r * 1.05, r, leaf, rng);
    if (t.tree == TreeStyle::Blossom || rng.Chance(0.4)) {
        // Blossoms or fruit dotted over the crown.
        const Rgb dot = t.tree == TreeStyle::Blossom ? Rgb::Hex(0xFFFFFF) : Rgb::Hex(0xFF6B6B);
        for (int i = 0; i < 6; ++i) {
            // The dots fall in a box of 0.7 r by 0.6 r around the crown's centre. Its corners are
            // about 0.92 r away, so the dots stay near the foliage without a distance test.
            Ellipse(cr, cx + rng.Uniform(-r * 0.7, r * 0.7), h * 0.05 + r * 1.05 + rng.Uniform(-r * 0.6, r * 0.6), 1.6,
                    1.6);
            SetColor(cr, dot, 0.95);
            cairo_fill(cr);
        }
    }
    // Reached only by trees with the shared round crown; pines paint their own snow, and the other
    // styles have returned by now.
    if (t.snowCaps) {
        Ellipse(cr, cx, h * 0.05 + r * 0.45, r * 0.55, r * 0.22);
        SetColor(cr, {1, 1, 1}, 0.95);
        cairo_fill(cr);
    }
}

// Takes the trunk colour and the ground line from the standing trees. Of the tree style it asks
// only whether it is Blossom, so all the other styles leave green leaves.
void PaintStump(cairo_t* cr, const Theme& t, double w, double h, Rng& rng) {
    GroundShadow(cr, w, h, 0.45);
    const double base = h - 3, cx = w / 2, sw = w * 0.22, top = base - h * 0.3;
    RoundRect(cr, cx - sw, top, sw * 2, base - top, 2);
    FillShaded(cr, kTrunk, top, base, 1.2);
    // The pale cut face is centred on the top edge of the block, and a ring of half its size makes
    // it read as sawn wood seen from slightly above.
    Ellipse(cr, cx, top, sw, sw * 0.4);
    FillFlat(cr, Rgb::Hex(0xE9B872), 1.0);
    Ellipse(cr, cx, top, sw * 0.5, sw * 0.2);
    SetColor(cr, kTrunk, 0.6);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    // Leaves scattered on the ground.
    const Rgb leaf = t.tree == TreeStyle::Blossom ? Rgb::Hex(0xFFA8C8) : Rgb::Hex(0x5CBF3A);
    for (int i = 0; i < 10; ++i) {
        // Leaves land up to 0.18 h above the ground line, and as they are painted last, some may
        // cover the foot of the stump.
        const double x = rng.Uniform(w * 0.1, w * 0.9), y = base - rng.Uniform(0, h * 0.18);
        Ellipse(cr, x, y, rng.Uniform(1.5, 3.5), 1.5);
        FillFlat(cr, leaf.Darker(rng.Uniform(0, 0.3)), 0.6);
    }
}

namespace {

// A plain, case-sensitive substring search: "car" also matches "cart", and a short key catches
// every longer name that contains it.
bool Has(const std::string& text, std::initializer_list<const char*> keys) {
    for (const char* k : keys)
        if (text.find(k) != std::string::npos) return true;
    return false;
}

}  // namespace

// The first matching list wins, so the order of the tests is part of the result: "umbrella_cart"
// becomes a Car although "umbrella" is listed for Stall.
PropKind PropKindFor(const std::string& pic, Rng& rng) {
    if (Has(pic, {"taxi", "cart", "wagon", "sled", "car"})) return PropKind::Car;
    if (Has(pic, {"statue", "well", "fountain", "cairn", "snowman"})) return PropKind::Fountain;
    if (Has(pic, {"kiosk", "stall", "banner", "sign", "vending", "umbrella", "crate"})) return PropKind::Stall;
    // Only names without a known word take a draw. The cast relies on the drawn numbers being
    // valid PropKind values.
    return static_cast<PropKind>(rng.Int(0, 3));
}

// Names outrank the theme, and earlier tests outrank later ones: "dead_oak" gives Bare because
// "dead" is tested before "oak". A name that matches nothing keeps themeStyle.
TreeStyle TreeStyleFor(const std::string& pic, TreeStyle themeStyle) {
    if (Has(pic, {"palm"})) return TreeStyle::Palm;
    if (Has(pic, {"cactus", "tumbleweed"})) return TreeStyle::Cactus;
    if (Has(pic, {"pine", "fir", "icicle"})) return TreeStyle::Pine;
    if (Has(pic, {"neon", "steel", "pipes", "lamp"})) return TreeStyle::Lamp;
    if (Has(pic, {"blossom", "sakura"})) return TreeStyle::Blossom;
    if (Has(pic, {"willow"})) return TreeStyle::Willow;
    if (Has(pic, {"dead"})) return TreeStyle::Bare;
    if (Has(pic, {"oak", "plane", "bush", "shrub", "hedge", "fern", "reeds", "planter"})) return TreeStyle::Round;
    return themeStyle;
}

void PaintStreetProp(cairo_t* cr, const Theme& t, double w, double h, PropKind propKind, Rng& rng) {
    GroundShadow(cr, w, h, 0.45);
    const double base = h - 3;
    // The branches below compare plain numbers: 0 paints the stall, 1 the fountain and anything
    // else the car. Reordering PropKind would change which picture a name gets.
    const int kind = static_cast<int>(propKind);
    // Picked before the branch, so each kind takes this draw, even the fountain, which does not
    // use the colour.
    const Rgb accent = t.roofs[rng.Int(0, static_cast<int>(t.roofs.size()))];
    if (kind == 0) {
        // A market stall with a striped awning.
        const double top = h * 0.35;
        cairo_rectangle(cr, w * 0.12, top, w * 0.76, base - top);
        FillShaded(cr, t.walls[0], top, base, 1.3);
        cairo_rectangle(cr, w * 0.2, top + (base - top) * 0.25, w * 0.6, (base - top) * 0.35);
        FillFlat(cr, t.window.Darker(0.2), 1.0);
        cairo_move_to(cr, w * 0.04, top + 6);
        cairo_line_to(cr, w * 0.18, top - 8);
        cairo_line_to(cr, w * 0.82, top - 8);
        cairo_line_to(cr, w * 0.96, top + 6);
        cairo_close_path(cr);
        FillFlat(cr, accent, 1.3);
        for (int i = 0; i < 4; ++i) {
            // Four steps of 0.23 w cover the awning's lower edge from 0.04 w to 0.96 w. A stripe
            // is half a step wide, so white and accent bands come out equal.
            const double x0 = w * (0.04 + 0.23 * i), x1 = x0 + w * 0.115;
            cairo_move_to(cr, x0 + 3, top + 6);
            cairo_line_to(cr, x0 + 7, top - 8);
            cairo_line_to(cr, x1 + 7, top - 8);
            cairo_line_to(cr, x1 + 3, top + 6);
            cairo_close_path(cr);
        }
        SetColor(cr, {1, 1, 1}, 0.85);
        cairo_fill(cr);
        for (int i = 0; i < 3; ++i) {  // produce on the counter
            Ellipse(cr, w * (0.3 + 0.2 * i), top + (base - top) * 0.62, w * 0.07, w * 0.06);
            FillFlat(cr, Rgb::Hex(i == 1 ? 0xFFD43B : 0xFF6B6B), 0.8);
        }
    } else if (kind == 1) {
        // A fountain: basin, column and a splash.
        const double cx = w / 2;
        Ellipse(cr, cx, base - h * 0.12, w * 0.44, h * 0.12);
        FillShaded(cr, t.kerb, base - h * 0.24, base, 1.4);
        // The water is a smaller ellipse inside the basin, which leaves a stone rim around it.
        Ellipse(cr, cx, base - h * 0.15, w * 0.36, h * 0.07);
        FillShaded(cr, Rgb::Hex(0x4DABF7), base - h * 0.22, base - h * 0.08, 0.8);
        // The foot of the column ends at the centre of the water, so it seems to rise out of the
        // pool.
        cairo_rectangle(cr, cx - w * 0.05, base - h * 0.55, w * 0.1, h * 0.4);
        FillShaded(cr, t.kerb, base - h * 0.55, base - h * 0.15, 1.0);
        for (int s : {-1, 1}) {
            cairo_move_to(cr, cx, base - h * 0.6);
            cairo_curve_to(cr, cx + s * w * 0.15, base - h * 0.85, cx + s * w * 0.3, base - h * 0.6, cx + s * w * 0.32,
                           base - h * 0.2);
        }
        SetColor(cr, Rgb::Hex(0xA5D8FF), 0.9);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        Ellipse(cr, cx, base - h * 0.62, w * 0.08, h * 0.05);
        SetColor(cr, {1, 1, 1}, 0.9);
        cairo_fill(cr);
    } else {
        // A little car parked on the lot.
        const double top = base - h * 0.5, cx = w / 2;
        RoundRect(cr, w * 0.08, top + h * 0.18, w * 0.84, h * 0.26, 5);
        FillShaded(cr, accent, top + h * 0.18, top + h * 0.44, 1.4);
        // The cabin reaches 0.24 h down while the body starts at 0.18 h, so they overlap and no
        // gap shows between them.
        RoundRect(cr, w * 0.22, top, w * 0.52, h * 0.24, 6);
        FillShaded(cr, accent.Lighter(0.1), top, top + h * 0.24, 1.4);
        RoundRect(cr, w * 0.27, top + 3, w * 0.42, h * 0.14, 3);
        FillShaded(cr, t.window, top, top + h * 0.2, 0.8);
        for (int s : {-1, 1}) {
            // Wheels are centred on the lower edge of the body and painted after it, so their
            // upper halves cover it.
            Ellipse(cr, cx + s * w * 0.27, top + h * 0.44, w * 0.1, w * 0.1);
            FillFlat(cr, Rgb::Hex(0x343A40), 1.0);
            Ellipse(cr, cx + s * w * 0.27, top + h * 0.44, w * 0.04, w * 0.04);
            SetColor(cr, Rgb::Hex(0xCED4DA));
            cairo_fill(cr);
        }
        Gloss(cr, cx - w * 0.15, top + h * 0.22, w * 0.2, h * 0.04, 0.6);
    }
}

// Takes no PropKind, so a wrecked stall, fountain or car is drawn by the same rubble call.
void PaintBrokenProp(cairo_t* cr, const Theme& t, double w, double h, Rng& rng) {
    PaintRubble(cr, t, BuildType::Etc, w, h, rng);
}

}  // namespace art
