/*
 * Moves a cloud sprite and its ground shadow, both under one object, with three sequences that are
 * built once and restarted for each play. Play shifts the object by a random offset from where the
 * caller has just put it, then starts both drifts. Nothing in a drift ends the effect: the cloud
 * keeps playing until the HIDE_CLOUD event starts the shared fade-out, whose callback ends it, or
 * until Reset stops it.
 */
#include "effects/EffectCloud.h"

#include "core/GameEvent.h"
#include "core/QEventMgr.h"
#include "core/Util.h"
#include "core/Utils.h"
#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "run/City.h"

namespace {
constexpr float kFadeTime = 1.5f;
constexpr float kDriftTime = 40.0f;
constexpr Vector3 kCloudOffset{0, 0.7f, 0};
constexpr Vector3 kShadowOffset{0, -0.7f, 0};
}  // namespace

EffectCloud::EffectCloud(int id, GameObject* parent) : GameEffectBase(id, GameEffectType::CLOUD) {
    cloudIndex = Util::RandomInt(1, 6);
    _obj = GameObject::Create("Cloud_" + std::to_string(id), parent);
    const std::string pic = City::RES_WETHER_CLOUD + "_" + std::to_string(cloudIndex);
    GameObject* cloud = Utils::NewSpriteObject(_obj, pic, City::Z_TOP + 1, "cloud");
    GameObject* shadow = Utils::NewSpriteObject(_obj, pic + "_1", City::Z_MONSTER - 1, "shaddow");
    cloud->SetLocalPosition(kCloudOffset);
    shadow->SetLocalPosition(kShadowOffset);
    cloudSpr = cloud->GetComponent<SpriteRenderer>();
    shaddowSpr = shadow->GetComponent<SpriteRenderer>();
    cloudSpr->color.a = 0;
    shaddowSpr->color.a = 0;

    // Odd ids drift toward x = 10, even ones toward -10: id 3 goes to 10, id 4 to -10.
    const float endX = id % 2 == 1 ? 10.0f : -10.0f;
    cloudAni = Drift(cloudSpr, endX);
    shaddowAni = Drift(shaddowSpr, endX);
    fadeOutAni = Tweens::NewSequence();
    fadeOutAni.Append(Tweens::Fade(cloudSpr, 0, kFadeTime));
    fadeOutAni.Join(Tweens::Fade(shaddowSpr, 0, kFadeTime));
    fadeOutAni.AppendCallback([this] { OnAnimationOver(); });
    fadeOutAni.SetAutoKill(false);
    fadeOutAni.Pause();
    // The handler holds this object, so the destructor must unsubscribe it.
    QEventMgr::I().addEvent(GameEvent::HIDE_CLOUD, this, QBind(this, &EffectCloud::FadeOut));
}

EffectCloud::~EffectCloud() {
    QEventMgr::I().removeAllEvent(this);
    cloudAni.Kill();
    shaddowAni.Kill();
    fadeOutAni.Kill();
}

Sequence EffectCloud::Drift(SpriteRenderer* sprite, float endX) const {
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::Fade(sprite, 1, kFadeTime));
    s.Join(Tweens::MoveX(sprite->gameObject(), endX, kDriftTime));
    // Kept alive after it ends, since Play restarts the same sequence.
    s.SetAutoKill(false);
    s.Pause();
    return s;
}

Vector3 EffectCloud::RollOffset() {
    const float a = Util::RandomFloat(-3, 4, 2);
    const float b = Util::RandomFloat(-2, 15, 2);
    return {a, b, 0};
}

void EffectCloud::Play() {
    // Adds to the position instead of setting it, so the caller must place the object first: from
    // (2, 1), a roll of (1.5, 3) gives (3.5, 4).
    _obj->SetLocalPosition(_obj->localPosition() + RollOffset());
    _isPlaying = true;
    _obj->SetActive(true);
    cloudAni.Restart();
    shaddowAni.Restart();
}

void EffectCloud::FadeOut() {
    // Every pooled cloud hears the event; idle ones must ignore it.
    if (_isPlaying) fadeOutAni.Restart();
}

void EffectCloud::Reset() {
    if (!_isPlaying) return;
    _isPlaying = false;
    cloudAni.Pause();
    shaddowAni.Pause();
    fadeOutAni.Pause();
    _obj->SetActive(false);
    cloudSpr->color.a = 0;
    shaddowSpr->color.a = 0;
    _obj->SetLocalPosition({0, 0, 0});
    cloudSpr->gameObject()->SetLocalPosition(kCloudOffset);
    shaddowSpr->gameObject()->SetLocalPosition(kShadowOffset);
}
