/*
 * Stores text by key in one SQLite table, through statements prepared once per connection. Open
 * tries the file, replaces a damaged one with a fresh one, and otherwise falls back to a database
 * in memory; persistent_ records which it got. Reads and writes first make sure a database is
 * open, so the default file is opened on first use. Each write runs in a transaction of its own.
 */
#include "engine/SettingsStore.h"

#include "engine/EngineLog.h"
#include "engine/Paths.h"

#include <sqlite3.h>

#include <ctime>

namespace fs = std::filesystem;

namespace {
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID";

// The position in this array is the Statement value: Prepare compiles entry i into statements_[i],
// and callers index with the enum. Both orders have to agree.
constexpr const char* kStatementSql[] = {
    "INSERT INTO settings (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value",
    "SELECT value FROM settings WHERE key = ?1",
    "DELETE FROM settings WHERE key = ?1",
    "DELETE FROM settings",
    "BEGIN IMMEDIATE",
    "COMMIT",
    "ROLLBACK",
};

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// quick_check reports damage as result rows, not as an error code.
int QuickCheck(sqlite3* db) {
    std::string result;
    auto collect = [](void* out, int, char** values, char**) {
        *static_cast<std::string*>(out) += values[0] ? values[0] : "";
        return 0;
    };
    int rc = sqlite3_exec(db, "PRAGMA quick_check", collect, &result, nullptr);
    // A sound file yields the single row "ok". Any other text becomes SQLITE_CORRUPT, so OpenFile
    // handles it like damage that SQLite reports by code.
    return rc == SQLITE_OK && result != "ok" ? SQLITE_CORRUPT : rc;
}

// A default string_view has a null data pointer, which SQLite would bind as NULL rather than as
// empty text. SQLITE_STATIC means the text is not copied, so it must outlive the step; callers
// clear the bindings before they return.
void BindText(sqlite3_stmt* s, int index, std::string_view text) {
    sqlite3_bind_text(s, index, text.data() ? text.data() : "", static_cast<int>(text.size()), SQLITE_STATIC);
}

bool LooksCorrupt(int code) { return code == SQLITE_NOTADB || code == SQLITE_CORRUPT; }

std::string TimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
    return text;
}

// Moves the file (and its journal files) to a free "<name>.corrupt-<time>[-n]" name.
bool MoveAside(const fs::path& path) {
    fs::path target = path;
    target += ".corrupt-" + TimeStamp();
    std::error_code ec;
    // A taken name gets "-2", then "-3" and so on, so an earlier damaged copy is not overwritten.
    for (int n = 2; fs::exists(target, ec); ++n) {
        target = path;
        target += ".corrupt-" + TimeStamp() + "-" + std::to_string(n);
    }
    fs::rename(path, target, ec);
    if (ec) {
        EngineLog::Error("settings store: cannot move the damaged " + path.string() + " aside: " + ec.message());
        return false;
    }
    // SQLite finds these files by the database's name. A "-wal" file can hold commits not yet in
    // the main file, so it belongs with the moved copy and not beside the new database.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        fs::path side = path, sideTarget = target;
        side += suffix;
        sideTarget += suffix;
        if (fs::exists(side, ec)) fs::rename(side, sideTarget, ec);
    }
    EngineLog::Warning("settings store: " + path.string() + " was damaged; kept as " + target.string());
    return true;
}
}  // namespace

SettingsStore& SettingsStore::I() {
    static SettingsStore store;
    return store;
}

SettingsStore::~SettingsStore() { Close(); }

bool SettingsStore::OpenDefault() { return Open(Paths::DataDir() / kFileName); }

bool SettingsStore::Open(const fs::path& path) {
    Close();
    path_ = path;
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    if (OpenFile(path)) return true;
    OpenMemory(path);
    // False means that changes will not last, not that the store cannot be used.
    return false;
}

void SettingsStore::EnsureOpen() {
    // db_ is also null after Close, so the next access opens the default file, even if another
    // path was open before. The memory store sets db_ too, so a failed file is not retried on
    // every access.
    if (!db_) OpenDefault();
}

// The file must pass an integrity check and take a write (a read-only folder fails here, not at
// the first save).
bool SettingsStore::OpenFile(const fs::path& path) {
    // The second attempt happens only when the first found damage and moved the file away; it then
    // creates a new one. A locked or read-only file gives up at once.
    for (int attempt = 0; attempt < 2; ++attempt) {
        int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(db_, 250);  // only a second copy of the game would hold the lock
            rc = QuickCheck(db_);
        }
        // WAL with NORMAL sync: a killed app loses nothing and the file stays sound; only a power
        // cut can drop the last saves. FULL would put an fsync (milliseconds on phone flash) on
        // every request the player makes.
        bool usable = rc == SQLITE_OK && Exec(db_, "PRAGMA journal_mode = WAL") &&
                      Exec(db_, "PRAGMA synchronous = NORMAL") && Exec(db_, "BEGIN IMMEDIATE") && Exec(db_, kSchema) &&
                      Exec(db_, "COMMIT") && Prepare();
        if (usable) {
            persistent_ = true;
            return true;
        }
        if (rc == SQLITE_OK) rc = sqlite3_errcode(db_);
        LogError("cannot open " + path.string());
        // Statements go first, because sqlite3_close refuses a connection that still has some.
        // Closing also rolls back a transaction left open by a failure after BEGIN.
        FinalizeAll();
        sqlite3_close(db_);
        db_ = nullptr;
        if (!(attempt == 0 && LooksCorrupt(rc) && MoveAside(path))) return false;
    }
    return false;
}

// The game runs on with a store that lasts until exit; what the file still holds is copied in, so a
// read-only store keeps the player's record visible.
void SettingsStore::OpenMemory(const fs::path& copyFrom) {
    EngineLog::Error("settings store: running on memory; changes will not be kept after exit");
    sqlite3_open(":memory:", &db_);
    sqlite3* source = nullptr;
    if (sqlite3_open_v2(copyFrom.c_str(), &source, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        if (sqlite3_backup* b = sqlite3_backup_init(db_, "main", source, "main")) {
            // -1 copies all the pages in one step.
            sqlite3_backup_step(b, -1);
            sqlite3_backup_finish(b);
        }
    }
    sqlite3_close(source);
    // The schema statement leaves a copied settings table as it is, so Prepare is the real test:
    // it fails if the key or value column is absent.
    if (!Exec(db_, kSchema) || !Prepare()) {
        // A copy that does not fit the schema is dropped; an empty store still runs.
        FinalizeAll();
        sqlite3_close(db_);
        sqlite3_open(":memory:", &db_);
        Exec(db_, kSchema);
        Prepare();
    }
    persistent_ = false;
}

bool SettingsStore::Prepare() {
    for (int i = 0; i < kStatementCount; ++i)
        if (sqlite3_prepare_v3(db_, kStatementSql[i], -1, SQLITE_PREPARE_PERSISTENT, &statements_[i], nullptr) !=
            SQLITE_OK)
            return false;
    return true;
}

void SettingsStore::FinalizeAll() {
    for (auto& s : statements_) {
        // Finalizing null does nothing, so this also works after Prepare stopped halfway or when
        // called twice.
        sqlite3_finalize(s);
        s = nullptr;
    }
}

void SettingsStore::Close() {
    FinalizeAll();
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    persistent_ = false;
}

// Resetting at once readies the statement for its next use. GetText steps by hand instead, because
// a reset would invalidate the row before its text is copied.
bool SettingsStore::Step(Statement statement) {
    sqlite3_stmt* s = statements_[statement];
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

// BEGIN IMMEDIATE takes the write lock up front, so a competing writer shows up as a failed begin,
// before anything changes. True is returned only after the commit. Deleting an absent key also
// counts as success.
bool SettingsStore::RunWrite(Statement statement, std::string_view key, std::string_view value) {
    EnsureOpen();
    if (!Step(kBegin)) {
        LogError("cannot begin a write");
        return false;
    }
    sqlite3_stmt* s = statements_[statement];
    if (statement != kClear) BindText(s, 1, key);
    if (statement == kSet) BindText(s, 2, value);
    bool ok = Step(statement);
    sqlite3_clear_bindings(s);
    if (ok && Step(kCommit)) return true;
    // Logged before the rollback, which would replace SQLite's error message. The rollback then
    // ends the transaction, so that the next write can begin.
    LogError("write of \"" + std::string(key) + "\" failed");
    Step(kRollback);
    return false;
}

bool SettingsStore::SetText(std::string_view key, std::string_view value) { return RunWrite(kSet, key, value); }

bool SettingsStore::DeleteKey(std::string_view key) { return RunWrite(kDelete, key, {}); }

bool SettingsStore::Clear() { return RunWrite(kClear, {}, {}); }

// Returns nullopt both for an absent key and for a failed read; only the failure is logged. A
// stored empty text comes back as an empty string, so HasKey is true for it.
std::optional<std::string> SettingsStore::GetText(std::string_view key) {
    EnsureOpen();
    sqlite3_stmt* s = statements_[kGet];
    BindText(s, 1, key);
    std::optional<std::string> value;
    int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        // The byte count keeps text with NUL bytes whole. The copy has to be made before the reset
        // below, which ends the life of SQLite's buffer.
        value.emplace(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
    } else if (rc != SQLITE_DONE) {
        LogError("read of \"" + std::string(key) + "\" failed");
    }
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return value;
}

bool SettingsStore::HasKey(std::string_view key) { return GetText(key).has_value(); }

void SettingsStore::LogError(const std::string& what) const {
    EngineLog::Error("settings store: " + what + (db_ ? std::string(": ") + sqlite3_errmsg(db_) : std::string()));
}
