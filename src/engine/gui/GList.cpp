/*
 * Lays out items in a column, row or grid, scrolls them by wheel, drag, fling or animation, and
 * recycles item objects through a pool. A plain list has one child per item; a virtual one holds
 * children just for the items in view, and itemIndexOfChild_ tells which item each child shows.
 * SetNumItems sets the count and has itemRenderer fill the items. Scrolling goes through
 * SetScrollPos, which clamps and then calls LayoutVirtual to refresh the children. Drag calls set
 * velocity_, which Update carries on as a fling after DragEnd.
 */
#include <algorithm>
#include <cmath>

#include "engine/EngineLog.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/gui/Gui.h"
#include "engine/gui/GuiJson.h"

namespace {
constexpr float kWheelStep = 60;    // design pixels per wheel notch
constexpr float kFriction = 6;      // inertia decay per second
constexpr float kMinVelocity = 20;  // pixels per second at which a fling stops
}  // namespace

GList::~GList() {
    // Pooled objects have no parent, so the list itself must free them.
    for (GObject* p : pool_) delete p;
}

// Reuses a pooled object built from the same URL before building a new one; an empty url means
// defaultItem. Returns null when nothing can be built, and then no child is added.
GObject* GList::AddItemFromPool(const std::string& url) {
    const std::string& want = url.empty() ? defaultItem : url;
    GObject* item = nullptr;
    for (auto it = pool_.begin(); it != pool_.end(); ++it) {
        if ((*it)->resourceURL == want) {
            item = *it;
            pool_.erase(it);
            break;
        }
    }
    if (!item) {
        item = UIPackage::CreateObjectFromURL(want);
        if (!item) return nullptr;
        WireItem(item);
    }
    // The object may have been hidden during its earlier use.
    item->SetVisible(true);
    AddChild(item);
    return item;
}

// Call once per object. The listener stays on while the object is in the pool, so wiring it again
// on reuse would report each click twice.
void GList::WireItem(GObject* item) {
    item->onClick.Add([this, item](EventContext& ctx) { ClickItem(item, ctx); });
}

void GList::RemoveChildToPool(GObject* item) {
    // Ignoring objects that are not children also keeps one object from entering the pool twice.
    if (GetChildIndex(item) < 0) return;
    RemoveChild(item, false);
    pool_.push_back(item);
}

void GList::RemoveChildrenToPool() {
    while (numChildren() > 0) RemoveChildToPool(GetChildAt(numChildren() - 1));
}

int GList::numItems() const { return virtual_ ? numVirtual_ : numChildren(); }

// One way: nothing here turns a virtual list back into a plain one. Present children go to the
// pool, and LayoutVirtual brings objects back as items come into view.
void GList::SetVirtual() {
    if (virtual_) return;
    virtual_ = true;
    clipChildren = true;
    RemoveChildrenToPool();
}

void GList::SetNumItems(int n) {
    n = std::max(0, n);
    if (virtual_) {
        numVirtual_ = n;
        if (selected_ >= n) selected_ = -1;
        // Everything in view is filled again: item contents may have changed with the count.
        itemIndexOfChild_.assign(size_t(numChildren()), -1);
        // Clamp first: LayoutVirtual picks the items from the scroll position, which a smaller
        // count can leave past the end.
        ClampScroll();
        LayoutVirtual();
        return;
    }
    while (numChildren() > n) RemoveChildToPool(GetChildAt(numChildren() - 1));
    // Stops at the first item that cannot be built; otherwise the loop would never reach n.
    while (numChildren() < n)
        if (!AddItemFromPool()) break;
    for (int i = 0; i < numChildren(); ++i)
        if (itemRenderer) itemRenderer(i, GetChildAt(i));
    LayoutPlain();
}

void GList::RefreshVirtualList() { SetNumItems(numVirtual_); }

// Gives -1 for a child that shows no item, including those SetNumItems has marked for refilling.
int GList::ChildIndexToItemIndex(int childIndex) const {
    if (!virtual_) return childIndex;
    return childIndex >= 0 && size_t(childIndex) < itemIndexOfChild_.size() ? itemIndexOfChild_[size_t(childIndex)]
                                                                            : -1;
}

int GList::ItemIndexToChildIndex(int itemIndex) const {
    if (!virtual_) return itemIndex >= 0 && itemIndex < numChildren() ? itemIndex : -1;
    for (size_t i = 0; i < itemIndexOfChild_.size(); ++i)
        if (itemIndexOfChild_[i] == itemIndex) return int(i);
    return -1;
}

// Measures the first child, then a pooled object, then a newly built one. That one is wired and
// pooled, so it serves as a real item later and the next call finds it there.
Vector2 GList::ItemSize() const {
    if (numChildren() > 0) return GetChildAt(0)->size();
    for (GObject* p : pool_)
        if (p->resourceURL == defaultItem) return p->size();
    // The size of the item design, built once to measure it.
    if (GObject* probe = UIPackage::CreateObjectFromURL(defaultItem)) {
        const Vector2 s = probe->size();
        const_cast<GList*>(this)->WireItem(probe);
        const_cast<GList*>(this)->pool_.push_back(probe);
        return s;
    }
    return {100, 100};
}

Vector2 GList::ItemPosition(int index) const {
    const Vector2 s = ItemSize();
    switch (layout) {
        case ListLayout::SingleColumn: return {0, index * (s.y + lineGap)};
        case ListLayout::SingleRow: return {index * (s.x + columnGap), 0};
        case ListLayout::FlowHorizontal: {
            const int cols = std::max(1, columns);
            // With 3 columns, index 7 is column 1, row 2; items of 100 by 50 with gaps of 10 put
            // it at (110, 120).
            return {(index % cols) * (s.x + columnGap), (index / cols) * (s.y + lineGap)};
        }
    }
    return {};
}

Vector2 GList::ContentSize() const {
    const int n = numItems();
    if (n == 0) return {};
    // Plain items may differ in size, so the extent comes from where LayoutPlain put the last
    // child and not from ItemSize times the count.
    if (!virtual_ && layout == ListLayout::SingleColumn) {
        const GObject* last = GetChildAt(numChildren() - 1);
        return {width_, last->y() + last->height()};
    }
    if (!virtual_ && layout == ListLayout::SingleRow) {
        const GObject* last = GetChildAt(numChildren() - 1);
        return {last->x() + last->width(), height_};
    }
    const Vector2 s = ItemSize();
    const Vector2 p = ItemPosition(n - 1);
    return {p.x + s.x, p.y + s.y};
}

void GList::LayoutPlain() {
    float pos = 0;
    const int cols = std::max(1, columns);
    for (int i = 0; i < numChildren(); ++i) {
        GObject* c = GetChildAt(i);
        if (layout == ListLayout::SingleColumn) {
            // Only the scrolling axis is set; a designed x offset in a column, or y in a row,
            // survives.
            c->SetXY(c->x(), pos);
            pos += c->height() + lineGap;
        } else if (layout == ListLayout::SingleRow) {
            c->SetXY(pos, c->y());
            pos += c->width() + columnGap;
        } else {
            c->SetXY((i % cols) * (c->width() + columnGap), (i / cols) * (c->height() + lineGap));
        }
    }
    ClampScroll();
}

void GList::LayoutVirtual() {
    if (!virtual_) return;
    // Virtual placement rests on all items sharing this one size.
    const Vector2 s = ItemSize();
    const float lineSize = vertical() ? s.y + lineGap : s.x + columnGap;
    const int perLine = layout == ListLayout::FlowHorizontal ? std::max(1, columns) : 1;
    const float view = vertical() ? height_ : width_;
    const float pos = scrollPos();
    // With lines of 60, a view of 200 and a scroll of 130, the lines in view are floor(130/60) = 2
    // to floor(330/60) = 5. A grid of 3 columns turns that into items 6 to 17.
    int first = lineSize > 0 ? int(std::floor(pos / lineSize)) * perLine : 0;
    int last = lineSize > 0 ? (int(std::floor((pos + view) / lineSize)) + 1) * perLine - 1 : numVirtual_ - 1;
    first = std::max(0, first);
    last = std::min(numVirtual_ - 1, last);

    // Keep the children that still show an item in view; the others go back to the pool.
    std::vector<GObject*> keep(size_t(std::max(0, last - first + 1)), nullptr);
    // Backwards, because removing a child shifts the ones after it, while itemIndexOfChild_ still
    // describes the old order.
    for (int ci = numChildren() - 1; ci >= 0; --ci) {
        const int item = ChildIndexToItemIndex(ci);
        GObject* child = GetChildAt(ci);
        if (item >= first && item <= last && !keep[size_t(item - first)]) keep[size_t(item - first)] = child;
        else RemoveChildToPool(child);
    }
    // The kept children leave without entering the pool and come back below in item order.
    for (GObject* k : keep)
        if (k) RemoveChild(k, false);
    itemIndexOfChild_.clear();
    for (int item = first; item <= last; ++item) {
        GObject* child = keep[size_t(item - first)];
        const bool fresh = !child;
        if (fresh) child = AddItemFromPool();
        else AddChild(child);
        // Ending here keeps itemIndexOfChild_ the same length as the children, one entry each.
        if (!child) break;
        itemIndexOfChild_.push_back(item);
        const Vector2 p = ItemPosition(item);
        child->SetXY(p.x, p.y);
        if (fresh && itemRenderer) itemRenderer(item, child);
        // A reused button may still show the selected state of its former item.
        if (auto* b = dynamic_cast<GButton*>(child); b && selectionEnabled) b->SetSelected(item == selected_);
    }
}

// Selection changes before onClickItem fires, so listeners see the new state. The context is
// copied so that sender and data can change without touching the event still bubbling.
void GList::ClickItem(GObject* item, EventContext& ctx) {
    const int ci = GetChildIndex(item);
    if (ci < 0) return;
    if (selectionEnabled) SetSelectedIndex(ChildIndexToItemIndex(ci));
    EventContext c = ctx;
    c.sender = this;
    c.data = item;
    onClickItem.Call(c);
}

// An index that matches no child, such as -1, deselects every button. In a virtual list the value
// is also applied to buttons that scroll into view later.
void GList::SetSelectedIndex(int index) {
    selected_ = index;
    for (int ci = 0; ci < numChildren(); ++ci) {
        if (auto* b = dynamic_cast<GButton*>(GetChildAt(ci))) b->SetSelected(ChildIndexToItemIndex(ci) == index);
    }
}

float GList::scrollPos() const { return vertical() ? scroll.y : scroll.x; }

float GList::maxScroll() const {
    const Vector2 c = ContentSize();
    return std::max(0.0f, vertical() ? c.y - height_ : c.x - width_);
}

// The layout must follow each change of position, or a virtual list would show the items of the
// old one.
void GList::SetScrollPos(float pos) {
    pos = std::clamp(pos, 0.0f, maxScroll());
    if (vertical()) scroll.y = pos;
    else scroll.x = pos;
    LayoutVirtual();
}

void GList::ClampScroll() {
    const float m = maxScroll();
    if (vertical()) scroll.y = std::clamp(scroll.y, 0.0f, m);
    else scroll.x = std::clamp(scroll.x, 0.0f, m);
}

void GList::ScrollToTop() {
    velocity_ = 0;
    animTarget_ = -1;
    SetScrollPos(0);
}

// Moves by the least distance that shows the item: with a view of 200 at 100, an item from 280 to
// 330 gives 130, and one already in view gives no move. An animated call only stores the target
// for Update.
void GList::ScrollToView(int itemIndex, bool animated) {
    if (itemIndex < 0 || itemIndex >= numItems()) return;
    const Vector2 p = virtual_ ? ItemPosition(itemIndex) : GetChildAt(itemIndex)->position();
    const Vector2 s = virtual_ ? ItemSize() : GetChildAt(itemIndex)->size();
    const float start = vertical() ? p.y : p.x, len = vertical() ? s.y : s.x;
    const float view = vertical() ? height_ : width_;
    float target = scrollPos();
    if (start < target) target = start;
    else if (start + len > target + view) target = start + len - view;
    velocity_ = 0;
    if (animated) animTarget_ = std::clamp(target, 0.0f, maxScroll());
    else SetScrollPos(target);
}

void GList::DragBegin(Vector2 root) {
    dragging_ = true;
    // GRoot forwards moves only past its drag threshold, so the first DragMove covers the whole
    // distance since the press.
    dragLast_ = root;
    velocity_ = 0;
    animTarget_ = -1;
}

void GList::DragMove(Vector2 root) {
    if (!dragging_) return;
    // Converting both points to local space makes the content follow the finger under a scaled or
    // rotated parent.
    const Vector2 local0 = GlobalToLocal(dragLast_), local1 = GlobalToLocal(root);
    const float delta = vertical() ? local1.y - local0.y : local1.x - local0.x;
    dragLast_ = root;
    // Opposite in sign to the finger, like the scroll itself: 8 pixels up in 0.016 s is 500 per
    // second. The floor on the time avoids a division by zero.
    velocity_ = -delta / std::max(1e-3f, Time::unscaledDeltaTime());
    SetScrollPos(scrollPos() - delta);
}

// velocity_ is left as it is, for Update to use as the fling.
void GList::DragEnd() { dragging_ = false; }

void GList::Update(float dt) {
    GComponent::Update(dt);
    if (!onStage() || !visibleInHierarchy()) return;
    const Vector2 wheel = Input::mouseScrollDelta();
    if (wheel.y != 0 && maxScroll() > 0) {
        const Rect box = LocalToGlobalRect({0, 0, width_, height_});
        if (box.Contains(ScreenToRoot(Input::mousePosition()))) {
            // The wheel overrides a running fling or animation, which would otherwise pull the
            // list back.
            velocity_ = 0;
            animTarget_ = -1;
            SetScrollPos(scrollPos() - wheel.y * kWheelStep);
        }
    }
    if (dragging_) return;
    if (animTarget_ >= 0) {
        const float cur = scrollPos();
        // Covers a share of the remaining distance, 0.2 at 60 frames per second; the cap at 1
        // prevents overshoot on long frames. Within half a pixel it snaps, so the equality test
        // below can end the animation.
        const float next = cur + (animTarget_ - cur) * std::min(1.0f, dt * 12);
        SetScrollPos(std::fabs(animTarget_ - next) < 0.5f ? animTarget_ : next);
        if (scrollPos() == animTarget_) animTarget_ = -1;
    } else if (std::fabs(velocity_) > kMinVelocity) {
        SetScrollPos(scrollPos() + velocity_ * dt);
        // At 60 frames per second 600 drops to 540. The floor at 0 keeps a long frame from
        // reversing the fling.
        velocity_ *= std::max(0.0f, 1 - kFriction * dt);
        if (scrollPos() <= 0 || scrollPos() >= maxScroll()) velocity_ = 0;
    }
}

void GList::Setup(const nlohmann::json& d, UIPackage& package) {
    GComponent::Setup(d, package);
    const std::string l = GuiValue<std::string>(d, "layout", "column");
    layout = l == "row" ? ListLayout::SingleRow : l == "grid" ? ListLayout::FlowHorizontal : ListLayout::SingleColumn;
    columns = GuiValue(d, "columns", columns);
    lineGap = GuiValue(d, "lineGap", lineGap);
    columnGap = GuiValue(d, "columnGap", columnGap);
    selectionEnabled = GuiValue(d, "selection", selectionEnabled);
    clipChildren = GuiValue(d, "clip", true);
    opaque = true;
    std::string item = GuiValue<std::string>(d, "item", "");
    if (!item.empty() && item.rfind("ui://", 0) != 0) item = "ui://" + package.name() + "/" + item;
    defaultItem = item;
    // After "clip" is read, so a virtual list clips whatever the design says.
    if (GuiValue(d, "virtual", false)) SetVirtual();
    // Designed items: the list's own children (already built) keep their place and get wired.
    for (GObject* c : children_) WireItem(c);
    // Must follow the wiring loop: AddItemFromPool wires what it builds, and those objects would
    // get a second listener.
    const int n = GuiValue(d, "numItems", 0);
    if (n > 0) SetNumItems(n);
    else LayoutPlain();
}
