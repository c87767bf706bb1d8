#pragma once
// A skill's effect in the run. The skill controller calls Start once, then Process every run step
// until IsOver; InitConfig prepares each use of the one object per effect class.
#include "run/skill/RunRefs.h"
#include "run/skill/SkillType.h"

struct TableGene;

class SkillEffectBase {
public:
    explicit SkillEffectBase(SkillType type) : _skillType(type) {}
    virtual ~SkillEffectBase() = default;
    SkillEffectBase(const SkillEffectBase&) = delete;
    SkillEffectBase& operator=(const SkillEffectBase&) = delete;

    SkillType skillType() const { return _skillType; }
    bool Started() const { return _started; }
    bool IsOver() const { return _isOver; }
    bool CanTickGameTime() const { return _canTickGameTime; }          // run time passes while it plays
    bool CanChangeMonsterDir() const { return _canChangeMonsterDir; }  // taps steer while it plays
    const TableGene* SkillConfig() const { return _skillConfig; }

    virtual void InitConfig(const TableGene* skillCfg);
    virtual void Start();
    virtual void AllOver();
    // False: the effect cannot be cut short. True: it has stopped.
    virtual bool ForceStop() { return false; }
    virtual void Process() {}
    virtual void StopAll() {}

protected:
    SkillType _skillType;
    bool _started = false;
    bool _isOver = false;
    bool _canTickGameTime = false;
    bool _canChangeMonsterDir = false;
    const TableGene* _skillConfig = nullptr;
    RunRefs _run;
};
