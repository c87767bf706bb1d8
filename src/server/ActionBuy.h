/*
 * Describes the purchase request: From yields a message only for a readable article id, which
 * TakeAction then hands on.
 */
#pragma once
#include "server/ActionArgs.h"
#include "server/S2CResponses.h"

#include <optional>

// Buys a shop article.
class ActionBuy {
public:
    struct MessageData : NetMessageBase {
        int goodsId = 0;
        static std::optional<MessageData> From(const ActionArgs& args);
    };
    using Response = S2CBuyResponse;
    static constexpr const char* EVENT = "NetBuyGoodsRep";

    static void TakeAction(const MessageData& message);
};
