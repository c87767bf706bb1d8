/*
 * Plays simulated careers on the tables already loaded and, when a second folder is given, loads
 * that one and plays again with the same settings. Both rounds go through PlayTables, which
 * appends one summary each, so the first summary always belongs to the first table set. DataCache
 * is shared by the two rounds, so its errors must be read before the second load. The status is 2
 * for an unusable folder argument, 1 for a failed step or table errors, and 0 otherwise.
 */
#include "app/CareerCommand.h"

#include "career/CareerPlayer.h"
#include "career/CareerReport.h"
#include "career/CareerSummary.h"
#include "core/QLog.h"
#include "effects/RunPartsSetup.h"
#include "engine/Paths.h"
#include "engine/SettingsStore.h"
#include "table/DataCache.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The folder's own name: what a designer calls a table set ("data", "data-cheaper-gold").
std::string FolderName(const std::filesystem::path& dir) {
    // A trailing slash survives lexically_normal and leaves an empty filename: "sets/data/" gives
    // "", so the parent path "sets/data" is taken and its name is "data".
    std::filesystem::path p = dir.lexically_normal();
    if (p.filename().empty()) p = p.parent_path();
    return p.filename().string();
}

// Plays the loaded tables' career; false when the simulator stopped.
bool PlayTables(const CareerSettings& settings, const std::filesystem::path& tables,
                std::vector<nlohmann::ordered_json>& summaries) {
    // Table errors do not stop the play; they are logged here and turn the exit status to 1 at the
    // end.
    if (!DataCache::I().Errors().empty())
        QLog::LogError("career: {0} table errors in {1} (megastompers check lists them)",
                       DataCache::I().Errors().size(), tables.string());
    std::vector<PlayerCareer> careers;
    if (!CareerPlayer::PlayAll(settings, careers)) return false;
    summaries.push_back(CareerSummary::Build(careers, settings, FolderName(tables)));
    return true;
}

bool WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    // Flushing before the test brings out errors of buffered writes. A file that failed to open
    // ends here too, as its stream stays failed.
    if (file.flush()) return true;
    QLog::LogError("career: cannot write {0}", path.string());
    return false;
}

// A new private folder for the players' settings store: made by mkdtemp, so no other user's file
// or link can stand in its place.
std::filesystem::path MakeScratchFolder() {
    std::error_code ec;
    std::string name = (std::filesystem::temp_directory_path(ec) / "megastompers-career-XXXXXX").string();
    // mkdtemp replaces the XXXXXX inside `name` itself, so `name` then holds the real folder. An
    // empty path tells the caller it failed.
    if (ec || !::mkdtemp(name.data())) return {};
    return name;
}

}  // namespace

int RunCareerCommand(const CommandLine& cl, std::ostream& out) {
    std::error_code ec;
    if (!cl.compareDir.empty() && !std::filesystem::is_directory(cl.compareDir, ec)) {
        QLog::LogError("--compare {0}: no such folder", cl.compareDir);
        return 2;
    }
    const std::filesystem::path outDir = cl.outDir;
    // The error code is not read here; the is_directory test decides, so a folder that already
    // exists is fine.
    std::filesystem::create_directories(outDir, ec);
    if (!std::filesystem::is_directory(outDir, ec)) {
        QLog::LogError("--out {0}: the folder cannot be made", outDir.string());
        return 2;
    }

    CareerSettings settings;
    settings.seed = cl.seed.value_or(1);
    settings.players = cl.players;
    if (!cl.clock.empty()) settings.start = cl.clock;
    settings.policy = *UpgradePolicy::Parse(cl.policy);  // checked with the command line
    settings.scratch = MakeScratchFolder();
    if (settings.scratch.empty()) {
        QLog::LogError("career: no scratch folder can be made in {0}",
                       std::filesystem::temp_directory_path(ec).string());
        return 1;
    }
    InstallRunParts();

    std::vector<nlohmann::ordered_json> summaries;
    bool played = PlayTables(settings, Paths::TablesDir(), summaries);
    bool tableErrors = !DataCache::I().Errors().empty();
    if (played && !cl.compareDir.empty()) {
        DataCache::I().LoadAllNow(cl.compareDir);
        played = PlayTables(settings, cl.compareDir, summaries);
        tableErrors = tableErrors || !DataCache::I().Errors().empty();
    }
    // The store is closed before its folder goes, and both happen before the `played` test so that
    // a stopped simulation leaves no scratch folder behind.
    SettingsStore::I().Close();
    std::filesystem::remove_all(settings.scratch, ec);
    if (!played) return 1;

    nlohmann::ordered_json summary;
    summary["careers"] = summaries;
    const std::filesystem::path summaryFile = outDir / "summary.json", reportFile = outDir / "report.html";
    if (!WriteFile(summaryFile, summary.dump(1) + "\n") || !WriteFile(reportFile, CareerReport::Html(summaries)))
        return 1;
    out << "summary: " << summaryFile.string() << "\nreport: " << reportFile.string() << '\n';
    return tableErrors ? 1 : 0;
}
