/*
 * Puts a pooled monster skeleton into a graph node and scales the shadow with it. ShowSpine gives
 * back the former skeleton through RemoveSpine, takes the new one from SpineFactory and starts the
 * idle loop. Run switches to the running loop until a timer calls Idle. RemoveSpine also serves
 * the destructor and can be repeated.
 */
#include "ui/MonsterSpine.h"

#include "engine/Timers.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "res/SpineFactory.h"
#include "run/City.h"
#include "ui/CompLookup.h"

MonsterSpine::~MonsterSpine() { RemoveSpine(); }

void MonsterSpine::OnConstruct() {
    shadow = CompLookup::Typed<GImage>(this, "img_shadow", "image");
    node = CompLookup::Typed<GGraph>(this, "node", "graph");
    if (!shadow) return;
    shadowScaleX = shadow->scaleX();
    shadowScaleY = shadow->scaleY();
}

void MonsterSpine::ShowSpine(const std::string& spineName, int dir, float scale, bool) {
    // The name alone decides: a new dir or scale for the shown skeleton takes effect only after
    // RemoveSpine.
    if (!spineName.empty() && spineName == curSpineName) return;
    RemoveSpine();
    if (!node) return;
    _spine = SpineFactory::I().GetSpineAnimation(City::RES_SPINE_MONSTER + spineName);
    if (!_spine) return;
    _spineObject = GameObjectRef(_spine->gameObject());
    // The skeleton stays at 1 and the wrapper does the sizing: dir 1 at scale 1 gives -0.3 by 0.3,
    // dir -1 gives 0.3 by 0.3.
    _spine->gameObject()->SetLocalScale({1, 1, 1});
    // The art is mirrored by its facing so every monster looks the same way.
    node->nativeScale = {float(dir) * -ART_SCALE * scale / 100, ART_SCALE * scale / 100};
    node->SetNativeObject(_spine->gameObject());
    if (shadow) shadow->SetScale(shadowScaleX * scale, shadowScaleY * scale);
    curSpineName = spineName;
    Idle();
}

void MonsterSpine::Idle() {
    IsRunning = false;
    if (_spine) _spine->SetAnimation(0, ANI_IDLE, true);
}

void MonsterSpine::Run() {
    if (!_spine || IsRunning) return;
    IsRunning = true;
    _spine->SetAnimation(0, ANI_RUN, true);
    _backToIdle = Timers::DelayUnscaled(
        RUN_TIME, [this] { Idle(); }, this);
}

void MonsterSpine::RemoveSpine() {
    // A timer left running would call Idle on the next skeleton, or on this object after its
    // destruction.
    Timers::Cancel(_backToIdle);
    IsRunning = false;
    curSpineName.clear();
    if (node) node->SetNativeObject(nullptr);
    // A cleared scene may have freed the skeleton already; the pool skips what it lost.
    if (_spine && _spineObject) SpineFactory::I().RecoveryToPool(_spine->gameObject());
    _spine = nullptr;
    _spineObject = GameObjectRef();
}
