/*
 * Checks how the main camera maps between world units and screen pixels, and how long its
 * shockwave effect lasts. The fixture resets the render world around each test and sets a 750 x
 * 1334 screen, on which the expected numbers are based. The tests set camera fields directly and
 * compare converted points within small tolerances; nothing is drawn.
 */
#include <gtest/gtest.h>

#include "RenderFixtures.h"
#include "engine/GameObject.h"

namespace {

class CameraView : public ::testing::Test {
protected:
    void SetUp() override {
        ResetRenderWorld();
        Screen::SetDrawableSize(750, 1334);  // the design size: no letterbox bars
    }
    void TearDown() override { ResetRenderWorld(); }
};

TEST_F(CameraView, VisibleAreaFollowsSizeAndScreenAspect) {
    Camera* cam = Camera::main();
    // orthographicSize is half the visible height, so the view is 13.08 units high and about 7.35
    // wide.
    cam->orthographicSize = 13.08f * 0.5f;
    const Rect view = cam->worldView();
    EXPECT_NEAR(view.width, 13.08f * 750.0f / 1334.0f, 1e-4f);
    EXPECT_NEAR(view.height, 13.08f, 1e-4f);
}

TEST_F(CameraView, ScreenAndWorldConvertBothWays) {
    Camera* cam = Camera::main();
    cam->orthographicSize = 8;
    cam->SetPosition({1, 2, -10});
    struct Case {
        Vector3 screen;
        Vector3 world;
    };
    // Half the visible width: 8 * 750 / 1334 is about 4.5 units, to either side of the camera's x
    // of 1.
    const float halfW = 8 * 750.0f / 1334.0f;
    const Case cases[] = {
        {{375, 667, 0}, {1, 2, 0}},          // centre
        {{0, 0, 0}, {1 - halfW, 2 + 8, 0}},  // top-left: y is down on screen, up in the world
        {{750, 1334, 0}, {1 + halfW, 2 - 8, 0}},
        {{375, 1334, 0}, {1, -6, 0}},  // bottom edge, where the guide marks sit
    };
    for (const Case& c : cases) {
        const Vector3 w = cam->ScreenToWorld(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-3f);
        EXPECT_NEAR(w.y, c.world.y, 1e-3f);
        const Vector3 s = cam->WorldToScreen(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-2f);
        EXPECT_NEAR(s.y, c.screen.y, 1e-2f);
    }
}

TEST_F(CameraView, ShakenViewportMovesThePictureNotTheWorld) {
    Camera* cam = Camera::main();
    cam->orthographicSize = 8;
    const Vector3 before = cam->WorldToScreen({0, 0, 0});
    // The shift is a fraction of the screen: 0.02 * 750 moves the point 15 pixels right, and 0.02
    // * 1334 moves it about 26.7 down.
    cam->viewport = {0.02f, -0.02f, 1, 1};
    const Vector3 after = cam->WorldToScreen({0, 0, 0});
    EXPECT_NEAR(after.x - before.x, 0.02f * 750, 1e-2f);
    EXPECT_NEAR(after.y - before.y, 0.02f * 1334, 1e-2f);  // y up in the viewport, down on screen
    EXPECT_NEAR(cam->aspect(), 750.0f / 1334.0f, 1e-5f);
}

TEST_F(CameraView, ViewOffsetMovesWhatItSeesWhileThePictureStillFillsTheScreen) {
    Camera* cam = Camera::main();
    cam->orthographicSize = 8;
    const Vector3 before = cam->WorldToScreen({0, 0, 0});
    const Vector3 at = cam->position();
    cam->viewOffset = {0.5f, -0.25f};
    const Vector3 after = cam->WorldToScreen({0, 0, 0});
    // 16 units fill 1334 pixels, about 83.4 pixels each, so moving the view 0.5 right shifts the
    // point about 41.7 pixels left.
    const float pixelsPerUnit = 1334.0f / 16;
    EXPECT_NEAR(after.x - before.x, -0.5f * pixelsPerUnit, 1e-2f);
    EXPECT_NEAR(after.y - before.y, -0.25f * pixelsPerUnit, 1e-2f);  // the view went down: the world goes up on screen
    EXPECT_EQ(cam->pixelRect().x, 0);
    EXPECT_EQ(cam->position().y, at.y) << "the camera itself stays";
    cam->viewOffset = {};
}

TEST_F(CameraView, ShockwaveRunsForItsDurationOfScaledTime) {
    Camera* cam = Camera::main();
    cam->PlayShockwave({0.5f, 0.25f}, 0.75f, 3, 0.4f);
    EXPECT_TRUE(cam->HasImageEffects());
    cam->AdvanceEffects(0.5f);
    EXPECT_NEAR(cam->shockwave().progress(), 0.5f / 0.75f, 1e-5f);
    // 0.5 + 0.3 = 0.8 passes the duration of 0.75, so the effect has ended.
    cam->AdvanceEffects(0.3f);
    EXPECT_FALSE(cam->HasImageEffects());
}

}  // namespace
