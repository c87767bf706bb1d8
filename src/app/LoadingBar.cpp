/*
 * Draws a bar of two sprites whose fill follows time, not measured progress: it nears 90% until
 * Finish is called, then goes on to full. Start creates _fill, which Update resizes each frame.
 */
#include "app/LoadingBar.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

namespace {
constexpr float kWidth = 5.0f;   // world units
constexpr float kHeight = 0.3f;
const char* kWhite = "city/other/white";

SpriteRenderer* Bar(GameObject* parent, const char* name, Color color, int order)
{
    GameObject* o = GameObject::Create(name, parent);
    auto* sr = o->AddComponent<SpriteRenderer>();
    sr->SetSprite(kWhite);
    sr->color = color;
    sr->sortingOrder = order;
    return sr;
}

void Stretch(SpriteRenderer* sr, float width, float height)
{
    if (!sr->sprite) return;
    // At 100 pixels to a unit, a 50-pixel sprite stretched to 5 units gets scale 10.
    sr->gameObject()->SetLocalScale({width * 100 / sr->sprite->width(), height * 100 / sr->sprite->height(), 1});
}
}  // namespace

void LoadingBar::Start()
{
    GameObject* o = gameObject();
    o->SetLocalPosition({0, -4.0f, 0});
    Stretch(Bar(o, "back", {0.12f, 0.10f, 0.22f, 1}, 0), kWidth + 0.1f, kHeight + 0.1f);
    _fill = Bar(o, "fill", {1.0f, 0.78f, 0.15f, 1}, 1);
}

void LoadingBar::Update()
{
    // Eases toward the end while loading runs; jumps to full when it is done.
    const float goal = _finished ? 1.0f : 0.9f;
    // The share of the gap is capped at 1, so a long frame lands on the goal instead of passing
    // it. From 0, a 0.1 s frame gives 0.27.
    _progress = std::min(goal, _progress + (goal - _progress) * std::min(1.0f, Time::unscaledDeltaTime() * 3));
    // Easing alone only creeps toward 1, so the last bit is snapped.
    if (_finished && _progress > 0.999f) _progress = 1;
    const float w = kWidth * _progress;
    Stretch(_fill, w, kHeight);
    // Shifting by half the missing width holds the left edge still: at half progress the fill is
    // 2.5 wide, centred at -1.25, and starts at -2.5.
    _fill->gameObject()->SetLocalPosition({(w - kWidth) * 0.5f, 0, -0.01f});
}
