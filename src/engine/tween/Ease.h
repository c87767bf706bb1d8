#pragma once

// Ease curves: map a tween's normalised time 0..1 to its progress (0 at the start, 1 at the end;
// OutBack overshoots past 1 on the way).
enum class Ease {
    Linear,
    InSine,
    OutSine,
    OutQuad,
    InQuart,
    InQuint,
    OutQuint,
    InExpo,
    OutExpo,
    OutBack,
};

// The ease of every tween that names none. OutQuad: motion that starts at full speed and settles
// gently reads as a response to the player (camera widening, pop-ups, fades) without the overshoot
// of OutBack or the sluggish start of the In* curves.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Progress of `ease` at normalised time t (t is clamped to 0..1).
float EaseValue(Ease ease, float t);
