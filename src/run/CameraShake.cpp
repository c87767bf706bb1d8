#include "run/CameraShake.h"

#include "core/Util.h"
#include "engine/render/Camera.h"

void CameraShake::Start()
{
    cam = Camera::main();
    mShakeSwing = shakeSet;
}

void CameraShake::Update()
{
    if (!isshakeCamera || !cam) return;
    const float s = mShakeSwing;
    const float a = Util::RandomFloatSimple(0, 2 * s);
    const float b = Util::RandomFloatSimple(0, 2 * s);
    cam->viewport = {mScaleRate * (a - s), mScaleRate * (b - s), 1, 1};
    mShakeSwing = s / mReduction;
    if (mShakeSwing < 0.05f) {
        isshakeCamera = false;
        mShakeSwing = shakeSet;
        cam->viewport = {0, 0, 1, 1};
    }
}
