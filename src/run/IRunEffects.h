#pragma once
// The pooled run effects and the effect manager's calls that the run makes. The run reaches the
// effects only through this face, so effects/ builds on the run and never the other way round.
#include <string>

#include "engine/Vector.h"

class CityMap;
class GameObject;

// Effect kinds the run plays, with the values of the effect factory's own enumeration.
struct RunEffectType {
    static constexpr int EXPLODE = 0;
    static constexpr int FLYCOIN = 2;
    static constexpr int RUSH = 3;
    static constexpr int GHOST = 4;
    static constexpr int CLOUD = 5;
    static constexpr int IMPACT = 7;
};

class IRunEffects {
public:
    virtual ~IRunEffects() = default;

    // The effects installed in the run, or ones that show nothing when a tool or test builds the
    // run without them.
    static IRunEffects& Current();

    virtual void PrepareAllEffectCache() = 0;
    // Takes the pools down, so the next preparation builds them again as the process's first did.
    virtual void DropEffectCache() = 0;
    virtual void Process(CityMap* map) = 0;
    virtual void ResetAll() = 0;
    virtual void PlaySpeedEffect() = 0;
    virtual void HideSpeedEffect() = 0;
    virtual void ChangeGhostTexture(const std::string& pic) = 0;
    virtual void PlayEffect(int type, float x, float y, int num, int dir) = 0;
    // The object the pooled effects hang under; the city map adopts it.
    virtual GameObject* CacheRoot() = 0;
    // Effect manager: colour grading by the city's time of day, the guide layer, the shock wave
    // of a landing and the wet look of a soaked monster.
    virtual void SetEffectLutWeather(int cityTime) = 0;
    virtual void ChangeLayerToGuide(GameObject* obj) = 0;
    virtual void PlayShock(Vector3 pos, float time, float radius) = 0;
    virtual void AddEffectSoaking(GameObject* obj) = 0;
    virtual void RemoveEffectSoaking(GameObject* obj) = 0;
    virtual void Update(float dt) = 0;
};
