/*
 * Brings the files in the data folder in line with a downloaded list. A check compares each listed
 * MD5 with the local file and puts the stale ones in _needDownloadList; Download takes its work
 * from there, so a check has to run first. New bytes go to a side file and replace the target
 * after their MD5 matches. For each placed file a settings record of hash and write time is kept
 * under the file's name, which spares later checks from hashing files that have not changed.
 */
#include "res/ResUpdate.h"

#include "core/DateTime.h"
#include "core/QLog.h"
#include "core/QStorage.h"
#include "core/StrFormat.h"
#include "engine/BoundedJson.h"
#include "engine/Files.h"
#include "engine/Paths.h"
#include "engine/net/UrlPolicy.h"
#include "engine/net/WebRequest.h"

#include <nettle/md5.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cctype>

namespace fs = std::filesystem;

namespace {
// Settings keys of the game that a file record (keyed by file name) must never overwrite.
constexpr std::array<const char*, 20> RESERVED_PREFIXES{
    "megastompers_", "POLICY_KEY",     "link_file",   "newVersion",    "local_audio",         "VERSION_",
    "AdTestMode",    "InputAccount",   "OpenProfile", "SetResolution", "sourceJsonInfo.json", "linkInfo.json",
    "backend_host",  "backend.",       "game_id",     "install_id",    "res_update_url",      "settings.db",
    "code.",         "analytics.jsonl"};

// Empty when the write time cannot be read. Records compare this text for equality, so its format
// must stay the same or stored records stop matching and files are hashed again.
std::string WriteTimeText(const fs::path& file) {
    const auto micros = Files::LastWriteTime(file);
    return micros ? DateTime::FromUnixMicros(*micros).ToIso8601() : std::string();
}

// Joining an absolute name would discard the data folder, so names from outside must be checked
// before they get here.
fs::path InData(const std::string& name) { return Paths::DataDir() / name; }

fs::path PartOf(const fs::path& target) {
    fs::path part = target;
    // Appends to the file name without a separator: "a/b.bin" gives "a/b.bin.part". Staying in the
    // same folder lets the later rename work within one file system.
    part += ".part";
    return part;
}

// Writes the bytes beside the target, checks them, and only then replaces the target.
bool PlaceVerified(const fs::path& target, const std::vector<uint8_t>& bytes, const std::string& md5) {
    const fs::path part = PartOf(target);
    if (!Files::WriteBytes(part, bytes)) return false;
    // The hash is taken from the file read back from disk, so a damaged write is caught as well as
    // a damaged download.
    if (!ResUtils::CheckFileEqualMD5(part, md5)) {
        Files::Delete(part);
        return false;
    }
    std::error_code ec;
    // The rename replaces an existing target in one step; if it fails, the old file is still in
    // place and only the side file is deleted.
    fs::rename(part, target, ec);
    if (ec) {
        Files::Delete(part);
        return false;
    }
    return true;
}
}  // namespace

// ---- ResUtils ----

std::string ResUtils::GetPersistentPath(bool useWWW) {
    const std::string path = Paths::DataDir().string();
    return useWWW ? "file://" + path : path;
}

std::string ResUtils::GetStreamingAssetsPath() { return Paths::StreamingAssetsDir().string(); }

bool ResUtils::CopyFile(const fs::path& source, const fs::path& target) {
    const auto bytes = Files::Exists(source) ? Files::ReadBytes(source) : std::nullopt;
    if (!bytes || !Files::WriteBytes(target, *bytes)) {
        QLog::Log("Can't Find file with path: {0}", source.string());
        return false;
    }
    QLog::Log("Copy file from path:{0} to path:{1}", source.string(), target.string());
    return true;
}

bool ResUtils::CheckFileExist(const std::string& fileName) {
    // Names with a reserved prefix are refused by IsSafeFileName, so they count as absent even
    // when such a file exists.
    return !fileName.empty() && ResRecord::IsSafeFileName(fileName) && Files::Exists(InData(fileName));
}

bool ResUtils::CheckPathExist(const std::string& path, bool create) {
    if (path.empty() || !Paths::IsSafeRelative(path)) return false;
    return CheckFullPath(InData(path).string(), create);
}

bool ResUtils::CheckFullPath(const std::string& fullPath, bool create) {
    if (fullPath.empty()) return false;
    std::error_code ec;
    if (fs::is_directory(fullPath, ec)) return true;
    if (!create) return false;
    // create_directories also returns false without an error when the folder already exists, for
    // example because something else has just made it, so only an error code counts as failure.
    if (!fs::create_directories(fullPath, ec) && ec) {
        QLog::Log("文件夹创建失败：" + fullPath + " : " + ec.message());
        return false;
    }
    QLog::Log("创建文件夹：" + fullPath);
    return true;
}

std::string ResUtils::GetFileMD5(const fs::path& file) {
    if (!Files::Exists(file)) return {};
    const auto bytes = Files::ReadBytes(file);
    if (!bytes) {
        QLog::Log("GetMD5HashFromFile() fail,error:cannot read " + file.string());
        return {};
    }
    md5_ctx ctx;
    md5_init(&ctx);
    md5_update(&ctx, bytes->size(), bytes->data());
    std::array<uint8_t, MD5_DIGEST_SIZE> digest;
    md5_digest(&ctx, digest.size(), digest.data());
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (uint8_t b : digest) {
        // High half first, in lower case: the byte 0xA7 gives "a7", and the 16 bytes give 32
        // characters.
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    return out;
}

// A missing or unreadable file hashes to an empty string, which is refused first so that it cannot
// match an empty md5. The comparison is exact, so the expected value must be lower-case hex.
bool ResUtils::CheckFileEqualMD5(const fs::path& file, const std::string& md5) {
    const std::string actual = GetFileMD5(file);
    return !actual.empty() && actual == md5;
}

// Each unit starts at its power of 1024: 1023 gives "1023B", 1536 gives "1.50K" and 1,048,576
// gives "1.00M". The T case is tested before G, so G is what remains up to 1,099,511,627,775.
std::string ResUtils::GetFileSize(long long size) {
    constexpr double K = 1024.0, M = K * 1024, G = M * 1024, T = G * 1024;
    if (size < 1024) return std::to_string(size) + "B";
    if (size <= 1'048'575) return StrFormat("{0:0.00}K", double(size) / K);
    if (size <= 1'073'741'823) return StrFormat("{0:0.00}M", double(size) / M);
    if (size > 1'099'511'627'775LL) return StrFormat("{0:0.00}T", double(size) / T);
    return StrFormat("{0:0.00}G", double(size) / G);
}

// ---- ResRecord ----

bool ResRecord::IsSafeFileName(const std::string& name) {
    if (name.empty() || name.size() > 128 || !Paths::IsSafeRelative(name)) return false;
    size_t start = 0;
    // The bound includes the end of the name so that a trailing slash is seen: for "a/" the second
    // pass starts at 2, cuts an empty segment and refuses the name.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        const std::string segment = name.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        for (unsigned char c : segment)
            if (!std::isalnum(c) && c != '_' && c != '.' && c != '-') return false;
        start = end + 1;
    }
    // A file name doubles as its settings key, so a clash would overwrite a setting. Only the
    // start is compared: "code.zip" is refused, "mycode.zip" passes.
    for (const char* reserved : RESERVED_PREFIXES)
        if (name.rfind(reserved, 0) == 0) return false;
    return true;
}

// Stores "hash&write time" under the file name and returns the hash. A given md5 is stored as it
// is, so the caller must have verified it; an empty one makes the file be hashed here.
std::string ResRecord::RecordFileMD5(const std::string& fileName, const std::string& md5) {
    const fs::path full = InData(fileName);
    const std::string hash = md5.empty() ? ResUtils::GetFileMD5(full) : md5;
    QStorage::I().setString(fileName, StrFormat("{0}&{1}", hash, WriteTimeText(full)));
    return hash;
}

// True needs both a record and the file. A record whose file is gone is deleted, so the file
// counts as never downloaded.
bool ResRecord::CheckRecordFileExist(const std::string& fileName) {
    if (!IsSafeFileName(fileName) || !QStorage::I().hasKey(fileName)) return false;
    if (Files::Exists(InData(fileName))) return true;
    QStorage::I().deleteKey(fileName);
    return false;
}

// While the recorded write time equals the file's, the stored hash is returned without reading the
// file. A changed time, or a record without "&", leads to a new hash and a rewritten record.
std::string ResRecord::CheckRecordFileTime(const std::string& fileName) {
    const std::string record = QStorage::I().getString(fileName);
    const auto amp = record.find('&');
    if (amp == std::string::npos) return RecordFileMD5(fileName, "");
    if (record.substr(amp + 1) == WriteTimeText(InData(fileName))) return record.substr(0, amp);
    return RecordFileMD5(fileName, "");
}

void ResRecord::SaveNewVersion(const std::string& newVersion) { QStorage::I().setString(NEW_VERSION, newVersion); }

std::string ResRecord::GetSavedVersion() { return QStorage::I().getString(NEW_VERSION); }

std::string ResRecord::GetHotFixVersion() {
    const std::string version = GetSavedVersion();
    size_t start = 0;
    for (int part = 0; part < 3; ++part) {
        const auto dot = version.find('.', start);
        if (dot == std::string::npos) return "0";
        start = dot + 1;
    }
    const auto end = version.find('.', start);
    return version.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// ---- ResUpdate ----

Routine ResUpdate::Init() {
    // Set before the copies are made, so it does not tell that the files are in place.
    Inited = true;
    _needDownloadList.clear();
    _streamLogInfoList.reset();
    const fs::path streaming = Paths::StreamingAssetsDir();
    ResUtils::CopyFile(streaming / ASSET_BUNDLES_ROOT / AB_CONFIG_NAME, InData(AB_CONFIG_NAME));
    // Waiting a frame between the copies spreads their blocking file work over separate frames.
    co_await WaitFrame{};
    ResUtils::CopyFile(streaming / APK_DLL_PATH, InData(CACHE_DLL_NAME));
    co_await WaitFrame{};
}

// The list stays unset when the shipped file is missing or is not an array, and the check then
// relies on records alone. An empty array gives an empty list, with the same effect.
void ResUpdate::ReadShippedList() {
    _streamLogInfoList.reset();
    const auto text = Files::ReadText(Paths::StreamingAssetsDir() / CHECK_OUT_JSON_NAME);
    if (!text) return;
    const auto json = BoundedJson::Parse(*text);
    if (!json.is_array()) {
        QLog::LogError("{0} is not a JSON array", CHECK_OUT_JSON_NAME);
        return;
    }
    std::vector<LogInfo> list;
    for (const auto& e : json) {
        // The null default makes an absent member fail the string test instead of throwing, so one
        // bad entry is skipped and the rest are kept.
        if (!e.is_object() || !e.value("fileName", nlohmann::json()).is_string() ||
            !e.value("md5", nlohmann::json()).is_string())
            continue;
        list.push_back({e["fileName"].get<std::string>(), e["md5"].get<std::string>(),
                        e.value("size", nlohmann::json(0)).is_number() ? e["size"].get<double>() : 0});
    }
    _streamLogInfoList = std::move(list);
}

// The list is taken by value because the routine goes on after a frame, when the caller's own list
// may be gone.
Routine ResUpdate::CheckUpdateSize(std::vector<ResFileInfo> list, std::function<void(float)> callback) {
    ReadShippedList();
    co_await WaitFrame{};
    _needDownloadList.clear();
    float total = 0;
    for (const auto& file : list) {
        bool current = false;
        // The shipped list is asked only about files without a record. Once a file has been
        // downloaded its own hash decides, even if the shipped copy would match.
        if (ResRecord::CheckRecordFileExist(file.name)) {
            current = ResRecord::CheckRecordFileTime(file.name) == file.md5;
        } else if (_streamLogInfoList) {
            // Shipped files count only under their own name.
            for (const auto& shipped : *_streamLogInfoList)
                current = current || (shipped.fileName == file.name && shipped.md5 == file.md5);
        }
        if (!current) {
            // The total grows with the queue: two stale files of sizes 300 and 200 hand 500 to the
            // callback.
            _needDownloadList.push_back(file);
            total += file.size;
        }
    }
    if (callback) callback(total);
}

// Does the same test at once and without the shipped list, so a file that has no record is queued
// even if it shipped with the program. The existence test must come first: asking for the hash of
// an unrecorded file would write a record for it.
bool ResUpdate::CheckHotFixDownList(const std::vector<ResFileInfo>& list) {
    _needDownloadList.clear();
    for (const auto& file : list)
        if (!ResRecord::CheckRecordFileExist(file.name) || ResRecord::CheckRecordFileTime(file.name) != file.md5)
            _needDownloadList.push_back(file);
    return !_needDownloadList.empty();
}

bool ResUpdate::DownloadOne(const ResFileInfo& file, const std::vector<uint8_t>& bytes) {
    const fs::path target = InData(file.name);
    // Names may contain folders, and those must exist before the side file can be written.
    Files::CreateDirectories(target.parent_path());
    QLog::Log("下载完成{0},保存路径{1},检测校验md5", file.name, target.string());
    if (!PlaceVerified(target, bytes, file.md5)) {
        QLog::Log("{0} md5校验失败", file.name);
        return false;
    }
    // Recorded only after the file is in place, so the stored write time is that of the new file.
    // The md5 has just been verified and need not be computed again.
    ResRecord::RecordFileMD5(file.name, file.md5);
    return true;
}

void ResUpdate::Report(const Progress& onProgress, const std::string& text) const {
    // Only placed files count: 1 of 4 reports 25, and a failed file does not move the number. With
    // nothing to do it reports 100, which also avoids dividing by zero.
    if (onProgress)
        onProgress(_loadingTotal == 0 ? 100.0f : float(_loadingCount) * 100.0f / float(_loadingTotal), text);
}

Routine ResUpdate::Download(Progress onProgress) {
    // Each call takes a new number; an older run sees the change after its next wait and stops.
    const unsigned run = ++_downloadRun;
    // Works on a copy, since a check made while files are downloading clears and refills the
    // member list.
    const std::vector<ResFileInfo> list = _needDownloadList;
    _loadingCount = 0;
    _loadingTotal = int(list.size());
    failedFiles.clear();
    lastDownloadOk = false;
    for (const auto& file : list) {
        QLog::Log("download {0} from {1}", file.name, file.url);
        bool placed = false;
        // A refused name or address skips the attempts altogether, and the file ends up in
        // failedFiles.
        const bool allowed = ResRecord::IsSafeFileName(file.name) && UrlPolicy::IsFetchable(file.url);
        // A failed request and a wrong MD5 both use up an attempt; the loop ends as soon as the
        // file is placed.
        for (int attempt = 1; allowed && attempt <= MAX_ATTEMPTS && !placed; ++attempt) {
            auto request = WebRequest::Get(file.url, WebLimits::File());
            WaitUntil answered{request->Done()};  // named: g++ 12 mishandles non-trivial temporaries in co_await
            co_await answered;
            // The counters and failedFiles now belong to the newer run, so this one must leave
            // before touching them, and it makes no further report.
            if (run != _downloadRun) co_return;  // a newer Download took over
            if (!request->succeeded()) {
                QLog::LogError("VersionControl" + request->error());
                continue;
            }
            const std::string& body = request->text();
            placed = DownloadOne(file, std::vector<uint8_t>(body.begin(), body.end()));
        }
        if (placed) ++_loadingCount;
        else failedFiles.push_back(file.name);
        Report(onProgress, StrFormat("正在更新资源文件...（{0}/{1}）", _loadingCount, _loadingTotal));
    }
    lastDownloadOk = failedFiles.empty();
    // The last report says how many files are missing; a failed update never reads as 100 %.
    Report(onProgress,
           StrFormat("正在更新资源文件...（{0}/{1}），失败 {2}", _loadingCount, _loadingTotal, failedFiles.size()));
}

Routine ResUpdate::DownloadDllFile(ResFileInfo info, Progress callback) {
    QLog::Log("download {0} from {1}", info.name, info.url);
    if (!UrlPolicy::IsFetchable(info.url)) {
        QLog::LogError("DownloadDllFile {0} Error: {1}", info.url, "address not allowed");
        co_return;
    }
    auto request = WebRequest::Get(info.url, WebLimits::File());
    // Polls once a frame instead of waiting for the end, so that the callback can show the bytes
    // received so far.
    while (!request->IsDone()) {
        const std::string text =
            StrFormat("正在更新（{0}/{1}）", ResUtils::GetFileSize((long long)request->bytesReceived()),
                      ResUtils::GetFileSize((long long)info.size));
        QLog::Log(text);
        if (callback) callback(request->progress() * 100.0f, text);
        co_await WaitFrame{};
    }
    if (!request->succeeded()) {
        QLog::LogError("DownloadDllFile {0} Error: {1}", info.url, request->error());
        co_return;
    }
    QLog::Log("down dll {0} success", info.url);
    // The module is only stored: nothing here loads or runs it.
    const std::string& body = request->text();
    // The callback gets the finished text only after the verified file is in place. On a mismatch
    // the earlier module, if there is one, stays as it was.
    if (PlaceVerified(InData(DOWN_DLL_NAME), std::vector<uint8_t>(body.begin(), body.end()), info.md5)) {
        if (callback) callback(100, "下载完成");
    } else {
        QLog::Log("下载dll数据错误，重新下载~");
    }
}

// Entries are judged one by one: a bad one is dropped with a warning and the others are kept. Text
// that is not an array gives an empty list.
std::vector<ResFileInfo> ResUpdate::ParseUpdateList(const std::string& text) {
    std::vector<ResFileInfo> list;
    const auto json = BoundedJson::Parse(text);
    if (!json.is_array()) {
        QLog::LogError("update list is not a JSON array");
        return list;
    }
    for (const auto& e : json) {
        if (!e.is_object()) continue;
        ResFileInfo f;
        const auto name = e.find("name"), url = e.find("url"), md5 = e.find("md5"), size = e.find("size");
        if (name == e.end() || !name->is_string() || url == e.end() || !url->is_string() || md5 == e.end() ||
            !md5->is_string()) {
            QLog::LogWarning("update list entry dropped: name, url and md5 are needed");
            continue;
        }
        f.name = name->get<std::string>();
        f.url = url->get<std::string>();
        f.md5 = md5->get<std::string>();
        // The size is optional and used for totals and display; without a number the file counts
        // as 0 but is still downloaded.
        f.size = size != e.end() && size->is_number() ? size->get<float>() : 0;
        // An MD5 in hex has 32 characters, so a value of another length could never match a file
        // and would only waste the attempts.
        if (!ResRecord::IsSafeFileName(f.name) || !UrlPolicy::IsFetchable(f.url) || f.md5.size() != 32) {
            QLog::LogWarning("update list entry dropped: unsafe name or address");
            continue;
        }
        list.push_back(std::move(f));
    }
    return list;
}

Routine ResUpdate::RunConfiguredUpdate(Progress onProgress) {
    const std::string address = QStorage::I().getString(UPDATE_URL_KEY);
    // Without a configured address nothing is fetched and no progress is reported.
    if (address.empty()) co_return;
    auto request = WebRequest::Get(address, WebLimits::Api());
    WaitUntil answered{request->Done()};  // named: g++ 12 mishandles non-trivial temporaries in co_await
    co_await answered;
    if (!request->succeeded()) {
        QLog::LogError("update list: " + request->error());
        co_return;
    }
    const auto list = ParseUpdateList(request->text());
    // Must finish before Download starts, because it fills the queue that Download copies. The
    // total is not needed here, so no callback is passed.
    Routine check = CheckUpdateSize(list, nullptr);
    co_await check;
    // With nothing queued, Download makes its closing report of 100 and sets lastDownloadOk.
    Routine download = Download(std::move(onProgress));
    co_await download;
}
