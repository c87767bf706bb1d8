/*
 * Checks what the renderer draws, in which order and in how many draw calls, and how pictures are
 * packed into atlas pages. The DrawOrder tests mostly build sprites through AddSprite, call Render
 * once and then read the recorded frame of a camera, so they test the list of entries rather than
 * pixels. The fixture writes two small pictures, sets up the renderer and resets the render world
 * around each test. The packing test at the end uses a TextureAtlas by itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "RenderFixtures.h"
#include "engine/EngineLog.h"
#include "engine/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureAtlas.h"

namespace {

class DrawOrder : public ::testing::Test {
protected:
    void SetUp() override {
        ResetRenderWorld();
        pictures.Write("pic/a", 20, 10);
        pictures.Write("pic/b", 10, 10);
        Renderer::I().Init(false, Screen::width(), Screen::height());
        Camera::main()->orthographicSize = 5;
    }
    void TearDown() override { ResetRenderWorld(); }

    // The z is local, so under a parent the world depth differs. The order of calls is the order
    // of submission, which decides ties.
    SpriteRenderer* AddSprite(const std::string& name, const std::string& pic, int order, float z,
                              GameObject* parent = nullptr) {
        GameObject* obj = GameObject::Create(name, parent);
        obj->SetLocalPosition({0, 0, z});
        auto* sr = obj->AddComponent<SpriteRenderer>();
        sr->SetSprite(pic);
        sr->sortingOrder = order;
        return sr;
    }

    // Names of the drawn objects of the main camera's last frame, in drawing order.
    std::vector<std::string> DrawnNames(bool visibleOnly = true) const {
        std::vector<std::string> names;
        for (const DrawEntry& e : Renderer::I().lastFrameOf(Camera::main())->entries)
            if (e.visible || !visibleOnly) names.push_back(e.source->gameObject()->name());
        return names;
    }

    PictureRoot pictures;
};

TEST_F(DrawOrder, SortingOrderFirstThenFartherZBehindThenSubmission) {
    // Buildings share order 0 and sort by depth; effects draw above by order whatever their z.
    AddSprite("near", "pic/a", 0, 1.0f);
    AddSprite("far", "pic/a", 0, 3.99f);
    // This has the farthest z and "under" the nearest, so sorting by depth first would swap their
    // places at the two ends of the list.
    AddSprite("effect", "pic/b", 29800, 5.0f);
    AddSprite("under", "pic/b", -1, -2.0f);
    AddSprite("tieFirst", "pic/a", 0, 2.0f);
    AddSprite("tieSecond", "pic/b", 0, 2.0f);
    AddSprite("negativeZ", "pic/a", 0, -0.5f);
    Renderer::I().Render();
    EXPECT_EQ(DrawnNames(),
              (std::vector<std::string>{"under", "far", "tieFirst", "tieSecond", "near", "negativeZ", "effect"}));
    EXPECT_EQ(Renderer::I().lastFrameOf(Camera::main())->entries.back().texturePath(), "pic/b");
}

TEST_F(DrawOrder, DepthIsTheWorldZOfNestedObjects) {
    GameObject* stage = GameObject::Create("stage");
    stage->SetLocalPosition({0, 0, 2});
    // The parent's 2 plus 1 makes 3, behind "loose" at 2.5. Sorting by local z would give the
    // opposite order.
    AddSprite("child", "pic/a", 0, 1.0f, stage);  // world z 3
    AddSprite("loose", "pic/a", 0, 2.5f);
    Renderer::I().Render();
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"child", "loose"}));
}

TEST_F(DrawOrder, WhatIsLeftOutOrMarkedInvisible) {
    AddSprite("shown", "pic/a", 0, 0);
    GameObject* hiddenParent = GameObject::Create("hiddenParent");
    AddSprite("inactiveChild", "pic/a", 0, 0, hiddenParent);
    hiddenParent->SetActive(false);
    AddSprite("disabled", "pic/a", 0, 0)->enabled = false;
    AddSprite("noSprite", "pic/missing", 0, 0);
    // A fully transparent sprite and one outside the view still get an entry, with visible off. An
    // inactive parent, a disabled renderer, a missing picture or a destroyed object leaves no
    // entry at all.
    AddSprite("transparent", "pic/a", 0, 0)->color.a = 0;
    AddSprite("offscreen", "pic/a", 0, 0)->gameObject()->SetLocalPosition({50, 0, 0});
    GameObject* gone = AddSprite("destroyed", "pic/a", 0, 0)->gameObject();
    // Destroyed before Render, so it must already be missing from this very frame.
    GameObject::Destroy(gone);
    Renderer::I().Render();
    EXPECT_EQ(DrawnNames(false), (std::vector<std::string>{"shown", "transparent", "offscreen"}));
    EXPECT_EQ(DrawnNames(true), (std::vector<std::string>{"shown"}));
}

TEST_F(DrawOrder, RotationAndMirroringMoveTheCorners) {
    // 20 x 10 px = 0.2 x 0.1 units around the pivot.
    SpriteRenderer* sr = AddSprite("turned", "pic/a", 0, 0);
    sr->gameObject()->SetLocalRotation(90);
    SpriteRenderer* mirrored = AddSprite("mirrored", "pic/a", 1, 0);
    mirrored->gameObject()->SetLocalScale({-1, 1, 1});
    Renderer::I().Render();
    auto entries = Renderer::I().lastFrameOf(Camera::main())->entries;
    // Vertex 0 starts at (-0.1, -0.05). A quarter turn anticlockwise takes (x, y) to (-y, x),
    // which gives (0.05, -0.1).
    const DrawVertex& turnedBottomLeft = entries[0].item->vertices[0];
    EXPECT_NEAR(turnedBottomLeft.x, 0.05f, 1e-5f);
    EXPECT_NEAR(turnedBottomLeft.y, -0.1f, 1e-5f);
    const DrawVertex& mirroredBottomLeft = entries[1].item->vertices[0];
    EXPECT_NEAR(mirroredBottomLeft.x, 0.1f, 1e-5f);
    EXPECT_NEAR(mirroredBottomLeft.u, 0.0f, 1e-5f);  // the picture's left edge now on the right
}

TEST_F(DrawOrder, PicturesOfManyFilesShareADrawCallThroughTheAtlas) {
    // Interleaved depths of two files still make one batch: both sit on one atlas page. A texture
    // made at run time (a capture) has no place on a page and splits the run.
    for (int i = 0; i < 10; ++i) AddSprite("s", i % 2 ? "pic/a" : "pic/b", 0, float(i));
    SpriteRenderer* shot = AddSprite("shot", "pic/a", 0, 4.5f);
    shot->sprite = Sprite::Create(Textures::Create("capture", 8, 8, nullptr), Rect{0, 0, 8, 8}, {0.5f, 0.5f}, "shot");
    Renderer::I().Render();
    const CameraFrame* frame = Renderer::I().lastFrameOf(Camera::main());
    EXPECT_EQ(frame->quads, 11);
    // Drawn from far to near, the sprites at z 9 to 5 form one batch, the capture at 4.5 the
    // second, and those at 4 to 0 the third.
    EXPECT_EQ(frame->drawCalls, 3);
    EXPECT_EQ(Textures::SlotOf(Sprites::Load("pic/a")->texture.id).texture,
              Textures::SlotOf(Sprites::Load("pic/b")->texture.id).texture);
}

TEST_F(DrawOrder, MissingPictureGivesNoneAndIsLoggedOnce) {
    std::vector<std::string> lines;
    EngineLog::SetSink([&](LogLevel, const std::string& text) { lines.push_back(text); });
    EXPECT_EQ(Sprites::Load("pic/nothing"), nullptr);
    EXPECT_EQ(Sprites::Load("pic/nothing"), nullptr);
    // The sink refers to the local vector, so it is taken out before the ASSERT lines, which can
    // leave the test early.
    EngineLog::SetSink({});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("pic/nothing"), std::string::npos);
    SpritePtr a = Sprites::Load("pic/a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->width(), 20);
    EXPECT_EQ(a->height(), 10);
    // A second load hands back the same sprite object, not an equal copy.
    EXPECT_EQ(Sprites::Load("pic/a"), a);
}

TEST_F(DrawOrder, SecondCameraDrawsOnlyItsLayerIntoItsTexture) {
    AddSprite("world", "pic/a", 0, 0);
    SpriteRenderer* soaked = AddSprite("soaked", "pic/b", 0, 0);
    soaked->gameObject()->SetLayer(8);
    GameObject* rtObj = GameObject::Create("RtCamera");
    auto* rt = rtObj->AddComponent<Camera>();
    rt->cullingMask = 1u << 8;
    rt->orthographicSize = 2.56f;
    rt->depth = -1;
    rt->targetTexture = RenderTexture::Create(256, 256, "rt");
    int captured = 0;
    rt->onPostRender = [&](Camera&) { ++captured; };
    // The masks complement each other: bit 8 is the only layer the second camera draws and the one
    // layer the main camera leaves out, so each sprite shows up in exactly one frame.
    Camera::main()->cullingMask = ~(1u << 8);
    Renderer::I().Render();
    auto frames = Renderer::I().lastFrame();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].camera, rt);  // lower depth draws first
    ASSERT_EQ(frames[0].entries.size(), 1u);
    EXPECT_EQ(frames[0].entries[0].source, soaked);
    EXPECT_EQ(DrawnNames(), std::vector<std::string>{"world"});
    EXPECT_EQ(captured, 1);
    // The aspect comes from the 256 x 256 target, not from the screen.
    EXPECT_FLOAT_EQ(rt->aspect(), 1.0f);
}

}  // namespace

namespace {

TEST(TextureAtlasPacking, PlacesPicturesUntilPagesFill) {
    TextureAtlas atlas;
    // Padding on both sides brings a picture to 512, and 4 x 4 of those fill a page of 2048 x
    // 2048.
    constexpr int kCell = 512 - 2 * TextureAtlas::kPadding;  // exactly 16 per page with padding
    // A page is as big as what it holds, in powers of two: one cell, a row of two, then four rows.
    const std::pair<int, int> sizes[16] = {
        {512, 512},   {1024, 512},  {2048, 512},  {2048, 512},  {2048, 1024}, {2048, 1024}, {2048, 1024}, {2048, 1024},
        {2048, 2048}, {2048, 2048}, {2048, 2048}, {2048, 2048}, {2048, 2048}, {2048, 2048}, {2048, 2048}, {2048, 2048}};
    for (int i = 0; i < 16; ++i) {
        auto p = atlas.Place(kCell, kCell);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->page, 0);
        // Rows fill from the left: picture 5 lands in column 1 of row 1, at 512 plus the padding
        // both ways.
        EXPECT_EQ(p->x, (i % 4) * 512 + TextureAtlas::kPadding);
        EXPECT_EQ(p->y, (i / 4) * 512 + TextureAtlas::kPadding);
        EXPECT_EQ(atlas.PageSize(0), sizes[i]) << i;
    }
    // The first page is full, so even a tiny picture opens a second one, which starts at the
    // smallest size.
    auto next = atlas.Place(10, 10);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->page, 1);
    EXPECT_EQ(atlas.PageSize(1), std::pair(TextureAtlas::kMinPageSize, TextureAtlas::kMinPageSize));
    EXPECT_FALSE(atlas.Place(TextureAtlas::kMaxPicture + 1, 4));  // big pictures keep their own texture
    // A picture without area is refused as well.
    EXPECT_FALSE(atlas.Place(0, 4));
}

}  // namespace
