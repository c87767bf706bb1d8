#pragma once
#include "server/ActionArgs.h"
#include "server/NetMessageBase.h"

#include <optional>

// Acknowledges a user message, or marks a monster or egg as seen. It has no answer of its own.
class ActionMsgRead {
public:
    struct MessageData : NetMessageBase {
        int msgId = 0;
        int type = 0;  // a MsgType
        static std::optional<MessageData> From(const ActionArgs& args);
    };

    static void TakeAction(const MessageData& message);
};
