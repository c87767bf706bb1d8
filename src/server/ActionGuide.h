/*
 * Describes the guide request: the single integer argument selects the guide, while the position
 * is kept by the user's component, not sent along.
 */
#pragma once
#include "server/ActionArgs.h"
#include "server/S2CResponses.h"

#include <optional>

// Advances a guide or counts a like prompt.
class ActionGuide {
public:
    struct MessageData : NetMessageBase {
        int guideType = 0;
        static std::optional<MessageData> From(const ActionArgs& args);
    };
    using Response = S2CGuideResponse;
    static constexpr const char* EVENT = "NetGuideRep";

    static void TakeAction(const MessageData& message);
};
