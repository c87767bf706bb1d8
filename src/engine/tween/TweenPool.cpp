/*
 * Keeps tweens and sequences in reusable slots and advances them from Update. A standalone tween
 * reads its start value, applies eased values and then loops or finishes; a sequence drives its
 * children by its own clock through RunSteps. Killing marks a node, raises its generation so that
 * handles go stale, and queues it. Compact later releases queued nodes and recycles their slots,
 * and it never runs in the middle of an update's walk. A child has its sequence as owner and is
 * played, rewound and released only through it.
 */
#include "engine/tween/TweenPool.h"

#include <algorithm>

namespace {

void ToArray(const Vector3& v, float out[4]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

void ToArray(const Color& c, float out[4]) {
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    out[3] = c.a;
}

// Axes outside the mask keep the value they have now, not the one at the start, so a MoveX and a
// MoveY can run on the same object without undoing each other.
Vector3 Blend(Vector3 current, const TweenNode& n, float p) {
    if (n.axes & 1u) current.x = Lerp(n.from[0], n.to[0], p);
    if (n.axes & 2u) current.y = Lerp(n.from[1], n.to[1], p);
    if (n.axes & 4u) current.z = Lerp(n.from[2], n.to[2], p);
    return current;
}

}  // namespace

TweenPool& TweenPool::I() {
    static TweenPool pool;
    return pool;
}

// A reused slot gets its playback state reset but keeps its generation, which is what tells old
// handles from new ones. The tween starts out playing and listed.
uint32_t TweenPool::Create(TweenKind kind, float duration) {
    uint32_t index;
    if (_free.empty()) {
        index = static_cast<uint32_t>(_nodes.size());
        _nodes.emplace_back();
    } else {
        index = _free.back();
        _free.pop_back();
    }
    TweenNode& n = _nodes[index];
    n.inUse = true;
    n.killed = false;
    n.playing = true;
    n.finished = false;
    n.autoKill = true;
    n.unscaled = false;
    n.captured = false;
    n.kind = kind;
    n.ease = kDefaultEase;
    n.axes = 0;
    n.loops = 1;
    n.loopsDone = 0;
    // A negative duration becomes zero, which makes the tween jump to its end on its first step.
    n.duration = std::max(duration, 0.0f);
    n.elapsed = 0.0f;
    n.lastStart = 0.0f;
    n.owner = kNoTween;
    n.linked = false;
    n.link = GameObjectRef();
    n.listed = true;
    _active.push_back(index);
    return index;
}

TweenNode* TweenPool::Find(uint32_t index, uint32_t generation) {
    // Also catches the empty handle, whose index is UINT32_MAX.
    if (index >= _nodes.size()) return nullptr;
    TweenNode& n = _nodes[index];
    if (!n.inUse || n.killed || n.generation != generation) return nullptr;
    return &n;
}

void TweenPool::Play(uint32_t index) {
    TweenNode& n = _nodes[index];
    if (n.owner != kNoTween || n.finished) return;
    n.playing = true;
    // A tween paused and resumed between two compactions is still in the list. Adding it again
    // would step it twice a frame.
    if (!n.listed) {
        n.listed = true;
        _active.push_back(index);
    }
}

void TweenPool::Restart(uint32_t index) {
    TweenNode& n = _nodes[index];
    if (n.owner != kNoTween) return;
    n.loopsDone = 0;
    // Has to be cleared before Play, which ignores finished tweens.
    n.finished = false;
    Rewind(index);
    Play(index);
}

// Back to the start of a pass; start values are read again when each step begins.
void TweenPool::Rewind(uint32_t index) {
    TweenNode& n = _nodes[index];
    n.elapsed = 0.0f;
    n.captured = false;
    n.firstOpen = 0;
    for (SequenceStep& s : n.steps) {
        s.done = false;
        // Children forget their captured start values too, so a restarted sequence moves on from
        // wherever its objects stand now.
        if (s.type == SequenceStep::Type::Tween) Rewind(s.node);
    }
}

// Completing runs what is left of the current pass only; further loops are dropped. A child cannot
// be killed by itself, and a second kill does nothing, so a node is queued for release once.
void TweenPool::Kill(uint32_t index, bool complete) {
    TweenNode& n = _nodes[index];
    if (n.owner != kNoTween || n.killed) return;
    if (complete && !n.finished) {
        if (n.kind == TweenKind::Sequence) {
            // False means the node was killed and queued while its steps ran. Going on would queue
            // it twice and hand its slot out twice.
            if (!RunSteps(index, n.duration)) return;
        } else {
            GameObject* target = n.linked ? n.link.Get() : nullptr;
            if (!n.captured) Capture(n, target);
            Apply(n, 1.0f, target);
        }
        // Set before the callback, so a completing kill made from inside it does not complete the
        // tween again.
        n.finished = true;
        CallOnComplete(index);
        // The callback may have killed this tween already.
        if (n.killed) return;
    }
    n.killed = true;
    n.playing = false;
    ++n.generation;
    _dying.push_back(index);
}

// Only the child's duration enters the step. Its own loop count and time setting play no part from
// here on: it runs once per pass on the sequence's clock. Sequences cannot be nested, and a
// refusal leaves both nodes as they were.
bool TweenPool::Adopt(uint32_t sequence, uint32_t child, float start) {
    TweenNode& c = _nodes[child];
    if (child == sequence || c.owner != kNoTween || c.kind == TweenKind::Sequence) return false;
    c.owner = sequence;
    c.playing = false;
    c.elapsed = 0.0f;
    c.captured = false;
    SequenceStep step;
    step.type = SequenceStep::Type::Tween;
    step.node = child;
    step.start = start;
    step.duration = c.duration;
    AddStep(sequence, std::move(step));
    return true;
}

void TweenPool::AddStep(uint32_t sequence, SequenceStep step) {
    TweenNode& s = _nodes[sequence];
    s.lastStart = step.start;
    // The maximum keeps a short joined step from cutting the time line: joining 0.2 s to a 0.5 s
    // tween at 0 leaves 0.5, while joining 0.8 s extends it to 0.8.
    s.duration = std::max(s.duration, step.start + step.duration);
    s.steps.push_back(std::move(step));
}

void TweenPool::Update(float dt, float unscaledDt) {
    // Tweens started during this update (by callbacks) wait for the next frame.
    _updating = true;
    const size_t count = _active.size();
    // Walks by index because callbacks may append to the list and move its storage.
    for (size_t i = 0; i < count; ++i) {
        const uint32_t index = _active[i];
        const TweenNode& n = _nodes[index];
        // A callback earlier in this walk may have killed, paused or adopted a tween that is still
        // listed.
        if (n.killed || !n.playing || n.owner != kNoTween) continue;
        Step(index, n.unscaled ? unscaledDt : dt);
    }
    _updating = false;
    Compact();
}

void TweenPool::Step(uint32_t index, float dt) {
    TweenNode& n = _nodes[index];
    GameObject* target = n.linked ? n.link.Get() : nullptr;
    if (n.linked && !target) {
        // Ends without completing, so OnComplete does not run for a destroyed target.
        Kill(index, false);
        return;
    }
    if (n.kind == TweenKind::Sequence) {
        StepSequence(index, dt);
    } else {
        StepTween(index, dt, target);
    }
}

void TweenPool::StepTween(uint32_t index, float dt, GameObject* target) {
    TweenNode& n = _nodes[index];
    n.elapsed += dt;
    // One long frame may cover several passes. With duration 0.5, elapsed 0.4, dt 0.3 and two
    // loops, the end value is applied, 0.2 s carries over and the second pass is applied at t =
    // 0.4.
    for (;;) {
        // Read on the first step and not at creation, so the tween starts from where the value
        // stands by then.
        if (!n.captured) Capture(n, target);
        const float t = n.duration > 0.0f ? n.elapsed / n.duration : 1.0f;
        Apply(n, std::min(t, 1.0f), target);
        if (n.elapsed < n.duration) return;
        // A zero duration finishes whatever the loop count; otherwise this loop would never use up
        // its time.
        if (++n.loopsDone == n.loops || n.duration <= 0.0f) {
            Finish(index);
            return;
        }
        // Another pass: the same start values again, carrying the time left over.
        n.elapsed -= n.duration;
    }
}

void TweenPool::StepSequence(uint32_t index, float dt) {
    TweenNode& n = _nodes[index];
    n.elapsed += dt;
    for (;;) {
        if (!RunSteps(index, std::min(n.elapsed, n.duration))) return;
        // The duration is read afresh here: a callback that appended steps has lengthened the
        // pass, which then simply goes on.
        if (n.elapsed < n.duration) return;
        if (++n.loopsDone == n.loops || n.duration <= 0.0f) {
            Finish(index);
            return;
        }
        const float carry = n.elapsed - n.duration;
        // Only the done flags are cleared. Unlike Rewind, this keeps the children's captured
        // values, so each loop repeats the same motion.
        for (SequenceStep& s : n.steps) s.done = false;
        n.firstOpen = 0;
        n.elapsed = carry;
    }
}

bool TweenPool::RunSteps(uint32_t index, float time) {
    TweenNode& seq = _nodes[index];
    // Index loop: a callback may append to this very sequence. Steps start in the order they were
    // placed, so the first one still ahead of `time` ends the pass.
    for (size_t i = seq.firstOpen; i < seq.steps.size(); ++i) {
        SequenceStep& s = seq.steps[i];
        // Needed because joined steps can end out of order: with a 1 s tween and a 0.2 s one
        // joined to it, the second is done while the first still holds firstOpen back.
        if (s.done) continue;
        if (time < s.start) break;
        switch (s.type) {
            case SequenceStep::Type::Interval: s.done = time >= s.start + s.duration; break;
            case SequenceStep::Type::Callback: {
                // Marked before the call, so a completing kill from inside the callback does not
                // run it again.
                s.done = true;
                if (!s.callback) break;
                // Called from a local: the callback may append to this sequence, moving its steps.
                const uint32_t generation = seq.generation;
                std::function<void()> call = std::move(s.callback);
                call();
                // Handed back for the next pass, and looked up by index because s may dangle once
                // the steps have moved. A changed generation means the sequence was killed, so
                // nothing is restored.
                if (seq.generation == generation && i < seq.steps.size()) seq.steps[i].callback = std::move(call);
                break;
            }
            case SequenceStep::Type::Tween: {
                TweenNode& c = _nodes[s.node];
                GameObject* target = c.linked ? c.link.Get() : nullptr;
                // A destroyed target ends the whole sequence: its later steps act on the same objects.
                if (c.linked && !target) {
                    Kill(index, false);
                    return false;
                }
                if (!c.captured) Capture(c, target);
                const float t = s.duration > 0.0f ? (time - s.start) / s.duration : 1.0f;
                Apply(c, std::min(t, 1.0f), target);
                if (t >= 1.0f) {
                    // Written before the callback, which may append steps and leave s dangling.
                    s.done = true;
                    CallOnComplete(s.node);
                }
                break;
            }
        }
        if (seq.killed) return false;
    }
    while (seq.firstOpen < seq.steps.size() && seq.steps[seq.firstOpen].done) ++seq.firstOpen;
    return true;
}

void TweenPool::Finish(uint32_t index) {
    TweenNode& n = _nodes[index];
    n.finished = true;
    n.playing = false;
    CallOnComplete(index);
    // The callback may have restarted the tween, which clears finished; it then stays alive.
    // Without auto-kill the node keeps its slot and waits for a Restart or Kill.
    if (n.autoKill && !n.killed && n.finished) Kill(index, false);
}

// Called from a local so the callback may replace it; kept for the next pass of a kept tween.
void TweenPool::CallOnComplete(uint32_t index) {
    TweenNode& n = _nodes[index];
    if (!n.onComplete) return;
    const uint32_t generation = n.generation;
    std::function<void()> call = std::move(n.onComplete);
    n.onComplete = nullptr;
    call();
    // Restored only if the same tween is still there and the callback did not install another one.
    if (n.generation == generation && n.inUse && !n.onComplete) n.onComplete = std::move(call);
}

void TweenPool::Capture(TweenNode& n, GameObject* target) {
    n.captured = true;
    switch (n.kind) {
        case TweenKind::Float: n.from[0] = n.getFloat ? n.getFloat() : 0.0f; break;
        case TweenKind::Color:
            if (n.getColor) ToArray(n.getColor(), n.from);
            break;
        // An alpha tween keeps its single value in element 0, matching the target stored in to[0].
        case TweenKind::Alpha: n.from[0] = n.getColor ? n.getColor().a : 1.0f; break;
        case TweenKind::Position:
            if (target) ToArray(target->localPosition(), n.from);
            break;
        case TweenKind::Scale:
            if (target) ToArray(target->localScale(), n.from);
            break;
        case TweenKind::Delay:
        case TweenKind::Sequence: break;
    }
}

void TweenPool::Apply(TweenNode& n, float t, GameObject* target) {
    const float p = EaseValue(n.ease, t);
    switch (n.kind) {
        case TweenKind::Float:
            if (n.setFloat) n.setFloat(Lerp(n.from[0], n.to[0], p));
            break;
        case TweenKind::Color:
            if (n.setColor) {
                n.setColor(Color{Lerp(n.from[0], n.to[0], p), Lerp(n.from[1], n.to[1], p), Lerp(n.from[2], n.to[2], p),
                                 Lerp(n.from[3], n.to[3], p)});
            }
            break;
        case TweenKind::Alpha:
            if (n.setColor && n.getColor) {
                // The colour is read again on each step and only its alpha replaced, so red, green
                // and blue may be changed by others meanwhile.
                Color c = n.getColor();
                c.a = Lerp(n.from[0], n.to[0], p);
                n.setColor(c);
            }
            break;
        case TweenKind::Position:
            if (target) target->SetLocalPosition(Blend(target->localPosition(), n, p));
            break;
        case TweenKind::Scale:
            if (target) target->SetLocalScale(Blend(target->localScale(), n, p));
            break;
        case TweenKind::Delay:
        case TweenKind::Sequence: break;
    }
}

void TweenPool::Release(uint32_t index) {
    TweenNode& n = _nodes[index];
    for (SequenceStep& s : n.steps) {
        if (s.type == SequenceStep::Type::Tween) {
            TweenNode& c = _nodes[s.node];
            // Children never pass through Kill, so their handles are made stale here.
            ++c.generation;
            c.owner = kNoTween;
            c.killed = true;
            Release(s.node);
        }
    }
    n.steps.clear();
    n.firstOpen = 0;
    // Dropping the functions also frees whatever they captured, instead of holding it until the
    // slot is reused.
    n.getFloat = nullptr;
    n.setFloat = nullptr;
    n.getColor = nullptr;
    n.setColor = nullptr;
    n.onComplete = nullptr;
    n.linked = false;
    n.link = GameObjectRef();
    n.inUse = false;
    n.playing = false;
    // A child may still sit in the active list (adopted this frame); Compact drops it there.
    if (!n.listed) _free.push_back(index);
}

void TweenPool::Compact() {
    for (size_t i = 0; i < _dying.size(); ++i) Release(_dying[i]);
    _dying.clear();
    size_t kept = 0;
    for (uint32_t index : _active) {
        TweenNode& n = _nodes[index];
        if (n.inUse && n.playing && n.owner == kNoTween) {
            // Survivors slide forward in place and keep their order. Paused tweens drop out here
            // and return through Play.
            _active[kept++] = index;
        } else {
            n.listed = false;
            // A slot released while listed becomes free only now, after its index has left the
            // list; freed earlier, it could be reused and listed twice.
            if (!n.inUse) _free.push_back(index);
        }
    }
    _active.resize(kept);
}

void TweenPool::KillAll() {
    // Paused and finished-but-kept tweens are not in the active list; walk the whole pool.
    for (uint32_t index = 0; index < _nodes.size(); ++index) {
        TweenNode& n = _nodes[index];
        // Children are skipped because releasing their sequence releases them. No completion
        // callbacks run.
        if (n.inUse && !n.killed && n.owner == kNoTween) {
            n.killed = true;
            ++n.generation;
            _dying.push_back(index);
        }
    }
    // During an update the walk still indexes the active list, so the cleanup is left to the end
    // of Update.
    if (!_updating) Compact();
}

size_t TweenPool::ActiveCount() const {
    size_t count = 0;
    // Paused and finished-but-kept tweens count, and a sequence counts as one however many
    // children it has.
    for (const TweenNode& n : _nodes) count += n.inUse && !n.killed && n.owner == kNoTween;
    return count;
}
