#pragma once
#include "server/ActionArgs.h"
#include "server/S2CResponses.h"

#include <optional>

// Collects the offline gold (doubled after a video).
class ActionOffline {
public:
    struct MessageData : NetMessageBase {
        bool hand = true;  // always a collect by the player
        bool isDouble = false;
        static std::optional<MessageData> From(const ActionArgs& args);
    };
    using Response = S2COfflineResponse;
    static constexpr const char* EVENT = "NetOfflineRep";

    static void TakeAction(const MessageData& message);
};
