// Buildings whose row names a shape of its own: an igloo, an ice palace, a castle, a pyramid, a
// lighthouse, a windmill... Each draws into the row's usual w x h picture, standing on the bottom
// edge like the houses and towers, so footprints and picture sizes stay those of the table.

#include "Landmarks.h"

#include <cmath>

#include "Buildings.h"

namespace art {

// The list must not be empty. The index is valid only as long as Int leaves out its upper bound. A
// call takes a number from rng, so adding or removing one changes the random choices that follow.
Rgb PickColor(const std::vector<Rgb>& v, Rng& rng) { return v[rng.Int(0, static_cast<int>(v.size()))]; }

// Fills a box with a grid of panes, one row per cell and one column per 0.8 cell. With cell 10 and
// a box 20 high, rows start at 0 and 10; the next would need 26 and is dropped. The cell must be
// positive, or the loops would not end.
void Windows(cairo_t* cr, const Theme& t, double x0, double x1, double y0, double y1, double cell, Rng& rng) {
    for (double y = y0; y + cell * 0.6 < y1; y += cell)
        for (double x = x0; x + cell * 0.5 < x1; x += cell * 0.8) {
            RoundRect(cr, x, y, cell * 0.45, cell * 0.55, 1);
            // The random draw is skipped when the theme has no lit windows, so such a theme leaves
            // rng in a different state after the same grid.
            SetColor(cr, t.litWindows && rng.Chance(0.6) ? Rgb::Hex(0xFFE066) : t.window);
            cairo_fill(cr);
        }
}

// Takes the base line and builds upwards: y grows downwards, so the tip is at baseY - height.
// Callers pass a base one unit below a tower's top to hide the joint.
void Cone(cairo_t* cr, double cx, double baseY, double halfW, double height, const Rgb& c) {
    cairo_move_to(cr, cx - halfW, baseY);
    cairo_line_to(cr, cx, baseY - height);
    cairo_line_to(cr, cx + halfW, baseY);
    cairo_close_path(cr);
    FillShaded(cr, c, baseY - height, baseY, 1.3);
}

void Crenels(cairo_t* cr, double x0, double x1, double y, double size, const Rgb& c) {
    // Merlons are one size wide with gaps of 0.6 size. The last may pass x1 by up to 0.4 size:
    // with size 10 and a span from 0 to 56, they start at 0, 16, 32 and 48, and the last ends at
    // 58. The size must be positive for the loop to end.
    for (double x = x0; x + size * 0.6 <= x1; x += size * 1.6) {
        // The extra unit of height sinks the merlon into the wall so that no seam shows.
        cairo_rectangle(cr, x, y - size, size, size + 1);
        FillFlat(cr, c, 1.0);
    }
}

void SnowPeak(cairo_t* cr, double cx, double ridge, double eave, double halfBase) {
    // The cap covers the top 38 percent of the roof and follows its slope. A ridge at 10, an eave
    // at 60 and a half base of 40 give a lower edge at 29 and a half width of 16.2, where the
    // added unit lets the snow overhang the roof.
    const double share = 0.38, y = ridge + (eave - ridge) * share, half = halfBase * share + 1;
    cairo_move_to(cr, cx, ridge - 1.5);
    cairo_line_to(cr, cx + half, y);
    const int scallops = 4;
    // Runs from right to left because the outline has just arrived at the right corner. The
    // control points lie 3 units below the edge, so the snow sags between the four joints.
    for (int i = scallops; i > 0; --i) {
        const double x0 = cx - half + 2 * half * i / scallops, x1 = cx - half + 2 * half * (i - 1) / scallops;
        cairo_curve_to(cr, x0, y + 3, x1, y + 3, x1, y);
    }
    cairo_close_path(cr);
    FillShaded(cr, Rgb::Hex(0xF8FBFF), ridge, y + 3, 0.8);
}

namespace {

void Igloo(cairo_t* cr, const Theme&, const Frame& f, Rng&) {
    // Limits the dome's height in a low picture. For w 100 and h 40 the radius is 44, the height
    // is cut from 46.2 to 34, and top would be 3, so the lower bound of 4 applies.
    const double cx = f.w * 0.5, r = f.w * 0.44, top = std::max(4.0, f.base - std::min(r * 1.05, f.h - 6));
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - r, f.base);
    cairo_curve_to(cr, cx - r, top, cx + r, top, cx + r, f.base);
    cairo_close_path(cr);
    FillShaded(cr, Rgb::Hex(0xF1F8FF), top, f.base, 1.5);
    for (int row = 1; row < 4; ++row) {  // ice blocks
        const double y = f.base - (f.base - top) * row / 4.0;
        cairo_move_to(cr, cx - r * std::sqrt(1 - std::pow(row / 4.2, 2)), y);
        cairo_line_to(cr, cx + r * std::sqrt(1 - std::pow(row / 4.2, 2)), y);
    }
    SetColor(cr, Rgb::Hex(0x9EC5E8), 0.8);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // The arch has a radius of half dw and its centre is half dw above the ground, so its top is
    // dw above the base. It sits slightly right of the middle.
    const double dw = r * 0.55;  // the entrance tunnel
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx + r * 0.15, f.base - dw * 0.5, dw * 0.5, kPi, 2 * kPi);
    cairo_line_to(cr, cx + r * 0.15 + dw * 0.5, f.base);
    cairo_line_to(cr, cx + r * 0.15 - dw * 0.5, f.base);
    cairo_close_path(cr);
    FillShaded(cr, Rgb::Hex(0x3B5B7A), f.base - dw, f.base, 1.2);
    Gloss(cr, cx - r * 0.4, top + (f.base - top) * 0.3, r * 0.2, r * 0.1, 0.7);
}

// Towers with onion domes, the middle one tallest.
void Palace(cairo_t* cr, const Theme& t, const Frame& f, Rng& rng, bool ice) {
    // The ice version uses fixed colours and draws nothing from rng here. The other takes two
    // colours, the wall before the dome.
    const Rgb wall = ice ? Rgb::Hex(0xD0EBFF) : PickColor(t.walls, rng),
              dome = ice ? Rgb::Hex(0x74C0FC) : PickColor(t.roofs, rng);
    const double tw = f.w * 0.24;
    const double heights[3] = {0.5, 0.72, 0.5};
    const double xs[3] = {f.w * 0.16, f.w * 0.5, f.w * 0.84};
    cairo_rectangle(cr, f.w * 0.1, f.base - f.h * 0.38, f.w * 0.8, f.h * 0.38);
    FillShaded(cr, wall, f.base - f.h * 0.38, f.base, 1.4);
    for (int i = 0; i < 3; ++i) {
        // The towers run down to the ground and are painted over the hall, so no joint with its
        // top edge has to match.
        const double top = f.base - f.h * heights[i], x = xs[i] - tw / 2;
        cairo_rectangle(cr, x, top, tw, f.base - top);
        FillShaded(cr, wall.Lighter(i == 1 ? 0.15 : 0), top, f.base, 1.3);
        // At 0.62 of the tower's width, the dome's half width exceeds the tower's own half, so the
        // dome overhangs on both sides.
        const double r = tw * 0.62;
        cairo_move_to(cr, xs[i] - r, top);
        // The first control point pushes the side outwards and the second lies one unit from the
        // axis, which pinches the curve into the onion's point at 1.8 r above the tower.
        cairo_curve_to(cr, xs[i] - r * 1.1, top - r * 1.1, xs[i] - 1, top - r * 1.2, xs[i], top - r * 1.8);
        cairo_curve_to(cr, xs[i] + 1, top - r * 1.2, xs[i] + r * 1.1, top - r * 1.1, xs[i] + r, top);
        cairo_close_path(cr);
        FillShaded(cr, dome, top - r * 1.8, top, 1.3);
        // These bounds leave room for two columns: panes start at 0.25 and 0.65 of the tower's
        // width, and a third at 1.05 fails the test in Windows.
        Windows(cr, t, x + tw * 0.25, x + tw, top + tw * 0.5, f.base - tw * 0.6, tw * 0.5, rng);
    }
    // The door comes last so that it covers any windows of the middle tower behind it.
    cairo_new_sub_path(cr);
    cairo_arc(cr, f.w * 0.5, f.base - f.h * 0.08, f.w * 0.08, kPi, 2 * kPi);
    cairo_line_to(cr, f.w * 0.58, f.base);
    cairo_line_to(cr, f.w * 0.42, f.base);
    cairo_close_path(cr);
    FillFlat(cr, dome.Darker(0.3), 1.0);
}

// Curtain wall with crenels between two round towers with cone roofs; a keep is one square tower.
void Castle(cairo_t* cr, const Theme& t, const Frame& f, Rng& rng, bool keep) {
    // Both colours are picked before the branch, so a keep and a castle take the same numbers from
    // rng, although the keep has no use for the roof colour.
    const Rgb stone = Rgb::Hex(0xADB5BD).Mix(PickColor(t.walls, rng), 0.25), roof = PickColor(t.roofs, rng);
    const double cren = std::max(3.0, f.w * 0.06);
    if (keep) {
        const double x0 = f.w * 0.18, x1 = f.w * 0.82, top = f.base - f.h * 0.78;
        cairo_rectangle(cr, x0, top, x1 - x0, f.base - top);
        FillShaded(cr, stone, top, f.base, 1.4);
        Crenels(cr, x0 - 1, x1 + 1, top, cren, stone.Darker(0.1));
        for (double y = top + cren * 2; y < f.base - cren * 3; y += cren * 3)
            for (double x : {x0 + (x1 - x0) * 0.3, x0 + (x1 - x0) * 0.62}) {
                RoundRect(cr, x, y, cren * 0.7, cren * 1.5, cren * 0.35);
                SetColor(cr, Rgb::Hex(0x343A40));
                cairo_fill(cr);
            }
    } else {
        const double wallTop = f.base - f.h * 0.42;
        cairo_rectangle(cr, f.w * 0.15, wallTop, f.w * 0.7, f.base - wallTop);
        FillShaded(cr, stone, wallTop, f.base, 1.4);
        Crenels(cr, f.w * 0.2, f.w * 0.8, wallTop, cren, stone.Darker(0.1));
        // The towers reach from 0.03 w to 0.23 w, and the same on the other side. Painted after
        // the wall, which starts at 0.15 w, they hide its ends.
        for (double cx : {f.w * 0.13, f.w * 0.87}) {
            const double tw = f.w * 0.2, top = f.base - f.h * 0.62;
            cairo_rectangle(cr, cx - tw / 2, top, tw, f.base - top);
            FillShaded(cr, stone.Lighter(0.1), top, f.base, 1.3);
            // The roof is wider than the tower, 0.65 against 0.5 of its width to either side, to
            // give it eaves. Its base one unit inside the tower closes the joint.
            Cone(cr, cx, top + 1, tw * 0.65, f.h * 0.3, roof);
        }
        cairo_new_sub_path(cr);  // gate
        cairo_arc(cr, f.w * 0.5, f.base - f.h * 0.12, f.w * 0.1, kPi, 2 * kPi);
        cairo_line_to(cr, f.w * 0.6, f.base);
        cairo_line_to(cr, f.w * 0.4, f.base);
        cairo_close_path(cr);
        FillFlat(cr, Rgb::Hex(0x5C3D2E), 1.0);
    }
    (void)rng;
}

// A tall narrow tower: a clock face under a pointed roof, or a chapel's spire with a cross.
void Spire(cairo_t* cr, const Theme& t, const Frame& f, Rng& rng, bool clock) {
    const Rgb wall = PickColor(t.walls, rng), roof = PickColor(t.roofs, rng);
    const double tw = f.w * 0.42, cx = f.w * 0.5, top = f.base - f.h * 0.62;
    if (!clock) {  // the chapel's nave
        // The nave is painted before the tower, which then stands in front of it.
        cairo_rectangle(cr, f.w * 0.08, f.base - f.h * 0.3, f.w * 0.84, f.h * 0.3);
        FillShaded(cr, wall, f.base - f.h * 0.3, f.base, 1.3);
    }
    cairo_rectangle(cr, cx - tw / 2, top, tw, f.base - top);
    FillShaded(cr, wall.Lighter(0.1), top, f.base, 1.3);
    Cone(cr, cx, top + 1, tw * 0.62, f.h * (clock ? 0.26 : 0.34), roof);
    if (clock) {
        // The dial's centre is 1.6 r below the tower's top, leaving 0.6 r of wall between the roof
        // and the dial.
        const double r = tw * 0.32, cy = top + r * 1.6;
        Ellipse(cr, cx, cy, r, r);
        FillShaded(cr, Rgb::Hex(0xFFF9DB), cy - r, cy + r, 1.2);
        // Both hands start at the centre as separate sub-paths, so one stroke draws them. The long
        // one points up and the short one right, which reads three o'clock.
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx, cy - r * 0.7);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + r * 0.5, cy);
        SetColor(cr, Rgb::Hex(0x212529));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    } else {
        // This repeats the chapel's roof height of 0.34 passed to Cone above; change both together
        // or the cross will leave the tip. The cross itself has a fixed size of 6 by 5 units.
        const double y = top - f.h * 0.34;
        cairo_move_to(cr, cx, y);
        cairo_line_to(cr, cx, y - 6);
        cairo_move_to(cr, cx - 2.5, y - 4);
        cairo_line_to(cr, cx + 2.5, y - 4);
        SetColor(cr, Rgb::Hex(0xFFD43B));
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
        RoundRect(cr, cx - tw * 0.15, top + tw * 0.4, tw * 0.3, tw * 0.6, tw * 0.15);
        SetColor(cr, Rgb::Hex(0x74C0FC));
        cairo_fill(cr);
    }
}

void Pyramid(cairo_t* cr, const Theme&, const Frame& f, Rng&) {
    const Rgb sand = Rgb::Hex(0xE9C46A);
    // The height is three quarters of the width unless the picture is too low. For w 100 and h 60
    // the limit h - 4 gives 56, and with the base at 57 the tip lands at 1, still inside the
    // picture.
    const double top = f.base - std::min(f.h - 4, f.w * 0.75);
    cairo_move_to(cr, f.w * 0.04, f.base);
    cairo_line_to(cr, f.w * 0.5, top);
    cairo_line_to(cr, f.w * 0.96, f.base);
    cairo_close_path(cr);
    FillShaded(cr, sand, top, f.base, 1.4);
    // A translucent dark triangle over the right part of the front reads as a second face turned
    // away from the light.
    cairo_move_to(cr, f.w * 0.5, top);
    cairo_line_to(cr, f.w * 0.96, f.base);
    cairo_line_to(cr, f.w * 0.62, f.base);
    cairo_close_path(cr);
    SetColor(cr, sand.Darker(0.25), 0.6);
    cairo_fill(cr);
    for (int i = 1; i < 6; ++i) {  // the steps
        // The half width grows in step with the depth below the tip and would reach 0.46 w at the
        // base, the pyramid's own half width, so the lines end on its slopes.
        const double y = top + (f.base - top) * i / 6.0, half = (f.w * 0.46) * i / 6.0;
        cairo_move_to(cr, f.w * 0.5 - half, y);
        cairo_line_to(cr, f.w * 0.5 + half, y);
    }
    SetColor(cr, sand.Darker(0.35), 0.6);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // The capstone's base is 12 percent down and its height is the same 12 percent, so its tip
    // meets the pyramid's.
    Cone(cr, f.w * 0.5, top + (f.base - top) * 0.12, f.w * 0.06, (f.base - top) * 0.12, Rgb::Hex(0xFFD43B));
}

void Lighthouse(cairo_t* cr, const Theme&, const Frame& f, Rng&) {
    const double cx = f.w * 0.5, top = f.base - f.h * 0.8, bw = f.w * 0.3, tw = f.w * 0.18;
    cairo_move_to(cr, cx - bw, f.base);
    cairo_line_to(cr, cx - tw, top);
    cairo_line_to(cr, cx + tw, top);
    cairo_line_to(cr, cx + bw, f.base);
    cairo_close_path(cr);
    FillShaded(cr, Rgb::Hex(0xF8F9FA), top, f.base, 1.4);
    // The outline is traced again as a clip so that the straight bands follow the taper. A clip
    // can only be narrowed, so the restore below is what lets the lantern be drawn outside the
    // tower.
    cairo_save(cr);
    cairo_move_to(cr, cx - bw, f.base);
    cairo_line_to(cr, cx - tw, top);
    cairo_line_to(cr, cx + tw, top);
    cairo_line_to(cr, cx + bw, f.base);
    cairo_close_path(cr);
    cairo_clip(cr);
    for (int i = 0; i < 4; ++i) {
        // Bands start at 15, 40, 65 and 90 percent of the height. The last would run to 102
        // percent and is cut off by the clip at the ground.
        const double y = top + (f.base - top) * (0.15 + i * 0.25);
        cairo_rectangle(cr, 0, y, f.w, (f.base - top) * 0.12);
    }
    SetColor(cr, Rgb::Hex(0xE03131));
    cairo_fill(cr);
    cairo_restore(cr);
    // Here tw is the half width of the tower's top, so a room 2.2 tw wide overhangs it slightly.
    // The cone then stands on the room's upper edge, and the glow goes over everything as light.
    RoundRect(cr, cx - tw * 1.1, top - tw * 1.2, tw * 2.2, tw * 1.2, 2);
    FillShaded(cr, Rgb::Hex(0xFFE066), top - tw * 1.2, top, 1.2);
    Cone(cr, cx, top - tw * 1.2, tw * 1.3, tw * 1.1, Rgb::Hex(0xC92A2A));
    Glow(cr, cx, top - tw * 0.6, tw * 2.5, Rgb::Hex(0xFFF3BF), 0.5);
}

// A round tank on legs, or a silo: a cylinder with a domed cap.
void Tank(cairo_t* cr, const Theme& t, const Frame& f, Rng& rng, bool onLegs) {
    // Only the silo picks a wall colour, so the tank on legs leaves rng untouched.
    const Rgb metal = onLegs ? Rgb::Hex(0xB08968) : Rgb::Hex(0xCED4DA).Mix(PickColor(t.walls, rng), 0.2);
    const double cx = f.w * 0.5, r = f.w * (onLegs ? 0.36 : 0.3);
    const double top = f.base - f.h * (onLegs ? 0.85 : 0.78), bottom = onLegs ? f.base - f.h * 0.42 : f.base;
    if (onLegs) {
        for (double k : {-0.7, -0.25, 0.25, 0.7}) {
            // The feet stand 1.2 times as far from the middle as the tops, so the legs spread
            // outwards. They are stroked before the tank is painted.
            cairo_move_to(cr, cx + r * k, bottom);
            cairo_line_to(cr, cx + r * k * 1.2, f.base);
        }
        cairo_move_to(cr, cx - r * 0.8, (bottom + f.base) / 2);
        cairo_line_to(cr, cx + r * 0.8, (bottom + f.base) / 2);
        SetColor(cr, Rgb::Hex(0x5C3D2E));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    cairo_rectangle(cr, cx - r, top, 2 * r, bottom - top);
    FillShaded(cr, metal, top, bottom, 1.4);
    // Hoops are a fixed 6 units apart, so a taller tank gets more of them, not wider gaps.
    for (double y = top + 6; y < bottom - 2; y += 6) {
        cairo_move_to(cr, cx - r, y);
        cairo_line_to(cr, cx + r, y);
    }
    SetColor(cr, metal.Darker(0.3), 0.5);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_new_sub_path(cr);
    // The cap is a half circle with the tank's radius, centred on its top edge, so it adds a
    // height that depends on w and not on h.
    cairo_arc(cr, cx, top, r, kPi, 2 * kPi);
    cairo_close_path(cr);
    FillShaded(cr, metal.Darker(0.15), top - r, top, 1.3);
}

// Sawtooth roof and chimneys.
void Factory(cairo_t* cr, const Theme& t, const Frame& f, Rng& rng) {
    const Rgb wall = PickColor(t.walls, rng), roof = PickColor(t.roofs, rng);
    const double top = f.base - f.h * 0.42;
    const double sx = f.w * 0.72;
    // The chimney is painted first and runs down to the ground, so the hall and the roof teeth
    // hide its lower part.
    cairo_rectangle(cr, sx, f.base - f.h * 0.92, f.w * 0.12, f.h * 0.92);  // chimney
    FillShaded(cr, Rgb::Hex(0xC92A2A), f.base - f.h * 0.92, f.base, 1.3);
    cairo_rectangle(cr, sx, f.base - f.h * 0.85, f.w * 0.12, 3);
    SetColor(cr, {1, 1, 1}, 0.85);
    cairo_fill(cr);
    Glow(cr, sx + f.w * 0.06, f.base - f.h * 0.98, f.w * 0.12, Rgb::Hex(0xDEE2E6), 0.7);
    cairo_rectangle(cr, f.w * 0.04, top, f.w * 0.92, f.base - top);
    FillShaded(cr, wall, top, f.base, 1.4);
    const int teeth = 3;
    for (int i = 0; i < teeth; ++i) {
        // The three teeth divide the hall's width evenly. Each slopes up to the right and then
        // drops straight down, which gives the sawtooth profile.
        const double x = f.w * 0.04 + f.w * 0.92 * i / teeth, step = f.w * 0.92 / teeth;
        cairo_move_to(cr, x, top);
        cairo_line_to(cr, x + step, top - f.h * 0.16);
        cairo_line_to(cr, x + step, top);
        cairo_close_path(cr);
        FillShaded(cr, roof, top - f.h * 0.16, top, 1.2);
    }
    // The lower limit of 6 on the cell keeps the panes from shrinking to specks in a narrow
    // picture. The other cell-based facades use the same limit.
    Windows(cr, t, f.w * 0.1, f.w * 0.9, top + 5, f.base - 5, std::max(6.0, f.w * 0.14), rng);
}

void Windmill(cairo_t* cr, const Theme& t, const Frame& f, Rng& rng) {
    const Rgb wall = PickColor(t.walls, rng), roof = PickColor(t.roofs, rng);
    const double cx = f.w * 0.5, top = f.base - f.h * 0.6;
    cairo_move_to(cr, cx - f.w * 0.26, f.base);
    cairo_line_to(cr, cx - f.w * 0.16, top);
    cairo_line_to(cr, cx + f.w * 0.16, top);
    cairo_line_to(cr, cx + f.w * 0.26, f.base);
    cairo_close_path(cr);
    FillShaded(cr, wall, top, f.base, 1.4);
    Cone(cr, cx, top + 1, f.w * 0.2, f.h * 0.14, roof);
    // The sail length is bound by both sides of the picture. The hub is 0.58 h above the ground
    // and a sail at most 0.36 h long, so the sails stay clear of the ground.
    const double hubY = top + f.h * 0.02, len = std::min(f.w * 0.48, f.h * 0.36);
    for (int i = 0; i < 4; ++i) {
        // The sails stand at 45, 135, 225 and 315 degrees, forming an X. The transform is saved
        // and restored around each one, or the turns would add up.
        const double a = kPi / 4 + i * kPi / 2;
        cairo_save(cr);
        cairo_translate(cr, cx, hubY);
        cairo_rotate(cr, a);
        cairo_rectangle(cr, 2, -len * 0.09, len, len * 0.18);
        FillShaded(cr, Rgb::Hex(0xF8F9FA), -len * 0.09, len * 0.09, 1.0);
        cairo_restore(cr);
    }
    // Sails start 2 units from the centre, and the hub's radius of 2.5 covers that gap.
    Ellipse(cr, cx, hubY, 2.5, 2.5);
    SetColor(cr, Rgb::Hex(0x5C3D2E));
    cairo_fill(cr);
}

// A striped cone tent with a pennant.
void Tent(cairo_t* cr, const Theme& t, const Frame& f, Rng& rng) {
    const Rgb a = PickColor(t.roofs, rng), b = Rgb::Hex(0xFFF9DB);
    const double cx = f.w * 0.5, top = f.base - f.h * 0.78;
    // Six slices share the tip and split the ground line from 0.06 w to 0.94 w evenly. Odd slices
    // take the roof colour and even ones the cream.
    for (int i = 0; i < 6; ++i) {
        cairo_move_to(cr, cx, top);
        cairo_line_to(cr, f.w * (0.06 + i * 0.88 / 6), f.base);
        cairo_line_to(cr, f.w * (0.06 + (i + 1) * 0.88 / 6), f.base);
        cairo_close_path(cr);
        FillShaded(cr, i % 2 ? a : b, top, f.base, 1.0);
    }
    cairo_move_to(cr, cx, top);
    cairo_line_to(cr, cx, top - 7);
    SetColor(cr, Rgb::Hex(0x5C3D2E));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_move_to(cr, cx, top - 7);
    cairo_line_to(cr, cx + 6, top - 5);
    cairo_line_to(cr, cx, top - 3);
    SetColor(cr, a.Darker(0.1));
    cairo_fill(cr);
}

// A glass skyscraper with a stepped crown and an antenna.
void Skyscraper(cairo_t* cr, const Theme& t, const Frame& f, Rng& rng) {
    const Rgb glass = Rgb::Hex(0x74C0FC).Mix(PickColor(t.walls, rng), 0.2);
    const double x0 = f.w * 0.14, x1 = f.w * 0.86, top = f.base - f.h * 0.82;
    cairo_rectangle(cr, x0, top, x1 - x0, f.base - top);
    FillShaded(cr, glass, top, f.base, 1.4);
    // The lines are a fixed 4 units apart and stay 2 units inside the top and bottom edges, so
    // they do not run over the outline.
    for (double x = x0 + 3; x < x1 - 2; x += 4) {
        cairo_move_to(cr, x, top + 2);
        cairo_line_to(cr, x, f.base - 2);
    }
    SetColor(cr, glass.Lighter(0.45), 0.5);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    const double w2 = (x1 - x0) * 0.6, t2 = top - f.h * 0.07;
    // The extra unit of height lets the crown dip into the main block and hides the joint.
    cairo_rectangle(cr, f.w * 0.5 - w2 / 2, t2, w2, top - t2 + 1);
    FillShaded(cr, glass.Darker(0.1), t2, top, 1.2);
    cairo_move_to(cr, f.w * 0.5, t2);
    // Keeps the antenna inside the picture. With h 100 the base is 97, the roof 15 and the crown
    // 8; 9 units more would end at -1, so the tip is held at 1.
    cairo_line_to(cr, f.w * 0.5, std::max(1.0, t2 - f.h * 0.09));
    SetColor(cr, Rgb::Hex(0x495057));
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    Gloss(cr, x0 + (x1 - x0) * 0.3, top + (f.base - top) * 0.25, (x1 - x0) * 0.12, (f.base - top) * 0.2, 0.35);
}

// An oval bowl of seats with floodlights.
void Stadium(cairo_t* cr, const Theme& t, const Frame& f, Rng& rng) {
    const Rgb wall = PickColor(t.walls, rng);
    const double cx = f.w * 0.5, cy = f.base - f.h * 0.3, rx = f.w * 0.46, ry = f.h * 0.26;
    Ellipse(cr, cx, cy, rx, ry);
    FillShaded(cr, wall, cy - ry, cy + ry, 1.5);
    // The field is shifted up by 0.15 ry, which leaves 0.55 ry of stand in front but only 0.25 ry
    // behind, as if seen from above.
    Ellipse(cr, cx, cy - ry * 0.15, rx * 0.72, ry * 0.6);
    FillShaded(cr, Rgb::Hex(0x51CF66), cy - ry * 0.8, cy + ry * 0.5, 1.2);
    for (double x : {cx - rx * 0.85, cx + rx * 0.85}) {
        cairo_move_to(cr, x, cy);
        cairo_line_to(cr, x, cy - f.h * 0.5);
        SetColor(cr, Rgb::Hex(0x495057));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        RoundRect(cr, x - 4, cy - f.h * 0.5 - 3, 8, 4, 1);
        SetColor(cr, Rgb::Hex(0xFFF3BF));
        cairo_fill(cr);
    }
}

// Log walls under a steep roof (cabins, chalets, lodges, huts).
void LogCabin(cairo_t* cr, const Theme& t, const Frame& f, Rng& rng) {
    const Rgb wood = Rgb::Hex(0xA9714B), roof = PickColor(t.roofs, rng);
    const double x0 = f.w * 0.1, x1 = f.w * 0.9, top = f.base - f.h * 0.45;
    cairo_rectangle(cr, x0, top, x1 - x0, f.base - top);
    FillShaded(cr, wood, top, f.base, 1.4);
    for (double y = top + 4; y < f.base - 1; y += 4) {
        cairo_move_to(cr, x0, y);
        cairo_line_to(cr, x1, y);
    }
    SetColor(cr, wood.Darker(0.35), 0.7);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // The roof's lower corners lie at 0.02 w and 0.98 w, which is the half base of 0.48 w given to
    // SnowPeak. Ridge and eave are repeated there too, so keep the three values in step.
    cairo_move_to(cr, x0 - f.w * 0.08, top + 2);
    cairo_line_to(cr, f.w * 0.5, f.base - f.h * 0.92);
    cairo_line_to(cr, x1 + f.w * 0.08, top + 2);
    cairo_close_path(cr);
    FillShaded(cr, roof, f.base - f.h * 0.92, top, 1.4);
    if (t.snowCaps) SnowPeak(cr, f.w * 0.5, f.base - f.h * 0.92, top + 2, f.w * 0.48);
    RoundRect(cr, f.w * 0.42, f.base - f.h * 0.25, f.w * 0.16, f.h * 0.25, 1.5);
    SetColor(cr, wood.Darker(0.5));
    cairo_fill(cr);
    // The windows stop at 0.36 w, left of the door that starts at 0.42 w.
    Windows(cr, t, f.w * 0.16, f.w * 0.36, top + 4, f.base - 4, std::max(6.0, f.w * 0.16), rng);
}

// A western false front: a tall flat facade with a sign, over a porch.
void FalseFront(cairo_t* cr, const Theme& t, const Frame& f, Rng& rng) {
    const Rgb wood = PickColor(t.walls, rng).Mix(Rgb::Hex(0xB08968), 0.5);
    const double x0 = f.w * 0.08, x1 = f.w * 0.92, top = f.base - f.h * 0.72;
    // The middle of the facade, from 0.3 w to 0.7 w, rises 6 units above the sides, whatever the
    // size of the picture.
    cairo_move_to(cr, x0, f.base);
    cairo_line_to(cr, x0, top + 6);
    cairo_line_to(cr, f.w * 0.3, top + 6);
    cairo_line_to(cr, f.w * 0.3, top);
    cairo_line_to(cr, f.w * 0.7, top);
    cairo_line_to(cr, f.w * 0.7, top + 6);
    cairo_line_to(cr, x1, top + 6);
    cairo_line_to(cr, x1, f.base);
    cairo_close_path(cr);
    FillShaded(cr, wood, top, f.base, 1.4);
    RoundRect(cr, f.w * 0.2, top + 9, f.w * 0.6, f.h * 0.1, 1.5);
    FillFlat(cr, Rgb::Hex(0xFFF3BF), 1.0);
    cairo_rectangle(cr, x0 - 2, f.base - f.h * 0.28, x1 - x0 + 4, 3);  // porch roof
    FillFlat(cr, wood.Darker(0.3), 1.0);
    // The outer posts are inset so that they stay under the porch roof, which reaches 2 units past
    // the walls.
    for (double x : {x0 + 1, f.w * 0.5, x1 - 2}) {
        cairo_rectangle(cr, x - 1, f.base - f.h * 0.28, 2, f.h * 0.28);
        SetColor(cr, wood.Darker(0.4));
        cairo_fill(cr);
    }
    // Painted after the posts, the doors hide the middle one up to 0.22 h; its last 0.06 h stays
    // visible below the porch roof.
    cairo_rectangle(cr, f.w * 0.4, f.base - f.h * 0.22, f.w * 0.2, f.h * 0.22);  // swinging doors
    SetColor(cr, wood.Darker(0.5));
    cairo_fill(cr);
}

// A mud-brick house: flat roof, rounded corners and beams poking out.
void Adobe(cairo_t* cr, const Theme&, const Frame& f, Rng&) {
    const Rgb mud = Rgb::Hex(0xD9A066);
    const double x0 = f.w * 0.08, x1 = f.w * 0.92, top = f.base - f.h * 0.55;
    // Extends 2 units below the ground line, so the lower rounded corners sit partly under it and
    // the house does not seem to stand on a curved foot.
    RoundRect(cr, x0, top, x1 - x0, f.base - top + 2, 5);
    FillShaded(cr, mud, top, f.base, 1.4);
    // A beam is 3 units wide, and the loop stops 3 units before the right edge, so none sticks out
    // of the wall sideways.
    for (double x = x0 + 4; x < x1 - 3; x += 7) {
        cairo_rectangle(cr, x, top + 3, 3, 2.5);
        SetColor(cr, Rgb::Hex(0x6F4518));
        cairo_fill(cr);
    }
    RoundRect(cr, f.w * 0.42, f.base - f.h * 0.28, f.w * 0.16, f.h * 0.28, 3);
    SetColor(cr, Rgb::Hex(0x6F4518));
    cairo_fill(cr);
    RoundRect(cr, f.w * 0.16, top + f.h * 0.14, f.w * 0.14, f.h * 0.1, 2);
    SetColor(cr, Rgb::Hex(0x343A40));
    cairo_fill(cr);
}

}  // namespace

// The table is built once and shared by all callers as read-only data. The order of the rows does
// not affect longest-name matching, so new names can go anywhere. The lambdas fix the flag that
// selects a variant of a shared painter.
const LandmarkList& Landmarks() {
    static const LandmarkList list = {
        {"igloo", Igloo},
        {"ice_palace", [](cairo_t* cr, const Theme& t, const Frame& f, Rng& r) { Palace(cr, t, f, r, true); }},
        {"palace", [](cairo_t* cr, const Theme& t, const Frame& f, Rng& r) { Palace(cr, t, f, r, false); }},
        {"castle", [](cairo_t* cr, const Theme& t, const Frame& f, Rng& r) { Castle(cr, t, f, r, false); }},
        {"keep", [](cairo_t* cr, const Theme& t, const Frame& f, Rng& r) { Castle(cr, t, f, r, true); }},
        {"clocktower", [](cairo_t* cr, const Theme& t, const Frame& f, Rng& r) { Spire(cr, t, f, r, true); }},
        {"chapel", [](cairo_t* cr, const Theme& t, const Frame& f, Rng& r) { Spire(cr, t, f, r, false); }},
        {"pyramid", Pyramid},
        {"lighthouse", Lighthouse},
        {"water_tower", [](cairo_t* cr, const Theme& t, const Frame& f, Rng& r) { Tank(cr, t, f, r, true); }},
        {"silo", [](cairo_t* cr, const Theme& t, const Frame& f, Rng& r) { Tank(cr, t, f, r, false); }},
        {"factory", Factory},
        {"workshop", Factory},
        {"mill", Windmill},
        {"tent", Tent},
        {"skyscraper", Skyscraper},
        {"stadium", Stadium},
        {"cabin", LogCabin},
        {"chalet", LogCabin},
        {"lodge", LogCabin},
        {"hut", LogCabin},
        {"saloon", FalseFront},
        {"trading_post", FalseFront},
        {"adobe", Adobe},
    };
    return list;
}

// The longest name that a row's picture contains picks its painter: "beach_hut" is no log hut,
// "water_tower" no office tower.
bool PaintLandmark(cairo_t* cr, const Theme& t, const std::string& pic, double w, double h, Rng& rng) {
    // Points into the lists themselves, which are returned by reference, so no painter is copied
    // during the search.
    const LandmarkPainter* best = nullptr;
    size_t bestLength = 0;
    for (const LandmarkList* list : {&Landmarks(), &TownLandmarks()})
        for (const auto& [name, paint] : *list)
            if (name.size() > bestLength && pic.find(name) != std::string::npos) {
                best = &paint;
                bestLength = name.size();
            }
    // Returns before anything is drawn or taken from rng, so the caller can still paint another
    // kind of building with both untouched.
    if (!best) return false;
    // The shadow goes under the building, so it comes first. The frame's base is 3 units above the
    // picture's bottom edge, and the painters above use it as their ground line.
    GroundShadow(cr, w, h);
    (*best)(cr, t, Frame{w, h, h - 3}, rng);
    return true;
}

}  // namespace art
