/*
 * Reads a monster id and a slot index, in that order, and lets CompMonster do the feeding. The
 * index is passed on as received and is not copied to the answer here, which names just the
 * monster.
 */
#include "server/ActionFeed.h"

#include "server/ActionCommon.h"
#include "server/CompMonster.h"

std::optional<ActionFeed::MessageData> ActionFeed::MessageData::From(const ActionArgs& args) {
    std::optional<int> monsterId = args.Int(0);
    std::optional<int> index = args.Int(1);
    if (!monsterId || !index) return std::nullopt;
    MessageData m;
    m.monsterId = *monsterId;
    m.index = *index;
    return m;
}

void ActionFeed::TakeAction(const MessageData& message) {
    ActionCommon::Run(
        EVENT, Response{},
        [&](LocalUser& user, Response& r) {
            return user.Extra().GetComp<CompMonster>().FeedMonster(user, message.monsterId, message.index, r);
        },
        [&](LocalUser&, Response& r) { r.monsterId = message.monsterId; });
}
