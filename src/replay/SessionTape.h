#pragma once
// A whole session for a bug report: the generator's seed, the clock at the start, the window's
// size, the player's stored record and settings, then every frame's time step with its taps and
// keys. While a session is recorded or played back the clock moves by the frames' steps alone,
// so the played-back session reads the very times the recorded one did.
#include "replay/TapeFile.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

struct SessionTape : TapeStart {
    static constexpr int kVersion = 1;
    static constexpr const char* kMagic = "megastompers-session";

    int width = 0, height = 0;  // the screen's, in pixels

    static std::optional<SessionTape> Read(const std::filesystem::path& file, std::string& error);
};

// Writes the session to its file as it goes, so a session that crashes still leaves its frames.
class SessionRecorder {
public:
    // Seeds the generator and pins the clock to now. `accounts`: whose stored records to keep
    // beside the one of the account last typed in.
    SessionRecorder(const std::filesystem::path& file, const std::vector<std::string>& accounts);
    ~SessionRecorder();
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    bool ok() const { return bool(_out); }
    // The engine's frame source: the measured step as the file keeps it, the clock moved by it.
    double FrameStep(double measured);
    // Once a frame, before the game's own work: writes the frame's step and input.
    void Frame();

private:
    std::ofstream _out;
    SessionTape _head;
    bool _headWritten = false;
    FrameLineWriter _frames;
};

// Plays a recorded session back: the engine asks it for each frame's step, and its input comes
// from the tape instead of a hand.
class SessionPlayer {
public:
    explicit SessionPlayer(SessionTape tape) : _tape(std::move(tape)), _reader(_tape.frames) {}

    // Before the game starts, with the store open: the recorded settings, seed and clock.
    void Begin() const;
    // The next frame's step, its input queued and the clock moved by it; nothing at the end.
    std::optional<double> NextFrame();
    const SessionTape& tape() const { return _tape; }

private:
    SessionTape _tape;
    TapeReader _reader;
};
