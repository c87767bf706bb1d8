#include "res/AssetBundle.h"

#include <zip.h>

#include "core/QLog.h"

std::shared_ptr<AssetBundle> AssetBundle::Open(const std::filesystem::path& file) {
    int error = 0;
    zip* archive = zip_open(file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive) return nullptr;
    return std::shared_ptr<AssetBundle>(new AssetBundle(file, archive));
}

AssetBundle::~AssetBundle() { zip_discard(_archive); }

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
