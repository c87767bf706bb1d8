#pragma once
// The developer overlay: frame times, the CPU time of each phase of the frame, drawing and
// memory figures, drawn with Dear ImGui over the game as the engine's overlay layer. While it
// is off nothing of it runs: it is not registered with the engine and the phase clocks are off.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/FrameRenderer.h"
#include "engine/render/RenderBackend.h"

struct ImGuiContext;

class DevOverlay final : public IFrameRenderer {
public:
    static constexpr int HISTORY_FRAMES = 90;  // three seconds at 30 frames per second

    static DevOverlay& I();
    static void SetVisible(bool visible);
    static bool visible();

    void Init(bool gl, int width, int height) override;
    void Resize(int width, int height) override;
    void Render() override;

    // The CPU side of one frame: samples the figures and lays out the overlay into vertices.
    void BuildFrame();
    std::span<const DrawVertex> vertices() const { return _vertices; }
    std::span<const DrawBatch> batches() const { return _batches; }

    ~DevOverlay() override;

private:
    DevOverlay() = default;
    void EnsureContext();
    void Sample();
    void Layout();
    void Convert();

    ImGuiContext* _context = nullptr;
    uint32_t _fontTexture = 0;
    int _width = 0, _height = 0;
    float _frameMs[HISTORY_FRAMES] = {};
    int _next = 0, _filled = 0;
    // Figures that walk whole stores are refreshed a few times a second, not every frame.
    float _slowAge = 1e9f;
    double _rssMb = 0, _gpuMb = 0, _driverMs = 0;
    size_t _gpuTextures = 0;
    size_t _objects = 0, _pooled = 0;
    std::vector<DrawVertex> _vertices;
    std::vector<DrawBatch> _batches;
};
