/*
 * Checks the order in which one engine frame runs the main loop's steps and the behaviours of each
 * lane. Probes and step callbacks append their names to one log in the fixture; OneFrame clears
 * it, steps the app and returns a copy, so a test compares a whole frame at once. The loading
 * routine waits until tablesLoaded is set, which decides whether a test sees a loading or a
 * running loop.
 */
#include "engine/App.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "run/MainLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// A behaviour in one lane that notes each update.
class LaneProbe : public Behaviour {
public:
    LaneProbe(Lane lane, std::string name, Log& log) : _name(std::move(name)), _log(log) { SetLane(lane); }
    void Update() override { _log.push_back(_name); }

private:
    std::string _name;
    // Refers to the fixture's log, so a probe must not be updated after the fixture is gone;
    // TearDown clears the scene first.
    Log& _log;
};

class MainLoopFrame : public ::testing::Test {
protected:
    void SetUp() override {
        Routines::Clear();
        Scene::I().Clear();
        // Made in the reverse of the frame's order: the lanes, not creation, decide.
        const std::vector<std::pair<Lane, const char*>> probes{
            {Lane::Scene, "other"}, {Lane::FlipBooks, "flip-books"}, {Lane::Platform, "platform"},
            {Lane::Audio, "audio"}, {Lane::Camera, "camera"},        {Lane::Skeletons, "skeletons"},
            {Lane::Tools, "tools"}, {Lane::Gui, "gui root"}};
        for (auto [lane, name] : probes) GameObject::Create(name)->AddComponent<LaneProbe>(lane, name, log);
        MainLoopSteps steps;
        // Reads the flag again each frame, so a test may leave it false to hold the loop in
        // loading.
        steps.loadTables = [this]() -> Routine {
            while (!tablesLoaded) co_await WaitFrame{};
        };
        steps.tweens = [this](float, float) { log.push_back("tweens"); };
        steps.inputSource = [this] { log.push_back("input"); };
        steps.uiLoop = [this](float, float, int64_t) { log.push_back("ui"); };
        steps.battleUpdate = [this] { log.push_back("battle"); };
        steps.effectUpdate = [this](float) { log.push_back("effects"); };
        steps.clientUpdate = [this](float) { log.push_back("client"); };
        loop = GameObject::Create("MainLoop")->AddComponent<MainLoop>(std::move(steps));
    }
    void TearDown() override {
        Routines::Clear();
        Scene::I().Clear();
    }

    Log OneFrame() {
        log.clear();
        App::StepFrame(1.0 / 30);
        return log;
    }

    Log log;
    bool tablesLoaded = false;
    MainLoop* loop = nullptr;
};

const Log kAfterTheRun{"gui root", "tools", "skeletons", "camera", "audio", "platform", "flip-books", "other"};

Log Concat(Log head, const Log& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

}  // namespace

TEST_F(MainLoopFrame, RunsEverySystemOnceInTheGamesOrder) {
    tablesLoaded = true;
    // The cap of ten frames turns a load that never ends into a failed assertion below instead of
    // a hang.
    for (int i = 0; i < 10 && (!loop->started() || loop->isLoading); ++i) OneFrame();
    ASSERT_FALSE(loop->isLoading);
    const Log expected = Concat({"tweens", "input", "ui", "battle", "effects", "client"}, kAfterTheRun);
    EXPECT_EQ(OneFrame(), expected);
    EXPECT_EQ(OneFrame(), expected);
}

TEST_F(MainLoopFrame, TheRunWaitsForLoadingWhileTheRestGoesOn) {
    OneFrame();
    OneFrame();
    ASSERT_TRUE(loop->isLoading);
    // While loading, battle, effects and client are absent, but every lane still updates.
    EXPECT_EQ(OneFrame(), Concat({"tweens", "input", "ui"}, kAfterTheRun));
}

// Once the loop is gone, tools and tests step the scene as before: every lane, nothing of the run.
TEST_F(MainLoopFrame, WithoutTheLoopTheSceneStepsAlone) {
    GameObject::Destroy(loop->gameObject());
    // The frame right after the destroy is not compared, only the next one.
    OneFrame();
    EXPECT_EQ(OneFrame(), kAfterTheRun);
}
