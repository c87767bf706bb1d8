// The shop and the gift pop-up through their windows: prices and amounts, one purchase per tap,
// the egg bought once, coins flying on a gold purchase, and the gift paid only for a watched video.
#include "MetaScreensFixture.h"

#include "table/GameCfg.h"
#include "table/TableItem.h"
#include "table/TableShop.h"
#include "ui/GiftItem.h"
#include "ui/GiftUI.h"
#include "ui/GoldPool.h"
#include "ui/ShopItem.h"
#include "ui/ShopUI.h"

namespace {

class ShopAndGift : public MetaScreens {
protected:
    // Reads the server's own record, not the client's copy, so a price taken only on the client
    // would not pass.
    static int64_t ServerDiamonds() { return LocalData::I().data()->Info().Diamond; }
    // EffectManager takes ownership of the pool. The returned pointer only observes it and is
    // valid until another gold flight is set or the manager drops this one.
    GoldPool* WatchCoins() {
        auto pool = std::make_unique<GoldPool>();
        GoldPool* coins = pool.get();
        EffectManager::I().SetGoldFlight(std::move(pool));
        return coins;
    }
};

// The shop's cells follow the table's order, so items[0] is row 1 and items[2] is row 3. The type
// controller's page is the row's type less one: type 1 shows page 0, type 2 shows page 1.
TEST_F(ShopAndGift, TheEggIsBoughtOnceAndStaysBoughtAndGoldIsBoughtOncePerTap) {
    LogIn({"addGem 5000"});
    auto* shop = Open<ShopUI>(UIId::Shop);
    ASSERT_NE(shop, nullptr);
    ShopItem* egg = shop->items[0];
    ShopItem* gold = shop->items[2];
    // The two type checks stop the test at once if the table changes, since everything below
    // relies on row 1 being an egg and row 3 being gold.
    ASSERT_EQ(DataCache::I().GetById<TableShop>(1)->type, 1);
    ASSERT_EQ(DataCache::I().GetById<TableShop>(3)->type, 2);
    EXPECT_EQ(egg->typeCtr->selectedIndex(), 0);
    EXPECT_EQ(gold->typeCtr->selectedIndex(), 1);
    EXPECT_EQ(egg->btnBuy->title(), Util::NumberToString(DataCache::I().GetById<TableShop>(1)->price));
    EXPECT_EQ(gold->txtGold->text(), "1000") << "no upgrade yet: the fixed amount";

    GoldPool* coins = WatchCoins();
    const int64_t gems = ServerDiamonds();
    DoubleTap(egg->btnBuy);
    Step(3);
    EXPECT_EQ(Count(GameEvent::NetBuyGoodsRep), 1);
    EXPECT_EQ(ServerDiamonds(), gems - DataCache::I().GetById<TableShop>(1)->price);
    EXPECT_EQ(egg->buyCtr->selectedIndex(), 1);
    EXPECT_NE(ClientData::I().GetEggInfo(DataCache::I().GetById<TableShop>(1)->get), nullptr);

    // This zero is also the baseline for the gold purchase: the coins counted after it can only
    // come from that one.
    EXPECT_EQ(coins->activeCount(), 0u) << "no coins for an egg";
    const int64_t goldBefore = ClientData::I().Gold;
    const int64_t gemsBefore = ServerDiamonds();
    DoubleTap(gold->btnBuy);
    // The coins are counted two frames after the taps, while they are still in the air. Two
    // flights, one for each tap, would double the number.
    Step(2);
    EXPECT_EQ(coins->activeCount(), size_t(GoldPool::COINS_PER_FLIGHT)) << "one flight of coins to the counter";
    Step(3);
    // The count runs on from the egg's purchase: one answer for the egg and one for the gold make
    // 2.
    EXPECT_EQ(Count(GameEvent::NetBuyGoodsRep), 2);
    EXPECT_EQ(ServerDiamonds(), gemsBefore - DataCache::I().GetById<TableShop>(3)->price);
    EXPECT_EQ(ClientData::I().Gold, goldBefore + 1000);

    // The shop must really close first, or Open would find the old window still showing and prove
    // nothing about a fresh opening.
    ui.HideUI(UIId::Shop);
    Step(12);
    shop = Open<ShopUI>(UIId::Shop);
    EXPECT_EQ(shop->items[0]->buyCtr->selectedIndex(), 1) << "still bought on a later opening";
}

TEST_F(ShopAndGift, TheGiftShowsItsRewardsAndPaysOnceForAWatchedVideoOnly) {
    LogIn();
    // The gift list comes with the server's answer, so some frames must pass before it is read.
    NetUtils::CheckGiftInfo();
    Step(3);
    // A copy, because claiming makes the client ask for the gift again, and the checks below need
    // the amounts of this offer.
    const std::vector<RewardInfo> gifts = ClientData::I().giftList;
    ASSERT_FALSE(gifts.empty());
    auto* gift = Open<GiftUI>(UIId::Gift);
    ASSERT_NE(gift, nullptr);
    // The window has a fixed set of cells. Those past the end of the gift list must be hidden.
    for (size_t i = 0; i < gift->giftItemList.size(); ++i)
        EXPECT_EQ(gift->giftItemList[i]->visible(), i < gifts.size()) << i;
    ASSERT_EQ(gifts[0].type, RewardType::Gold) << "a gift starts with its gold";
    EXPECT_EQ(gift->giftItemList[0]->title(), "x" + Util::NumberToString(double(gifts[0].num)));

    const int64_t gold = ClientData::I().Gold;
    WatchVideoFrom(gift->GetButton("btn_go"), false);
    Step(5);
    EXPECT_TRUE(ui.CheckUIOpen(UIId::Gift)) << "a video closed early pays nothing";
    EXPECT_EQ(Count(GameEvent::NetRewardRep), 0);

    // The gift was already asked for above, so only a rise over this count shows a refresh after
    // the claim.
    const int checks = Count(GameEvent::NetCheckGiftRep);
    WatchVideoFrom(gift->GetButton("btn_go"), true);
    Step(12);
    EXPECT_EQ(Count(GameEvent::NetRewardRep), 1);
    EXPECT_FALSE(ui.CheckUIOpen(UIId::Gift));
    EXPECT_GT(Count(GameEvent::NetCheckGiftRep), checks) << "the main screen's gift button is refreshed";
    // At least the first reward's gold must arrive. The check leaves room for more, as a gift can
    // hold several rewards.
    EXPECT_GE(ClientData::I().Gold, gold + gifts[0].num);
}

// This test has no fixture, so it loads the tables and the package itself and removes them at the
// end. The extension has to be set before the object is created, or the cast to GiftItem would
// fail.
TEST(GiftItemView, ItemsAndGoldAreShownAndOtherRewardsLeaveTheLabel) {
    DataCache::I().LoadAllNow(MEGA_SOURCE_DIR "/data");
    UIPackage::AddPackage("Common", "ui");
    UIPackage::SetExtension<GiftItem>(GiftItem::URL);
    auto* item = dynamic_cast<GiftItem*>(UIPackage::CreateObjectFromURL(GiftItem::URL));
    ASSERT_NE(item, nullptr);
    const TableItem& food = DataCache::I().GetTable<TableItem>().front();
    item->SetGift({RewardType::Item, food.id, 3});
    EXPECT_EQ(item->title(), "x3");
    EXPECT_EQ(item->icon(), std::string(GameCfg::ITEM_ICON_PATH) + food.pic);
    item->SetGift({RewardType::Gold, 1500, 1500});
    EXPECT_EQ(item->title(), "x1.5k");
    EXPECT_EQ(item->icon(), GameCfg::GOLD_ICON_PATH);
    // A diamond reward leaves the title as the gold call before it set it, so the order of these
    // calls matters.
    item->SetGift({RewardType::Diamond, 50, 50});
    EXPECT_EQ(item->title(), "x1.5k");
    // The item was never added to a parent, so the test owns it and deletes it before its package
    // is removed.
    delete item;
    UIPackage::ClearExtensions();
    UIPackage::RemoveAllPackages();
}

}  // namespace
