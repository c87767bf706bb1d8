#pragma once
// The frame renderer: each camera (in depth order) collects the renderables it sees, sorts them,
// merges neighbours of one texture into batches and hands them to the GPU backend. Headless runs
// do all of that except the GPU part, and every run keeps the sorted list of the last frame for
// tests and tools. Buffers are reused, so a frame allocates nothing once they have grown.
#include <memory>
#include <span>
#include <vector>

#include "engine/FrameRenderer.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"

class Camera;

// What one camera drew in the last frame.
struct CameraFrame {
    const Camera* camera = nullptr;
    std::span<const DrawEntry> entries;  // sorted, visible or not
    int drawCalls = 0;
    int quads = 0;  // visible quads sent to the GPU
};

class Renderer final : public IFrameRenderer {
public:
    static Renderer& I();

    void Init(bool gl, int width, int height) override;
    void Resize(int width, int height) override;
    void Render() override;
    // Drops the GPU objects while the GL context still exists (end of the program, tests).
    void Shutdown();

    bool hasGpu() const { return backend_ != nullptr; }
    std::span<const CameraFrame> lastFrame() const { return frames_; }
    const CameraFrame* lastFrameOf(const Camera* camera) const;
    int drawCalls() const;
    // CPU time of the last frame spent inside the GPU backend (the GL driver's share of Render).
    double lastBackendMilliseconds() const { return backendMs_; }

private:
    struct Pass {
        DrawList list;
        std::vector<DrawVertex> vertices;
        std::vector<DrawBatch> batches;
    };
    void SortCameras();
    void CollectFor(const Camera& camera, Pass& pass);
    void DrawCamera(Camera& camera, Pass& pass, CameraFrame& frame);

    std::unique_ptr<IRenderBackend> backend_;
    int width_ = 0, height_ = 0;
    std::vector<Camera*> cameras_;
    std::vector<std::unique_ptr<Pass>> passes_;
    std::vector<CameraFrame> frames_;
    double backendMs_ = 0;
};
