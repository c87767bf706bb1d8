/*
 * Turns a level-up request into a call on the user's CompMonster and fills the reply with the
 * resulting level.
 */
#include "server/ActionUpgradeMonter.h"

#include "server/ActionCommon.h"
#include "server/CompMonster.h"

// Without an integer at position 0 there is no message.
std::optional<ActionUpgradeMonter::MessageData> ActionUpgradeMonter::MessageData::From(const ActionArgs& args) {
    std::optional<int> monsterId = args.Int(0);
    if (!monsterId) return std::nullopt;
    MessageData m;
    m.monsterId = *monsterId;
    return m;
}

// Both lambdas capture message by reference, so they must not outlive this call.
void ActionUpgradeMonter::TakeAction(const MessageData& message) {
    ActionCommon::Run(
        EVENT, Response{},
        [&](LocalUser& user, Response& r) {
            return user.Extra().GetComp<CompMonster>().UpgradeMonster(user, message.monsterId, r);
        },
        [&](LocalUser& user, Response& r) {
            r.monsterId = message.monsterId;
            // An id that is not owned gives null here, and r.level keeps its default.
            if (const MonsterInfo* m = user.Extra().GetComp<CompMonster>().GetMonsterInfo(message.monsterId))
                r.level = m->level;
        });
}
