/*
 * Reads a city id and lets CompBattle start a run there, answering with the run counters.
 */
#include "server/ActionBattleStart.h"

#include "server/ActionCommon.h"
#include "server/CompBattle.h"

std::optional<ActionBattleStart::MessageData> ActionBattleStart::MessageData::From(const ActionArgs& args) {
    std::optional<int> cityId = args.Int(0);
    if (!cityId) return std::nullopt;
    MessageData m;
    m.cityId = *cityId;
    return m;
}

void ActionBattleStart::TakeAction(const MessageData& message) {
    ActionCommon::Run(
        EVENT, Response{},
        [&](LocalUser& user, Response& r) {
            return user.Extra().GetComp<CompBattle>().BattleStart(user, message.cityId, r);
        },
        [&](LocalUser& user, Response& r) {
            // This step runs only once BattleStart has returned true, so the counters are the ones
            // left by that call; a failed start skips them.
            const CompBattle& battle = user.Extra().GetComp<CompBattle>();
            r.cityId = message.cityId;
            r.gameTimes = battle.gameTotal;
            r.finishedTimes = battle.finishedTotal;
        });
}
