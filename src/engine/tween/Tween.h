#pragma once

#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"

class GameObject;

// ---------------------------------------------------------------------------------------------
// Handles to tweens and sequences living in the manager's pool (engine/tween/Tweens.h).
// A handle is a slot index plus the slot's generation: once the tween is killed (or finished
// with auto-kill on) its slot may be reused, and every call through an old handle does nothing.
// An empty handle (default constructed) behaves the same way.
// ---------------------------------------------------------------------------------------------
template <class Self>
class TweenControl {
public:
    Self& SetLoops(int loops);                         // passes in all; -1 repeats forever
    Self& OnComplete(std::function<void()> callback);  // after the last pass
    Self& SetUnscaledTime(bool unscaled);              // step by real time, ignoring the time scale
    Self& SetLink(GameObject* target);                 // killed silently once target is destroyed
    Self& SetAutoKill(bool autoKill);                  // false keeps it after the end for Restart
    void Play();                                       // resume from where it stands
    void Pause();                                      // hold where it stands
    void Restart();                                    // from the beginning; start values re-read
    void Kill(bool complete = false);                  // complete: jump to the end, run callbacks
    bool IsActive() const;                             // the handle still names a live tween
    bool IsPlaying() const;                            // active, not paused and not finished

protected:
    TweenControl() = default;
    TweenControl(uint32_t index, uint32_t generation) : _index(index), _generation(generation) {}
    uint32_t _index = UINT32_MAX;
    uint32_t _generation = 0;

    friend class Tweens;
    friend class Sequence;
};

// One value moving from where it stands to a target over a duration.
class Tween : public TweenControl<Tween> {
public:
    Tween() = default;
    Tween& SetEase(Ease ease);

private:
    using TweenControl::TweenControl;
    friend class Tweens;
    friend class Sequence;
};

// Steps placed on a time line: tweens, waits and calls. A tween given to a sequence belongs to
// it from then on; control the sequence, not the tween.
class Sequence : public TweenControl<Sequence> {
public:
    Sequence() = default;
    Sequence& Append(Tween tween);                             // after everything placed so far
    Sequence& Join(Tween tween);                               // together with the step placed last
    Sequence& AppendInterval(float seconds);                   // a wait after everything placed so far
    Sequence& AppendCallback(std::function<void()> callback);  // a call after everything so far
    float Duration() const;                                    // one pass, in seconds

private:
    using TweenControl::TweenControl;
    friend class Tweens;
};
