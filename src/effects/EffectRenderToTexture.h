#pragma once
// Follows a target with its camera, which draws the target's layer into a texture, and shows
// that picture on a sprite just above the target while capturing is unlocked.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

class Camera;
class SpriteRenderer;

class EffectRenderToTexture : public Behaviour {
public:
    void Update() override;
    void SetLocked(bool locked);

    GameObjectRef target;
    Camera* shotCam = nullptr;
    SpriteRenderer* sr = nullptr;
    bool renderLock = true;
};
