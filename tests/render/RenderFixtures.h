// Small picture fixtures written into a temporary resource root for each test.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>

#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

class PictureRoot {
public:
    PictureRoot() {
        dir_ = std::filesystem::temp_directory_path() / ("render_fixture_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        Resources::SetRoots({dir_});
    }
    ~PictureRoot() {
        Resources::ResetRoots();
        std::filesystem::remove_all(dir_);
    }
    // A solid picture of w x h pixels at dir/path.png.
    void Write(const std::string& path, int w, int h, SDL_Color color = {255, 255, 255, 255}) const {
        const auto file = dir_ / (path + ".png");
        std::filesystem::create_directories(file.parent_path());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, color.r, color.g, color.b, color.a));
        IMG_SavePNG(s, file.c_str());
        SDL_FreeSurface(s);
    }
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
};

// A clean scene, texture store and screen for every test.
inline void ResetRenderWorld() {
    Scene::I().Clear();
    Sprites::DropAll();
    Textures::DropAll();
    Screen::Reset();
}
