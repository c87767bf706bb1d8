/*
 * Shows a monster's skill by joining three sources: the monster row gives the gene id, the
 * player's data gives the level, and the gene row for that pair gives the texts. SetMonsterId and
 * HideText both fill the two strings and leave the drawing to Show.
 */
#include "ui/SkillTip.h"

#include "client/ClientData.h"
#include "table/DataCache.h"
#include "table/TableGene.h"
#include "table/TableMonster.h"
#include "ui/CompLookup.h"

void SkillTip::OnConstruct() { nameText = CompLookup::Typed<GTextField>(this, "txt_name", "text field"); }

void SkillTip::SetMonsterId(int id) {
    skillDesc.clear();
    skillName.clear();
    if (const TableMonster* row = DataCache::I().GetById<TableMonster>(id)) {
        const MonsterInfo* owned = ClientData::I().GetMonsterInfo(id);
        // A monster the player does not own is shown with its level 1 skill.
        const int level = owned ? owned->level : 1;
        const TableGene* gene = DataCache::I().GetTableData<TableGene>(
            [&](const TableGene& g) { return g.id == row->gene && g.level == level; });
        if (gene) {
            skillDesc = gene->describe2;
            skillName = gene->describe1;
        }
    }
    Show();
}

void SkillTip::HideText() {
    skillDesc.clear();
    skillName.clear();
    Show();
}

void SkillTip::Show() {
    SetTitle(skillDesc);
    if (nameText) nameText->SetText(skillName);
}
