// The hook through which the loop hands each frame to whoever draws it.
#pragma once

// Before Render() the loop binds the default framebuffer and sets the GL viewport to the
// letterboxed game area (Screen::viewport()); a renderer that draws into its own targets restores
// that viewport before drawing to the window. After Render() the loop swaps buffers.
struct IFrameRenderer {
    // Called once when the backend is up. gl is false for the headless backend (no GL context).
    virtual void Init(bool gl, int width, int height) = 0;
    // The game area changed size (never to zero: zero-size windows are ignored).
    virtual void Resize(int width, int height) = 0;
    // Draw the scene; called after the game's frame code and all behaviours have run.
    virtual void Render() = 0;
    virtual ~IFrameRenderer() = default;
};
