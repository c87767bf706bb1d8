/*
 * Shows one picture or one skeleton in front of an idle city. RunViewCommand loads the art and
 * gives up before a window opens if there is none; otherwise App::Run drives a Viewer. Its Start
 * builds the city, adds the art and fits the camera, in that order, since building the city also
 * sets the camera size. With a picture animation_ stays null, which turns off the Space key.
 */
#include "app/ViewCommand.h"

#include <algorithm>
#include <memory>

#include "core/QLog.h"
#include "effects/EffectManager.h"
#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "run/city/BuildingFactory.h"
#include "run/city/GroundRoot.h"
#include "run/city/StageRoot.h"
#include "table/DataCache.h"

namespace {

constexpr float kUnitsPerPixel = 0.01f;
constexpr float kMargin = 1.15f;  // a little room around the art
constexpr int kArtOrder = 30000;  // in front of every building
constexpr const char* kIdleAnimation = "loading";
constexpr float kStageHalfHeight = 6.67f;  // the size the stages are laid out for

// The first stages of a city as the run shows them while idle, behind the art being judged.
void BuildIdleCity(const TableMap& city) {
    Camera::main()->orthographicSize = kStageHalfHeight;
    const std::string folder = city.scenepath + "/";
    // The factory gets its folder before the stages are created, just as the gen command sets it
    // before generating.
    BuildingFactory::I().SetCityPath(folder);
    GameObject* map = GameObject::Create("city");
    auto* ground = GameObject::Create("ground", map)->AddComponent<GroundRoot>();
    auto* stages = GameObject::Create("stage", map)->AddComponent<StageRoot>();
    ground->InitCompnent();
    stages->InitCompnent();
    ground->ResetTexture(folder);
    stages->ResetTexture(&city);
    EffectManager::I().SetEffectLutWeather(static_cast<CityTimeType>(city.time));  // its evening or night light
}

// An unknown id falls back to the first city, and null comes back only from an empty table, in
// which case the art is shown alone. The pointer leads into the cached table, which must stay as
// it is while the viewer runs.
const TableMap* CityToShow(int cityId) {
    const auto& cities = DataCache::I().GetTable<TableMap>();
    for (const TableMap& c : cities)
        if (c.id == cityId) return &c;
    return cities.empty() ? nullptr : &cities.front();
}

// Two methods are called Frame: the public one is the engine's call for each frame, the private
// one with sizes fits the camera to the art.
class Viewer final : public IGame {
public:
    Viewer(std::string path, SpritePtr picture, std::shared_ptr<const SkeletonData> skeleton, const TableMap* city,
           std::string firstAnimation)
        : path_(std::move(path)),
          picture_(std::move(picture)),
          skeleton_(std::move(skeleton)),
          city_(city),
          firstAnimation_(firstAnimation.empty() ? kIdleAnimation : std::move(firstAnimation)) {}

    void Start() override {
        Camera* camera = Camera::main();
        camera->backgroundColor = {0.32f, 0.36f, 0.42f, 1};
        if (city_) BuildIdleCity(*city_);
        GameObject* shown = GameObject::Create("view");
        if (picture_) {
            auto* sprite = shown->AddComponent<SpriteRenderer>();
            sprite->sprite = picture_;
            sprite->sortingOrder = kArtOrder;
            // A picture is framed around the origin, while a skeleton below is framed around half
            // its height.
            Frame(picture_->width(), picture_->height(), 0);
            QLog::Log("view: picture {0} ({1} x {2} px)", path_, picture_->width(), picture_->height());
            return;
        }
        animation_ = shown->AddComponent<SkeletonAnimation>();
        animation_->SetSkeletonData(skeleton_);
        if (animation_->renderer()) animation_->renderer()->sortingOrder = kArtOrder;
        // The root sits at the feet: look at the middle of the setup pose's bounds above it.
        Frame(skeleton_->width, skeleton_->height, skeleton_->height * 0.5f * kUnitsPerPixel);
        QLog::Log("view: skeleton {0}, {1} animations (Space plays the next)", path_, skeleton_->animations.size());
        // A monster first shows its idle pose, or the animation asked for.
        const auto& animations = skeleton_->animations;
        auto first = std::find_if(animations.begin(), animations.end(),
                                  [&](const auto& a) { return a.name == firstAnimation_; });
        // PlayNext starts from next_, so this makes the chosen animation the first one played.
        // When none matches, next_ stays 0; that is an error only if the name is other than the
        // idle one.
        if (first != animations.end()) next_ = size_t(first - animations.begin());
        else if (firstAnimation_ != kIdleAnimation)
            QLog::LogError("view: {0} has no animation {1}; playing its first", path_, firstAnimation_);
        PlayNext();
    }

    void Frame() override {
        if (animation_ && Input::GetKeyDown(Key::Space)) PlayNext();
        // With frames at 10 the request starts at frame count 9. With 0 the loop has no last
        // frame, so no screenshot is taken.
        if (!screenshot.empty() && frames > 0 && Time::frameCount() >= frames - 1) App::RequestScreenshot(screenshot);
    }

    std::string screenshot;  // saved from the last of `frames` frames
    int frames = 0;
    bool inSkyline = false;  // a picture asked for over a city: shown at the run's scale

private:
    void Frame(float widthPx, float heightPx, float centreY) {
        Camera* camera = Camera::main();
        // The camera size is half the visible height, so the width is turned into the height it
        // needs. An 800 x 400 px picture at aspect 0.5 needs max(200, 800) px, or 8 units, and 9.2
        // with the margin. The larger value wins, so neither side is cut off.
        const float halfH = std::max(heightPx * 0.5f, widthPx * 0.5f / camera->aspect()) * kUnitsPerPixel;
        // The lower limit keeps a skeleton whose bounds are zero from giving a view with no
        // height.
        camera->orthographicSize = std::max(halfH * kMargin, 0.1f);
        camera->SetPosition({0, centreY, -10});
        // Art too large for the stage's view keeps the fitted size, as the smaller one would crop
        // it.
        if (inSkyline && halfH * kMargin < kStageHalfHeight) {
            // Small art in a whole skyline, as the run shows it: the picture low, the stages above.
            camera->orthographicSize = kStageHalfHeight;
            // Raises the camera about 4.67 units above the art's centre, which puts that centre
            // about 2 units above the bottom edge.
            camera->SetPosition({0, centreY + kStageHalfHeight * 0.7f, -10});
        }
    }

    void PlayNext() {
        const auto& animations = skeleton_->animations;
        // Also guards the remainder below against dividing by zero.
        if (animations.empty()) return;
        // next_ only grows and the remainder wraps it: three animations play as 0, 1, 2, 0.
        const auto& next = animations[next_++ % animations.size()];
        animation_->SetAnimation(0, next.name, true);
        QLog::Log("view: playing {0}", next.name);
    }

    std::string path_;
    SpritePtr picture_;
    std::shared_ptr<const SkeletonData> skeleton_;
    const TableMap* city_;
    std::string firstAnimation_;
    SkeletonAnimation* animation_ = nullptr;
    size_t next_ = 0;
};

bool IsSkeleton(const std::string& path) {
    // Both the skeleton and its atlas must be found; with just one of them the path is loaded as a
    // picture.
    return Resources::FindFile(path, {".json"}) && Resources::FindFile(path + ".atlas", {".json", ""});
}

}  // namespace

int RunViewCommand(const std::string& path, int cityId, bool headless, int frames, const std::string& screenshot,
                   const std::string& animation) {
    SpritePtr picture;
    std::shared_ptr<const SkeletonData> skeleton;
    if (IsSkeleton(path)) skeleton = SkeletonData::Load(path);
    else picture = Sprites::Load(path);
    if (!picture && !skeleton) {
        QLog::LogError("view: nothing to show at {0}", path);
        return 1;
    }
    AppConfig config;
    config.headless = headless;
    config.frames = frames;
    config.title = "megastompers view " + path;
    config.keepSceneAtExit = true;
    Viewer viewer(path, picture, skeleton, CityToShow(cityId), animation);
    viewer.screenshot = screenshot;
    viewer.frames = frames;
    // CityToShow supplies a backdrop even for id 0, but the run's scale is used only when a city
    // was asked for. Without one the camera closes in on the picture.
    viewer.inSkyline = picture && cityId != 0;
    App::SetFrameRenderer(&Renderer::I());
    const int code = App::Run(viewer, config);
    // The renderer is set only for the length of the run.
    App::SetFrameRenderer(nullptr);
    return code;
}
