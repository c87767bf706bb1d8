/*
 * Reads an item id and has CompBag compose that item. The id names the product, not a material,
 * and is copied into the answer only when ComposeItem returns true.
 */
#include "server/ActionCompose.h"

#include "server/ActionCommon.h"
#include "server/CompBag.h"

std::optional<ActionCompose::MessageData> ActionCompose::MessageData::From(const ActionArgs& args) {
    std::optional<int> itemId = args.Int(0);
    if (!itemId) return std::nullopt;
    MessageData m;
    m.itemId = *itemId;
    return m;
}

void ActionCompose::TakeAction(const MessageData& message) {
    ActionCommon::Run(
        EVENT, Response{},
        [&](LocalUser& user, Response& r) {
            return user.Extra().GetComp<CompBag>().ComposeItem(user, message.itemId, r);
        },
        [&](LocalUser&, Response& r) { r.itemId = message.itemId; });
}
