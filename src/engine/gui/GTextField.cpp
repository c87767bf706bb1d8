/*
 * Turns strings and a text format into a texture and draws it inside the field's box, and adds
 * keyboard entry on top of that. Setters only mark the field dirty; Render() rebuilds the texture
 * when Draw() or textSize() next asks for it. DisplayText() decides what is rendered: template
 * substitution in the plain field, prompt and caret in the input. Code that writes the format or
 * text members directly must set dirty_ itself, or the old texture stays.
 */
#include <algorithm>
#include <cmath>

#include "engine/Input.h"
#include "engine/gui/Gui.h"
#include "engine/gui/GuiArt.h"
#include "engine/gui/GuiJson.h"
#include "engine/gui/GuiPainter.h"

// ---- GTextField ----

GTextField::~GTextField() {
    if (texture_) Textures::Destroy(texture_);
}

void GTextField::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    dirty_ = true;
}

// Doesn't mark the field dirty, so several variables can be chained at the cost of one render;
// call FlushVars() afterwards to show them.
GTextField& GTextField::SetVar(const std::string& varName, const std::string& value) {
    templateVars = true;
    vars_[varName] = value;
    return *this;
}

void GTextField::FlushVars() { dirty_ = true; }

void GTextField::SetColor(Color c) {
    format.color = c;
    dirty_ = true;
}

void GTextField::SetFormat(const TextFormat& f) {
    format = f;
    dirty_ = true;
}

// Copies plain stretches and replaces each brace pair in turn. With "Hi {who=you}!" and no "who"
// set, open is 3 and close is 11, the body splits at '=' into "who" and "you", and the result is
// "Hi you!".
std::string GTextField::DisplayText() const {
    if (!templateVars) return text_;
    // "{name}" or "{name=default}"; an unknown name without a default stays as written.
    std::string out;
    size_t i = 0;
    while (i < text_.size()) {
        const size_t open = text_.find('{', i);
        if (open == std::string::npos) break;
        const size_t close = text_.find('}', open);
        if (close == std::string::npos) break;
        out += text_.substr(i, open - i);
        const std::string body = text_.substr(open + 1, close - open - 1);
        const size_t eq = body.find('=');
        // Without '=' eq is npos, so the key is the whole body.
        const std::string key = body.substr(0, eq);
        if (auto it = vars_.find(key); it != vars_.end()) out += it->second;
        else if (eq != std::string::npos) out += body.substr(eq + 1);
        else out += text_.substr(open, close - open + 1);
        i = close + 1;
    }
    // The tail after the last pair, including a '{' that is never closed, is copied unchanged.
    out += text_.substr(std::min(i, text_.size()));
    return out;
}

void GTextField::Render() const {
    if (!dirty_) return;
    dirty_ = false;
    if (texture_) Textures::Destroy(texture_);
    const std::string shown = DisplayText();
    // With AutoSizeType::Both the width comes from the text, so it can't also be the limit to wrap
    // at.
    const bool wraps = format.wrap && autoSize != AutoSizeType::Both;
    texture_ = GuiArt::Text(shown, format, wraps ? int(width_) : 0, textSize_);
    if (autoSize != AutoSizeType::None) {
        auto* self = const_cast<GTextField*>(this);
        const float w = autoSize == AutoSizeType::Both ? textSize_.x : width_;
        // Sizing to the text must not re-render the text it just measured.
        self->width_ = w;
        // The height never drops below the font size, however small the measured text is.
        self->height_ = std::max(textSize_.y, float(format.size));
    }
}

// Renders first, so the size reflects pending changes even before the next draw.
Vector2 GTextField::textSize() {
    Render();
    return textSize_;
}

void GTextField::Draw(GuiPainter& painter, float parentAlpha) const {
    Render();
    if (!texture_) return;
    float x = 0, y = 0;
    // Text larger than the box gets a negative offset: 120 wide in a box of 100, centred, starts
    // at -10 and overhangs both sides equally.
    if (format.align == AlignType::Center) x = (width_ - textSize_.x) * 0.5f;
    else if (format.align == AlignType::Right) x = width_ - textSize_.x;
    if (format.verticalAlign == VertAlignType::Middle) y = (height_ - textSize_.y) * 0.5f;
    else if (format.verticalAlign == VertAlignType::Bottom) y = height_ - textSize_.y;
    painter.DrawTexture(texture_, {std::round(x), std::round(y), textSize_.x, textSize_.y}, {0, 0, 1, 1},
                        Color{1, 1, 1, parentAlpha});
}

namespace {
AlignType ParseAlign(const std::string& s, AlignType fallback) {
    return s == "left"     ? AlignType::Left
           : s == "center" ? AlignType::Center
           : s == "right"  ? AlignType::Right
                           : fallback;
}
VertAlignType ParseVAlign(const std::string& s, VertAlignType fallback) {
    return s == "top"      ? VertAlignType::Top
           : s == "middle" ? VertAlignType::Middle
           : s == "bottom" ? VertAlignType::Bottom
                           : fallback;
}
}  // namespace

void GTextField::Setup(const nlohmann::json& d, UIPackage&) {
    format.size = GuiValue(d, "fontSize", format.size);
    format.color = GuiColor(d.value("color", nlohmann::json()), format.color);
    // The width is read only when an outline colour is present; "outlineWidth" alone has no
    // effect.
    if (auto it = d.find("outline"); it != d.end()) {
        format.outlineColor = GuiColor(*it);
        format.outline = GuiValue(d, "outlineWidth", 2);
    }
    if (auto it = d.find("shadow"); it != d.end()) {
        format.shadowColor = GuiColor(*it);
        format.shadowOffset = GuiValue(d, "shadowOffset", 2.0f);
    }
    format.bold = GuiValue(d, "bold", format.bold);
    format.align = ParseAlign(GuiValue<std::string>(d, "align", ""), format.align);
    format.verticalAlign = ParseVAlign(GuiValue<std::string>(d, "valign", ""), format.verticalAlign);
    // The default is inverted twice, so a design without "singleLine" keeps the current wrap
    // setting, such as the false set by GTextInput.
    format.wrap = !GuiValue(d, "singleLine", !format.wrap);
    format.lineSpacing = GuiValue(d, "lineSpacing", format.lineSpacing);
    const std::string as = GuiValue<std::string>(d, "autoSize", "");
    if (as == "both") autoSize = AutoSizeType::Both;
    else if (as == "height") autoSize = AutoSizeType::Height;
    else if (as == "none") autoSize = AutoSizeType::None;
    templateVars = GuiValue(d, "templateVars", templateVars);
    if (d.contains("text")) SetText(GuiValue<std::string>(d, "text", ""));
    // Needed even after SetText(), which returns early for equal text, because the format fields
    // above were written directly.
    dirty_ = true;
}

void GTextField::SetupOverrides(const nlohmann::json& entry, UIPackage&) {
    if (entry.contains("text")) SetText(GuiValue<std::string>(entry, "text", ""));
}

// ---- GTextInput ----

GTextInput::GTextInput() { format.wrap = false; }

// Checks exists() first so that a mere query doesn't create the root.
bool GTextInput::focused() const { return GRoot::exists() && GRoot::I().focus() == this; }

void GTextInput::RequestFocus() { GRoot::I().SetFocus(this); }

namespace {
// Removes one whole UTF-8 character: for "é" (C3 A9) it pops the continuation byte A9, then C3,
// and stops.
void PopLastCharacter(std::string& s) {
    while (!s.empty()) {
        const unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break;  // stop after the lead byte of the character
    }
}
// Counts the bytes that aren't UTF-8 continuation bytes, so "aé" is 3 bytes but 2 characters.
size_t CountCharacters(const std::string& s) {
    return size_t(
        std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}
}  // namespace

void GTextInput::Update(float dt) {
    if (!focused()) return;
    caretTime_ += dt;
    const bool wasCaretOn = std::fmod(caretTime_ - dt, 1.0f) < 0.5f;
    const bool caretOn = std::fmod(caretTime_, 1.0f) < 0.5f;
    // Re-renders only when the caret flips, twice a second: going from 0.45 to 0.55 turns it off.
    if (wasCaretOn != caretOn) dirty_ = true;
    bool changed = false;
    for (char c : Input::inputString()) {
        // The cast matters where char is signed: bytes of multi-byte characters would be negative
        // and be dropped as control characters.
        if (static_cast<unsigned char>(c) < 0x20) continue;  // control characters never enter the text
        text_ += c;
        changed = true;
    }
    // Trimmed only after the whole input is appended, so multi-byte characters are complete when
    // counted; the excess is cut from the end.
    if (maxLength > 0) {
        while (CountCharacters(text_) > size_t(maxLength)) PopLastCharacter(text_);
    }
    if (Input::GetKeyDown(Key::Backspace) && !text_.empty()) {
        PopLastCharacter(text_);
        changed = true;
    }
    if (changed) {
        dirty_ = true;
        EventContext ctx;
        ctx.sender = this;
        onChanged.Call(ctx);
    }
    if (Input::GetKeyDown(Key::Return)) {
        EventContext ctx;
        ctx.sender = this;
        // Focus is dropped before the listeners run, so a listener may call RequestFocus() to keep
        // typing.
        GRoot::I().SetFocus(nullptr);
        onSubmit.Call(ctx);
    }
}

std::string GTextInput::DisplayText() const {
    const bool caret = focused() && std::fmod(caretTime_, 1.0f) < 0.5f;
    if (text_.empty() && !focused()) return promptText;
    // A space replaces the hidden caret, so the string keeps its character count while blinking.
    return text_ + (caret ? "|" : " ");
}

void GTextInput::Setup(const nlohmann::json& d, UIPackage& package) {
    GTextField::Setup(d, package);
    promptText = GuiValue<std::string>(d, "prompt", promptText);
    maxLength = GuiValue(d, "maxLength", maxLength);
}
