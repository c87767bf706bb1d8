// The real GL path, on the X display when there is one (xvfb-run) and otherwise on SDL's
// off-screen EGL driver; skipped where neither gives a GL ES 2 context.
#include <gtest/gtest.h>

#include <GLES2/gl2.h>
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <vector>

#include "RenderFixtures.h"
#include "engine/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

namespace {

constexpr int kW = 750, kH = 1334;

class GlRender : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video: " << SDL_GetError();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        window = SDL_CreateWindow("render test", 0, 0, kW, kH, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window) context = SDL_GL_CreateContext(window);
        if (!context) GTEST_SKIP() << "no GL ES 2 context: " << SDL_GetError();
        ResetRenderWorld();
        Screen::SetDrawableSize(kW, kH);
        glViewport(0, 0, kW, kH);
        Renderer::I().Init(true, kW, kH);
        ASSERT_TRUE(Renderer::I().hasGpu());
        Camera::main()->orthographicSize = 6.67f;
        Camera::main()->backgroundColor = {0, 0, 1, 1};
    }
    void TearDown() override {
        if (context) {
            Renderer::I().Shutdown();
            ResetRenderWorld();
            SDL_GL_DeleteContext(context);
        }
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    SpriteRenderer* Square(const std::string& pic, Vector3 pos, int order) {
        GameObject* obj = GameObject::Create(pic);
        obj->SetLocalPosition(pos);
        auto* sr = obj->AddComponent<SpriteRenderer>();
        sr->SetSprite(pic);
        sr->sortingOrder = order;
        return sr;
    }

    // The pixel at a world point, read from the window (row 0 at the bottom).
    SDL_Color PixelAt(Vector3 world) {
        const Vector3 s = Camera::main()->WorldToScreen(world);
        uint8_t p[4] = {};
        glReadPixels(int(s.x), kH - 1 - int(s.y), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2], p[3]};
    }

    // Into the temporary folder, to look at when a colour check fails.
    void SaveScreenshot(const char* name) {
        const std::string file = (std::filesystem::temp_directory_path() / name).string();
        std::vector<uint8_t> pixels(size_t(kW) * kH * 4);
        glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ABGR8888);
        for (int row = 0; row < kH; ++row)
            std::copy_n(&pixels[size_t(kH - 1 - row) * kW * 4], kW * 4,
                        static_cast<uint8_t*>(s->pixels) + row * s->pitch);
        IMG_SavePNG(s, file.c_str());
        SDL_FreeSurface(s);
    }

    PictureRoot pictures;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

TEST_F(GlRender, DrawsSortedTintedSpritesOverTheBackground) {
    pictures.Write("pic/red", 100, 100, {255, 0, 0, 255});
    pictures.Write("pic/green", 100, 100, {0, 255, 0, 255});
    Square("pic/red", {0, 0, 1}, 0);
    Square("pic/green", {0.5f, 0, 2}, 0);  // farther: behind the red one where they overlap
    SpriteRenderer* faded = Square("pic/green", {-2, 2, 0}, 5);
    faded->color = {1, 1, 1, 0.5f};
    faded->gameObject()->SetLocalRotation(45);
    Renderer::I().Render();
    ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    SaveScreenshot("render_gl_sprites.png");

    const SDL_Color overlap = PixelAt({0.3f, 0, 0});
    EXPECT_GT(overlap.r, 200);
    EXPECT_LT(overlap.g, 50);
    EXPECT_GT(PixelAt({0.8f, 0, 0}).g, 200);
    const SDL_Color background = PixelAt({3, -5, 0});
    EXPECT_EQ(background.b, 255);
    const SDL_Color half = PixelAt({-2, 2, 0});
    EXPECT_NEAR(half.g, 128, 3);
    EXPECT_NEAR(half.b, 128, 3);
    EXPECT_EQ(Renderer::I().drawCalls(), 1);  // both pictures sit on one atlas page
}

TEST_F(GlRender, PictureLoadedAfterTheAtlasWentUpShowsToo) {
    pictures.Write("pic/red", 100, 100, {255, 0, 0, 255});
    pictures.Write("pic/green", 100, 100, {0, 255, 0, 255});
    Square("pic/red", {-1, 0, 0}, 0);
    Renderer::I().Render();             // the page is on the GPU now
    Square("pic/green", {1, 0, 0}, 0);  // lands on the same page, beside the red one
    Renderer::I().Render();
    EXPECT_GT(PixelAt({1, 0, 0}).g, 240);
    EXPECT_GT(PixelAt({-1, 0, 0}).r, 240);
}

TEST_F(GlRender, LookUpTextureGradesThePicture) {
    pictures.Write("pic/grey", 100, 100, {128, 128, 128, 255});
    Square("pic/grey", {0, 0, 0}, 0);
    // A look-up texture that swaps red and blue: entry (r, g, b) holds (b, g, r).
    std::vector<uint8_t> lut(256 * 16 * 4);
    for (int g = 0; g < 16; ++g)
        for (int b = 0; b < 16; ++b)
            for (int r = 0; r < 16; ++r) {
                uint8_t* p = &lut[(size_t(g) * 256 + b * 16 + r) * 4];
                p[0] = uint8_t(b * 17);
                p[1] = uint8_t(g * 17);
                p[2] = uint8_t(r * 17);
                p[3] = 255;
            }
    Camera::main()->SetColorGrading(Textures::Create("lut/swap", 256, 16, lut.data()));
    Renderer::I().Render();
    ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    const SDL_Color grey = PixelAt({0, 0, 0});
    EXPECT_NEAR(grey.r, 128, 4);
    EXPECT_NEAR(grey.b, 128, 4);
    const SDL_Color background = PixelAt({3, -5, 0});  // blue background comes out red
    EXPECT_GT(background.r, 240);
    EXPECT_LT(background.b, 15);
}

TEST_F(GlRender, ShockwaveBendsTheRing) {
    pictures.Write("pic/stripe", 10, 2000, {255, 255, 255, 255});
    Square("pic/stripe", {0.6f, 0, 0}, 0);
    Renderer::I().Render();
    const SDL_Color before = PixelAt({0.6f, 0, 0});
    Camera::main()->PlayShockwave({0.5f, 0.5f}, 1.0f, 3, 0.2f);
    Camera::main()->AdvanceEffects(0.3f);
    Renderer::I().Render();
    ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    SaveScreenshot("render_gl_shockwave.png");
    const SDL_Color during = PixelAt({0.6f, 0, 0});
    EXPECT_GT(before.r, 200);
    EXPECT_LT(during.r, 100);  // the stripe is pushed outward off this point
}

TEST_F(GlRender, SecondCameraCapturesItsLayerIntoATexture) {
    pictures.Write("pic/red", 100, 100, {255, 0, 0, 255});
    SpriteRenderer* soaked = Square("pic/red", {0, 0.5f, 0}, 0);
    soaked->gameObject()->SetLayer(8);
    GameObject* camObj = GameObject::Create("RtCamera");
    camObj->SetLocalPosition({0, 0, -10});
    auto* rt = camObj->AddComponent<Camera>();
    rt->cullingMask = 1u << 8;
    rt->depth = -1;
    rt->orthographicSize = 1;
    rt->backgroundColor = {0, 0, 0, 0};
    rt->targetTexture = RenderTexture::Create(64, 64, "rt");
    Camera::main()->cullingMask = ~(1u << 8);
    const TextureHandle shot = Textures::Create("RttSprite", 64, 64, nullptr);
    rt->onPostRender = [&](Camera& c) { c.targetTexture->CopyTo(shot); };
    Renderer::I().Render();
    ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    const auto pixels = Textures::Pixels(shot.id);
    auto at = [&](int x, int y) { return &pixels[(size_t(y) * 64 + x) * 4]; };
    // The red square covers the top half of the capture (row 0 is the top) and nothing below.
    EXPECT_EQ(at(32, 8)[0], 255);
    EXPECT_EQ(at(32, 8)[3], 255);
    EXPECT_EQ(at(32, 56)[3], 0);
    EXPECT_EQ(PixelAt({0, 0.5f, 0}).b, 255);  // the main camera does not show layer 8
}

}  // namespace
