#pragma once
// The pools of run effects (explosions, impacts, dash trails, flying coins, after-images, clouds)
// and the speed lines. Pools are filled once and reused in turn: asking for more effects of a kind
// than its pool holds restarts the oldest. Playing an effect allocates nothing.
#include "core/QSingleton.h"
#include "effects/GameEffectBase.h"
#include "engine/GameObject.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CityMap;
#include "effects/EffectSpeed.h"

class GameEffectFactory : public QSingleton<GameEffectFactory> {
    friend class QSingleton<GameEffectFactory>;

public:
    ~GameEffectFactory() override;

    void PrepareAllEffectCache();
    void DropEffectCache();
    void PlayEffect(GameEffectType type, float x, float y, int num, int dir);
    void PlayCloudEffect(float x, float y) { PlayEffect(GameEffectType::CLOUD, x, y, 10, 1); }
    void PlaySpeedEffect();
    void HideSpeedEffect();
    void Process(CityMap* map);
    void ProcessFlyCoins(float x, float y);
    void ChangeGhostTexture(const std::string& res);
    void Recover(GameEffectBase* effect);
    void ResetAll();

    GameObject* CacheRoot();
    // The pool of a kind in its play order (the head first); empty for a kind without a pool.
    std::vector<GameEffectBase*> Pool(GameEffectType type) const;
    EffectSpeed* SpeedEffect() const { return _speedEff.get(); }

private:
    // A fixed ring: the head is played and becomes the tail.
    struct Queue {
        std::vector<std::unique_ptr<GameEffectBase>> effects;
        size_t head = 0;
    };

    GameEffectFactory() = default;
    void Init() override;
    template <class T>
    void Fill(GameEffectType type, int count);

    GameObjectRef _cacheRoot;
    std::map<GameEffectType, Queue> _cache;
    std::unique_ptr<EffectSpeed> _speedEff;
};
