/*
 * Runs the game in an SDL window with an OpenGL ES 2 context and turns SDL events into Input and
 * App calls. Init must succeed before polling or drawing, which use window_ and the current
 * context. PollEvents drains the queue through Handle, which passes mouse, finger and window
 * events to their own handlers; points go through ToGameArea, which relies on the drawable size
 * UpdateDrawable last gave Screen. Mouse and fingers share one range of touch ids, with 0 kept for
 * the mouse. BeginRender clears the frame and leaves the GL viewport on the game area; Present
 * shows the result.
 */
#include "engine/AppBackend.h"
#include "engine/EngineLog.h"
#include "engine/Input.h"
#include "engine/Screen.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {
// What the window shows where no renderer draws, and in the bars around the game area.
constexpr float kIdleColor[4] = {0.16f, 0.18f, 0.24f, 1};

// The ranges map by offset, which needs Key to number its letters, digits and function keys
// consecutively in SDL's order: SDLK_c is SDLK_a + 2 and so gives Key::A + 2.
Key KeyFromSdl(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return Key(int(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return Key(int(Key::Num0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return Key(int(Key::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        default: return Key::Unknown;
    }
}

class SdlBackend final : public AppBackend {
public:
    // Undoes Init in reverse order. Each step checks its own member, so an Init that stopped
    // halfway is undone just as far as it got.
    ~SdlBackend() override {
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    bool Init(const AppConfig& config) override {
        // The mouse is touch 0 already; SDL's own translations would report every tap twice.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return Fail("SDL video");
        videoStarted_ = true;
        // These attributes affect only windows and contexts created later, so they have to be set
        // before SDL_CreateWindow.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

        auto [w, h] = FitToDesktop(config.width, config.height);
        window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) return Fail("window");
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) return Fail("OpenGL ES 2 context");
        SDL_GL_SetSwapInterval(0);  // the loop paces itself to the target frame rate

        float ddpi = 0;
        // The density is asked of the display the window landed on; a failed query falls back to
        // 0.
        if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &ddpi, nullptr, nullptr) != 0) ddpi = 0;
        Screen::SetDpi(ddpi);
        // On a high-DPI display the drawable can have more pixels than the w x h asked for, so the
        // real size is read back.
        UpdateDrawable();
        // SDL 2 may switch text input on by itself when video starts. Turning it off matches
        // textInput_ = false, which matters because SyncTextInput acts only on a difference.
        SDL_StopTextInput();
        EngineLog::Info(std::string("window ") + std::to_string(w) + " x " + std::to_string(h) + ", GL " +
                        reinterpret_cast<const char*>(glGetString(GL_VERSION)));
        return true;
    }

    bool hasGl() const override { return true; }

    bool PollEvents() override {
        SyncTextInput();
        // In the loop Handle stands left of the &&, so events queued after a quit are still
        // processed, and one SDL_QUIT makes the whole poll return false.
        bool open = true;
        SDL_Event e;
        while (SDL_PollEvent(&e)) open = Handle(e) && open;
        return open;
    }

    void ApplyResolution(int width, int height) override {
        auto [w, h] = FitToDesktop(width, height);
        SDL_SetWindowSize(window_, w, h);
        // Reads the size back at once, so Screen need not wait for the size event of the next
        // poll.
        UpdateDrawable();
    }

    // Paints the whole drawable black, which colours the bars, then fills just the game area with
    // the idle colour if asked. The viewport it leaves set is part of the contract:
    // GlBackend::BeginFrame reads it back from GL to learn where the game area lies.
    void BeginRender(bool clearArea) override {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, Screen::drawableWidth(), Screen::drawableHeight());
        // glClear ignores the viewport but obeys the scissor box: the test must be off here to
        // reach the whole window, and on below to keep the fill inside the game area.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        Rect v = Screen::viewport();
        glViewport(int(v.x), int(v.y), int(v.width), int(v.height));
        if (clearArea) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(int(v.x), int(v.y), int(v.width), int(v.height));
            glClearColor(kIdleColor[0], kIdleColor[1], kIdleColor[2], kIdleColor[3]);
            glClear(GL_COLOR_BUFFER_BIT);
            glDisable(GL_SCISSOR_TEST);
        }
    }

    void Present() override { SDL_GL_SwapWindow(window_); }

    // Reads the back buffer, bars included. It belongs after drawing and before Present, because a
    // swap leaves the back buffer's content undefined.
    bool Capture(const std::filesystem::path& file) override {
        const int w = Screen::drawableWidth(), h = Screen::drawableHeight();
        std::vector<uint8_t> pixels(size_t(w) * size_t(h) * 4);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        // ABGR8888 names the packed 32-bit value; in the memory of a little-endian machine that is
        // R, G, B, A, the order glReadPixels writes.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
        if (!s) return Fail("screenshot surface");
        // GL rows go bottom-up, PNG rows top-down.
        for (int row = 0; row < h; ++row)
            std::copy_n(&pixels[size_t(h - 1 - row) * size_t(w) * 4], size_t(w) * 4,
                        static_cast<uint8_t*>(s->pixels) + row * s->pitch);
        bool ok = IMG_SavePNG(s, file.c_str()) == 0;
        SDL_FreeSurface(s);
        return ok || Fail(("screenshot " + file.string()).c_str());
    }

private:
    // Returns false so that a failing step can log and leave in one statement.
    bool Fail(const char* what) {
        EngineLog::Error(std::string("cannot create the ") + what + ": " + SDL_GetError());
        return false;
    }

    // Shrinks a window size, keeping its aspect, until it fits the usable desktop with room for
    // the title bar.
    static std::pair<int, int> FitToDesktop(int width, int height) {
        SDL_Rect usable;
        // Without usable bounds the size passes through unchanged.
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return {width, height};
        // The 1.0 keeps a small window from growing. On a usable desktop of 1600 x 1000, a request
        // for 1000 x 1800 gives min(1, 1.52, 0.5) = 0.5 and so a window of 500 x 900.
        double scale = std::min({1.0, 0.95 * usable.w / width, 0.9 * usable.h / height});
        return {std::max(1, int(width * scale)), std::max(1, int(height * scale))};
    }

    void UpdateDrawable() {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        Screen::SetDrawableSize(w, h);
    }

    void SyncTextInput() {
        // SDL is told only when Input's wish differs from the state last applied, so text input is
        // not restarted on every poll.
        if (Input::textInputActive() == textInput_) return;
        textInput_ = Input::textInputActive();
        textInput_ ? SDL_StartTextInput() : SDL_StopTextInput();
    }

    // Window coordinates to game-area pixels (y down), clamped to the area; inside tells whether
    // the point was in it.
    Vector2 ToGameArea(float windowX, float windowY, bool* inside) const {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        // Window units can be coarser than pixels: an 800 x 600 window with a 1600 x 1200 drawable
        // gives a factor of 2 both ways.
        float sx = float(Screen::drawableWidth()) / float(std::max(ww, 1));
        float sy = float(Screen::drawableHeight()) / float(std::max(wh, 1));
        Rect v = Screen::viewport();
        // Screen::viewport counts y from the bottom, window points from the top. In a drawable
        // 1200 high, an area with y = 100 and height 1000 has top = 100, so window y 50 at scale 2
        // lands on row 0.
        float top = float(Screen::drawableHeight()) - (v.y + v.height);
        Vector2 p{windowX * sx - v.x, windowY * sy - top};
        if (inside) *inside = p.x >= 0 && p.y >= 0 && p.x < v.width && p.y < v.height;
        // A drag that leaves the area sticks to its border pixels; inside was worked out above
        // from the unclamped point.
        return {std::clamp(p.x, 0.0f, v.width - 1), std::clamp(p.y, 0.0f, v.height - 1)};
    }

    // Gives a finger the smallest free id from 1 up and keeps it until the finger lifts. With 1
    // and 2 down, lifting 1 frees it, and the next finger becomes 1. Without create, an unknown
    // finger gives -1.
    int FingerId(SDL_FingerID id, bool create) {
        if (auto it = fingers_.find(id); it != fingers_.end()) return it->second;
        if (!create) return -1;
        int next = 1;  // 0 is the mouse
        while (std::any_of(fingers_.begin(), fingers_.end(), [next](const auto& f) { return f.second == next; }))
            ++next;
        return fingers_[id] = next;
    }

    bool Handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT: return false;
            case SDL_WINDOWEVENT: HandleWindow(e.window); break;
            case SDL_APP_WILLENTERBACKGROUND: App::NotifyBackground(true); break;
            case SDL_APP_DIDENTERFOREGROUND: App::NotifyBackground(false); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: HandleButton(e.button); break;
            case SDL_MOUSEMOTION: HandleMotion(e.motion); break;
            case SDL_MOUSEWHEEL: Input::InjectScroll({e.wheel.preciseX, e.wheel.preciseY}); break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: HandleFinger(e.tfinger); break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Auto-repeat is dropped, so a held key counts as one press; repeated characters
                // still arrive as SDL_TEXTINPUT.
                if (!e.key.repeat) Input::InjectKey(KeyFromSdl(e.key.keysym.sym), e.type == SDL_KEYDOWN);
                break;
            case SDL_TEXTINPUT: Input::InjectText(e.text.text); break;
            default: break;
        }
        return true;
    }

    void HandleWindow(const SDL_WindowEvent& w) {
        switch (w.event) {
            // SIZE_CHANGED comes for resizes by the user and by SDL_SetWindowSize alike.
            case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateDrawable(); break;
            case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED: minimised_ = false; break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                focused_ = false;
                ReleaseMouseTouch();  // the button-up goes to another window and would never come
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
            default: return;
        }
        // Both flags count: a window restored without focus is still in the background. A size
        // change also gets here and just reports the current state again.
        App::NotifyBackground(minimised_ || !focused_);
    }

    // A press must fall inside the game area to begin touch 0, but its release counts wherever the
    // pointer is, because mouseDown_ remembers the press. A press on a bar yields neither Began
    // nor Ended.
    void HandleButton(const SDL_MouseButtonEvent& b) {
        if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return;
        bool inside = false;
        Vector2 p = ToGameArea(float(b.x), float(b.y), &inside);
        Input::InjectMousePosition(p);
        if (b.type == SDL_MOUSEBUTTONDOWN && inside) {
            mouseDown_ = true;
            Input::InjectTouch(0, TouchPhase::Began, p);
        } else if (b.type == SDL_MOUSEBUTTONUP && mouseDown_) {
            mouseDown_ = false;
            Input::InjectTouch(0, TouchPhase::Ended, p);
        }
    }

    // Ends the touch at the last known pointer position, as no button event brings one. With
    // mouseDown_ cleared, a button-up that does arrive later sends no second Ended.
    void ReleaseMouseTouch() {
        if (!mouseDown_) return;
        mouseDown_ = false;
        Input::InjectTouch(0, TouchPhase::Ended, Input::mousePosition());
    }

    void HandleMotion(const SDL_MouseMotionEvent& m) {
        if (m.which == SDL_TOUCH_MOUSEID) return;
        Vector2 p = ToGameArea(float(m.x), float(m.y), nullptr);
        Input::InjectMousePosition(p);
        // The flag keeps Moved between Began and Ended; otherwise only the pointer position
        // changes.
        if (mouseDown_) Input::InjectTouch(0, TouchPhase::Moved, p);
    }

    void HandleFinger(const SDL_TouchFingerEvent& f) {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        bool inside = false;
        // SDL reports fingers as 0..1 of the window, so they are scaled to window units to share
        // the mouse's mapping: 0.5 in an 800 wide window is 400.
        Vector2 p = ToGameArea(f.x * float(ww), f.y * float(wh), &inside);
        if (f.type == SDL_FINGERDOWN) {
            if (inside) Input::InjectTouch(FingerId(f.fingerId, true), TouchPhase::Began, p);
            return;
        }
        int id = FingerId(f.fingerId, false);
        // A finger that went down outside the area has no id, so its whole gesture is ignored,
        // even if it slides in.
        if (id < 0) return;
        if (f.type == SDL_FINGERMOTION) {
            Input::InjectTouch(id, TouchPhase::Moved, p);
        } else {
            Input::InjectTouch(id, TouchPhase::Ended, p);
            fingers_.erase(f.fingerId);
        }
    }

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool videoStarted_ = false;
    bool textInput_ = false;
    bool mouseDown_ = false;
    bool minimised_ = false;
    bool focused_ = true;
    // Fingers that began inside the area and are still down, with their touch ids.
    std::map<SDL_FingerID, int> fingers_;
};
}  // namespace

std::unique_ptr<AppBackend> MakeSdlBackend() { return std::make_unique<SdlBackend>(); }
