/*
 * Reads an article id and passes the purchase to CompShop. BuyGoods receives the response, so it
 * can add its own results, while the article id is filled in only after a successful purchase.
 */
#include "server/ActionBuy.h"

#include "server/ActionCommon.h"
#include "server/CompShop.h"

std::optional<ActionBuy::MessageData> ActionBuy::MessageData::From(const ActionArgs& args) {
    std::optional<int> goodsId = args.Int(0);
    if (!goodsId) return std::nullopt;
    MessageData m;
    m.goodsId = *goodsId;
    return m;
}

void ActionBuy::TakeAction(const MessageData& message) {
    ActionCommon::Run(
        EVENT, Response{},
        [&](LocalUser& user, Response& r) {
            return user.Extra().GetComp<CompShop>().BuyGoods(user, message.goodsId, r);
        },
        [&](LocalUser&, Response& r) { r.goodsId = message.goodsId; });
}
