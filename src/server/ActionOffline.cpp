/*
 * Reads the doubling flag and has CompOffline pay the gold. The flag is the only argument; hand
 * keeps its default. The last step is empty, so nothing is added to the answer on success.
 */
#include "server/ActionOffline.h"

#include "server/ActionCommon.h"
#include "server/CompOffline.h"

std::optional<ActionOffline::MessageData> ActionOffline::MessageData::From(const ActionArgs& args) {
    std::optional<bool> isDouble = args.Bool(0);
    if (!isDouble) return std::nullopt;
    MessageData m;
    m.isDouble = *isDouble;
    return m;
}

void ActionOffline::TakeAction(const MessageData& message) {
    ActionCommon::Run(
        EVENT, Response{},
        [&](LocalUser& user, Response&) {
            return user.Extra().GetComp<CompOffline>().GetOfflineGold(user, message.hand, message.isDouble);
        },
        [](LocalUser&, Response&) {});
}
