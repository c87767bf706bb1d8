#pragma once
// What the city map asks of the skill controller. The skill controller lives with the skills;
// the city map holds it through this face so the run also plays in builds without skills.
class BuildingBase;
struct TableMap;

class ISkillCtrl {
public:
    virtual ~ISkillCtrl() = default;

    virtual void PrepareAll(const TableMap* cityCfg) = 0;
    virtual void ResetData() = 0;
    virtual void Process() = 0;
    virtual void HitBuilding(BuildingBase* building) = 0;
    // Ends the normal run: plays the final rush, or sends "GAME_FINAL_RUSH_OVER" at once.
    virtual void PlayFinalRush(bool isPerfect) = 0;
    virtual bool IsPlaying() const = 0;
    virtual bool SkillTickTimeAble() const = 0;
    virtual bool UserChangeMonsterDirAble() const = 0;
    virtual int SumValueByType(int skillType) const = 0;
    virtual int GetSpeedAddByCityTime(int cityTime) const = 0;
    // The skill type of the effect playing now; 0 when none plays.
    virtual int CurrentSkillType() const = 0;
    // TryToPlaySkill with the first entry of that skill type; false when there is none.
    virtual bool TryToPlaySkillOfType(int skillType) = 0;
    // ForceStop of the effect playing now: true when it stopped (or none plays).
    virtual bool ForceStopCurrent() = 0;
};
