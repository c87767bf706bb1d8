#pragma once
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
    float effect = 0.0f;    // count or strength of the skill's visual effect

    void Read(const RowReader& r) {
        r.Field("id", id);
        r.Field("level", level);
        r.Field("name", name);
        r.Field("describe1", describe1);
        r.Field("describe2", describe2);
        r.Field("type", type);
        r.Field("value", value);
        r.Field("etc", etc);
        r.Field("effect", effect);
    }
};
