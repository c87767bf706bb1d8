/*
 * Sells one article per call: BuyGoods looks up its table row, runs the checks, delivers and then
 * charges. Refusals are written into the response and leave the user's balance as it was. Egg
 * articles are recorded in buyGoods, which blocks buying them again.
 */
#include "server/CompShop.h"

#include "core/StrFormat.h"
#include "rules/ShopControl.h"
#include "server/CompEgg.h"
#include "server/CompUpgrade.h"
#include "server/LocalUser.h"
#include "table/DataCache.h"

#include <algorithm>

namespace {

constexpr int COST_GOLD = 1;
constexpr int COST_DIAMOND = 2;

}  // namespace

bool CompShop::BuyGoods(LocalUser& user, int goodsId, NetMessageBase& response) {
    const TableShop* row = DataCache::I().GetById<TableShop>(goodsId);
    if (!row) {
        response.SetActionError(2, StrFormat("商品id不存在：{0}", goodsId), false);
        return false;
    }
    const bool isEgg = row->type == static_cast<int>(ShopItemType::Egg);
    const bool isGold = row->type == static_cast<int>(ShopItemType::Gold);
    // An article the rules cannot deliver or charge is a data error, not a purchase.
    if ((!isEgg && !isGold) || (row->costtype != COST_GOLD && row->costtype != COST_DIAMOND)) {
        response.SetActionError(2, "", false);
        return false;
    }
    // Gold packs are never recorded by a purchase, so this stops repeated eggs only.
    if (std::find(buyGoods.begin(), buyGoods.end(), row->id) != buyGoods.end()) {
        response.SetActionError(1, "已经购买，请勿重复购买", false);
        return false;
    }
    const bool diamonds = row->costtype == COST_DIAMOND;
    const std::int64_t balance = diamonds ? user.Info().Diamond : user.Info().Gold;
    if (balance < row->price) {
        if (diamonds) response.SetActionError(10004, "钻石不足", false);
        else response.SetActionError(10001, "金币不足", false);
        return false;
    }
    if (isEgg) {
        // Unlocking can still fail here, which is why the price is taken only after it succeeds.
        if (!user.Extra().GetComp<CompEgg>().UnlockEgg(user, row->get, DataChangeReason::GOLD, false)) {
            response.SetActionError(1, "已拥有该怪兽蛋", false);
            return false;
        }
        if (AddBuyGoods(row->id)) user.ChangedProperty(PropertyType::Shop, GetClientInfo());
    } else {
        // The size of a gold pack follows the user's highest upgrade, not the table row.
        const auto [type, level] = ShopControl::HighestUpgrade(user.Extra().GetComp<CompUpgrade>().upgrades);
        user.ChangedProperty(PropertyType::Gold, ShopControl::CalRewardGold(type, level));
    }
    // A pack priced in gold has been credited by now, but the balance test above used the amount
    // before that credit. Widening first makes the negation a signed 64-bit one.
    user.ChangedProperty(diamonds ? PropertyType::Diamond : PropertyType::Gold, -static_cast<std::int64_t>(row->price));
    return true;
}

bool CompShop::AddBuyGoods(int id) {
    if (std::find(buyGoods.begin(), buyGoods.end(), id) != buyGoods.end()) return false;
    buyGoods.push_back(id);
    return true;
}
