/*
 * Reads a monster id and asks CompMonster to switch to it. The lambdas capture the message by
 * reference, which works because the shared steps call them before TakeAction returns.
 */
#include "server/ActionSelectMonster.h"

#include "server/ActionCommon.h"
#include "server/CompMonster.h"

std::optional<ActionSelectMonster::MessageData> ActionSelectMonster::MessageData::From(const ActionArgs& args) {
    std::optional<int> monsterId = args.Int(0);
    if (!monsterId) return std::nullopt;
    MessageData m;
    m.monsterId = *monsterId;
    return m;
}

void ActionSelectMonster::TakeAction(const MessageData& message) {
    ActionCommon::Run(
        EVENT, Response{},
        [&](LocalUser& user, Response& r) {
            return user.Extra().GetComp<CompMonster>().ChangeMonster(user, message.monsterId, r);
        },
        [&](LocalUser&, Response& r) { r.monsterId = message.monsterId; });
}
