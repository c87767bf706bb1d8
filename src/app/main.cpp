// Entry point of the one binary: the game by default, and the developer commands.
#include "app/CareerCommand.h"
#include "app/CheckCommand.h"
#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/GenCommand.h"
#include "app/ReplayCommand.h"
#include "app/SimCommand.h"
#include "app/ViewCommand.h"
#include "core/DateTime.h"
#include "core/QLog.h"
#include "core/Services.h"
#include "core/Util.h"
#include "engine/Files.h"
#include "engine/Paths.h"
#include "engine/SettingsStore.h"
#include "run/GameTableContext.h"
#include "server/ServerConsole.h"
#include "table/DataCache.h"

#include <filesystem>
#include <iostream>

namespace {

// A folder given on the command line that is not there would only show as every file missing.
bool IsFolderOrUnset(const char* flag, const std::string& dir) {
    std::error_code ec;
    if (dir.empty() || std::filesystem::is_directory(dir, ec)) return true;
    QLog::LogError("{0} {1}: no such folder", std::string(flag), dir);
    return false;
}

// The game's folders, the settings store, the clock and the generator: shared by every command.
bool SetUpCommon(const CommandLine& cl) {
    if (!IsFolderOrUnset("--assets", cl.assetsDir) || !IsFolderOrUnset("--tables", cl.tablesDir)) return false;
    if (!cl.dataDir.empty()) Paths::SetDataDir(cl.dataDir);
    if (!cl.assetsDir.empty()) Paths::SetAssetsDir(cl.assetsDir);
    if (!cl.tablesDir.empty()) Paths::SetTablesDir(cl.tablesDir);
    SettingsStore::I().OpenDefault();
    if (cl.seed) Util::SetSeed(*cl.seed);
    DataCache::I().SetCheckContext(GameTableContext());
    if (!cl.clock.empty()) {
        auto time = DateTime::Parse(cl.clock);
        if (!time) {
            QLog::LogError("--clock '{0}' is not an ISO 8601 date-time", cl.clock);
            return false;
        }
        Util::PinClock(*time);
    }
    return true;
}

// The game's log also goes to a rotating file, so a bug report carries the last sessions.
void StartLogFile() {
    const std::filesystem::path dir = Paths::StateDir();
    if (!Files::CreateDirectories(dir)) {
        QLog::LogWarning("log folder {0} cannot be made; the log goes to stderr only", dir.string());
        return;
    }
    QLog::SetLogFile((dir / "megastompers.log").string());
}

// Tools read the tables at once: the --tables folder or the shipped ones.
void LoadTablesNow() { DataCache::I().LoadAllNow(Paths::TablesDir()); }

// A tool's exit status once it has run: 1 after a table error, whatever the tool found.
int AfterTableErrors(int code) {
    const size_t errors = DataCache::I().Errors().size();
    if (errors == 0 || code != 0) return code;
    QLog::LogError("{0} table errors (see above; megastompers check lists them): exit status 1", errors);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    // The state the subsystems share, current for the whole process (Services::I()).
    Services services;
    ScopedServices useServices(services);
    std::string error;
    auto parsed = ParseCommandLine({argv + 1, argv + argc}, error);
    if (!parsed) {
        std::cerr << "megastompers: " << error << '\n';
        return 2;
    }
    const CommandLine& cl = *parsed;
    if (cl.command == Command::Help) {
        std::cout << CommandLineHelp();
        return 0;
    }
    if (cl.command == Command::Version) {
        std::cout << VersionText();
        return 0;
    }
    if (!SetUpCommon(cl)) return 2;

    switch (cl.command) {
        case Command::Gen: LoadTablesNow(); return AfterTableErrors(RunGenCommand(cl.city, cl.stages, std::cout));
        case Command::Sim: LoadTablesNow(); return AfterTableErrors(RunSimCommand(cl, std::cout));
        case Command::Career: LoadTablesNow(); return AfterTableErrors(RunCareerCommand(cl, std::cout));
        case Command::Replay: LoadTablesNow(); return AfterTableErrors(RunReplayCommand(cl, std::cout));
        case Command::Check: return RunCheckCommand(Paths::TablesDir(), std::cout);
        case Command::View:
            LoadTablesNow();
            return RunViewCommand(cl.viewPath, cl.city, cl.headless, cl.frames, cl.screenshot, cl.viewAnimation);
        case Command::Server: LoadTablesNow(); return RunServerConsole(std::cin, std::cout);
        case Command::Game: StartLogFile(); return RunGame(cl);
        default: std::cerr << "megastompers: this command is not built yet\n"; return 2;
    }
}
