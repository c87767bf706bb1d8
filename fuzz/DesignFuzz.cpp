// The skeleton and UI-design parsers. An input starting with 's' is a skeleton: its description,
// a NUL, then its atlas. Any other input is a UI package, each of whose components is built.
#include "engine/BoundedJson.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/gui/Gui.h"
#include "engine/skeleton/SkeletonData.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

// The process id in the name keeps fuzz processes running side by side from overwriting each
// other's Fuzz.json.
std::filesystem::path Root() {
    return std::filesystem::temp_directory_path() / ("mega_fuzz_design_" + std::to_string(::getpid()));
}

void Skeleton(std::string_view input) {
    const size_t nul = input.find('\0');
    // With no NUL in the input, nul is npos and substr gives the whole input as the description.
    // The atlas needs its own test, since npos + 1 wraps to 0 and would pass the whole input
    // again.
    const std::string_view description = input.substr(0, nul);
    const std::string_view atlas = nul == std::string_view::npos ? std::string_view() : input.substr(nul + 1);
    std::string error;
    SkeletonData::Parse(description, atlas, "fuzz/skeleton", &error);
}

void Design(std::string_view input) {
    // The temporary stream closes at the end of this statement, so the text is flushed before
    // AddPackage runs.
    std::ofstream(Root() / "ui" / "Fuzz.json", std::ios::binary | std::ios::trunc) << input;
    UIPackage::RemoveAllPackages();
    UIPackage* package = UIPackage::AddPackage("Fuzz");
    if (!package) return;
    const nlohmann::json doc = BoundedJson::Parse(input);
    if (!doc.is_object() || !doc.contains("components") || !doc["components"].is_object()) return;
    // The input was parsed again above just to learn the component names; each built component is
    // deleted at once, and a null result is harmless to delete.
    for (const auto& entry : doc["components"].items()) delete package->Create(entry.key());
    Scene::I().Clear();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::filesystem::create_directories(Root() / "ui");
    Resources::SetRoots({Root()});
    Screen::SetDrawableSize(375, 667);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (!input.empty() && input[0] == 's') Skeleton(input.substr(1));
    else Design(input);
    return 0;
}
