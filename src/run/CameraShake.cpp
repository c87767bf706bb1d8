#include "run/CameraShake.h"

#include "core/Util.h"
#include "engine/render/Camera.h"

void CameraShake::Start() {
    cam = Camera::main();
    mShakeSwing = shakeSet;
}

void CameraShake::Update() {
    if (!isshakeCamera || !cam) return;
    const float s = mShakeSwing;
    const float a = Util::RandomFloatSimple(0, 2 * s);
    const float b = Util::RandomFloatSimple(0, 2 * s);
    // The offset is a share of the picture; moving the view instead of the viewport keeps the
    // city under the screen's edges.
    const float viewHeight = 2 * cam->orthographicSize, viewWidth = viewHeight * cam->aspect();
    cam->viewOffset = {-mScaleRate * (a - s) * viewWidth, -mScaleRate * (b - s) * viewHeight};
    mShakeSwing = s / mReduction;
    if (mShakeSwing < 0.05f) {
        isshakeCamera = false;
        mShakeSwing = shakeSet;
        cam->viewOffset = {0, 0};
    }
}
