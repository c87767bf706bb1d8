/*
 * Gathers the run figures that a battle result lacks and writes both as one JSON line. Skill types
 * arrive through an event subscription held for the object's whole life, run time through a call
 * per frame, and the start mode from the caller. Clear must come between runs, or skills and
 * seconds carry over.
 */
#include "run/RunTally.h"

#include "core/GameEvent.h"
#include "core/QEventMgr.h"
#include "records/BattleResult.h"
#include "run/BattleMgr.h"
#include "run/City.h"

#include <cmath>

RunTally::RunTally() {
    QEventMgr::I().addEvent(GameEvent::GAME_SKILL_START, this, QEventCallback1([this](const QEventArgPtr& d) {
                                const nlohmann::json j = d ? d->ToJson() : nlohmann::json();
                                if (j.is_object() && j.contains("skType") && j["skType"].is_number_integer())
                                    _skills.push_back(j["skType"].get<int>());
                            }));
}

// The callback captures this, so it has to be unregistered before the object goes.
RunTally::~RunTally() { QEventMgr::I().removeAllEvent(this); }

void RunTally::Clear() {
    _mode = GameStartMode::UMM;
    _seconds = 0;
    _skills.clear();
}

void RunTally::AfterFrame() {
    if (BattleMgr::I().Status == BattleStatus::RUNNING) _seconds += City::DELTA_TIME;
}

std::string RunTally::Line(int run, const BattleResult& result) const {
    nlohmann::ordered_json j;
    j["run"] = run;
    j["city"] = result.city;
    j["coin"] = result.coin;
    j["distance"] = result.distance;
    j["drops"] = result.drops;
    j["damages"] = RecordJson::Write(result.damages);
    j["startMode"] = static_cast<int>(_mode);
    // Rounded to milliseconds: 12.34567 gives 12346 / 1000 = 12.346.
    j["time"] = std::round(_seconds * 1000) / 1000;
    j["skills"] = _skills;
    return j.dump();
}
