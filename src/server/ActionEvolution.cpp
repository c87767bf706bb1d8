/*
 * Reads an attribute type and a free flag, then has CompUpgrade perform the upgrade. Both
 * arguments are required: a missing flag makes the whole request unreadable and is not taken as
 * false.
 */
#include "server/ActionEvolution.h"

#include "server/ActionCommon.h"
#include "server/CompUpgrade.h"

std::optional<ActionEvolution::MessageData> ActionEvolution::MessageData::From(const ActionArgs& args) {
    std::optional<int> type = args.Int(0);
    std::optional<bool> free = args.Bool(1);
    if (!type || !free) return std::nullopt;
    MessageData m;
    m.type = *type;
    m.free = *free;
    return m;
}

void ActionEvolution::TakeAction(const MessageData& message) {
    ActionCommon::Run(
        EVENT, Response{},
        [&](LocalUser& user, Response& r) {
            return user.Extra().GetComp<CompUpgrade>().Evolution(user, message.type, message.free, r);
        },
        [&](LocalUser&, Response& r) { r.type = message.type; });
}
