/*
 * Turns the live cameras and renderables into draw calls once per Render. Cameras are ordered
 * first; then each in turn has its quads collected, sorted and batched into a Pass, which is
 * submitted before the next camera is collected. The backend calls are bracketed by BeginFrame and
 * EndFrame, and their time adds up in backendMs_. With no backend the passes and frame records are
 * still built, only not submitted.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <chrono>

#include "engine/EngineLog.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Renderable.h"
#include "engine/render/Texture.h"

namespace {
IRenderBackend*& Active() {
    static IRenderBackend* backend = nullptr;
    return backend;
}

bool IsLive(const GameObject* obj) { return obj && !obj->destroyed() && obj->activeInHierarchy(); }

// Adds the time a backend call takes to a sum, so a frame's figures tell our work from the driver's.
class BackendClock {
public:
    // Keeps a reference and adds to it only on destruction, so the sum must outlive the clock and
    // the scope around a call decides what is measured.
    explicit BackendClock(double& sumMs) : sumMs_(sumMs), start_(std::chrono::steady_clock::now()) {}
    ~BackendClock() {
        sumMs_ += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
    }
    BackendClock(const BackendClock&) = delete;
    BackendClock& operator=(const BackendClock&) = delete;

private:
    double& sumMs_;
    std::chrono::steady_clock::time_point start_;
};
}  // namespace

IRenderBackend* ActiveRenderBackend() { return Active(); }
void SetActiveRenderBackend(IRenderBackend* backend) { Active() = backend; }

Renderer& Renderer::I() {
    // Never destroyed: objects torn down while the program exits may still reach it.
    static auto* renderer = new Renderer;
    return *renderer;
}

void Renderer::Init(bool gl, int width, int height) {
    width_ = width;
    height_ = height;
    // Runs before the headless exit and before a new backend is built, so neither a headless nor a
    // failed Init leaves an old backend active.
    Shutdown();
    if (!gl) return;
    auto backend = std::make_unique<GlBackend>();
    // On failure the local pointer frees the backend and backend_ stays null, so Render carries on
    // as in a headless run.
    if (!backend->ok()) {
        EngineLog::Error("renderer: the GL shaders did not build; drawing nothing");
        return;
    }
    backend_ = std::move(backend);
    SetActiveRenderBackend(backend_.get());
    // A window draws most pictures soon: decode them while loading, not in the middle of a frame.
    Textures::SetDecodeOnLoad(true);
}

void Renderer::Resize(int width, int height) {
    width_ = width;
    height_ = height;
}

void Renderer::Shutdown() {
    // Cleared before the reset, so ActiveRenderBackend never hands out a backend that is being
    // destroyed.
    SetActiveRenderBackend(nullptr);
    backend_.reset();
    Textures::SetDecodeOnLoad(false);
}

// Ascending depth; among equal depths the main camera goes last so it draws over the others.
void Renderer::SortCameras() {
    cameras_.clear();
    for (Camera* c : Camera::All())
        if (c->enabled && IsLive(c->gameObject())) cameras_.push_back(c);
    const Camera* main = Camera::main();
    // Main at depth 0, another camera at 0 and a third at -1 come out as third, other, main. Two
    // equal non-main cameras compare false both ways and keep their order.
    auto before = [main](const Camera* a, const Camera* b) {
        if (a->depth != b->depth) return a->depth < b->depth;
        return (a != main) && (b == main);
    };
    // Insertion sort: stable, and unlike std::stable_sort it needs no buffer (a handful of cameras).
    for (size_t i = 1; i < cameras_.size(); ++i)
        for (size_t j = i; j > 0 && before(cameras_[j], cameras_[j - 1]); --j) std::swap(cameras_[j], cameras_[j - 1]);
}

void Renderer::CollectFor(const Camera& camera, Pass& pass) {
    DrawList& list = pass.list;
    list.Clear();
    list.SetView(camera.worldView());
    for (Renderable* r : Renderable::All()) {
        if (!r->enabled) continue;
        const GameObject* obj = r->gameObject();
        if (!IsLive(obj) || !camera.Sees(obj->layer())) continue;
        list.SetSource(r);
        r->Collect(list);
    }
    list.SetSource(nullptr);
    list.Sort();

    pass.vertices.clear();
    pass.batches.clear();
    // Pictures on one atlas page share a batch: their uvs move onto the page.
    for (const DrawEntry& e : list.Sorted()) {
        // Culled entries stay in the sorted list that CameraFrame exposes but add no vertices.
        if (!e.visible) continue;
        const TextureSlot slot = Textures::SlotOf(e.item->texture.id);
        // Read before this item's vertices are appended: with 8 already stored, the new quad is
        // number 2. The division relies on four vertices per item.
        const uint32_t quad = uint32_t(pass.vertices.size() / 4);
        for (const DrawVertex& v : e.item->vertices)
            pass.vertices.push_back({v.x, v.y, slot.u0 + v.u * slot.uScale, slot.v0 + v.v * slot.vScale, v.color});
        // Only the last batch may grow, since joining an earlier one would change the drawing
        // order. Pages A, A, B, A give three batches, starting at quads 0, 2 and 3.
        if (!pass.batches.empty() && pass.batches.back().texture == slot.texture) ++pass.batches.back().quadCount;
        else pass.batches.push_back({slot.texture, quad, 1});
    }
}

void Renderer::DrawCamera(Camera& camera, Pass& pass, CameraFrame& frame) {
    frame.camera = &camera;
    // A view into the pass's list, not a copy; it holds until that pass is collected again in a
    // later Render.
    frame.entries = pass.list.Sorted();
    frame.drawCalls = int(pass.batches.size());
    frame.quads = int(pass.vertices.size() / 4);
    if (!backend_) return;

    // Effects apply only to cameras drawing to the window; one with a target texture skips them.
    const bool effects = !camera.targetTexture && camera.HasImageEffects();
    PassTarget target;
    target.texture = camera.targetTexture.get();
    target.pixels = camera.pixelRect();
    target.clear = camera.clear;
    target.clearColor = camera.backgroundColor;
    if (effects) {
        // The whole picture goes to the effect buffer; the viewport offset applies when it is shown.
        target.toPostBuffer = true;
        target.pixels = {0, 0, target.pixels.width, target.pixels.height};
        // Forced even when the camera itself does not clear, because the effect buffer may hold an
        // earlier picture.
        target.clear = true;
    }
    {
        BackendClock clock(backendMs_);
        backend_->DrawPass(target, camera.worldView(), pass.vertices, pass.batches);
    }
    if (!effects) return;

    PostEffectParams post;
    post.lutTexture = camera.colorGrading().id;
    const Camera::Shockwave& shock = camera.shockwave();
    post.shockwave = shock.active();
    post.shockCenter = shock.center;
    post.shockProgress = shock.progress();
    post.shockSize = shock.size;
    post.shockRadius = shock.radius;
    post.pixels = camera.pixelRect();
    {
        BackendClock clock(backendMs_);
        backend_->ApplyPostEffects(post);
    }
    // The effect step counts as one more draw call, so 3 batches report 4. A headless run returns
    // earlier and reports 3.
    ++frame.drawCalls;
}

void Renderer::Render() {
    backendMs_ = 0;
    if (backend_) {
        BackendClock clock(backendMs_);
        backend_->BeginFrame(width_, height_);
    }
    SortCameras();
    while (passes_.size() < cameras_.size()) passes_.push_back(std::make_unique<Pass>());
    // Shrinks with the camera count, while passes_ only grows, so spare passes keep their buffers
    // for later frames.
    frames_.resize(cameras_.size());
    for (size_t i = 0; i < cameras_.size(); ++i) {
        Camera& camera = *cameras_[i];
        CollectFor(camera, *passes_[i]);
        DrawCamera(camera, *passes_[i], frames_[i]);
        // Advancing after the draw means a shockwave is shown at its current progress before the
        // time step is added.
        camera.AdvanceEffects(Time::deltaTime());
        // Runs once this camera is submitted but before later cameras are collected, so changes
        // made here can still affect their pictures.
        if (camera.onPostRender) camera.onPostRender(camera);
    }
    if (backend_) {
        BackendClock clock(backendMs_);
        backend_->EndFrame();
    }
}

// Compares addresses only; a camera that was disabled or not live in the last Render gives
// nullptr.
const CameraFrame* Renderer::lastFrameOf(const Camera* camera) const {
    for (const CameraFrame& f : frames_)
        if (f.camera == camera) return &f;
    return nullptr;
}

int Renderer::drawCalls() const {
    int total = 0;
    for (const CameraFrame& f : frames_) total += f.drawCalls;
    return total;
}
