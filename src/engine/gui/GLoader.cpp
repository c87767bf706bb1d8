/*
 * Shows either a texture or a component built from a package, chosen by URL and fitted into the
 * loader's box. SetURL and SetTexture replace what was there, so at most one of texture_ and
 * content_ is set. The loader owns content_ without making it a child, and therefore forwards
 * Update and Draw to it by hand.
 */
#include <algorithm>

#include "engine/gui/Gui.h"
#include "engine/gui/GuiJson.h"
#include "engine/gui/GuiPainter.h"
#include "engine/render/Sprite.h"

GLoader::~GLoader() { delete content_; }

void GLoader::SetURL(const std::string& url) {
    // The same URL is skipped only if it loaded; one that gave nothing is tried again.
    if (url == url_ && (texture_ || content_ || url.empty())) return;
    url_ = url;
    texture_ = {};
    delete content_;
    content_ = nullptr;
    if (url.empty()) return;
    std::string pkg, item;
    if (UIPackage::SplitURL(url, pkg, item)) {
        UIPackage* p = UIPackage::GetByName(pkg);
        // A package item with a component design becomes an object; without one the URL is taken
        // as an image.
        const nlohmann::json* design = p ? p->ComponentDesign(item) : nullptr;
        if (design) {
            content_ = UIPackage::CreateObjectFromURL(url);
        } else {
            texture_ = UIPackage::GetImage(url);
        }
    } else if (auto sprite = Sprites::Load(url)) {
        texture_ = sprite->texture;
    }
    if (autoSize) {
        if (texture_) SetSize(float(texture_.width), float(texture_.height));
        else if (content_) SetSize(content_->width(), content_->height());
    }
}

void GLoader::SetTexture(TextureHandle texture) {
    delete content_;
    content_ = nullptr;
    // Without this, a later SetURL with the former URL would return early and leave this texture
    // in place.
    url_.clear();
    texture_ = texture;
    if (autoSize && texture) SetSize(float(texture.width), float(texture.height));
}

Rect GLoader::ContentRect() const {
    float cw = content_ ? content_->width() : float(texture_.width);
    float ch = content_ ? content_->height() : float(texture_.height);
    // Nothing loaded, or an empty size, gives an empty rectangle and avoids dividing by zero
    // below.
    if (cw <= 0 || ch <= 0) return {};
    if (fill == LoaderFill::ScaleFree) return {0, 0, width_, height_};
    if (fill == LoaderFill::Scale) {
        // The smaller ratio keeps the whole content inside: 200 by 100 in a box of 100 by 100
        // gives 100 by 50, at y = 25 when centred vertically.
        const float k = std::min(width_ / cw, height_ / ch);
        cw *= k;
        ch *= k;
    }
    float x = 0, y = 0;
    if (align == AlignType::Center) x = (width_ - cw) * 0.5f;
    else if (align == AlignType::Right) x = width_ - cw;
    if (verticalAlign == VertAlignType::Middle) y = (height_ - ch) * 0.5f;
    else if (verticalAlign == VertAlignType::Bottom) y = height_ - ch;
    return {x, y, cw, ch};
}

void GLoader::Draw(GuiPainter& painter, float parentAlpha) const {
    const Rect r = ContentRect();
    if (texture_) {
        Color tint = color;
        tint.a *= parentAlpha;
        painter.DrawTexture(texture_, r, {0, 0, 1, 1}, tint);
    } else if (content_ && content_->visible()) {
        // The component is drawn in this loader's frame, scaled into the content rectangle.
        const float sx = content_->width() > 0 ? r.width / content_->width() : 1;
        const float sy = content_->height() > 0 ? r.height / content_->height() : 1;
        const float m[6] = {sx, 0, 0, sy, r.x, r.y};
        painter.PushTransform(m);
        float lm[6];
        content_->LocalMatrix(lm);
        // The outer matrix maps the content's box to the rectangle; this one adds the content's
        // own position, scale and rotation.
        painter.PushTransform(lm);
        content_->Draw(painter, parentAlpha * content_->alpha());
        painter.PopTransform();
        painter.PopTransform();
    }
}

void GLoader::Update(float dt) {
    if (content_) content_->Update(dt);
}

void GLoader::Setup(const nlohmann::json& d, UIPackage&) {
    const std::string f = GuiValue<std::string>(d, "fill", "scale");
    fill = f == "none" ? LoaderFill::None : f == "stretch" ? LoaderFill::ScaleFree : LoaderFill::Scale;
    autoSize = GuiValue(d, "autoSize", autoSize);
    color = GuiColor(d.value("color", nlohmann::json()), color);
    // Read last, since SetURL resizes the loader according to autoSize.
    if (d.contains("url")) SetURL(GuiValue<std::string>(d, "url", ""));
}

void GLoader::SetupOverrides(const nlohmann::json& entry, UIPackage&) {
    if (entry.contains("url")) SetURL(GuiValue<std::string>(entry, "url", ""));
}
