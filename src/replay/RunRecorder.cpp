/*
 * Records a run from the city's layout to its result and writes it as a numbered replay file. The
 * hooks drive it in order: OnLayout starts a new replay, OnStartRequest saves the state the run
 * starts from, OnRunStart seeds the run, and AfterStep adds one frame per step. The battle-over
 * event only sets `_ending`; the next AfterStep then calls Finish, which writes the file and drops
 * the oldest ones. The flags `_recording`, `_requested`, `_started` and `_ending` say how far this
 * has come.
 */
#include "replay/RunRecorder.h"

#include "core/GameEvent.h"
#include "core/QEventMgr.h"
#include "core/QLog.h"
#include "core/Util.h"
#include "engine/Files.h"
#include "engine/SettingsStore.h"
#include "engine/Time.h"
#include "records/BattleResult.h"
#include "records/ServerTypes.h"
#include "run/BattleCtrl.h"
#include "run/BattleMgr.h"
#include "run/CityMap.h"
#include "server/LocalData.h"
#include "server/LocalKey.h"
#include "server/LocalUser.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>
#include <vector>

namespace {

constexpr const char* kPrefix = "run-";
constexpr const char* kSuffix = ".txt";
// Stored keys beside the user record that a run reads.
constexpr const char* kRunSettings[] = {LocalKey::CONTROL_KEY, LocalKey::DISABLE_SHAKE};

// The number in "run-000042.txt", or nothing for any other name.
std::optional<long long> FileNumber(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    // The prefix and suffix share no characters, so they cannot overlap and `first` never passes
    // `last`. "run-.txt" leaves no digits and fails to parse, and "run--5.txt" gives -5, which is
    // refused below.
    if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) return std::nullopt;
    const char* first = name.data() + std::char_traits<char>::length(kPrefix);
    const char* last = name.data() + name.size() - std::char_traits<char>::length(kSuffix);
    long long n = 0;
    auto [end, ec] = std::from_chars(first, last, n);
    if (ec != std::errc() || end != last || n < 0) return std::nullopt;
    return n;
}

// Sorted by number, lowest first, so 1000000 comes after 999999 although its name sorts before it
// as text. A folder that cannot be opened gives an empty list.
std::vector<std::pair<long long, std::filesystem::path>> NumberedFiles(const std::filesystem::path& folder) {
    std::vector<std::pair<long long, std::filesystem::path>> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (auto n = FileNumber(entry.path()); n && entry.is_regular_file(ec)) files.emplace_back(*n, entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

RunRecorder::RunRecorder(std::filesystem::path folder, int keep)
    : _folder(std::move(folder)), _keep(std::max(1, keep)) {
    BattleMgr& battle = BattleMgr::I();
    // Each hook holds one function and captures `this`, so the destructor must clear them all
    // before the recorder goes.
    battle.onLayout = [this](bool afterRun) { OnLayout(afterRun); };
    battle.onRunStart = [this] { OnRunStart(); };
    battle.afterStep = [this] { AfterStep(); };
    LocalData::I().beforeAction = [this](int type) {
        if (type == static_cast<int>(ActionType::BattleStart)) OnStartRequest();
    };
    // The result may arrive in the middle of a frame, so the file is left to AfterStep, which adds
    // that frame first. Without a started run the event changes nothing.
    QEventMgr::I().addEvent(GameEvent::NetBattleOverRep, this, QEventCallback0([this] { _ending = _started; }));
}

RunRecorder::~RunRecorder() {
    BattleMgr& battle = BattleMgr::I();
    battle.onLayout = nullptr;
    battle.onRunStart = nullptr;
    battle.afterStep = nullptr;
    LocalData::I().beforeAction = nullptr;
    QEventMgr::I().removeAllEvent(this);
}

uint32_t RunRecorder::NewSeed() {
    // A seed of its own: what follows draws from this one number, whatever came before.
    const auto seed = static_cast<uint32_t>(Util::RandomInt(0, INT_MAX));
    Util::SetSeed(seed);
    return seed;
}

void RunRecorder::OnLayout(bool afterRun) {
    // Whatever was recorded since an earlier layout is dropped here, finished or not.
    _replay = RunReplay{};
    _replay.seed = NewSeed();
    _replay.layoutAfterRun = afterRun;
    _recording = true;
    _requested = _started = _ending = false;
}

void RunRecorder::OnStartRequest() {
    // Until the run starts, a repeated request overwrites the frame, clock, record and settings of
    // the one before.
    if (!_recording || _started) return;
    // Sent inside a frame not yet stepped (so not yet written), it goes after that frame when
    // played again.
    const bool frameUnderWay = Time::frameCount() != _lastStepFrame;
    // With 10 frames written, a request after the last step but in the same engine frame gets 10.
    // In a later engine frame whose step is still to come it gets 11.
    _replay.requestFrame = static_cast<int64_t>(_replay.frames.size()) + (frameUnderWay ? 1 : 0);
    _replay.clock = Util::Now().ToIso8601();
    _replay.record = LocalData::I().data() ? LocalData::I().data()->toJson() : std::string();
    _replay.settings.clear();
    for (const char* key : kRunSettings)
        if (auto value = SettingsStore::I().GetText(key)) _replay.settings.emplace_back(key, *value);
    _requested = true;
}

void RunRecorder::OnRunStart() {
    if (!_requested) {  // laid out or asked for before the recorder listened
        _recording = false;
        return;
    }
    _replay.runSeed = NewSeed();
    _startFrame = static_cast<int64_t>(_replay.frames.size());
    _tally.Clear();
    _started = true;
}

void RunRecorder::AfterStep() {
    // Noted even when nothing is being recorded, so that OnStartRequest compares against the true
    // last step.
    _lastStepFrame = Time::frameCount();
    if (!_recording) return;
    BattleMgr& battle = BattleMgr::I();
    if (!battle.GetMap() || (_started && battle.IsOutSide())) {  // left before its result
        _recording = _started = false;
        return;
    }
    // The sizes are equal only in the first step after the start, since the frame is added further
    // down. A run started at 40 frames reads its start mode in that step and tallies from the next
    // one on, so the push must stay below this test.
    if (_started && int64_t(_replay.frames.size()) == _startFrame)
        _tally.SetStartMode(battle.GetMap()->GetBattleController()._startMode);
    else if (_started) _tally.AfterFrame();
    _replay.frames.push_back(CaptureFrame());
    // Finish comes after the push so that the file includes the run's last frame.
    if (_ending) Finish();
}

void RunRecorder::Finish() {
    // The flags are cleared before the steps that can fail, so a run that cannot be written still
    // ends here. `_lastFile` then keeps naming the earlier file.
    _recording = _requested = _started = _ending = false;
    _replay.result = _tally.Line(1, BattleMgr::I().GetMap()->GetResult());
    if (!Files::CreateDirectories(_folder)) {
        QLog::LogWarning("replay folder {0} cannot be made; the run is not kept", _folder.string());
        return;
    }
    const std::filesystem::path file = NextFile();
    if (!_replay.Write(file)) {
        QLog::LogWarning("the run's replay cannot be written to {0}", file.string());
        return;
    }
    _lastFile = file;
    DropOldFiles();
}

std::filesystem::path RunRecorder::NextFile() const {
    const auto files = NumberedFiles(_folder);
    // One above the highest number, not the count of files: with 3 and 7 present the next is 8.
    // Gaps are not filled, so a higher number means a newer file.
    const long long next = files.empty() ? 1 : files.back().first + 1;
    char name[48];
    std::snprintf(name, sizeof name, "%s%06lld%s", kPrefix, next, kSuffix);
    return _folder / name;
}

void RunRecorder::DropOldFiles() const {
    const auto files = NumberedFiles(_folder);
    std::error_code ec;
    // With 23 files and `_keep` 20, files 0, 1 and 2 go. Adding to `i` instead of subtracting from
    // the size avoids unsigned wraparound when there are fewer files than `_keep`. A file that
    // cannot be removed is passed over.
    for (size_t i = 0; i + size_t(_keep) < files.size(); ++i) std::filesystem::remove(files[i].second, ec);
}
