/*
 * Plays a recorded run again and compares its result line with the recorded one. The file is read
 * before anything is set up, and the same play function then runs either directly or under the
 * window's stepped loop.
 */
#include "app/ReplayCommand.h"

#include "app/ScratchDataDir.h"
#include "core/QLog.h"
#include "effects/RunPartsSetup.h"
#include "engine/App.h"
#include "engine/render/Renderer.h"
#include "replay/RunPlayer.h"
#include "replay/RunReplay.h"

#include <functional>

namespace {

int PlayInWindow(const CommandLine& cl, const std::function<int()>& play) {
    AppConfig config;
    config.title = "megastompers replay";
    if (cl.windowWidth > 0) {
        config.width = cl.windowWidth;
        config.height = cl.windowHeight;
    }
    App::SetFrameRenderer(&Renderer::I());
    return App::RunStepped(config, play);
}

}  // namespace

int RunReplayCommand(const CommandLine& cl, std::ostream& out) {
    std::string error;
    const std::optional<RunReplay> replay = RunReplay::Read(cl.replayFile, error);
    if (!replay) {
        QLog::LogError("replay: {0}", error);
        return 1;
    }
    InstallRunParts();
    // Lives until the function returns, so the store's folder is there for the whole run and is
    // removed on every path after this.
    ScratchDataDir scratch("replay");
    ReplayOutcome outcome;
    auto play = [&] {
        // Kept by reference because the window loop hands back only an int, while the line is
        // needed afterwards.
        outcome = PlayRunReplay(*replay, scratch.storeFile(), cl.replayInWindow);
        return outcome.code;
    };
    // Any nonzero code ends here as exit status 1, with no result line printed.
    if (cl.replayInWindow ? PlayInWindow(cl, play) : play()) return 1;
    out << outcome.line << '\n' << std::flush;
    if (outcome.line != replay->result) {
        QLog::LogError("replay: the run ended otherwise than recorded; the recording says {0}", replay->result);
        return 1;
    }
    return 0;
}
