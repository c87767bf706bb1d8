/*
 * Moves the player's monster and keeps its body, animation, debuff and effects in step. A change
 * of monster or clip may only leave a pending name, which later calls of Process turn into a body
 * and then an animation. Run shifts the object along its direction and turns it at the edges.
 * ChangeMonster must come first: it sets the footprint that SetEdge and the effects use, and the
 * start position that ResetAnimation returns to.
 */
#include "run/Monster.h"

#include "client/ClientData.h"
#include "core/GameEvent.h"
#include "core/QEventMgr.h"
#include "core/QLog.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "res/SpineFactory.h"
#include "run/City.h"
#include "run/IDebuff.h"
#include "run/IRunEffects.h"
#include "table/GameCfg.h"
#include "table/TableMonster.h"

#include <cmath>

namespace {
void ToGuideLayer(GameObject* obj) {
    if (obj) IRunEffects::Current().ChangeLayerToGuide(obj);
}
}  // namespace

// The guide handler captures this, so it must leave the event manager before the monster dies.
Monster::~Monster() { QEventMgr::I().removeAllEvent(this); }

// The work is done once; later calls return at the guard, so every ChangeMonster may call it.
void Monster::InitCompnent() {
    if (_inited) return;
    _cfg = nullptr;
    _debuff = nullptr;
    _inited = true;
    _effects.clear();
    if (GameObject* shadow = gameObject()->Find("shadow")) _shaddow = shadow->GetComponent<SpriteRenderer>();
    if (_shaddow) {
        GameObject* s = _shaddow->gameObject();
        s->SetLocalScale({City::SHADDOW_SCALE, 2 * City::SHADDOW_SCALE, s->localScale().z});
    }
    // The view is H world units high with its middle at 0. With an orthographicSize of 6.67 and
    // ARROW_POS at a quarter of SCREEN_HEIGHT, y is 13.34 * 0.25 - 6.67 = -3.335.
    const float H = 2 * Camera::main()->orthographicSize;
    _origenPos = {0, H * (static_cast<float>(City::ARROW_POS) / GameCfg::SCREEN_HEIGHT) - H * 0.5f, 0};
    if (!ClientData::I().GuideOver)
        QEventMgr::I().addEvent(GameEvent::SHOW_GUIDE_HAND, this, QEventCallback0([this] { AddGuideNode(); }));
}

void Monster::ChangeMonster(const TableMonster* cfg) {
    InitCompnent();
    _cfg = cfg;
    _areaX = cfg->SizeX();
    _areaY = cfg->SizeY();
    _width = _areaX * City::GRID_SIZE * 0.01f;
    _height = _areaY * City::GRID_SIZE * 0.01f;
    _nextSkeName = City::RES_SPINE_MONSTER + cfg->spine;
    _skeDir = cfg->dir;
    ResetAnimation();
}

void Monster::ResetAnimation() {
    _dir = 0;
    // Only pending here: a waiting skeleton change goes first, so the idle clip lands on the new
    // body.
    _nextAniName = ANIATION_IDLE;
    SetPosition(_origenPos);
    SetMonsterDirection(-1);
    RemoveDebuff();
    HideAllEffect();
}

void Monster::Process() {
    CheckSkeletonChange();
    ProcessEffect();
    if (_debuff) _debuff->Process();  // it may take itself off the slot: nothing follows
}

// One change per call, the body before the clip. Replacing a different body takes three calls: the
// first returns the old one to the pool, the second fetches the new one, the third starts the
// animation.
void Monster::CheckSkeletonChange() {
    if (!_nextSkeName.empty()) {
        ChangeSkeleton(_nextSkeName);
        return;
    }
    if (!_nextAniName.empty()) ChangeAnimation(_nextAniName, true);
}

void Monster::ClearAnimation() {
    // Without this, a new body asked for the clip the old one played would be taken as already
    // playing it.
    _curAniName.clear();
    if (_skeleton) _skeleton->ClearTracks();
}

void Monster::ChangeSkeleton(std::string name)  // a copy: the pending name is cleared below
{
    if (_body && _curSkeName != name) {
        ClearAnimation();
        SpineFactory::I().RecoveryToPool(_body);
        _curSkeName.clear();
        _body = nullptr;
        _skeleton = nullptr;
        return;  // the new body comes with the next step
    }
    // The body already has the wanted skeleton, so only the request is dropped.
    if (_body) {
        _nextSkeName.clear();
        return;
    }
    _curSkeName = name;
    _nextSkeName.clear();
    _body = SpineFactory::I().GetSpineObject(name, gameObject());
    // Tells Run the difference between a body still to come, which it waits for, and one that
    // failed to load.
    _bodyMissing = _body == nullptr;
    if (!_body) {
        QLog::LogError("monster skeleton {0} cannot be loaded; the monster runs without a body", name);
        return;
    }
    _skeleton = _body->GetComponent<SkeletonAnimation>();
    _body->SetLocalPosition({0, 0, 0});
    _body->SetLocalScale({City::MONSTER_SCALE, City::MONSTER_SCALE, 1});
    if (_skeleton && _skeleton->renderer()) _skeleton->renderer()->sortingOrder = City::Z_MONSTER + 1;
    // The scale set above lost the facing, so it is applied again.
    SetMonsterDirection(_dir);
    if (!ClientData::I().GuideOver) ToGuideLayer(_body);
}

void Monster::ProcessEffect() {
    const Vector3 p = Position();
    for (auto& [type, eff] : _effects)
        if (eff.visible && eff.spine) eff.spine->gameObject()->SetLocalPosition(p + eff.offset);
}

// Half the body's width comes off, so its side and not its middle meets the edge: size 3 and width
// 1 give 2.5. Call it again when the width changes.
void Monster::SetEdge(float size) { _edge = size - _width * 0.5f; }

void Monster::StartToRun(int dir) {
    SetMonsterDirection(dir);
    ChangeAnimation(ANIATION_RUN, true);
}

void Monster::StopRunning() { ChangeAnimation(ANIATION_IDLE, true); }

void Monster::SetMonsterDirection(int dir) {
    _dir = dir;
    if (!_body) return;
    Vector3 s = _body->localScale();
    // The absolute value keeps repeated calls from flipping the body back. The sign joins the
    // running direction with the way the art faces: -1 and -1 give a positive scale.
    s.x = std::fabs(s.x) * static_cast<float>(dir * _skeDir);
    _body->SetLocalScale(s);
}

void Monster::ChangeAnimation(std::string name, bool loop) {
    // Without a skeleton the name stays pending and CheckSkeletonChange tries it again.
    _nextAniName = name;
    if (!_skeleton) return;
    _nextAniName.clear();
    // Comes before the same-name test, so a clip halted by StopAnimation goes on when asked for
    // again.
    _skeleton->SetEnabled(true);
    if (_curAniName == name) return;
    _curAniName = name;
    // Run leaves its own ratio here; a new clip starts at normal speed.
    _skeleton->timeScale = 1;
    _skeleton->SetToSetupPose();
    _skeleton->ClearTracks();
    _skeleton->SetAnimation(0, name, loop);
    QLog::Log("ChangeAnimation : " + name);
}

void Monster::StopAnimation() {
    if (_skeleton) _skeleton->SetEnabled(false);
}

float Monster::GetFactScaleX(float wantScaleX) const {
    return std::fabs(wantScaleX) * static_cast<float>(_skeDir * _dir);
}

bool Monster::Run(float dt, float speedX, float speedY, float ratio) {
    if (!_skeleton && !_bodyMissing) return false;
    Vector3 p = Position();
    p.x += _dir * speedX * 0.5f * dt * 0.01f;
    p.y += dt * speedY * 0.01f;
    SetPosition(p);
    if (_skeleton) _skeleton->timeScale = ratio;
    if (CheckEdge()) {
        SetMonsterDirection(-_dir);
        return true;
    }
    return false;
}

// Only the edge the monster is heading for counts, so one that has just turned while standing on
// the edge is not turned back.
bool Monster::CheckEdge() {
    Vector3 p = Position();
    if (_dir < 0 && p.x < -_edge) p.x = -_edge;
    else if (_dir > 0 && p.x > _edge) p.x = _edge;
    else return false;
    SetPosition(p);
    return true;
}

void Monster::RunToPos(float x, float y) { SetPosition({x, y, Position().z}); }

// The old debuff is removed before the new one starts, so two never overlap; null just removes.
void Monster::SetDebuff(IDebuff* debuff) {
    RemoveDebuff();
    if (!debuff) return;
    _debuff = debuff;
    _debuff->Start();
    QLog::Log("我被套上debuff啦！");
}

void Monster::RemoveDebuff() {
    if (!_debuff) return;
    IDebuff* old = _debuff;
    _debuff = nullptr;  // cleared first: Remove may hand the debuff back to its pool
    old->Remove();
    QLog::Log("我debuff没啦！");
}

bool Monster::DebuffRunAble() const { return !_debuff || !_debuff->StopMonsterRun(); }

// The effect is built on its first showing, then kept hidden in the map for reuse. While it is
// visible another call returns false and drops the new callback.
bool Monster::ShowEffect(MonsterEffectType effType, bool loop, MonsterEffectStruct::Callback callback) {
    auto it = _effects.find(effType);
    if (it == _effects.end()) {
        if (effType != MonsterEffectType::PERFECT) return false;
        SkeletonAnimation* spine = SpineFactory::I().GetSpineAnimation(City::RES_EFFECT_PERFECT);
        if (!spine) return false;
        MonsterEffectStruct eff;
        eff.effType = effType;
        eff.spine = spine;
        eff.aniName = "juqi";
        eff.offset = {0, -_height * 0.5f, 0};
        if (spine->renderer()) spine->renderer()->sortingOrder = City::Z_MONSTER - 1;
        spine->gameObject()->SetLocalScale({City::MONSTER_PERFECT_SCALE, City::MONSTER_PERFECT_SCALE, 1});
        it = _effects.emplace(effType, std::move(eff)).first;
        // Entries of a std::map keep their address when others are added, so the completion
        // handler can hold this pointer. It must be taken after the emplace, not from the local
        // eff.
        MonsterEffectStruct* stored = &it->second;
        spine->OnComplete([stored](const std::string& name) { stored->OnEffComplete(name); });
    }
    MonsterEffectStruct& eff = it->second;
    if (!eff.spine || eff.visible) return false;
    eff.visible = true;
    eff.callback = std::move(callback);
    GameObject* obj = eff.spine->gameObject();
    obj->SetActive(true);
    obj->SetLocalPosition(Position() + eff.offset);
    eff.spine->SetToSetupPose();
    eff.spine->ClearTracks();
    eff.spine->SetAnimation(0, eff.aniName, loop);
    return true;
}

void Monster::HideEffect(MonsterEffectType effType) {
    auto it = _effects.find(effType);
    if (it == _effects.end() || !it->second.spine || !it->second.visible) return;
    it->second.visible = false;
    it->second.spine->gameObject()->SetActive(false);
}

void Monster::HideAllEffect() {
    for (auto& [type, eff] : _effects)
        if (eff.visible) HideEffect(type);
}

void Monster::AddGuideNode() {
    // A repeated event adds no second hand.
    if (_guideObj) return;
    _guideObj = SpineFactory::I().GetSpineObject(City::RES_SPINE_GUIDE, gameObject());
    if (!_guideObj) return;
    _guideObj->SetLocalPosition({1.5f, 1, 1});
    _guideObj->SetLocalScale({1, 1, 1});
    if (auto* ani = _guideObj->GetComponent<SkeletonAnimation>()) {
        if (ani->renderer()) ani->renderer()->sortingOrder = City::Z_MONSTER + 2;
        ani->SetAnimation(0, "animation", true);
    }
    ToGuideLayer(_guideObj);
}

void Monster::RemoveGuideNode() {
    if (_guideObj) SpineFactory::I().RecoveryToPool(_guideObj);
    _guideObj = nullptr;
    // Unsubscribes too, so a later event cannot bring the hand back.
    QEventMgr::I().removeEvent(GameEvent::SHOW_GUIDE_HAND, this);
}

Vector3 Monster::Position() const { return gameObject()->localPosition(); }

void Monster::SetPosition(Vector3 p) { gameObject()->SetLocalPosition(p); }
