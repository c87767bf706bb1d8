/*
 * Feeds a recorded run to the simulator and returns its exit code and result line. PlayRunReplay
 * takes the city from the recorded result, pins the clock and hands RunSimulator a ReplayScript.
 * The script plants the stored record and settings, seeds the generator through the battle
 * manager's hooks, and supplies each frame's step and input.
 */
#include "replay/RunPlayer.h"

#include "core/GameEvent.h"
#include "core/QEventMgr.h"
#include "core/QLog.h"
#include "core/Util.h"
#include "engine/BoundedJson.h"
#include "engine/SettingsStore.h"
#include "run/BattleMgr.h"
#include "run/RunSimulator.h"
#include "server/LocalKey.h"

namespace {

class ReplayScript : public IRunScript {
public:
    explicit ReplayScript(const RunReplay& replay) : _replay(replay), _frames(replay.frames) {
        // The recorder seeded the generator just here: as the city was laid out, and as the run started.
        BattleMgr& battle = BattleMgr::I();
        // The seeds are captured by value. These are the same hooks RunRecorder sets, so a live
        // recorder would lose them to the script.
        battle.onLayout = [seed = replay.seed](bool) { Util::SetSeed(seed); };
        battle.onRunStart = [seed = replay.runSeed] { Util::SetSeed(seed); };
    }
    ~ReplayScript() override {
        BattleMgr::I().onLayout = nullptr;
        BattleMgr::I().onRunStart = nullptr;
    }
    ReplayScript(const ReplayScript&) = delete;
    ReplayScript& operator=(const ReplayScript&) = delete;

    void PlantStore() override {
        // The record goes under the simulator's own account, whichever player it was recorded
        // from.
        SettingsStore::I().SetText(LocalKey::Record(RunSimulator::ACCOUNT), _replay.record);
        _replay.PlantSettings();
    }
    std::optional<ScriptFrame> NextFrame() override {
        const TapeFrame* frame = _frames.Next();
        if (!frame) return std::nullopt;
        // Laid out again in the first frame, as the reward screens' end does.
        if (_index == 0 && _replay.layoutAfterRun) QEventMgr::I().dispatchEvent(GameEvent::GAME_RESET);

        InjectFrame(*frame);
        // `_index` counts frames handed out, not tape entries, so a stretch of 5 quiet frames
        // moves it by 5. The flag is true for the one frame whose number equals `requestFrame`.
        return ScriptFrame{frame->seconds, _index++ == _replay.requestFrame};
    }

private:
    const RunReplay& _replay;
    TapeReader _frames;
    int64_t _index = 0;
};

}  // namespace

ReplayOutcome PlayRunReplay(const RunReplay& replay, const std::filesystem::path& store, bool drawing) {
    ReplayOutcome outcome;
    const nlohmann::json result = BoundedJson::Parse(replay.result);
    // The checks run in this order because reading a missing key from a const JSON object is
    // undefined. Of the recorded result only the city is used here.
    if (!result.is_object() || !result.contains("city") || !result["city"].is_number_integer()) {
        QLog::LogError("replay: the recorded result names no city");
        outcome.code = 1;
        return outcome;
    }
    replay.PinClock();
    ReplayScript script(replay);
    SimOptions options;
    options.city = result["city"].get<int>();
    options.freshStore = store;
    options.drawing = drawing;
    // The simulator gets a plain pointer; `script` lives until this function returns, and its
    // destructor then clears the hooks.
    options.script = &script;
    outcome.code = RunSimulator::Run(options, [&outcome](const std::string& line) { outcome.line = line; });
    return outcome;
}
