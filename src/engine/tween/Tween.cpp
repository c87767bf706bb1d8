/*
 * Implements the chainable handles as thin fronts over the pool. Each call looks up its index and
 * generation first and does nothing when the node is gone, so callers may keep handles for as long
 * as they like. Simple settings are written straight into the node, while starting, restarting,
 * killing and adding steps go through the pool, which keeps its lists in order. Sequence methods
 * only choose where a step starts; the pool stores it and extends the time line.
 */
#include "engine/tween/Tween.h"

#include <utility>

#include "engine/tween/TweenPool.h"

namespace {

TweenNode* Live(uint32_t index, uint32_t generation) { return TweenPool::I().Find(index, generation); }

}  // namespace

template <class Self>
Self& TweenControl<Self>::SetLoops(int loops) {
    // Zero passes makes no sense for a tween that already plays; it means one.
    if (TweenNode* n = Live(_index, _generation)) n->loops = loops == 0 ? 1 : loops;
    return static_cast<Self&>(*this);
}

template <class Self>
Self& TweenControl<Self>::OnComplete(std::function<void()> callback) {
    if (TweenNode* n = Live(_index, _generation)) n->onComplete = std::move(callback);
    return static_cast<Self&>(*this);
}

template <class Self>
Self& TweenControl<Self>::SetUnscaledTime(bool unscaled) {
    if (TweenNode* n = Live(_index, _generation)) n->unscaled = unscaled;
    return static_cast<Self&>(*this);
}

template <class Self>
Self& TweenControl<Self>::SetLink(GameObject* target) {
    if (TweenNode* n = Live(_index, _generation)) {
        // Object tweens write through their target; it cannot be swapped for another.
        if (n->kind != TweenKind::Position && n->kind != TweenKind::Scale) {
            // The flag is kept apart from the reference because both a missing link and a
            // destroyed target read as null. Passing null here removes the link, so the tween runs
            // on unbound.
            n->linked = target != nullptr;
            n->link = GameObjectRef(target);
        }
    }
    return static_cast<Self&>(*this);
}

template <class Self>
Self& TweenControl<Self>::SetAutoKill(bool autoKill) {
    if (TweenNode* n = Live(_index, _generation)) n->autoKill = autoKill;
    return static_cast<Self&>(*this);
}

template <class Self>
void TweenControl<Self>::Play() {
    // Goes through the pool because a paused tween may have left the active list and has to be
    // entered again.
    if (Live(_index, _generation)) TweenPool::I().Play(_index);
}

template <class Self>
void TweenControl<Self>::Pause() {
    // A tween owned by a sequence is left alone, since its time comes from the sequence.
    if (TweenNode* n = Live(_index, _generation); n && n->owner == kNoTween) n->playing = false;
}

template <class Self>
void TweenControl<Self>::Restart() {
    if (Live(_index, _generation)) TweenPool::I().Restart(_index);
}

template <class Self>
void TweenControl<Self>::Kill(bool complete) {
    if (Live(_index, _generation)) TweenPool::I().Kill(_index, complete);
}

template <class Self>
bool TweenControl<Self>::IsActive() const {
    return Live(_index, _generation) != nullptr;
}

template <class Self>
bool TweenControl<Self>::IsPlaying() const {
    const TweenNode* n = Live(_index, _generation);
    return n && n->playing && !n->finished;
}

// The member bodies exist only here, so both handle types must be instantiated for other sources
// to link.
template class TweenControl<Tween>;
template class TweenControl<Sequence>;

Tween& Tween::SetEase(Ease ease) {
    if (TweenNode* n = Live(_index, _generation)) n->ease = ease;
    return *this;
}

Sequence& Sequence::Append(Tween tween) {
    TweenPool& pool = TweenPool::I();
    TweenNode* seq = Live(_index, _generation);
    // Starts at the current end of the time line. After appending 0.5 s and 0.3 s tweens, the next
    // one starts at 0.8.
    if (seq && Live(tween._index, tween._generation)) pool.Adopt(_index, tween._index, seq->duration);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    TweenPool& pool = TweenPool::I();
    TweenNode* seq = Live(_index, _generation);
    // Shares the start of the latest step of whatever type. After those same two tweens a joined
    // one starts at 0.5, not 0.8.
    if (seq && Live(tween._index, tween._generation)) pool.Adopt(_index, tween._index, seq->lastStart);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenNode* seq = Live(_index, _generation)) {
        SequenceStep step;
        step.type = SequenceStep::Type::Interval;
        step.start = seq->duration;
        // Negative waits count as zero, so a step never ends before it starts.
        step.duration = seconds > 0.0f ? seconds : 0.0f;
        TweenPool::I().AddStep(_index, std::move(step));
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (TweenNode* seq = Live(_index, _generation)) {
        SequenceStep step;
        step.type = SequenceStep::Type::Callback;
        step.start = seq->duration;
        step.callback = std::move(callback);
        TweenPool::I().AddStep(_index, std::move(step));
    }
    return *this;
}

float Sequence::Duration() const {
    const TweenNode* n = Live(_index, _generation);
    return n ? n->duration : 0.0f;
}
