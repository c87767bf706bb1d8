/*
 * Lays the table's cities out in a virtual list and joins the cells, the info frame and the city
 * change request. OnInit finds the widgets and gathers the rows, OnShown subscribes and draws, and
 * RenderItem fills a cell whenever the list asks for one. A tapped cell updates the frame, the
 * frame's button starts Travel, and the reply ends the trip in OnChangeCityBack.
 */
#include "ui/CityUI.h"

#include "client/ClientData.h"
#include "client/NetUtils.h"
#include "core/GameEvent.h"
#include "core/QLog.h"
#include "server/S2CResponses.h"
#include "table/DataCache.h"
#include "ui/CityCell.h"
#include "ui/CityInfoFrame.h"
#include "ui/UIManager.h"

int CityUI::CityIndexOfPosition(int p) {
    const int r = p / PER_ROW, c = p % PER_ROW;
    // Position 3 is row 1, column 0, and maps to 3 + (2 - 0) = 5; positions 4 and 5 map to 4 and
    // 3. Even rows keep their order.
    return r % 2 == 0 ? p : PER_ROW * r + (PER_ROW - 1 - c);
}

void CityUI::OnInit() {
    UIWindow::OnInit();
    cityInfoFrame = dynamic_cast<CityInfoFrame*>(GetChildByName("city_info"));
    if (auto* comp = dynamic_cast<GComponent*>(GetChildByName("listComp"))) list = comp->GetChildAs<GList>("city_list");
    if (!list) QLog::LogError("[CityUI] has no list named:[city_list] in [listComp].");
    if (cityInfoFrame) cityInfoFrame->onTravel = [this](int cityId) { Travel(cityId); };
    for (const TableMap& row : DataCache::I().GetTable<TableMap>()) citys.push_back(&row);
}

void CityUI::OnShown() {
    // A trip left unanswered in an earlier showing must not block Travel in this one.
    changePending = false;
    AddCustomEvent(GameEvent::UIUpdateCity, QEventCallback0([this] { UpdateCityList(); }));
    AddCustomEvent(GameEvent::NetChangeCityRep,
                   QEventCallback1([this](const QEventArgPtr& a) { OnChangeCityBack(a); }));
    UpdateCityList();
}

void CityUI::UpdateCityList() {
    if (!list) return;
    list->SetVirtual();
    list->itemRenderer = [this](int p, GObject* item) { RenderItem(p, item); };
    // Whole rows: a last row that runs right to left starts at its right end, so its empty
    // places are on the left.
    const int rows = (int(citys.size()) + PER_ROW - 1) / PER_ROW;
    // Five cities give (5 + 2) / 3 = 2 rows and 6 items. Position 3 then maps to index 5, past the
    // end, and RenderItem hides it.
    list->SetNumItems(rows * PER_ROW);
    // Until a current cell has selected itself, the current city is put in the frame and scrolled
    // into view; later refreshes leave both as the player has them.
    if (CityCell::hasSelect) return;
    const int current = DataCache::I().GetIndexById<TableMap>(ClientData::I().CurCityId);
    if (current < 0 || current >= int(citys.size())) return;
    if (cityInfoFrame) cityInfoFrame->UpdateCityInfo(*citys[size_t(current)]);
    list->ScrollToView(CityIndexOfPosition(current));
}

void CityUI::RenderItem(int p, GObject* item) {
    auto* cell = dynamic_cast<CityCell*>(item);
    index = CityIndexOfPosition(p);
    if (!cell || index < 0 || index >= int(citys.size())) {
        if (item) item->SetVisible(false);
        return;
    }
    cell->SetVisible(true);
    cell->callBack = [this](const std::any& row) { OnTouchCell(row); };
    cell->cfg = citys[size_t(index)];
    cell->cityIndex = index + 1;
    cell->listIndex = p;
    // UpdateMode reads the fields set above and may call callBack at once, so it comes after them.
    cell->UpdateMode();
    cityList.insert(cell);
}

void CityUI::OnTouchCell(const std::any& row) {
    const auto* const* cfg = std::any_cast<const TableMap*>(&row);
    if (cfg && *cfg && cityInfoFrame) cityInfoFrame->UpdateCityInfo(**cfg);
}

void CityUI::Travel(int cityId) {
    if (changePending) return;
    changePending = true;
    NetUtils::ChangeCity(cityId);
}

void CityUI::OnChangeCityBack(const QEventArgPtr& arg) {
    // A failed reply clears the flag too, so the player can try again.
    changePending = false;
    const auto* rep = QEventCast<S2CChangeCityResponse>(arg);
    if (rep && rep->result == 0) UIManager::I().UIBack();
}

void CityUI::OnHideEnd() {
    for (CityCell* cell : cityList) cell->HideSpines();
    cityList.clear();
}
