#pragma once
// An off-screen picture a camera draws into. Its texture can be shown by any sprite, and its
// content copied into another texture (to keep a shot while the target is drawn again).
#include <memory>
#include <string>

#include "engine/render/Texture.h"

class RenderTexture {
public:
    static std::shared_ptr<RenderTexture> Create(int width, int height, const std::string& name);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const { return texture_.width; }
    int height() const { return texture_.height; }
    TextureHandle texture() const { return texture_; }

    // Copies the last drawn content into `destination` (same size). On the GPU this reads back
    // the pixels; without a GPU the destination gets a clear picture.
    void CopyTo(TextureHandle destination) const;

    // Backend bookkeeping: the framebuffer object drawing into the texture (0 = not made yet).
    uint32_t framebuffer = 0;

private:
    explicit RenderTexture(TextureHandle texture) : texture_(texture) {}
    TextureHandle texture_;
};
