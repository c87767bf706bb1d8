/*
 * Changes how the main camera draws the scene, and passes gold flights on to an object supplied
 * from outside. The largest part is soaking: AddEffectSoaking moves a body to SOAK_LAYER, hides
 * that layer from the main camera and lets a second camera draw it into a texture shown on a
 * sprite; RemoveEffectSoaking restores the layers and switches the capture off. The capture camera
 * and the sprite are built at first use and kept. There is a single capture, so a second body
 * added takes over its target.
 */
#include "effects/EffectManager.h"

#include "core/QLog.h"
#include "effects/EffectRenderToTexture.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "run/City.h"

namespace {
constexpr int kRtSize = 256;
constexpr float kRtCameraSize = 2.56f;
}  // namespace

void EffectManager::InitGoldList(int count) {
    if (_gold) _gold->InitGoldList(count);
}

void EffectManager::Fly(Vector2 from, Vector2 to) {
    if (!_gold) {
        QLog::LogWarning("gold flight from ({0}, {1}) to ({2}, {3}) is not shown: no gold pieces", from.x, from.y, to.x,
                         to.y);
        return;
    }
    _gold->Fly(from, to);
}

void EffectManager::Update(float dt) {
    if (_gold) _gold->Update(dt);
}

void EffectManager::SetEffectLutWeather(CityTimeType time) {
    Camera* cam = Camera::main();
    switch (time) {
        case CityTimeType::NONE:
        case CityTimeType::DAY: cam->SetColorGrading({}); break;
        case CityTimeType::EVENING: cam->SetColorGrading(Textures::Load(LUT_EVENING)); break;
        case CityTimeType::NIGHT: cam->SetColorGrading(Textures::Load(LUT_NIGHT)); break;
        // An unknown value leaves both the grading and the frame rate as they are.
        default: return;
    }
    Time::SetTargetFrameRate(60);
}

void EffectManager::PlayShock(Vector3 pos, float time, float radis) {
    Camera* cam = Camera::main();
    // The shockwave's centre is passed as a fraction of the screen: x = 270 on a screen 1080 wide
    // becomes 0.25.
    const Vector3 screen = cam->WorldToScreen(pos);
    const Vector2 centre{screen.x / static_cast<float>(Screen::width()),
                         screen.y / static_cast<float>(Screen::height())};
    cam->PlayShockwave(centre, time, 3, radis);
}

void EffectManager::ChangeLayerToGuide(GameObject* go) {
    if (go) go->SetLayerRecursively(GUIDE_LAYER);
}

void EffectManager::ChangeLayerToDefault(GameObject* go) {
    if (go) go->SetLayerRecursively(0);
}

GameObject* EffectManager::MakeRtCamera() {
    GameObject* obj = GameObject::Create("RtCamera");
    obj->SetLocalPosition({0, 0, -10});
    auto* cam = obj->AddComponent<Camera>();
    // Bit 8 alone, so this camera draws soaked bodies and nothing else; the clear background keeps
    // the rest of the texture empty.
    cam->cullingMask = 1u << SOAK_LAYER;
    cam->backgroundColor = {0, 0, 0, 0};
    cam->depth = -1;
    cam->targetTexture = RenderTexture::Create(kRtSize, kRtSize, "RttTexture");
    auto* capture = obj->AddComponent<EffectRenderToTexture>();
    // SetLocked switches this camera on and off, so it must be set before the first unlock.
    capture->shotCam = cam;
    return obj;
}

GameObject* EffectManager::MakeShowSprite() {
    GameObject* obj = GameObject::Create("ShowSprite");
    auto* sr = obj->AddComponent<SpriteRenderer>();
    sr->sortingOrder = City::Z_TOP - 1;
    return obj;
}

void EffectManager::AddEffectSoaking(GameObject* go) {
    if (!go) return;
    if (!cameraGo) cameraGo = MakeRtCamera();
    auto* capture = cameraGo.Get()->GetComponent<EffectRenderToTexture>();
    capture->SetLocked(false);
    go->SetLayerRecursively(SOAK_LAYER);
    capture->shotCam->orthographicSize = kRtCameraSize;
    if (!showSprite) showSprite = MakeShowSprite();
    GameObject* show = showSprite.Get();
    show->SetActive(true);
    capture->sr = show->GetComponent<SpriteRenderer>();
    const TextureHandle tex = capture->shotCam->targetTexture->texture();
    capture->sr->sprite = Sprite::Create(tex, {0, 0, static_cast<float>(tex.width), static_cast<float>(tex.height)},
                                         {0.5f, 0.5f}, "RttSprite");
    capture->target = go;
    // The soaked body is seen only through the capture.
    Camera::main()->cullingMask &= ~(1u << SOAK_LAYER);
}

void EffectManager::RemoveEffectSoaking(GameObject* go) {
    if (go) go->SetLayerRecursively(0);
    // Either object may not exist; the call then only restores the layers.
    if (GameObject* cam = cameraGo.Get()) cam->GetComponent<EffectRenderToTexture>()->SetLocked(true);
    if (GameObject* show = showSprite.Get()) show->SetActive(false);
    Camera::main()->cullingMask |= 1u << SOAK_LAYER;
}
