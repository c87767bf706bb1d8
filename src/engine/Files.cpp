#include "engine/Files.h"

#include "engine/EngineLog.h"

#include <chrono>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {
template <class Container>
std::optional<Container> ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    Container data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        EngineLog::Error("reading " + path.string() + " failed");
        return std::nullopt;
    }
    return data;
}

bool WriteAll(const fs::path& path, const char* data, size_t size)
{
    std::error_code ec;
    if (path.has_parent_path())
        fs::create_directories(path.parent_path(), ec);
    fs::path temp = path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(data, static_cast<std::streamsize>(size));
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

bool Files::Exists(const fs::path& path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::optional<std::vector<uint8_t>> Files::ReadBytes(const fs::path& path) { return ReadAll<std::vector<uint8_t>>(path); }

std::optional<std::string> Files::ReadText(const fs::path& path) { return ReadAll<std::string>(path); }

bool Files::WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes)
{
    return WriteAll(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool Files::WriteText(const fs::path& path, std::string_view text) { return WriteAll(path, text.data(), text.size()); }

bool Files::Delete(const fs::path& path)
{
    std::error_code ec;
    fs::remove(path, ec);
    if (ec)
        EngineLog::Error("deleting " + path.string() + " failed: " + ec.message());
    return !ec;
}

bool Files::CreateDirectories(const fs::path& dir)
{
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec)
        EngineLog::Error("creating folder " + dir.string() + " failed: " + ec.message());
    return fs::is_directory(dir, ec);
}

std::optional<int64_t> Files::LastWriteTime(const fs::path& path)
{
    std::error_code ec;
    auto t = fs::last_write_time(path, ec);
    if (ec)
        return std::nullopt;
    auto sys = std::chrono::file_clock::to_sys(t);
    return std::chrono::duration_cast<std::chrono::microseconds>(sys.time_since_epoch()).count();
}
