// Where the game keeps its own files, and the check every outside-made relative path goes through.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

class Paths {
public:
    // The persistent data folder: the one set by --data-dir, else $XDG_DATA_HOME/megastompers,
    // else ~/.local/share/megastompers. Not created here; Files::CreateDirectories does that.
    static std::filesystem::path DataDir();
    static void SetDataDir(std::filesystem::path dir);  // empty: back to the default
    // The game's read-only files, assets/ and data/ side by side, found from the executable's
    // folder: that folder itself in a build folder, ../share/megastompers once installed.
    static std::filesystem::path GameDir();
    // The first of exeDir and exeDir/../share/megastompers that holds an assets folder; exeDir
    // (logged) when neither does.
    static std::filesystem::path FindGameDir(const std::filesystem::path& exeDir);
    // Pictures, sounds, skeletons, UI designs: the one set by --assets, else GameDir()/assets.
    static std::filesystem::path AssetsDir();
    static void SetAssetsDir(std::filesystem::path dir);  // before the first resource is looked up
    // The design tables: the one set by --tables, else GameDir()/data.
    static std::filesystem::path TablesDir();
    static void SetTablesDir(std::filesystem::path dir);  // empty: back to the default
    // Read-only files shipped beside the game.
    static std::filesystem::path StreamingAssetsDir() { return AssetsDir(); }
    // Where logs go: the folder set by --data-dir, else $XDG_STATE_HOME/megastompers, else
    // ~/.local/state/megastompers. Not created here.
    static std::filesystem::path StateDir();

    // A relative path that stays below whatever folder it is joined to: not empty, not absolute,
    // no "..", no backslashes or NUL bytes.
    static bool IsSafeRelative(std::string_view path);
    // Whether path, with links followed as far as it exists, lies inside base.
    static bool IsInside(const std::filesystem::path& base, const std::filesystem::path& path);
    // DataDir()/relative, or nullopt (logged) when relative is not safe or a link inside the data
    // folder leads out of it.
    static std::optional<std::filesystem::path> InDataDir(std::string_view relative);
};
