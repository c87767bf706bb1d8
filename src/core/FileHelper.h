#pragma once
// Whole-file text helpers for tools and the game's own folders. Failures are logged; nothing
// throws.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class FileHelper {
public:
    static std::optional<std::string> ReadFile(const std::string& fileName);
    // Lines without their "\n", "\r\n" or "\r" ends; a final line end adds no empty line.
    static std::optional<std::vector<std::string>> ReadFileLines(const std::string& fileName);
    // Replaces the file with `text` and returns true; with `writeWhenDifferente`, a file that
    // already holds exactly `text` is left alone and the result is false (a missing file counts
    // as empty). A failed write gives false.
    static bool WriteFile(const std::string& fileName, std::string_view text, bool writeWhenDifferente = false);
};
