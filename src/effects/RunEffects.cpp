/*
 * Forwards each call to one of two singletons and keeps no state of its own. Pools, speed lines
 * and the ghost texture go to GameEffectFactory; grading, layers, shocks and soaking go to
 * EffectManager. Each has its own frame call, Process for the factory and Update for the manager,
 * and neither triggers the other.
 */
#include "effects/RunEffects.h"

#include "effects/EffectManager.h"
#include "effects/GameEffectFactory.h"

RunEffects& RunEffects::I() {
    // Built on the first call and kept until exit, so its address can be stored.
    static RunEffects instance;
    return instance;
}

void RunEffects::PrepareAllEffectCache() { GameEffectFactory::I().PrepareAllEffectCache(); }
void RunEffects::DropEffectCache() { GameEffectFactory::I().DropEffectCache(); }
void RunEffects::Process(CityMap* map) { GameEffectFactory::I().Process(map); }
void RunEffects::ResetAll() { GameEffectFactory::I().ResetAll(); }
void RunEffects::PlaySpeedEffect() { GameEffectFactory::I().PlaySpeedEffect(); }
void RunEffects::HideSpeedEffect() { GameEffectFactory::I().HideSpeedEffect(); }
void RunEffects::ChangeGhostTexture(const std::string& pic) { GameEffectFactory::I().ChangeGhostTexture(pic); }

// The cast checks nothing: `type` must be a GameEffectType number, so 2 plays FLYCOIN.
void RunEffects::PlayEffect(int type, float x, float y, int num, int dir) {
    GameEffectFactory::I().PlayEffect(static_cast<GameEffectType>(type), x, y, num, dir);
}

GameObject* RunEffects::CacheRoot() { return GameEffectFactory::I().CacheRoot(); }
void RunEffects::SetEffectLutWeather(int cityTime) {
    EffectManager::I().SetEffectLutWeather(static_cast<CityTimeType>(cityTime));
}
void RunEffects::ChangeLayerToGuide(GameObject* obj) { EffectManager::I().ChangeLayerToGuide(obj); }
void RunEffects::PlayShock(Vector3 pos, float time, float radius) { EffectManager::I().PlayShock(pos, time, radius); }
void RunEffects::AddEffectSoaking(GameObject* obj) { EffectManager::I().AddEffectSoaking(obj); }
void RunEffects::RemoveEffectSoaking(GameObject* obj) { EffectManager::I().RemoveEffectSoaking(obj); }
void RunEffects::Update(float dt) { EffectManager::I().Update(dt); }
