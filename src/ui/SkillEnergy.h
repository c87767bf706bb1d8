#pragma once
// A skill's energy gauge on the battle screen: fills in steps as the run collects energy for its
// skill, shows when it is full, and sends a copy of its icon flying in from where the energy
// was picked up.
#include "core/QEventMgr.h"
#include "engine/gui/Gui.h"
#include "run/skill/SkillType.h"

class BattleMainUI;
struct SkillStruct;
struct SkillEnergyUpdateInfo;

class SkillEnergy : public GComponent {
public:
    static constexpr const char* URL = "ui://Battle/SkillEnergy";
    static constexpr const char* ICON_PREFIX = "ui://Battle/icon_";
    ~SkillEnergy() override;
    // Finds its parts and listens to "GAME_SKILL_ENERGY" for the life of the program.
    void OnConstruct() override;

    // The skill of this run, or nullptr to hide the gauge.
    void UpdateSkillData(const SkillStruct* skill);
    void UpdateEnergy(const SkillEnergyUpdateInfo& info);
    void SetParent(BattleMainUI* p) { battleParent = p; }

    SkillType skType = SkillType::NONE;
    Transition* skillSteps[4] = {};
    GLoader* bar = nullptr;
    Controller* skillCtrl = nullptr;
    Controller* stateCtrl = nullptr;
    GLoader* skillIcon = nullptr;
    BattleMainUI* battleParent = nullptr;

private:
    void OnEnergyEvent(const QEventArgPtr& arg);
};
