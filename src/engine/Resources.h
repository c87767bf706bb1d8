// The game's built-in resources, found by path below the resource roots.
//
// A path names a resource without its extension ("data/TableMap" finds data/TableMap.json); an
// exact file name works too. Roots are searched in order: the assets folder, then the game folder
// (for "data/..."), see Paths. Paths with "..", absolute paths and backslashes are refused.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Resources {
public:
    // The file for path: for each root in order, the path as given, then with each extension.
    static std::optional<std::filesystem::path> FindFile(std::string_view path,
                                                         std::initializer_list<std::string_view> extensions);
    static std::optional<std::filesystem::path> FindFile(std::string_view path,
                                                         const std::vector<std::string>& extensions);
    // Text resources: tried as given, then .json, .txt, .atlas.
    static std::optional<std::string> LoadText(std::string_view path);
    static std::optional<std::vector<uint8_t>> LoadBytes(std::string_view path,
                                                         std::initializer_list<std::string_view> extensions = {});
    // Any resource kind: text, picture or sound.
    static bool Exists(std::string_view path);

    static const std::vector<std::filesystem::path>& Roots();
    static void SetRoots(std::vector<std::filesystem::path> roots);  // tests bring their own fixtures
    static void ResetRoots();
};
