#pragma once
// The OpenGL ES 2 backend: one streaming vertex buffer, a shared quad index buffer, one sprite
// shader, and one image-effect shader (look-up grading and the shockwave) over an off-screen copy
// of the main camera's picture.
#include <vector>

#include "engine/render/RenderBackend.h"

class GlBackend final : public IRenderBackend {
public:
    GlBackend();
    ~GlBackend() override;
    GlBackend(const GlBackend&) = delete;
    GlBackend& operator=(const GlBackend&) = delete;

    bool ok() const { return spriteProgram_ != 0 && postProgram_ != 0; }

    void BeginFrame(int width, int height) override;
    void DrawPass(const PassTarget& target, Rect worldView, std::span<const DrawVertex> vertices,
                  std::span<const DrawBatch> batches) override;
    void ApplyPostEffects(const PostEffectParams& params) override;
    void EndFrame() override;
    void CopyRenderTexture(const RenderTexture& source, TextureHandle destination) override;
    void ReleaseRenderTexture(RenderTexture& texture) override;

private:
    void BindTexture(uint32_t textureId, int unit);
    void EnsureQuadIndices(size_t quads);
    void EnsurePostBuffer();
    void BindFramebufferOf(RenderTexture& texture);
    void DeleteDeadTextures();
    void ScissorToArea() const;

    uint32_t spriteProgram_ = 0;
    int spriteView_ = -1, spriteTexture_ = -1;
    uint32_t postProgram_ = 0;
    int postScene_ = -1, postLut_ = -1, postLutOn_ = -1, postShock_ = -1, postShockShape_ = -1, postShockOn_ = -1;
    uint32_t vertexBuffer_ = 0;
    size_t vertexCapacity_ = 0;
    uint32_t indexBuffer_ = 0;
    size_t indexQuads_ = 0;
    uint32_t postFramebuffer_ = 0, postTexture_ = 0;
    int postWidth_ = 0, postHeight_ = 0;
    int areaX_ = 0, areaY_ = 0, areaWidth_ = 0, areaHeight_ = 0;  // the game area in the window
    uint32_t whiteTexture_ = 0;
    std::vector<uint8_t> readback_;
};
