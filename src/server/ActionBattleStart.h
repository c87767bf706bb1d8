/*
 * Describes the request that starts a run: From needs a readable city id, and TakeAction sends its
 * answer under the EVENT name.
 */
#pragma once
#include "server/ActionArgs.h"
#include "server/S2CResponses.h"

#include <optional>

// Counts a started run.
class ActionBattleStart {
public:
    struct MessageData : NetMessageBase {
        int cityId = 0;
        static std::optional<MessageData> From(const ActionArgs& args);
    };
    using Response = S2CBattleStartResponse;
    static constexpr const char* EVENT = "NetBattleStartRep";

    static void TakeAction(const MessageData& message);
};
