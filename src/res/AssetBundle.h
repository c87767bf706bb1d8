#pragma once
// One bundle: a zip archive whose entries are named by the full asset key of the manifest
// ("Assets/BundleRes/music/bgm_main.wav"). Opening checks the archive; a truncated or damaged
// file does not open, and an entry whose data does not check out reads as none.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct zip;

class AssetBundle {
public:
    static std::shared_ptr<AssetBundle> Open(const std::filesystem::path& file);
    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    const std::filesystem::path& file() const { return _file; }
    std::optional<std::vector<uint8_t>> Read(const std::string& entryName) const;

private:
    AssetBundle(std::filesystem::path file, std::vector<uint8_t> bytes)
        : _file(std::move(file)), _bytes(std::move(bytes)) {}
    std::filesystem::path _file;
    std::vector<uint8_t> _bytes;  // the whole archive; libzip reads it in place
    zip* _archive = nullptr;
};
