/*
 * Describes the compose request: one integer argument becomes itemId, and the outcome is sent to
 * the user under the EVENT name.
 */
#pragma once
#include "server/ActionArgs.h"
#include "server/S2CResponses.h"

#include <optional>

// Makes an item from its materials.
class ActionCompose {
public:
    struct MessageData : NetMessageBase {
        int itemId = 0;
        static std::optional<MessageData> From(const ActionArgs& args);
    };
    using Response = S2CComposeResponse;
    static constexpr const char* EVENT = "NetComposeRep";

    static void TakeAction(const MessageData& message);
};
