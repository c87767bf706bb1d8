/*
 * Moves an effect between three states, prepared, started and over; the started and over flags are
 * never both set.
 */
#include "run/skill/SkillEffectBase.h"

void SkillEffectBase::InitConfig(const TableGene* skillCfg) {
    _started = false;
    _isOver = false;
    _canTickGameTime = false;
    _canChangeMonsterDir = false;
    _skillConfig = skillCfg;
}

void SkillEffectBase::Start() {
    _started = true;
    _isOver = false;
}

void SkillEffectBase::AllOver() {
    _started = false;
    _isOver = true;
}
