/*
 * Fills the label from one reward, reading value as an item id for items and num as the count for
 * both shown types.
 */
#include "ui/GiftItem.h"

#include "core/Util.h"
#include "table/DataCache.h"
#include "table/GameCfg.h"
#include "table/TableItem.h"

void GiftItem::SetGift(const RewardInfo& reward) {
    if (reward.type == RewardType::Item) {
        const TableItem* row = DataCache::I().GetById<TableItem>(int(reward.value));
        // An item missing from the table gets an empty icon but still shows its count.
        SetIcon(row ? std::string(GameCfg::ITEM_ICON_PATH) + row->pic : "");
        SetTitle("x" + std::to_string(reward.num));
    } else if (reward.type == RewardType::Gold) {
        SetIcon(GameCfg::GOLD_ICON_PATH);
        // Gold goes through the game's number formatting, while item counts are printed digit by
        // digit.
        SetTitle("x" + Util::NumberToString(double(reward.num)));
    }
}
