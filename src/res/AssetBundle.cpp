#include "res/AssetBundle.h"

#include <zip.h>

#include "core/QLog.h"
#include "engine/Files.h"

// The archive is read whole through the engine's file layer, so a bundle opens wherever SDL can
// open a file (a phone's packaged assets too); libzip then works on the bytes in memory.
std::shared_ptr<AssetBundle> AssetBundle::Open(const std::filesystem::path& file) {
    auto bytes = Files::ReadBytes(file);
    if (!bytes) return nullptr;
    auto bundle = std::shared_ptr<AssetBundle>(new AssetBundle(file, std::move(*bytes)));
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bundle->_bytes.data(), bundle->_bytes.size(), 0, &error);
    bundle->_archive = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
    zip_error_fini(&error);
    if (!bundle->_archive) {
        if (source) zip_source_free(source);
        return nullptr;
    }
    return bundle;
}

AssetBundle::~AssetBundle() {
    if (_archive) zip_discard(_archive);
}

std::optional<std::vector<uint8_t>> AssetBundle::Read(const std::string& entryName) const {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(_archive, entryName.c_str(), ZIP_FL_NOCASE, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        return std::nullopt;
    zip_file_t* f = zip_fopen_index(_archive, st.index, 0);
    if (!f) return std::nullopt;
    std::vector<uint8_t> bytes(st.size);
    const zip_int64_t got = zip_fread(f, bytes.data(), bytes.size());
    // Closing reports a CRC mismatch of the whole entry.
    const int closed = zip_fclose(f);
    if (got != zip_int64_t(bytes.size()) || closed != 0) {
        QLog::LogError("bundle {0}: entry {1} is damaged", _file.string(), entryName);
        return std::nullopt;
    }
    return bytes;
}
