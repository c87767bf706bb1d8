#pragma once
// One posed instance of a SkeletonData: where every bone is and what every slot shows right now.
#include <memory>
#include <vector>

#include "engine/Matrix2D.h"
#include "engine/skeleton/SkeletonData.h"

struct BonePose {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    Matrix2D world;  // bone to skeleton space, pixels
};

struct SlotPose {
    Color color;
    int region = -1;
};

// An animation applied at a time of it, one layer of a pose. A looping layer wraps its time
// around the animation's duration; any other holds the last frame past the end.
struct PoseLayer {
    const SkeletonAnimationData* animation = nullptr;
    float time = 0;
    bool loop = false;
};

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& dataPtr() const { return data_; }
    // Reading the pose carries out a PoseLater that is still waiting.
    const std::vector<BonePose>& bones() const {
        Settle();
        return bones_;
    }
    const std::vector<SlotPose>& slots() const {
        Settle();
        return slots_;
    }

    // SetToSetupPose, Apply of each layer added since in order, and UpdateWorldTransforms,
    // carried out only when the pose is next read: most skeletons advance every frame but are
    // drawn far less often, or never (a run played without a window).
    void PoseLater() {
        layers_.clear();
        pending_ = true;
    }
    void AddLayer(const PoseLayer& layer) {
        layers_.push_back(layer);
        pending_ = true;
    }

    // Local values back to the setup pose (UpdateWorldTransforms makes it visible).
    void SetToSetupPose();
    // Poses the channels the animation keys at `time` seconds of it, over what is there;
    // call SetToSetupPose first so unkeyed channels show the setup pose.
    void Apply(const SkeletonAnimationData& animation, float time);
    // Bone matrices from the local values, parents first.
    void UpdateWorldTransforms();

private:
    void Settle() const {
        if (pending_) PoseNow();
    }
    void PoseNow() const;
    void SetupPose() const;
    void ApplyPose(const SkeletonAnimationData& animation, float time) const;
    void WorldPose() const;

    std::shared_ptr<const SkeletonData> data_;
    // While `pending_` is set the pose is stale and `layers_` describe the one to show.
    mutable std::vector<BonePose> bones_;
    mutable std::vector<SlotPose> slots_;
    mutable std::vector<PoseLayer> layers_;
    mutable bool pending_ = false;
};
