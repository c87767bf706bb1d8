#pragma once
// Shakes the picture for a moment (after the final rush's explosion) by moving what the main
// camera sees by a shrinking random offset each frame.
#include "core/QMonoSingleton.h"

class Camera;

class CameraShake : public QMonoSingleton<CameraShake> {
public:
    CameraShake() { SetLane(Lane::Camera); }
    void Start() override;
    void Update() override;
    // A shake already running keeps going with its current swing.
    void shakeCamera() { isshakeCamera = true; }

    Camera* cam = nullptr;
    bool isshakeCamera = false;
    float mScaleRate = 0.1f;  // scale of the offset
    float mReduction = 1.1f;  // the swing is divided by this each frame
    float shakeSet = 0.2f;    // the starting swing
    float mShakeSwing = 0.2f;
};
