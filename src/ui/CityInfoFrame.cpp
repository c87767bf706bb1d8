/*
 * Fills the frame from a city's row and keeps the row's id for the button, which hands it to
 * onTravel; until UpdateCityInfo has run, the id is 0 and a click does nothing.
 */
#include "ui/CityInfoFrame.h"

#include "client/ClientData.h"
#include "table/DataCache.h"
#include "table/GameCfg.h"

void CityInfoFrame::OnConstruct() {
    txtIndex = GetChildAs<GTextField>("txt_index");
    state = GetController("state");
    btnWreck = GetChildAs<GButton>("btn_wreck");
    if (btnWreck)
        btnWreck->AddClick([this] {
            if (onTravel && cityId) onTravel(cityId);
        });
}

void CityInfoFrame::UpdateCityInfo(const TableMap& row) {
    cityId = row.id;
    SetIcon(std::string(GameCfg::CITY_ICON_PATH) + row.pic);
    SetTitle(row.cityname);
    if (txtIndex) txtIndex->SetText(std::to_string(DataCache::I().GetIndexById<TableMap>(row.id) + 1));
    const ClientData& cd = ClientData::I();
    // The current city is tested first, since its city info would otherwise make it UNLOCKED.
    if (state) state->SetSelectedIndex(row.id == cd.CurCityId ? CURRENT : cd.GetCityInfo(row.id) ? UNLOCKED : LOCKED);
}
