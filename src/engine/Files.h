// Whole-file reads and writes for the game's own folders. Failures are logged and reported by the
// return value; nothing throws. Every read goes through Open (SDL's RWops), so the same readers
// work wherever SDL can open a file, a phone's packaged assets included.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SDL_RWops;

class Files {
public:
    static bool Exists(const std::filesystem::path& path);  // a regular file
    // The file opened for reading, or nullptr; the caller closes it (or hands it to an SDL loader
    // that does).
    static SDL_RWops* Open(const std::filesystem::path& path);
    // At most maxBytes from the start of the file.
    static std::optional<std::vector<uint8_t>> ReadBytes(const std::filesystem::path& path, size_t maxBytes = SIZE_MAX);
    static std::optional<std::string> ReadText(const std::filesystem::path& path);
    // Written to a temporary beside the target and renamed over it, so a reader never sees half a
    // file and a failed write leaves the old one. Creates missing parent folders.
    static bool WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
    static bool WriteText(const std::filesystem::path& path, std::string_view text);
    static bool Delete(const std::filesystem::path& path);  // true when the file is gone afterwards
    static bool CreateDirectories(const std::filesystem::path& dir);
    // Microseconds since the Unix epoch, the unit of the game's clock.
    static std::optional<int64_t> LastWriteTime(const std::filesystem::path& path);
};
