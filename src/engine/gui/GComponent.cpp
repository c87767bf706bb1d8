/*
 * Implements the GUI's containers, which own an ordered list of children plus controllers and
 * transitions, and builds labels, buttons and progress bars on top of them. Setup reads a JSON
 * design in a fixed order: controllers, children with their gears, then transitions. Changing a
 * controller's page applies the gears of its owner's children, which is how a button shows its
 * state. Drawing walks the children forwards and hit testing walks them backwards, so the child
 * drawn last is touched first.
 */
#include <algorithm>
#include <cmath>

#include "engine/EngineLog.h"
#include "engine/Time.h"
#include "engine/gui/Gui.h"
#include "engine/gui/GuiJson.h"
#include "engine/gui/GuiPainter.h"

// ---- GComponent ----

GComponent::GComponent() = default;

GComponent::~GComponent() {
    // Children go first: their destructors may still look at this component's controllers.
    for (GObject* c : children_) {
        // With the link cut, the child's destructor cannot reach this list through its parent
        // while the loop is walking it.
        c->parent_ = nullptr;
        delete c;
    }
    children_.clear();
}

GObject* GComponent::AddChild(GObject* child) { return AddChildAt(child, numChildren()); }

void GComponent::OnSizeChanged() {
    for (GObject* c : children_)
        if (c->stretch) c->SetSize(width_, height_);
}

// Takes ownership of the child and gives it back for chaining. The index is clamped: a negative
// one puts the child first, a too large one last.
GObject* GComponent::AddChildAt(GObject* child, int index) {
    if (!child || child == this) return child;
    // A child already here only changes place; inserting it again would list it twice and later
    // delete it twice.
    if (child->parent_ == this) {
        SetChildIndex(child, index);
        return child;
    }
    if (child->parent_) child->parent_->RemoveChild(child, false);
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    return child;
}

// Without dispose the caller takes over ownership. A pointer that is not a child of this component
// is left untouched.
void GComponent::RemoveChild(GObject* child, bool dispose) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    child->parent_ = nullptr;
    // The object a graph hosts is a scene object outside the GUI tree, so taking the graph out
    // does not hide it by itself.
    if (auto* g = dynamic_cast<GGraph*>(child)) g->HideNative();
    if (dispose) delete child;
}

void GComponent::RemoveChildren(bool dispose) {
    while (!children_.empty()) RemoveChild(children_.back(), dispose);
}

GObject* GComponent::GetChildAt(int index) const {
    return index >= 0 && index < numChildren() ? children_[size_t(index)] : nullptr;
}

int GComponent::GetChildIndex(const GObject* child) const {
    auto it = std::find(children_.begin(), children_.end(), child);
    return it == children_.end() ? -1 : int(it - children_.begin());
}

void GComponent::SetChildIndex(GObject* child, int index) {
    const int cur = GetChildIndex(child);
    if (cur < 0) return;
    children_.erase(children_.begin() + cur);
    // The index counts places after the child has been taken out: in A B C, moving A to 1 gives B
    // A C.
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, child);
}

// Searches direct children only; of several with the same name the first in the list wins.
GObject* GComponent::GetChild(std::string_view wanted) const {
    for (GObject* c : children_)
        if (c->name == wanted) return c;
    return nullptr;
}

GObject* GComponent::GetChildInGroup(std::string_view wanted, std::string_view wantedGroup) const {
    for (GObject* c : children_)
        if (c->name == wanted && c->group == wantedGroup) return c;
    return nullptr;
}

Controller* GComponent::GetController(std::string_view wanted) const {
    for (const auto& c : controllers_)
        if (c->name() == wanted) return c.get();
    return nullptr;
}

Transition* GComponent::GetTransition(std::string_view wanted) const {
    for (const auto& t : transitions_)
        if (t->name() == wanted) return t.get();
    return nullptr;
}

Controller* GComponent::AddController(const std::string& controllerName, std::vector<std::string> pages) {
    controllers_.push_back(std::make_unique<Controller>(this, controllerName, std::move(pages)));
    return controllers_.back().get();
}

Transition* GComponent::AddTransition(const std::string& transitionName) {
    transitions_.push_back(std::make_unique<Transition>(this, transitionName));
    return transitions_.back().get();
}

void GComponent::Draw(GuiPainter& painter, float parentAlpha) const {
    if (clipChildren) painter.PushClip({0, 0, width_, height_});
    for (const GObject* c : children_) {
        // Skips the child's whole subtree as well.
        if (!c->visible() || c->alpha() <= 0.001f) continue;
        float m[6];
        c->LocalMatrix(m);
        painter.PushTransform(m);
        // Gray passes down the tree: inside a grayed component a child stays gray whatever its own
        // flag says. The old value is put back so that the next sibling is not affected.
        const bool wasGray = painter.grayed;
        painter.grayed = wasGray || c->grayed();
        // Alpha multiplies on the way down: 0.5 inside 0.5 draws at 0.25.
        c->Draw(painter, parentAlpha * c->alpha());
        painter.grayed = wasGray;
        painter.PopTransform();
    }
    if (clipChildren) painter.PopClip();
}

void GComponent::ReleasePaintedShapes() {
    for (GObject* c : children_) c->ReleasePaintedShapes();
}

// A component that is not opaque never counts as hit on its own area, so touches pass through the
// gaps between its children.
bool GComponent::HitTest(Vector2 local) const { return opaque && GObject::HitTest(local); }

void GComponent::Update(float dt) {
    // Both clocks are handed over, so that a transition can follow the time scale or ignore it.
    for (size_t i = 0; i < transitions_.size(); ++i)
        transitions_[i]->Advance(Time::deltaTime(), Time::unscaledDeltaTime());
    // By index: an update may add or remove children (a list filling itself, a tip ending).
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->Update(dt);
}

GObject* GComponent::HitChild(Vector2 local) { return HitChildImpl(local, false); }

// Finds the topmost, deepest child that takes a touch, or nullptr. Once a component on the way
// down wants touches, ancestorWants makes descendants without handlers count too, such as a plain
// image inside a button.
GObject* GComponent::HitChildImpl(Vector2 local, bool ancestorWants) {
    // The base test is called on purpose: clipping cuts children off at the box whether or not the
    // component is opaque, which the override would mix in.
    if (clipChildren && !GObject::HitTest(local)) return nullptr;
    const bool wants = ancestorWants || WantsTouch();
    for (int i = numChildren() - 1; i >= 0; --i) {
        GObject* c = children_[size_t(i)];
        if (!c->visible() || !c->touchable()) continue;
        float m[6], inv[6];
        c->LocalMatrix(m);
        // A matrix without an inverse, as with a scale of zero, leaves no area to touch.
        if (!GuiInvert(m, inv)) continue;
        const Vector2 p = GuiApply(inv, local);
        if (auto* comp = dynamic_cast<GComponent*>(c)) {
            if (GObject* hit = comp->HitChildImpl(p, wants)) return hit;
            // The component's own area comes after its children, which lie on top of it.
            if (comp->HitTest(p) && (comp->WantsTouch() || wants)) return comp;
        } else if (c->HitTest(p) && (c->WantsTouch() || wants)) {
            return c;
        }
    }
    return nullptr;
}

bool GObject::WantsTouch() const { return !onClick.empty() || !onTouchBegin.empty(); }

// An opaque component takes touches even without handlers and so keeps them from what lies beneath
// it.
bool GComponent::WantsTouch() const { return opaque || GObject::WantsTouch(); }

void GComponent::Setup(const nlohmann::json& d, UIPackage& package) {
    opaque = GuiValue(d, "opaque", opaque);
    clipChildren = GuiValue(d, "clip", clipChildren);
    // Controllers have to exist before the children, because SetupGears looks them up by name.
    if (auto it = d.find("controllers"); it != d.end() && it->is_array()) {
        for (const auto& c : *it) {
            Controller* ctrl = AddController(c.value("name", ""), c.value("pages", std::vector<std::string>{}));
            ctrl->SetSelectedIndex(c.value("selected", 0));
        }
    }
    if (auto it = d.find("children"); it != d.end() && it->is_array()) {
        for (const auto& entry : *it) {
            GObject* child = package.BuildChild(entry);
            if (!child) continue;
            AddChild(child);
            // OnSizeChanged fits only the children present when it runs, so a newly added one has
            // to be fitted here.
            if (child->stretch) child->SetSize(width_, height_);
            SetupGears(child, entry);
        }
    }
    if (auto it = d.find("transitions"); it != d.end() && it->is_array()) {
        for (const auto& t : *it) {
            Transition* tr = AddTransition(t.value("name", ""));
            tr->followTimeScale = t.value("followTimeScale", false);
            tr->autoPlay = t.value("autoPlay", false);
            tr->autoPlayTimes = t.value("times", 1);
            for (const auto& item : t.value("items", nlohmann::json::array())) tr->AddItem(Transition::ParseItem(item));
        }
    }
    // Playing starts last, when the children and all transitions are in place.
    for (const auto& t : transitions_)
        if (t->autoPlay) t->Play(nullptr, t->autoPlayTimes);
}

void GComponent::SetupGears(GObject* child, const nlohmann::json& entry) {
    // An entry such as {"tab": [0, 2]} ties the child to pages 0 and 2 of the controller "tab".
    if (auto it = entry.find("visibleOn"); it != entry.end() && it->is_object()) {
        for (const auto& [ctrlName, pages] : it->items()) {
            if (Controller* ctrl = GetController(ctrlName)) child->SetVisibleGear(ctrl, pages.get<std::vector<int>>());
            else EngineLog::Warning("gui: " + child->name + " shows on pages of a missing controller " + ctrlName);
        }
    }
    if (auto it = entry.find("xyOn"); it != entry.end() && it->is_object()) {
        for (const auto& [ctrlName, pages] : it->items()) {
            Controller* ctrl = GetController(ctrlName);
            if (!ctrl) continue;
            // With three pages and {"1": [10, 20]}, page 1 gets (10, 20). emplace leaves that
            // entry alone and fills pages 0 and 2 with the child's current position. The keys must
            // be numbers, since std::stoi throws on other text.
            std::map<int, Vector2> positions;
            for (const auto& [page, xy] : pages.items()) positions[std::stoi(page)] = GuiPair(xy);
            // Pages without a position keep the designed one.
            for (int p = 0; p < ctrl->pageCount(); ++p) positions.emplace(p, child->position());
            child->SetPositionGear(ctrl, std::move(positions));
        }
    }
}

// Applies what one placed entry changes about the component's design, here the selected pages.
// Names of controllers that do not exist are ignored.
void GComponent::SetupOverrides(const nlohmann::json& entry, UIPackage&) {
    if (auto it = entry.find("pages"); it != entry.end() && it->is_object()) {
        for (const auto& [controllerName, page] : it->items())
            if (Controller* c = GetController(controllerName)) c->SetSelectedIndex(page.get<int>());
    }
}

// ---- Controller ----

Controller::Controller(GComponent* owner, std::string name, std::vector<std::string> pages)
    : owner_(owner), name_(std::move(name)), pages_(std::move(pages)) {}

void Controller::SetSelectedIndex(int index) {
    // An index out of range or already selected changes nothing, so gears and onChanged run only
    // on a real change.
    if (index < 0 || index >= pageCount() || index == selected_) return;
    selected_ = index;
    // selected_ is already set, so gears see the new page. They must not add or remove children of
    // the owner, as this loop walks the list directly; onChanged runs after the loop.
    for (GObject* c : owner_->children_) c->ApplyGears(this);
    if (onChanged) onChanged(*this);
}

const std::string& Controller::selectedPage() const {
    // The result is a reference, so the case without a page needs a string that outlives the call.
    static const std::string none;
    return selected_ >= 0 && selected_ < pageCount() ? pages_[size_t(selected_)] : none;
}

void Controller::SetSelectedPage(std::string_view page) {
    const int i = PageIndex(page);
    // An unknown page name leaves the selection as it is.
    if (i >= 0) SetSelectedIndex(i);
}

int Controller::PageIndex(std::string_view page) const {
    for (int i = 0; i < pageCount(); ++i)
        if (pages_[size_t(i)] == page) return i;
    return -1;
}

// ---- GLabel ----

GTextField* GLabel::titleField() const { return GetChildAs<GTextField>("title"); }

// A label stores no text itself: title and icon live in the children named "title" and "icon". If
// a design lacks them, the getters give an empty string and the setters do nothing.
std::string GLabel::title() const {
    const GTextField* t = titleField();
    return t ? t->text() : std::string();
}

void GLabel::SetTitle(const std::string& text) {
    if (GTextField* t = titleField()) t->SetText(text);
}

std::string GLabel::icon() const {
    const auto* l = GetChildAs<GLoader>("icon");
    return l ? l->url() : std::string();
}

void GLabel::SetIcon(const std::string& url) {
    if (auto* l = GetChildAs<GLoader>("icon")) l->SetURL(url);
}

void GLabel::Setup(const nlohmann::json& d, UIPackage& package) {
    // The base goes first because it creates the children that SetTitle and SetIcon look for. Keys
    // that are absent leave the child's own text or icon in place.
    GComponent::Setup(d, package);
    if (d.contains("title")) SetTitle(GuiValue<std::string>(d, "title", ""));
    if (d.contains("icon")) SetIcon(GuiValue<std::string>(d, "icon", ""));
}

void GLabel::SetupOverrides(const nlohmann::json& entry, UIPackage& package) {
    GComponent::SetupOverrides(entry, package);
    if (entry.contains("title")) SetTitle(GuiValue<std::string>(entry, "title", ""));
    if (entry.contains("icon")) SetIcon(GuiValue<std::string>(entry, "icon", ""));
}

// ---- GButton ----

GButton::GButton() {
    SetPivot(0.5f, 0.5f);
    // These handlers also make WantsTouch true, so a touch on any touchable child of the button
    // finds a target.
    onTouchBegin.Add([this] {
        down_ = true;
        UpdateState();
    });
    onTouchEnd.Add([this] {
        down_ = false;
        UpdateState();
    });
    onClick.Add([this] {
        if (soundEnabled) GRoot::I().PlaySound(sound.empty() ? GRoot::I().buttonSound : sound);
        if (!changeStateOnClick) return;
        // A click toggles a check button but can only switch a radio button on.
        if (mode == ButtonMode::Check) SetSelected(!selected_);
        else if (mode == ButtonMode::Radio) SetSelected(true);
    });
}

void GButton::SetSelected(bool s) {
    // A common button has no selected state, so the mode must be set before the selection; Setup
    // and SetupOverrides keep that order.
    if (mode == ButtonMode::Common) return;
    selected_ = s;
    UpdateState();
}

void GButton::UpdateState() {
    Controller* c = GetController("button");
    if (!c) return;
    // Pages that a design leaves out have a fallback: pressed and selected without "selectedDown"
    // shows "selected", and pressed without "down" shows "up".
    const char* page = selected_ ? (down_ && c->PageIndex("selectedDown") >= 0 ? "selectedDown" : "selected")
                                 : (down_ ? "down" : "up");
    if (c->PageIndex(page) < 0) page = selected_ ? "selected" : "up";
    c->SetSelectedPage(page);
}

void GButton::Draw(GuiPainter& painter, float parentAlpha) const {
    if (!down_ || downScale == 1.0f) {
        GComponent::Draw(painter, parentAlpha);
        return;
    }
    // Pressed: shrink about the centre.
    const float cx = width_ * 0.5f, cy = height_ * 0.5f;
    // The shift keeps the centre in place: at width 100 and downScale 0.9, x = 50 becomes 45 + 5 =
    // 50. Only the drawing shrinks; hit testing works from LocalMatrix and keeps the full area.
    const float m[6] = {downScale, 0, 0, downScale, cx - cx * downScale, cy - cy * downScale};
    painter.PushTransform(m);
    GComponent::Draw(painter, parentAlpha);
    painter.PopTransform();
}

void GButton::Setup(const nlohmann::json& d, UIPackage& package) {
    GLabel::Setup(d, package);
    const std::string m = GuiValue<std::string>(d, "mode", "common");
    // Any other text means a common button.
    mode = m == "check" ? ButtonMode::Check : m == "radio" ? ButtonMode::Radio : ButtonMode::Common;
    sound = GuiValue(d, "sound", sound);
    downScale = GuiValue(d, "downScale", downScale);
    if (d.contains("selected")) SetSelected(GuiValue(d, "selected", false));
}

void GButton::SetupOverrides(const nlohmann::json& entry, UIPackage& package) {
    GLabel::SetupOverrides(entry, package);
    // Checked for presence first, or an entry without a mode would turn a check or radio button
    // into a common one.
    if (entry.contains("mode")) {
        const std::string m = GuiValue<std::string>(entry, "mode", "common");
        mode = m == "check" ? ButtonMode::Check : m == "radio" ? ButtonMode::Radio : ButtonMode::Common;
    }
    if (entry.contains("selected")) SetSelected(GuiValue(entry, "selected", false));
}

// Setup updates the state only when "selected" is given, so the starting page is chosen here.
void GButton::OnConstruct() { UpdateState(); }

// ---- GProgressBar ----

void GProgressBar::SetValue(float v) {
    value_ = v;
    // Ends a running tween, whose next Update would otherwise overwrite the value.
    tweenDuration_ = 0;
    Refresh();
}

void GProgressBar::TweenValue(float v, float duration) {
    if (duration <= 0) {
        SetValue(v);
        return;
    }
    // Starting from the current value lets a new tween take over from a running one without a
    // jump.
    tweenFrom_ = value_;
    tweenTo_ = v;
    tweenTime_ = 0;
    tweenDuration_ = duration;
}

void GProgressBar::Update(float dt) {
    GComponent::Update(dt);
    if (tweenDuration_ <= 0) return;
    tweenTime_ += dt;
    // A long frame is held at t = 1, where the tween ends.
    const float t = std::min(1.0f, tweenTime_ / tweenDuration_);
    value_ = tweenFrom_ + (tweenTo_ - tweenFrom_) * EaseValue(kDefaultEase, t);
    if (t >= 1) tweenDuration_ = 0;
    Refresh();
}

void GProgressBar::Refresh() {
    const float range = max - min;
    // With min 0, max 200 and value 50 the share is 0.25. An empty or reversed range gives 0
    // instead of a division by zero.
    const float f = range > 0 ? std::clamp((value_ - min) / range, 0.0f, 1.0f) : 0.0f;
    if (GObject* bar = GetChild("bar")) {
        auto* img = dynamic_cast<GImage*>(bar);
        // An image with a fill method keeps its size and is cut off when drawn; any other bar is
        // resized.
        if (img && img->fillMethod != FillMethod::None) img->fillAmount = f;
        else {
            // A negative value means the full width is not known yet. It has to be read before the
            // first resize, since each later width is a share of it.
            if (barWidth_ < 0) barWidth_ = bar->width();
            bar->SetSize(std::round(barWidth_ * f), bar->height());
            bar->SetVisible(f > 0);
        }
    }
    if (showPercent) {
        if (auto* t = GetChildAs<GTextField>("title")) t->SetText(std::to_string(int(std::lround(f * 100))) + "%");
    }
}

void GProgressBar::Setup(const nlohmann::json& d, UIPackage& package) {
    GComponent::Setup(d, package);
    min = GuiValue(d, "min", min);
    max = GuiValue(d, "max", max);
    showPercent = GuiValue(d, "showPercent", showPercent);
    // Stored without a Refresh, which OnConstruct does after it has read the bar's full width.
    value_ = GuiValue(d, "value", value_);
}

void GProgressBar::OnConstruct() {
    // Must come before Refresh: a bar 200 wide at half value would otherwise be remembered as 100.
    if (GObject* bar = GetChild("bar")) barWidth_ = bar->width();
    Refresh();
}
