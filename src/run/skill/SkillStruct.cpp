/*
 * Sets how much energy a skill needs, counts it up, and writes entries and energy events as JSON.
 */
#include "run/skill/SkillStruct.h"

#include "run/City.h"
#include "table/TableGene.h"

SkillStruct::SkillStruct(SkillType type, const TableGene* gene)
    : skType(type),
      needEnergy(type == SkillType::GIANT || type == SkillType::Z_RUSH ? City::SKILL_ENERGY : 0),
      monsterGene(gene) {}

// True means the hit was taken as charge, false that the skill uses no energy. The count is not
// capped at needEnergy, which is why IsReady compares with at least.
bool SkillStruct::AddEnergy() {
    if (needEnergy <= 0) return false;
    ++curEnergy;
    return true;
}

nlohmann::json SkillStruct::ToJson() const {
    nlohmann::json j = {{"skType", static_cast<int>(skType)}, {"curEnergy", curEnergy}, {"needEnergy", needEnergy}};
    if (monsterGene) j["monsterGene"] = {{"id", monsterGene->id}, {"level", monsterGene->level}};
    return j;
}

nlohmann::json SkillEnergyUpdateInfo::ToJson() const {
    return {{"skType", static_cast<int>(skType)},
            {"energy", energy},
            {"isAdd", isAdd},
            {"worldPos", {{"x", worldPos.x}, {"y", worldPos.y}, {"z", worldPos.z}}}};
}
