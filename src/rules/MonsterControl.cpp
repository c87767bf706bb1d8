/*
 * Picks a monster's food list by level; levels below 2 read food1 and levels above 4 read food5,
 * so no level is out of range.
 */
#include "rules/MonsterControl.h"

#include "table/DataCache.h"

const std::vector<int>* MonsterControl::GetUpgradeCost(int monsterId, int level) {
    const TableMonster* row = DataCache::I().GetById<TableMonster>(monsterId);
    if (!row) return nullptr;
    if (level < 2) return &row->food1;
    switch (level) {
        case 2: return &row->food2;
        case 3: return &row->food3;
        case 4: return &row->food4;
        default: return &row->food5;
    }
}
