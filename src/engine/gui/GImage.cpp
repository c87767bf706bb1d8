/*
 * Draws images and graphs from a texture that is either loaded or painted from a ShapeStyle, and
 * lets a graph host a scene object among the GUI's layers. A painted shape is fetched from GuiArt
 * when first drawn and kept in a PaintedShapeSlot until the rounded size changes, its texture dies
 * or a setter releases it. A hosted object stays hidden from SetNativeObject until SyncNative
 * places and shows it.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/GameObject.h"
#include "engine/gui/Gui.h"
#include "engine/gui/GuiArt.h"
#include "engine/gui/GuiJson.h"
#include "engine/gui/GuiPainter.h"
#include "engine/render/Renderable.h"
#include "engine/render/Sprite.h"

// ---- ShapeStyle ----

ShapeStyle ShapeStyle::FromJson(const nlohmann::json& j) {
    ShapeStyle s;
    const std::string kind = GuiValue<std::string>(j, "shape", "round");
    // Unknown names fall back to a rounded rectangle, which is also the default.
    s.kind = kind == "rect" ? Kind::Rect : kind == "ellipse" ? Kind::Ellipse : Kind::RoundRect;
    s.radius = GuiValue(j, "radius", s.radius);
    if (auto it = j.find("fill"); it != j.end()) {
        // Two strings give separate top and bottom colours; any other form goes to GuiColor as a
        // single colour.
        if (it->is_array() && it->size() == 2 && (*it)[0].is_string()) {
            s.fillTop = GuiColor((*it)[0]);
            s.fillBottom = GuiColor((*it)[1]);
        } else {
            s.fillTop = s.fillBottom = GuiColor(*it);
        }
    }
    if (auto it = j.find("outline"); it != j.end()) {
        s.outline = GuiColor(*it);
        // The width is read only along with an outline colour, and is then 3 unless given.
        s.outlineWidth = GuiValue(j, "outlineWidth", 3.0f);
    }
    if (auto it = j.find("shadow"); it != j.end() && it->is_object()) {
        s.shadow = GuiColor(it->value("color", nlohmann::json("#00000060")));
        s.shadowOffset = it->value("y", 6.0f);
        s.shadowBlur = it->value("blur", 6.0f);
    }
    s.gloss = GuiValue(j, "gloss", 0.0f);
    return s;
}

namespace {

// A style is either written inline as an object or named and looked up in the package. The pointer
// refers to data held by one of them, so use it while both exist.
const nlohmann::json* StyleOf(const nlohmann::json& design, UIPackage& package) {
    auto it = design.find("style");
    if (it == design.end()) return nullptr;
    if (it->is_object()) return &*it;
    if (it->is_string()) return package.Style(it->get<std::string>());
    return nullptr;
}

const PaintedShape& ShapeFor(const ShapeStyle& style, float w, float h, PaintedShapeSlot& slot) {
    // Rounding to whole pixels lets a box that grows from 100.1 to 100.4 keep its texture.
    return slot.Get(style, int(std::lround(w)), int(std::lround(h)));
}

void DrawShape(GuiPainter& painter, const ShapeStyle& style, float w, float h, Color tint, PaintedShapeSlot& slot) {
    if (w < 1 || h < 1) return;
    const PaintedShape& shape = ShapeFor(style, w, h, slot);
    Rect local = shape.local;
    // The texture was painted at the rounded size; stretch it to the exact box.
    const float kx = w / std::max(1.0f, std::round(w)), ky = h / std::max(1.0f, std::round(h));
    // A box 100.4 wide uses a texture painted at 100, so kx is 1.004; the margins around the shape
    // stretch by the same factor.
    local = {local.x * kx, local.y * ky, local.width * kx, local.height * ky};
    painter.DrawTexture(shape.texture, local, {0, 0, 1, 1}, tint);
}

void DrawRadial(GuiPainter& painter, TextureHandle tex, Rect uv, float w, float h, float amount, bool clockwise,
                Color tint) {
    // A fan of thin triangles from the centre, starting at the top, reaching the box's edge.
    const Vector2 c{w * 0.5f, h * 0.5f};
    // A full circle takes 48 steps of 7.5 degrees and a quarter takes 12; a tiny amount still gets
    // two.
    const int steps = std::max(2, int(std::ceil(amount * 48)));
    auto at = [&](float f) {
        // Angle 0 points up, as y grows downwards here; the sign sets the direction of the sweep.
        const float ang = (clockwise ? 1.0f : -1.0f) * f * amount * 2 * std::numbers::pi_v<float>;
        const float dx = std::sin(ang), dy = -std::cos(ang);
        // Dividing by the larger part moves the point from a circle out to a square, which the
        // centre's coordinates then stretch to the box. At 45 degrees clockwise this gives (1,
        // -1), the top right corner. Sine and cosine are never both zero, so the division holds.
        const float k = 1.0f / std::max(std::fabs(dx), std::fabs(dy));
        return Vector2{c.x + dx * k * c.x, c.y + dy * k * c.y};
    };
    for (int i = 0; i < steps; ++i) {
        const Vector2 p[3] = {c, at(float(i) / steps), at(float(i + 1) / steps)};
        Vector2 t[3];
        for (int k = 0; k < 3; ++k) t[k] = {uv.x + p[k].x / w * uv.width, uv.y + p[k].y / h * uv.height};
        painter.DrawTriangle(tex, p, t, tint);
    }
}

}  // namespace

// ---- PaintedShapeSlot ----

const PaintedShape& PaintedShapeSlot::Get(const ShapeStyle& style, int width, int height) {
    // The style is not compared, so whoever changes it must call Release, as both SetShape methods
    // do. A dead texture is painted again even at the same size.
    if (width != width_ || height != height_ || !Textures::IsAlive(shape_.texture.id)) {
        // Held first, then let go: a shape that stays the same is never painted twice.
        PaintedShape next = GuiArt::Shape(style, width, height);
        Release();
        shape_ = std::move(next);
        width_ = width;
        height_ = height;
    }
    return shape_;
}

void PaintedShapeSlot::Release() {
    if (shape_.texture) GuiArt::ReleaseShape(shape_);
    shape_ = {};
    // -1 matches no real size, so the next Get fetches a shape again.
    width_ = height_ = -1;
}

// ---- GImage ----

void GImage::SetTexture(TextureHandle texture) {
    texture_ = texture;
    // Draw prefers a shape to a texture, so an old shape has to go or it would hide the new
    // texture.
    shape_.reset();
    painted_.Release();
}

void GImage::SetShape(const ShapeStyle& style) {
    shape_ = std::make_unique<ShapeStyle>(style);
    painted_.Release();
    texture_ = {};
}

TextureHandle GImage::texture() const { return texture_; }

void GImage::Draw(GuiPainter& painter, float parentAlpha) const {
    Color tint = color;
    tint.a *= parentAlpha;
    if (fillMethod != FillMethod::None && fillAmount <= 0) return;
    TextureHandle tex = texture_;
    Rect box{0, 0, width_, height_};
    if (shape_) {
        // At full fill the whole painted texture is drawn, shadow included.
        if (fillMethod == FillMethod::None || fillAmount >= 1) {
            DrawShape(painter, *shape_, width_, height_, tint, painted_);
            return;
        }
        // A partly filled shape is drawn from its painted texture without the shadow margins.
        const PaintedShape& shape = ShapeFor(*shape_, width_, height_, painted_);
        tex = shape.texture;
        // The texture reaches beyond the box by its margins, so local.x is negative. With x = -10
        // and width 120 around a box 100 wide, u0 is 0.083 and uw is 0.833, which is just the box.
        const float u0 = -shape.local.x / shape.local.width, v0 = -shape.local.y / shape.local.height;
        const float uw = width_ / shape.local.width, vh = height_ / shape.local.height;
        const Rect uv{u0, v0, uw, vh};
        if (fillMethod == FillMethod::Radial360) {
            DrawRadial(painter, tex, uv, width_, height_, std::clamp(fillAmount, 0.0f, 1.0f), fillClockwise, tint);
            return;
        }
        const float a = std::clamp(fillAmount, 0.0f, 1.0f);
        Rect part = box, puv = uv;
        // Box and texture are cut by the same share, so the picture is cropped and not squeezed.
        // With fillFromEnd both start further in: a width of 100 at 0.3 covers 70 to 100.
        if (fillMethod == FillMethod::Horizontal) {
            part.width *= a;
            puv.width *= a;
            if (fillFromEnd) {
                part.x = width_ - part.width;
                puv.x = uv.x + uv.width - puv.width;
            }
        } else {
            part.height *= a;
            puv.height *= a;
            if (fillFromEnd) {
                part.y = height_ - part.height;
                puv.y = uv.y + uv.height - puv.height;
            }
        }
        painter.DrawTexture(tex, part, puv, tint);
        return;
    }
    if (!tex) return;
    // A loaded texture has no margins, so its coordinates run from 0 to 1 and the share can be
    // used directly.
    const float a = std::clamp(fillAmount, 0.0f, 1.0f);
    switch (fillMethod) {
        case FillMethod::None: painter.DrawTexture(tex, box, {0, 0, 1, 1}, tint); break;
        case FillMethod::Horizontal:
            painter.DrawTexture(tex, {fillFromEnd ? width_ * (1 - a) : 0, 0, width_ * a, height_},
                                {fillFromEnd ? 1 - a : 0, 0, a, 1}, tint);
            break;
        case FillMethod::Vertical:
            painter.DrawTexture(tex, {0, fillFromEnd ? height_ * (1 - a) : 0, width_, height_ * a},
                                {0, fillFromEnd ? 1 - a : 0, 1, a}, tint);
            break;
        case FillMethod::Radial360: {
            DrawRadial(painter, tex, {0, 0, 1, 1}, width_, height_, a, fillClockwise, tint);
            break;
        }
    }
}

void GImage::Setup(const nlohmann::json& design, UIPackage& package) {
    color = GuiColor(design.value("color", nlohmann::json()), color);
    if (const nlohmann::json* style = StyleOf(design, package)) SetShape(ShapeStyle::FromJson(*style));
    // A source is tried as a package URL, then as an item of this package, then as a sprite path.
    // It is read after the style, and SetTexture drops the shape, so a source that matches
    // replaces the style.
    if (auto it = design.find("src"); it != design.end() && it->is_string()) {
        const std::string src = it->get<std::string>();
        std::string pkg, item;
        if (UIPackage::SplitURL(src, pkg, item)) {
            SetTexture(UIPackage::GetImage(src));
        } else if (package.HasItem(src)) {
            SetTexture(UIPackage::GetImage("ui://" + package.name() + "/" + src));
        } else if (auto sprite = Sprites::Load(src)) {
            SetTexture(sprite->texture);
        }
        // Only an image with no size of its own takes the texture's.
        if (texture_ && width_ == 0 && height_ == 0) SetSize(float(texture_.width), float(texture_.height));
    }
    const std::string fill = GuiValue<std::string>(design, "fill", "");
    fillMethod = fill == "horizontal" ? FillMethod::Horizontal
                 : fill == "vertical" ? FillMethod::Vertical
                 : fill == "radial"   ? FillMethod::Radial360
                                      : FillMethod::None;
    fillAmount = GuiValue(design, "fillAmount", fillAmount);
    fillFromEnd = GuiValue(design, "fillFromEnd", fillFromEnd);
    fillClockwise = GuiValue(design, "clockwise", fillClockwise);
}

// ---- GGraph ----

GGraph::~GGraph() {
    // The graph does not own the hosted object, so it hides it without destroying it, and then
    // takes itself off the root's list of hosts.
    HideNative();
    GRoot::RegisterNativeHost(this, false);
}

void GGraph::SetShape(const ShapeStyle& style) {
    shape_ = std::make_unique<ShapeStyle>(style);
    painted_.Release();
}

void GGraph::ClearShape() {
    shape_.reset();
    painted_.Release();
}

void GGraph::SetNativeObject(GameObject* object) {
    if (object == nativeObject()) return;
    // Hides the previous object while the handle still points to it.
    HideNative();
    native_ = GameObjectRef(object);
    GRoot::RegisterNativeHost(this, object != nullptr);
    if (object) {
        object->SetLayerRecursively(GRoot::kLayer);
        object->SetActive(false);  // shown by the next sync while the graph is on the root
    }
}

// The owner may destroy the object at any time; the handle then gives nullptr.
GameObject* GGraph::nativeObject() const { return native_.Get(); }

namespace {
// The whole subtree gets the same order, which keeps all its parts between the same two GUI
// layers.
void SetOrderRecursively(GameObject* obj, int order) {
    if (auto* r = obj->GetComponent<Renderable>()) r->sortingOrder = order;
    for (size_t i = 0; i < obj->childCount(); ++i) SetOrderRecursively(obj->GetChild(i), order);
}
}  // namespace

void GGraph::SyncNative(int sortingOrder) {
    GameObject* obj = nativeObject();
    if (!obj) return;
    const Vector2 c = LocalToGlobal({width_ * 0.5f, height_ * 0.5f});
    // A second point one local pixel to the right measures the scale of the graph and its parents
    // together: if it lands 2 design pixels away, k is 2.
    const Vector2 e = LocalToGlobal({width_ * 0.5f + 1, height_ * 0.5f});
    const float k = Vector2::Distance(c, e);  // design pixels per local pixel
    const Vector3 keepZ = obj->localPosition();
    // Without a parent, the local position and scale set below are also the world's.
    obj->SetParent(nullptr);
    // GUI y grows downwards and scene y upwards, hence the minus: the design point (200, 100)
    // becomes (2, -1). The depth stays as it was.
    obj->SetLocalPosition({c.x * 0.01f, -c.y * 0.01f, keepZ.z});
    // A skeleton draws 100 of its pixels per unit; one design pixel is 0.01 units.
    const float sx = scaleX_ < 0 ? -1.0f : 1.0f;
    // k is a distance and cannot be negative, so the sign of scaleX_ is what keeps a mirrored
    // graph mirrored.
    obj->SetLocalScale({k * sx * nativeScale.x, k * nativeScale.y, 1});
    obj->SetActive(true);
    SetOrderRecursively(obj, sortingOrder);
}

void GGraph::HideNative() {
    // The handle is kept, so a later SyncNative shows the object again.
    if (GameObject* obj = nativeObject()) obj->SetActive(false);
}

void GGraph::Draw(GuiPainter& painter, float parentAlpha) const {
    if (shape_) DrawShape(painter, *shape_, width_, height_, Color{1, 1, 1, parentAlpha}, painted_);
    // The hosted object draws at the order between these two (GRoot::SyncNatives).
    if (nativeObject()) painter.sortingOrder += 2;
}

void GGraph::Setup(const nlohmann::json& design, UIPackage& package) {
    // A style wins over a bare fill, which stands for a plain rectangle in one colour.
    if (const nlohmann::json* style = StyleOf(design, package)) SetShape(ShapeStyle::FromJson(*style));
    else if (auto it = design.find("fill"); it != design.end()) {
        ShapeStyle s;
        s.kind = ShapeStyle::Kind::Rect;
        s.fillTop = s.fillBottom = GuiColor(*it);
        SetShape(s);
    }
}
