#pragma once
// A data folder of the process's own under the temporary folder, for tools and played-back
// sessions that must neither read nor change the player's: removed, store closed, when done.
#include <filesystem>
#include <string>

class ScratchDataDir {
public:
    explicit ScratchDataDir(const std::string& purpose);
    ~ScratchDataDir();
    ScratchDataDir(const ScratchDataDir&) = delete;
    ScratchDataDir& operator=(const ScratchDataDir&) = delete;

    const std::filesystem::path& path() const { return _path; }
    std::filesystem::path storeFile() const;

private:
    std::filesystem::path _path;
};
