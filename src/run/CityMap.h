#pragma once
// The run put together, on the scene object "CityMap": the monster, the start arrow, the finish
// line, the stage and ground roots, the battle controller, and the skills, weather and bomb when
// the app provides them. Each step it moves the monster up the city, sweeps its body over the
// stages and breaks what it touches, scrolls the camera and the stage ring, keeps distance, gold
// and the time budget, and hands over to the final rush when time runs out.
#include "engine/Behaviour.h"
#include "engine/Vector.h"
#include "run/BattleCtrl.h"
#include "run/FinilyLine.h"

#include <memory>
#include <vector>

class BattleArrow;
class BuildingBase;
class GroundRoot;
class IBombTrap;
class ISkillCtrl;
class IWeatherCtrl;
class Monster;
class StageRoot;
struct BattleResult;
struct TableMap;
struct TableMonster;

// The run's factor of an upgrade at a level: 1 at level 0 or below, or without a row for the level.
float UpgradeFactor(int type, int level);

class CityMap : public Behaviour {
public:
    // Skill types the city map itself names.
    static constexpr int SKILL_TRAP_BARBETTE = 12;
    static constexpr int SKILL_TRAP_BANANA = 13;
    static constexpr int SKILL_GIANT = 10;

    // The city map's scene object "CityMap" with its children "arrow", "monster", "ground" and
    // "stage", at the origin.
    static CityMap* Create();
    ~CityMap() override;

    void InitCompnent();
    void InitGuide();
    void SetCity(const TableMap* cityCfg);
    void SetMonster(const TableMonster* cfg);
    void StartGame(int gameTimes);
    void Process();
    void OnFinalRushOver();
    BattleResult GetResult() const;
    void ResetData();
    void FlipMonsterDirection(int dir);
    void OnEdgeSizeChange(int col);

    void MoveMonster(float speed, float ratio, bool withDamage);
    void OnMonsterMove(Vector3 pre, Vector3 cur, bool withDamage);
    void MoveMap(float dis, float time);
    void CalcMonsterDamage(Vector3 pre, Vector3 cur);
    void CalcAreaDamage(Vector3 pos, int areaX, int areaY);
    void OnBuildingExplode(BuildingBase* building);
    bool OnBombHitMonster();
    bool CheckAddDebuffAble() const;
    bool CheckThunderAble();
    void ShowRushEffect(bool force);
    float GetScoreTruePositionY(int distance) const;
    void Vibrate();

    bool IsRuning() const { return _isRuning; }
    bool IsPrepareOver() const { return _isPrepareOver; }
    FinilyLine& GetFinilyLine() { return _finLin; }
    BattleArrow* GetArrow() const { return _arrow; }
    Monster* GetMonster() const { return _monster; }
    GroundRoot* GetGround() const { return _ground; }
    StageRoot* GetStageRoot() const { return _stage; }
    IWeatherCtrl* GetWether() const { return _weather.get(); }
    IBombTrap* GetBomb() const { return _bomb.get(); }
    BattleCtrl& GetBattleController() { return _ctrl; }
    const BattleCtrl& GetBattleController() const { return _ctrl; }
    ISkillCtrl* GetSkillController() const { return _skill.get(); }
    const std::vector<Vector2>& GetDamagePoly() const { return _damagePoly; }
    const TableMap* CityConfig() const { return _cityCfg; }

private:
    void TickInGaming();
    void TickOutSideGaming();
    void DealGamePrepareOver();
    void UpdateDistanceFromMonster();
    bool IsSkillPlaying() const;
    bool WeatherLetsRun() const;
    float Cell() const;

    bool _inited = false;
    bool _isRuning = false;
    bool _isPrepareOver = false;
    const TableMap* _cityCfg = nullptr;
    FinilyLine _finLin;
    BattleArrow* _arrow = nullptr;
    Monster* _monster = nullptr;
    GroundRoot* _ground = nullptr;
    StageRoot* _stage = nullptr;
    std::unique_ptr<IWeatherCtrl> _weather;
    std::unique_ptr<IBombTrap> _bomb;
    BattleCtrl _ctrl;
    std::unique_ptr<ISkillCtrl> _skill;
    std::vector<Vector2> _damagePoly;
};
