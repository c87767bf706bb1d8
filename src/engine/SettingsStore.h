// The persistent key -> text store on SQLite: one table, every write in its own transaction.
//
// A store that cannot be opened (read-only folder, unreadable file) is logged and replaced by an
// in-memory one, so the game runs on; a file that is not a sound database is moved aside as
// "<name>.corrupt-<time>" (never deleted) and a fresh one takes its place.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

class SettingsStore {
public:
    static SettingsStore& I();
    static constexpr const char* kFileName = "settings.db";

    SettingsStore() = default;
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;
    ~SettingsStore();

    // Opens (creating when missing) the store at path; false when it fell back to memory.
    bool Open(const std::filesystem::path& path);
    // Paths::DataDir()/settings.db; the first access opens this when nothing was opened.
    bool OpenDefault();
    void Close();
    bool isPersistent() const { return persistent_; }
    const std::filesystem::path& path() const { return path_; }

    // Writes report success; a failed write is logged and leaves the stored value as it was.
    bool SetText(std::string_view key, std::string_view value);
    std::optional<std::string> GetText(std::string_view key);
    bool HasKey(std::string_view key);
    bool DeleteKey(std::string_view key);
    bool Clear();

private:
    enum Statement { kSet, kGet, kDelete, kClear, kBegin, kCommit, kRollback, kStatementCount };

    void EnsureOpen();
    bool OpenFile(const std::filesystem::path& path);
    void OpenMemory(const std::filesystem::path& copyFrom);
    bool Prepare();
    void FinalizeAll();
    bool RunWrite(Statement statement, std::string_view key, std::string_view value);
    bool Step(Statement statement);
    void LogError(const std::string& what) const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* statements_[kStatementCount] = {};
    std::filesystem::path path_;
    bool persistent_ = false;
};
