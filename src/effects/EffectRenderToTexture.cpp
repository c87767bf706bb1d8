#include "effects/EffectRenderToTexture.h"

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace {
constexpr Vector3 kShowOffset{0, 0.4f, -1};
}

void EffectRenderToTexture::Update() {
    GameObject* t = target.Get();
    if (!t) return;
    const Vector3 p = t->position() + kShowOffset;
    gameObject()->SetPosition({p.x, p.y, gameObject()->position().z});
    if (sr) sr->gameObject()->SetPosition(p);
}

// The capture is the camera's own texture, shown live: nothing is read back from the GPU.
void EffectRenderToTexture::SetLocked(bool locked) {
    renderLock = locked;
    if (shotCam) shotCam->enabled = !locked;
}
