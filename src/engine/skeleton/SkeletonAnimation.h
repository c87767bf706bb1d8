#pragma once
// Plays a skeleton's animations on its object: tracks applied in order over the setup pose,
// looping or holding the last frame, a completion event per finished pass, its own time scale.
// Adds a SkeletonRenderer to the object, which draws the pose. Disabling the behaviour freezes
// the pose where it is (it is still drawn).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonRenderer.h"

class SkeletonAnimation : public Cloneable<SkeletonAnimation, Behaviour> {
public:
    using CompleteHandler = std::function<void(const std::string& animation)>;

    float timeScale = 1.0f;  // 0 freezes, 2 plays twice as fast

    SkeletonAnimation() { SetLane(Lane::Skeletons); }
    SkeletonAnimation(const SkeletonAnimation& other);

    // The skeleton at a resource path (cached data); false, logged, when it cannot be loaded.
    bool SetSkeleton(const std::string& path);
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
    bool hasSkeleton() const { return skeleton_ != nullptr; }
    const std::string& skeletonPath() const;  // "" without a skeleton
    const Skeleton* skeleton() const { return skeleton_.get(); }
    SkeletonRenderer* renderer() const { return renderer_; }

    // Plays `animation` on `track` from its start; false (and a warning) for an unknown name, and
    // the track is left as it was. The pose is applied at once, so the frame shows it.
    bool SetAnimation(int track, std::string_view animation, bool loop);
    // The name playing on `track`; "" when the track is empty.
    const std::string& CurrentAnimation(int track) const;
    void ClearTracks();  // the pose stays where it is
    void SetToSetupPose();
    // Called at the end of every pass of an animation (each loop, or once when it does not loop).
    // One handler per skeleton: a new one replaces the old, nullptr removes it.
    void OnComplete(CompleteHandler handler) {
        onComplete_ = std::move(handler);
        ++handlerVersion_;
    }

    // Real time instead of the game's scaled time (keeps playing while the game is paused).
    void SetUnscaledTime(bool unscaled) { unscaled_ = unscaled; }
    bool unscaledTime() const { return unscaled_; }

    // Moves the tracks on by `seconds` of animation time (before timeScale) and poses.
    void Advance(float seconds);

    void Awake() override;
    void Update() override;

private:
    struct Track {
        const SkeletonAnimationData* animation = nullptr;
        float time = 0.0f;
        bool loop = false;
        bool complete = false;  // a non-looping pass has ended
        float passes = 0.0f;    // whole passes of a looping animation in `time`, as last stepped
    };

    void Pose();

    std::shared_ptr<Skeleton> skeleton_;
    SkeletonRenderer* renderer_ = nullptr;
    std::vector<Track> tracks_;
    std::vector<const SkeletonAnimationData*> finished_;  // this step's completions
    CompleteHandler onComplete_;
    uint32_t handlerVersion_ = 0;  // tells whether a running handler replaced itself
    bool unscaled_ = false;
};
