/*
 * Draws one city of the path from cfg, cityIndex and listIndex, which the owner must set before
 * calling UpdateMode. UpdateMode checks the row against ClientData to choose the state page, the
 * line to the next city and whether the spines show; HideSpines takes down what ShowCurrent put
 * up. The static hasSelect is shared by all cells, so the automatic selection happens once.
 */
#include "ui/CityCell.h"

#include "client/ClientData.h"
#include "run/City.h"
#include "table/DataCache.h"
#include "table/GameCfg.h"
#include "table/TableMonster.h"
#include "ui/CommonSpine.h"
#include "ui/MonsterSpine.h"

bool CityCell::hasSelect = false;

namespace {
void SetPage(Controller* c, int page) {
    if (c) c->SetSelectedIndex(page);
}
}  // namespace

void CityCell::OnConstruct() {
    GButton::OnConstruct();
    state = GetController("state");
    lineDown = GetController("line_down");
    lineLeft = GetController("line_left");
    lineRight = GetController("line_right");
    button = GetController("button");
    monsterSpine = GetChildAs<MonsterSpine>("monsterSpine");
    fireSpine = GetChildAs<CommonSpine>("commonSpine");
    AddClick([this] {
        if (callBack && cfg) callBack(cfg);
    });
}

Controller* CityCell::NextCityLine() const {
    // Three cities make a row, so a multiple of 3 ends it and its line goes down. City 4 gives (4
    // - 1) / 3 = 1, which is odd, so its line goes left; city 7 gives 2, so its line goes right.
    const int a = cityIndex % 3;
    if (a == 0) return lineDown;
    return (cityIndex - a) / 3 % 2 == 1 ? lineLeft : lineRight;
}

void CityCell::UpdateMode() {
    // A reused cell may still show the line of another city, and the last city sets none below.
    for (Controller* line : {lineDown, lineLeft, lineRight}) SetPage(line, NO_LINE);
    SetTitle(std::to_string(cityIndex));
    if (!cfg) return;
    SetIcon(std::string(GameCfg::CITY_ICON_PATH) + cfg->icon);
    const ClientData& cd = ClientData::I();
    if (DataCache::I().GetById<TableMap>(cfg->id + 1))
        SetPage(NextCityLine(), cd.GetCityInfo(cfg->id + 1) ? LINE_UNLOCKED : LINE_LOCKED);
    if (cfg->id != cd.CurCityId) {
        HideSpines();
        const CityInfo* info = cd.GetCityInfo(cfg->id);
        SetPage(state, !info ? LOCKED : info->success ? CLEARED : OPEN);
        return;
    }
    if (!hasSelect) {
        if (auto* owner = dynamic_cast<GList*>(parent()); owner && listIndex >= 0) owner->SetSelectedIndex(listIndex);
        else SetSelected(true);
        // No tap has happened here, so the owner is told directly which city is chosen.
        if (callBack) callBack(cfg);
        hasSelect = true;
    }
    SetPage(state, CURRENT);
    ShowCurrent();
}

void CityCell::ShowCurrent() {
    if (monsterSpine) {
        monsterSpine->SetVisible(true);
        if (const TableMonster* monster = DataCache::I().GetById<TableMonster>(ClientData::I().CurMonsterId))
            monsterSpine->ShowSpine(monster->spine, monster->dir, MONSTER_SCALE, true);
    }
    if (fireSpine) {
        fireSpine->ShowSpine(City::RES_SPINE_CITY_FIRE, 100.0f, nullptr, true);
        fireSpine->Play("animation");
    }
}

void CityCell::HideSpines() {
    if (fireSpine) fireSpine->RemoveSpine();
    if (monsterSpine) {
        monsterSpine->RemoveSpine();
        monsterSpine->SetVisible(false);
    }
}
