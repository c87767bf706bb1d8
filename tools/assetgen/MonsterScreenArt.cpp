// Pictures of the monster and upgrade screens that no table names: the level stars (lit and
// empty) and the marks of the share buttons.

#include <cmath>

#include "Draw.h"
#include "Job.h"
#include "Theme.h"

namespace art {

namespace {

void LevelStar(bool lit, const std::filesystem::path& out, const std::string& path) {
    Canvas c(96, 96);
    cairo_t* cr = c.cr();
    Star(cr, 48, 52, 44, 20, 5);
    if (lit) {
        FillShaded(cr, Rgb::Hex(0xFFD43B), 8, 92, 4);
        Gloss(cr, 40, 34, 14, 8, 0.7);
    } else {
        FillShaded(cr, Rgb::Hex(0x5A5F7A), 8, 92, 4);
    }
    SavePicture(c, out, path);
}

// A round badge with the network's letter: the share buttons say where the egg is shared.
void NetworkMark(const std::string& letter, const Rgb& colour, const std::filesystem::path& out,
                 const std::string& path) {
    Canvas c(96, 96);
    cairo_t* cr = c.cr();
    cairo_arc(cr, 48, 48, 42, 0, 2 * M_PI);
    FillShaded(cr, colour, 6, 90, 4);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 56);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, letter.c_str(), &ext);
    cairo_move_to(cr, 48 - ext.width / 2 - ext.x_bearing, 48 - ext.height / 2 - ext.y_bearing);
    SetColor(cr, Rgb::Hex(0xFFFFFF));
    cairo_show_text(cr, letter.c_str());
    Gloss(cr, 40, 26, 16, 8, 0.45);
    SavePicture(c, out, path);
}

}  // namespace

void AddMonsterScreenJobs(const GenContext& ctx, JobList& jobs) {
    const auto out = ctx.out;
    jobs.push_back({"icon/ui/star_on", [out] { LevelStar(true, out, "icon/ui/star_on"); }});
    jobs.push_back({"icon/ui/star_off", [out] { LevelStar(false, out, "icon/ui/star_off"); }});
    jobs.push_back({"icon/ui/share_1", [out] { NetworkMark("f", Rgb::Hex(0x3B5BDB), out, "icon/ui/share_1"); }});
    jobs.push_back({"icon/ui/share_2", [out] { NetworkMark("t", Rgb::Hex(0x1C9CEA), out, "icon/ui/share_2"); }});
    jobs.push_back({"icon/ui/share_3", [out] { NetworkMark("i", Rgb::Hex(0xD6336C), out, "icon/ui/share_3"); }});
}

}  // namespace art
