/*
 * Exercises the pooled effects and the colour grading through their singletons. Factory prepares
 * the pools and hands back the shared factory, whose state carries over from test to test in the
 * process. Tests then play effects, advance tweens by hand and look at the pooled objects
 * themselves. Those that need generated art skip themselves when it is absent.
 */
#include "effects/EffectFlyCoin.h"
#include "effects/EffectManager.h"
#include "effects/GameEffectFactory.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "run/City.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
GameEffectFactory& Factory() {
    // Prepared twice on purpose: the pool sizes checked below would show it if a second call added
    // more effects.
    GameEffectFactory::I().PrepareAllEffectCache();
    GameEffectFactory::I().PrepareAllEffectCache();
    return GameEffectFactory::I();
}
}  // namespace

TEST(EffectPoolTest, PoolsAreFilledOnceAndAnEleventhExplosionRestartsTheFirst) {
    if (!Resources::Exists(City::RES_EFFECT_EXPLODE)) GTEST_SKIP() << "no generated art";
    GameEffectFactory& f = Factory();
    EXPECT_EQ(f.Pool(GameEffectType::EXPLODE).size(), 10u);
    EXPECT_EQ(f.Pool(GameEffectType::IMPACT).size(), 100u);
    EXPECT_TRUE(f.Pool(GameEffectType::DEBRIS).empty());
    GameEffectBase* first = f.Pool(GameEffectType::EXPLODE).front();
    f.PlayEffect(GameEffectType::EXPLODE, 0, 0, 10, 1);
    // Ten plays used up the pool of ten, so this one takes the first effect again and moves it to
    // 5, 5.
    f.PlayEffect(GameEffectType::EXPLODE, 5, 5, 1, 1);
    EXPECT_TRUE(first->IsPlaying());
    EXPECT_NEAR(first->obj()->localPosition().x, 5, 0.5f);
    // The reused effect has left the front, so the next play would take another one.
    EXPECT_NE(f.Pool(GameEffectType::EXPLODE).front(), first);
    // Kinds without a pool play nothing.
    f.PlayEffect(GameEffectType::DEBRIS, 0, 0, 3, 1);
    f.PlayEffect(GameEffectType::SPEED, 0, 0, 3, 1);
    f.ResetAll();
    EXPECT_FALSE(first->IsPlaying());
}

TEST(EffectPoolTest, ACoinAlreadyAtItsGoalStaysThereAndEnds) {
    GameEffectFactory& f = Factory();
    City::DELTA_TIME = 1.0f / 60;
    auto* coin = static_cast<EffectFlyCoin*>(f.Pool(GameEffectType::FLYCOIN).front());
    f.PlayEffect(GameEffectType::FLYCOIN, 1, 2, 1, 1);
    // Steps at most 600 ticks of 1/60 s, ten seconds, for the coin to leave its first step.
    for (int i = 0; i < 600 && coin->AniStep() == 0; ++i) Tweens::Update(City::DELTA_TIME, City::DELTA_TIME);
    ASSERT_GT(coin->AniStep(), 0);
    // The goal is the object's own position plus its sprite's offset: no way left to go.
    const Vector3 p = coin->obj()->localPosition();
    const Vector3 offset = coin->obj()->GetChild(0)->localPosition();
    coin->FlyToTarget(p.x + offset.x, p.y + offset.y);
    // With no distance left, dividing by its length would give NaN, which would then stick in the
    // position.
    EXPECT_FALSE(std::isnan(coin->obj()->localPosition().x));
    EXPECT_FLOAT_EQ(coin->obj()->localPosition().y, p.y);
    coin->FlyToTarget(p.x + offset.x, p.y + offset.y);
    EXPECT_FALSE(coin->IsPlaying());
}

TEST(EffectPoolTest, ColourGradingFollowsTheCityTimeAndRaisesTheFrameRate) {
    const struct {
        CityTimeType time;
        bool graded;
    } cases[] = {{CityTimeType::EVENING, true},
                 {CityTimeType::DAY, false},
                 {CityTimeType::NIGHT, true},
                 {CityTimeType::NONE, false}};
    if (!Resources::Exists(EffectManager::LUT_EVENING)) GTEST_SKIP() << "no generated art";
    for (const auto& c : cases) {
        // Lowered before each case, so the 60 expected below must come from this call and not the
        // one before.
        Time::SetTargetFrameRate(30);
        EffectManager::I().SetEffectLutWeather(c.time);
        EXPECT_EQ(bool(Camera::main()->colorGrading()), c.graded);
        EXPECT_EQ(Time::targetFrameRate(), 60);
    }
    Time::SetTargetFrameRate(30);
    // A value outside the cases above leaves the frame rate alone.
    EffectManager::I().SetEffectLutWeather(static_cast<CityTimeType>(7));
    EXPECT_EQ(Time::targetFrameRate(), 30);
}
