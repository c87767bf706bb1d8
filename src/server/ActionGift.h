#pragma once
#include "server/ActionArgs.h"
#include "server/S2CResponses.h"

#include <optional>

// Answers the gift offer, drawing a new one when enough runs were started.
class ActionGift {
public:
    struct MessageData : NetMessageBase {
        static std::optional<MessageData> From(const ActionArgs&) { return MessageData{}; }
    };
    using Response = S2CGiftResponse;
    static constexpr const char* EVENT = "NetCheckGiftRep";

    static void TakeAction();
    static void TakeAction(const MessageData&) { TakeAction(); }
};
