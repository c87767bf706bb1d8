/*
 * Plays timed property changes on a component and its children. ParseItem turns a design entry
 * into an item, and AddItem keeps the items in time order. Play records the current values as
 * start values for items without their own, Advance moves the clock through delay and repeats, and
 * Apply works out the whole pose for one moment and writes it to the objects. Because Apply
 * depends only on the time and the stored values, the same items also run backwards. ReadProp and
 * WriteProp map each property to up to four floats, so the blending needs no knowledge of object
 * types.
 */
#include <algorithm>
#include <set>

#include "engine/gui/Gui.h"
#include "engine/gui/GuiJson.h"

namespace {

// The number of float slots a property uses. Apply blends just these and leaves the rest of v
// unset, so it must agree with the slots WriteProp reads.
int PropWidth(TweenProp p) {
    switch (p) {
        case TweenProp::XY:
        case TweenProp::Size:
        case TweenProp::Scale: return 2;
        case TweenProp::Color: return 4;
        default: return 1;
    }
}

// An object that has no fill amount leaves v as it was, which is why Play hands in zeroed slots.
// One without a colour gives the default Color.
void ReadProp(const GObject* o, TweenProp p, float v[4]) {
    switch (p) {
        case TweenProp::XY:
            v[0] = o->x();
            v[1] = o->y();
            break;
        case TweenProp::Size:
            v[0] = o->width();
            v[1] = o->height();
            break;
        case TweenProp::Scale:
            v[0] = o->scaleX();
            v[1] = o->scaleY();
            break;
        case TweenProp::Alpha: v[0] = o->alpha(); break;
        case TweenProp::Rotation: v[0] = o->rotation(); break;
        case TweenProp::Visible: v[0] = o->visible() ? 1.0f : 0.0f; break;
        case TweenProp::FillAmount:
            if (auto* img = dynamic_cast<const GImage*>(o)) v[0] = img->fillAmount;
            else if (auto* bar = dynamic_cast<const GProgressBar*>(o)) v[0] = bar->value();
            break;
        case TweenProp::Color: {
            Color c;
            if (auto* img = dynamic_cast<const GImage*>(o)) c = img->color;
            else if (auto* t = dynamic_cast<const GTextField*>(o)) c = t->format.color;
            v[0] = c.r;
            v[1] = c.g;
            v[2] = c.b;
            v[3] = c.a;
            break;
        }
    }
}

void WriteProp(GObject* o, TweenProp p, const float v[4]) {
    switch (p) {
        case TweenProp::XY: o->SetXY(v[0], v[1]); break;
        case TweenProp::Size: o->SetSize(v[0], v[1]); break;
        case TweenProp::Scale: o->SetScale(v[0], v[1]); break;
        case TweenProp::Alpha: o->SetAlpha(v[0]); break;
        case TweenProp::Rotation: o->SetRotation(v[0]); break;
        // Visibility travels as 0 or 1, and the middle value splits the two.
        case TweenProp::Visible: o->SetVisible(v[0] > 0.5f); break;
        case TweenProp::FillAmount:
            if (auto* img = dynamic_cast<GImage*>(o)) img->fillAmount = v[0];
            else if (auto* bar = dynamic_cast<GProgressBar*>(o)) bar->SetValue(v[0]);
            break;
        case TweenProp::Color:
            if (auto* img = dynamic_cast<GImage*>(o)) img->color = {v[0], v[1], v[2], v[3]};
            else if (auto* t = dynamic_cast<GTextField*>(o)) t->SetColor({v[0], v[1], v[2], v[3]});
            break;
    }
}

TweenProp ParseProp(const std::string& s) {
    if (s == "size") return TweenProp::Size;
    if (s == "scale") return TweenProp::Scale;
    if (s == "alpha") return TweenProp::Alpha;
    if (s == "rotation") return TweenProp::Rotation;
    if (s == "visible") return TweenProp::Visible;
    if (s == "fill") return TweenProp::FillAmount;
    if (s == "color") return TweenProp::Color;
    // An unknown name is treated as a position.
    return TweenProp::XY;
}

// Slots the value does not mention keep what they held, so a one-element array changes the first
// slot only.
void ReadValues(const nlohmann::json& j, TweenProp prop, float out[4]) {
    if (prop == TweenProp::Color) {
        const Color c = GuiColor(j);
        out[0] = c.r;
        out[1] = c.g;
        out[2] = c.b;
        out[3] = c.a;
    } else if (prop == TweenProp::Visible && j.is_boolean()) {
        out[0] = j.get<bool>() ? 1.0f : 0.0f;
    } else if (j.is_array()) {
        for (size_t i = 0; i < std::min<size_t>(4, j.size()); ++i) out[i] = j[i].get<float>();
    } else if (j.is_number()) {
        // A single number fills both slots, so "scale": 1.5 scales x and y alike. Properties of
        // width 1 ignore the second.
        out[0] = out[1] = j.get<float>();
    }
}

}  // namespace

Transition::Item Transition::ParseItem(const nlohmann::json& j) {
    Item item;
    item.target = j.value("target", "");
    item.prop = ParseProp(j.value("prop", "xy"));
    item.time = j.value("time", 0.0f);
    item.duration = j.value("duration", 0.0f);
    item.hasFrom = j.contains("from");
    if (item.hasFrom) ReadValues(j["from"], item.prop, item.from);
    // "to" wins when an entry has both "to" and "value".
    if (j.contains("to")) ReadValues(j["to"], item.prop, item.to);
    else if (j.contains("value")) ReadValues(j["value"], item.prop, item.to);
    // An instant change has no start to blend from, so its target serves as start too and Apply
    // does not use the recorded values for it.
    if (!item.hasFrom && item.duration == 0) {
        std::copy(item.to, item.to + 4, item.from);
        item.hasFrom = true;
    }
    item.ease = int(GuiEase(j.value("ease", "OutQuad")));
    return item;
}

Transition::Transition(GComponent* owner, std::string name) : owner_(owner), name_(std::move(name)) {}

void Transition::AddItem(const Item& item) {
    items_.push_back(item);
    // The stable sort keeps items of equal time in the order they were added, which decides the
    // winner in Apply. Add items before Play, because startValues_ is matched to items_ by index.
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.time < b.time; });
}

// The latest end counts, not the end of the last item: 0 + 1.0 and 0.5 + 0.2 give 1.0. Without
// items it is 0.
float Transition::totalDuration() const {
    float total = 0;
    for (const Item& i : items_) total = std::max(total, i.time + i.duration);
    return total;
}

// The child is looked up by name on each use, so one that was replaced meanwhile is still found.
// Callers skip a null result.
GObject* Transition::Target(const Item& item) const {
    return item.target.empty() ? static_cast<GObject*>(owner_) : owner_->GetChild(item.target);
}

void Transition::Play(std::function<void()> onComplete, int times, float delay) {
    onComplete_ = std::move(onComplete);
    reversed_ = false;
    playing_ = true;
    // 0 means one round. A negative count is never reduced in Advance, so the transition repeats
    // until Stop.
    remaining_ = times == 0 ? 1 : times;
    time_ = 0;
    delay_ = std::max(0.0f, delay);
    // The start values must be read before Apply(0) writes to the same objects. With a delay they
    // are still those of the moment Play was called, and nothing is written until the delay has
    // passed.
    startValues_.assign(items_.size(), std::vector<float>(4, 0.0f));
    for (size_t i = 0; i < items_.size(); ++i) {
        if (GObject* o = Target(items_[i])) ReadProp(o, items_[i].prop, startValues_[i].data());
    }
    if (delay_ <= 0) Apply(0);
}

void Transition::PlayReverse(std::function<void()> onComplete, int times) {
    Play(std::move(onComplete), times);
    // Play clears the flag, so it is set afterwards. The second Apply replaces the opening pose
    // Play has just written with the end pose.
    reversed_ = true;
    Apply(totalDuration());
}

void Transition::Stop(bool setToComplete, bool processCallback) {
    if (!playing_) return;
    playing_ = false;
    if (setToComplete) Apply(reversed_ ? 0 : totalDuration());
    // The callback is moved out and called last, so it may start this transition again without its
    // new callback being lost. Here it runs at once, while Advance defers it.
    auto cb = std::move(onComplete_);
    onComplete_ = nullptr;
    if (processCallback && cb) cb();
}

void Transition::Advance(float scaledDt, float unscaledDt) {
    if (!playing_) return;
    float dt = followTimeScale ? scaledDt : unscaledDt;
    if (delay_ > 0) {
        delay_ -= dt;
        if (delay_ > 0) return;
        // The part of the frame beyond the delay counts as playing time: a delay of 0.1 and a step
        // of 0.15 leave 0.05.
        dt = -delay_;
        delay_ = 0;
    }
    time_ += dt;
    const float total = totalDuration();
    // One long frame can finish several rounds. With total 1, time 2.3 and 3 rounds left, it ends
    // at time 0.3 with 1 round left.
    while (time_ >= total) {
        if (remaining_ > 0) --remaining_;
        if (remaining_ == 0) {
            playing_ = false;
            // The exact end pose is written, since the last step usually passes it.
            Apply(reversed_ ? 0 : total);
            // Completion runs after the frame's updates: it may close the owner's window.
            if (auto cb = std::move(onComplete_)) {
                onComplete_ = nullptr;
                GRoot::I().Defer(std::move(cb));
            }
            return;
        }
        // Subtracting a total of 0 would never end the loop, so a transition without length uses
        // up one round per call.
        if (total <= 0) break;
        time_ -= total;
    }
    Apply(reversed_ ? total - time_ : time_);
}

void Transition::Apply(float t) {
    // Later items win on the same property; an item not started yet shows its start value only
    // when no earlier item of that property has run.
    std::set<std::pair<std::string, int>> applied;
    for (size_t i = 0; i < items_.size(); ++i) {
        const Item& it = items_[i];
        GObject* o = Target(it);
        if (!o) continue;
        const auto key = std::make_pair(it.target, int(it.prop));
        // Items without "from" start at the value recorded by Play.
        const float* from = it.hasFrom ? it.from : (i < startValues_.size() ? startValues_[i].data() : it.from);
        float v[4];
        const int n = PropWidth(it.prop);
        if (t >= it.time) {
            // A linear move from 0 to 100 that starts at 0.5 and lasts 1 has k = 0.5 at t = 1 and
            // writes 50. A duration of 0 jumps to the target and avoids the division.
            const float k = it.duration > 0 ? EaseValue(Ease(it.ease), (t - it.time) / it.duration) : 1.0f;
            for (int c = 0; c < n; ++c) v[c] = from[c] + (it.to[c] - from[c]) * k;
            // Visibility cannot be blended, so it holds the start value and switches when k
            // reaches 1.
            if (it.prop == TweenProp::Visible) v[0] = k >= 1 ? it.to[0] : from[0];
            applied.insert(key);
        } else if (!applied.contains(key)) {
            for (int c = 0; c < n; ++c) v[c] = from[c];
            applied.insert(key);
        } else {
            continue;
        }
        WriteProp(o, it.prop, v);
    }
}
