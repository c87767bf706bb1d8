/*
 * Holds the base behaviour of GUI objects: transforms, conversion between local, root and screen
 * coordinates, stage and visibility checks, and gears that tie visibility or position to a
 * controller's page. It also has the listener list behind GUI events and helpers that read
 * colours, pairs and eases from JSON. LocalMatrix is the basis of the coordinate conversions,
 * which chain it through the parents up to the root. Destruction tells GRoot to drop its pointers
 * to the object.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Screen.h"
#include "engine/gui/Gui.h"
#include "engine/gui/GuiJson.h"
#include "engine/gui/GuiPainter.h"

namespace {
int64_t g_liveObjects = 0;
}

int64_t GObjectCount() { return g_liveObjects; }

// ---- EventListener ----

int EventListener::Add(EventCallback0 cb) {
    // An entry holds one of the two callback kinds, and the returned id is what Remove needs.
    entries_.push_back({nextId_, std::move(cb), nullptr});
    return nextId_++;
}

int EventListener::Add(EventCallback1 cb) {
    entries_.push_back({nextId_, nullptr, std::move(cb)});
    return nextId_++;
}

void EventListener::Remove(int id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

void EventListener::Clear() { entries_.clear(); }

void EventListener::Call(EventContext& context) const {
    // A copy: a listener may add or remove listeners, or close the window that owns this list.
    const std::vector<Entry> snapshot = entries_;
    // Only the snapshot is used from here on, so a listener removed by an earlier one still runs
    // in this call.
    for (const Entry& e : snapshot) {
        if (e.cb0) e.cb0();
        else if (e.cb1) e.cb1(context);
    }
}

// ---- Colour and value helpers ----

Color GuiColor(const nlohmann::json& j, Color fallback) {
    // Array components are used as given, while hex pairs are divided by 255: "#FF8000" gives
    // about (1, 0.5, 0, 1). Alpha is 1 when left out.
    if (j.is_array() && j.size() >= 3) {
        return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() > 3 ? j[3].get<float>() : 1.0f};
    }
    if (!j.is_string()) return fallback;
    std::string s = j.get<std::string>();
    if (!s.empty() && s[0] == '#') s.erase(0, 1);
    if (s.size() != 6 && s.size() != 8) return fallback;
    auto hex = [&](int i) { return float(std::stoi(s.substr(size_t(i), 2), nullptr, 16)) / 255.0f; };
    // stoi throws when a pair does not start as a hex number, which then yields the fallback.
    try {
        return {hex(0), hex(2), hex(4), s.size() == 8 ? hex(6) : 1.0f};
    } catch (const std::exception&) {
        return fallback;
    }
}

Vector2 GuiPair(const nlohmann::json& j, Vector2 fallback) {
    if (j.is_array() && j.size() >= 2 && j[0].is_number() && j[1].is_number())
        return {j[0].get<float>(), j[1].get<float>()};
    // A single number fills both components, so 5 gives (5, 5).
    if (j.is_number()) return {j.get<float>(), j.get<float>()};
    return fallback;
}

Ease GuiEase(const std::string& name) {
    static const std::pair<const char*, Ease> names[] = {
        {"Linear", Ease::Linear},     {"InSine", Ease::InSine},   {"OutSine", Ease::OutSine},
        {"OutQuad", Ease::OutQuad},   {"InQuart", Ease::InQuart}, {"InQuint", Ease::InQuint},
        {"OutQuint", Ease::OutQuint}, {"InExpo", Ease::InExpo},   {"OutExpo", Ease::OutExpo},
        {"OutBack", Ease::OutBack},
    };
    for (const auto& [n, e] : names)
        if (name == n) return e;
    // Names are matched exactly, including case; an unknown one gets the default ease.
    return kDefaultEase;
}

// ---- GObject ----

GObject::GObject() { ++g_liveObjects; }

GObject::~GObject() {
    --g_liveObjects;
    // The root must not keep pointing at a pressed or focused object that is gone.
    if (GRoot::exists() && this != &GRoot::I()) {
        // GRoot::Destroy clears its global pointer before deleting the root, so objects freed with
        // the root skip this block. Otherwise ForgetObject nulls presses and the bubbling path,
        // which lets a listener delete objects in the middle of an event.
        GRoot& root = GRoot::I();
        if (root.focus() == this) root.SetFocus(nullptr);
        root.ForgetObject(this);
    }
}

void GObject::SetXY(float x, float y) {
    x_ = x;
    y_ = y;
}

void GObject::SetSize(float w, float h) {
    // OnSizeChanged runs only on a real change.
    if (w == width_ && h == height_) return;
    width_ = w;
    height_ = h;
    OnSizeChanged();
}

void GObject::SetScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
}

void GObject::SetRotation(float degrees) { rotation_ = degrees; }

void GObject::SetPivot(float px, float py) { pivot_ = {px, py}; }

void GObject::Center() {
    const float pw = parent_ ? parent_->width() : GRoot::kWidth;
    const float ph = parent_ ? parent_->height() : GRoot::kHeight;
    // Rounded to whole design pixels: a width of 101 in 400 gives 150, not 149.5.
    SetXY(std::round((pw - width_) * 0.5f), std::round((ph - height_) * 0.5f));
}

void GObject::SetSortingOrder(int order) {
    if (sortingOrder_ == order) return;
    sortingOrder_ = order;
    // Only direct children of the root are sorted again; elsewhere the value is just stored.
    if (parent_ && GRoot::exists() && parent_ == &GRoot::I()) GRoot::I().SortWindows();
}

bool GObject::onStage() const {
    if (!GRoot::exists()) return false;
    const GObject* root = &GRoot::I();
    for (const GObject* o = this; o; o = o->parent_)
        if (o == root) return true;
    return false;
}

// Looks at the visible flags of the object and its ancestors, not at alpha or whether it is on
// stage.
bool GObject::visibleInHierarchy() const {
    for (const GObject* o = this; o; o = o->parent_)
        if (!o->visible_) return false;
    return true;
}

// Detaches without freeing, so the caller must keep hold of the object or delete it.
void GObject::RemoveFromParent() {
    if (parent_) parent_->RemoveChild(this, false);
}

// The counterpart that ends the object's life; do not use the pointer afterwards.
void GObject::Dispose() {
    if (parent_) parent_->RemoveChild(this, true);
    else delete this;
}

void GObject::LocalMatrix(float m[6]) const {
    // translate(x + pivot) * rotate * scale * translate(-pivot)
    const float px = pivot_.x * width_, py = pivot_.y * height_;
    const float rad = rotation_ * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    m[0] = cs * scaleX_;
    m[1] = sn * scaleX_;
    m[2] = -sn * scaleY_;
    m[3] = cs * scaleY_;
    // Keeps the pivot point fixed under scale and rotation. At x = 0, width 100, pivot 0.5 and
    // scale 2, this is 50 - 100 = -50, so the object spans -50 to 150 and its middle stays at 50.
    m[4] = x_ + px - (m[0] * px + m[2] * py);
    m[5] = y_ + py - (m[1] * px + m[3] * py);
    if (parent_) {
        // Children of a scrolled component move with its content.
        const Vector2 o = parent_->childOrigin();
        m[4] += o.x;
        m[5] += o.y;
    }
}

namespace {
void ToGlobalMatrix(const GObject* o, float out[6]) {
    float m[6] = {1, 0, 0, 1, 0, 0};
    for (; o; o = o->parent()) {
        // Stopping before the root makes "global" mean root design pixels. A detached object ends
        // at its topmost ancestor instead.
        if (GRoot::exists() && o == &GRoot::I()) break;
        float l[6];
        o->LocalMatrix(l);
        GuiMul(l, m, m);
    }
    std::copy(m, m + 6, out);
}
}  // namespace

Vector2 GObject::LocalToGlobal(Vector2 local) const {
    float m[6];
    ToGlobalMatrix(this, m);
    return GuiApply(m, local);
}

Vector2 GObject::GlobalToLocal(Vector2 global) const {
    float m[6], inv[6];
    ToGlobalMatrix(this, m);
    // A zero scale has no inverse; the result is then (0, 0).
    if (!GuiInvert(m, inv)) return {};
    return GuiApply(inv, global);
}

Rect GObject::LocalToGlobalRect(Rect r) const {
    // All four corners are needed because of rotation: the result is the upright box around them,
    // so 100 by 50 turned by 90 degrees gives 50 by 100.
    const Vector2 p[4] = {LocalToGlobal({r.x, r.y}), LocalToGlobal({r.xMax(), r.y}), LocalToGlobal({r.x, r.yMax()}),
                          LocalToGlobal({r.xMax(), r.yMax()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const auto& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vector2 GObject::ScreenToRoot(Vector2 s) {
    // Each axis has its own factor, since the screen's aspect may differ from the design's. The
    // minimum of 1 avoids dividing by a zero screen size.
    const float k = GRoot::kWidth / float(std::max(1, Screen::width()));
    const float ky = GRoot::kHeight / float(std::max(1, Screen::height()));
    return {s.x * k, s.y * ky};
}

Vector2 GObject::RootToScreen(Vector2 r) {
    return {r.x * float(Screen::width()) / GRoot::kWidth, r.y * float(Screen::height()) / GRoot::kHeight};
}

void GObject::SetVisibleGear(Controller* ctrl, std::vector<int> pages) {
    // One gear per controller: a new one replaces the old. With a null ctrl nothing is added and
    // all gears are applied again.
    std::erase_if(visibleGears_, [ctrl](const VisibleGear& g) { return g.ctrl == ctrl; });
    if (ctrl) visibleGears_.push_back({ctrl, std::move(pages)});
    ApplyGears(ctrl);
}

void GObject::SetPositionGear(Controller* ctrl, std::map<int, Vector2> positions) {
    std::erase_if(positionGears_, [ctrl](const PositionGear& g) { return g.ctrl == ctrl; });
    if (ctrl) positionGears_.push_back({ctrl, std::move(positions)});
    ApplyGears(ctrl);
}

// A null argument means every controller counts as changed.
void GObject::ApplyGears(const Controller* changed) {
    if (!visibleGears_.empty()) {
        bool show = true;
        bool touched = false;
        for (const auto& g : visibleGears_) {
            touched |= g.ctrl == changed || !changed;
            // All visible gears must agree: with one satisfied and another not listing its
            // controller's page, the object is hidden.
            if (std::find(g.pages.begin(), g.pages.end(), g.ctrl->selectedIndex()) == g.pages.end()) show = false;
        }
        // A change in an unrelated controller leaves visibility set by other code alone.
        if (touched) visible_ = show;
    }
    for (const auto& g : positionGears_) {
        if (changed && g.ctrl != changed) continue;
        auto it = g.positions.find(g.ctrl->selectedIndex());
        // A page without an entry keeps the current position; if several gears apply, the last one
        // wins.
        if (it != g.positions.end()) SetXY(it->second.x, it->second.y);
    }
}

void GObject::Draw(GuiPainter&, float) const {}

bool GObject::HitTest(Vector2 local) const {
    // Right and bottom edges are excluded, so two objects side by side do not both claim the
    // shared border.
    return local.x >= 0 && local.y >= 0 && local.x < width_ && local.y < height_;
}

void GObject::Setup(const nlohmann::json&, UIPackage&) {}

void GObject::SetupOverrides(const nlohmann::json&, UIPackage&) {}
