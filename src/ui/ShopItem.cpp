/*
 * Draws one shop article from its table row and passes a tap on the price button to whoever set
 * onBuy. The owner sets itemId first and then calls Update, which may be repeated: it starts from
 * the unbought look, fills in price, icon and name, and adds the gold amount or the egg picture by
 * row type.
 */
#include "ui/ShopItem.h"

#include <algorithm>

#include "client/ClientData.h"
#include "core/Util.h"
#include "records/ServerTypes.h"
#include "rules/ShopControl.h"
#include "table/DataCache.h"
#include "table/GameCfg.h"
#include "table/TableEgg.h"
#include "table/TableShop.h"

namespace {
constexpr int kCostGold = 1;
constexpr const char* kDiamondIcon = "ui://Common/icon_diamond";
}  // namespace

void ShopItem::OnConstruct() {
    buyCtr = GetController("buyState");
    typeCtr = GetController("type");
    btnBuy = GetChildAs<GButton>("title");
    txtGold = GetChildAs<GTextField>("txt_gold");
    itemIcon = GetChildAs<GLoader>("loader_egg");
    if (btnBuy)
        btnBuy->AddClick([this] {
            if (onBuy) onBuy(itemId);
        });
}

void ShopItem::Update() {
    // Back to page 0 first, so that a repeated draw does not keep the bought page of an earlier
    // one.
    if (buyCtr) buyCtr->SetSelectedIndex(0);
    const TableShop* row = DataCache::I().GetById<TableShop>(itemId);
    if (!row) return;
    // Row types count from 1 and pages from 0: type 1 shows page 0.
    if (typeCtr) typeCtr->SetSelectedIndex(row->type - 1);
    if (btnBuy) {
        btnBuy->SetTitle(Util::NumberToString(row->price));
        btnBuy->SetIcon(row->costtype == kCostGold ? GameCfg::GOLD_ICON_PATH : kDiamondIcon);
    }
    if (auto* label = GetChildAs<GTextField>("lbl_name")) label->SetText(row->name);
    const ClientData& cd = ClientData::I();
    if (row->type == static_cast<int>(ShopItemType::Gold)) {
        const auto [type, level] = ShopControl::HighestUpgrade(cd.upgradeDic);
        if (txtGold) txtGold->SetText(Util::NumberToString(ShopControl::CalRewardGold(type, level)));
    } else if (row->type == static_cast<int>(ShopItemType::Egg)) {
        // In an egg row, get holds the id of the egg, whose own row names the picture.
        if (const TableEgg* egg = DataCache::I().GetById<TableEgg>(row->get); egg && itemIcon)
            itemIcon->SetURL(std::string(GameCfg::EGG_ICON_PATH) + egg->pic);
        const bool bought = std::find(cd.buyGoodsDic.begin(), cd.buyGoodsDic.end(), itemId) != cd.buyGoodsDic.end();
        if (bought && buyCtr) buyCtr->SetSelectedIndex(1);
    }
}
