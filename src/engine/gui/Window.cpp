/*
 * Manages a window's content pane and passes showing and hiding on to GRoot, with a hook for
 * one-time setup.
 */
#include "engine/gui/Gui.h"

Window::Window() { SetSize(GRoot::kWidth, GRoot::kHeight); }

Window::~Window() {
    // The root may already be gone at shutdown, so it is checked before it is touched.
    if (GRoot::exists() && parent_ == &GRoot::I()) parent_->RemoveChild(this, false);
}

void Window::SetContentPane(GComponent* content) {
    // Setting the same pane again must not remove it first.
    if (content == contentPane_) return;
    if (contentPane_) RemoveChild(contentPane_, true);
    contentPane_ = content;
    if (!content) return;
    name = content->name;
    AddChild(content);
    content->SetXY(0, 0);
    content->SetSize(width_, height_);
}

void Window::Show() {
    if (isShowing()) return;
    GRoot::I().ShowWindow(this);
}

void Window::Hide() {
    if (isShowing()) DoHideAnimation();
}

void Window::HideImmediately() {
    if (GRoot::exists()) GRoot::I().HideWindowImmediately(this);
}

void Window::InitOnce() {
    if (inited_) return;
    // Set before OnInit, so a nested call returns at once.
    inited_ = true;
    OnInit();
}
