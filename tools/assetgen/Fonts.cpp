// The bundled font: the system's WenQuanYi Micro Hei (English and Chinese), under the game's name,
// with its licence beside it.

#include <filesystem>
#include <stdexcept>

#include "Job.h"

namespace art {

// Queues one job that copies the font and then its licence text into the output's font folder. A
// missing source throws, so the job fails instead of leaving the folder without an error.
void AddFontJobs(const GenContext& ctx, JobList& jobs) {
    jobs.push_back({"font/HYK2GJM", [out = ctx.out] {
                        const std::filesystem::path source = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
                        const std::filesystem::path target = out / "font/HYK2GJM.ttc";
                        if (!std::filesystem::exists(source))
                            throw std::runtime_error("missing " + source.string() + " (fonts-wqy-microhei)");
                        // copy_file does not create folders, so this comes first; the licence copy
                        // below relies on the same folder.
                        std::filesystem::create_directories(target.parent_path());
                        // An existing target is replaced only when the source is newer.
                        std::filesystem::copy_file(source, target, std::filesystem::copy_options::update_existing);
                        const std::filesystem::path licence = "/usr/share/doc/fonts-wqy-microhei/copyright";
                        if (!std::filesystem::exists(licence)) throw std::runtime_error("missing " + licence.string());
                        std::filesystem::copy_file(licence, out / "font/HYK2GJM.copyright",
                                                   std::filesystem::copy_options::update_existing);
                    }});
}

}  // namespace art
