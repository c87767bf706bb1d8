// The everyday buildings a row can name: a town hall under its clock, a school with its bell, a
// barrel-roofed warehouse, a hotel with its roof sign, a cinema's marquee, a diner, a stable, a
// mine... Like the landmarks they stand on the bottom edge of the row's usual picture.

#include <cmath>

#include "Buildings.h"
#include "Landmarks.h"

namespace art {

namespace {

// A wall from x0 to x1 between top and the ground, in the theme's colour unless one is given.
void Wall(cairo_t* cr, const Frame& f, double x0, double x1, double top, const Rgb& c) {
    // y grows downwards in cairo, so top is the smaller number and f.base - top is a positive
    // height. Callers give top as f.base minus a share of f.h.
    cairo_rectangle(cr, x0, top, x1 - x0, f.base - top);
    FillShaded(cr, c, top, f.base, 1.4);
}

// Draws a triangular roof whose eaves reach past the walls by 6% of the width on both sides: walls
// at 0 and 100 give a roof from -6 to 106. The ridge needs a smaller y than the eave. Callers with
// a wall below pass an eave one or two units under its top, so no gap shows at the join.
void Gable(cairo_t* cr, double x0, double x1, double eave, double ridge, const Rgb& c, bool snow = false) {
    const double over = (x1 - x0) * 0.06;
    cairo_move_to(cr, x0 - over, eave);
    cairo_line_to(cr, (x0 + x1) / 2, ridge);
    cairo_line_to(cr, x1 + over, eave);
    cairo_close_path(cr);
    FillShaded(cr, c, ridge, eave, 1.3);
    // The half-width handed over includes the overhang, 50 + 6 = 56 for walls 100 apart, so it
    // matches the slopes drawn above.
    if (snow) SnowPeak(cr, (x0 + x1) / 2, ridge, eave, (x1 - x0) / 2 + over);
}

// Draws a round-topped door standing on base and centred on cx. The height h includes the arch:
// with w = 12 and h = 15 the arch centre lies 9 above base and its crown 15 above. Keep h at least
// w / 2, or the arch centre drops below the base line.
void Door(cairo_t* cr, double cx, double base, double w, double h, const Rgb& c) {
    // Without a new sub-path, cairo_arc would first draw a line from the current point to the
    // start of the arc. The same call precedes the other free-standing arcs here for that reason.
    cairo_new_sub_path(cr);
    // With y pointing down, the angles from pi to 2 * pi run from the left end over the top to the
    // right end.
    cairo_arc(cr, cx, base - h + w / 2, w / 2, kPi, 2 * kPi);
    cairo_line_to(cr, cx + w / 2, base);
    cairo_line_to(cr, cx - w / 2, base);
    cairo_close_path(cr);
    FillFlat(cr, c, 1.0);
}

// A striped awning across x0..x1 hanging from y.
void Awning(cairo_t* cr, double x0, double x1, double y, double depth, const Rgb& c) {
    // Stripes are about 6 units wide, with a minimum of three so a narrow awning still reads as
    // striped. A width of 40 gives 6 stripes of 6.67, and step stretches them to fill the span
    // exactly.
    const int stripes = std::max(3, static_cast<int>((x1 - x0) / 6));
    const double step = (x1 - x0) / stripes;
    for (int i = 0; i < stripes; ++i) {
        const double x = x0 + i * step;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + step, y);
        cairo_line_to(cr, x + step, y + depth);
        // The arc from 0 to pi runs from the right end through the bottom to the left, which gives
        // the scalloped hem. The awning therefore hangs depth + step / 2 below y, not just depth.
        cairo_arc(cr, x + step / 2, y + depth, step / 2, 0, kPi);
        cairo_close_path(cr);
        // Even stripes take c, so an odd number of stripes ends in c on both sides and an even
        // number ends in white on the right.
        FillFlat(cr, i % 2 ? Rgb::Hex(0xFFFFFF) : c, 0.8);
    }
}

// Plants a pole with its foot at (x, y) and a pennant pointing right from its upper part. For y =
// 50 and size = 10 the pole ends at 34, the pennant's tip is at 37 and its lower corner at 40, so
// a flag needs 1.6 * size of free height.
void Flag(cairo_t* cr, double x, double y, double size, const Rgb& c) {
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x, y - size * 1.6);
    SetColor(cr, Rgb::Hex(0x495057));
    cairo_set_line_width(cr, 1.2);
    // Stroking clears the path, so the pole does not become part of the pennant filled below.
    cairo_stroke(cr);
    cairo_move_to(cr, x, y - size * 1.6);
    cairo_line_to(cr, x + size, y - size * 1.3);
    cairo_line_to(cr, x, y - size);
    cairo_close_path(cr);
    SetColor(cr, c);
    cairo_fill(cr);
}

// Places lamps from x0 in steps of gap, as far as x1 allows. The gap must be positive or the loop
// would not end. The row is not centred: from 25 to 76 with a gap of 4 there are 13 lamps and the
// last sits at 73.
void Bulbs(cairo_t* cr, double x0, double x1, double y, double gap) {
    for (double x = x0; x <= x1; x += gap) {
        Ellipse(cr, x, y, 1.2, 1.2);
        SetColor(cr, Rgb::Hex(0xFFF3BF));
        cairo_fill(cr);
    }
}

// A civic hall: a wide front with columns, a middle tower with a clock and a flag.
void TownHall(cairo_t* cr, const Theme& t, const Frame& f, Rng& rng) {
    // Both picks are given rng, and declarators are evaluated from left to right, so the wall is
    // picked before the roof. Swapping them, or adding a pick in front, can change the look a
    // given seed produces. The same goes for the other buildings.
    const Rgb wall = PickColor(t.walls, rng), roof = PickColor(t.roofs, rng);
    // In a 100 by 100 frame with base 100, the front's roofline is at y = 58, and the tower spans
    // x from 37 to 63 and rises to y = 25.
    const double top = f.base - f.h * 0.42, cx = f.w * 0.5, tw = f.w * 0.26, towerTop = f.base - f.h * 0.75;
    Wall(cr, f, f.w * 0.04, f.w * 0.96, top, wall);
    // The two window areas stop at 0.34 and restart at 0.66 of the width, which keeps them clear
    // of the tower between 0.37 and 0.63. The last size is held at 6 or more for narrow frames.
    Windows(cr, t, f.w * 0.08, f.w * 0.34, top + 5, f.base - 4, std::max(6.0, f.w * 0.09), rng);
    Windows(cr, t, f.w * 0.66, f.w * 0.94, top + 5, f.base - 4, std::max(6.0, f.w * 0.09), rng);
    cairo_rectangle(cr, f.w * 0.02, top - 3, f.w * 0.96, 4);
    FillFlat(cr, roof, 1.0);
    // The tower comes after the front and its cornice so that it covers their middle and reads as
    // standing forward.
    Wall(cr, f, cx - tw / 2, cx + tw / 2, towerTop, wall.Lighter(0.15));
    // The dial's centre is 1.5 radii below the tower's top, which leaves half a radius of wall
    // above it. A tower 26 wide gets a dial of radius 8.84.
    const double r = tw * 0.34, cy = towerTop + r * 1.5;
    Ellipse(cr, cx, cy, r, r);
    FillShaded(cr, Rgb::Hex(0xFFF9DB), cy - r, cy + r, 1.2);
    // One open line makes both hands: from the long hand's tip down to the centre, then right
    // along the short hand. The clock shows three o'clock.
    cairo_move_to(cr, cx, cy - r * 0.7);
    cairo_line_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * 0.5, cy);
    SetColor(cr, Rgb::Hex(0x212529));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_new_sub_path(cr);
    // The dome's radius is half the tower's width, so it meets the walls flush, and its crown at
    // towerTop - tw * 0.5 is where the flag's foot goes.
    cairo_arc(cr, cx, towerTop, tw * 0.5, kPi, 2 * kPi);
    cairo_close_path(cr);
    FillShaded(cr, roof, towerTop - tw * 0.5, towerTop, 1.2);
    Flag(cr, cx, towerTop - tw * 0.5, std::max(4.0, f.w * 0.05), Rgb::Hex(0xE03131));
    for (double x = cx - tw * 0.4; x <= cx + tw * 0.41; x += tw * 0.27) {  // the portico
        cairo_rectangle(cr, x - 1.2, f.base - f.h * 0.2, 2.4, f.h * 0.2);
        SetColor(cr, Rgb::Hex(0xFFFFFF));
        cairo_fill(cr);
    }
}

// A school: a long pitched block with a bell cupola in the middle.
void School(cairo_t* cr, const Theme& t, const Frame& f, Rng& rng) {
    // Mixing a fixed brick colour with one of the theme's walls keeps schools alike between cities
    // while still tinting them to fit the place.
    const Rgb brick = Rgb::Hex(0xD9603B).Mix(PickColor(t.walls, rng), 0.25), roof = PickColor(t.roofs, rng);
    const double top = f.base - f.h * 0.48, cx = f.w * 0.5;
    Wall(cr, f, f.w * 0.05, f.w * 0.95, top, brick);
    Gable(cr, f.w * 0.05, f.w * 0.95, top + 2, top - f.h * 0.16, roof, t.snowCaps);
    // The windows end 0.16 of the height above the ground, just clear of the door, which is 0.15
    // high.
    Windows(cr, t, f.w * 0.1, f.w * 0.92, top + 5, f.base - f.h * 0.16, std::max(7.0, f.w * 0.11), rng);
    const double bw = f.w * 0.14, bTop = top - f.h * 0.3;
    // The cupola reaches slightly below the main ridge so it appears to sit on the roof. With a
    // height of 100 and base 100 the ridge is at 36 and the cupola runs from 22 to 38.
    cairo_rectangle(cr, cx - bw / 2, bTop, bw, top - f.h * 0.14 - bTop);
    FillShaded(cr, Rgb::Hex(0xFFF5E6), bTop, top, 1.2);
    Ellipse(cr, cx, bTop + bw * 0.55, bw * 0.25, bw * 0.28);
    SetColor(cr, Rgb::Hex(0xFAB005));
    cairo_fill(cr);
    // This small gable's ridge is bTop - bw * 0.8, and the flag below starts from the same point.
    // Change both together.
    Gable(cr, cx - bw * 0.7, cx + bw * 0.7, bTop + 1, bTop - bw * 0.8, roof.Darker(0.1));
    Flag(cr, cx, bTop - bw * 0.8, std::max(4.0, f.w * 0.05), Rgb::Hex(0x1C7ED6));
    Door(cr, cx, f.base, f.w * 0.12, f.h * 0.15, roof.Darker(0.3));
}

// A barrel-vaulted shed with a big striped door: warehouses and depots.
void Warehouse(cairo_t* cr, const Theme& t, const Frame& f, Rng& rng) {
    const Rgb wall = Rgb::Hex(0xADB5BD).Mix(PickColor(t.walls, rng), 0.35), roof = PickColor(t.roofs, rng);
    const double top = f.base - f.h * 0.42, x0 = f.w * 0.05, x1 = f.w * 0.95;
    Wall(cr, f, x0, x1, top, wall);
    cairo_move_to(cr, x0 - 2, top + 1);
    // A cubic curve with level control points rises only three quarters of the way to them. For a
    // height of 100 the controls are 28 above the wall and the vault peaks about 21 above it,
    // which is why the shading starts at 0.22 and not 0.28.
    cairo_curve_to(cr, x0 + f.w * 0.05, top - f.h * 0.28, x1 - f.w * 0.05, top - f.h * 0.28, x1 + 2, top + 1);
    cairo_close_path(cr);
    FillShaded(cr, roof, top - f.h * 0.22, top, 1.3);
    for (double x = x0 + f.w * 0.12; x < x1 - 4; x += f.w * 0.12) {  // the roof's ribs
        cairo_move_to(cr, x, top);
        // Rib height follows a sine that is zero at the walls and 0.2 of the height in the middle,
        // so the ribs stay under the vault. Their tops lean outwards by a tenth of the distance
        // from the centre, which suggests a curved surface.
        cairo_line_to(cr, x + (x - f.w * 0.5) * 0.1, top - f.h * 0.2 * std::sin(kPi * (x - x0) / (x1 - x0)));
    }
    SetColor(cr, roof.Darker(0.3), 0.6);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    const double dw = f.w * 0.4, dh = (f.base - top) * 0.75;
    cairo_rectangle(cr, f.w * 0.5 - dw / 2, f.base - dh, dw, dh);
    FillShaded(cr, Rgb::Hex(0x868E96), f.base - dh, f.base, 1.2);
    // Slat lines are a fixed 3 units apart, so a taller door gets more slats, not wider ones. They
    // gather in one path and are stroked together after the loop.
    for (double y = f.base - dh + 3; y < f.base - 1; y += 3) {
        cairo_move_to(cr, f.w * 0.5 - dw / 2, y);
        cairo_line_to(cr, f.w * 0.5 + dw / 2, y);
    }
    SetColor(cr, Rgb::Hex(0x495057), 0.6);
    cairo_stroke(cr);
    // The yellow bar is 3 high and starts 4 above the door, leaving one unit of wall between them.
    cairo_rectangle(cr, f.w * 0.5 - dw / 2, f.base - dh - 4, dw, 3);
    SetColor(cr, Rgb::Hex(0xFAB005));
    cairo_fill(cr);
}

// A low cottage under a thick rounded thatch.
void Cottage(cairo_t* cr, const Theme& t, const Frame& f, Rng& rng) {
    const Rgb wall = PickColor(t.walls, rng), thatch = Rgb::Hex(0xD4A24C);
    const double top = f.base - f.h * 0.4;
    Wall(cr, f, f.w * 0.12, f.w * 0.88, top, wall);
    cairo_move_to(cr, f.w * 0.02, top + 4);
    // The controls are 0.95 of the height above the base, but the curve peaks at about 0.81, so
    // the thatch stays inside the frame. Shading starts near that peak.
    cairo_curve_to(cr, f.w * 0.05, f.base - f.h * 0.95, f.w * 0.95, f.base - f.h * 0.95, f.w * 0.98, top + 4);
    cairo_close_path(cr);
    FillShaded(cr, thatch, f.base - f.h * 0.8, top + 4, 1.3);
    // Short slanted strokes near the lower edge suggest straw. They share a path and get one
    // stroke after the loop.
    for (double x = f.w * 0.12; x < f.w * 0.9; x += f.w * 0.09) {
        cairo_move_to(cr, x, top + 3);
        cairo_line_to(cr, x + f.w * 0.03, top - f.h * 0.12);
    }
    SetColor(cr, thatch.Darker(0.3), 0.6);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // The door covers 0.54 to 0.70 of the width and the window below covers 0.22 to 0.38, so they
    // cannot overlap.
    Door(cr, f.w * 0.62, f.base, f.w * 0.16, f.h * 0.25, Rgb::Hex(0x5C3D2E));
    RoundRect(cr, f.w * 0.22, top + f.h * 0.08, f.w * 0.16, f.h * 0.12, 2);
    SetColor(cr, t.window);
    cairo_fill(cr);
}

// A boathouse on stilts over the water, its gable open for a boat.
void Boathouse(cairo_t* cr, const Theme& t, const Frame& f, Rng& rng) {
    const Rgb wood = Rgb::Hex(0x8F5E3B).Mix(PickColor(t.walls, rng), 0.2), roof = PickColor(t.roofs, rng);
    // The walls are measured from the deck, not from the ground. With a height of 100 and base
    // 100, the deck is at 82 and the wall top at 48.
    const double deck = f.base - f.h * 0.18, top = deck - f.h * 0.34;
    // Water goes down first so the stilts and the hut are painted over it. It reaches one unit
    // past the base line.
    cairo_rectangle(cr, 0, deck + 2, f.w, f.base - deck - 1);
    SetColor(cr, Rgb::Hex(0x4DABF7), 0.8);
    cairo_fill(cr);
    for (double x = f.w * 0.12; x < f.w * 0.95; x += f.w * 0.25) {
        cairo_rectangle(cr, x - 1.2, deck, 2.4, f.base - deck);
        SetColor(cr, Rgb::Hex(0x5C3D2E));
        cairo_fill(cr);
    }
    // The Wall helper would run down to f.base and hide the stilts, so this wall is a plain
    // rectangle that ends at the deck.
    cairo_rectangle(cr, f.w * 0.1, top, f.w * 0.8, deck - top);
    FillShaded(cr, wood, top, deck, 1.3);
    Gable(cr, f.w * 0.1, f.w * 0.9, top + 1, top - f.h * 0.3, roof, t.snowCaps);
    // The dark arch stands on the deck and takes 85% of the wall's height.
    Door(cr, f.w * 0.5, deck, f.w * 0.42, (deck - top) * 0.85, Rgb::Hex(0x1B3A57));
}

// A counter under a striped awning with a sign on the roof: fish, an ice cream, a newspaper...
enum class StallSign { Fish, IceCream, Paper, Metro };

// Draws the body the four stalls share, then adds one sign on the roof. The wall, counter opening
// and awning do not depend on the sign, so a new kind of stall needs an enum value, a case here
// and a row in the list.
void Stall(cairo_t* cr, const Theme& t, const Frame& f, Rng& rng, StallSign sign) {
    const Rgb wall = PickColor(t.walls, rng), stripe = PickColor(t.roofs, rng);
    const double top = f.base - f.h * 0.5, x0 = f.w * 0.1, x1 = f.w * 0.9;
    Wall(cr, f, x0, x1, top, wall);
    // The opening starts 0.14 below the wall top, while the awning's straight part ends at 0.1, so
    // the counter shows beneath the cloth.
    cairo_rectangle(cr, x0 + 3, top + f.h * 0.14, x1 - x0 - 6, f.h * 0.16);
    SetColor(cr, t.window.Darker(0.3));
    cairo_fill(cr);
    Awning(cr, x0 - 2, x1 + 2, top, f.h * 0.1, stripe);
    // The sign's scale is limited by both width and height, so it stays in proportion: a 60 by 100
    // frame gives 20.4 from the width, a 100 by 60 frame gives 13.2 from the height.
    const double cx = f.w * 0.5, s = std::min(f.w * 0.34, f.h * 0.22), sy = top - s * 0.6;
    switch (sign) {
        case StallSign::Fish:
            // The body is shifted left by 0.1 * s and ends at 0.45 * s, while the tail starts at
            // 0.4 * s. That small overlap joins the two shapes.
            Ellipse(cr, cx - s * 0.1, sy, s * 0.55, s * 0.3);
            FillShaded(cr, Rgb::Hex(0x74C0FC), sy - s * 0.3, sy + s * 0.3, 1.0);
            cairo_move_to(cr, cx + s * 0.4, sy);
            cairo_line_to(cr, cx + s * 0.8, sy - s * 0.3);
            cairo_line_to(cr, cx + s * 0.8, sy + s * 0.3);
            cairo_close_path(cr);
            FillFlat(cr, Rgb::Hex(0x4DABF7), 1.0);
            break;
        // The braces end coneTop's scope inside this case. Without them the later case labels
        // would jump past its initialisation, which C++ rejects.
        case StallSign::IceCream: {
            const double coneTop = top - s * 0.9;
            cairo_move_to(cr, cx - s * 0.35, coneTop);
            cairo_line_to(cr, cx, top);
            cairo_line_to(cr, cx + s * 0.35, coneTop);
            cairo_close_path(cr);
            FillShaded(cr, Rgb::Hex(0xE8A25C), coneTop, top, 1.0);
            for (int i = 0; i < 2; ++i) {
                // The scoops are centred 0.25 and 0.7 of s above the cone's mouth. With a
                // half-height of 0.32 the lower one dips into the cone, and the upper one is
                // painted over the lower one's top.
                const double y = coneTop - s * (0.25 + i * 0.45);
                Ellipse(cr, cx, y, s * 0.4, s * 0.32);
                FillShaded(cr, Rgb::Hex(i ? 0xFFC9DE : 0xFFF3D6), y - s * 0.3, y + s * 0.3, 1.0);
            }
            break;
        }
        case StallSign::Paper:
            cairo_new_sub_path(cr);
            // The dome's radius depends on the width alone and is slightly more than half of the
            // body, 0.42 against 0.4, so it overhangs a little on both sides.
            cairo_arc(cr, cx, top, f.w * 0.42, kPi, 2 * kPi);
            cairo_close_path(cr);
            FillShaded(cr, stripe, top - f.w * 0.42, top, 1.2);
            Ellipse(cr, cx, top - f.w * 0.42, 2, 2);
            SetColor(cr, Rgb::Hex(0xFFD43B));
            cairo_fill(cr);
            break;
        case StallSign::Metro:
            // The pole stands to the right at 0.78 of the width, not in the centre, and the disc
            // is centred on its top.
            cairo_move_to(cr, f.w * 0.78, top);
            cairo_line_to(cr, f.w * 0.78, top - s * 1.4);
            SetColor(cr, Rgb::Hex(0x495057));
            cairo_set_line_width(cr, 1.6);
            cairo_stroke(cr);
            Ellipse(cr, f.w * 0.78, top - s * 1.4, s * 0.36, s * 0.36);
            FillFlat(cr, Rgb::Hex(0xE03131), 1.0);
            // A single open line draws a letter M: up the left side, down to the middle, up again
            // and down the right side. It is centred near the disc's middle and small enough to
            // stay within its 0.36 * s radius.
            cairo_move_to(cr, f.w * 0.78 - s * 0.2, top - s * 1.25);
            cairo_line_to(cr, f.w * 0.78 - s * 0.2, top - s * 1.55);
            cairo_line_to(cr, f.w * 0.78, top - s * 1.38);
            cairo_line_to(cr, f.w * 0.78 + s * 0.2, top - s * 1.55);
            cairo_line_to(cr, f.w * 0.78 + s * 0.2, top - s * 1.25);
            SetColor(cr, {1, 1, 1});
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
            break;
    }
}

// A tall slab of balconies with a lit sign and a star on the roof.
void Hotel(cairo_t* cr, const Theme& t, const Frame& f, Rng& rng) {
    const Rgb wall = PickColor(t.walls, rng), accent = PickColor(t.roofs, rng);
    const double x0 = f.w * 0.12, x1 = f.w * 0.88, top = f.base - f.h * 0.78;
    Wall(cr, f, x0, x1, top, wall);
    // Floors repeat every 9 units whatever the frame's size, so a taller frame gets more of them.
    // With a height of 100 and base 100 the rows start at 30 and end at 84, which makes seven. The
    // limit keeps the entrance area free.
    for (double y = top + 8; y < f.base - 10; y += 9) {
        cairo_rectangle(cr, x0 + 3, y, x1 - x0 - 6, 4);
        SetColor(cr, t.window);
        cairo_fill(cr);
        cairo_rectangle(cr, x0 + 1, y + 4, x1 - x0 - 2, 1.6);
        SetColor(cr, accent.Darker(0.1));
        cairo_fill(cr);
    }
    // The sign floats 0.02 of the height above the roof. It spans 0.10 to 0.02 above the wall, so
    // the bulbs at 0.06 run along its middle.
    RoundRect(cr, f.w * 0.2, top - f.h * 0.1, f.w * 0.6, f.h * 0.08, 2);
    FillFlat(cr, accent, 1.0);
    Bulbs(cr, f.w * 0.25, f.w * 0.76, top - f.h * 0.06, 4);
    Star(cr, f.w * 0.5, top - f.h * 0.16, f.w * 0.08, f.w * 0.035, 5);
    FillFlat(cr, Rgb::Hex(0xFFD43B), 0.8);
    // This awning's depth is a fixed 3 units, not a share of the height, and the scallops add half
    // a stripe to that.
    Awning(cr, f.w * 0.3, f.w * 0.7, f.base - f.h * 0.1, 3, accent);
}

// A block of flats: storeys of windows with balconies, a water tank on the flat roof.
void Apartment(cairo_t* cr, const Theme& t, const Frame& f, Rng& rng) {
    const Rgb wall = PickColor(t.walls, rng), rail = PickColor(t.roofs, rng);
    // A storey is 0.13 of the height but no less than 9, so windows and railings stay legible: a
    // height of 100 gives 13, and 60 gives 9 instead of 7.8.
    const double x0 = f.w * 0.08, x1 = f.w * 0.92, top = f.base - f.h * 0.8, storey = std::max(9.0, f.h * 0.13);
    // The tank is painted before the wall and the parapet, so the parapet strip covers its foot.
    cairo_rectangle(cr, f.w * 0.6, top - f.h * 0.12, f.w * 0.18, f.h * 0.12);
    FillShaded(cr, Rgb::Hex(0x868E96), top - f.h * 0.12, top, 1.0);
    Wall(cr, f, x0, x1, top, wall);
    cairo_rectangle(cr, x0 - 1, top - 2, x1 - x0 + 2, 3);
    FillFlat(cr, wall.Darker(0.2), 0.8);
    // A storey is drawn only if it ends well above the entrance. With a height of 100 and base 100
    // the rows start at 23, 36, 49, 62 and 75; the next, at 88, would end at 98.4, past the limit
    // of 92.2.
    for (double y = top + 3; y + storey * 0.8 < f.base - storey * 0.6; y += storey) {
        Windows(cr, t, x0 + 3, x1 - 2, y, y + storey * 0.7, storey, rng);
        // The railing covers 0.55 to 0.75 of the storey and the window area ends at 0.7. It must
        // come after the windows to hide their lower part as a balcony would.
        cairo_rectangle(cr, x0 + 1, y + storey * 0.55, x1 - x0 - 2, storey * 0.2);
        FillFlat(cr, rail, 0.6);
    }
    Door(cr, f.w * 0.5, f.base, f.w * 0.16, storey * 0.9, rail.Darker(0.3));
}

// An amusement arcade: a front crowned by a big round neon arch lined with bulbs.
void Arcade(cairo_t* cr, const Theme& t, const Frame& f, Rng& rng) {
    const Rgb wall = PickColor(t.walls, rng), neon = PickColor(t.roofs, rng);
    const double top = f.base - f.h * 0.45, cx = f.w * 0.5, r = f.w * 0.4;
    cairo_new_sub_path(cr);
    // The arch is centred on the wall's top line and painted before the wall. Its size follows the
    // width alone, so wide, low frames get a comparatively tall arch.
    cairo_arc(cr, cx, top, r, kPi, 2 * kPi);
    cairo_close_path(cr);
    FillShaded(cr, neon, top - r, top, 1.4);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, top, r * 0.7, kPi, 2 * kPi);
    cairo_close_path(cr);
    FillFlat(cr, neon.Lighter(0.5), 0.8);
    for (int i = 0; i <= 8; ++i) {
        // Nine bulbs split the half circle into eight equal parts: i = 0 is the left end, 4 the
        // top and 8 the right end. Their radius of 0.85 * r lies midway between the outer arch at
        // r and the inner one at 0.7 * r.
        const double a = kPi + kPi * i / 8;
        Ellipse(cr, cx + std::cos(a) * r * 0.85, top + std::sin(a) * r * 0.85, 1.5, 1.5);
        SetColor(cr, Rgb::Hex(0xFFF3BF));
        cairo_fill(cr);
    }
    Star(cr, cx, top - r * 0.35, r * 0.28, r * 0.12, 5);
    FillFlat(cr, Rgb::Hex(0xFFD43B), 0.8);
    // Painting the wall after the arch hides the lower halves of the two end bulbs, whose centres
    // lie exactly on its top edge.
    Wall(cr, f, f.w * 0.06, f.w * 0.94, top, wall);
    Door(cr, cx, f.base, f.w * 0.3, (f.base - top) * 0.7, Rgb::Hex(0x5F3DC4));
    Windows(cr, t, f.w * 0.1, f.w * 0.32, top + 5, f.base - 4, std::max(6.0, f.w * 0.1), rng);
    Windows(cr, t, f.w * 0.7, f.w * 0.92, top + 5, f.base - 4, std::max(6.0, f.w * 0.1), rng);
}

// A little striped bathing hut on short legs.
void BeachHut(cairo_t* cr, const Theme& t, const Frame& f, Rng& rng) {
    const Rgb stripe = PickColor(t.roofs, rng);
    // As with the boathouse, the walls stop at a raised floor so the legs stay visible, and the
    // ground-reaching Wall helper is not used.
    const double floor = f.base - f.h * 0.1, top = floor - f.h * 0.45, x0 = f.w * 0.2, x1 = f.w * 0.8;
    for (double x : {x0 + 2, x1 - 3}) {
        cairo_rectangle(cr, x, floor, 1.6, f.base - floor);
        SetColor(cr, Rgb::Hex(0x8F5E3B));
        cairo_fill(cr);
    }
    const int n = 5;
    for (int i = 0; i < n; ++i) {
        // Positions come from i instead of a running sum, so rounding does not build up. With x0 =
        // 20 and x1 = 80 the stripes are 12 wide and start at 20, 32, 44, 56 and 68. The odd count
        // puts colour at both ends.
        cairo_rectangle(cr, x0 + (x1 - x0) * i / n, top, (x1 - x0) / n, floor - top);
        FillFlat(cr, i % 2 ? Rgb::Hex(0xFFFFFF) : stripe, 0.6);
    }
    Gable(cr, x0, x1, top + 1, top - f.h * 0.22, stripe.Darker(0.15), t.snowCaps);
    RoundRect(cr, f.w * 0.42, floor - (floor - top) * 0.7, f.w * 0.16, (floor - top) * 0.7, 1);
    SetColor(cr, Rgb::Hex(0x1B3A57));
    cairo_fill(cr);
}

// A surf shack with boards leaning on its front.
void SurfShop(cairo_t* cr, const Theme& t, const Frame& f, Rng& rng) {
    const Rgb wall = PickColor(t.walls, rng), roof = PickColor(t.roofs, rng);
    const double top = f.base - f.h * 0.45;
    Wall(cr, f, f.w * 0.08, f.w * 0.92, top, wall);
    // The roof is one slanting slab, rising from just below the wall top on the left to above it
    // on the right.
    cairo_move_to(cr, f.w * 0.02, top + 3);
    cairo_line_to(cr, f.w * 0.98, top - f.h * 0.12);
    cairo_line_to(cr, f.w * 0.98, top - f.h * 0.05);
    cairo_line_to(cr, f.w * 0.02, top + 8);
    cairo_close_path(cr);
    FillFlat(cr, roof, 1.0);
    const uint32_t boards[] = {0xFF6B6B, 0x4DABF7, 0xFFD43B};
    for (int i = 0; i < 3; ++i) {
        // The boards stand at 0.22, 0.47 and 0.72 of the width, and shrink from 0.62 to 0.56 to
        // 0.50 of the height so they do not look like copies.
        const double bx = f.w * (0.22 + i * 0.25), bh = f.h * (0.62 - i * 0.06);
        cairo_save(cr);
        // The origin moves to the board's middle first, then the axes turn. In the reverse order
        // the offset itself would be rotated and the board would miss its place. The angle of
        // -0.12 radians tips the top about 7 degrees to the left.
        cairo_translate(cr, bx, f.base - bh / 2);
        cairo_rotate(cr, -0.12);
        Ellipse(cr, 0, 0, f.w * 0.07, bh / 2);
        FillShaded(cr, Rgb::Hex(boards[i]), -bh / 2, bh / 2, 1.0);
        cairo_move_to(cr, 0, -bh / 2 + 2);
        cairo_line_to(cr, 0, bh / 2 - 2);
        SetColor(cr, {1, 1, 1}, 0.8);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        // Restoring drops the shift and the turn, so the next board starts again from the frame's
        // own coordinates.
        cairo_restore(cr);
    }
}

// A cinema: a marquee full of bulbs and a tall upright sign.
void Cinema(cairo_t* cr, const Theme& t, const Frame& f, Rng& rng) {
    const Rgb wall = PickColor(t.walls, rng), neon = PickColor(t.roofs, rng);
    const double top = f.base - f.h * 0.55;
    Wall(cr, f, f.w * 0.06, f.w * 0.94, top, wall);
    // The upright sign runs from 0.92 to 0.42 of the height above the base, so its lower part
    // overlaps the wall, which ends at 0.55. The windows stop at 0.64 of the width to stay clear
    // of its left edge at 0.72.
    const double sx = f.w * 0.72, sw = f.w * 0.12, sTop = f.base - f.h * 0.92;
    RoundRect(cr, sx, sTop, sw, f.h * 0.5, sw * 0.4);
    FillShaded(cr, neon, sTop, sTop + f.h * 0.5, 1.2);
    for (double y = sTop + 5; y < sTop + f.h * 0.46; y += 7) {
        Ellipse(cr, sx + sw / 2, y, sw * 0.22, 2);
        SetColor(cr, Rgb::Hex(0xFFF3BF));
        cairo_fill(cr);
    }
    const double my = f.base - f.h * 0.3;
    // The canopy narrows from 0.96 of the width at the top to 0.8 at the bottom, as if seen
    // jutting out. The pale board is then set directly on its upper edge.
    cairo_move_to(cr, f.w * 0.02, my);
    cairo_line_to(cr, f.w * 0.98, my);
    cairo_line_to(cr, f.w * 0.9, my + f.h * 0.09);
    cairo_line_to(cr, f.w * 0.1, my + f.h * 0.09);
    cairo_close_path(cr);
    FillShaded(cr, neon.Darker(0.2), my, my + f.h * 0.09, 1.2);
    RoundRect(cr, f.w * 0.14, my - f.h * 0.1, f.w * 0.72, f.h * 0.1, 2);
    FillFlat(cr, Rgb::Hex(0xFFF9DB), 1.0);
    Bulbs(cr, f.w * 0.06, f.w * 0.94, my + 1.5, 4);
    // The windows end 0.12 of the height above the canopy, leaving a small gap over the board,
    // which is 0.1 high.
    Windows(cr, t, f.w * 0.1, f.w * 0.64, top + 6, my - f.h * 0.12, std::max(7.0, f.w * 0.1), rng);
}

// A chrome diner: a long box with round ends, a band of windows and a roof sign.
void Diner(cairo_t* cr, const Theme& t, const Frame& f, Rng& rng) {
    const Rgb band = PickColor(t.roofs, rng);
    const double top = f.base - f.h * 0.45;
    RoundRect(cr, f.w * 0.04, top, f.w * 0.92, f.base - top, (f.base - top) * 0.35);
    FillShaded(cr, Rgb::Hex(0xDEE2E6), top, f.base, 1.4);
    RoundRect(cr, f.w * 0.12, top + (f.base - top) * 0.18, f.w * 0.76, (f.base - top) * 0.3, 2);
    // Night themes get glowing yellow glass here. The choice is made by hand because the band is
    // one plain shape and does not go through Windows.
    SetColor(cr, t.litWindows ? Rgb::Hex(0xFFE066) : t.window);
    cairo_fill(cr);
    cairo_rectangle(cr, f.w * 0.04, f.base - (f.base - top) * 0.35, f.w * 0.92, 3);
    SetColor(cr, band);
    cairo_fill(cr);
    // The corner radius is half the sign's height, so its ends are fully round. It spans 0.20 to
    // 0.06 above the roof, which puts the bulbs at 0.13 on its middle line and lets the post below
    // bridge the last 0.06.
    RoundRect(cr, f.w * 0.25, top - f.h * 0.2, f.w * 0.5, f.h * 0.14, f.h * 0.07);
    FillFlat(cr, band, 1.0);
    Bulbs(cr, f.w * 0.3, f.w * 0.7, top - f.h * 0.13, 4);
    cairo_move_to(cr, f.w * 0.5, top - f.h * 0.06);
    cairo_line_to(cr, f.w * 0.5, top);
    SetColor(cr, Rgb::Hex(0x495057));
    cairo_stroke(cr);
}

// A noodle bar under a curved two-tier roof, red lanterns at its eaves.
void NoodleBar(cairo_t* cr, const Theme& t, const Frame& f, Rng& rng) {
    const Rgb wall = PickColor(t.walls, rng), roof = PickColor(t.roofs, rng);
    const double top = f.base - f.h * 0.42;
    Wall(cr, f, f.w * 0.14, f.w * 0.86, top, wall);
    for (int tier = 0; tier < 2; ++tier) {
        // The second tier sits 0.2 of the height higher and is narrower, 0.36 of the width to a
        // side against 0.5. It is drawn later and so overlaps the lower roof.
        const double eave = top - tier * f.h * 0.2, half = f.w * (0.5 - tier * 0.14), lift = f.h * 0.12;
        // The tips start above the eave line, the curve sags towards it and then climbs to the
        // crown, which makes the upturned corners. For a height of 100 the tips are 4.8 and the
        // crown 14.4 above the eave. The second curve mirrors the first, so edit them as a pair.
        cairo_move_to(cr, f.w * 0.5 - half, eave - lift * 0.4);
        cairo_curve_to(cr, f.w * 0.5 - half * 0.6, eave, f.w * 0.5 - half * 0.5, eave - lift, f.w * 0.5,
                       eave - lift * 1.2);
        cairo_curve_to(cr, f.w * 0.5 + half * 0.5, eave - lift, f.w * 0.5 + half * 0.6, eave, f.w * 0.5 + half,
                       eave - lift * 0.4);
        cairo_line_to(cr, f.w * 0.5 + half * 0.8, eave + 2);
        cairo_line_to(cr, f.w * 0.5 - half * 0.8, eave + 2);
        cairo_close_path(cr);
        FillShaded(cr, roof, eave - lift, eave, 1.2);
    }
    for (double x : {f.w * 0.2, f.w * 0.8}) {
        // The lanterns hang between 0.04 and 0.16 of the height below the wall top, the same range
        // the shading uses. Their outer sides line up with the wall's edges at 0.14 and 0.86 of
        // the width.
        Ellipse(cr, x, top + f.h * 0.1, f.w * 0.06, f.h * 0.06);
        FillShaded(cr, Rgb::Hex(0xFA5252), top + f.h * 0.04, top + f.h * 0.16, 0.8);
    }
    cairo_rectangle(cr, f.w * 0.3, f.base - f.h * 0.28, f.w * 0.4, f.h * 0.1);  // the noren curtain
    SetColor(cr, Rgb::Hex(0x1C3D6E));
    cairo_fill(cr);
}

// A generator hall: a box with a big bolt sign, pipes and a humming fan.
void Generator(cairo_t* cr, const Theme& t, const Frame& f, Rng& rng) {
    const Rgb wall = Rgb::Hex(0x868E96).Mix(PickColor(t.walls, rng), 0.3);
    const double top = f.base - f.h * 0.55;
    // The wall stops at 0.78 of the width to leave room on the right for the pipe, which leaves
    // the wall, turns and drops to the ground.
    Wall(cr, f, f.w * 0.08, f.w * 0.78, top, wall);
    cairo_move_to(cr, f.w * 0.78, top + f.h * 0.12);
    cairo_line_to(cr, f.w * 0.92, top + f.h * 0.12);
    cairo_line_to(cr, f.w * 0.92, f.base);
    SetColor(cr, Rgb::Hex(0x495057));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The bolt's size is limited by both the frame's width and the wall's height, so it fits on
    // the wall in wide and in tall frames.
    const double cx = f.w * 0.43, cy = top + (f.base - top) * 0.45, s = std::min(f.w * 0.2, (f.base - top) * 0.35);
    // The six corners form three pairs mirrored through (cx, cy), such as (0.2, -1) and (-0.2, 1)
    // times s. Moving one corner means moving its partner too, or the bolt becomes lopsided.
    cairo_move_to(cr, cx + s * 0.2, cy - s);
    cairo_line_to(cr, cx - s * 0.5, cy + s * 0.1);
    cairo_line_to(cr, cx, cy + s * 0.1);
    cairo_line_to(cr, cx - s * 0.2, cy + s);
    cairo_line_to(cr, cx + s * 0.5, cy - s * 0.1);
    cairo_line_to(cr, cx, cy - s * 0.1);
    cairo_close_path(cr);
    FillFlat(cr, Rgb::Hex(0xFFD43B), 1.0);
    const double fx = f.w * 0.43, fy = top - f.w * 0.12, fr = f.w * 0.16;
    cairo_rectangle(cr, fx - fr, fy, fr * 2, top - fy);
    FillFlat(cr, wall.Darker(0.2), 1.0);
    // The flattened ellipse is centred on the housing's upper edge and painted after it, so the
    // housing looks like a short drum seen from slightly above.
    Ellipse(cr, fx, fy, fr, fr * 0.35);
    FillFlat(cr, Rgb::Hex(0x343A40), 1.0);
}

// A cable-car station: a hut where the cable leaves uphill, a cabin hanging on it.
void Gondola(cairo_t* cr, const Theme& t, const Frame& f, Rng& rng) {
    const Rgb wall = PickColor(t.walls, rng), cabin = PickColor(t.roofs, rng);
    const double top = f.base - f.h * 0.4;
    Wall(cr, f, f.w * 0.06, f.w * 0.6, top, wall);
    Gable(cr, f.w * 0.06, f.w * 0.6, top + 1, top - f.h * 0.14, cabin.Darker(0.2), t.snowCaps);
    // The cable starts over the hut's roof, so it is drawn after the gable, and it climbs almost
    // to the top right corner of the frame.
    cairo_move_to(cr, f.w * 0.5, top - f.h * 0.06);
    cairo_line_to(cr, f.w * 0.98, f.base - f.h * 0.98);
    SetColor(cr, Rgb::Hex(0x343A40));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    const double gx = f.w * 0.8, gy = top - f.h * 0.06 - (gx - f.w * 0.5) / (f.w * 0.48) * (f.h * 0.92 - f.h * 0.46);
    cairo_move_to(cr, gx, gy);
    cairo_line_to(cr, gx, gy + f.h * 0.08);
    // Colour and line width carry over from the cable, since cairo keeps both until they are set
    // again.
    cairo_stroke(cr);
    RoundRect(cr, gx - f.w * 0.1, gy + f.h * 0.08, f.w * 0.2, f.h * 0.12, 3);
    FillShaded(cr, cabin, gy + f.h * 0.08, gy + f.h * 0.2, 1.2);
    cairo_rectangle(cr, gx - f.w * 0.07, gy + f.h * 0.1, f.w * 0.14, f.h * 0.04);
    SetColor(cr, t.window);
    cairo_fill(cr);
    cairo_rectangle(cr, f.w * 0.72, f.base - f.h * 0.7, 2.5, f.h * 0.7);  // the pylon
    SetColor(cr, Rgb::Hex(0x868E96));
    cairo_fill(cr);
    Door(cr, f.w * 0.33, f.base, f.w * 0.14, (f.base - top) * 0.6, wall.Darker(0.4));
}

// An A-frame shop with a pair of crossed skis over the door.
void SkiShop(cairo_t* cr, const Theme& t, const Frame& f, Rng& rng) {
    const Rgb wood = Rgb::Hex(0xB9784B), roof = PickColor(t.roofs, rng);
    const double top = f.base - f.h * 0.85;
    // The roof is a triangle that reaches the ground, and the smaller wooden front is painted
    // inside it. The roof left showing around the front makes the A-frame, so this order matters.
    cairo_move_to(cr, f.w * 0.04, f.base);
    cairo_line_to(cr, f.w * 0.5, top);
    cairo_line_to(cr, f.w * 0.96, f.base);
    cairo_close_path(cr);
    FillShaded(cr, roof, top, f.base, 1.4);
    cairo_move_to(cr, f.w * 0.22, f.base);
    cairo_line_to(cr, f.w * 0.5, top + f.h * 0.2);
    cairo_line_to(cr, f.w * 0.78, f.base);
    cairo_close_path(cr);
    FillShaded(cr, wood, top + f.h * 0.2, f.base, 1.2);
    if (t.snowCaps) SnowPeak(cr, f.w * 0.5, top, f.base, f.w * 0.46);
    for (int s : {-1, 1}) {
        // The factor s mirrors one ski into the other. Their feet are 0.18 of the width from the
        // centre and their tips 0.14 beyond it on the other side, so they cross about 0.3 of the
        // height above the ground, over the door, which is 0.2 high.
        cairo_move_to(cr, f.w * 0.5 - s * f.w * 0.18, f.base - f.h * 0.05);
        cairo_line_to(cr, f.w * 0.5 + s * f.w * 0.14, f.base - f.h * 0.5);
    }
    SetColor(cr, Rgb::Hex(0xE03131));
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    RoundRect(cr, f.w * 0.42, f.base - f.h * 0.2, f.w * 0.16, f.h * 0.2, 1.5);
    SetColor(cr, wood.Darker(0.5));
    cairo_fill(cr);
}

// A manor: a wide house with two front gables and tall chimneys.
void Manor(cairo_t* cr, const Theme& t, const Frame& f, Rng& rng) {
    const Rgb wall = PickColor(t.walls, rng), roof = PickColor(t.roofs, rng);
    const double top = f.base - f.h * 0.45;
    for (double x : {f.w * 0.22, f.w * 0.78}) {
        // The chimneys end 0.05 of the height above the wall top. The main roof, whose ridge is at
        // 0.16, is painted next and hides their feet.
        cairo_rectangle(cr, x - f.w * 0.04, top - f.h * 0.35, f.w * 0.07, f.h * 0.3);
        FillShaded(cr, wall.Darker(0.25), top - f.h * 0.35, top, 1.2);
    }
    cairo_move_to(cr, f.w * 0.02, top + 2);
    cairo_line_to(cr, f.w * 0.15, top - f.h * 0.16);
    cairo_line_to(cr, f.w * 0.85, top - f.h * 0.16);
    cairo_line_to(cr, f.w * 0.98, top + 2);
    cairo_close_path(cr);
    FillShaded(cr, roof.Darker(0.1), top - f.h * 0.16, top, 1.2);
    // The wall follows the roof and covers the strip where the roof dips 2 units below the wall
    // top.
    Wall(cr, f, f.w * 0.05, f.w * 0.95, top, wall);
    // The gables rise 0.24 of the height above the wall, higher than the main ridge at 0.16, so
    // they stand out from it. They cover 0.1 to 0.4 and 0.6 to 0.9 of the width, which leaves the
    // middle to the door.
    for (double x0 : {f.w * 0.1, f.w * 0.6}) Gable(cr, x0, x0 + f.w * 0.3, top + 2, top - f.h * 0.24, roof, t.snowCaps);
    Windows(cr, t, f.w * 0.1, f.w * 0.92, top + 5, f.base - 4, std::max(7.0, f.w * 0.1), rng);
    Door(cr, f.w * 0.5, f.base, f.w * 0.12, f.h * 0.2, roof.Darker(0.35));
}

// A half-timbered house with a sign hanging from a bracket: a mug for a tavern, a pretzel for a bakery.
void TimberHouse(cairo_t* cr, const Theme& t, const Frame& f, Rng& rng, bool tavern) {
    const Rgb plaster = Rgb::Hex(0xFFF5E1).Mix(PickColor(t.walls, rng), 0.3), beam = Rgb::Hex(0x6B4226);
    const Rgb roof = PickColor(t.roofs, rng);
    const double top = f.base - f.h * 0.5, x0 = f.w * 0.12, x1 = f.w * 0.88;
    Wall(cr, f, x0, x1, top, plaster);
    // The frame, middle rail, posts and braces gather in one path and share a single stroke, so
    // the beams match in colour and thickness.
    cairo_rectangle(cr, x0, top, x1 - x0, f.base - top);
    cairo_move_to(cr, x0, (top + f.base) / 2);
    cairo_line_to(cr, x1, (top + f.base) / 2);
    // Posts stand at one and two thirds of the width. The limit of x1 - 2 leaves out a third post,
    // which would fall on the right edge of the frame. With walls at 12 and 88 the posts are at
    // 37.3 and 62.7.
    for (double x = x0 + (x1 - x0) / 3; x < x1 - 2; x += (x1 - x0) / 3) {
        cairo_move_to(cr, x, top);
        cairo_line_to(cr, x, f.base);
        // A brace runs from the top of the previous post, or of the left edge, down to the middle
        // rail at this post.
        cairo_move_to(cr, x - (x1 - x0) / 3, top);
        cairo_line_to(cr, x, (top + f.base) / 2);
    }
    SetColor(cr, beam);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    Gable(cr, x0, x1, top + 2, f.base - f.h * 0.92, roof, t.snowCaps);
    // The sign hangs just outside the right wall. The wall ends at 0.88 of the width, which leaves
    // room for it, so widening the house would push the sign out of the frame.
    const double bx = x1 + 1, by = top + f.h * 0.06, s = f.w * 0.11;
    cairo_move_to(cr, x1 - 2, by);
    cairo_line_to(cr, bx + s * 0.4, by);
    SetColor(cr, Rgb::Hex(0x343A40));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    if (tavern) {
        RoundRect(cr, bx - s * 0.6, by + 2, s * 0.9, s * 1.1, 1.5);
        FillShaded(cr, Rgb::Hex(0xFAB005), by + 2, by + 2 + s * 1.1, 1.0);
        // The foam is centred over the mug, at bx - s * 0.15, and is slightly wider than it, so it
        // spills over the rim.
        Ellipse(cr, bx - s * 0.15, by + 2, s * 0.5, s * 0.25);
        FillFlat(cr, Rgb::Hex(0xFFFFFF), 0.8);
    } else {
        // Two thick rings with centres 0.5 * s apart and radius 0.35 * s overlap to suggest a
        // pretzel. They are separate sub-paths, so no line joins them.
        cairo_set_line_width(cr, s * 0.3);
        cairo_new_sub_path(cr);
        cairo_arc(cr, bx - s * 0.35, by + s * 0.8, s * 0.35, 0, 2 * kPi);
        cairo_new_sub_path(cr);
        cairo_arc(cr, bx + s * 0.15, by + s * 0.8, s * 0.35, 0, 2 * kPi);
        SetColor(cr, Rgb::Hex(0xC0793A));
        cairo_stroke(cr);
        Awning(cr, x0, x1, f.base - f.h * 0.25, 3, roof.Lighter(0.1));
    }
    Door(cr, f.w * 0.3, f.base, f.w * 0.14, f.h * 0.2, beam);
}

// A stone well under a little roof, its bucket on a rope.
void Well(cairo_t* cr, const Theme& t, const Frame& f, Rng& rng) {
    const Rgb stone = Rgb::Hex(0xADB5BD), roof = PickColor(t.roofs, rng);
    const double rim = f.base - f.h * 0.28, cx = f.w * 0.5;
    for (double x : {f.w * 0.22, f.w * 0.78}) {
        // The posts reach from 0.78 down to 0.23 of the height. The roof covers their tops and the
        // stone ring, whose rim is at 0.28, covers their feet; both are painted later.
        cairo_rectangle(cr, x - 1.5, f.base - f.h * 0.78, 3, f.h * 0.55);
        SetColor(cr, Rgb::Hex(0x6B4226));
        cairo_fill(cr);
    }
    Gable(cr, f.w * 0.12, f.w * 0.88, f.base - f.h * 0.72, f.base - f.h * 0.95, roof, t.snowCaps);
    cairo_move_to(cr, cx, f.base - f.h * 0.72);
    // The rope ends where the bucket begins, 0.18 of the height above the rim. The bucket is 0.1
    // high and so hangs 0.08 clear of the stone.
    cairo_line_to(cr, cx, rim - f.h * 0.18);
    SetColor(cr, Rgb::Hex(0x5C3D2E));
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    RoundRect(cr, cx - f.w * 0.07, rim - f.h * 0.18, f.w * 0.14, f.h * 0.1, 1.5);
    FillFlat(cr, Rgb::Hex(0x8F5E3B), 0.8);
    RoundRect(cr, f.w * 0.14, rim, f.w * 0.72, f.base - rim, 3);
    FillShaded(cr, stone, rim, f.base, 1.3);
    for (double y = rim + 4; y < f.base - 1; y += 4) {
        cairo_move_to(cr, f.w * 0.15, y);
        cairo_line_to(cr, f.w * 0.85, y);
    }
    SetColor(cr, stone.Darker(0.35), 0.6);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
}

// A barn: a gambrel roof over a big cross-braced door (stables and sheds).
void Barn(cairo_t* cr, const Theme& t, const Frame& f, Rng& rng) {
    const Rgb red = Rgb::Hex(0xC0392B).Mix(PickColor(t.walls, rng), 0.15), roof = PickColor(t.roofs, rng).Darker(0.2);
    const double top = f.base - f.h * 0.45, x0 = f.w * 0.1, x1 = f.w * 0.9, cx = f.w * 0.5;
    Wall(cr, f, x0, x1, top, red);
    cairo_move_to(cr, x0 - 2, top + 1);
    // The lower slope is steep, climbing 0.2 of the height within a short distance, and the upper
    // one climbs a further 0.12 on the way to the centre. That break in the slope gives the
    // gambrel shape.
    cairo_line_to(cr, x0 + f.w * 0.08, top - f.h * 0.2);
    cairo_line_to(cr, cx, top - f.h * 0.32);
    cairo_line_to(cr, x1 - f.w * 0.08, top - f.h * 0.2);
    cairo_line_to(cr, x1 + 2, top + 1);
    cairo_close_path(cr);
    FillShaded(cr, roof, top - f.h * 0.32, top, 1.3);
    const double dw = f.w * 0.36, dh = (f.base - top) * 0.72, dx = cx - dw / 2, dy = f.base - dh;
    cairo_rectangle(cr, dx, dy, dw, dh);
    FillFlat(cr, red.Darker(0.25), 1.0);
    // The door's rectangle is added again after its fill so that the white border and the two
    // diagonals are stroked as one path.
    cairo_rectangle(cr, dx, dy, dw, dh);
    cairo_move_to(cr, dx, dy);
    cairo_line_to(cr, dx + dw, f.base);
    cairo_move_to(cr, dx + dw, dy);
    cairo_line_to(cr, dx, f.base);
    SetColor(cr, Rgb::Hex(0xFFFFFF), 0.9);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    RoundRect(cr, cx - f.w * 0.07, top - f.h * 0.18, f.w * 0.14, f.h * 0.1, 1.5);  // the hay loft
    SetColor(cr, Rgb::Hex(0x5C2E12));
    cairo_fill(cr);
}

// A café: an awning over a glass front and two small tables under parasols.
void Cafe(cairo_t* cr, const Theme& t, const Frame& f, Rng& rng) {
    const Rgb wall = PickColor(t.walls, rng), accent = PickColor(t.roofs, rng);
    const double top = f.base - f.h * 0.62;
    // The front starts at 0.2 of the width, which leaves open ground on the left for the first
    // parasol at 0.12. The second stands in front of the glass.
    Wall(cr, f, f.w * 0.2, f.w * 0.95, top, wall);
    // The upper windows end 0.36 of the height above the ground, just over the awning at 0.34. The
    // glass front begins lower still, at 0.3.
    Windows(cr, t, f.w * 0.26, f.w * 0.9, top + 4, f.base - f.h * 0.36, std::max(7.0, f.w * 0.12), rng);
    cairo_rectangle(cr, f.w * 0.3, f.base - f.h * 0.3, f.w * 0.55, f.h * 0.3);
    SetColor(cr, t.window.Darker(0.15));
    cairo_fill(cr);
    Awning(cr, f.w * 0.18, f.w * 0.97, f.base - f.h * 0.34, 4, accent);
    for (double x : {f.w * 0.12, f.w * 0.5}) {
        cairo_move_to(cr, x, f.base);
        cairo_line_to(cr, x, f.base - f.h * 0.22);
        SetColor(cr, Rgb::Hex(0x495057));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        cairo_new_sub_path(cr);
        // The canopy's centre is a little below the pole's top, and it is painted after the pole
        // so that it covers the end.
        cairo_arc(cr, x, f.base - f.h * 0.2, f.w * 0.1, kPi, 2 * kPi);
        cairo_close_path(cr);
        FillFlat(cr, accent.Lighter(0.2), 0.8);
    }
}

// ---- gold buildings that name a shape of their own ----

const Rgb kGold = Rgb::Hex(0xFCC419);

// A mine: a timber-framed tunnel mouth in a rocky hill, a cart heaped with gold before it.
void GoldMine(cairo_t* cr, const Theme&, const Frame& f, Rng&) {
    // The theme and rng parameters stay unnamed because the colours here are fixed. They remain in
    // the signature so the function fits the same list as the others.
    const double cx = f.w * 0.5;
    cairo_move_to(cr, 0, f.base);
    // The hill peaks at three quarters of its controls' height, about 0.675 of the frame, so the
    // shading from 0.7 spans the whole of it.
    cairo_curve_to(cr, f.w * 0.05, f.base - f.h * 0.9, f.w * 0.95, f.base - f.h * 0.9, f.w, f.base);
    cairo_close_path(cr);
    FillShaded(cr, Rgb::Hex(0x9C8468), f.base - f.h * 0.7, f.base, 1.4);
    const double mw = f.w * 0.42, mh = f.h * 0.42;
    cairo_rectangle(cr, cx - mw / 2, f.base - mh, mw, mh);
    SetColor(cr, Rgb::Hex(0x212529));
    cairo_fill(cr);
    // This path stays open, so the timber runs up one side, across and down the other without a
    // beam along the ground.
    cairo_move_to(cr, cx - mw / 2, f.base);
    cairo_line_to(cr, cx - mw / 2, f.base - mh);
    cairo_line_to(cr, cx + mw / 2, f.base - mh);
    cairo_line_to(cr, cx + mw / 2, f.base);
    SetColor(cr, Rgb::Hex(0x8F5E3B));
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    for (int i = 0; i < 5; ++i) {
        // The five nuggets are spread evenly from 0.14 of the width left of centre to 0.14 right
        // of it, with the odd ones raised by 3 for an uneven heap. The cart comes after them and
        // hides their lower parts.
        Ellipse(cr, cx - f.w * 0.14 + i * f.w * 0.07, f.base - f.h * 0.16 - (i % 2) * 3, f.w * 0.06, f.w * 0.05);
        FillShaded(cr, kGold, f.base - f.h * 0.2, f.base - f.h * 0.1, 0.8);
    }
    RoundRect(cr, cx - f.w * 0.2, f.base - f.h * 0.14, f.w * 0.4, f.h * 0.1, 2);
    FillShaded(cr, Rgb::Hex(0x868E96), f.base - f.h * 0.14, f.base - f.h * 0.04, 1.0);
    for (double x : {cx - f.w * 0.12, cx + f.w * 0.12}) {
        Ellipse(cr, x, f.base - f.h * 0.03, 2.5, 2.5);
        SetColor(cr, Rgb::Hex(0x343A40));
        cairo_fill(cr);
    }
}

// A stepped golden temple with a shrine on top.
void GoldTemple(cairo_t* cr, const Theme&, const Frame& f, Rng&) {
    const int steps = 4;
    const double stepH = f.h * 0.16;
    for (int i = 0; i < steps; ++i) {
        // The half-width shrinks from 0.47 to 0.38, 0.29 and 0.20 of the frame's width, so four
        // steps leave a flat top. More steps would need a smaller reduction, or the half-width
        // would soon turn negative.
        const double half = f.w * (0.47 - i * 0.09), y = f.base - (i + 1) * stepH;
        // The extra half unit of height runs into the step below, so no thin seam shows between
        // them.
        cairo_rectangle(cr, f.w * 0.5 - half, y, half * 2, stepH + 0.5);
        FillShaded(cr, kGold.Mix(Rgb::Hex(0xE9C46A), 0.4 - i * 0.1), y, y + stepH, 1.2);
    }
    const double top = f.base - steps * stepH;
    // The stairway covers 98% of the steps' total height, leaving a narrow strip of gold above it.
    cairo_rectangle(cr, f.w * 0.5 - f.w * 0.07, f.base - stepH * steps * 0.98, f.w * 0.14, stepH * steps * 0.98);
    SetColor(cr, Rgb::Hex(0xC47F17), 0.8);
    cairo_fill(cr);
    Gable(cr, f.w * 0.36, f.w * 0.64, top + 1, top - f.h * 0.12, Rgb::Hex(0xE8590C));
    Star(cr, f.w * 0.5, top - f.h * 0.16, f.w * 0.06, f.w * 0.025, 5);
    FillFlat(cr, Rgb::Hex(0xFFF3BF), 0.8);
}

// A casino: a golden front under a giant lit playing-card crown.
void Casino(cairo_t* cr, const Theme&, const Frame& f, Rng&) {
    const double top = f.base - f.h * 0.5;
    const double cw = f.w * 0.26, ch = f.h * 0.32;
    // Three cards fan out around the centre. Their spacing is 0.7 of a card's width, so neighbours
    // overlap, and later ones lie over earlier ones. The outer two turn 0.3 radians, about 17
    // degrees, away from the middle.
    for (int i = -1; i <= 1; ++i) {
        cairo_save(cr);
        cairo_translate(cr, f.w * 0.5 + i * cw * 0.7, top - ch * 0.4);
        cairo_rotate(cr, i * 0.3);
        RoundRect(cr, -cw / 2, -ch / 2, cw, ch, 3);
        FillShaded(cr, Rgb::Hex(0xFFFFFF), -ch / 2, ch / 2, 1.2);
        Star(cr, 0, 0, cw * 0.25, cw * 0.12, i == 0 ? 4 : 5);
        SetColor(cr, Rgb::Hex(i == 0 ? 0xE03131 : 0x212529));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // The front is painted after the cards, whose lower edges reach below its top, so they seem to
    // rise from behind it.
    cairo_rectangle(cr, f.w * 0.05, top, f.w * 0.9, f.base - top);
    FillShaded(cr, kGold, top, f.base, 1.4);
    Bulbs(cr, f.w * 0.08, f.w * 0.92, top + 3, 4);
    Door(cr, f.w * 0.5, f.base, f.w * 0.3, (f.base - top) * 0.6, Rgb::Hex(0xC2255C));
}

// A vault: a squat golden strongroom with a huge round door.
void Vault(cairo_t* cr, const Theme&, const Frame& f, Rng&) {
    // The door's radius is limited by the width and by the wall's height. In a 100 by 100 frame
    // the choice is between 32 and 28, so the height decides and the door stays within the wall.
    const double top = f.base - f.h * 0.7, cx = f.w * 0.5, cy = top + (f.base - top) * 0.52,
                 r = std::min(f.w * 0.32, (f.base - top) * 0.4);
    RoundRect(cr, f.w * 0.06, top, f.w * 0.88, f.base - top + 2, 6);
    FillShaded(cr, Rgb::Hex(0xCED4DA).Mix(kGold, 0.35), top, f.base, 1.4);
    Ellipse(cr, cx, cy, r, r);
    FillShaded(cr, kGold, cy - r, cy + r, 1.4);
    Ellipse(cr, cx, cy, r * 0.7, r * 0.7);
    SetColor(cr, Rgb::Hex(0xC47F17));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    for (int i = 0; i < 3; ++i) {
        // Three full lines through the centre, 60 degrees apart, make a wheel with six spokes.
        // Their colour is still the one set for the ring.
        const double a = i * kPi / 3;
        cairo_move_to(cr, cx - std::cos(a) * r * 0.5, cy - std::sin(a) * r * 0.5);
        cairo_line_to(cr, cx + std::cos(a) * r * 0.5, cy + std::sin(a) * r * 0.5);
    }
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    // The highlight comes last so that it lies over the door and its wheel.
    Gloss(cr, cx - r * 0.3, cy - r * 0.4, r * 0.3, r * 0.16, 0.7);
}

// A jeweller's: a shop front crowned by a big cut diamond.
void Jewelry(cairo_t* cr, const Theme& t, const Frame& f, Rng& rng) {
    // The diamond's size follows the width. In a 100 by 100 frame with base 100 the wall top is
    // 50, s is 30, the widest line is at 23 and the flat upper edge at 9.5.
    const double top = f.base - f.h * 0.5, cx = f.w * 0.5, s = f.w * 0.3, dy = top - s * 0.9;
    Wall(cr, f, f.w * 0.06, f.w * 0.94, top, Rgb::Hex(0xFFF0C2));
    Windows(cr, t, f.w * 0.14, f.w * 0.9, top + 5, f.base - f.h * 0.2, std::max(7.0, f.w * 0.14), rng);
    cairo_rectangle(cr, f.w * 0.04, top - 3, f.w * 0.92, 4);
    FillFlat(cr, kGold, 1.0);
    cairo_move_to(cr, cx - s, dy);
    cairo_line_to(cr, cx - s * 0.6, dy - s * 0.45);
    cairo_line_to(cr, cx + s * 0.6, dy - s * 0.45);
    cairo_line_to(cr, cx + s, dy);
    // The lower point ends 2 units above the wall top, inside the golden cornice strip, so the
    // stone looks set on it.
    cairo_line_to(cr, cx, top - 2);
    cairo_close_path(cr);
    FillShaded(cr, Rgb::Hex(0x99E9F2), dy - s * 0.45, top, 1.3);
    // The facet lines are the widest line and a V from it to the lower point. They reuse dy and
    // top - 2 from the outline, so a change there has to be repeated here.
    cairo_move_to(cr, cx - s, dy);
    cairo_line_to(cr, cx + s, dy);
    cairo_move_to(cr, cx - s * 0.3, dy);
    cairo_line_to(cr, cx, top - 2);
    cairo_line_to(cr, cx + s * 0.3, dy);
    SetColor(cr, Rgb::Hex(0x1098AD), 0.7);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    Door(cr, cx, f.base, f.w * 0.18, f.h * 0.18, Rgb::Hex(0xC47F17));
}

}  // namespace

// Returns the table that pairs a landmark's name with the function that draws it. The list is
// built on the first call and later calls return the same one. Several names may share a drawing,
// as warehouse and depot do. Stall and TimberHouse take an extra argument, so small lambdas fix it
// and give them the common signature. To add a building, write a function with that signature and
// give it a row here.
const LandmarkList& TownLandmarks() {
    static const LandmarkList list = {
        {"townhall", TownHall},
        {"school", School},
        {"warehouse", Warehouse},
        {"depot", Warehouse},
        {"cottage", Cottage},
        {"boathouse", Boathouse},
        {"fishstall", [](cairo_t* cr, const Theme& t, const Frame& f, Rng& r) { Stall(cr, t, f, r, StallSign::Fish); }},
        {"icecream",
         [](cairo_t* cr, const Theme& t, const Frame& f, Rng& r) { Stall(cr, t, f, r, StallSign::IceCream); }},
        {"kiosk", [](cairo_t* cr, const Theme& t, const Frame& f, Rng& r) { Stall(cr, t, f, r, StallSign::Paper); }},
        {"metro_kiosk",
         [](cairo_t* cr, const Theme& t, const Frame& f, Rng& r) { Stall(cr, t, f, r, StallSign::Metro); }},
        {"hotel", Hotel},
        {"apartment", Apartment},
        {"arcade", Arcade},
        {"beach_hut", BeachHut},
        {"surfshop", SurfShop},
        {"cinema", Cinema},
        {"diner", Diner},
        {"noodle", NoodleBar},
        {"generator", Generator},
        {"gondola", Gondola},
        {"ski_shop", SkiShop},
        {"manor", Manor},
        {"tavern", [](cairo_t* cr, const Theme& t, const Frame& f, Rng& r) { TimberHouse(cr, t, f, r, true); }},
        {"bakery", [](cairo_t* cr, const Theme& t, const Frame& f, Rng& r) { TimberHouse(cr, t, f, r, false); }},
        {"well", Well},
        {"stable", Barn},
        {"shed", Barn},
        {"cafe", Cafe},
        {"gold_mine", GoldMine},
        {"gold_temple", GoldTemple},
        {"casino", Casino},
        {"vault", Vault},
        {"jewelry", Jewelry},
    };
    return list;
}

}  // namespace art
