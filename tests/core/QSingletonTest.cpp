/*
 * Checks lazy creation in the two singleton bases, the plain one and the one that lives as a
 * component in the scene. I() builds the object on first use and runs Init, and later calls return
 * the same object. The plain tests count constructions and Init attempts in globals, because those
 * outlive a failed object. The component tests share one scene and clear it after each test, so a
 * Mixer left by one cannot be found by the next.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "core/QMonoSingleton.h"
#include "core/QSingleton.h"

namespace {

std::atomic<int> constructed{0};

class Counter : public QSingleton<Counter> {
    // The constructor is private, so the base needs friendship to create the object.
    friend class QSingleton<Counter>;
    Counter() { ++constructed; }

protected:
    void Init() override { initValue = 7; }

public:
    int initValue = 0;
};

TEST(QSingletonTest, CreatedOnceWithInitEvenUnderRacingThreads) {
    std::vector<std::thread> threads;
    std::vector<Counter*> seen(8);
    // The index is captured by value because the loop keeps changing it. Each thread writes its
    // own slot, so seen needs no lock.
    for (int i = 0; i < 8; ++i) threads.emplace_back([&, i] { seen[i] = &Counter::I(); });
    for (auto& t : threads) t.join();
    EXPECT_EQ(constructed.load(), 1);
    for (Counter* c : seen) EXPECT_EQ(c, &Counter::I());
    EXPECT_EQ(Counter::I().initValue, 7);
}

int flakyAttempts = 0;
class Flaky : public QSingleton<Flaky> {
protected:
    void Init() override {
        // Throws on the first attempt only; the second I() must build afresh and run Init again,
        // giving a count of 2.
        if (++flakyAttempts == 1) throw std::runtime_error("first start fails");
    }
};

TEST(QSingletonTest, FailedCreationPropagatesAndIsRetried) {
    EXPECT_THROW(Flaky::I(), std::runtime_error);
    EXPECT_NO_THROW(Flaky::I());
    EXPECT_EQ(flakyAttempts, 2);
}

}  // namespace

namespace audio {
class Mixer : public QMonoSingleton<Mixer> {
public:
    int volume = 3;
};
}  // namespace audio

namespace {

class QMonoSingletonTest : public ::testing::Test {
protected:
    void TearDown() override { Scene::I().Clear(); }
};

TEST_F(QMonoSingletonTest, CreatesAnObjectNamedAfterTheType) {
    audio::Mixer& mixer = audio::Mixer::I();
    EXPECT_EQ(mixer.gameObject()->name(), "audio.Mixer");
    EXPECT_EQ(&audio::Mixer::I(), &mixer);
}

TEST_F(QMonoSingletonTest, FindsOnePlacedInTheSceneAndASecondDestroysItself) {
    GameObject* placed = GameObject::Create("placed");
    auto* first = placed->AddComponent<audio::Mixer>();
    EXPECT_EQ(&audio::Mixer::I(), first);
    GameObject* other = GameObject::Create("other");
    other->AddComponent<audio::Mixer>();
    EXPECT_TRUE(other->destroyed());
    EXPECT_EQ(&audio::Mixer::I(), first);
}

TEST_F(QMonoSingletonTest, DestroyedInstanceIsReplaced) {
    audio::Mixer& mixer = audio::Mixer::I();
    GameObject::Destroy(mixer.gameObject());
    // HasInstance only reports and does not create, so it can observe the gap before I() makes a
    // replacement.
    EXPECT_FALSE(audio::Mixer::HasInstance());
    EXPECT_NE(&audio::Mixer::I(), nullptr);
    EXPECT_TRUE(audio::Mixer::HasInstance());
}

}  // namespace
