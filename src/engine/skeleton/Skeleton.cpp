/*
 * Turns setup data and animation timelines into bone world matrices and slot colours and regions.
 * A pose is built in a fixed order: setup values, then animations written over them, then world
 * matrices. PoseNow runs the whole sequence from the stored layers, while the public methods let a
 * caller take the steps one by one.
 */
#include "engine/skeleton/Skeleton.h"

#include <algorithm>
#include <cmath>

namespace {

// The segment of `keys` that contains `time`: the index of its first key, or -1 before the
// first key (keys are sorted by time).
template <class Key>
int KeyBefore(const std::vector<Key>& keys, float time) {
    // A key exactly at `time` counts as reached, and of keys sharing a time the last wins: times
    // 0, 1, 1, 2 at time 1 give index 2.
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    return static_cast<int>(it - keys.begin()) - 1;
}

// Progress from key i towards key i + 1 at `time`, shaped by key i's curve.
template <class Key>
float SegmentProgress(const std::vector<Key>& keys, int i, float time) {
    const Key& a = keys[static_cast<size_t>(i)];
    const Key& b = keys[static_cast<size_t>(i) + 1];
    const float span = b.time - a.time;
    // Two keys at the same time count as finished, which avoids dividing by zero.
    const float t = span > 0.0f ? std::clamp((time - a.time) / span, 0.0f, 1.0f) : 1.0f;
    return a.curve.Apply(t);
}

// Value of a two-channel timeline at `time`; before the first key the first key holds.
void Sample(const std::vector<SkeletonKey>& keys, float time, float out[2]) {
    // Needs at least one key; ApplyPose skips empty timelines.
    const int i = std::max(KeyBefore(keys, time), 0);
    const SkeletonKey& a = keys[static_cast<size_t>(i)];
    if (static_cast<size_t>(i) + 1 >= keys.size()) {
        out[0] = a.value[0];
        out[1] = a.value[1];
        return;
    }
    const SkeletonKey& b = keys[static_cast<size_t>(i) + 1];
    const float p = time < a.time ? 0.0f : SegmentProgress(keys, i, time);
    out[0] = Lerp(a.value[0], b.value[0], p);
    out[1] = Lerp(a.value[1], b.value[1], p);
}

Color SampleColor(const std::vector<SkeletonColorKey>& keys, float time) {
    const int i = std::max(KeyBefore(keys, time), 0);
    const SkeletonColorKey& a = keys[static_cast<size_t>(i)];
    if (static_cast<size_t>(i) + 1 >= keys.size() || time < a.time) return a.color;
    return Color::Lerp(a.color, keys[static_cast<size_t>(i) + 1].color, SegmentProgress(keys, i, time));
}

}  // namespace

// The sizes are read through data_, so `data` must not be null and data_ must be declared before
// bones_ and slots_.
Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data)
    : data_(std::move(data)), bones_(data_->bones.size()), slots_(data_->slots.size()) {
    SetToSetupPose();
    UpdateWorldTransforms();
}

void Skeleton::PoseNow() const {
    pending_ = false;
    SetupPose();
    for (const PoseLayer& layer : layers_) {
        const float duration = layer.animation->duration;
        float time = layer.time;
        // With a duration of 2, time 5 loops to 1 and time 4 to 0, while a layer that doesn't loop
        // holds at 2.
        if (layer.loop && duration > 0.0f) time = std::fmod(time, duration);
        else if (time > duration) time = duration;
        // Layers don't blend: where two have keys for the same property, the later one replaces
        // the earlier.
        ApplyPose(*layer.animation, time);
    }
    WorldPose();
}

void Skeleton::SetToSetupPose() {
    // Every local value is about to be overwritten, so there is no need to settle first. World
    // matrices keep their old values until UpdateWorldTransforms.
    pending_ = false;
    SetupPose();
}

void Skeleton::Apply(const SkeletonAnimationData& animation, float time) {
    Settle();
    ApplyPose(animation, time);
}

void Skeleton::UpdateWorldTransforms() {
    Settle();
    WorldPose();
}

void Skeleton::SetupPose() const {
    for (size_t i = 0; i < bones_.size(); ++i) {
        const BoneData& b = data_->bones[i];
        BonePose& p = bones_[i];
        p.x = b.x;
        p.y = b.y;
        p.rotation = b.rotation;
        p.scaleX = b.scaleX;
        p.scaleY = b.scaleY;
    }
    for (size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].color = data_->slots[i].color;
        slots_[i].region = data_->slots[i].region;
    }
}

// Keys are relative to the setup pose, not the current one, so applying twice doesn't accumulate:
// setup rotation 30 with a key of 15 gives 45 each time. Properties without keys keep what they
// had.
void Skeleton::ApplyPose(const SkeletonAnimationData& animation, float time) const {
    float v[2];
    for (const BoneTimeline& t : animation.bones) {
        const BoneData& setup = data_->bones[static_cast<size_t>(t.bone)];
        BonePose& p = bones_[static_cast<size_t>(t.bone)];
        if (!t.rotate.empty()) {
            Sample(t.rotate, time, v);
            p.rotation = setup.rotation + v[0];
        }
        if (!t.translate.empty()) {
            Sample(t.translate, time, v);
            p.x = setup.x + v[0];
            p.y = setup.y + v[1];
        }
        if (!t.scale.empty()) {
            Sample(t.scale, time, v);
            p.scaleX = setup.scaleX * v[0];
            p.scaleY = setup.scaleY * v[1];
        }
    }
    for (const SlotTimeline& t : animation.slots) {
        SlotPose& s = slots_[static_cast<size_t>(t.slot)];
        if (!t.color.empty()) s.color = SampleColor(t.color, time);
        if (!t.region.empty()) {
            // Before the first swap the slot shows its setup region.
            const int i = KeyBefore(t.region, time);
            s.region =
                i < 0 ? data_->slots[static_cast<size_t>(t.slot)].region : t.region[static_cast<size_t>(i)].region;
        }
    }
}

void Skeleton::WorldPose() const {
    for (size_t i = 0; i < bones_.size(); ++i) {
        BonePose& p = bones_[i];
        const Matrix2D local = Matrix2D::TRS({p.x, p.y, 0}, p.rotation, {p.scaleX, p.scaleY, 1});
        const int parent = data_->bones[i].parent;
        // The parent's matrix must already be this pose's, so data_ has to list parents before
        // their children.
        p.world = parent < 0 ? local : bones_[static_cast<size_t>(parent)].world * local;
    }
}
