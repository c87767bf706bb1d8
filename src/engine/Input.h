// Touches, keys, the mouse wheel and typed text, as seen during one frame.
//
// The left mouse button is touch 0; SDL fingers get the next free ids. Positions are pixels of the
// game area, y down. Window backends and tests feed events through the same Inject calls; events
// take effect at the start of the next frame.
#pragma once

#include "engine/Vector.h"

#include <string>
#include <string_view>

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    Vector2 deltaPosition;  // moved since the last frame
};

enum class Key {
    Unknown,
    Escape,
    Space,
    Return,
    Backspace,
    Tab,
    Delete,
    Left,
    Right,
    Up,
    Down,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

class Input {
public:
    static int touchCount();
    static Touch GetTouch(int index);  // 0 <= index < touchCount(); otherwise an Ended touch

    static bool GetKey(Key key);      // held
    static bool GetKeyDown(Key key);  // went down this frame
    static bool GetKeyUp(Key key);    // went up this frame

    static Vector2 mousePosition();           // last known pointer position
    static Vector2 mouseScrollDelta();        // wheel this frame; y > 0 away from the user
    static const std::string& inputString();  // UTF-8 text typed this frame

    // Text fields switch the platform's text entry (on-screen keyboard, IME) on while focused.
    static void SetTextInputActive(bool active);
    static bool textInputActive();

    // ---- Feeding ----
    // A touch of a finger: Began, then Moved any number of times, then Ended. A touch that begins
    // and ends within one frame is seen as Began in that frame and Ended in the next.
    static void InjectTouch(int fingerId, TouchPhase phase, Vector2 position);
    static void InjectKey(Key key, bool down);
    static void InjectText(std::string_view utf8);
    static void InjectScroll(Vector2 delta);
    static void InjectMousePosition(Vector2 position);

    // ---- Loop side ----
    static void BeginFrame();  // ages last frame's state and applies the queued events
    static void Reset();
};
