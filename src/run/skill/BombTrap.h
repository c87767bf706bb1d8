#pragma once
// The bomb a city with a barbette row drops from the sky: after a random wait a warning line
// twinkles at a random x, then the bomb falls; landing on the monster it pushes it back (the
// barbette effect) and explodes. The bomb's state and position are plain data; its two
// skeletons only show them.
#include "engine/GameObject.h"
#include "engine/Vector.h"
#include "run/IBombTrap.h"
#include "run/skill/RunRefs.h"

#include <array>

class SkeletonAnimation;

enum class BombState { NONE = 0, WAITING = 1, FLYING = 2, HITTING = 3 };

class BombTrap : public IBombTrap {
public:
    static constexpr const char* BOMB_ANI_NAME = "animation";
    static constexpr const char* EXPLODE_ANI_NAME = "baodian";

    ~BombTrap() override;

    void Init() override;
    void ResetData() override;
    void DealGameStart(const TableBuild* buildCfg) override;
    void DealGameOver() override;
    void Process() override;
    void StartFlyBomb();
    void OnBombHitEnd();
    void ShowExplode();
    void OnExplodeEnd(const std::string& animation);
    void TickCountDown();
    void TickFlying();
    void TickHitting();
    bool CheckMonsterInBombArea();
    void RandNextFlyTime();

    bool IsInGameing() const { return _isInGameing; }
    bool HasBomb() const { return _hasBomb; }
    BombState State() const { return _state; }
    float NextFlyTime() const { return _nextFlyTime; }
    float FlyPositionX() const { return _flyPositionX; }
    Vector3 BombPosition() const { return _bombPos; }
    bool ExplodeShowing() const { return _explodeShowing; }

private:
    void ShowBomb(bool visible);
    void ShowExplodeObject(bool visible);

    SkeletonAnimation* _bomb = nullptr;
    SkeletonAnimation* _bombExplode = nullptr;
    GameObjectRef _bombExplodeObj;  // the pooled skeleton may be gone first when the scene closes
    std::array<float, 2> _randInterval{};
    float _nextFlyTime = 0;
    float _flyPositionX = 0;
    bool _isInGameing = false;
    bool _hasBomb = false;
    bool _explodeShowing = false;
    BombState _state = BombState::NONE;
    Vector3 _bombPos;
    RunRefs _run;
    std::array<Vector2, 4> _monsterRect{};
};
