#include "app/ViewCommand.h"

#include <algorithm>
#include <memory>

#include "core/QLog.h"
#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"

namespace {

constexpr float kUnitsPerPixel = 0.01f;
constexpr float kMargin = 1.15f;  // a little room around the art

class Viewer final : public IGame {
public:
    Viewer(std::string path, SpritePtr picture, std::shared_ptr<const SkeletonData> skeleton)
        : path_(std::move(path)), picture_(std::move(picture)), skeleton_(std::move(skeleton)) {}

    void Start() override {
        Camera* camera = Camera::main();
        camera->backgroundColor = {0.32f, 0.36f, 0.42f, 1};
        GameObject* shown = GameObject::Create("view");
        if (picture_) {
            shown->AddComponent<SpriteRenderer>()->sprite = picture_;
            Frame(picture_->width(), picture_->height(), 0);
            QLog::Log("view: picture {0} ({1} x {2} px)", path_, picture_->width(), picture_->height());
            return;
        }
        animation_ = shown->AddComponent<SkeletonAnimation>();
        animation_->SetSkeletonData(skeleton_);
        // The root sits at the feet: look at the middle of the setup pose's bounds above it.
        Frame(skeleton_->width, skeleton_->height, skeleton_->height * 0.5f * kUnitsPerPixel);
        QLog::Log("view: skeleton {0}, {1} animations (Space plays the next)", path_, skeleton_->animations.size());
        PlayNext();
    }

    void Frame() override {
        if (animation_ && Input::GetKeyDown(Key::Space)) PlayNext();
    }

private:
    void Frame(float widthPx, float heightPx, float centreY) {
        Camera* camera = Camera::main();
        camera->SetPosition({0, centreY, -10});
        const float halfH = std::max(heightPx * 0.5f, widthPx * 0.5f / camera->aspect()) * kUnitsPerPixel;
        camera->orthographicSize = std::max(halfH * kMargin, 0.1f);
    }

    void PlayNext() {
        const auto& animations = skeleton_->animations;
        if (animations.empty()) return;
        const auto& next = animations[next_++ % animations.size()];
        animation_->SetAnimation(0, next.name, true);
        QLog::Log("view: playing {0}", next.name);
    }

    std::string path_;
    SpritePtr picture_;
    std::shared_ptr<const SkeletonData> skeleton_;
    SkeletonAnimation* animation_ = nullptr;
    size_t next_ = 0;
};

bool IsSkeleton(const std::string& path) {
    return Resources::FindFile(path, {".json"}) && Resources::FindFile(path + ".atlas", {".json", ""});
}

}  // namespace

int RunViewCommand(const std::string& path, bool headless, int frames) {
    SpritePtr picture;
    std::shared_ptr<const SkeletonData> skeleton;
    if (IsSkeleton(path))
        skeleton = SkeletonData::Load(path);
    else
        picture = Sprites::Load(path);
    if (!picture && !skeleton) {
        QLog::LogError("view: nothing to show at {0}", path);
        return 1;
    }
    AppConfig config;
    config.headless = headless;
    config.frames = frames;
    config.title = "megastompers view " + path;
    Viewer viewer(path, picture, skeleton);
    App::SetFrameRenderer(&Renderer::I());
    const int code = App::Run(viewer, config);
    App::SetFrameRenderer(nullptr);
    return code;
}
