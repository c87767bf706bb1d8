#pragma once
#include "server/ActionArgs.h"
#include "server/S2CResponses.h"

#include <optional>

// Opens an incubator, or starts, speeds up, hatches or shares an egg.
class ActionOpeEgg {
public:
    struct MessageData : NetMessageBase {
        int eggId = 0;
        int opeType = 0;
        static std::optional<MessageData> From(const ActionArgs& args);
    };
    using Response = S2CEggResponse;
    static constexpr const char* EVENT = "NetEggRep";

    static void TakeAction(const MessageData& message);
};
