/*
 * Keeps a fixed ring of ready-made effects per type and plays them by turns. PlayEffect takes the
 * effect at the head, places it and calls Play; a finished effect needs no return, as it never
 * left the ring. Process steers the coins and the speed lines frame by frame. When the app isn't
 * drawing, the ring still turns and PlayUnseen is called instead, but nothing is shown.
 * PrepareAllEffectCache must run before PlayEffect has anything to play.
 */
#include "effects/GameEffectFactory.h"

#include "effects/EffectCloud.h"
#include "effects/EffectExplode.h"
#include "effects/EffectFlyCoin.h"
#include "effects/EffectGhost.h"
#include "effects/EffectImpact.h"
#include "effects/EffectRush.h"
#include "effects/EffectSpeed.h"
#include "engine/App.h"
#include "engine/render/Camera.h"
#include "run/City.h"
#include "run/CityMap.h"
#include "run/Monster.h"

#include <cmath>

GameEffectFactory::~GameEffectFactory() = default;

void GameEffectFactory::Init() { CacheRoot(); }

GameObject* GameEffectFactory::CacheRoot() {
    if (!_cacheRoot) _cacheRoot = GameObject::Create("effect");
    return _cacheRoot.Get();
}

template <class T>
void GameEffectFactory::Fill(GameEffectType type, int count) {
    Queue& q = _cache[type];
    for (int id = 0; id < count; ++id) {
        auto effect = std::make_unique<T>(id, CacheRoot());
        effect->obj()->SetLocalPosition({0, 0, 0});
        effect->obj()->SetActive(false);
        q.effects.push_back(std::move(effect));
    }
}

void GameEffectFactory::PrepareAllEffectCache() {
    // Filling again would append to the rings and draw more random numbers. The order below
    // matters too: coins and clouds draw in their constructors.
    if (!_cache.empty()) return;
    Fill<EffectExplode>(GameEffectType::EXPLODE, City::MAX_EXPLODE_CACHE);
    Fill<EffectImpact>(GameEffectType::IMPACT, City::MAX_IMPACT_CACHE);
    Fill<EffectRush>(GameEffectType::RUSH, City::MAX_RUSH_CACHE);
    Fill<EffectFlyCoin>(GameEffectType::FLYCOIN, City::MAX_COIN_CACHE);
    Fill<EffectGhost>(GameEffectType::GHOST, City::MAX_GHOST_CACHE);
    Fill<EffectCloud>(GameEffectType::CLOUD, City::MAX_CLOUD_CACHE);
}

// Filling the pools draws on the run's random numbers (each coin's flight, each cloud's picture)
// and reusing them does not, so a run that must not depend on earlier ones starts from new pools.
void GameEffectFactory::DropEffectCache() {
    // The effects go first: their destructors kill the sequences while the objects those move
    // still exist.
    _cache.clear();
    if (GameObject* root = _cacheRoot.Get()) GameObject::Destroy(root);
    _cacheRoot = GameObjectRef{};
}

void GameEffectFactory::PlayEffect(GameEffectType type, float x, float y, int num, int dir) {
    auto it = _cache.find(type);
    if (it == _cache.end() || it->second.effects.empty()) return;
    Queue& q = it->second;
    const bool seen = App::drawing();
    for (int i = 0; i < num; ++i) {
        // Taken even if it is still playing, in which case it starts over. With 3 effects and head
        // 2, the next heads are 0 and 1.
        GameEffectBase* effect = q.effects[q.head].get();
        q.head = (q.head + 1) % q.effects.size();
        if (!seen) {
            effect->PlayUnseen();
            continue;
        }
        GameObject* obj = effect->obj();
        obj->SetLocalPosition({x, y, 0});
        Vector3 s = obj->localScale();
        // The size comes from the absolute value, so an effect last mirrored to x = -2 becomes 2
        // again for dir 1.
        s.x = std::fabs(s.x) * static_cast<float>(dir);
        obj->SetLocalScale(s);
        effect->Play();
    }
}

void GameEffectFactory::PlaySpeedEffect() {
    if (!App::drawing()) return;
    if (!_speedEff) {
        _speedEff = std::make_unique<EffectSpeed>(Camera::main()->gameObject());
        _speedEff->obj()->SetLocalPosition({0, 0, 0});
    }
    _speedEff->Play();
}

void GameEffectFactory::HideSpeedEffect() {
    if (_speedEff) _speedEff->Hide();
}

void GameEffectFactory::Process(CityMap* map) {
    if (!App::drawing()) return;  // unseen, no coin flies and the speed lines never show
    if (map && map->GetMonster()) {
        const Monster& monster = *map->GetMonster();
        const Vector3 p = monster.Position();
        // Coins aim at mid-height: y 1 and height 3 give 2.5.
        ProcessFlyCoins(p.x, p.y + monster._height * 0.5f);
    }
    if (_speedEff) _speedEff->Process();
}

void GameEffectFactory::ProcessFlyCoins(float x, float y) {
    auto it = _cache.find(GameEffectType::FLYCOIN);
    if (it == _cache.end()) return;
    for (auto& effect : it->second.effects) {
        auto* coin = static_cast<EffectFlyCoin*>(effect.get());
        // At step 0 the coin's own burst is still running, so it isn't steered yet.
        if (coin->IsPlaying() && coin->AniStep() > 0) coin->FlyToTarget(x, y);
    }
}

void GameEffectFactory::ChangeGhostTexture(const std::string& res) {
    auto it = _cache.find(GameEffectType::GHOST);
    if (it == _cache.end()) return;
    for (auto& effect : it->second.effects)
        static_cast<EffectGhost*>(effect.get())->ChangeTexture(City::RES_ICON_MONSTER + res);
}

// Coming from OnAnimationOver, the playing flag is already off, so the effect's Reset returns at
// once.
void GameEffectFactory::Recover(GameEffectBase* effect) {
    if (effect) effect->Reset();
}

void GameEffectFactory::ResetAll() {
    if (_speedEff) _speedEff->Reset();
    for (auto& [type, q] : _cache)
        for (auto& effect : q.effects) effect->Reset();
}

std::vector<GameEffectBase*> GameEffectFactory::Pool(GameEffectType type) const {
    std::vector<GameEffectBase*> list;
    auto it = _cache.find(type);
    if (it == _cache.end()) return list;
    const Queue& q = it->second;
    // Starts with the effect whose turn is next: head 2 of 3 lists 2, 0, 1. The factory keeps
    // ownership, so the pointers die with DropEffectCache.
    for (size_t i = 0; i < q.effects.size(); ++i) list.push_back(q.effects[(q.head + i) % q.effects.size()].get());
    return list;
}
