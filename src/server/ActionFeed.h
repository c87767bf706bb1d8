#pragma once
#include "server/ActionArgs.h"
#include "server/S2CResponses.h"

#include <optional>

// Feeds one slot of a monster's level from the bag.
class ActionFeed {
public:
    struct MessageData : NetMessageBase {
        int monsterId = 0;
        int index = 0;
        static std::optional<MessageData> From(const ActionArgs& args);
    };
    using Response = S2CFeedMonsterResponse;
    static constexpr const char* EVENT = "NetFeedMonsterRep";

    static void TakeAction(const MessageData& message);
};
