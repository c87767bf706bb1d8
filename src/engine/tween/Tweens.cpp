/*
 * Builds tweens and sequences by taking a node from the pool, filling in its target values and
 * accessors, and returning a handle to it. Nothing moves at that point: start values are read when
 * the tween first steps, in a later call to Update. Object tweens are linked to their target from
 * the start, while the getter and setter forms stay unlinked unless the caller links them.
 */
#include "engine/tween/Tweens.h"

#include <utility>

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenPool.h"

namespace {

constexpr uint8_t kAxisX = 1, kAxisY = 2, kAxisZ = 4;
constexpr uint8_t kAxesXYZ = kAxisX | kAxisY | kAxisZ;

}  // namespace

// Pairs the index with the slot's present generation, so the handle goes stale once the pool
// raises it.
Tween Tweens::Handle(uint32_t index) { return Tween(index, TweenPool::I().At(index).generation); }

Tween Tweens::ObjectTween(TweenKind kind, GameObject* target, Vector3 to, uint8_t axes, float duration) {
    // A null target takes no slot; the empty handle returned can still be chained without effect.
    if (!target) return Tween();
    TweenPool& pool = TweenPool::I();
    const uint32_t index = pool.Create(kind, duration);
    TweenNode& n = pool.At(index);
    n.linked = true;
    n.link = GameObjectRef(target);
    n.axes = axes;
    n.to[0] = to.x;
    n.to[1] = to.y;
    n.to[2] = to.z;
    return Handle(index);
}

Tween Tweens::To(std::function<float()> get, std::function<void(float)> set, float to, float duration) {
    TweenPool& pool = TweenPool::I();
    const uint32_t index = pool.Create(TweenKind::Float, duration);
    TweenNode& n = pool.At(index);
    n.getFloat = std::move(get);
    n.setFloat = std::move(set);
    n.to[0] = to;
    return Handle(index);
}

Tween Tweens::ColorTo(std::function<Color()> get, std::function<void(Color)> set, Color to, float duration) {
    TweenPool& pool = TweenPool::I();
    const uint32_t index = pool.Create(TweenKind::Color, duration);
    TweenNode& n = pool.At(index);
    n.getColor = std::move(get);
    n.setColor = std::move(set);
    n.to[0] = to.r;
    n.to[1] = to.g;
    n.to[2] = to.b;
    n.to[3] = to.a;
    return Handle(index);
}

Tween Tweens::AlphaTo(std::function<Color()> get, std::function<void(Color)> set, float alpha, float duration) {
    TweenPool& pool = TweenPool::I();
    const uint32_t index = pool.Create(TweenKind::Alpha, duration);
    TweenNode& n = pool.At(index);
    n.getColor = std::move(get);
    n.setColor = std::move(set);
    n.to[0] = alpha;
    return Handle(index);
}

Tween Tweens::ColorTo(SpriteRenderer* sprite, Color to, float duration) {
    if (!sprite) return Tween();
    return ColorTo([sprite] { return sprite->color; }, [sprite](Color c) { sprite->color = c; }, to, duration)
        .SetLink(sprite->gameObject());
}

Tween Tweens::Fade(SpriteRenderer* sprite, float alpha, float duration) {
    if (!sprite) return Tween();
    // Goes through AlphaTo and not ColorTo, so a fade leaves the sprite's red, green and blue as
    // it finds them.
    return AlphaTo([sprite] { return sprite->color; }, [sprite](Color c) { sprite->color = c; }, alpha, duration)
        .SetLink(sprite->gameObject());
}

Tween Tweens::Move(GameObject* target, Vector3 to, float duration) {
    return ObjectTween(TweenKind::Position, target, to, kAxesXYZ, duration);
}

Tween Tweens::MoveX(GameObject* target, float x, float duration) {
    // The zeros for y and z are never applied, because the mask names only x.
    return ObjectTween(TweenKind::Position, target, Vector3{x, 0, 0}, kAxisX, duration);
}

Tween Tweens::MoveY(GameObject* target, float y, float duration) {
    return ObjectTween(TweenKind::Position, target, Vector3{0, y, 0}, kAxisY, duration);
}

Tween Tweens::Scale(GameObject* target, Vector3 to, float duration) {
    return ObjectTween(TweenKind::Scale, target, to, kAxesXYZ, duration);
}

Tween Tweens::ScaleX(GameObject* target, float x, float duration) {
    return ObjectTween(TweenKind::Scale, target, Vector3{x, 0, 0}, kAxisX, duration);
}

Tween Tweens::ScaleY(GameObject* target, float y, float duration) {
    return ObjectTween(TweenKind::Scale, target, Vector3{0, y, 0}, kAxisY, duration);
}

// A new sequence is already playing and has length zero. Add its steps before it is first stepped:
// an empty one finishes on that step and, with auto-kill on, is gone.
Sequence Tweens::NewSequence() {
    const uint32_t index = TweenPool::I().Create(TweenKind::Sequence, 0.0f);
    return Sequence(index, TweenPool::I().At(index).generation);
}

Tween Tweens::DelayedCall(float seconds, std::function<void()> callback) {
    const uint32_t index = TweenPool::I().Create(TweenKind::Delay, seconds);
    // The call is the delay's completion callback, so setting OnComplete on the returned handle
    // replaces it. Zero seconds still waits for an update, a plain Kill cancels the call, and a
    // completing Kill runs it at once.
    TweenPool::I().At(index).onComplete = std::move(callback);
    return Handle(index);
}

// Both times are needed because each standalone tween or sequence picks one by its unscaled flag.
void Tweens::Update(float dt, float unscaledDt) { TweenPool::I().Update(dt, unscaledDt); }

void Tweens::KillAll() { TweenPool::I().KillAll(); }

size_t Tweens::Count() { return TweenPool::I().ActiveCount(); }
