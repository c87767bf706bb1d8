#pragma once
// --record-session FILE and --replay-session FILE: the game's session taken down for a bug
// report, or played back from one (into a scratch data folder unless --data-dir is given).
#include "app/CommandLine.h"
#include "app/ScratchDataDir.h"
#include "engine/App.h"
#include "replay/SessionTape.h"

#include <optional>

class SessionTapes {
public:
    // Before the game starts, with the store open: sets the engine's frame source. False after
    // logging why the file cannot be written or played.
    bool Open(const CommandLine& cl, AppConfig& config);
    ~SessionTapes();

private:
    std::optional<ScratchDataDir> _scratch;
    std::optional<SessionRecorder> _recorder;
    std::optional<SessionPlayer> _player;
    bool _framesBegun = false;
};
