#pragma once
#include "records/IntMap.h"
#include "server/ActionArgs.h"
#include "server/S2CResponses.h"

#include <optional>
#include <vector>

// Settles a finished run: gold, drops, the destroyed buildings and the city's best distance.
class ActionBattleOver {
public:
    struct MessageData : NetMessageBase {
        int cityId = 0;
        int coin = 0;
        int distance = 0;
        std::vector<int> drops;
        IntMap damages;
        // The one argument is the run's result as its JSON object.
        static std::optional<MessageData> From(const ActionArgs& args);
    };
    using Response = S2CBattleOverResponse;
    static constexpr const char* EVENT = "NetBattleOverRep";

    static void TakeAction(const MessageData& message);
};
