/*
 * Reads and writes whole files, reporting failure through return values. Reads go through SDL and
 * end in ReadAll; writes end in WriteAll, which fills a temporary file and then renames it over
 * the target. The filesystem calls take an error_code, so they report a failed operation there
 * instead of throwing.
 */
#include "engine/Files.h"

#include "engine/EngineLog.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <fstream>

namespace fs = std::filesystem;

namespace {
// A path that is not a regular file gives nullopt without a log line; a failed read is logged as
// well.
template <class Container>
std::optional<Container> ReadAll(const fs::path& path, size_t maxBytes) {
    SDL_RWops* rw = Files::Open(path);
    if (!rw) return std::nullopt;
    const Sint64 size = SDL_RWsize(rw);
    Container data;
    // A longer file is cut, not refused: 10 bytes with `maxBytes` 4 yield the first 4.
    if (size >= 0) data.resize(std::min(static_cast<size_t>(size), maxBytes));
    // An empty file skips the read, and 0 == 0 below makes it a success with empty data.
    const size_t got = size >= 0 && !data.empty() ? SDL_RWread(rw, data.data(), 1, data.size()) : 0;
    SDL_RWclose(rw);
    if (size < 0 || got != data.size()) {
        EngineLog::Error("reading " + path.string() + " failed: " + SDL_GetError());
        return std::nullopt;
    }
    return data;
}

bool WriteAll(const fs::path& path, const char* data, size_t size) {
    std::error_code ec;
    // An error here is not checked, because opening the stream then fails and is reported below.
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    fs::path temp = path;
    // "a.json" is written as "a.json.tmp" in the same folder, so the rename stays on one
    // filesystem and the old content survives a failed write.
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(data, static_cast<std::streamsize>(size));
        // Closing flushes the buffer, so the check must follow it to catch errors that appear only
        // then, such as a full disk.
        out.close();
        if (!out) {
            EngineLog::Error("writing " + path.string() + " failed");
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, path, ec);
    if (ec) {
        EngineLog::Error("writing " + path.string() + " failed: " + ec.message());
        fs::remove(temp, ec);
        return false;
    }
    return true;
}
}  // namespace

bool Files::Exists(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

SDL_RWops* Files::Open(const fs::path& path) {
    // fopen opens a folder for reading too; only its reads fail.
    return Exists(path) ? SDL_RWFromFile(path.c_str(), "rb") : nullptr;
}

std::optional<std::vector<uint8_t>> Files::ReadBytes(const fs::path& path, size_t maxBytes) {
    return ReadAll<std::vector<uint8_t>>(path, maxBytes);
}

std::optional<std::string> Files::ReadText(const fs::path& path) { return ReadAll<std::string>(path, SIZE_MAX); }

bool Files::WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    return WriteAll(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool Files::WriteText(const fs::path& path, std::string_view text) { return WriteAll(path, text.data(), text.size()); }

bool Files::Delete(const fs::path& path) {
    std::error_code ec;
    // A missing file sets no error, so deleting it counts as success.
    fs::remove(path, ec);
    if (ec) EngineLog::Error("deleting " + path.string() + " failed: " + ec.message());
    return !ec;
}

bool Files::CreateDirectories(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) EngineLog::Error("creating folder " + dir.string() + " failed: " + ec.message());
    // The answer is whether the folder exists now, since create_directories returns false for one
    // already there.
    return fs::is_directory(dir, ec);
}

std::optional<int64_t> Files::LastWriteTime(const fs::path& path) {
    std::error_code ec;
    auto t = fs::last_write_time(path, ec);
    if (ec) return std::nullopt;
    // The file clock's epoch is up to the implementation; converting gives microseconds since
    // 1970.
    auto sys = std::chrono::file_clock::to_sys(t);
    return std::chrono::duration_cast<std::chrono::microseconds>(sys.time_since_epoch()).count();
}
