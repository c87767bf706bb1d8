/*
 * Shows a city or the gift according to the id given to SetCityInfo, and keeps that id so OnTouch
 * can choose what a tap does. The "open" controller links the two: SetCityInfo sets its page, and
 * OnTouch reads it back to ignore taps on a locked city.
 */
#include "ui/CityGet.h"

#include "client/ClientData.h"
#include "client/NetUtils.h"
#include "core/QLog.h"
#include "table/DataCache.h"
#include "table/GameCfg.h"
#include "table/TableMap.h"
#include "ui/CompLookup.h"
#include "ui/UIManager.h"

namespace {
constexpr int kOpen = 0;
constexpr int kLocked = 1;
}  // namespace

void CityGet::OnConstruct() {
    GButton::OnConstruct();
    ctr = CompLookup::Ctrl(this, "open");
    textGift = CompLookup::Typed<GTextField>(this, "n3", "text field");
    AddClick([this] { OnTouch(); });
}

void CityGet::SetCityInfo(int id) {
    cityId = id;
    if (id == GIFT) {
        SetIcon(icon_gift);
        if (textGift) textGift->SetText("   Gift");
        SetTitle("");
        SetVisible(true);
        // The gift has no lock. Without this, a button that showed a locked city before would keep
        // that page and OnTouch would ignore the tap.
        if (ctr) ctr->SetSelectedIndex(kOpen);
        return;
    }
    const TableMap* row = DataCache::I().GetById<TableMap>(id);
    if (!row) {
        QLog::Log("城市id 为空 ：{0}", id);
        SetIcon("");
        SetTitle("");
        SetVisible(false);
        return;
    }
    SetIcon(GameCfg::CITY_ICON_PATH + row->unlock);
    if (textGift) textGift->SetText("No");
    // The table index counts from 0, so index 4 is shown as city 5.
    SetTitle(std::to_string(DataCache::I().GetIndexById<TableMap>(id) + 1));
    SetVisible(true);
    if (ctr) ctr->SetSelectedIndex(ClientData::I().GetCityInfo(id) ? kOpen : kLocked);
}

void CityGet::OnTouch() {
    if (ctr && ctr->selectedIndex() == kLocked) return;
    if (cityId == GIFT) UIManager::I().ShowUI(UIId::Gift);
    else if (cityId == ClientData::I().CurCityId) UIManager::I().ReturnToMain();
    else NetUtils::ChangeCity(cityId);
}
