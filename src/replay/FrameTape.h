#pragma once
// Frames as a replay or session file keeps them: each frame's time step and what the player's
// fingers and keys did in it, touches at fractions of the screen so a tape plays at any size.
#include "engine/Input.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

struct TapeTouch {
    int finger = 0;
    TouchPhase phase = TouchPhase::Began;  // Began, Moved or Ended
    float x = 0, y = 0;                    // 0..1 of the screen, from the top left
    bool operator==(const TapeTouch&) const = default;
};

struct TapeKey {
    Key key = Key::Unknown;
    bool down = false;
    bool operator==(const TapeKey&) const = default;
};

// One frame, or a stretch of `count` quiet frames alike.
struct TapeFrame {
    float seconds = 0;
    int64_t count = 1;
    std::vector<TapeTouch> touches;
    std::vector<TapeKey> keys;

    bool quiet() const { return touches.empty() && keys.empty(); }
    bool operator==(const TapeFrame&) const = default;
};

// This frame as the input shows it: its unscaled time step, the touches that began, moved or
// ended and the keys that went down or up.
TapeFrame CaptureFrame();
// Queues the frame's touches and keys, to be seen in the next frame the engine begins.
void InjectFrame(const TapeFrame& frame);

// Writes frames as lines: `f SECONDS COUNT` for COUNT quiet frames alike, `t SECONDS ITEM…` for
// one frame with input. Quiet frames wait until a different frame or Flush() ends their stretch.
class FrameLineWriter {
public:
    explicit FrameLineWriter(std::ostream& out) : _out(out) {}
    void Add(const TapeFrame& frame);
    void Flush();

private:
    std::ostream& _out;
    float _quietSeconds = 0;
    int64_t _quietCount = 0;
};

// Reads one `f` or `t` line (its first word already taken off) onto `frames`; false with `error`
// set when the line is damaged.
bool ReadFrameLine(const std::string& word, const std::string& rest, std::vector<TapeFrame>& frames,
                   std::string& error);

// The exact text of a float, read back to the same float.
std::string FloatText(float value);

// Hands out a tape's frames one at a time, stretches unrolled.
class TapeReader {
public:
    explicit TapeReader(const std::vector<TapeFrame>& frames) : _frames(frames) {}
    // The next frame, or nothing at the tape's end.
    const TapeFrame* Next();

private:
    const std::vector<TapeFrame>& _frames;
    size_t _index = 0;
    int64_t _repeat = 0;
};
