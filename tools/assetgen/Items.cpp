// Item icons: the item's name picks a drawing (apple, fish, bone, cake...); unknown names get a
// gem in a colour of their own, so every row still has a distinct icon.

#include "Items.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>

namespace art {

namespace {

using ItemPainter = std::function<void(cairo_t*, double, double, const Rgb&)>;

// Sizes are fractions of w and h, so the drawing scales with the picture. The body takes the tint
// c, while stem and leaf keep fixed colours. The body is an ellipse centred at 0.58 h with a
// radius of 0.33 h, so its top lies at 0.25 h. The stem starts lower, at 0.3 h, and is drawn
// afterwards, so it looks rooted in the fruit instead of floating above it.
void Fruit(cairo_t* cr, double w, double h, const Rgb& c) {
    Ellipse(cr, w * 0.5, h * 0.58, w * 0.36, h * 0.33);
    FillShaded(cr, c, h * 0.25, h * 0.9, 3);
    cairo_move_to(cr, w * 0.5, h * 0.3);
    cairo_curve_to(cr, w * 0.5, h * 0.2, w * 0.53, h * 0.14, w * 0.56, h * 0.1);
    SetColor(cr, Rgb::Hex(0x7A4E2D));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    Ellipse(cr, w * 0.66, h * 0.2, w * 0.12, h * 0.06);
    FillShaded(cr, Rgb::Hex(0x51CF66), h * 0.14, h * 0.26, 2);
    Gloss(cr, w * 0.38, h * 0.45, w * 0.1, h * 0.07, 0.8);
}

// The body ends at 0.75 w and the tail begins at 0.72 w, so the two overlap and no gap can open
// between them. The eye uses w for both radii, which keeps it round when the picture is not
// square.
void Fish(cairo_t* cr, double w, double h, const Rgb& c) {
    cairo_move_to(cr, w * 0.12, h * 0.5);
    cairo_curve_to(cr, w * 0.3, h * 0.22, w * 0.62, h * 0.22, w * 0.75, h * 0.5);
    cairo_curve_to(cr, w * 0.62, h * 0.78, w * 0.3, h * 0.78, w * 0.12, h * 0.5);
    cairo_close_path(cr);
    FillShaded(cr, c, h * 0.25, h * 0.75, 3);
    cairo_move_to(cr, w * 0.72, h * 0.5);
    cairo_line_to(cr, w * 0.92, h * 0.3);
    cairo_line_to(cr, w * 0.92, h * 0.7);
    cairo_close_path(cr);
    FillShaded(cr, c.Darker(0.1), h * 0.3, h * 0.7, 3);
    Ellipse(cr, w * 0.28, h * 0.45, w * 0.05, w * 0.05);
    SetColor(cr, Rgb::Hex(0x212529));
    cairo_fill(cr);
}

// Works in coordinates whose origin is the picture's centre, turned by -0.6 radians, so the right
// end points up. The save and restore pair keeps that transform from leaking into whatever is
// drawn next on the same context.
void Bone(cairo_t* cr, double w, double h, const Rgb& c) {
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, -0.6);
    RoundRect(cr, -w * 0.3, -h * 0.07, w * 0.6, h * 0.14, h * 0.07);
    for (int sx : {-1, 1})
        for (int sy : {-1, 1}) {
            // Without a new sub-path cairo_arc would add a straight line from the current point to
            // the start of the arc, tying the knobs together with stray edges.
            cairo_new_sub_path(cr);
            cairo_arc(cr, sx * w * 0.3, sy * h * 0.08, w * 0.1, 0, 2 * kPi);
        }
    // The two knobs at an end overlap in a square picture: their centres are 0.16 apart and their
    // radii are 0.1. The winding rule keeps such an overlap solid, where even-odd would punch a
    // hole in it.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // The span is relative to the moved origin, hence the negative start.
    FillShaded(cr, c, -h * 0.2, h * 0.2, 3);
    cairo_restore(cr);
}

// Three layers from back to front: the meat, a lighter patch with the same centre, and the pale
// bone, which overlaps the lower right edge of the meat.
void Steak(cairo_t* cr, double w, double h, const Rgb& c) {
    Ellipse(cr, w * 0.45, h * 0.45, w * 0.32, h * 0.28);
    FillShaded(cr, c, h * 0.15, h * 0.75, 3);
    Ellipse(cr, w * 0.45, h * 0.45, w * 0.2, h * 0.16);
    SetColor(cr, c.Lighter(0.25));
    cairo_fill(cr);
    RoundRect(cr, w * 0.62, h * 0.62, w * 0.28, h * 0.1, h * 0.05);
    FillShaded(cr, Rgb::Hex(0xFFF3E0), h * 0.6, h * 0.75, 2.5);
}

void Cone(cairo_t* cr, double w, double h, const Rgb& c) {  // carrot, chili
    cairo_move_to(cr, w * 0.3, h * 0.3);
    cairo_curve_to(cr, w * 0.45, h * 0.25, w * 0.7, h * 0.3, w * 0.7, h * 0.4);
    cairo_line_to(cr, w * 0.35, h * 0.92);
    cairo_close_path(cr);
    FillShaded(cr, c, h * 0.25, h * 0.9, 3);
    // The three leaves share one starting point and fan out to 0.35 w, 0.5 w and 0.65 w. They form
    // one path, so the single stroke below draws them all.
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, w * 0.52, h * 0.3);
        cairo_line_to(cr, w * (0.5 + i * 0.15), h * 0.08);
    }
    SetColor(cr, Rgb::Hex(0x40C057));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

// Draws the side face first and then the lighter top face. Both use the edge from (0.12, 0.72) to
// (0.85, 0.45), so moving one of those points means changing it in both outlines.
void Wedge(cairo_t* cr, double w, double h, const Rgb& c) {  // cheese, pie, pizza, cake slices
    cairo_move_to(cr, w * 0.12, h * 0.72);
    cairo_line_to(cr, w * 0.85, h * 0.45);
    cairo_line_to(cr, w * 0.85, h * 0.8);
    cairo_line_to(cr, w * 0.12, h * 0.9);
    cairo_close_path(cr);
    FillShaded(cr, c.Darker(0.1), h * 0.45, h * 0.9, 3);
    cairo_move_to(cr, w * 0.12, h * 0.72);
    cairo_line_to(cr, w * 0.85, h * 0.45);
    cairo_line_to(cr, w * 0.72, h * 0.3);
    cairo_close_path(cr);
    FillShaded(cr, c.Lighter(0.15), h * 0.3, h * 0.72, 3);
    // The dots climb with the slanted side face, at (0.4, 0.70), (0.55, 0.66) and (0.70, 0.62).
    // They are drawn for whatever name leads here, pies included.
    for (int i = 0; i < 3; ++i) {
        Ellipse(cr, w * (0.4 + 0.15 * i), h * (0.7 - 0.04 * i), w * 0.04, h * 0.04);
        SetColor(cr, c.Darker(0.35));
        cairo_fill(cr);
    }
}

void Mushroom(cairo_t* cr, double w, double h, const Rgb& c) {
    // The stem starts at 0.45 h, above the cap's flat edge at 0.5 h. The cap is painted later and
    // hides the stem's top.
    RoundRect(cr, w * 0.4, h * 0.45, w * 0.2, h * 0.42, w * 0.08);
    FillShaded(cr, Rgb::Hex(0xFFF3E0), h * 0.45, h * 0.9, 3);
    cairo_new_sub_path(cr);
    // Angles from pi to 2 pi give the upper half of the circle, because y grows downwards in
    // cairo. Closing the path adds the flat underside.
    cairo_arc(cr, w * 0.5, h * 0.5, w * 0.38, kPi, 2 * kPi);
    cairo_close_path(cr);
    FillShaded(cr, c, h * 0.12, h * 0.5, 3);
    for (double x : {0.35, 0.55, 0.68}) {
        Ellipse(cr, w * x, h * 0.33, w * 0.05, w * 0.05);
        SetColor(cr, {1, 1, 1});
        cairo_fill(cr);
    }
}

void Jar(cairo_t* cr, double w, double h, const Rgb& c) {
    RoundRect(cr, w * 0.22, h * 0.3, w * 0.56, h * 0.6, w * 0.14);
    FillShaded(cr, c, h * 0.3, h * 0.9, 3);
    // The lid reaches down to 0.32 h and the body starts at 0.3 h, so drawing the lid second
    // covers the seam.
    RoundRect(cr, w * 0.28, h * 0.16, w * 0.44, h * 0.16, 5);
    FillShaded(cr, Rgb::Hex(0xC2703D), h * 0.16, h * 0.32, 3);
    Gloss(cr, w * 0.36, h * 0.5, w * 0.06, h * 0.14, 0.7);
}

void Cube(cairo_t* cr, double w, double h, const Rgb& c) {
    // The corner radius is 10 units whatever the picture size, so the corners look rounder in a
    // small picture than in a large one.
    RoundRect(cr, w * 0.2, h * 0.25, w * 0.6, h * 0.6, 10);
    FillShaded(cr, c, h * 0.25, h * 0.85, 3);
    Gloss(cr, w * 0.38, h * 0.38, w * 0.14, h * 0.07, 0.9);
}

void Battery(cairo_t* cr, double w, double h, const Rgb& c) {
    RoundRect(cr, w * 0.3, h * 0.2, w * 0.4, h * 0.7, 8);
    FillShaded(cr, c, h * 0.2, h * 0.9, 3);
    // The terminal ends at 0.21 h, just below the case's top edge at 0.2 h, so the two stay
    // joined.
    cairo_rectangle(cr, w * 0.42, h * 0.12, w * 0.16, h * 0.09);
    FillFlat(cr, Rgb::Hex(0xADB5BD), 2);
    cairo_move_to(cr, w * 0.55, h * 0.3);
    cairo_line_to(cr, w * 0.42, h * 0.56);
    cairo_line_to(cr, w * 0.52, h * 0.56);
    cairo_line_to(cr, w * 0.45, h * 0.8);
    cairo_line_to(cr, w * 0.6, h * 0.5);
    cairo_line_to(cr, w * 0.5, h * 0.5);
    cairo_close_path(cr);
    FillFlat(cr, Rgb::Hex(0xFFF3BF), 1.5);
}

void Candy(cairo_t* cr, double w, double h, const Rgb& c) {
    // Mirrors one wrapper end to both sides. Its inner tip is 0.2 w from the centre and the
    // sweet's radius is 0.22 w, so the body drawn afterwards hides the tips.
    for (int s : {-1, 1}) {
        cairo_move_to(cr, w * 0.5 + s * w * 0.2, h * 0.5);
        cairo_line_to(cr, w * 0.5 + s * w * 0.42, h * 0.32);
        cairo_line_to(cr, w * 0.5 + s * w * 0.42, h * 0.68);
        cairo_close_path(cr);
        FillShaded(cr, c.Lighter(0.2), h * 0.3, h * 0.7, 3);
    }
    Ellipse(cr, w * 0.5, h * 0.5, w * 0.22, h * 0.2);
    FillShaded(cr, c, h * 0.3, h * 0.7, 3);
    Gloss(cr, w * 0.44, h * 0.42, w * 0.08, h * 0.05, 0.9);
}

void StarItem(cairo_t* cr, double w, double h, const Rgb& c) {
    Star(cr, w / 2, h / 2, w * 0.42, w * 0.2, 5);
    FillShaded(cr, c, 0, h, 3);
    Gloss(cr, w * 0.42, h * 0.38, w * 0.1, h * 0.06, 0.9);
}

// Also the fallback shape that PainterFor returns for names it does not know, so it has to look
// right in an arbitrary tint.
void Gem(cairo_t* cr, double w, double h, const Rgb& c) {
    cairo_move_to(cr, w * 0.3, h * 0.2);
    cairo_line_to(cr, w * 0.7, h * 0.2);
    cairo_line_to(cr, w * 0.88, h * 0.42);
    cairo_line_to(cr, w * 0.5, h * 0.9);
    cairo_line_to(cr, w * 0.12, h * 0.42);
    cairo_close_path(cr);
    FillShaded(cr, c, h * 0.2, h * 0.9, 3);
    // The facets are one horizontal line and a V down to the bottom point, stroked in
    // half-transparent white so that the tint shows through.
    cairo_move_to(cr, w * 0.12, h * 0.42);
    cairo_line_to(cr, w * 0.88, h * 0.42);
    cairo_move_to(cr, w * 0.38, h * 0.42);
    cairo_line_to(cr, w * 0.5, h * 0.9);
    cairo_line_to(cr, w * 0.62, h * 0.42);
    SetColor(cr, {1, 1, 1}, 0.5);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    Gloss(cr, w * 0.4, h * 0.3, w * 0.1, h * 0.05, 0.9);
}

void Gear(cairo_t* cr, double w, double h, const Rgb& c) {
    // Uses the same helper as StarItem, but with eight points and an inner radius of 0.32 w
    // against 0.42 w, which makes short teeth instead of long rays.
    Star(cr, w / 2, h / 2, w * 0.42, w * 0.32, 8);
    FillShaded(cr, c, 0, h, 3);
    Ellipse(cr, w / 2, h / 2, w * 0.12, w * 0.12);
    SetColor(cr, c.Darker(0.5));
    cairo_fill(cr);
}

void Feather(cairo_t* cr, double w, double h, const Rgb& c) {
    cairo_move_to(cr, w * 0.25, h * 0.88);
    cairo_curve_to(cr, w * 0.2, h * 0.4, w * 0.6, h * 0.1, w * 0.82, h * 0.1);
    cairo_curve_to(cr, w * 0.8, h * 0.45, w * 0.5, h * 0.75, w * 0.25, h * 0.88);
    cairo_close_path(cr);
    FillShaded(cr, c, h * 0.1, h * 0.9, 3);
    // The quill runs from 0.92 h, a little below the vane's lower end at 0.88 h, so a short bare
    // shaft sticks out.
    cairo_move_to(cr, w * 0.22, h * 0.92);
    cairo_curve_to(cr, w * 0.4, h * 0.6, w * 0.6, h * 0.35, w * 0.8, h * 0.12);
    SetColor(cr, c.Darker(0.4));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

void Moon(cairo_t* cr, double w, double h, const Rgb& c) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, w * 0.5, h * 0.5, w * 0.38, 0, 2 * kPi);
    // Keeps the second arc from being joined to the first by a straight line.
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, w * 0.66, h * 0.4, w * 0.3, 2 * kPi, 0);
    FillShaded(cr, c, 0, h, 3);
}

void Bowl(cairo_t* cr, double w, double h, const Rgb& c) {  // salad, stew, soup, broth, punch
    // The food goes down first. Its ellipse spans 0.36 h to 0.6 h, and the bowl painted later
    // covers what lies below the rim at 0.5 h.
    Ellipse(cr, w * 0.5, h * 0.48, w * 0.38, h * 0.12);
    FillShaded(cr, c, h * 0.36, h * 0.6, 2);
    for (int i = 0; i < 3; ++i) {
        Ellipse(cr, w * (0.38 + 0.12 * i), h * 0.45, w * 0.06, h * 0.04);
        SetColor(cr, c.Lighter(0.4));
        cairo_fill(cr);
    }
    cairo_move_to(cr, w * 0.12, h * 0.5);
    cairo_curve_to(cr, w * 0.15, h * 0.9, w * 0.85, h * 0.9, w * 0.88, h * 0.5);
    cairo_close_path(cr);
    FillShaded(cr, Rgb::Hex(0x74C0FC), h * 0.5, h * 0.9, 3);
    for (int i = 0; i < 2; ++i) {
        cairo_move_to(cr, w * (0.4 + i * 0.2), h * 0.3);
        cairo_curve_to(cr, w * (0.35 + i * 0.2), h * 0.22, w * (0.45 + i * 0.2), h * 0.18, w * (0.4 + i * 0.2),
                       h * 0.1);
    }
    SetColor(cr, {1, 1, 1}, 0.8);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// The tint is left unnamed because the colours here are fixed; the parameter stays so that the
// function fits ItemPainter. The layers meet at 0.48 h, 0.56 h and 0.68 h, so a change in one
// height must be carried on to the next.
void Burger(cairo_t* cr, double w, double h, const Rgb&) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, w * 0.5, h * 0.48, w * 0.36, kPi, 2 * kPi);
    cairo_close_path(cr);
    FillShaded(cr, Rgb::Hex(0xF4A259), h * 0.12, h * 0.48, 3);
    RoundRect(cr, w * 0.12, h * 0.48, w * 0.76, h * 0.08, 4);
    FillFlat(cr, Rgb::Hex(0x69DB7C), 2);
    RoundRect(cr, w * 0.14, h * 0.56, w * 0.72, h * 0.12, 6);
    FillShaded(cr, Rgb::Hex(0x8D5524), h * 0.56, h * 0.68, 2.5);
    RoundRect(cr, w * 0.14, h * 0.68, w * 0.72, h * 0.14, 7);
    FillShaded(cr, Rgb::Hex(0xF4A259), h * 0.68, h * 0.82, 3);
}

void Cake(cairo_t* cr, double w, double h, const Rgb& c) {  // cake, cookie, tart, pie, platter
    RoundRect(cr, w * 0.16, h * 0.42, w * 0.68, h * 0.42, 8);
    FillShaded(cr, Rgb::Hex(0xF8D49B), h * 0.42, h * 0.84, 3);
    cairo_move_to(cr, w * 0.16, h * 0.5);
    // The icing's lower edge zigzags through seven points from 0.16 w to 0.84 w: even i sits at
    // 0.5 h, odd i drips to 0.58 h. The factor 0.68 comes first, so the division by 6 is done in
    // floating point.
    for (int i = 0; i <= 6; ++i) cairo_line_to(cr, w * (0.16 + 0.68 * i / 6), h * (i % 2 ? 0.58 : 0.5));
    cairo_line_to(cr, w * 0.84, h * 0.38);
    cairo_line_to(cr, w * 0.16, h * 0.38);
    cairo_close_path(cr);
    FillShaded(cr, c, h * 0.38, h * 0.58, 3);
    Ellipse(cr, w * 0.5, h * 0.3, w * 0.08, w * 0.08);
    FillShaded(cr, Rgb::Hex(0xE03131), h * 0.22, h * 0.38, 2);
}

void Skewer(cairo_t* cr, double w, double h, const Rgb& c) {
    cairo_move_to(cr, w * 0.15, h * 0.85);
    cairo_line_to(cr, w * 0.85, h * 0.15);
    SetColor(cr, Rgb::Hex(0xC2703D));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    for (int i = 0; i < 3; ++i) {
        // The pieces sit at (0.32, 0.68), (0.49, 0.51) and (0.66, 0.34). In these fractions x and
        // y add up to 1, as they do along the stick, so the pieces stay threaded on it.
        const double x = w * (0.32 + 0.17 * i), y = h * (0.68 - 0.17 * i);
        RoundRect(cr, x - w * 0.1, y - h * 0.1, w * 0.2, h * 0.2, 6);
        FillShaded(cr, i == 1 ? Rgb::Hex(0x69DB7C) : c, y - h * 0.1, y + h * 0.1, 3);
    }
}

// Expects a lower-case name, since the keys are lower case and the search is case-sensitive. Names
// such as "burger" or "skewer" have a painter but no colour here, so they get the fallback.
Rgb TintFor(const std::string& n, const Rgb& fallback) {
    struct T {
        const char* key;
        uint32_t c;
    };
    static const T tints[] = {
        {"apple", 0xFF4D4D},     {"coconut", 0x8D5524}, {"pumpkin", 0xFF922B}, {"dragon", 0xF06595},
        {"starfruit", 0xFFD43B}, {"carrot", 0xFF922B},  {"chili", 0xE03131},   {"cheese", 0xFFD43B},
        {"mushroom", 0xE03131},  {"honey", 0xFCC419},   {"ice", 0xA5D8FF},     {"snow", 0xA5D8FF},
        {"battery", 0x51CF66},   {"power", 0x4DABF7},   {"thunder", 0x9775FA}, {"crystal", 0x66D9E8},
        {"moon", 0xFFE066},      {"gear", 0xADB5BD},    {"feather", 0x74C0FC}, {"fish", 0x4DABF7},
        {"bone", 0xFFF3E0},      {"steak", 0xC92A2A},   {"candy", 0xF783AC},   {"jelly", 0xB197FC},
        {"punch", 0xFF8787},     {"salad", 0x69DB7C},   {"stew", 0xE8590C},    {"soup", 0xE8590C},
        {"broth", 0xF4A259},     {"pizza", 0xFFD43B},   {"cookie", 0xC2703D},  {"cake", 0xFFC9DE},
        {"tart", 0xFFC9DE},      {"pie", 0xFF922B}};
    // The first key found in table order wins, not the longest. "honey cake" therefore takes the
    // honey colour, because "honey" stands before "cake".
    for (const auto& t : tints)
        if (n.find(t.key) != std::string::npos) return Rgb::Hex(t.c);
    return fallback;
}

ItemPainter PainterFor(const std::string& n) {
    struct P {
        const char* key;
        ItemPainter p;
    };
    // Order matters: a longer name must stand before a shorter one it contains when their painters
    // differ. "pumpkin pie" comes before "pumpkin", or the pie would be drawn as a whole fruit,
    // and "honey cake" before "honey", or it would become a jar. The table is built once, on first
    // use, and only read afterwards.
    static const std::vector<P> painters = {
        {"salad", Bowl},          {"stew", Bowl},          {"soup", Bowl},
        {"broth", Bowl},          {"punch", Bowl},         {"banquet", Cake},
        {"platter", Cake},        {"candy apple", Fruit},  {"apple", Fruit},
        {"coconut", Fruit},       {"pumpkin pie", Wedge},  {"pumpkin", Fruit},
        {"dragon fruit", Fruit},  {"starfruit", StarItem}, {"fish", Fish},
        {"bone", Bone},           {"steak", Steak},        {"carrot", Cone},
        {"chili", Cone},          {"cheese", Wedge},       {"pizza", Wedge},
        {"pie", Wedge},           {"mushroom", Mushroom},  {"honey cake", Cake},
        {"honey tart", Cake},     {"honey", Jar},          {"ice", Cube},
        {"snow cone", Cube},      {"battery", Battery},    {"power cell", Battery},
        {"crystal candy", Candy}, {"candy", Candy},        {"crystal", Gem},
        {"stone", Gem},           {"gear", Gear},          {"feather", Feather},
        {"moon", Moon},           {"star", StarItem},      {"burger", Burger},
        {"cake", Cake},           {"cookie", Cake},        {"tart", Cake},
        {"skewer", Skewer},       {"jelly", Cube},
    };
    for (const auto& p : painters)
        if (n.find(p.key) != std::string::npos) return p.p;
    return Gem;
}

}  // namespace

void PaintItem(cairo_t* cr, const ItemRow& item, double w, double h) {
    std::string n = item.name;
    // tolower is undefined for negative values other than EOF, so the character is taken as
    // unsigned char. This matters for non-ASCII bytes in a name.
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    // Seeding from the item's id ties the fallback colour to the row, whatever order the items are
    // painted in. Changing the id or the prefix changes the colour of unknown items.
    Rng rng("item" + std::to_string(item.id));
    const Rgb fallback = Rgb::Hex(0xFF6B6B).Shift(rng.Uniform(0, 2 * kPi));
    // A faint dark glow near the bottom acts as a shadow, and has to be painted before the item so
    // that it lies beneath it.
    Glow(cr, w / 2, h * 0.9, w * 0.35, {0, 0, 0}, 0.2);
    PainterFor(n)(cr, w, h, TintFor(n, fallback));
}

}  // namespace art
