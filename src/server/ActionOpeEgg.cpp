/*
 * Reads an egg id and an operation number, in that order, and leaves it to CompEgg to carry the
 * operation out. Both values are repeated in the answer after a success, so the receiver can tell
 * which operation it belongs to.
 */
#include "server/ActionOpeEgg.h"

#include "server/ActionCommon.h"
#include "server/CompEgg.h"

std::optional<ActionOpeEgg::MessageData> ActionOpeEgg::MessageData::From(const ActionArgs& args) {
    std::optional<int> eggId = args.Int(0);
    std::optional<int> opeType = args.Int(1);
    if (!eggId || !opeType) return std::nullopt;
    MessageData m;
    m.eggId = *eggId;
    m.opeType = *opeType;
    return m;
}

void ActionOpeEgg::TakeAction(const MessageData& message) {
    ActionCommon::Run(
        EVENT, Response{},
        [&](LocalUser& user, Response& r) {
            return user.Extra().GetComp<CompEgg>().OpeEgg(user, message.eggId, message.opeType, r);
        },
        [&](LocalUser&, Response& r) {
            r.opeType = message.opeType;
            r.eggId = message.eggId;
        });
}
