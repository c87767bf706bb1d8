/*
 * Reads a message id and its type and passes both to CompMessage. It does not use the shared
 * action steps, so property changes are sent whatever Read did.
 */
#include "server/ActionMsgRead.h"

#include "server/CompMessage.h"
#include "server/LocalData.h"

std::optional<ActionMsgRead::MessageData> ActionMsgRead::MessageData::From(const ActionArgs& args) {
    std::optional<int> msgId = args.Int(0);
    std::optional<int> type = args.Int(1);
    if (!msgId || !type) return std::nullopt;
    MessageData m;
    m.msgId = *msgId;
    m.type = *type;
    return m;
}

void ActionMsgRead::TakeAction(const MessageData& message) {
    LocalUser& user = LocalData::I().getUser("");
    user.Extra().GetComp<CompMessage>().Read(user, message.msgId, static_cast<MsgType>(message.type));
    user.SendPropChange();
}
