#pragma once
#include "table/GameCfg.h"
#include "table/RowReader.h"

#include <string>

// One level of one gene: the skill a monster of that level brings into a run.
struct TableGene {
    static constexpr const char* TABLE_NAME = "TableGene";

    int id = 0;
    int level = 0;
    std::string name;
    std::string describe1;  // skill name of the skill tip
    std::string describe2;  // skill description of the skill tip
    int type = 0;           // SkillType
    int value = 0;          // percent, or extra cells for the area skills
    std::string etc;
    float effect = 0.0f;  // count or strength of the skill's visual effect

    void Read(RowReader& r) {
        r.Field("id", id, Rule::Id);
        r.Field("level", level, Rule::Code(1, GameCfg::MONSTER_MAX_LEVEL).Key());
        r.Field("name", name, Rule::Carried);
        r.Field("describe1", describe1);
        r.Field("describe2", describe2);
        r.Field("type", type, Rule::Code(1, 16));
        r.Field("value", value, Rule::Any.Range(0, 1000));
        r.Field("etc", etc, Rule::Carried);
        r.Field("effect", effect, Rule::Any.Range(0, 1000));
    }
};
