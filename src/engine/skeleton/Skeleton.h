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

class Skeleton {
public:
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& data() const { return *data_; }
  const std::shared_ptr<const SkeletonData>& dataPtr() const { return data_; }
  const std::vector<BonePose>& bones() const { return bones_; }
  const std::vector<SlotPose>& slots() const { return slots_; }

  // Local values back to the setup pose (UpdateWorldTransforms makes it visible).
  void SetToSetupPose();
  // Poses the channels the animation keys at `time` seconds of it, over what is there;
  // call SetToSetupPose first so unkeyed channels show the setup pose.
  void Apply(const SkeletonAnimationData& animation, float time);
  // Bone matrices from the local values, parents first.
  void UpdateWorldTransforms();

private:
  std::shared_ptr<const SkeletonData> data_;
  std::vector<BonePose> bones_;
  std::vector<SlotPose> slots_;
};
