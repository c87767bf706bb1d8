#pragma once
// The coins behind EffectManager::Fly: a pool of GoldEffects (30 made while loading), twenty
// sent per flight, and the finished ones returned after each update so the active list never
// changes while it is walked.
#include <deque>
#include <memory>
#include <vector>

#include "effects/EffectManager.h"

class GoldEffect;

class GoldPool : public IGoldFlight {
public:
    static constexpr int COINS_PER_FLIGHT = 20;
    static constexpr int RADIUS_MIN = 150, RADIUS_MAX = 200;

    GoldPool();
    ~GoldPool() override;
    void InitGoldList(int count) override;
    void Fly(Vector2 from, Vector2 to) override;
    void Update(float dt) override;

    void RemoveGold(GoldEffect* obj);
    void ReturnGold(GoldEffect* obj);
    size_t idleCount() const { return _pool.size(); }
    size_t activeCount() const { return activeGoldList.size(); }

private:
    GoldEffect* MakeCoin();
    GoldEffect* Take();  // an idle coin, or a new one when none is idle

    std::vector<std::unique_ptr<GoldEffect>> _all;
    std::deque<GoldEffect*> _pool;
    std::vector<GoldEffect*> activeGoldList;
    std::vector<GoldEffect*> removeList;
};
