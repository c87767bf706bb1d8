#include "engine/Paths.h"

#include "engine/EngineLog.h"

#include <algorithm>
#include <cstdlib>

namespace {
std::filesystem::path& ChosenDataDir()
{
    static std::filesystem::path dir;
    return dir;
}

std::filesystem::path FromEnvironment(const char* name)
{
    const char* v = std::getenv(name);
    return v && *v ? std::filesystem::path(v) : std::filesystem::path();
}
}  // namespace

std::filesystem::path Paths::DataDir()
{
    if (!ChosenDataDir().empty())
        return ChosenDataDir();
    // XDG says a relative value is to be ignored.
    if (auto xdg = FromEnvironment("XDG_DATA_HOME"); xdg.is_absolute())
        return xdg / "megastompers";
    if (auto home = FromEnvironment("HOME"); !home.empty())
        return home / ".local" / "share" / "megastompers";
    return std::filesystem::current_path() / "megastompers-data";
}

void Paths::SetDataDir(std::filesystem::path dir) { ChosenDataDir() = std::move(dir); }

std::filesystem::path Paths::StreamingAssetsDir() { return MEGA_ASSET_DIR; }

bool Paths::IsSafeRelative(std::string_view path)
{
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return false;
    if (path.size() >= 2 && path[1] == ':')  // a drive letter
        return false;
    for (const auto& part : std::filesystem::path(path))
        if (part == "..")
            return false;
    return true;
}

bool Paths::IsInside(const std::filesystem::path& base, const std::filesystem::path& path)
{
    std::error_code ec;
    auto root = std::filesystem::weakly_canonical(base, ec);
    if (ec)
        return false;
    auto full = std::filesystem::weakly_canonical(path, ec);
    if (ec)
        return false;
    auto [rootEnd, fullAt] = std::mismatch(root.begin(), root.end(), full.begin(), full.end());
    return rootEnd == root.end() || (std::next(rootEnd) == root.end() && rootEnd->empty());
}

std::optional<std::filesystem::path> Paths::InDataDir(std::string_view relative)
{
    std::filesystem::path full = DataDir() / std::filesystem::path(relative);
    if (!IsSafeRelative(relative) || !IsInside(DataDir(), full)) {
        EngineLog::Error("refused a data path that leaves the data folder: \"" + std::string(relative) + "\"");
        return std::nullopt;
    }
    return full;
}
