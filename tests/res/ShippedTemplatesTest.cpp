// The object templates shipped in assets/prefabs build with the names the game looks for.
#include <gtest/gtest.h>

#include "core/QLog.h"
#include "engine/Behaviour.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "res/ComponentRegistry.h"
#include "res/ResMgr.h"

namespace {

struct GameBehaviour : Cloneable<GameBehaviour, Behaviour> {};

// Works on the real asset folder instead of a temporary one. It collects error lines only, so a
// template that builds but has a faulty part still fails the test.
class ShippedTemplates : public ::testing::Test {
protected:
    void SetUp() override {
        // Another test in the same process may have pointed the roots elsewhere, so the default
        // ones are put back first.
        Resources::ResetRoots();
        // The game registers these behaviours; a stand-in keeps the template whole.
        for (const char* name :
             {"CityMap", "BattleArrow", "Monster", "GroundRoot", "StageRoot", "EffectRenderToTexture"})
            ComponentRegistry::Register<GameBehaviour>(name);
        logId = QLog::AddOnLog([this](const std::string& line, QLogLevel level) {
            if (level == QLogLevel::Error) errors.push_back(line);
        });
    }
    void TearDown() override {
        // The listener writes into this object, so it is removed before the resets and before the
        // fixture goes away.
        QLog::RemoveOnLog(logId);
        ResMgr::I().Reset();
        Scene::I().Clear();
    }
    std::vector<std::string> errors;
    int logId = 0;
};

TEST_F(ShippedTemplates, CityMapHasItsFourChildren) {
    GameObject* map = ResMgr::I().LoadGoSync("Prefabs/CityMap");
    for (const char* child : {"arrow", "monster", "ground", "stage"}) EXPECT_NE(map->Find(child), nullptr) << child;
    EXPECT_NE(map->Find("arrow/arrow_pic")->GetComponent<SpriteRenderer>(), nullptr);
    // The odd spelling is the child's real name in the template; the lookup goes by that exact
    // text.
    EXPECT_NE(map->Find("monster/shaddow")->GetComponent<SpriteRenderer>(), nullptr);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ShippedTemplates, CameraSoundAndShowTemplates) {
    GameObject* rt = ResMgr::I().LoadGoSync("Prefabs/RtCamera");
    auto* cam = rt->GetComponent<Camera>();
    ASSERT_NE(cam, nullptr);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 2.56f);
    // One bit per layer: 1 << 8 is 256, so this camera draws layer 8 and nothing else.
    EXPECT_EQ(cam->cullingMask, 1u << 8);
    // The camera must come with a texture to draw into, set up by the template itself.
    ASSERT_NE(cam->targetTexture, nullptr);
    EXPECT_NE(ResMgr::I().LoadGoSync("Prefabs/Audio Source")->GetComponent<AudioSource>(), nullptr);
    EXPECT_NE(ResMgr::I().LoadGoSync("Prefabs/ShowSprite")->GetComponent<SpriteRenderer>(), nullptr);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
