/*
 * Keeps a process-wide registry of cameras and the main one among them, and converts between
 * screen pixels and world units. The constructors register a camera, and OnDestroy or the
 * destructor, whichever runs first, removes it. The geometry builds up in steps: pixelRect gives
 * the part of the target drawn into, aspect its proportions and worldView the world rectangle
 * seen, and the two conversions interpolate between those rectangles.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Screen.h"

namespace {
std::vector<Camera*>& Registry() {
    // Never destroyed: objects torn down while the program exits may still reach it.
    static auto* all = new std::vector<Camera*>;
    return *all;
}
Camera*& MainCamera() {
    static Camera* main = nullptr;
    return main;
}
}  // namespace

Camera::Camera() { Register(); }

// onPostRender and a running shockwave are not carried over; the copy starts without either.
Camera::Camera(const Camera& other)
    : Cloneable(other),
      orthographicSize(other.orthographicSize),
      viewport(other.viewport),
      viewOffset(other.viewOffset),
      backgroundColor(other.backgroundColor),
      clear(other.clear),
      cullingMask(other.cullingMask),
      depth(other.depth),
      enabled(other.enabled),
      // A copied camera gets a target of its own, so two copies never draw over each other.
      targetTexture(other.targetTexture
                        ? RenderTexture::Create(other.targetTexture->width(), other.targetTexture->height(),
                                                std::string(Textures::PathOf(other.targetTexture->texture().id)))
                        : nullptr),
      colorGradingLut_(other.colorGradingLut_) {
    Register();
}

Camera::~Camera() { Unregister(); }
void Camera::OnDestroy() { Unregister(); }

void Camera::Register() {
    Registry().push_back(this);
    registered_ = true;
}

void Camera::Unregister() {
    // OnDestroy and the destructor both get here. The flag turns the second call into a no-op,
    // where find would otherwise return end() and erase would be invalid.
    if (!registered_) return;
    auto& all = Registry();
    all.erase(std::find(all.begin(), all.end(), this));
    registered_ = false;
    if (MainCamera() == this) MainCamera() = nullptr;
}

Camera* Camera::main() {
    if (!MainCamera()) {
        GameObject* obj = GameObject::Create("Main Camera");
        obj->SetLocalPosition({0, 0, -10});
        MainCamera() = obj->AddComponent<Camera>();
    }
    return MainCamera();
}

void Camera::SetMain(Camera* camera) { MainCamera() = camera; }

std::span<Camera* const> Camera::All() { return Registry(); }

Vector3 Camera::position() const { return gameObject() ? gameObject()->position() : Vector3{}; }

void Camera::SetPosition(Vector3 world) {
    if (gameObject()) gameObject()->SetPosition(world);
}

Rect Camera::pixelRect() const {
    const float w = targetTexture ? float(targetTexture->width()) : float(Screen::width());
    const float h = targetTexture ? float(targetTexture->height()) : float(Screen::height());
    return {viewport.x * w, viewport.y * h, viewport.width * w, viewport.height * h};
}

float Camera::aspect() const {
    const Rect px = pixelRect();
    return px.height > 0 ? px.width / px.height : 1.0f;
}

// With size 5 and aspect 2, a camera at the origin without offset sees {-10, -5, 20, 10}.
Rect Camera::worldView() const {
    const Vector3 p = position();
    const float halfH = orthographicSize;
    const float halfW = orthographicSize * aspect();
    return {p.x + viewOffset.x - halfW, p.y + viewOffset.y - halfH, 2 * halfW, 2 * halfH};
}

Vector3 Camera::ScreenToWorld(Vector3 screen) const {
    const Rect px = pixelRect();
    const float targetH = targetTexture ? float(targetTexture->height()) : float(Screen::height());
    const Rect view = worldView();
    const float nx = px.width > 0 ? (screen.x - px.x) / px.width : 0.5f;
    // Screen y runs down while both rectangles run up, hence targetH - y. On a 200 x 100 target
    // with a full viewport and the view {-10, -5, 20, 10}, screen (50, 25) gives nx = 0.25 and ny
    // = 0.75, so world (-5, 2.5). An empty rectangle yields the centre of the view.
    const float ny = px.height > 0 ? ((targetH - screen.y) - px.y) / px.height : 0.5f;
    return {view.x + nx * view.width, view.y + ny * view.height, screen.z};
}

Vector3 Camera::WorldToScreen(Vector3 world) const {
    const Rect px = pixelRect();
    const float targetH = targetTexture ? float(targetTexture->height()) : float(Screen::height());
    const Rect view = worldView();
    const float nx = view.width > 0 ? (world.x - view.x) / view.width : 0.5f;
    const float ny = view.height > 0 ? (world.y - view.y) / view.height : 0.5f;
    return {px.x + nx * px.width, targetH - (px.y + ny * px.height), world.z};
}

void Camera::PlayShockwave(Vector2 center, float duration, float size, float radius) {
    shockwave_ = Shockwave{center, duration, size, radius, 0};
}

void Camera::AdvanceEffects(float deltaTime) {
    // A default Shockwave has 0 < 0 and is inactive, so time accumulates only while a ring is
    // running.
    if (shockwave_.active()) shockwave_.elapsed += deltaTime;
}
