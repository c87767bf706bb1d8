/*
 * Turns injected events into a picture of the input that stays fixed for one frame. The Inject
 * calls only append to a queue; BeginFrame ages the previous frame's state and then applies the
 * queue in order, and the getters read the result. Touch events that would hide a phase from the
 * game go back into the queue for the next frame. All of it lives in one static state without
 * locking.
 */
#include "engine/Input.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {
// Shared by all kinds: position also carries the wheel delta and the mouse position. The Inject
// functions fill it by field order, so reordering fields breaks them.
struct Event {
    enum class Kind { Touch, Key, Text, Scroll, Mouse } kind;
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    Key key = Key::Unknown;
    bool down = false;
    std::string text;
};

constexpr size_t kKeys = static_cast<size_t>(Key::Count);

struct InputState {
    std::vector<Touch> touches;
    std::vector<Event> queue;
    std::array<bool, kKeys> held{}, pressed{}, released{};
    Vector2 mouse, scroll;
    std::string text;
    bool textInput = false;
};

InputState& State() {
    static InputState s;
    return s;
}

// Clamped so that no value can index past the arrays; Key::Count shares the slot of the last key,
// F12.
size_t Index(Key key) { return std::min(static_cast<size_t>(key), kKeys - 1); }

// The pointer holds only until the touch list next changes.
Touch* FindTouch(int fingerId) {
    auto& touches = State().touches;
    auto it = std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
    return it == touches.end() ? nullptr : &*it;
}

// Returns false when the event must wait for the next frame.
bool ApplyTouch(const Event& e) {
    Touch* t = FindTouch(e.fingerId);
    switch (e.phase) {
        case TouchPhase::Began:
            if (t)  // a repeat is dropped; a new press of a finger that just lifted waits a frame
                return t->phase != TouchPhase::Ended;
            State().touches.push_back({e.fingerId, TouchPhase::Began, e.position, {}});
            return true;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            // Moves of an unknown or lifted finger are dropped, not kept waiting.
            if (t && t->phase != TouchPhase::Ended) {
                // Several moves in a frame add up: x going 10, 13, 18 gives a delta of 8.
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
                // A touch that began this frame stays Began even if it moves, so the press is
                // still seen.
                if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
            }
            return true;
        case TouchPhase::Ended:
            if (t && t->phase == TouchPhase::Began) return false;  // let the game see the press first
            if (t) {
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
                t->phase = TouchPhase::Ended;
            }
            return true;
    }
    return true;
}

// Repeated downs of a held key do not count as new presses. A press and release within one frame
// set both flags and leave the key not held.
void ApplyKey(const Event& e) {
    InputState& s = State();
    size_t k = Index(e.key);
    if (e.down && !s.held[k]) s.held[k] = s.pressed[k] = true;
    else if (!e.down && s.held[k]) {
        s.held[k] = false;
        s.released[k] = true;
    }
}

void Queue(Event e) { State().queue.push_back(std::move(e)); }
}  // namespace

int Input::touchCount() { return static_cast<int>(State().touches.size()); }
Touch Input::GetTouch(int index) {
    const auto& touches = State().touches;
    if (index < 0 || static_cast<size_t>(index) >= touches.size()) return {index, TouchPhase::Ended, {}, {}};
    return touches[static_cast<size_t>(index)];
}
bool Input::GetKey(Key key) { return State().held[Index(key)]; }
bool Input::GetKeyDown(Key key) { return State().pressed[Index(key)]; }
bool Input::GetKeyUp(Key key) { return State().released[Index(key)]; }
Vector2 Input::mousePosition() { return State().mouse; }
Vector2 Input::mouseScrollDelta() { return State().scroll; }
const std::string& Input::inputString() { return State().text; }
void Input::SetTextInputActive(bool active) { State().textInput = active; }
bool Input::textInputActive() { return State().textInput; }

void Input::InjectTouch(int fingerId, TouchPhase phase, Vector2 position) {
    Queue({Event::Kind::Touch, fingerId, phase, position});
}
void Input::InjectKey(Key key, bool down) { Queue({Event::Kind::Key, 0, {}, {}, key, down}); }
void Input::InjectText(std::string_view utf8) { Queue({Event::Kind::Text, 0, {}, {}, {}, false, std::string(utf8)}); }
void Input::InjectScroll(Vector2 delta) { Queue({Event::Kind::Scroll, 0, {}, delta}); }
void Input::InjectMousePosition(Vector2 position) { Queue({Event::Kind::Mouse, 0, {}, position}); }

void Input::BeginFrame() {
    InputState& s = State();
    // An Ended touch is visible for exactly one frame and leaves here. Held keys and the mouse
    // position carry over; the other per-frame values are cleared.
    std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    s.pressed.fill(false);
    s.released.fill(false);
    s.scroll = {};
    s.text.clear();

    // Taken out first, because the loop puts waiting events back into s.queue.
    std::vector<Event> events = std::move(s.queue);
    s.queue.clear();
    std::vector<int> waiting;  // fingers whose events go on in the next frame, in order
    for (Event& e : events) {
        switch (e.kind) {
            case Event::Kind::Touch:
                // Once one event of a finger waits, its later ones wait too, which keeps their
                // order. Began, Ended, Began queued together are seen over three frames, one each.
                if (std::find(waiting.begin(), waiting.end(), e.fingerId) != waiting.end() || !ApplyTouch(e)) {
                    waiting.push_back(e.fingerId);
                    s.queue.push_back(std::move(e));
                }
                break;
            case Event::Kind::Key: ApplyKey(e); break;
            case Event::Kind::Text: s.text += e.text; break;
            case Event::Kind::Scroll: s.scroll += e.position; break;
            case Event::Kind::Mouse: s.mouse = e.position; break;
        }
    }
}

// Also drops queued events, held keys and the text input switch.
void Input::Reset() { State() = InputState{}; }
