/*
 * Turns the start parameters into a time budget, a top speed and factors for gold and distance,
 * then advances the run step by step. Start comes first, because the other calls work on what it
 * derives. Process moves time and speed, hits shorten the budget, and CheckOver latches the end
 * that stops Process. Speed and time beyond their caps become extra gold and distance.
 */
#include "run/BattleCtrl.h"

#include "core/QLog.h"
#include "core/StrFormat.h"
#include "run/City.h"
#include "run/IDebuff.h"
#include "run/IRunEffects.h"
#include "run/RunAudio.h"
#include "table/TableBuild.h"

#include <algorithm>
#include <cmath>
#include <limits>

void BattleCtrl::Start(const BattleStartParam& param) {
    _isOver = _rushOver = false;
    _useTime = 0;
    _map = param.map;
    _coin = _distance = 0;
    _maxDistance = param.cfgDistance;
    _hisDistance = param.hisDistance;
    _hitEdgeTimes = _hitBuildingTimes = 0;
    _totalReduce = 0;
    _drop.SetDropAbleList(param.gameTimes, param.drops);
    _destorys.fill(0);
    // A skill value of 25 gives 1 / 1.25 = 0.8, so building penalties cost 80 percent of their
    // time.
    _obstacleRatio = 1 / (param.skillObstacle / 100 + 1);
    _rushTime = City::TIME_RUSH;
    _normalTime = City::TIME_GAME;
    _extraRatio = 0;

    _maxSpeed = param.speed * City::SPEED_BASE * (param.skillSpeed + 1);
    if (_maxSpeed > City::SPEED_MAX) {
        // The excess is kept as a share of the base: with a base of 10 and a cap of 20, a speed of
        // 25 adds 0.5.
        _extraRatio += (_maxSpeed - City::SPEED_MAX) / City::SPEED_BASE;
        _maxSpeed = City::SPEED_MAX;
    }
    _normalTime = City::TIME_GAME * param.power;
    // Taken before the angle and rush factors enter _maxSpeed, so this ratio leaves the start
    // rating out.
    _speedRatio = _maxSpeed / City::SPEED_BASE;
    if (_normalTime > City::TIME_MAX) {
        _extraRatio += (_normalTime - City::TIME_MAX) / City::TIME_GAME;
        _normalTime = City::TIME_MAX;
    }
    _timeRatio = _normalTime / City::TIME_GAME;
    _extraRatio *= City::EXTRA_RATIO;
    // With coin 1, an extra ratio of 0.2 and a coin skill of 0.5, the rate is 1.2 * 1.5 = 1.8.
    _coinRate = (param.coin + _extraRatio) * (param.skillCoin + 1);
    _disRatio = _extraRatio + 1;

    RateStart(param.rotate < 0 ? -param.rotate : param.rotate);

    _maxSpeed *= _angleRatio;
    _totalTime = _rushTime + _normalTime;
    _maxSpeed = _maxSpeed * City::RUSH_SPEED_POWER;
    _curSpeed = _maxSpeed;
}

void BattleCtrl::RateStart(float angle) {
    // The bonus falls in a straight line, from the full ARROW_RATIO at angle 0 to none at the
    // swing limit.
    _angleRatio = City::ARROW_RATIO * (1 - angle / City::ARROW_ROTATION) + 1;
    QLog::Log("角度：" + ToText(angle) + " 方向加成：" + ToText(_angleRatio));
    // With a limit of 40 degrees f is about 11.4, which puts the rating borders near 5.7, 17.1 and
    // 28.6 degrees.
    const float f = City::ARROW_ROTATION / 3.5f;
    if (angle < 0.5f * f) _startMode = GameStartMode::PERFECT;
    else if (angle < 1.5f * f) _startMode = GameStartMode::GRATE;
    else if (angle < 2.5f * f) _startMode = GameStartMode::NICE;
    else _startMode = GameStartMode::UMM;
    RunAudio::Play(_startMode == GameStartMode::PERFECT ? City::MUSIC_START_PERFECT : City::MUSIC_START_NORMAL);
}

void BattleCtrl::Process(const IDebuff* debuff) {
    if (_isOver) return;
    _useTime += City::DELTA_TIME;
    if (_useTime < _rushTime) {
        _curSpeed = _maxSpeed * City::RUSH_SPEED_POWER;
    } else {
        if (!_rushOver) {
            // Besides hiding the effect just once, this flag opens the run to penalties; hits
            // during the rush cost no time.
            _rushOver = true;
            IRunEffects::Current().HideSpeedEffect();
        }
        _curSpeed = _maxSpeed;
        if (_useTime > _totalTime * (1 - City::SPEED_LESS_TIME)) {
            // Penalties can use up the whole normal run: then the monster has stopped.
            const float b = _normalTime > 0 ? (_useTime - _rushTime) / _normalTime : 1.0f;
            // Speed falls with the square of the normal time used: at b = 0.8 it is 1 - 0.64 =
            // 0.36 of the top speed, and at b = 1 it is 0.
            _curSpeed = _maxSpeed * (1 - b * b);
        }
    }
    if (debuff) _curSpeed *= 1 - debuff->Reduce();
    if (!(_curSpeed > 0)) _curSpeed = 0;  // also a NaN
}

void BattleCtrl::TickTimeOnly() { _useTime += City::DELTA_TIME; }

bool BattleCtrl::CheckOver() {
    if (_useTime >= _totalTime) _isOver = true;
    return _isOver;
}

void BattleCtrl::Penalize(float seconds) {
    _totalReduce += seconds;
    // Both times shrink together, so the normal time stays the total minus the rush.
    _normalTime -= seconds;
    _totalTime -= seconds;
}

void BattleCtrl::HitEdge(bool isPlayingSkill) {
    RunAudio::Play(City::MUSIC_HIT_EDGE);
    if (!PenaltyApplies(isPlayingSkill)) return;
    // Edge hits count only when they cost time, whereas DestoryBuilding counts each hit.
    ++_hitEdgeTimes;
    Penalize(City::HIT_EDGE_REDUCE / 1000.0f);
}

void BattleCtrl::DestoryBuilding(const TableBuild* cfg, bool isPlayingSkill) {
    ++_hitBuildingTimes;
    // The type comes from the table and indexes a fixed array, so one outside the range is left
    // out of the per-type counts.
    if (cfg->type >= 0 && cfg->type < static_cast<int>(BuildingType::MAX)) ++_destorys[cfg->type];
    switch (static_cast<BuildingType>(cfg->type)) {
        case BuildingType::BIG:
        case BuildingType::SMALL:
        case BuildingType::GOLD: RunAudio::Play(City::MUSIC_DESTORY_1); break;
        case BuildingType::TREE: RunAudio::Play(City::MUSIC_DESTORY_2); break;
        case BuildingType::OBSTACLE: RunAudio::Play(City::MUSIC_TRAP_OBSTACLE); break;
        default: break;
    }
    // A reduce of 500 with an obstacle ratio of 0.8 takes 0.4 seconds.
    if (PenaltyApplies(isPlayingSkill)) Penalize(_obstacleRatio * (cfg->reduce / 1000.0f));
}

bool BattleCtrl::CheckDropItem(BuildingType type, bool /*isPlaying*/, int& itemId) {
    itemId = 0;
    if (type != BuildingType::BIG && type != BuildingType::SMALL) return false;
    return _drop.TryDrop(_distance, itemId);
}

void BattleCtrl::AddCoin(int num) {
    // Each building's gold and the run's factor are bounded by the tables, a run's sum is not.
    const double sum = _coin + std::trunc(_coinRate * num);
    _coin = static_cast<int>(
        std::clamp(sum, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

void BattleCtrl::UpdateDistance(float dis) {
    if (_maxDistance > 0) _distance = static_cast<int>(_disRatio * dis);
}
