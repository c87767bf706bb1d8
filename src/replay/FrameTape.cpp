/*
 * Turns live input into frames and back, and frames into text lines and back. CaptureFrame reads
 * the engine's touches and keys, and FrameLineWriter prints them, folding runs of equal quiet
 * frames into one line. On the way back ReadFrameLine parses a line onto a list, TapeReader walks
 * that list a frame at a time, and InjectFrame queues the input.
 */
#include "replay/FrameTape.h"

#include "engine/Screen.h"
#include "engine/Time.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

// Far more than any frame of a real session; a bigger count is a damaged file, not a long one.
constexpr int64_t kMaxQuietRun = 100'000'000;
constexpr float kMaxFrameSeconds = 3600;

const char* PhaseWord(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "down";
        case TouchPhase::Ended: return "up";
        default: return "move";
    }
}

std::optional<TouchPhase> PhaseFromWord(const std::string& word) {
    if (word == "down") return TouchPhase::Began;
    if (word == "move") return TouchPhase::Moved;
    if (word == "up") return TouchPhase::Ended;
    return std::nullopt;
}

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    // Stopping short of the text's end counts as failure: from "12x" from_chars takes 12 and
    // leaves the x, so the word is refused.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool ParseSeconds(const std::string& text, float& out) {
    // from_chars also reads "inf" and "nan" as floats, so a parsed value still needs these checks.
    return ParseNumber(text, out) && std::isfinite(out) && out >= 0 && out <= kMaxFrameSeconds;
}

bool ParseFraction(const std::string& text, float& out) { return ParseNumber(text, out) && out >= 0 && out <= 1; }

// Pixel 960 on a width of 1280 gives 0.75. The clamp keeps a touch beyond the edge within the
// range ParseFraction accepts, and a size of 0 gives 0 instead of a division by zero.
float Fraction(float pixels, int size) { return size > 0 ? std::clamp(pixels / float(size), 0.0f, 1.0f) : 0; }

}  // namespace

std::string FloatText(float value) {
    // Without a precision, to_chars gives the shortest text that reads back to the same float,
    // such as "0.1" for 0.1f.
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, ec == std::errc() ? end : buf);
}

TapeFrame CaptureFrame() {
    TapeFrame frame;
    frame.seconds = Time::unscaledDeltaTime();
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        // A finger held still adds nothing, so its frame can stay quiet and be folded.
        if (t.phase == TouchPhase::Stationary) continue;
        frame.touches.push_back(
            {t.fingerId, t.phase, Fraction(t.position.x, Screen::width()), Fraction(t.position.y, Screen::height())});
    }
    // Key 0 is left out, and ReadFrameLine refuses it too. A key that went down and up within one
    // frame gives two entries, the press first.
    for (int k = 1; k < int(Key::Count); ++k) {
        if (Input::GetKeyDown(Key(k))) frame.keys.push_back({Key(k), true});
        if (Input::GetKeyUp(Key(k))) frame.keys.push_back({Key(k), false});
    }
    return frame;
}

void InjectFrame(const TapeFrame& frame) {
    for (const TapeTouch& t : frame.touches)
        Input::InjectTouch(t.finger, t.phase, {t.x * float(Screen::width()), t.y * float(Screen::height())});
    for (const TapeKey& k : frame.keys) Input::InjectKey(k.key, k.down);
}

void FrameLineWriter::Add(const TapeFrame& frame) {
    // The steps are compared exactly, since a stretch keeps one step for all its frames. Three
    // quiet frames of 0.5 and then one of 0.25 print "f 0.5 3", and the 0.25 starts a new stretch.
    if (frame.quiet() && _quietCount > 0 && frame.seconds == _quietSeconds) {
        ++_quietCount;
        return;
    }
    // The waiting stretch came before this frame, so its line must go out first.
    Flush();
    if (frame.quiet()) {
        _quietSeconds = frame.seconds;
        _quietCount = 1;
        return;
    }
    _out << "t " << FloatText(frame.seconds);
    for (const TapeTouch& t : frame.touches)
        _out << ' ' << PhaseWord(t.phase) << ' ' << t.finger << ' ' << FloatText(t.x) << ' ' << FloatText(t.y);
    for (const TapeKey& k : frame.keys) _out << ' ' << (k.down ? "press " : "release ") << int(k.key);
    _out << '\n';
}

// Whoever owns the writer must call this before the stream closes, or the last stretch is lost. A
// second call writes nothing, as the count is back at 0.
void FrameLineWriter::Flush() {
    if (_quietCount == 0) return;
    _out << "f " << FloatText(_quietSeconds) << ' ' << _quietCount << '\n';
    _quietCount = 0;
}

bool ReadFrameLine(const std::string& word, const std::string& rest, std::vector<TapeFrame>& frames,
                   std::string& error) {
    std::istringstream in(rest);
    std::string secondsText;
    TapeFrame frame;
    if (!(in >> secondsText) || !ParseSeconds(secondsText, frame.seconds)) {
        error = "a frame's time step is not a number of seconds: '" + secondsText + "'";
        return false;
    }
    if (word == "f") {
        std::string countText, extra;
        int64_t count = 0;
        if (!(in >> countText) || !ParseNumber(countText, count) || count < 1 || count > kMaxQuietRun ||
            (in >> extra)) {
            error = "a stretch of frames needs one count from 1 to " + std::to_string(kMaxQuietRun);
            return false;
        }
        // The stretch stays one entry with its count, so a long idle time costs no more memory
        // than a single frame.
        frame.count = count;
        frames.push_back(frame);
        return true;
    }
    for (std::string item; in >> item;) {
        if (item == "press" || item == "release") {
            std::string keyText;
            int key = 0;
            if (!(in >> keyText) || !ParseNumber(keyText, key) || key <= 0 || key >= int(Key::Count)) {
                error = "'" + item + "' needs a key number";
                return false;
            }
            frame.keys.push_back({Key(key), item == "press"});
            continue;
        }
        const std::optional<TouchPhase> phase = PhaseFromWord(item);
        std::string fingerText, xText, yText;
        TapeTouch touch;
        if (!phase || !(in >> fingerText >> xText >> yText) || !ParseNumber(fingerText, touch.finger) ||
            !ParseFraction(xText, touch.x) || !ParseFraction(yText, touch.y)) {
            error =
                "a touch is PHASE FINGER X Y with PHASE down, move or up and X, Y from 0 to 1; '" + item + "' is not";
            return false;
        }
        touch.phase = *phase;
        frame.touches.push_back(touch);
    }
    // The frame joins the list only once its whole line has parsed, so a damaged line leaves
    // `frames` as it was.
    frames.push_back(std::move(frame));
    return true;
}

// `_repeat` counts how often the current entry was handed out. With counts 2 and 1 the calls give
// entry 0, entry 0, entry 1, then null. The pointer leads into the caller's vector, which must
// outlive the reader and stay unchanged while it is read.
const TapeFrame* TapeReader::Next() {
    while (_index < _frames.size() && _repeat >= _frames[_index].count) {
        ++_index;
        _repeat = 0;
    }
    if (_index >= _frames.size()) return nullptr;
    ++_repeat;
    return &_frames[_index];
}
