/*
 * Borrows a skeleton from SpineFactory, hangs it in the graph node and gives it back on removal or
 * destruction. ShowSpine must come first, as it stores the settings and attaches the skeleton;
 * Play then starts an animation, and does nothing if no skeleton is attached.
 */
#include "ui/CommonSpine.h"

#include "engine/skeleton/SkeletonAnimation.h"
#include "res/SpineFactory.h"

CommonSpine::~CommonSpine() { RemoveSpine(); }

void CommonSpine::OnConstruct() { node = GetChildAs<GGraph>("node"); }

void CommonSpine::ShowSpine(const std::string& spineName, float scale, UICallBack0 callback, bool stencil) {
    // Asking for the name already shown keeps the skeleton along with its present scale, callback
    // and animation.
    if (!spineName.empty() && spineName == _spineName) return;
    RemoveSpine();
    _scale = scale;
    _loop = true;
    _stencil = stencil;
    _callback = std::move(callback);
    Show(spineName);
}

void CommonSpine::ShowSpine(const std::string& spineName, bool loop, UICallBack0 callback, bool stencil) {
    if (!spineName.empty() && spineName == _spineName) return;
    RemoveSpine();
    _scale = 100;
    _loop = loop;
    _stencil = stencil;
    _callback = std::move(callback);
    Show(spineName);
}

void CommonSpine::Show(const std::string& spineName) {
    if (!node) return;
    _spine = SpineFactory::I().GetSpineAnimation(spineName);
    if (!_spine) return;
    _spineObject = GameObjectRef(_spine->gameObject());
    // The name is stored only once a skeleton has arrived, so a failed request can be repeated
    // with the same name.
    _spineName = spineName;
    _spine->gameObject()->SetLocalScale({1, 1, 1});
    _spine->SetUnscaledTime(_unscaled);
    // The pool's skeletons draw 100 of their pixels per world unit; the UI's 100 means 1:1.
    node->nativeScale = {_scale / 100.0f, _scale / 100.0f};
    node->SetNativeObject(_spine->gameObject());
}

void CommonSpine::Play(const std::string& animation) {
    if (!_spine) return;
    _animationName = animation;
    // Resetting the pose and the tracks keeps the previous animation from showing through in the
    // new one.
    _spine->SetToSetupPose();
    _spine->ClearTracks();
    _spine->SetAnimation(0, animation, _loop);
    _spine->OnComplete([this](const std::string& done) {
        if (done != _animationName || !_callback) return;
        // The callback is moved out and cleared before it runs, so a looping animation reports
        // once and the callback may itself call ShowSpine with a new one.
        UICallBack0 cb = std::move(_callback);
        _callback = nullptr;
        cb();
    });
}

void CommonSpine::RemoveSpine() {
    _spineName.clear();
    _animationName.clear();
    if (node) node->SetNativeObject(nullptr);
    // A cleared scene may have freed the skeleton already; the pool skips what it lost.
    if (_spine && _spineObject) SpineFactory::I().RecoveryToPool(_spine->gameObject());
    _spine = nullptr;
    _spineObject = GameObjectRef();
}

void CommonSpine::SetUnscaledByGlobalTimeScale(bool state) {
    // The flag is remembered because Show applies it to skeletons attached later.
    _unscaled = state;
    if (_spine) _spine->SetUnscaledTime(state);
}
