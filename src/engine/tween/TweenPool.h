#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Vector.h"
#include "engine/tween/Ease.h"

// What a tween moves. Object tweens read and write the target's local transform directly, so
// the common cases carry no std::function at all.
enum class TweenKind : uint8_t { Float, Color, Alpha, Position, Scale, Delay, Sequence };

inline constexpr uint32_t kNoTween = UINT32_MAX;

struct SequenceStep {
    enum class Type : uint8_t { Tween, Interval, Callback };
    Type type = Type::Interval;
    uint32_t node = kNoTween;  // the child tween of a Tween step
    float start = 0.0f;
    float duration = 0.0f;
    bool done = false;  // reached its end in the current pass
    std::function<void()> callback;
};

// One pooled slot. Slots are reused, never freed; a sequence's step list keeps its capacity
// across reuses, which is what keeps steady-state play free of allocations.
struct TweenNode {
    uint32_t generation = 0;
    bool inUse = false;
    bool killed = false;  // handles are dead; the slot is recycled after the current frame
    bool listed = false;  // in the active list
    bool playing = false;
    bool finished = false;
    bool autoKill = true;
    bool unscaled = false;
    bool captured = false;  // start values read since the last (re)start
    TweenKind kind = TweenKind::Delay;
    Ease ease = kDefaultEase;
    uint8_t axes = 0;  // Position/Scale: bit 0 x, bit 1 y, bit 2 z
    int loops = 1;
    int loopsDone = 0;
    float duration = 0.0f;
    float elapsed = 0.0f;       // within the current pass
    float lastStart = 0.0f;     // sequences: where a Join goes
    uint32_t owner = kNoTween;  // the sequence this tween belongs to
    bool linked = false;        // ends silently once `link` is destroyed
    GameObjectRef link;
    float from[4] = {};
    float to[4] = {};
    std::function<float()> getFloat;
    std::function<void(float)> setFloat;
    std::function<Color()> getColor;
    std::function<void(Color)> setColor;
    std::function<void()> onComplete;
    std::vector<SequenceStep> steps;
    size_t firstOpen = 0;  // sequences: every step before this one is done in the current pass
};

// The manager's storage and stepping. Reached only through Tweens and the handles.
class TweenPool {
public:
    static TweenPool& I();

    uint32_t Create(TweenKind kind, float duration);
    TweenNode& At(uint32_t index) { return _nodes[index]; }
    // The live node a handle names, or nullptr when the handle is stale.
    TweenNode* Find(uint32_t index, uint32_t generation);

    void Play(uint32_t index);
    void Pause(TweenNode& node) { node.playing = false; }
    void Restart(uint32_t index);
    void Kill(uint32_t index, bool complete);
    // Moves a standalone tween into a sequence at `start` seconds; false when it cannot be moved.
    bool Adopt(uint32_t sequence, uint32_t child, float start);
    void AddStep(uint32_t sequence, SequenceStep step);

    void Update(float dt, float unscaledDt);
    void KillAll();
    size_t ActiveCount() const;

private:
    void Step(uint32_t index, float dt);
    // `target` is the live linked object (nullptr when the tween has no link), looked up once.
    void StepTween(uint32_t index, float dt, GameObject* target);
    void StepSequence(uint32_t index, float dt);
    // Runs the steps of one pass up to time `time`; false when the sequence got killed meanwhile.
    bool RunSteps(uint32_t index, float time);
    void CallOnComplete(uint32_t index);
    void Capture(TweenNode& node, GameObject* target);
    void Apply(TweenNode& node, float t, GameObject* target);
    void Rewind(uint32_t index);
    void Finish(uint32_t index);
    void Release(uint32_t index);
    void Compact();

    std::deque<TweenNode> _nodes;  // deque: nodes keep their address while new ones are added
    std::vector<uint32_t> _free;
    std::vector<uint32_t> _active;
    std::vector<uint32_t> _dying;  // killed, recycled at the end of the frame
    bool _updating = false;
};
