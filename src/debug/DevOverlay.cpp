/*
 * Measures the frame and draws the figures as an ImGui window over the game. SetVisible switches
 * the phase clocks and the registration with the engine together. Each Render runs BuildFrame,
 * which samples, lays out and converts ImGui's triangles into vertices and batches, then passes
 * these to the active backend. Sample has to come before Layout, which reads its figures, and
 * Convert after ImGui::Render, which produces the draw data. The ImGui context and font texture
 * are made on the first frame and kept for later ones.
 */
#include "debug/DevOverlay.h"

#include <imgui.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "core/FrameProfile.h"
#include "engine/App.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "res/ResMgr.h"

namespace {
constexpr float kSlowRefreshSeconds = 0.5f;
constexpr double kMiB = 1024.0 * 1024.0;

// The second field of statm is resident memory in pages: 25600 pages of 4096 bytes give 100 MiB.
// An unreadable file gives 0.
double ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / kMiB;
}

// One ImGui vertex as the sprite backend takes it: pixels with y up, uv and colour as they are
// (both keep row 0 at the top and RGBA byte order).
DrawVertex ToVertex(const ImDrawVert& v, float height) {
    // ImGui's y grows downward: at height 720, y = 20 becomes 700.
    return DrawVertex{v.pos.x, height - v.pos.y, v.uv.x, v.uv.y, v.col};
}
}  // namespace

DevOverlay& DevOverlay::I() {
    static DevOverlay overlay;
    return overlay;
}

DevOverlay::~DevOverlay() {
    if (_context) ImGui::DestroyContext(_context);
}

void DevOverlay::SetVisible(bool visible) {
    // This flag doubles as the answer of visible().
    FrameProfile::enabled = visible;
    App::SetOverlayRenderer(visible ? &I() : nullptr);
}

bool DevOverlay::visible() { return FrameProfile::enabled; }

void DevOverlay::Init(bool, int width, int height) { Resize(width, height); }

void DevOverlay::Resize(int width, int height) {
    _width = width;
    _height = height;
}

void DevOverlay::EnsureContext() {
    if (_context) return;
    _context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing of the overlay is stored
    io.LogFilename = nullptr;
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    _fontTexture = Textures::Create("debug/overlay_font", w, h, pixels).id;
    // Carries the texture id through ImGui's own id type; Convert casts it back to choose the
    // batch texture.
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(_fontTexture)));
    ImGui::StyleColorsDark();
    ImGui::GetStyle().WindowRounding = 6;
}

void DevOverlay::Render() {
    BuildFrame();
    IRenderBackend* backend = ActiveRenderBackend();
    // BuildFrame has already run, so the history keeps filling even with no backend.
    if (!backend || _batches.empty()) return;
    backend->BeginFrame(_width, _height);
    PassTarget target;
    target.pixels = {0, 0, float(_width), float(_height)};
    // Clearing would wipe the game picture underneath.
    target.clear = false;
    backend->DrawPass(target, {0, 0, float(_width), float(_height)}, _vertices, _batches);
    backend->EndFrame();
}

void DevOverlay::BuildFrame() {
    // Covers a frame built before Init or Resize has given a size.
    if (_width <= 0 || _height <= 0) Resize(Screen::width(), Screen::height());
    EnsureContext();
    ImGui::SetCurrentContext(_context);
    Sample();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(float(std::max(_width, 1)), float(std::max(_height, 1)));
    // ImGui needs a positive time step, so a zero delta is raised to 0.0001 s.
    io.DeltaTime = std::max(Time::unscaledDeltaTime(), 1e-4f);
    // Text keeps its size up to 640 pixels of height, then grows with it: 1280 gives 2.
    io.FontGlobalScale = std::max(1.0f, float(_height) / 640.0f);
    ImGui::NewFrame();
    Layout();
    ImGui::Render();
    Convert();
}

void DevOverlay::Sample() {
    // The drawing phase is our own work of it; the GL driver's share is shown apart.
    _driverMs = Renderer::I().lastBackendMilliseconds();
    // Has to precede EndFrame to count in the frame being closed.
    FrameProfile::Add(FrameProfile::Draw, App::lastDrawMilliseconds() - _driverMs);
    FrameProfile::EndFrame();
    _frameMs[_next] = Time::unscaledDeltaTime() * 1000.0f;
    // _next is the slot to write next; _filled stops at 90, after which the oldest entry is
    // overwritten.
    _next = (_next + 1) % HISTORY_FRAMES;
    _filled = std::min(_filled + 1, HISTORY_FRAMES);

    _slowAge += Time::unscaledDeltaTime();
    // The huge starting age lets the first frame through, so the slow figures are filled at once.
    if (_slowAge < kSlowRefreshSeconds) return;
    _slowAge = 0;
    const Textures::GpuUse gpu = Textures::LiveGpu();
    _gpuMb = double(gpu.bytes) / kMiB;
    _gpuTextures = gpu.count;
    _rssMb = ResidentMb();
    _objects = Scene::I().objectCount();
    _pooled = ResMgr::I().IdlePooledCount();
}

void DevOverlay::Layout() {
    float sum = 0, worst = 0;
    for (int i = 0; i < _filled; ++i) {
        sum += _frameMs[i];
        worst = std::max(worst, _frameMs[i]);
    }
    // The newest entry sits just before _next; adding 89 avoids a negative index, so _next = 0
    // reads slot 89.
    const float current = _frameMs[(_next + HISTORY_FRAMES - 1) % HISTORY_FRAMES];
    const float average = _filled ? sum / float(_filled) : 0;

    ImGui::SetNextWindowPos(ImVec2(8, 8));
    ImGui::SetNextWindowBgAlpha(0.7f);
    ImGui::Begin("profile", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoInputs |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav);
    ImGui::Text("frame %.1f ms  avg %.1f  worst %.1f", current, average, worst);
    // Oldest first: the ring starts at the next slot once it is full.
    const int offset = _filled == HISTORY_FRAMES ? _next : 0;
    // The scale reaches at least 50 ms, so small jitter stays small; a slower frame stretches it.
    ImGui::PlotLines("##frames", _frameMs, _filled, offset, nullptr, 0, std::max(50.0f, worst), ImVec2(0, 40));
    ImGui::Separator();
    const auto& phases = FrameProfile::last();
    double cpu = 0;
    for (int p = 0; p < FrameProfile::PhaseCount; ++p) {
        ImGui::Text("%-9s %6.2f ms", FrameProfile::PhaseName(FrameProfile::Phase(p)), phases[size_t(p)]);
        cpu += phases[size_t(p)];
    }
    ImGui::Text("%-9s %6.2f ms", "total", cpu);
    ImGui::Text("%-9s %6.2f ms", "GL driver", _driverMs);
    ImGui::Separator();
    int quads = 0;
    for (const CameraFrame& f : Renderer::I().lastFrame()) quads += f.quads;
    ImGui::Text("draw calls %d  sprites %d", Renderer::I().drawCalls(), quads);
    ImGui::Text("GL textures %zu  %.1f MB", _gpuTextures, _gpuMb);
    ImGui::Text("process %.1f MB", _rssMb);
    ImGui::Text("objects %zu  pooled %zu", _objects, _pooled);
    ImGui::End();
}

// Every ImGui triangle becomes one quad of the sprite backend (its last corner repeated), batched
// by texture. The overlay is one unscrolled window, so the clip rectangles are not needed.
void DevOverlay::Convert() {
    _vertices.clear();
    _batches.clear();
    const ImDrawData* data = ImGui::GetDrawData();
    if (!data) return;
    const float height = float(_height);
    for (int l = 0; l < data->CmdListsCount; ++l) {
        const ImDrawList* list = data->CmdLists[l];
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback || cmd.ElemCount == 0) continue;
            const auto texture = uint32_t(reinterpret_cast<intptr_t>(cmd.GetTexID()));
            // Only the last batch is extended, so draw order holds when textures alternate. The
            // start is counted in quads: 8 vertices so far means quad 2.
            if (_batches.empty() || _batches.back().texture != texture)
                _batches.push_back({texture, uint32_t(_vertices.size() / 4), 0});
            for (unsigned i = 0; i + 2 < cmd.ElemCount; i += 3) {
                const ImDrawIdx* idx = &list->IdxBuffer[int(cmd.IdxOffset + i)];
                // Indices are relative to the command's VtxOffset.
                const ImDrawVert* v = &list->VtxBuffer[int(cmd.VtxOffset)];
                const DrawVertex c = ToVertex(v[idx[2]], height);
                _vertices.push_back(ToVertex(v[idx[0]], height));
                _vertices.push_back(ToVertex(v[idx[1]], height));
                _vertices.push_back(c);
                _vertices.push_back(c);
            }
            // Matches the loop above: 6 indices make 2 triangles, hence 2 quads and 8 vertices.
            _batches.back().quadCount += cmd.ElemCount / 3;
        }
    }
}
