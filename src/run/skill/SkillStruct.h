#pragma once
// One skill entry of a run (a gene of an owned monster, or a trap of the city), and the payload
// of the energy display's event.
#include "core/QEventMgr.h"
#include "engine/Vector.h"
#include "run/skill/SkillType.h"

struct TableGene;

struct SkillStruct : QEventArg {
    SkillStruct(SkillType type, const TableGene* gene);

    SkillType skType = SkillType::NONE;
    int curEnergy = 0;
    int needEnergy = 0;                      // 0: the skill plays without energy
    const TableGene* monsterGene = nullptr;  // none for trap entries

    bool IsReady() const { return needEnergy > 0 && curEnergy >= needEnergy; }
    bool AddEnergy();
    nlohmann::json ToJson() const override;
};

// "GAME_SKILL_ENERGY": energy gained at worldPos, or emptied (isAdd false) when the skill played.
struct SkillEnergyUpdateInfo : QEventArg {
    SkillType skType = SkillType::NONE;
    int energy = 0;
    bool isAdd = false;
    Vector3 worldPos;

    nlohmann::json ToJson() const override;
};
