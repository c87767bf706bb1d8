/*
 * Keeps the energy gauge of one skill in step with the run. OnConstruct finds the parts and
 * subscribes to the energy event, UpdateSkillData picks the skill to follow, and UpdateEnergy
 * draws the amounts that arrive for that skill. The field skType is the filter between them: while
 * it is NONE, energy events change nothing.
 */
#include "ui/SkillEnergy.h"

#include <algorithm>

#include "core/GameEvent.h"
#include "run/City.h"
#include "run/skill/SkillStruct.h"
#include "ui/BattleMainUI.h"
#include "ui/CompLookup.h"

SkillEnergy::~SkillEnergy() { QEventMgr::I().removeAllEvent(this); }

void SkillEnergy::OnConstruct() {
    for (int i = 0; i < 4; ++i) skillSteps[i] = CompLookup::Trans(this, "step" + std::to_string(i));
    bar = CompLookup::Typed<GLoader>(this, "bar", "loader");
    skillCtrl = CompLookup::Ctrl(this, "skill");
    stateCtrl = CompLookup::Ctrl(this, "state");
    skillIcon = CompLookup::Typed<GLoader>(this, "icon", "loader");
    QEventMgr::I().addEvent(GameEvent::GAME_SKILL_ENERGY, this, QBind(this, &SkillEnergy::OnEnergyEvent));
}

void SkillEnergy::UpdateSkillData(const SkillStruct* skill) {
    // Set before the null check, so a hidden gauge ignores later energy events.
    skType = SkillType::NONE;
    if (!skill) {
        SetVisible(false);
        return;
    }
    SetVisible(true);
    if (bar) bar->SetSize(bar->width(), 0);
    if (stateCtrl) stateCtrl->SetSelectedIndex(0);
    skType = skill->skType;
    if (!skillCtrl) return;
    if (skType == SkillType::GIANT) skillCtrl->SetSelectedPage("giant");
    else if (skType == SkillType::Z_RUSH) skillCtrl->SetSelectedPage("zrush");
    // The icon of the page is the package's picture of that name; it is also what flies in.
    if (skillIcon) skillIcon->SetURL(ICON_PREFIX + skillCtrl->selectedPage());
}

void SkillEnergy::OnEnergyEvent(const QEventArgPtr& arg) {
    if (const auto* info = QEventCast<SkillEnergyUpdateInfo>(arg)) UpdateEnergy(*info);
}

void SkillEnergy::UpdateEnergy(const SkillEnergyUpdateInfo& info) {
    if (skType == SkillType::NONE || info.skType != skType) return;
    // The clamped amount is an index into skillSteps, which has four entries, so
    // City::SKILL_ENERGY must not exceed 3.
    const int energy = std::clamp(info.energy, 0, City::SKILL_ENERGY);
    if (Transition* step = skillSteps[energy]) step->Play();
    if (stateCtrl) stateCtrl->SetSelectedIndex(energy == City::SKILL_ENERGY ? 1 : 0);
    if (!info.isAdd || !battleParent || !skillIcon) return;
    // The flight ends at the middle of the icon, converted from the icon's own coordinates to
    // global ones.
    const Vector2 toPos = skillIcon->LocalToGlobal({skillIcon->width() / 2, skillIcon->height() / 2});
    battleParent->SkillEffect(info.worldPos, toPos, skillIcon->url());
}
