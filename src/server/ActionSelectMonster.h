/*
 * Declares the request that switches the running monster: From turns the arguments into a
 * MessageData or nothing, TakeAction takes that message, and Response types the reply.
 */
#pragma once
#include "server/ActionArgs.h"
#include "server/S2CResponses.h"

#include <optional>

// Chooses the monster that runs.
class ActionSelectMonster {
public:
    struct MessageData : NetMessageBase {
        int monsterId = 0;
        static std::optional<MessageData> From(const ActionArgs& args);
    };
    using Response = S2CChangeMonsterResponse;
    static constexpr const char* EVENT = "NetChangeMonsterRep";

    static void TakeAction(const MessageData& message);
};
