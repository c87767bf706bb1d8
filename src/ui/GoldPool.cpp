/*
 * Lends coins to flights and takes them back when they land. _all owns every coin for the pool's
 * lifetime, while the other lists hold plain pointers into it. A landing coin calls RemoveGold
 * during Update, which only notes it; ReturnGold then moves it from the active list to the idle
 * one.
 */
#include "ui/GoldPool.h"

#include <algorithm>
#include <cmath>

#include "core/AudioMgr.h"
#include "core/Util.h"
#include "run/City.h"
#include "ui/GoldEffect.h"

GoldPool::GoldPool() = default;
// Defined here, where GoldEffect is a complete type, as the unique_ptrs need for deleting their
// coins.
GoldPool::~GoldPool() = default;

void GoldPool::InitGoldList(int count) {
    for (int i = 0; i < count; ++i) _pool.push_back(MakeCoin());
}

GoldEffect* GoldPool::MakeCoin() {
    // The callback holds this pool, which is sound because the pool owns the coin. Growing _all
    // moves the unique_ptrs but not the coins, so pointers handed out stay valid.
    _all.push_back(std::make_unique<GoldEffect>(0.0f, 0.0f, [this](GoldEffect* done) { RemoveGold(done); }));
    return _all.back().get();
}

GoldEffect* GoldPool::Take() {
    if (_pool.empty()) return MakeCoin();
    GoldEffect* coin = _pool.front();
    _pool.pop_front();
    return coin;
}

void GoldPool::Fly(Vector2 from, Vector2 to) {
    AudioMgr::I().PlaySound(City::MUSIC_UI_GET_GOLD);
    for (int i = 0; i < COINS_PER_FLIGHT; ++i) {
        const float angle = float(Util::RandomInt(0, 360)) * EffectManager::PI_PER;
        const float radius = float(Util::RandomInt(RADIUS_MIN, RADIUS_MAX));
        GoldEffect* coin = Take();
        // The coins appear a quarter of the way along: from (0, 0) to (400, 0) they start at (100,
        // 0). Each then bursts to its own random point around there.
        const Vector2 p = (from * 3 + to) / 4;
        coin->SetPositon(p.x, p.y);
        coin->fly(p.x + radius * std::cos(angle), p.y + radius * std::sin(angle), to.x, to.y);
        activeGoldList.push_back(coin);
    }
}

void GoldPool::Update(float dt) {
    for (GoldEffect* coin : activeGoldList) coin->Update(dt);
    // Runs after the walk above, since erasing from activeGoldList inside it would invalidate the
    // loop's iterators.
    for (GoldEffect* coin : removeList) ReturnGold(coin);
    removeList.clear();
}

void GoldPool::RemoveGold(GoldEffect* obj) { removeList.push_back(obj); }

void GoldPool::ReturnGold(GoldEffect* obj) {
    std::erase(activeGoldList, obj);
    // The search keeps a coin from entering the idle list twice, which would lend it to two
    // flights at once.
    if (std::find(_pool.begin(), _pool.end(), obj) == _pool.end()) _pool.push_back(obj);
}
