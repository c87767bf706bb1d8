// Pictures of the egg, city, shop and gift screens that the tables do not name: the video badge
// of the paid buttons, the padlock of closed incubators and cities, and the shop's bag of gold.
#include <cmath>

#include "Draw.h"
#include "Job.h"

namespace art {

namespace {

// A film camera with a play mark: "watch a video for this".
void VideoIcon(const std::filesystem::path& out) {
    Canvas c(112, 80);
    cairo_t* cr = c.cr();
    RoundRect(cr, 6, 10, 70, 60, 12);
    FillShaded(cr, Rgb::Hex(0xFFFFFF), 10, 70, 3);
    cairo_move_to(cr, 78, 30);
    cairo_line_to(cr, 106, 14);
    cairo_line_to(cr, 106, 66);
    cairo_line_to(cr, 78, 50);
    cairo_close_path(cr);
    FillShaded(cr, Rgb::Hex(0xFFFFFF), 14, 66, 3);
    cairo_move_to(cr, 30, 24);
    cairo_line_to(cr, 56, 40);
    cairo_line_to(cr, 30, 56);
    cairo_close_path(cr);
    FillFlat(cr, Rgb::Hex(0xE0342A), 0);
    SavePicture(c, out, "icon/ui/video");
}

void LockIcon(const std::filesystem::path& out) {
    Canvas c(100, 110);
    cairo_t* cr = c.cr();
    cairo_set_line_width(cr, 13);
    SetColor(cr, Rgb::Hex(0x4B4466));
    cairo_arc(cr, 50, 44, 24, kPi, 2 * kPi);
    cairo_line_to(cr, 74, 54);
    cairo_move_to(cr, 26, 54);
    cairo_line_to(cr, 26, 44);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 6);
    SetColor(cr, Rgb::Hex(0xC9C3DE));
    cairo_arc(cr, 50, 44, 24, kPi, 2 * kPi);
    cairo_stroke(cr);
    RoundRect(cr, 14, 50, 72, 54, 12);
    FillShaded(cr, Rgb::Hex(0xFFC93C), 50, 104, 3);
    Ellipse(cr, 50, 72, 8, 8);
    FillFlat(cr, Rgb::Hex(0x7A4A00), 0);
    cairo_rectangle(cr, 46, 74, 8, 16);
    FillFlat(cr, Rgb::Hex(0x7A4A00), 0);
    Gloss(cr, 34, 60, 12, 5, 0.6);
    SavePicture(c, out, "icon/ui/lock");
}

// A tied sack spilling coins.
void GoldBagIcon(const std::filesystem::path& out) {
    Canvas c(160, 160);
    cairo_t* cr = c.cr();
    cairo_move_to(cr, 58, 46);
    cairo_curve_to(cr, 10, 70, 14, 146, 80, 146);
    cairo_curve_to(cr, 146, 146, 150, 70, 102, 46);
    cairo_close_path(cr);
    FillShaded(cr, Rgb::Hex(0xC98A3E), 46, 146, 3);
    cairo_move_to(cr, 56, 46);
    cairo_curve_to(cr, 40, 14, 120, 14, 104, 46);
    cairo_close_path(cr);
    FillShaded(cr, Rgb::Hex(0xB97A30), 20, 46, 3);
    RoundRect(cr, 54, 40, 52, 12, 6);
    FillFlat(cr, Rgb::Hex(0xE0342A), 2);
    const double coins[][2] = {{42, 130}, {74, 138}, {108, 130}, {58, 112}, {92, 114}};
    for (const auto& p : coins) {
        Ellipse(cr, p[0], p[1], 17, 13);
        FillShaded(cr, Rgb::Hex(0xFFC21A), p[1] - 13, p[1] + 13, 2.5);
        Gloss(cr, p[0] - 5, p[1] - 5, 6, 3, 0.6);
    }
    Star(cr, 80, 86, 16, 7, 5);
    FillShaded(cr, Rgb::Hex(0xFFE066), 70, 102, 2);
    Gloss(cr, 52, 80, 12, 18, 0.35);
    SavePicture(c, out, "icon/ui/gold_bag");
}

}  // namespace

void AddEggCityArtJobs(const GenContext& ctx, JobList& jobs) {
    const auto out = ctx.out;
    jobs.push_back({"icon/ui/video", [out] { VideoIcon(out); }});
    jobs.push_back({"icon/ui/lock", [out] { LockIcon(out); }});
    jobs.push_back({"icon/ui/gold_bag", [out] { GoldBagIcon(out); }});
}

}  // namespace art
