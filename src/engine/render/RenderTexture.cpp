/*
 * Ties a texture to what the active backend keeps for drawing into it, from creation through
 * copying to release; without a backend, only the texture calls run.
 */
#include "engine/render/RenderTexture.h"

#include <vector>

#include "engine/render/RenderBackend.h"

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height, const std::string& name) {
    TextureHandle texture = Textures::Create(name, width, height, nullptr);
    if (!texture) return nullptr;
    return std::shared_ptr<RenderTexture>(new RenderTexture(texture));
}

RenderTexture::~RenderTexture() {
    // Goes before Destroy, so the backend still receives an object whose texture exists.
    if (IRenderBackend* backend = ActiveRenderBackend()) backend->ReleaseRenderTexture(*this);
    Textures::Destroy(texture_);
}

void RenderTexture::CopyTo(TextureHandle destination) const {
    // A size mismatch leaves the destination untouched.
    if (destination.width != width() || destination.height != height()) return;
    if (IRenderBackend* backend = ActiveRenderBackend()) {
        backend->CopyRenderTexture(*this, destination);
        return;
    }
    const std::vector<uint8_t> clear(static_cast<size_t>(width()) * height() * 4, 0);
    Textures::Update(destination, clear.data());
}
