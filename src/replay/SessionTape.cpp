/*
 * Records a whole session to a file and plays it back with the same seed, clock and steps. The
 * recorder fixes seed, clock and settings when it is built; then FrameStep gives the engine each
 * step and Frame writes it with its input. The player mirrors this: Begin restores the start, and
 * NextFrame queues a frame's input and returns its step. Both move the clock by the step
 * themselves.
 */
#include "replay/SessionTape.h"

#include "core/Util.h"
#include "engine/Screen.h"
#include "engine/SettingsStore.h"
#include "engine/Time.h"
#include "server/LocalKey.h"

#include <climits>

namespace {

// Stored keys a session reads besides the players' records.
constexpr const char* kSessionSettings[] = {LocalKey::ACCOUNT, LocalKey::MUTED, LocalKey::DISABLE_SHAKE,
                                            LocalKey::CONTROL_KEY, LocalKey::VERSION_1_0_8};

std::vector<std::pair<std::string, std::string>> StoredSettings(std::vector<std::string> accounts) {
    SettingsStore& store = SettingsStore::I();
    std::vector<std::pair<std::string, std::string>> settings;
    for (const char* key : kSessionSettings)
        if (auto value = store.GetText(key)) settings.emplace_back(key, *value);
    // An account that is both listed and typed in is kept twice, which does no harm: planting sets
    // the same text again. Accounts with no stored record are left out.
    if (auto typed = store.GetText(LocalKey::ACCOUNT)) accounts.push_back(*typed);
    for (const std::string& account : accounts) {
        const std::string key = LocalKey::Record(account);
        if (auto record = store.GetText(key)) settings.emplace_back(key, *record);
    }
    return settings;
}

}  // namespace

std::optional<SessionTape> SessionTape::Read(const std::filesystem::path& file, std::string& error) {
    SessionTape tape;
    bool window = false;
    auto other = [&](const std::string& word, std::istringstream& words) -> std::string {
        if (word != "window") return "unknown line '" + word + "'";
        std::string extra;
        window = (words >> tape.width >> tape.height) && !(words >> extra) && tape.width > 0 && tape.height > 0;
        return window ? "" : "window takes its width and height in pixels";
    };
    if (!ReadTapeFile(file, kMagic, kVersion, tape, other, error) || !HasLines(file, {{window, "window"}}, error))
        return std::nullopt;
    return tape;
}

SessionRecorder::SessionRecorder(const std::filesystem::path& file, const std::vector<std::string>& accounts)
    : _out(file, std::ios::binary | std::ios::trunc), _frames(_out) {
    // This draw must come before SetSeed, which restarts the generator from the drawn number.
    _head.seed = static_cast<uint32_t>(Util::RandomInt(0, INT_MAX));
    Util::SetSeed(_head.seed);
    // Pinned at the time as written, so the played-back clock starts at the very microsecond.
    _head.clock = Util::Now().ToIso8601();
    _head.PinClock();
    _head.settings = StoredSettings(accounts);
}

// Writes the quiet stretch still waiting. The stream is open here, since members are destroyed
// after this body.
SessionRecorder::~SessionRecorder() { _frames.Flush(); }

double SessionRecorder::FrameStep(double measured) {
    // The step as a float, as the file and the frame's time keep it: played back, the engine's
    // clocks then add up to the very same sums.
    const double seconds = static_cast<float>(measured);
    Util::AdvanceClock(seconds);
    return seconds;
}

void SessionRecorder::Frame() {
    if (!_headWritten) {
        _head.WriteHead(_out, SessionTape::kMagic, SessionTape::kVersion);
        _out << "window " << Screen::width() << ' ' << Screen::height() << '\n';
        _headWritten = true;
    }
    _frames.Add(CaptureFrame());
    // Finished lines reach the file each frame; a quiet stretch under way still waits in
    // `_frames`.
    _out.flush();
}

void SessionPlayer::Begin() const {
    _tape.PlantSettings();
    Util::SetSeed(_tape.seed);
    _tape.PinClock();
}

// The clock moves by the same float step FrameStep used while recording. At the tape's end neither
// the input nor the clock is touched.
std::optional<double> SessionPlayer::NextFrame() {
    const TapeFrame* frame = _reader.Next();
    if (!frame) return std::nullopt;
    InjectFrame(*frame);
    Util::AdvanceClock(frame->seconds);
    return frame->seconds;
}
