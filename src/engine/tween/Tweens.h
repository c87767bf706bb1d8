#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/Vector.h"
#include "engine/tween/Tween.h"

class GameObject;
class SpriteRenderer;
enum class TweenKind : uint8_t;

// ---------------------------------------------------------------------------------------------
// The tween manager. Every tween starts playing at once from the value its target holds when the
// tween begins, and is killed when it ends (see SetAutoKill). All tweens step once per frame in
// Update, by the scaled frame time unless SetUnscaledTime is set, so a paused game (time scale 0)
// freezes them and a fixed frame time gives the same values on every machine.
// Object tweens are linked to their target: a destroyed object ends its tweens silently.
// Tween objects are pooled: steady-state play allocates nothing beyond what callbacks capture.
// ---------------------------------------------------------------------------------------------
class Tweens {
public:
    // ---- values through a getter and a setter (camera size, volume, any float) ----
    static Tween To(std::function<float()> get, std::function<void(float)> set, float to, float duration);
    static Tween ColorTo(std::function<Color()> get, std::function<void(Color)> set, Color to, float duration);
    static Tween AlphaTo(std::function<Color()> get, std::function<void(Color)> set, float alpha,
                         float duration);  // only the alpha channel moves

    // ---- a sprite's colour, linked to its object (an empty handle for a null renderer) ----
    static Tween ColorTo(SpriteRenderer* sprite, Color to, float duration);
    static Tween Fade(SpriteRenderer* sprite, float alpha, float duration);

    // ---- a scene object's local transform (an empty handle for a null object) ----
    static Tween Move(GameObject* target, Vector3 to, float duration);
    static Tween MoveX(GameObject* target, float x, float duration);
    static Tween MoveY(GameObject* target, float y, float duration);
    static Tween Scale(GameObject* target, Vector3 to, float duration);
    static Tween ScaleX(GameObject* target, float x, float duration);
    static Tween ScaleY(GameObject* target, float y, float duration);

    // ---- time lines and timers ----
    static Sequence NewSequence();  // empty and playing
    static Tween DelayedCall(float seconds, std::function<void()> callback);

    // ---- the frame ----
    static void Update(float dt, float unscaledDt);  // once per frame, from the main loop
    static void KillAll();                           // no callbacks run
    static size_t Count();                           // live tweens and sequences (not their steps)

private:
    static Tween Handle(uint32_t index);
    static Tween ObjectTween(TweenKind kind, GameObject* target, Vector3 to, uint8_t axes, float duration);
};
