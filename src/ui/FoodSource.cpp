/*
 * Lists where a food can be obtained and closes once a reward answer arrives. OnShown reads the
 * farthest city, then FillList builds the ordered sources and sets the item count, and RenderEntry
 * fills each entry from that stored list. A successful change of city returns to the main screen.
 */
#include "ui/FoodSource.h"

#include <algorithm>

#include "client/ClientData.h"
#include "core/GameEvent.h"
#include "rules/ItemControl.h"
#include "server/S2CResponses.h"
#include "table/DataCache.h"
#include "table/GameCfg.h"
#include "table/TableItem.h"
#include "ui/CityGet.h"
#include "ui/UIManager.h"
#include "ui/WindowParam.h"

// With sources 5, 2, 9 and 3 and farCity 5, the result is 5, 3, 2, 9. If the item is also among
// the gifts, the gift entry goes in front of them.
std::vector<int> FoodSource::SourcesOf(int itemId, int farCity) {
    std::vector<int> cities = ItemControl::GetItemFrom(itemId);
    std::sort(cities.begin(), cities.end());
    // The unlocked cities lead after the sort; among them the farthest comes first.
    const auto locked = std::find_if(cities.begin(), cities.end(), [farCity](int c) { return c > farCity; });
    // Only the unlocked part is reversed; locked cities stay ascending, so the lowest id leads
    // them.
    std::sort(cities.begin(), locked, std::greater<>());
    const auto& gifts = ClientData::I().giftList;
    // Done after sorting, so the gift marker keeps the first place whatever its value.
    if (std::any_of(gifts.begin(), gifts.end(),
                    [itemId](const RewardInfo& r) { return r.type == RewardType::Item && r.value == itemId; }))
        cities.insert(cities.begin(), CityGet::GIFT);
    return cities;
}

void FoodSource::OnInit() {
    UIWindow::OnInit();
    item = GetButton("n2");
    foodId = GetTextField("txt_foodID");
    listGetCity = GetList("list_city");
    if (listGetCity) {
        listGetCity->SetVirtual();
        listGetCity->itemRenderer = [this](int index, GObject* entry) { RenderEntry(index, entry); };
    }
    AddButtonEvent("btn_close", EventCallback0([this] { CloseSelf(); }));
    AddButtonEvent("btn_ok", EventCallback0([this] { CloseSelf(); }));
}

void FoodSource::OnShown() {
    // Read before FillList, which sorts by it.
    farCity = ClientData::I().FarestCityId;
    const int* itemId = WindowParam<int>(_initParam);
    FillList(itemId ? *itemId : 0);
    AddCustomEvent(GameEvent::NetChangeCityRep, QEventCallback1([this](const QEventArgPtr& a) { OnChangeCity(a); }));
    AddCustomEvent(GameEvent::NetRewardRep, QEventCallback0([this] { CloseSelf(); }));
}

void FoodSource::FillList(int itemId) {
    // Stored before the item count is set, because RenderEntry reads its cities from this list.
    list = SourcesOf(itemId, farCity);
    const TableItem* row = DataCache::I().GetById<TableItem>(itemId);
    if (foodId) foodId->SetText(row ? row->name : "");
    if (item) item->SetIcon(row ? GameCfg::ITEM_ICON_PATH + row->pic : "");
    if (!listGetCity) return;
    listGetCity->SetNumItems(int(list.size()));
    listGetCity->ScrollToTop();
}

void FoodSource::RenderEntry(int index, GObject* entry) {
    entry->SetScale(ENTRY_SCALE, ENTRY_SCALE);
    entry->SetSize(ENTRY_WIDTH, entry->height());
    // An index outside the current list leaves the entry's city as it was.
    if (auto* city = dynamic_cast<CityGet*>(entry); city && index >= 0 && index < int(list.size()))
        city->SetCityInfo(list[size_t(index)]);
}

void FoodSource::OnChangeCity(const QEventArgPtr& arg) {
    const auto* rep = QEventCast<S2CChangeCityResponse>(arg);
    // A refused change of city leaves this window open.
    if (rep && rep->result == 0) UIManager::I().ReturnToMain();
}
