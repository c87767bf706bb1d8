/*
 * Decides which folders the game reads from and writes to. A folder set by the caller wins;
 * otherwise assets and tables come from the game's own folder, while data and state follow the XDG
 * variables, then HOME, then the current folder. Relative names for the data folder pass through
 * InDataDir, which checks both their text and where they resolve on disk.
 */
#include "engine/Paths.h"

#include "engine/EngineLog.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

namespace fs = std::filesystem;

namespace {
fs::path& ChosenDataDir() {
    static fs::path dir;
    return dir;
}

fs::path& ChosenAssetsDir() {
    static fs::path dir;
    return dir;
}

fs::path& ChosenTablesDir() {
    static fs::path dir;
    return dir;
}

fs::path ExecutableDir() {
    char* base = SDL_GetBasePath();
    if (!base) {
        EngineLog::Error(std::string("the game's own folder is unknown: ") + SDL_GetError());
        return fs::current_path();
    }
    // The path copies the string, so SDL's buffer can be freed before returning.
    fs::path dir(base);
    SDL_free(base);
    return dir;
}

std::filesystem::path FromEnvironment(const char* name) {
    const char* v = std::getenv(name);
    // An unset and an empty variable both give an empty path.
    return v && *v ? std::filesystem::path(v) : std::filesystem::path();
}
}  // namespace

// The first folder holding "assets" wins: for /usr/bin that is /usr/bin itself, then
// /usr/share/megastompers. If neither has it, the first is returned anyway after logging, so
// callers still get a path.
std::filesystem::path Paths::FindGameDir(const std::filesystem::path& exe) {
    const fs::path candidates[] = {exe, (exe / ".." / "share" / "megastompers").lexically_normal()};
    std::error_code ec;
    for (const fs::path& dir : candidates)
        if (fs::is_directory(dir / "assets", ec)) return dir;
    EngineLog::Error("the game's files are not found: no assets folder in " + candidates[0].string() + " or " +
                     candidates[1].string() + " (--assets and --tables name them)");
    return candidates[0];
}

std::filesystem::path Paths::DataDir() {
    if (!ChosenDataDir().empty()) return ChosenDataDir();
    // XDG says a relative value is to be ignored.
    if (auto xdg = FromEnvironment("XDG_DATA_HOME"); xdg.is_absolute()) return xdg / "megastompers";
    if (auto home = FromEnvironment("HOME"); !home.empty()) return home / ".local" / "share" / "megastompers";
    return std::filesystem::current_path() / "megastompers-data";
}

void Paths::SetDataDir(std::filesystem::path dir) { ChosenDataDir() = std::move(dir); }

std::filesystem::path Paths::GameDir() {
    // The search runs once, on first use, and its result is kept.
    static const fs::path dir = FindGameDir(ExecutableDir());
    return dir;
}

std::filesystem::path Paths::AssetsDir() {
    return ChosenAssetsDir().empty() ? GameDir() / "assets" : ChosenAssetsDir();
}

void Paths::SetAssetsDir(std::filesystem::path dir) { ChosenAssetsDir() = std::move(dir); }

std::filesystem::path Paths::TablesDir() { return ChosenTablesDir().empty() ? GameDir() / "data" : ChosenTablesDir(); }

void Paths::SetTablesDir(std::filesystem::path dir) { ChosenTablesDir() = std::move(dir); }

std::filesystem::path Paths::StateDir() {
    // A chosen data folder holds the state as well, so one setting moves both.
    if (!ChosenDataDir().empty()) return ChosenDataDir();
    if (auto xdg = FromEnvironment("XDG_STATE_HOME"); xdg.is_absolute()) return xdg / "megastompers";
    if (auto home = FromEnvironment("HOME"); !home.empty()) return home / ".local" / "state" / "megastompers";
    return std::filesystem::current_path() / "megastompers-state";
}

// Judges the text alone, without touching the disk. Any ".." part is refused, even in "a/../b",
// but a name such as "a..b" passes.
bool Paths::IsSafeRelative(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return false;
    if (path.size() >= 2 && path[1] == ':')  // a drive letter
        return false;
    for (const auto& part : std::filesystem::path(path))
        if (part == "..") return false;
    return true;
}

// Resolves links in whatever part of the paths exists, so a file not yet written can be checked
// too. Whole parts are compared, not characters: /data/save2 is not inside /data/save. A path that
// cannot be resolved counts as outside.
bool Paths::IsInside(const std::filesystem::path& base, const std::filesystem::path& path) {
    std::error_code ec;
    auto root = std::filesystem::weakly_canonical(base, ec);
    if (ec) return false;
    auto full = std::filesystem::weakly_canonical(path, ec);
    if (ec) return false;
    auto [rootEnd, fullAt] = std::mismatch(root.begin(), root.end(), full.begin(), full.end());
    // A base ending in a slash can leave an empty last part that the other path lacks; that still
    // counts as a match.
    return rootEnd == root.end() || (std::next(rootEnd) == root.end() && rootEnd->empty());
}

std::optional<std::filesystem::path> Paths::InDataDir(std::string_view relative) {
    std::filesystem::path full = DataDir() / std::filesystem::path(relative);
    // Both checks are needed: the first refuses by spelling, the second catches a link that leads
    // out of the folder.
    if (!IsSafeRelative(relative) || !IsInside(DataDir(), full)) {
        EngineLog::Error("refused a data path that leaves the data folder: \"" + std::string(relative) + "\"");
        return std::nullopt;
    }
    return full;
}
