/*
 * Holds the run's skill state behind the ISkillCtrl interface: a list of entries, a cache of
 * effect objects and a pointer to the effect now playing. The entries say what may play and how
 * far it is charged, while the effects act on the scene. The queries ask the current effect or sum
 * the genes in the list.
 */
#pragma once
// The skills of a run: one entry per gene of the owned monsters and per trap of the city. Building
// hits fill energy or play a trap; one effect plays at a time and is driven step by step.
#include "run/ISkillCtrl.h"
#include "run/skill/SkillEffectBase.h"
#include "run/skill/SkillStruct.h"

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

class SkillCtrl : public ISkillCtrl {
public:
    ~SkillCtrl() override;

    void PrepareAll(const TableMap* cityCfg) override;
    void ResetData() override;
    void Process() override;
    void HitBuilding(BuildingBase* building) override;
    bool TryToPlaySkill(SkillStruct* skill);
    void PlayFinalRush(bool isPerfect) override;
    bool CheckNextSkill();

    bool IsPlaying() const override { return _isPlaying; }
    bool IsFinal() const { return _isFinal; }
    bool SkillTickTimeAble() const override;
    bool UserChangeMonsterDirAble() const override;
    SkillStruct* GetSkillByType(SkillType type) const;
    // The pointers belong to the entry list and are valid until the next PrepareAll.
    std::vector<SkillStruct*> GetMonsterSkillList() const;
    int SumValueByType(SkillType type) const;
    int SumValueByType(int skillType) const override { return SumValueByType(static_cast<SkillType>(skillType)); }
    int GetSpeedAddByCityTime(int tp) const override;
    int GetWeatherDefense(int weather) const;
    int GetGoldAdd() const { return SumValueByType(SkillType::GOLD); }
    int GetObstacleDefense() const { return SumValueByType(SkillType::TRAP_OBSTACLE); }
    SkillEffectBase* GetCurrentSkill() const { return _currentSkill; }
    const std::vector<std::shared_ptr<SkillStruct>>& AllDatas() const { return _allDatas; }

    int CurrentSkillType() const override;
    bool TryToPlaySkillOfType(int skillType) override;
    bool ForceStopCurrent() override;

private:
    template <class T>
    void PlaySkill(SkillStruct* skill);
    void AddGeneEntries();
    void AddTrapEntries(const TableMap* cityCfg);
    void SendEnergy(const SkillStruct& skill, bool isAdd, Vector3 worldPos) const;

    bool _isPlaying = false;
    bool _isFinal = false;
    // Points into _allEffects and owns nothing; null when no effect is current.
    SkillEffectBase* _currentSkill = nullptr;
    // One object per effect class, built when first played and kept for later plays.
    std::unordered_map<std::type_index, std::unique_ptr<SkillEffectBase>> _allEffects;
    // Shared, because the start event hands the entry itself to its listeners.
    std::vector<std::shared_ptr<SkillStruct>> _allDatas;
};
