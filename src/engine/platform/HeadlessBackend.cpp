/*
 * An AppBackend that runs without a window or GL: configured and requested sizes go straight to
 * Screen, polling always reports the app as still open, and screenshots are refused with a
 * warning.
 */
#include "engine/AppBackend.h"
#include "engine/EngineLog.h"
#include "engine/Screen.h"

namespace {
// No window: the game area is the configured size and input comes only from Input::Inject*.
class HeadlessBackend final : public AppBackend {
public:
    bool Init(const AppConfig& config) override {
        // 0 means an unknown density, as in SdlBackend when SDL cannot report one.
        Screen::SetDpi(0);
        Screen::SetDrawableSize(config.width, config.height);
        return true;
    }
    bool hasGl() const override { return false; }
    bool PollEvents() override { return true; }
    void ApplyResolution(int width, int height) override { Screen::SetDrawableSize(width, height); }
    void BeginRender(bool) override {}
    void Present() override {}
    bool Capture(const std::filesystem::path& file) override {
        EngineLog::Warning("no screenshot without a window: " + file.string());
        return false;
    }
};
}  // namespace

std::unique_ptr<AppBackend> MakeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }
