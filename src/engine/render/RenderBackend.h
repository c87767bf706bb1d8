#pragma once
// What the frame renderer asks of the GPU. The renderer does the sorting and batching; a backend
// only moves finished vertex arrays to the screen. Headless runs have no backend at all.
#include <cstdint>
#include <span>

#include "engine/Vector.h"
#include "engine/render/DrawList.h"

class RenderTexture;

// A run of consecutive quads with one texture: one draw call.
struct DrawBatch {
    uint32_t texture = 0;  // Textures id
    uint32_t firstQuad = 0;
    uint32_t quadCount = 0;
};

struct PassTarget {
    RenderTexture* texture = nullptr;  // nullptr: the game area of the window
    Rect pixels;                       // where to draw, y up, relative to the target
    bool clear = true;
    Color clearColor;
    bool toPostBuffer = false;  // draw into the image-effect buffer instead of the window
};

struct PostEffectParams {
    uint32_t lutTexture = 0;  // 0: no grading
    bool shockwave = false;
    Vector2 shockCenter;  // 0..1, y down
    float shockProgress = 0;
    float shockSize = 0;
    float shockRadius = 0;
    Rect pixels;  // where the finished picture goes in the game area, y up
};

class IRenderBackend {
public:
    virtual ~IRenderBackend() = default;
    virtual void BeginFrame(int width, int height) = 0;
    virtual void DrawPass(const PassTarget& target, Rect worldView, std::span<const DrawVertex> vertices,
                          std::span<const DrawBatch> batches) = 0;
    virtual void ApplyPostEffects(const PostEffectParams& params) = 0;
    virtual void EndFrame() = 0;
    virtual void CopyRenderTexture(const RenderTexture& source, TextureHandle destination) = 0;
    virtual void ReleaseRenderTexture(RenderTexture& texture) = 0;
};

// The backend of the running GL context, or nullptr when headless.
IRenderBackend* ActiveRenderBackend();
void SetActiveRenderBackend(IRenderBackend* backend);
