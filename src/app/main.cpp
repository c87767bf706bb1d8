// Entry point of the one binary: the game by default, and the developer commands.
#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/GenCommand.h"
#include "app/SimCommand.h"
#include "app/ViewCommand.h"
#include "core/DateTime.h"
#include "core/QLog.h"
#include "core/Util.h"
#include "engine/Paths.h"
#include "engine/SettingsStore.h"
#include "server/ServerConsole.h"
#include "table/DataCache.h"

#include <iostream>

namespace {

// The settings store, the clock and the generator: shared by every command.
bool SetUpCommon(const CommandLine& cl)
{
    if (!cl.dataDir.empty()) Paths::SetDataDir(cl.dataDir);
    SettingsStore::I().OpenDefault();
    if (cl.seed) Util::SetSeed(*cl.seed);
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

// Tools read the tables at once: the --tables folder or the shipped data/.
void LoadTablesNow(const CommandLine& cl)
{
    DataCache::I().LoadAllNow(cl.tablesDir.empty() ? std::filesystem::path(MEGA_SOURCE_DIR) / "data"
                                                   : std::filesystem::path(cl.tablesDir));
}

}  // namespace

int main(int argc, char** argv)
{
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
    if (!SetUpCommon(cl)) return 2;

    switch (cl.command) {
        case Command::Gen:
            LoadTablesNow(cl);
            return RunGenCommand(cl.city, cl.stages, std::cout);
        case Command::Sim:
            LoadTablesNow(cl);
            return RunSimCommand(cl, std::cout);
        case Command::View:
            LoadTablesNow(cl);
            return RunViewCommand(cl.viewPath, cl.city, cl.headless, cl.frames, cl.screenshot);
        case Command::Server:
            LoadTablesNow(cl);
            return RunServerConsole(std::cin, std::cout);
        case Command::Game:
            return RunGame(cl);
        default:
            std::cerr << "megastompers: this command is not built yet\n";
            return 2;
    }
}
