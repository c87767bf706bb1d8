#pragma once
// An orthographic camera looking down the z axis at the view plane.
//
// Screen points are pixels of the game area, origin at the top-left, y down (as touches are).
// The viewport is a fraction of the game area: x from the left, y from the bottom, (0, 0, 1, 1)
// filling it; shaking the picture moves its origin. A camera with a target texture draws into
// that texture instead, and its aspect is the texture's.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "engine/Component.h"
#include "engine/Vector.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

class Camera : public Cloneable<Camera, Component> {
public:
    Camera();
    Camera(const Camera& other);
    ~Camera() override;
    void OnDestroy() override;

    // The camera the game looks through; made on first use (an object "Main Camera" at z = -10)
    // when the scene has none.
    static Camera* main();
    static void SetMain(Camera* camera);
    // Every live camera, in creation order.
    static std::span<Camera* const> All();

    float orthographicSize = 5;  // half the visible height, world units
    Rect viewport{0, 0, 1, 1};
    // Moves what it sees without moving the camera, world units: a shake that keeps the picture
    // filling its viewport.
    Vector2 viewOffset{0, 0};
    Color backgroundColor{0, 0, 0, 1};
    bool clear = true;           // clear to backgroundColor before drawing
    uint32_t cullingMask = ~0u;  // bit n set: objects on layer n are drawn
    float depth = 0;             // cameras draw in ascending depth; the main camera last among equals
    bool enabled = true;
    std::shared_ptr<RenderTexture> targetTexture;
    // Called after each render of this camera (reading the target back, for instance).
    std::function<void(Camera&)> onPostRender;

    bool Sees(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer & 1u); }

    // ---- Placement (the camera's object) ----
    Vector3 position() const;
    void SetPosition(Vector3 world);

    // ---- View geometry ----
    float aspect() const;                         // width / height of what it draws into
    Rect worldView() const;                       // the world rectangle it sees
    Rect pixelRect() const;                       // where it draws, pixels of its target, y up
    Vector3 ScreenToWorld(Vector3 screen) const;  // z passes through
    Vector3 WorldToScreen(Vector3 world) const;   // z passes through

    // ---- Image effects (main camera) ----
    // Colour grading through a 256 x 16 look-up texture; an empty handle turns it off.
    void SetColorGrading(TextureHandle lut) { colorGradingLut_ = lut; }
    TextureHandle colorGrading() const { return colorGradingLut_; }
    // A ring that pushes the picture outwards from a point (0..1 of the game area, y down),
    // growing to `radius` (fraction of the picture's height) over `duration` seconds of scaled time.
    // `size` is the ring's sharpness: higher gives a thinner, harder edge.
    void PlayShockwave(Vector2 center, float duration, float size, float radius);

    struct Shockwave {
        Vector2 center;
        float duration = 0;
        float size = 0;
        float radius = 0;
        float elapsed = 0;
        bool active() const { return elapsed < duration; }
        float progress() const { return duration > 0 ? elapsed / duration : 1.0f; }
    };
    const Shockwave& shockwave() const { return shockwave_; }
    void AdvanceEffects(float deltaTime);
    bool HasImageEffects() const { return bool(colorGradingLut_) || shockwave_.active(); }

private:
    void Register();
    void Unregister();

    TextureHandle colorGradingLut_;
    Shockwave shockwave_;
    bool registered_ = false;
};
