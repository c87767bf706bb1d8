/*
 * Declares the request that levels up a monster: From reads the arguments into a MessageData or
 * yields nothing, and TakeAction takes that message onward.
 */
#pragma once
#include "server/ActionArgs.h"
#include "server/S2CResponses.h"

#include <optional>

// Raises a fully fed monster by one level.
class ActionUpgradeMonter {
public:
    struct MessageData : NetMessageBase {
        int monsterId = 0;
        static std::optional<MessageData> From(const ActionArgs& args);
    };
    using Response = S2CUpgradeMonsterResponse;
    static constexpr const char* EVENT = "NetUpgradeMonsterRep";

    static void TakeAction(const MessageData& message);
};
