/*
 * Describes the city change request, whose single argument is the city id; without a readable one
 * From gives no message to act on.
 */
#pragma once
#include "server/ActionArgs.h"
#include "server/S2CResponses.h"

#include <optional>

// Moves the next runs to another unlocked city.
class ActionCity {
public:
    struct MessageData : NetMessageBase {
        int cityId = 0;
        static std::optional<MessageData> From(const ActionArgs& args);
    };
    using Response = S2CChangeCityResponse;
    static constexpr const char* EVENT = "NetChangeCityRep";

    static void TakeAction(const MessageData& message);
};
