/*
 * Describes the upgrade request, which takes the attribute type first and the free flag second;
 * the flag is text such as "True", not a number.
 */
#pragma once
#include "server/ActionArgs.h"
#include "server/S2CResponses.h"

#include <optional>

// One upgrade of an attribute.
class ActionEvolution {
public:
    struct MessageData : NetMessageBase {
        int type = 0;  // an EvolutionType
        bool free = false;
        static std::optional<MessageData> From(const ActionArgs& args);
    };
    using Response = S2CEvolutionResponse;
    static constexpr const char* EVENT = "NetEvolutionRep";

    static void TakeAction(const MessageData& message);
};
