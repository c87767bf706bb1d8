#include <algorithm>
#include <unordered_set>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/gui/Gui.h"
#include "engine/gui/GuiPainter.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderable.h"

namespace {

GRoot* g_root = nullptr;
constexpr float kDragThreshold = 12;  // design pixels a touch moves before a list takes it as a drag

// Draws the whole UI tree into the UI camera's list.
class GuiRenderable : public Renderable {
public:
    void Collect(DrawList& list) override {
        if (g_root) g_root->CollectQuads(list);
    }
};

// Runs the root's frame for builds that never call it themselves (tools, tests of the toolkit).
class GuiDriver : public Behaviour {
public:
    GuiDriver() { SetLane(Lane::Gui); }
    void Update() override {
        if (g_root) g_root->Frame();
    }
};

std::unordered_set<GGraph*>& NativeHosts() {
    static std::unordered_set<GGraph*> hosts;
    return hosts;
}

}  // namespace

// ---- GGraph's registry of hosts (the root hides the objects of graphs that are not shown) ----

void GRoot::RegisterNativeHost(GGraph* graph, bool hosting) {
    if (hosting) NativeHosts().insert(graph);
    else NativeHosts().erase(graph);
}

// ---- Life ----

GRoot& GRoot::I() {
    if (!g_root) g_root = new GRoot();
    g_root->EnsureSceneObjects();
    return *g_root;
}

bool GRoot::exists() { return g_root != nullptr; }

void GRoot::Destroy() {
    GRoot* root = g_root;
    g_root = nullptr;
    delete root;
}

GRoot::GRoot() {
    name = "GRoot";
    width_ = kWidth;
    height_ = kHeight;
}

GRoot::~GRoot() {
    // Windows belong to whoever made them; only they are handed back instead of freed.
    for (GObject* c : std::vector<GObject*>(children_))
        if (dynamic_cast<Window*>(c)) RemoveChild(c, false);
    if (GameObject* o = object_.Get()) GameObject::Destroy(o);
    if (GameObject* o = camera_.Get()) GameObject::Destroy(o);
}

void GRoot::EnsureSceneObjects() {
    if (!object_.Get()) {
        GameObject* obj = GameObject::Create("GRoot");
        obj->SetLayer(kLayer);
        obj->AddComponent<GuiRenderable>();
        obj->AddComponent<GuiDriver>();
        object_ = GameObjectRef(obj);
    }
    if (!camera_.Get()) {
        // Design pixel (x, y) is world (x / 100, -y / 100): the camera looks at the root's centre.
        GameObject* obj = GameObject::Create("UICamera");
        obj->SetLocalPosition({kWidth * 0.005f, -kHeight * 0.005f, -10});
        auto* cam = obj->AddComponent<Camera>();
        cam->orthographicSize = kHeight * 0.005f;
        cam->clear = false;
        cam->depth = 100;
        cam->cullingMask = 1u << kLayer;
        camera_ = GameObjectRef(obj);
    }
}

// ---- Windows ----

void GRoot::ShowWindow(Window* win) {
    if (!win || win->parent() == this) return;
    AddChild(win);
    SortWindows();
    win->InitOnce();
    win->DoShowAnimation();
}

void GRoot::HideWindowImmediately(Window* win) {
    if (!win || win->parent() != this) return;
    RemoveChild(win, false);
    // A closed window's shapes are painted again when it opens: most windows stay closed.
    win->ReleasePaintedShapes();
    win->OnHide();
}

void GRoot::AddToRoot(GObject* obj) {
    AddChild(obj);
    SortWindows();
}

void GRoot::SortWindows() {
    std::stable_sort(children_.begin(), children_.end(),
                     [](const GObject* a, const GObject* b) { return a->sortingOrder() < b->sortingOrder(); });
}

// ---- Input ----

void GRoot::ForgetObject(const GObject* obj) {
    for (Press& p : presses_) {
        if (p.target == obj) p.target = nullptr;
        if (p.dragList == obj) p.dragList = nullptr;
    }
    for (GObject*& b : bubble_)
        if (b == obj) b = nullptr;
    if (touchTarget_ == obj) touchTarget_ = nullptr;
}

void GRoot::SetFocus(GTextInput* input) {
    if (input == focus_) return;
    GTextInput* old = focus_;
    focus_ = input;
    if (old) old->OnSizeChanged();  // redraws without the caret
    Input::SetTextInputActive(input != nullptr);
}

void GRoot::Bubble(GObject* target, EventListener GObject::*which, EventContext& ctx) {
    bubble_.clear();
    for (GObject* o = target; o && o != this; o = o->parent()) bubble_.push_back(o);
    for (size_t i = 0; i < bubble_.size(); ++i) {
        GObject* o = bubble_[i];
        if (!o) continue;
        ctx.sender = o;
        (o->*which).Call(ctx);
        if (ctx.stopped) break;
    }
    bubble_.clear();
}

void GRoot::ProcessTouches() {
    std::erase_if(presses_, [](const Press& p) { return p.ended; });
    takenThisFrame_ = false;
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        const Vector2 pos = ScreenToRoot(t.position);
        EventContext ctx;
        ctx.position = pos;
        ctx.touchId = t.fingerId;
        if (t.phase == TouchPhase::Began) {
            GObject* target = HitChild(pos);
            // The drag goes to the nearest list that can scroll: a row of cells laid out by a
            // list inside a scrolling list must not keep the outer one still.
            GList* list = nullptr;
            GList* nearest = nullptr;
            for (GObject* o = target; o && !list; o = o->parent()) {
                auto* l = dynamic_cast<GList*>(o);
                if (l && !nearest) nearest = l;
                if (l && l->maxScroll() > 0) list = l;
            }
            if (!list) list = nearest;
            presses_.push_back({t.fingerId, target, list, pos, false, target != nullptr, false});
            touchTarget_ = target;
            takenThisFrame_ |= target != nullptr;
            SetFocus(dynamic_cast<GTextInput*>(target));
            if (list) list->DragBegin(pos);
            if (target) Bubble(target, &GObject::onTouchBegin, ctx);
            continue;
        }
        auto press = std::find_if(presses_.begin(), presses_.end(),
                                  [&](const Press& p) { return p.fingerId == t.fingerId && !p.ended; });
        if (press == presses_.end()) continue;
        const size_t pi = size_t(press - presses_.begin());
        if (t.phase == TouchPhase::Moved) {
            if (!presses_[pi].moved && Vector2::Distance(pos, presses_[pi].start) > kDragThreshold &&
                presses_[pi].dragList)
                presses_[pi].moved = true;
            if (presses_[pi].moved && presses_[pi].dragList) presses_[pi].dragList->DragMove(pos);
            if (presses_[pi].target) Bubble(presses_[pi].target, &GObject::onTouchMove, ctx);
        } else if (t.phase == TouchPhase::Ended) {
            presses_[pi].ended = true;
            if (presses_[pi].dragList) presses_[pi].dragList->DragEnd();
            GObject* target = presses_[pi].target;
            if (!target) continue;
            Bubble(target, &GObject::onTouchEnd, ctx);
            // A click needs the release over the object it began on, still shown, and no drag.
            target = presses_[pi].target;
            if (target && !presses_[pi].moved && target->onStage() && target->visibleInHierarchy() &&
                target->HitTest(target->GlobalToLocal(pos)))
                Bubble(target, &GObject::onClick, ctx);
        }
    }
}

bool GRoot::IsTouchTaken(int fingerId) {
    Frame();
    for (const Press& p : presses_)
        if (p.fingerId == fingerId) return p.taken;
    return false;
}

bool GRoot::touchTakenThisFrame() {
    Frame();
    return takenThisFrame_;
}

// ---- Sound ----

void GRoot::PlaySound(const std::string& url) {
    if (url.empty() || !soundHook_ || soundVolume <= 0) return;
    std::string path = UIPackage::GetSoundPath(url);
    if (path.empty()) path = url;
    soundHook_(path, soundVolume);
}

// ---- The frame ----

void GRoot::Defer(std::function<void()> callback) { deferred_.push_back(std::move(callback)); }

void GRoot::Frame() {
    const int64_t frame = Time::frameCount();
    if (frame == lastFrame_) return;
    lastFrame_ = frame;
    // The UI layer is drawn by the UI camera alone.
    for (Camera* cam : Camera::All())
        if (cam->gameObject() != camera_.Get()) cam->cullingMask &= ~(1u << kLayer);
    ProcessTouches();
    Update(Time::unscaledDeltaTime());
    // Completion callbacks of this frame's transitions, after every update (they may close
    // windows); callbacks they queue run next frame.
    std::vector<std::function<void()>> calls;
    calls.swap(deferred_);
    for (auto& cb : calls) cb();
    SyncNatives();
}

namespace {
void WalkNatives(const GObject* obj, int& order, std::unordered_set<GGraph*>& unseen) {
    if (!obj->visible() || obj->alpha() <= 0.001f) return;
    if (auto* graph = dynamic_cast<const GGraph*>(obj)) {
        auto* g = const_cast<GGraph*>(graph);
        if (unseen.erase(g)) {
            g->SyncNative(order + 1);
            order += 2;
        }
        return;
    }
    if (auto* comp = dynamic_cast<const GComponent*>(obj))
        for (const GObject* c : comp->children()) WalkNatives(c, order, unseen);
}
}  // namespace

void GRoot::SyncNatives() {
    // Graphs count two drawing orders for their object while they draw (GGraph::Draw), so the
    // object sits between what the UI draws before and after it.
    std::unordered_set<GGraph*> unseen;
    for (GGraph* g : NativeHosts())
        if (g->nativeObject()) unseen.insert(g);
    int order = 0;
    for (const GObject* c : children_) WalkNatives(c, order, unseen);
    for (GGraph* g : unseen) g->HideNative();
}

void GRoot::CollectQuads(DrawList& list) {
    GuiPainter painter(list);
    Draw(painter, 1);
    drawn_ = painter.quads;
}
