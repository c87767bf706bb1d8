// The desktop icon: a round green monster stomping over a row of roofs, on a sky tile.

#include "Draw.h"
#include "Job.h"

namespace art {
namespace {

// Drawn in a 256-unit square, scaled to each size.
void PaintIcon(cairo_t* cr) {
    // The rounded square is both background and mask. It becomes the clip below, so everything
    // painted later is cut to its rounded corners.
    RoundRect(cr, 8, 8, 240, 240, 48);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 8, 0, 248);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.42, 0.74, 0.98);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.98, 0.80, 0.52);
    cairo_set_source(cr, sky);
    // The path has to survive this fill because cairo_clip uses it next. A plain cairo_fill would
    // clear it, and the empty clip would hide the whole picture.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(sky);
    cairo_clip(cr);

    // Roofs in front of the monster's feet.
    const Rgb roofs[] = {Rgb::Hex(0xe0614f), Rgb::Hex(0x5a8fd6), Rgb::Hex(0xf0b84a), Rgb::Hex(0x8c6bd1)};
    // Walls start at 4, 68, 132 and 196. The outer eaves reach -2 and 258, past the tile's 8 to
    // 248, and the clip trims them.
    for (int i = 0; i < 4; ++i) {
        const double x = 4 + i * 64;
        RoundRect(cr, x, 196, 56, 60, 6);
        FillShaded(cr, Rgb::Hex(0xf4ece0), 196, 256, 3);
        cairo_move_to(cr, x - 6, 200);
        cairo_line_to(cr, x + 28, 168);
        cairo_line_to(cr, x + 62, 200);
        cairo_close_path(cr);
        FillShaded(cr, roofs[i], 168, 200, 3);
    }

    // The monster: body, belly, horns, eyes and a toothy grin.
    const Rgb green = Rgb::Hex(0x5cc65a);
    Ellipse(cr, 128, 132, 84, 78);
    FillShaded(cr, green, 54, 210, 5);
    Ellipse(cr, 128, 162, 48, 38);
    FillFlat(cr, green.Lighter(0.45), 0);
    // Mirrors horn and eye about x = 128: horn tips at 62 and 194, eyes at 98 and 158. Pupils sit
    // 4 units nearer the middle.
    for (int side : {-1, 1}) {
        cairo_move_to(cr, 128 + side * 44, 70);
        cairo_line_to(cr, 128 + side * 66, 28);
        cairo_line_to(cr, 128 + side * 70, 80);
        cairo_close_path(cr);
        FillShaded(cr, Rgb::Hex(0xfff3d6), 28, 80, 3);
        Ellipse(cr, 128 + side * 30, 112, 20, 24);
        FillFlat(cr, {1, 1, 1}, 3);
        Ellipse(cr, 128 + side * 26, 116, 9, 11);
        FillFlat(cr, Rgb::Hex(0x2a2a3a), 0);
    }
    RoundRect(cr, 92, 140, 72, 26, 13);
    FillFlat(cr, Rgb::Hex(0x7a2630), 3);
    for (int t = 0; t < 4; ++t) {
        cairo_move_to(cr, 98 + t * 16, 140);
        cairo_line_to(cr, 106 + t * 16, 152);
        cairo_line_to(cr, 114 + t * 16, 140);
        cairo_close_path(cr);
        FillFlat(cr, {1, 1, 1}, 0);
    }
    Gloss(cr, 96, 76, 26, 14);
}

}  // namespace

void AddAppIconJobs(const GenContext& ctx, JobList& jobs) {
    for (int size : {48, 128, 256}) {
        const std::string path = "icon/app/megastompers_" + std::to_string(size);
        // The closure outlives this loop pass, so it captures path, size and the output target by
        // value.
        jobs.push_back({path, [out = ctx.out, path, size] {
                            Canvas canvas(size, size);
                            // Maps the 256-unit drawing onto the canvas: at size 48 the factor is
                            // 0.1875, so the 240-unit tile covers 45 pixels.
                            cairo_scale(canvas.cr(), size / 256.0, size / 256.0);
                            PaintIcon(canvas.cr());
                            SavePicture(canvas, out, path);
                        }});
    }
}

}  // namespace art
