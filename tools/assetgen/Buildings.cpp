/*
 * Paints city buildings, intact and wrecked, and queues one job for each distinct picture path. A
 * job sizes its canvas from the footprint, seeds a random generator from the path and chooses a
 * painter by building type. The block painters first work out a Box, then lay walls, openings and
 * roof over one another, so the order of calls decides what covers what. One generator is handed
 * down through the painters, which means that adding, removing or moving a random draw changes
 * everything drawn after it.
 */
#include "Buildings.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "Job.h"

namespace art {

namespace {

// Geometry of a box building seen from the front and a little from above-right.
struct Box {
    double x0, x1;  // front face
    double base;    // bottom of the front face
    double top;     // top of the front face
    double side;    // width of the visible side face
    double rise;    // how far the back edge of the roof sits above the front edge
    double right() const { return x1 + side; }
};

// Fits the box inside the picture with 2 units free at each side: w = 100 gives side 13, x0 = 2,
// x1 = 85 and right() = 98. For very narrow pictures the side face stays at least 3 wide.
Box MakeBox(double w, double h, double depth, double facadeShare) {
    Box b;
    b.side = std::max(3.0, w * 0.13);
    b.x0 = 2;
    b.x1 = w - 2 - b.side;
    b.base = h - 3;
    // The quarter-height cap keeps a deep footprint from using up the height that the facade and
    // roof need.
    b.rise = std::min(depth * 0.42, h * 0.25);
    // A facadeShare of 1 puts the roof's back edge, top - rise, at y = 2. Smaller shares lower the
    // top and leave the difference as headroom for a raised roof.
    b.top = b.base - (h - 5 - b.rise) * facadeShare;
    return b;
}

// Adds a closed four-sided outline without painting it. Corners must be given in order around the
// shape, or its edges would cross.
void PathQuad(cairo_t* cr, double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy) {
    cairo_move_to(cr, ax, ay);
    cairo_line_to(cr, bx, by);
    cairo_line_to(cr, cx, cy);
    cairo_line_to(cr, dx, dy);
    cairo_close_path(cr);
}

// Both faces share the edge at x1. The side face's far edge is lifted by rise, which gives the
// slanted view that the roofs and side windows follow.
void PaintWalls(cairo_t* cr, const Box& b, const Rgb& wall) {
    // Side face first, darker; then the lit front.
    PathQuad(cr, b.x1, b.base, b.right(), b.base - b.rise, b.right(), b.top - b.rise, b.x1, b.top);
    FillFlat(cr, wall.Darker(0.28), 1.5);
    cairo_rectangle(cr, b.x0, b.top, b.x1 - b.x0, b.base - b.top);
    FillShaded(cr, wall, b.top, b.base, 1.5);
    // A darker plinth grounds the building.
    cairo_rectangle(cr, b.x0, b.base - 3, b.x1 - b.x0, 3);
    SetColor(cr, wall.Darker(0.35), 0.6);
    cairo_fill(cr);
}

void PaintWindow(cairo_t* cr, const Theme& t, double x, double y, double w, double h, bool lit) {
    // The frame is just a rounded rectangle 0.8 larger on each side. The glass painted over it
    // leaves only that border showing.
    RoundRect(cr, x - 0.8, y - 0.8, w + 1.6, h + 1.6, 1.5);
    SetColor(cr, t.trim);
    cairo_fill(cr);
    RoundRect(cr, x, y, w, h, 1.0);
    const Rgb glass = lit ? Rgb::Hex(0xFFE066) : t.window;
    cairo_pattern_t* p = cairo_pattern_create_linear(x, y, x + w, y + h);
    // The gradient runs from the upper left corner to the lower right, light to dark, so windows
    // look lit from the same side.
    const Rgb a = glass.Lighter(0.45), c = glass.Darker(0.15);
    cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(p, 1, c.r, c.g, c.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // A diagonal glint sells the glass.
    cairo_move_to(cr, x + w * 0.2, y + h * 0.8);
    cairo_line_to(cr, x + w * 0.7, y + h * 0.15);
    SetColor(cr, {1, 1, 1}, 0.55);
    // The glint widens with the pane, but stays at least 0.8 so that it still shows on the
    // smallest windows.
    cairo_set_line_width(cr, std::max(0.8, w * 0.16));
    cairo_stroke(cr);
}

void PaintWindowGrid(cairo_t* cr, const Theme& t, const Box& b, double bottomSkip, double cellW, double cellH,
                     Rng& rng) {
    // bottomSkip keeps a strip above the ground free for the door or shop front, which the callers
    // paint afterwards.
    const double fw = b.x1 - b.x0, fh = b.base - bottomSkip - b.top;
    // cellW and cellH are wished-for sizes. The count is rounded down and the cells are then
    // stretched to fill the face: 83 units at cellW 15 give 5 columns of 16.6. At least one row
    // and column remain on tiny faces.
    const int cols = std::max(1, static_cast<int>(fw / cellW));
    const int rows = std::max(1, static_cast<int>(fh / cellH));
    const double cw = fw / cols, ch = fh / rows;
    const double ww = std::max(2.5, cw * 0.56), wh = std::max(3.0, ch * 0.58);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const double x = b.x0 + c * cw + (cw - ww) / 2, y = b.top + r * ch + (ch - wh) * 0.45;
            // The random draw happens only for themes with lit windows, since && stops early.
            // Other themes take nothing from the generator here, so turning litWindows on also
            // changes the later random details.
            PaintWindow(cr, t, x, y, ww, wh, t.litWindows && rng.Chance(0.55));
        }
    // Side windows, narrow and dark, keep the side face from looking blank.
    if (b.side >= 6)
        for (int r = 0; r < rows; ++r) {
            // Uses the same row spacing as the front, moved up by half the rise because the side
            // face climbs towards the back.
            const double y = b.top + r * ch + (ch - wh) * 0.45 - b.rise * 0.5;
            PathQuad(cr, b.x1 + b.side * 0.3, y + wh, b.x1 + b.side * 0.75, y + wh - b.rise * 0.25,
                     b.x1 + b.side * 0.75, y - b.rise * 0.25, b.x1 + b.side * 0.3, y);
            SetColor(cr, t.window.Darker(0.35), 0.8);
            cairo_fill(cr);
        }
}

void PaintDoor(cairo_t* cr, const Theme& t, const Box& b, const Rgb& roof) {
    // The door takes 22% of the front, between 5 and 16 units wide. Its height is limited to 55%
    // of the facade so that it stays below the roof on low houses.
    const double fw = b.x1 - b.x0, dw = std::clamp(fw * 0.22, 5.0, 16.0),
                 dh = std::min(dw * 1.6, (b.base - b.top) * 0.55);
    const double x = b.x0 + (fw - dw) / 2, y = b.base - dh;
    // cairo_arc draws a line from any current point to the start of the arc. Starting a new
    // sub-path prevents that stray edge.
    cairo_new_sub_path(cr);
    // With y pointing down, the angles from pi to 2 pi trace the upper half circle from left to
    // right. The lines that follow go down the right side and back along the ground.
    cairo_arc(cr, x + dw / 2, y + dw / 2, dw / 2, kPi, 2 * kPi);
    cairo_line_to(cr, x + dw, b.base);
    cairo_line_to(cr, x, b.base);
    cairo_close_path(cr);
    FillShaded(cr, roof.Darker(0.25), y, b.base, 1.2);
    Ellipse(cr, x + dw * 0.75, y + dh * 0.6, 0.9, 0.9);
    SetColor(cr, Rgb::Hex(0xFFD43B));
    cairo_fill(cr);
    (void)t;
}

void PaintSnowCap(cairo_t* cr, double x0, double x1, double y, double thickness, Rng& rng) {
    cairo_move_to(cr, x0 - 1, y + thickness * 0.3);
    // Both control points lie one thickness above y, so the upper edge bulges into a soft mound.
    cairo_curve_to(cr, x0, y - thickness, x1, y - thickness, x1 + 1, y + thickness * 0.3);
    // Drips along the lower edge.
    const int drips = std::max(2, static_cast<int>((x1 - x0) / 7));
    // Counts down because the curve above ended at the right. Walking back to the left keeps the
    // outline from crossing itself. A cap 35 wide has 5 drips and therefore 6 points, each hanging
    // 0.4 to 1.2 thicknesses below y.
    for (int i = drips; i >= 0; --i) {
        const double x = x0 + (x1 - x0) * i / drips;
        cairo_line_to(cr, x, y + thickness * (0.4 + rng.Uniform(0, 0.8)));
    }
    cairo_close_path(cr);
    FillShaded(cr, Rgb::Hex(0xF8FBFF), y - thickness, y + thickness, 1.0);
}

// Roof of a house: returns the y of its highest point.
double PaintHouseRoof(cairo_t* cr, const Theme& t, const Box& b, const Rgb& roof, double roofH, Rng& rng) {
    const double overhang = std::max(2.0, (b.x1 - b.x0) * 0.06);
    // The eaves start one unit below the wall top so that no gap shows. The ridge stands roofH
    // above the back edge of the box.
    const double eaveY = b.top + 1, ridgeY = b.top - b.rise - roofH;
    switch (t.houseRoof) {
        case RoofStyle::Dome: {
            const double cx = (b.x0 + b.right()) / 2, r = (b.right() - b.x0) * 0.36;
            // A low band hides the area between the front and back roof edges, and the dome then
            // rises from the middle of it.
            cairo_rectangle(cr, b.x0, b.top - b.rise, b.right() - b.x0, b.rise + 1);
            FillFlat(cr, t.walls[0].Lighter(0.2), 1.2);
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx, b.top - b.rise * 0.5, r, kPi, 2 * kPi);
            cairo_close_path(cr);
            FillShaded(cr, roof, b.top - r, b.top, 1.5);
            Gloss(cr, cx - r * 0.35, b.top - b.rise * 0.5 - r * 0.55, r * 0.3, r * 0.18);
            cairo_move_to(cr, cx, b.top - b.rise * 0.5 - r);
            cairo_line_to(cr, cx, b.top - b.rise * 0.5 - r - 5);
            SetColor(cr, Rgb::Hex(0xFFD43B));
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
            return b.top - r - 6;
        }
        case RoofStyle::Flat: {
            // The roof surface is a parallelogram: the back edge is the front edge moved right by
            // side and up by rise, so it meets the side wall's upper corner.
            PathQuad(cr, b.x0, b.top, b.x1, b.top, b.right(), b.top - b.rise, b.x0 + b.side, b.top - b.rise);
            FillFlat(cr, roof.Lighter(0.1), 1.2);
            cairo_rectangle(cr, b.x0 - 1, b.top - 2, b.x1 - b.x0 + 2, 3);
            FillFlat(cr, roof.Darker(0.2), 0.8);
            return b.top - b.rise;
        }
        case RoofStyle::Pagoda: {
            // The eave tips reach out by twice the overhang and the curves sweep up from there to
            // a flat ridge, which gives the hollow, upturned slopes.
            cairo_move_to(cr, b.x0 - overhang * 2, eaveY - 2);
            cairo_curve_to(cr, b.x0 + 2, eaveY - 3, b.x0 + 4, ridgeY + 4, b.x0 + (b.x1 - b.x0) * 0.2, ridgeY);
            cairo_line_to(cr, b.right() - (b.x1 - b.x0) * 0.2, ridgeY);
            cairo_curve_to(cr, b.right() - 4, ridgeY + 4, b.right() - 2, eaveY - 3, b.right() + overhang * 2,
                           eaveY - 2);
            cairo_close_path(cr);
            FillShaded(cr, roof, ridgeY, eaveY, 1.5);
            cairo_rectangle(cr, b.x0 + (b.x1 - b.x0) * 0.18, ridgeY - 2, b.right() - b.x0 - (b.x1 - b.x0) * 0.36, 3);
            FillFlat(cr, roof.Darker(0.3), 0.8);
            return ridgeY - 2;
        }
        // Pitched and candy roofs leave the switch here and share the code below. Dome, flat and
        // pagoda roofs have returned by then, so they get neither chimney nor snow cap.
        default: break;
    }
    // Pitched (and candy, which is pitched with stripes).
    cairo_move_to(cr, b.x0 - overhang, eaveY);
    cairo_line_to(cr, b.right() + overhang * 0.5, eaveY - b.rise * 0.3);
    cairo_line_to(cr, b.right() - (b.x1 - b.x0) * 0.22, ridgeY);
    cairo_line_to(cr, b.x0 + (b.x1 - b.x0) * 0.22, ridgeY);
    cairo_close_path(cr);
    FillShaded(cr, roof, ridgeY, eaveY, 1.5);
    // The same outline is traced again as a clip, so stripes and tile lines can run past the
    // edges. The matching restore must come before the chimney, which stands 4 units above the
    // ridge and would otherwise be cut off.
    cairo_save(cr);
    cairo_move_to(cr, b.x0 - overhang, eaveY);
    cairo_line_to(cr, b.right() + overhang * 0.5, eaveY - b.rise * 0.3);
    cairo_line_to(cr, b.right() - (b.x1 - b.x0) * 0.22, ridgeY);
    cairo_line_to(cr, b.x0 + (b.x1 - b.x0) * 0.22, ridgeY);
    cairo_close_path(cr);
    cairo_clip(cr);
    if (t.houseRoof == RoofStyle::Candy) {
        // Each stripe leans 12 units to the right, so the row starts 20 units before the wall to
        // cover the left slope too. All stripes go into one path and are stroked once, which keeps
        // the transparency even where they touch.
        for (double x = b.x0 - 20; x < b.right() + 20; x += 9) {
            cairo_move_to(cr, x, eaveY + 2);
            cairo_line_to(cr, x + 12, ridgeY - 2);
        }
        SetColor(cr, {1, 1, 1}, 0.75);
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
    } else {
        // Courses are spaced 4.5 units apart from the eave upwards and stop short of the ridge.
        for (double y = eaveY - 4; y > ridgeY; y -= 4.5) {
            cairo_move_to(cr, b.x0 - overhang, y);
            cairo_line_to(cr, b.right() + overhang, y);
        }
        SetColor(cr, roof.Darker(0.3), 0.35);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // Chimney on the back slope.
    if (rng.Chance(0.7)) {
        // Keeps the chimney in the right half of the front width, between 55% and 75%, and at
        // least 3 wide.
        const double cx = b.x0 + (b.x1 - b.x0) * rng.Uniform(0.55, 0.75), cw = std::max(3.0, (b.x1 - b.x0) * 0.1);
        cairo_rectangle(cr, cx, ridgeY - 4, cw, (eaveY - ridgeY) * 0.45 + 4);
        FillShaded(cr, t.walls.back().Darker(0.2), ridgeY - 4, eaveY, 1.2);
    }
    if (t.snowCaps) PaintSnowCap(cr, b.x0 + (b.x1 - b.x0) * 0.2, b.right() - (b.x1 - b.x0) * 0.2, ridgeY, 3, rng);
    return ridgeY - 4;
}

void PaintRooftopGear(cairo_t* cr, const Theme& t, const Box& b, Rng& rng) {
    // Halfway between the front and back roof edges, so the gear seems to stand on the roof and
    // not on its rim.
    const double y = b.top - b.rise * 0.5;
    const double w = b.right() - b.x0;
    // Water tank or plant room, and an antenna.
    const double tx = b.x0 + w * rng.Uniform(0.15, 0.4), tw = std::max(5.0, w * 0.18), th = tw * 0.9;
    RoundRect(cr, tx, y - th, tw, th, 2);
    FillShaded(cr, t.trim.Darker(0.15), y - th, y, 1.2);
    cairo_rectangle(cr, tx + tw * 0.1, y - th - 2, tw * 0.8, 2.5);
    FillFlat(cr, t.roofs[0], 0.8);
    const double ax = b.x0 + w * rng.Uniform(0.6, 0.85);
    cairo_move_to(cr, ax, y);
    cairo_line_to(cr, ax, y - b.rise - 8);
    SetColor(cr, Rgb::Hex(0x495057));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    Ellipse(cr, ax, y - b.rise - 8, 1.6, 1.6);
    SetColor(cr, Rgb::Hex(0xFF6B6B));
    cairo_fill(cr);
}

void PaintHouse(cairo_t* cr, const Theme& t, double w, double h, double depth, Rng& rng) {
    // The size is passed as the upper bound and the result is used as an index. This relies on Int
    // leaving out its upper bound and on the theme having at least one wall and one roof colour.
    const Rgb wall = t.walls[rng.Int(0, static_cast<int>(t.walls.size()))];
    const Rgb roof = t.roofs[rng.Int(0, static_cast<int>(t.roofs.size()))];
    // The facade takes 55% of the usable height. The roof call below uses three quarters of the
    // room left above the box, which keeps the ridge inside the picture.
    const Box b = MakeBox(w, h, depth, 0.55);
    PaintWalls(cr, b, wall);
    // The skipped 45% and the cell height of 55% add up to the whole facade, so there is a single
    // row of windows, above the door.
    PaintWindowGrid(cr, t, b, (b.base - b.top) * 0.45, 15, (b.base - b.top) * 0.55, rng);
    PaintDoor(cr, t, b, roof);
    // Flower boxes under the windows of the lower floor.
    PaintHouseRoof(cr, t, b, roof, (b.top - 4 - b.rise) * 0.75, rng);
}

void PaintTower(cairo_t* cr, const Theme& t, double w, double h, double depth, Rng& rng) {
    const Rgb wall = t.walls[rng.Int(0, static_cast<int>(t.walls.size()))];
    const Rgb roof = t.roofs[rng.Int(0, static_cast<int>(t.roofs.size()))];
    // A flat roof needs no headroom, so the facade takes it all. Other roof styles keep 14% of the
    // usable height for the roof shape.
    const Box b = MakeBox(w, h, depth, t.towerRoof == RoofStyle::Flat ? 1.0 : 0.86);
    PaintWalls(cr, b, wall);
    // Floor ledges.
    const double floorH = std::clamp((b.base - b.top) / 8, 14.0, 20.0);
    // Stops 0.8 of a floor above the ground so that no ledge runs through the shop front.
    for (double y = b.top + floorH; y < b.base - floorH * 0.8; y += floorH) {
        cairo_rectangle(cr, b.x0, y - 1, b.x1 - b.x0, 1.5);
        SetColor(cr, wall.Darker(0.2), 0.5);
        cairo_fill(cr);
    }
    PaintWindowGrid(cr, t, b, floorH * 0.9, 13, floorH, rng);
    // Shop front: an awning over a glass door.
    const double aw = (b.x1 - b.x0) * 0.8, ax = b.x0 + (b.x1 - b.x0 - aw) / 2, ay = b.base - floorH * 0.85;
    // The glass door starts 3 units below the awning's top edge and the awning is 5 deep. Painting
    // the door first lets the awning overlap it.
    cairo_rectangle(cr, ax + aw * 0.3, ay + 3, aw * 0.4, b.base - ay - 3);
    FillShaded(cr, t.window.Darker(0.2), ay, b.base, 1.0);
    cairo_move_to(cr, ax, ay);
    cairo_line_to(cr, ax + aw, ay);
    cairo_line_to(cr, ax + aw + 2, ay + 5);
    cairo_line_to(cr, ax - 2, ay + 5);
    cairo_close_path(cr);
    FillFlat(cr, roof, 1.0);
    // Collects 4-unit bars, one every 8 units, into a single path, so the roof colour shows
    // between the white stripes.
    for (double x = ax + 4; x < ax + aw; x += 8) {
        cairo_rectangle(cr, x, ay, 4, 5);
    }
    SetColor(cr, {1, 1, 1}, 0.8);
    cairo_fill(cr);
    if (t.towerRoof == RoofStyle::Flat) {
        PathQuad(cr, b.x0, b.top, b.x1, b.top, b.right(), b.top - b.rise, b.x0 + b.side, b.top - b.rise);
        FillFlat(cr, wall.Lighter(0.3), 1.2);
        cairo_rectangle(cr, b.x0 - 1, b.top - 2, b.x1 - b.x0 + 2, 3.5);
        FillFlat(cr, wall.Darker(0.15), 0.8);
        PaintRooftopGear(cr, t, b, rng);
        if (t.litWindows) {  // a neon sign on the roof edge
            RoundRect(cr, b.x0 + 4, b.top - 9, (b.x1 - b.x0) * 0.5, 6, 3);
            SetColor(cr, roof.Lighter(0.2));
            // The outline is kept for the stroke that follows, which draws the bright rim of the
            // sign.
            cairo_fill_preserve(cr);
            SetColor(cr, roof.Lighter(0.7), 0.9);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
        if (t.snowCaps) PaintSnowCap(cr, b.x0, b.x1, b.top - 1, 3, rng);
    } else {
        // PaintHouseRoof looks at houseRoof, so the tower's style is put there in a local copy.
        // The caller's theme must stay unchanged.
        Theme roofed = t;
        roofed.houseRoof = t.towerRoof;
        // The roof is as high as 35% of the front width, unless that exceeds 80% of the headroom,
        // so wide towers do not push it out of the picture.
        PaintHouseRoof(cr, roofed, b, roof, std::min((b.x1 - b.x0) * 0.35, (b.top - 3 - b.rise) * 0.8), rng);
    }
}

// All parts scale with r, so the same emblem works on a pediment and as a small loose coin in the
// rubble. Only the ring's line width has a floor, of 1 unit.
void PaintCoinEmblem(cairo_t* cr, double cx, double cy, double r) {
    Ellipse(cr, cx, cy, r, r);
    FillShaded(cr, Rgb::Hex(0xFFD43B), cy - r, cy + r, 1.5);
    Ellipse(cr, cx, cy, r * 0.68, r * 0.68);
    SetColor(cr, Rgb::Hex(0xF08C00), 0.8);
    cairo_set_line_width(cr, std::max(1.0, r * 0.15));
    cairo_stroke(cr);
    Star(cr, cx, cy, r * 0.42, r * 0.2, 5);
    SetColor(cr, Rgb::Hex(0xFFF3BF));
    cairo_fill(cr);
    Gloss(cr, cx - r * 0.3, cy - r * 0.4, r * 0.35, r * 0.2, 0.7);
}

void PaintGoldBuilding(cairo_t* cr, const Theme& t, double w, double h, double depth, Rng& rng) {
    // These two colours are fixed, not taken from the theme. PaintRubble repeats the same values
    // for gold buildings, so they have to be changed together.
    const Rgb wall = Rgb::Hex(0xFFF0C2), gold = Rgb::Hex(0xFCC419);
    const Box b = MakeBox(w, h, depth, 0.62);
    PaintWalls(cr, b, wall);
    // Columns across the front.
    const int cols = std::max(2, static_cast<int>((b.x1 - b.x0) / 12));
    const double step = (b.x1 - b.x0) / cols, cw = step * 0.42;
    for (int i = 0; i < cols; ++i) {
        const double x = b.x0 + i * step + (step - cw) / 2;
        cairo_rectangle(cr, x, b.top + 5, cw, b.base - b.top - 8);
        FillShaded(cr, Rgb::Hex(0xFFFFFF), b.top, b.base, 1.0);
    }
    // The door is centred, as 0.38 plus half of 0.24 is 0.5. It comes after the columns because it
    // covers those in the middle.
    cairo_rectangle(cr, b.x0 + (b.x1 - b.x0) * 0.38, b.base - (b.base - b.top) * 0.4, (b.x1 - b.x0) * 0.24,
                    (b.base - b.top) * 0.4);
    FillShaded(cr, Rgb::Hex(0xC47F17), b.top, b.base, 1.0);
    // Golden pediment with a big coin.
    const double pedH = std::min((b.x1 - b.x0) * 0.35, b.top - 4);
    cairo_move_to(cr, b.x0 - 3, b.top + 2);
    cairo_line_to(cr, b.right() + 1, b.top + 2 - b.rise * 0.3);
    cairo_line_to(cr, (b.x0 + b.right()) / 2, b.top - pedH);
    cairo_close_path(cr);
    FillShaded(cr, gold, b.top - pedH, b.top, 1.6);
    PaintCoinEmblem(cr, (b.x0 + b.right()) / 2, b.top - pedH * 0.38, std::max(4.0, pedH * 0.26));
    // Glints.
    for (int i = 0; i < 3; ++i) {
        Star(cr, rng.Uniform(b.x0, b.right()), rng.Uniform(b.top - pedH, b.base - 10), 3.5, 1.0, 4);
        SetColor(cr, {1, 1, 1}, 0.9);
        cairo_fill(cr);
    }
    (void)t;
}

// The list must not be empty, because the drawn number is used as an index without a check.
Rgb Pick(const std::vector<Rgb>& v, Rng& rng) { return v[rng.Int(0, static_cast<int>(v.size()))]; }

}  // namespace

// Centres a round glow on the line where the buildings stand, h - 3, and squashes it to 28% of its
// height. With w = 100 and spread 0.48 it reaches 48 units sideways but about 13 up and down. The
// squashed scale is undone before returning.
void GroundShadow(cairo_t* cr, double w, double h, double spread) {
    cairo_save(cr);
    cairo_translate(cr, w / 2, h - 3);
    cairo_scale(cr, 1, 0.28);
    Glow(cr, 0, 0, w * spread, {0, 0, 0}, 0.35);
    cairo_restore(cr);
}

void BuildingPictureSize(const BuildRow& row, bool broken, int& width, int& height) {
    // The width depends on the footprint alone, so intact and broken pictures are equally wide and
    // only their heights differ.
    width = row.areaX * kCell;
    const int depth = row.areaY * kCell;
    double standing = 0;
    switch (row.type) {
        case BuildType::Big: standing = width * 1.25 + depth * 0.4; break;
        case BuildType::Small: standing = width * 0.85 + depth * 0.4; break;
        case BuildType::Gold: standing = width * 1.05 + depth * 0.4; break;
        case BuildType::Tree: standing = width * 1.35; break;
        case BuildType::Etc: standing = width * 1.0; break;
        default: standing = depth; break;
    }
    if (broken) standing = std::max(depth * 0.75, standing * 0.42);
    // No picture is lower than its footprint depth plus 2. A Big row of 6 by 5 cells is 138 wide
    // and 115 deep: intact it is 219 high, while broken it gets 117, because 42% of its standing
    // height is only about 92.
    height = std::max(static_cast<int>(std::lround(standing)), depth + 2);
    if (broken) height = std::max(static_cast<int>(std::lround(depth * 0.75)), height);
}

// The shadow goes down first so that the building covers its upper part. Types other than Gold and
// Big are painted as houses.
void PaintBlock(cairo_t* cr, const Theme& t, BuildType type, double w, double h, double depth, Rng& rng) {
    GroundShadow(cr, w, h);
    if (type == BuildType::Gold) PaintGoldBuilding(cr, t, w, h, depth, rng);
    else if (type == BuildType::Big) PaintTower(cr, t, w, h, depth, rng);
    else PaintHouse(cr, t, w, h, depth, rng);
}

void PaintRubble(cairo_t* cr, const Theme& t, BuildType type, double w, double h, Rng& rng) {
    GroundShadow(cr, w, h, 0.55);
    // Wall first, then roof, as the first two draws. PaintHouse and PaintTower draw in that order
    // too, so generators in the same state give the ruin the colours of the whole building. A draw
    // added before these lines would break the match.
    const Rgb wall = type == BuildType::Gold ? Rgb::Hex(0xFFF0C2) : Pick(t.walls, rng);
    const Rgb roof = type == BuildType::Gold ? Rgb::Hex(0xFCC419) : Pick(t.roofs, rng);
    // What still stands: a jagged stub of the front wall with dark holes.
    const double base = h - 3, stubTop = base - h * 0.55;
    cairo_move_to(cr, w * 0.1, base);
    // One tooth for about every 7 units: w = 100 gives 14. The loop includes both ends, so the
    // last point falls exactly at 0.9 w, above the closing corner.
    const int teeth = std::max(4, static_cast<int>(w / 7));
    for (int i = 0; i <= teeth; ++i)
        cairo_line_to(cr, w * 0.1 + w * 0.8 * i / teeth, stubTop + rng.Uniform(0, h * 0.3));
    cairo_line_to(cr, w * 0.9, base);
    cairo_close_path(cr);
    FillShaded(cr, wall.Darker(0.1), stubTop, base, 1.5);
    for (int i = 0; i < teeth / 2; ++i) {
        const double x = rng.Uniform(w * 0.15, w * 0.75), y = rng.Uniform(stubTop + h * 0.25, base - 8);
        RoundRect(cr, x, y, std::max(3.0, w * 0.08), 4, 1);
        SetColor(cr, Rgb::Hex(0x343A40), 0.8);
        cairo_fill(cr);
    }
    // Cracks.
    cairo_move_to(cr, w * 0.4, stubTop + h * 0.2);
    cairo_line_to(cr, w * 0.45, stubTop + h * 0.35);
    cairo_line_to(cr, w * 0.38, stubTop + h * 0.5);
    SetColor(cr, wall.Darker(0.6), 0.7);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // The pile: chunks of wall and roof tumbling in front.
    const int chunks = std::max(8, static_cast<int>(w / 4));
    for (int i = 0; i < chunks; ++i) {
        const double cx = rng.Uniform(w * 0.08, w * 0.92);
        // Forms a mound: the last factor is 1 in the middle and falls to 0.58 at the outermost
        // chunks, so the pile gets lower towards the sides.
        const double cy = base - rng.Uniform(0, h * 0.28) * (1 - std::abs(cx - w / 2) / w);
        const double s = rng.Uniform(2.5, std::max(3.5, w * 0.09));
        cairo_new_path(cr);
        const int corners = rng.Int(4, 7);
        for (int k = 0; k < corners; ++k) {
            // Corners are spread evenly around the circle and shifted by up to 0.3 radians. Even
            // seven corners would be about 0.9 apart, so they keep their order and the chunk's
            // outline does not cross itself.
            const double a = k * 2 * kPi / corners + rng.Uniform(-0.3, 0.3), r = s * rng.Uniform(0.6, 1.0);
            if (k == 0) cairo_move_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
            else cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
        }
        cairo_close_path(cr);
        const Rgb c = rng.Chance(0.35) ? roof : wall.Darker(rng.Uniform(0, 0.3));
        FillShaded(cr, c, cy - s, cy + s, 1.0);
    }
    if (type == BuildType::Gold)
        for (int i = 0; i < 5; ++i) {
            const double cx = rng.Uniform(w * 0.2, w * 0.8), cy = base - rng.Uniform(2, h * 0.25);
            PaintCoinEmblem(cr, cx, cy, std::max(3.0, w * 0.07));
        }
    // Dust still hanging over it.
    for (int i = 0; i < 3; ++i) {
        // Drawn last so that the haze lies over the stub, the chunks and the coins.
        Glow(cr, rng.Uniform(w * 0.2, w * 0.8), rng.Uniform(stubTop, base - h * 0.2), w * 0.22, Rgb::Hex(0xCED4DA),
             0.5);
    }
}

// ---- jobs ----

void AddCityJobs(const GenContext& ctx, JobList& jobs) {
    // Rows can share a picture. The first row to reach a path decides its size and theme, and
    // later ones are skipped so that no file is written twice.
    std::set<std::string> done;
    for (const BuildRow& row : ctx.catalog.builds) {
        const bool standing = row.type == BuildType::Big || row.type == BuildType::Small ||
                              row.type == BuildType::Tree || row.type == BuildType::Etc || row.type == BuildType::Gold;
        // Roads, pickups and the other types not listed above are passed over here, so the type
        // switch in the job meets only these five.
        if (!standing) continue;
        const std::string path = ctx.catalog.BuildFolder(row) + row.pic;
        if (!done.insert(path).second) continue;
        const CityRow* city = ctx.catalog.City(row.cityid);
        // Common rows, and rows whose city id matches no city, are drawn in the common theme.
        Theme theme = (row.common || !city) ? CommonTheme() : ThemeFor(*city);
        theme.tree = TreeStyleFor(row.pic, theme.tree);
        jobs.push_back(
            {path, [row, path, theme, out = ctx.out] {
                 for (bool broken : {false, true}) {
                     int w, h;
                     // Sized separately for each state, because a ruin is usually lower than the
                     // intact building.
                     BuildingPictureSize(row, broken, w, h);
                     Canvas c(w, h);
                     Rng rng(path);  // the same seed keeps the broken picture's colours those of the intact one
                     const double depth = row.areaY * kCell;
                     switch (row.type) {
                         case BuildType::Tree:
                             broken ? PaintStump(c.cr(), theme, w, h, rng) : PaintTree(c.cr(), theme, w, h, rng);
                             break;
                         case BuildType::Etc:
                             broken ? PaintBrokenProp(c.cr(), theme, w, h, rng)
                                    : PaintStreetProp(c.cr(), theme, w, h, PropKindFor(row.pic, rng), rng);
                             break;
                         default:
                             if (broken) PaintRubble(c.cr(), theme, row.type, w, h, rng);
                             else if (!PaintLandmark(c.cr(), theme, row.pic, w, h, rng))
                                 PaintBlock(c.cr(), theme, row.type, w, h, depth, rng);
                     }
                     // The broken picture has the same path as the intact one, with _1 added.
                     SavePicture(c, out, broken ? path + "_1" : path);
                 }
             }});
    }
}

}  // namespace art
