/*
 * Makes a temporary folder named by purpose and process id; the destructor closes the settings
 * store before deleting it, and a failed delete is ignored rather than thrown.
 */
#include "app/ScratchDataDir.h"

#include "engine/SettingsStore.h"

#include <unistd.h>

ScratchDataDir::ScratchDataDir(const std::string& purpose)
    : _path(std::filesystem::temp_directory_path() / ("megastompers-" + purpose + "-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(_path);
}

ScratchDataDir::~ScratchDataDir() {
    SettingsStore::I().Close();
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
}

std::filesystem::path ScratchDataDir::storeFile() const { return _path / SettingsStore::kFileName; }
