// The scene of a busy run frame for the drawing benchmarks: 2,000 sprites over 20 pictures
// (buildings sorted by depth at one order, one in eight an effect above them), and the loop that
// draws it, counting draw calls, quads and heap allocations per frame after a few warm-up frames.
#pragma once

#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

namespace frame_scene {

constexpr int kSprites = 2000;
constexpr int kPictures = 20;

// A fixed spread of positions (the engine has no random generator of its own).
inline float Spread(int i, int salt) { return float((i * 7919 + salt * 104729) % 1000) / 1000.0f; }

// A picture loaded as the game loads its art (decoded PNG bytes, so it goes on an atlas page).
inline TextureHandle LoadPicture(const std::string& name, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 120, 80, 255));
    std::vector<uint8_t> png(size_t(w) * h * 4 + 4096);
    SDL_RWops* rw = SDL_RWFromMem(png.data(), int(png.size()));
    IMG_SavePNG_RW(s, rw, 0);
    png.resize(size_t(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return Textures::LoadFromMemory(name, png);
}

inline void BuildSprites() {
    Scene::I().Clear();
    Screen::SetDrawableSize(750, 1334);
    Camera::main()->orthographicSize = 6.67f;
    std::vector<TextureHandle> pictures;
    for (int p = 0; p < kPictures; ++p) pictures.push_back(LoadPicture("bench/pic" + std::to_string(p), 64, 64));
    for (int i = 0; i < kSprites; ++i) {
        GameObject* obj = GameObject::Create("building");
        obj->SetLocalPosition({Spread(i, 1) * 7 - 3.5f, Spread(i, 2) * 13 - 6.5f, Spread(i, 3) * 4});
        obj->SetLocalRotation(i % 10 == 0 ? 90.0f : 0.0f);
        auto* sr = obj->AddComponent<SpriteRenderer>();
        sr->sprite = Sprite::Create(pictures[size_t(i % kPictures)], Rect{0, 0, 64, 64}, {0.5f, 0.5f}, "bench");
        sr->sortingOrder = i % 8 == 0 ? 29900 : 0;
    }
}

template <class CountAllocations>
void DrawFrames(benchmark::State& state, CountAllocations count) {
    // Warm-up: our buffers grow to their size in the first frame; a GL driver settles its own
    // state (shader variants) over its first few.
    for (int i = 0; i < 5; ++i) Renderer::I().Render();
    long allocations = 0;
    for (auto _ : state) {
        const long before = count();
        Renderer::I().Render();
        allocations += count() - before;
    }
    state.counters["allocs"] = benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
    state.counters["drawCalls"] = Renderer::I().drawCalls();
    state.counters["quads"] = Renderer::I().lastFrame().empty() ? 0 : Renderer::I().lastFrame().back().quads;
}

inline void Headless(benchmark::State& state, const std::function<void()>& build, const std::function<long()>& count) {
    build();
    Renderer::I().Init(false, Screen::width(), Screen::height());
    DrawFrames(state, count);
    Scene::I().Clear();
}

// The CPU side of a GL frame on the X display or SDL's off-screen EGL driver.
inline void OnGl(benchmark::State& state, const std::function<void()>& build, const std::function<long()>& count) {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no video");
        return;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 750, 1334, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        state.SkipWithError("no GL ES 2 context");
    } else {
        build();
        glViewport(0, 0, 750, 1334);
        Renderer::I().Init(true, 750, 1334);
        DrawFrames(state, count);
        glFinish();
        Renderer::I().Shutdown();
        Scene::I().Clear();
        SDL_GL_DeleteContext(context);
    }
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace frame_scene
