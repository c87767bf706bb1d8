/*
 * Prepares a repeatable simulation, hands it to RunSimulator and flushes each line as it arrives,
 * so finished runs can be read while later ones play.
 */
#include "app/SimCommand.h"

#include "app/ScratchDataDir.h"
#include "core/DateTime.h"
#include "core/QLog.h"
#include "core/Util.h"
#include "effects/RunPartsSetup.h"
#include "run/RunSimulator.h"

#include <optional>

namespace {
// The parsed result is dereferenced directly, so this must stay a text that DateTime::Parse
// accepts.
constexpr const char* DEFAULT_CLOCK = "2026-01-01T10:00:00";
}

int RunSimCommand(const CommandLine& cl, std::ostream& out) {
    if (!cl.user.empty() && cl.user != "late") {
        QLog::LogError("sim: --user takes 'late'");
        return 2;
    }
    // Every machine plays the same day.
    if (cl.clock.empty()) Util::PinClock(*DateTime::Parse(DEFAULT_CLOCK));

    SimOptions options;
    options.city = cl.city;
    options.runs = cl.runs;
    options.policy = cl.policy;
    options.reward = cl.reward;
    options.lateUser = cl.user == "late";
    std::optional<ScratchDataDir> scratch;
    // scratch is declared outside the condition so that its folder lasts until Run has returned.
    if (cl.dataDir.empty()) options.freshStore = scratch.emplace("sim").storeFile();
    InstallRunParts();
    return RunSimulator::Run(options, [&out](const std::string& line) { out << line << '\n' << std::flush; });
}
