#pragma once
// The weather of a city's run. Rain and snow alternate between a normal and a heavy phase; a heavy
// phase darkens the screen through the shared mask and may lay this weather's debuff on the
// monster.
#include "engine/GameObject.h"
#include "engine/tween/Tween.h"
#include "run/skill/RunRefs.h"
#include "run/weather/WeatherType.h"

#include <memory>

class SpriteRenderer;

class WeatherBase {
public:
    explicit WeatherBase(WeatherType type);
    virtual ~WeatherBase();
    WeatherBase(const WeatherBase&) = delete;
    WeatherBase& operator=(const WeatherBase&) = delete;

    // A new weather of that type after ResetData; none for NONE or an unknown type.
    static std::unique_ptr<WeatherBase> GetWheather(int type);

    virtual void Process();
    virtual bool CheckDebuffAble();
    virtual void CleanUp();
    virtual void ResetData();
    virtual void OnGameStart();
    virtual void OnGameOver();
    virtual void CheckWeatherChangeHeavy();
    virtual void ChangeHeavy(bool isHeavy);
    virtual void TryToAddDebuff();
    virtual void ClearMaskAnimation();
    virtual void ShowMaskEffect(bool isIn);

    WeatherType type() const { return _type; }
    bool IsGaming() const { return _isGaming; }
    bool StopMonsterRun() const { return _stopMonsterRun; }
    bool IsHeavy() const { return _isHeavy; }
    float PassTime() const { return _passTime; }
    static SpriteRenderer* Mask();

protected:
    static void SetMaskColor(Color color);

    static GameObjectRef _mask;
    static Sequence _maskAni;

    WeatherType _type;
    bool _isGaming = false;
    bool _stopMonsterRun = false;
    bool _isHeavy = false;
    float _passTime = 0;
    RunRefs _run;
};
