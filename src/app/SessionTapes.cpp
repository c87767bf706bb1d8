/*
 * Puts recording or playback between the engine and its frames through config.frameSource;
 * recording wins when both are asked for. The frame sources capture this, so the object must stay
 * where it is and outlive App::Run, as the local in RunGame does.
 */
#include "app/SessionTapes.h"

#include "core/QLog.h"
#include "engine/Paths.h"
#include "engine/SettingsStore.h"
#include "ui/LoadingUI.h"

bool SessionTapes::Open(const CommandLine& cl, AppConfig& config) {
    if (!cl.recordSession.empty()) {
        _recorder.emplace(cl.recordSession, std::vector<std::string>{LoadingUI::FIXED_ACCOUNT});
        if (!_recorder->ok()) {
            QLog::LogError("--record-session: {0} cannot be written", cl.recordSession);
            return false;
        }
        // A frame's input is whole once the frame is over: it is written as the next one begins.
        config.frameSource = [this](double measured) {
            if (_framesBegun) _recorder->Frame();
            _framesBegun = true;
            return std::optional(_recorder->FrameStep(measured));
        };
        return true;
    }
    if (cl.replaySession.empty()) return true;
    std::string error;
    std::optional<SessionTape> tape = SessionTape::Read(cl.replaySession, error);
    if (!tape) {
        QLog::LogError("--replay-session: {0}", error);
        return false;
    }
    if (cl.dataDir.empty()) {
        // The data folder and the store move together; moving only one would leave part of the
        // session in the player's data.
        Paths::SetDataDir(_scratch.emplace("session").path());
        SettingsStore::I().Open(_scratch->storeFile());
    }
    // A size given on the command line goes before the tape's.
    if (cl.windowWidth == 0) {
        config.width = tape->width;
        config.height = tape->height;
    }
    _player.emplace(std::move(*tape));
    _player->Begin();
    config.frameSource = [this](double) { return _player->NextFrame(); };
    return true;
}

SessionTapes::~SessionTapes() {
    // Each frame is written when the next begins, so after three frames only two are on the tape
    // until this call. With no frame begun there is nothing to add.
    if (_recorder && _framesBegun) _recorder->Frame();  // the last frame
}
