/*
 * Steps a list of animation tracks through time and turns them into pose layers. Update picks the
 * clock and calls Advance, which moves the tracks, notes the passes that ended, queues the new
 * pose while the app is drawing, and calls the completion handler last. Tracks hold plain pointers
 * into the skeleton's data, so they are valid only as long as that skeleton stays in place.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include <cmath>

#include "engine/App.h"
#include "engine/EngineLog.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace {

// The getters below return references, so their empty result has to be an object that outlives the
// call.
const std::string kNone;

}  // namespace

// A copy (an object template, a UI copy) poses on its own and starts without a listener.
SkeletonAnimation::SkeletonAnimation(const SkeletonAnimation& other)
    : Cloneable(other),
      timeScale(other.timeScale),
      skeleton_(other.skeleton_ ? std::make_shared<Skeleton>(*other.skeleton_) : nullptr),
      tracks_(other.tracks_),
      unscaled_(other.unscaled_) {}

void SkeletonAnimation::Awake() {
    renderer_ = gameObject()->GetComponent<SkeletonRenderer>();
    if (!renderer_) renderer_ = gameObject()->AddComponent<SkeletonRenderer>();
    // Passes on a skeleton set before Awake; one set later reaches the renderer through
    // SetSkeletonData.
    renderer_->SetSkeleton(skeleton_);
}

bool SkeletonAnimation::SetSkeleton(const std::string& path) {
    auto data = SkeletonData::Load(path);
    if (!data) return false;
    SetSkeletonData(std::move(data));
    return true;
}

void SkeletonAnimation::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
    // The tracks point into the old data's animations, so they must not outlive the skeleton that
    // keeps that data alive.
    tracks_.clear();
    skeleton_ = data ? std::make_shared<Skeleton>(std::move(data)) : nullptr;
    if (renderer_) renderer_->SetSkeleton(skeleton_);
}

const std::string& SkeletonAnimation::skeletonPath() const { return skeleton_ ? skeleton_->data().name : kNone; }

bool SkeletonAnimation::SetAnimation(int track, std::string_view animation, bool loop) {
    const SkeletonAnimationData* anim = skeleton_ ? skeleton_->data().FindAnimation(animation) : nullptr;
    if (!anim || track < 0) {
        EngineLog::Warning("skeleton " + skeletonPath() + ": no animation " + std::string(animation));
        return false;
    }
    // Growing the list may create tracks without an animation, which Advance and Pose skip: track
    // 2 on an empty list also makes 0 and 1.
    if (tracks_.size() <= static_cast<size_t>(track)) tracks_.resize(static_cast<size_t>(track) + 1);
    tracks_[static_cast<size_t>(track)] = Track{anim, 0.0f, loop, false};
    Pose();
    return true;
}

const std::string& SkeletonAnimation::CurrentAnimation(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return kNone;
    const SkeletonAnimationData* anim = tracks_[static_cast<size_t>(track)].animation;
    return anim ? anim->name : kNone;
}

void SkeletonAnimation::ClearTracks() { tracks_.clear(); }

void SkeletonAnimation::SetToSetupPose() {
    if (!skeleton_) return;
    skeleton_->SetToSetupPose();
    skeleton_->UpdateWorldTransforms();
}

void SkeletonAnimation::Update() { Advance(unscaled_ ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void SkeletonAnimation::Advance(float seconds) {
    if (!skeleton_ || tracks_.empty()) return;
    const float step = seconds * timeScale;
    finished_.clear();
    for (Track& t : tracks_) {
        if (!t.animation) continue;
        const float duration = t.animation->duration;
        t.time += step;
        if (t.loop) {
            // One event per step even if a tiny animation wrapped several times in it.
            if (duration <= 0.0f) {
                finished_.push_back(t.animation);
            } else {
                // The time is not wrapped here, so whole passes can be counted from it: with a
                // duration of 0.5, a step from 0.9 to 1.1 raises the count from 1 to 2 and reports
                // one pass. A count that falls, after a negative step, is stored but reports
                // nothing.
                const float passes = std::floor(t.time / duration);
                if (passes > t.passes) finished_.push_back(t.animation);
                t.passes = passes;
            }
        } else if (!t.complete && t.time >= duration) {
            // The time runs on past the end, so this flag is what keeps a track from reporting its
            // end on each later step.
            t.complete = true;
            finished_.push_back(t.animation);
        }
    }
    if (App::drawing()) Pose();  // unseen, only the times and their completions matter
    if (finished_.empty() || !onComplete_) return;
    // The handler may set animations, swap the skeleton or replace itself: keep the names and
    // the running handler alive until it returns, without copying it.
    const std::shared_ptr<const SkeletonData> keep = skeleton_->dataPtr();
    CompleteHandler handler = std::move(onComplete_);
    onComplete_ = nullptr;
    // OnComplete called from inside the handler raises the version, even with nullptr, and the old
    // handler is then not put back over that choice.
    const uint32_t version = ++handlerVersion_;
    for (size_t i = 0; i < finished_.size(); ++i) handler(finished_[i]->name);
    if (handlerVersion_ == version) onComplete_ = std::move(handler);
}

void SkeletonAnimation::Pose() {
    if (!skeleton_) return;
    skeleton_->PoseLater();
    // Layers are added by rising track index, so where two tracks key the same channel the higher
    // one is applied last.
    for (const Track& t : tracks_) {
        if (t.animation) skeleton_->AddLayer({t.animation, t.time, t.loop});
    }
}
