/*
 * Turns a relative resource name into the path of an existing file by trying it below each root in
 * turn, then passes that path on to be read. Both FindFile overloads share one search template,
 * and the loaders and Exists go through FindFile, so the path check and the root order hold for
 * them all. The roots are one shared list, which SetRoots and ResetRoots replace.
 */
#include "engine/Resources.h"

#include "engine/EngineLog.h"
#include "engine/Files.h"
#include "engine/Paths.h"

namespace fs = std::filesystem;

namespace {
std::vector<fs::path> DefaultRoots() { return {Paths::AssetsDir(), Paths::GameDir()}; }

// Filled from Paths on first use. A folder set in Paths after that shows up here only through
// ResetRoots.
std::vector<fs::path>& CurrentRoots() {
    static std::vector<fs::path> roots = DefaultRoots();
    return roots;
}

template <class Extensions>
std::optional<fs::path> Search(std::string_view path, const Extensions& extensions) {
    if (!Paths::IsSafeRelative(path)) {
        EngineLog::Error("refused resource path \"" + std::string(path) +
                         "\": it must be relative and stay inside the game");
        return std::nullopt;
    }
    for (const fs::path& root : CurrentRoots()) {
        fs::path base = root / fs::path(path);
        if (Files::Exists(base)) return base;
        for (std::string_view ext : extensions) {
            fs::path candidate = base;
            // += adds to the name and cuts nothing: "maps/a.b" becomes "maps/a.b.json", where
            // replace_extension would give "maps/a.json".
            candidate += ext;
            if (Files::Exists(candidate)) return candidate;
        }
    }
    return std::nullopt;
}
}  // namespace

std::optional<fs::path> Resources::FindFile(std::string_view path, std::initializer_list<std::string_view> extensions) {
    return Search(path, extensions);
}

std::optional<fs::path> Resources::FindFile(std::string_view path, const std::vector<std::string>& extensions) {
    return Search(path, extensions);
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto file = FindFile(path, {".json", ".txt", ".atlas"});
    return file ? Files::ReadText(*file) : std::nullopt;
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(std::string_view path,
                                                         std::initializer_list<std::string_view> extensions) {
    auto file = FindFile(path, extensions);
    return file ? Files::ReadBytes(*file) : std::nullopt;
}

bool Resources::Exists(std::string_view path) {
    return FindFile(path, {".json", ".txt", ".atlas", ".png", ".wav", ".ttc", ".ttf"}).has_value();
}

const std::vector<fs::path>& Resources::Roots() { return CurrentRoots(); }

void Resources::SetRoots(std::vector<fs::path> roots) { CurrentRoots() = std::move(roots); }

void Resources::ResetRoots() { CurrentRoots() = DefaultRoots(); }
