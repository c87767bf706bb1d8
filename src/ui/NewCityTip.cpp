/*
 * Fills the pop-up from a DataMsgInfo whose etcId is the cleared city, and marks that message as
 * read. OnShown looks up both this city and the id after it to choose between the next and the
 * last page. The go button requests the city change and closes without waiting for the answer.
 */
#include "ui/NewCityTip.h"

#include "client/ClientData.h"
#include "client/NetUtils.h"
#include "run/City.h"
#include "table/DataCache.h"
#include "table/GameCfg.h"
#include "table/TableMap.h"
#include "ui/CommonSpine.h"
#include "ui/WindowParam.h"

void NewCityTip::OnInit() {
    UIWindow::OnInit();
    cityId = GetTextField("txt_white_id");
    unlockCity = GetTextField("txt_gray_id");
    clearance = getController("c1");
    iconCity = GetLoader("icon_city");
    bgSpine = _commonSpine;
    AddButtonEvent("btn_go", EventCallback0([this] { OnTouchGo(); }));
    // With no further city there is nowhere to go: this button only closes.
    AddButtonEvent("btn_ok", EventCallback0([this] { CloseSelf(); }));
}

void NewCityTip::OnShown() {
    const DataMsgInfo* msg = WindowParam<DataMsgInfo>(_initParam);
    if (!msg) return;
    const int id = msg->etcId;
    // The numbers shown are table positions, not ids: index 2 shows 3 as cleared and 4 as
    // unlocked.
    const int position = DataCache::I().GetIndexById<TableMap>(id) + 1;
    if (cityId) cityId->SetText(std::to_string(position));
    if (DataCache::I().GetById<TableMap>(id)) {
        if (clearance) clearance->SetSelectedIndex(NEXT_PAGE);
        if (unlockCity) unlockCity->SetText(std::to_string(position + 1));
        if (bgSpine) {
            bgSpine->ShowSpine(City::RES_SPINE_NEWCITY, false, nullptr, true);
            bgSpine->Play("animation");
        }
    } else if (clearance) {
        clearance->SetSelectedIndex(LAST_PAGE);
    }
    // This lookup has the last word on the page: the final city has a row of its own but none at
    // id + 1, so it ends on LAST_PAGE. It relies on city ids without gaps.
    if (const TableMap* next = DataCache::I().GetById<TableMap>(id + 1)) {
        if (iconCity) iconCity->SetURL(std::string(GameCfg::CITY_ICON_PATH) + next->unlock);
    } else if (clearance) {
        clearance->SetSelectedIndex(LAST_PAGE);
    }
    ClientData::I().ReadMsg(msg->id);
}

void NewCityTip::OnTouchGo() {
    if (bgSpine) bgSpine->HideSpine();
    NetUtils::ChangeCity(ClientData::I().CurCityId + 1);
    CloseSelf();
}
