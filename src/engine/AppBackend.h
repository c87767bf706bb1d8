// What the loop needs from a platform: events in, frames out. The platforms of engine/platform
// implement it.
#pragma once

#include "engine/App.h"

#include <filesystem>
#include <memory>

class AppBackend {
public:
    virtual ~AppBackend() = default;
    virtual bool Init(const AppConfig& config) = 0;  // false (logged) when it cannot start
    virtual bool hasGl() const = 0;
    // Feeds Input, Screen and App's notices; false once the user closed the window.
    virtual bool PollEvents() = 0;
    virtual void ApplyResolution(int width, int height) = 0;
    // Binds the window for drawing; clearArea paints the game area too (no renderer is set).
    virtual void BeginRender(bool clearArea) = 0;
    virtual void Present() = 0;
    // Writes what was drawn this frame to a PNG; false (logged) when there is nothing to read.
    virtual bool Capture(const std::filesystem::path& file) = 0;
};

std::unique_ptr<AppBackend> MakeHeadlessBackend();
std::unique_ptr<AppBackend> MakeSdlBackend();
