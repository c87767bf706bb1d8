#pragma once
// Resource update: which files of an update list are missing or outdated, their download with
// progress, the MD5 check, and the per-file records that spare re-hashing unchanged files.
//
// Names and addresses come from outside (an update list), so a name must be a plain relative path
// that cannot reach a settings key of the game, and addresses must be https. A download is
// written beside its target, checked, and only then renamed over it; a downloaded code module is
// stored and recorded, never loaded or run.
#include "core/QMonoSingleton.h"
#include "engine/Routine.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// One file of the shipped-file list.
struct LogInfo {
    std::string fileName;
    std::string md5;
    double size = 0;
};

// One file of an update list.
struct ResFileInfo {
    std::string name;  // inside the data folder
    std::string url;
    std::string md5;  // lower-case hex
    float size = 0;   // bytes
};

class ResUtils {
public:
    static std::string GetPersistentPath(bool useWWW = false);
    static std::string GetStreamingAssetsPath();
    // Copies a file; a missing source is only logged. Returns whether the copy was written.
    static bool CopyFile(const std::filesystem::path& source, const std::filesystem::path& target);
    static bool CheckFileExist(const std::string& fileName);
    static bool CheckPathExist(const std::string& path, bool create);
    static bool CheckFullPath(const std::string& fullPath, bool create);
    // 32 lower-case hex digits; empty when the file is missing or unreadable.
    static std::string GetFileMD5(const std::filesystem::path& file);
    static bool CheckFileEqualMD5(const std::filesystem::path& file, const std::string& md5);
    static std::string GetFileSize(long long size);
};

class ResRecord {
public:
    static constexpr const char* NEW_VERSION = "newVersion";

    static std::string RecordFileMD5(const std::string& fileName, const std::string& md5);
    static bool CheckRecordFileExist(const std::string& fileName);
    static bool CheckFileExistInApk(const std::string&) { return false; }
    // The known MD5 of a data-folder file, hashed again only when its write time changed.
    static std::string CheckRecordFileTime(const std::string& fileName);
    static void SaveNewVersion(const std::string& newVersion);
    static std::string GetSavedVersion();
    static std::string GetHotFixVersion();

    // A name that may become a data-folder path and a settings key.
    static bool IsSafeFileName(const std::string& name);
};

class ResUpdate : public QMonoSingleton<ResUpdate> {
public:
    static constexpr const char* ASSET_BUNDLES_ROOT = "AssetBundles";
    static constexpr const char* AB_CONFIG_NAME = "sourceJsonInfo.json";
    static constexpr const char* CHECK_OUT_JSON_NAME = "ABCheckOutInfo.json";
    static constexpr const char* APK_DLL_PATH = "code.bin";
    static constexpr const char* CACHE_DLL_NAME = "code.cache";
    static constexpr const char* DOWN_DLL_NAME = "code.down";
    // Settings key of the update list's address; empty (the default) means no update.
    static constexpr const char* UPDATE_URL_KEY = "res_update_url";
    static constexpr int MAX_ATTEMPTS = 3;

    using Progress = std::function<void(float percent, const std::string& text)>;

    static inline bool Inited = false;

    Routine Init();
    Routine CheckUpdateSize(std::vector<ResFileInfo> list, std::function<void(float)> callback);
    bool CheckHotFixDownList(const std::vector<ResFileInfo>& list);
    // Works through the list held when it starts; starting another stops this one.
    Routine Download(Progress onProgress);
    Routine DownloadDllFile(ResFileInfo info, Progress callback);

    // The whole road from the update address setting: fetch the list, check, download.
    // Does nothing when the setting is empty.
    Routine RunConfiguredUpdate(Progress onProgress);
    // An update list: a JSON array of {name, url, md5, size}; unsafe entries are dropped.
    static std::vector<ResFileInfo> ParseUpdateList(const std::string& text);

    const std::vector<ResFileInfo>& needDownloadList() const { return _needDownloadList; }
    // The outcome of the last Download: true when every file arrived and matched.
    bool lastDownloadOk = false;
    std::vector<std::string> failedFiles;

private:
    bool DownloadOne(const ResFileInfo& file, const std::vector<uint8_t>& bytes);
    void ReadShippedList();
    // Files placed so far as a percentage of the run, with the text for the progress bar.
    void Report(const Progress& onProgress, const std::string& text) const;

    std::vector<ResFileInfo> _needDownloadList;
    std::optional<std::vector<LogInfo>> _streamLogInfoList;
    int _loadingCount = 0;
    int _loadingTotal = 0;
    unsigned _downloadRun = 0;  // a newer Download makes an older one stop at its next step
};
