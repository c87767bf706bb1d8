#pragma once
// The numbers of one run: the time budget, the current and top speed, the gold rate, the
// distance, the broken buildings and the drops.
#include "run/BattleTypes.h"
#include "run/DropCtrl.h"
#include "table/BuildingType.h"

#include <array>

class CityMap;
class IDebuff;
struct TableBuild;

class BattleCtrl {
public:
    void Start(const BattleStartParam& param);
    // One moving step: run time passes and the speed follows the curve of the budget.
    void Process(const IDebuff* debuff);
    void TickTimeOnly();
    bool CheckOver();
    bool IsPerfectStart() const { return _startMode == GameStartMode::PERFECT; }
    void HitEdge(bool isPlayingSkill);
    void DestoryBuilding(const TableBuild* cfg, bool isPlayingSkill);
    bool CheckDropItem(BuildingType type, bool isPlaying, int& itemId);
    void AddCoin(int num);
    void UpdateDistance(float dis);
    // Sets the speed factor and the rating from the arrow's angle (its absolute value, degrees).
    void RateStart(float angle);

    bool _pause = false;
    bool _isOver = false;
    bool _rushOver = false;
    GameStartMode _startMode = GameStartMode::UMM;
    DropCtrl _drop;
    float _useTime = 0;
    float _rushTime = 0;
    float _normalTime = 0;
    float _totalTime = 0;
    float _curSpeed = 0;
    float _maxSpeed = 0;
    int _hitEdgeTimes = 0;
    int _hitBuildingTimes = 0;
    float _totalReduce = 0;
    std::array<int, static_cast<int>(BuildingType::MAX)> _destorys{};
    float _extraRatio = 0;
    float _angleRatio = 1;
    float _coinRate = 1;
    float _disRatio = 1;
    float _speedRatio = 1;
    float _timeRatio = 1;
    float _obstacleRatio = 1;
    CityMap* _map = nullptr;
    int _coin = 0;
    int _distance = 0;
    int _maxDistance = 0;
    int _hisDistance = 0;

private:
    bool PenaltyApplies(bool isPlayingSkill) const { return _rushOver && !isPlayingSkill; }
    void Penalize(float seconds);
};
