/*
 * Implements IRunEffects so that callers holding the interface need neither the pools nor their
 * enums: effect kinds and city times cross it as plain ints.
 */
#pragma once
// The run's face of the effect factory and the effect manager.
#include "run/IRunEffects.h"

class RunEffects : public IRunEffects {
public:
    static RunEffects& I();

    void PrepareAllEffectCache() override;
    void DropEffectCache() override;
    void Process(CityMap* map) override;
    void ResetAll() override;
    void PlaySpeedEffect() override;
    void HideSpeedEffect() override;
    void ChangeGhostTexture(const std::string& pic) override;
    // `type` carries a GameEffectType value, such as 7 for IMPACT.
    void PlayEffect(int type, float x, float y, int num, int dir) override;
    GameObject* CacheRoot() override;
    // `cityTime` carries a CityTimeType value, such as 3 for NIGHT.
    void SetEffectLutWeather(int cityTime) override;
    void ChangeLayerToGuide(GameObject* obj) override;
    void PlayShock(Vector3 pos, float time, float radius) override;
    void AddEffectSoaking(GameObject* obj) override;
    void RemoveEffectSoaking(GameObject* obj) override;
    void Update(float dt) override;
};
