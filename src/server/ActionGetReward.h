#pragma once
#include "server/ActionArgs.h"
#include "server/S2CResponses.h"

#include <optional>
#include <string>

// Pays a reward: the doubled or multiplied run reward, the gift, a shared egg, or video diamonds.
class ActionGetReward {
public:
    struct MessageData : NetMessageBase {
        int rewardType = 0;  // a RecieveRewardType
        std::string ext;
        static std::optional<MessageData> From(const ActionArgs& args);
    };
    using Response = S2CRewardResponse;
    static constexpr const char* EVENT = "NetRewardRep";

    static void TakeAction(const MessageData& message);
};
