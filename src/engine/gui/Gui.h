#pragma once
// The UI toolkit: designed components from JSON packages, drawn over the world in a fixed
// 750 x 1334 design space that is scaled to the game area. Everything a screen author needs is
// in this header.
//
//   1. Events ............ EventContext, click / touch listeners
//   2. GObject ........... every element: placement, visibility, touch, coordinates, page gears
//   3. Leaves ............ GImage (fill amount), GGraph (shape, skeleton host), GTextField,
//                          GTextInput, GLoader
//   4. GComponent ........ children by name, controllers, transitions, scrolling
//   5. Controller ........ named pages that show, hide and move children
//   6. Transition ........ named timelines: play, reverse, loop, stop, time-scale choice
//   7. Derived components  GLabel, GButton (click sound, toggles), GProgressBar, GList (plain
//                          and virtual, item renderer, drag and wheel scrolling)
//   8. Window ............ a component on the root: init once, show and hide animations
//   9. UIPackage ......... loading designs, creating by (package, name) or "ui://Pkg/Item",
//                          extension classes bound to URLs, fonts
//  10. GRoot ............. the root: windows by sorting order, input, drawing, sound hook
//
// Coordinates: design pixels, x right, y down. An object's (x, y) is the top-left corner of its
// unscaled box in its parent; scale and rotation (degrees, clockwise on screen) turn about the
// pivot, a fraction of the size. The root is always 750 x 1334; "global" means root space,
// "screen" means pixels of the game area (as touches are).
//
// The toolkit knows nothing of the game. It draws through the engine renderer on its own camera
// and layer, hosts any scene object (skeletons) inside a GGraph, and reads touches, the wheel and
// typed text from engine/Input.h.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Vector.h"
#include "engine/render/Texture.h"

#include <nlohmann/json_fwd.hpp>

class GComponent;
class GRoot;
class Controller;
class Transition;
class UIPackage;
class GuiPainter;

// =============================================================================================
// 1. Events
// =============================================================================================

struct EventContext {
    class GObject* sender = nullptr;  // the object whose listener runs
    Vector2 position;                 // root coordinates of the touch
    int touchId = -1;
    std::any data;         // the clicked list item, for onClickItem
    bool stopped = false;  // set to keep the event from bubbling to the parents
};

using EventCallback0 = std::function<void()>;
using EventCallback1 = std::function<void(EventContext&)>;

// A list of listeners. Listeners added during a call take effect from the next call.
class EventListener {
public:
    int Add(EventCallback0 cb);  // returns an id for Remove
    int Add(EventCallback1 cb);
    void Remove(int id);
    void Clear();
    bool empty() const { return entries_.empty(); }
    void Call(EventContext& context) const;

private:
    struct Entry {
        int id;
        EventCallback0 cb0;
        EventCallback1 cb1;
    };
    std::vector<Entry> entries_;
    int nextId_ = 1;
};

// =============================================================================================
// 2. GObject: the base of everything on the root
// =============================================================================================

class GObject {
public:
    GObject();
    virtual ~GObject();
    GObject(const GObject&) = delete;
    GObject& operator=(const GObject&) = delete;

    std::string name;
    std::string group;        // the name of the group this child belongs to in its component
    std::string userData;     // free text from the design (windows read ";"-separated keywords)
    std::any data;            // anything the game wants to hang on the object
    std::string resourceURL;  // "ui://Pkg/Item" it was built from ("" for plain elements)
    bool stretch = false;     // keeps the size of its component (backgrounds, titles)

    // ---- Placement ----
    float x() const { return x_; }
    float y() const { return y_; }
    void SetXY(float x, float y);
    void SetPosition(Vector2 p) { SetXY(p.x, p.y); }
    Vector2 position() const { return {x_, y_}; }
    float width() const { return width_; }
    float height() const { return height_; }
    void SetSize(float w, float h);
    Vector2 size() const { return {width_, height_}; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void SetScale(float sx, float sy);
    float rotation() const { return rotation_; }
    void SetRotation(float degrees);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(float px, float py);  // fractions of the size; placement keeps the top-left
    float alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = a; }
    void Center();  // in the parent (or the root when there is none)

    // ---- State ----
    bool visible() const { return visible_; }
    void SetVisible(bool v) { visible_ = v; }
    bool touchable() const { return touchable_; }
    void SetTouchable(bool t) { touchable_ = t; }
    bool grayed() const { return grayed_; }
    void SetGrayed(bool g) { grayed_ = g; }
    // Drawing order among the root's children (windows); ignored deeper down.
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);
    bool onStage() const;             // reaches the root through its parents
    bool visibleInHierarchy() const;  // visible, and every parent too

    GComponent* parent() const { return parent_; }
    void RemoveFromParent();
    // Removes from the parent and frees the object. Call instead of delete for parented objects.
    void Dispose();

    // ---- Coordinates ----
    Vector2 LocalToGlobal(Vector2 local) const;   // this object's frame -> root
    Vector2 GlobalToLocal(Vector2 global) const;  // root -> this object's frame
    Vector2 LocalToRoot(Vector2 local) const { return LocalToGlobal(local); }
    Vector2 RootToLocal(Vector2 root) const { return GlobalToLocal(root); }
    Rect LocalToGlobalRect(Rect local) const;           // bounding box in root space
    static Vector2 ScreenToRoot(Vector2 screenPixels);  // y down, as touches are
    static Vector2 RootToScreen(Vector2 root);

    // ---- Events ----
    EventListener onClick;       // a touch that began and ended on this object
    EventListener onTouchBegin;  // the touch is captured by the object it began on
    EventListener onTouchMove;
    EventListener onTouchEnd;
    void AddClick(EventCallback0 cb) { onClick.Add(std::move(cb)); }
    void AddClick(EventCallback1 cb) { onClick.Add(std::move(cb)); }

    // ---- Gears: how the pages of a controller of the parent show or move this child ----
    void SetVisibleGear(Controller* ctrl, std::vector<int> pages);             // shown on these pages only
    void SetPositionGear(Controller* ctrl, std::map<int, Vector2> positions);  // moved per page
    void ApplyGears(const Controller* changed);

    // ---- For the toolkit and derived elements ----
    virtual void Draw(GuiPainter& painter, float parentAlpha) const;  // own content only
    // Gives back the painted shapes held for drawing (a window leaving the screen); the next draw
    // paints them again.
    virtual void ReleasePaintedShapes() {}
    virtual bool HitTest(Vector2 local) const;  // inside the box
    // Takes touches by itself (listeners, buttons, inputs); other objects are hit only inside
    // an object that does, so decorations never block the game's touches.
    virtual bool WantsTouch() const;
    virtual void Update(float dt) { (void)dt; }  // per frame while on the root
    // The design's own settings for this element (after the shared ones have been applied).
    virtual void Setup(const nlohmann::json& design, UIPackage& package);
    // Called with the child's entry of the parent design (overrides such as title, text).
    virtual void SetupOverrides(const nlohmann::json& entry, UIPackage& package);
    virtual void OnSizeChanged() {}
    // This object's frame -> the parent's frame.
    void LocalMatrix(float out[6]) const;

protected:
    friend class GComponent;
    GComponent* parent_ = nullptr;
    float x_ = 0, y_ = 0, width_ = 0, height_ = 0;
    float scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    Vector2 pivot_;
    float alpha_ = 1;
    bool visible_ = true, touchable_ = true, grayed_ = false;
    int sortingOrder_ = 0;

private:
    struct VisibleGear {
        Controller* ctrl;
        std::vector<int> pages;
    };
    struct PositionGear {
        Controller* ctrl;
        std::map<int, Vector2> positions;
    };
    std::vector<VisibleGear> visibleGears_;
    std::vector<PositionGear> positionGears_;
};

// =============================================================================================
// 3. Leaves
// =============================================================================================

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

// How a picture or shape looks. Shapes are painted into textures once per size and cached, so a
// skin is "generated" without art files.
struct ShapeStyle {
    enum class Kind { Rect, RoundRect, Ellipse } kind = Kind::RoundRect;
    float radius = 16;          // corner radius of RoundRect; >= half the height makes a capsule
    Color fillTop{1, 1, 1, 1};  // vertical gradient
    Color fillBottom{1, 1, 1, 1};
    Color outline{0, 0, 0, 0};
    float outlineWidth = 0;
    Color shadow{0, 0, 0, 0};  // a soft drop shadow below the shape
    float shadowOffset = 0;
    float shadowBlur = 0;
    float gloss = 0;                                      // 0..1: a light band over the upper half
    static ShapeStyle FromJson(const nlohmann::json& j);  // see assets/ui/README.md
};

// A shape painted into a texture (GuiArt::Shape).
struct PaintedShape {
    TextureHandle texture;
    Rect local;       // where the texture goes relative to the shape's box (shadow margins around it)
    std::string key;  // the shape's place in the cache, to give it back by
};

// The painted texture of an object's shape, kept on the object: found again by its style only
// when the size changes or the texture went, not for every draw. It holds the shape in the
// painted-shape cache until the object lets it go, takes another size or is destroyed.
class PaintedShapeSlot {
public:
    PaintedShapeSlot() = default;
    PaintedShapeSlot(const PaintedShapeSlot&) = delete;
    PaintedShapeSlot& operator=(const PaintedShapeSlot&) = delete;
    ~PaintedShapeSlot() { Release(); }

    // The shape of this style at this size, painted or found again only when either changed.
    const PaintedShape& Get(const ShapeStyle& style, int width, int height);
    void Release();

private:
    PaintedShape shape_;
    int width_ = -1, height_ = -1;
};

// A picture: a texture (resource path, package image or painted shape), tinted, optionally
// filled part-way (progress bars, cool-down circles).
class GImage : public GObject {
public:
    Color color;  // tint
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;       // 0..1
    bool fillClockwise = true;  // radial fills start at the top
    bool fillFromEnd = false;   // horizontal: from the right; vertical: from the bottom

    void SetTexture(TextureHandle texture);  // drawn stretched over the box
    void SetShape(const ShapeStyle& style);  // painted at the object's size
    TextureHandle texture() const;

    void Draw(GuiPainter& painter, float parentAlpha) const override;
    void ReleasePaintedShapes() override { painted_.Release(); }
    void Setup(const nlohmann::json& design, UIPackage& package) override;

private:
    TextureHandle texture_;
    std::unique_ptr<ShapeStyle> shape_;
    mutable PaintedShapeSlot painted_;
};

// A plain shape, and the place where a scene object (a skeleton) is shown inside the UI.
class GGraph : public GObject {
public:
    ~GGraph() override;
    // A shape drawn over the box; a graph without one draws nothing of its own.
    void SetShape(const ShapeStyle& style);
    void ClearShape();
    // Shows `object` at this graph's centre (its origin), scaled by the graph's scale in design
    // pixels, drawn in the UI's order; it is moved to the UI layer. nullptr releases the one held.
    // The graph never destroys the object: its owner gives it back to its pool.
    void SetNativeObject(GameObject* object);
    GameObject* nativeObject() const;
    // The hosted object's own scale on top of the graph's (negative x mirrors it).
    Vector2 nativeScale{1, 1};

    void Draw(GuiPainter& painter, float parentAlpha) const override;
    void ReleasePaintedShapes() override { painted_.Release(); }
    void Setup(const nlohmann::json& design, UIPackage& package) override;
    // The toolkit places the hosted object each frame and gives it a drawing order.
    void SyncNative(int sortingOrder);
    void HideNative();

private:
    std::unique_ptr<ShapeStyle> shape_;
    mutable PaintedShapeSlot painted_;
    GameObjectRef native_;
};

enum class AlignType { Left, Center, Right };
enum class VertAlignType { Top, Middle, Bottom };
enum class AutoSizeType { None, Both, Height };

struct TextFormat {
    int size = 28;
    Color color{1, 1, 1, 1};
    Color outlineColor{0, 0, 0, 0};
    int outline = 0;  // pixels
    Color shadowColor{0, 0, 0, 0};
    float shadowOffset = 0;
    bool bold = false;
    AlignType align = AlignType::Left;
    VertAlignType verticalAlign = VertAlignType::Top;
    bool wrap = true;  // break long lines at the width (single line when false)
    float lineSpacing = 4;
};

// Text rendered through the registered font into a texture, again only when something changes.
// Template variables: "{city}" or "{city=default}" in the text take the values set with SetVar.
class GTextField : public GObject {
public:
    ~GTextField() override;
    TextFormat format;
    AutoSizeType autoSize = AutoSizeType::None;
    bool templateVars = false;  // replace {name} with SetVar values

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    GTextField& SetVar(const std::string& name, const std::string& value);
    void FlushVars();  // re-renders with the values set so far
    void SetColor(Color c);
    void SetFormat(const TextFormat& f);
    Vector2 textSize();  // the laid out text in pixels

    void Draw(GuiPainter& painter, float parentAlpha) const override;
    void Setup(const nlohmann::json& design, UIPackage& package) override;
    void SetupOverrides(const nlohmann::json& entry, UIPackage& package) override;
    void OnSizeChanged() override { dirty_ = true; }

protected:
    virtual std::string DisplayText() const;
    void Render() const;
    std::string text_;
    std::map<std::string, std::string> vars_;
    mutable bool dirty_ = true;
    mutable TextureHandle texture_;
    mutable Vector2 textSize_;
};

// A text field the player types into (keyboard, IME for Chinese): a tap focuses it and turns
// the platform's text entry on; Return or a tap elsewhere ends the entry.
class GTextInput : public GTextField {
public:
    GTextInput();
    std::string promptText;  // shown greyed while empty
    int maxLength = 0;       // in characters; 0 = no limit
    EventListener onChanged;
    EventListener onSubmit;  // Return pressed

    bool focused() const;
    void RequestFocus();
    bool WantsTouch() const override { return true; }
    void Update(float dt) override;
    void Setup(const nlohmann::json& design, UIPackage& package) override;

protected:
    std::string DisplayText() const override;

private:
    float caretTime_ = 0;
};

enum class LoaderFill { None, Scale, ScaleFree };  // none: picture size; scale: fit keeping aspect

// Shows a picture or a component by URL: a resource path ("icon/city/c1"), a package URL
// ("ui://Common/icon_gold") or a texture set directly.
class GLoader : public GObject {
public:
    ~GLoader() override;
    LoaderFill fill = LoaderFill::Scale;
    bool autoSize = false;  // take the picture's size ("sized to the picture")
    AlignType align = AlignType::Center;
    VertAlignType verticalAlign = VertAlignType::Middle;
    Color color;

    const std::string& url() const { return url_; }
    void SetURL(const std::string& url);  // "" clears
    void SetTexture(TextureHandle texture);
    void Clear() { SetURL(""); }
    GObject* component() const { return content_; }  // for component URLs
    TextureHandle texture() const { return texture_; }

    void Draw(GuiPainter& painter, float parentAlpha) const override;
    void Setup(const nlohmann::json& design, UIPackage& package) override;
    void SetupOverrides(const nlohmann::json& entry, UIPackage& package) override;
    void Update(float dt) override;

private:
    Rect ContentRect() const;
    std::string url_;
    TextureHandle texture_;
    GObject* content_ = nullptr;  // a child component, owned
};

// =============================================================================================
// 4. GComponent: a designed group of children
// =============================================================================================

class GComponent : public GObject {
public:
    GComponent();
    ~GComponent() override;

    // ---- Children (drawn in order; the last is on top) ----
    GObject* AddChild(GObject* child);  // takes ownership; moves it from its old parent
    GObject* AddChildAt(GObject* child, int index);
    void RemoveChild(GObject* child, bool dispose = false);  // without dispose the caller owns it
    void RemoveChildren(bool dispose = true);
    int numChildren() const { return int(children_.size()); }
    GObject* GetChildAt(int index) const;
    int GetChildIndex(const GObject* child) const;
    void SetChildIndex(GObject* child, int index);
    // Direct children by name; nullptr when absent (no log: the game's window base logs).
    GObject* GetChild(std::string_view wanted) const;
    GObject* GetChildInGroup(std::string_view wanted, std::string_view wantedGroup) const;
    template <class T>
    T* GetChildAs(std::string_view wanted) const {
        return dynamic_cast<T*>(GetChild(wanted));
    }
    const std::vector<GObject*>& children() const { return children_; }

    // ---- Controllers and transitions of this component ----
    Controller* GetController(std::string_view name) const;
    Transition* GetTransition(std::string_view name) const;
    Controller* AddController(const std::string& name, std::vector<std::string> pages);
    Transition* AddTransition(const std::string& name);
    const std::vector<std::unique_ptr<Controller>>& controllers() const { return controllers_; }
    const std::vector<std::unique_ptr<Transition>>& transitions() const { return transitions_; }

    // Touches on empty parts of the box are taken (true) or fall through to what is below.
    bool opaque = false;
    // Children are clipped to the box and can be scrolled inside it.
    bool clipChildren = false;
    Vector2 scroll;  // offset of the content (positive scrolls content up/left)

    // Extension classes set themselves up here, once the design's children exist.
    virtual void OnConstruct() {}
    void OnSizeChanged() override;  // resizes the stretched children

    void Draw(GuiPainter& painter, float parentAlpha) const override;
    void ReleasePaintedShapes() override;
    bool HitTest(Vector2 local) const override;
    bool WantsTouch() const override;
    void Setup(const nlohmann::json& design, UIPackage& package) override;
    void SetupOverrides(const nlohmann::json& entry, UIPackage& package) override;
    void Update(float dt) override;

    // Finds the child hit by a point of this component's frame (deepest first); nullptr if none.
    GObject* HitChild(Vector2 local);
    // Content offset as a transform of children (the scroll).
    Vector2 childOrigin() const { return -scroll; }

protected:
    friend class Controller;
    GObject* HitChildImpl(Vector2 local, bool ancestorWants);
    void SetupGears(GObject* child, const nlohmann::json& entry);
    std::vector<GObject*> children_;
    std::vector<std::unique_ptr<Controller>> controllers_;
    std::vector<std::unique_ptr<Transition>> transitions_;
};

// =============================================================================================
// 5. Controller: pages of a component
// =============================================================================================

class Controller {
public:
    Controller(GComponent* owner, std::string name, std::vector<std::string> pages);
    const std::string& name() const { return name_; }
    int selectedIndex() const { return selected_; }
    // Out-of-range pages are refused (the selection stays). Changing the page re-applies the
    // gears of the owner's children and calls onChanged.
    void SetSelectedIndex(int index);
    const std::string& selectedPage() const;
    void SetSelectedPage(std::string_view page);  // by name; unknown names change nothing
    int pageCount() const { return int(pages_.size()); }
    int PageIndex(std::string_view page) const;  // -1 when absent
    const std::vector<std::string>& pages() const { return pages_; }
    GComponent* owner() const { return owner_; }
    std::function<void(Controller&)> onChanged;

private:
    GComponent* owner_;
    std::string name_;
    std::vector<std::string> pages_;
    int selected_ = 0;
};

// =============================================================================================
// 6. Transition: a named timeline over the component's children (or the component itself)
// =============================================================================================

enum class TweenProp { XY, Size, Scale, Alpha, Rotation, Visible, FillAmount, Color };

class Transition {
public:
    struct Item {
        std::string target;  // child name; "" = the owning component
        TweenProp prop = TweenProp::XY;
        float time = 0;      // start, seconds
        float duration = 0;  // 0: set at `time`
        float from[4] = {0, 0, 0, 0};
        float to[4] = {0, 0, 0, 0};
        bool hasFrom = true;  // false: start from the value at play time
        int ease = 0;         // engine Ease value
    };

    Transition(GComponent* owner, std::string name);
    static Item ParseItem(const nlohmann::json& j);  // see assets/ui/README.md
    const std::string& name() const { return name_; }
    void AddItem(const Item& item);
    float totalDuration() const;

    // times: passes to play (-1 forever); onComplete after the last pass (not on Stop unless asked).
    void Play(std::function<void()> onComplete = nullptr, int times = 1, float delay = 0);
    void PlayReverse(std::function<void()> onComplete = nullptr, int times = 1);
    // setToComplete: jump to the end state; processCallback: run the completion callback.
    void Stop(bool setToComplete = true, bool processCallback = false);
    bool playing() const { return playing_; }
    bool reversed() const { return reversed_; }
    // false (default): runs on real time, so screens keep moving while the game is paused.
    bool followTimeScale = false;
    bool autoPlay = false;  // starts when the component is built
    int autoPlayTimes = 1;

    void Advance(float scaledDt, float unscaledDt);  // called by the owner each frame
    void Apply(float t);                             // the state at time t of one pass

private:
    GObject* Target(const Item& item) const;
    GComponent* owner_;
    std::string name_;
    std::vector<Item> items_;
    std::function<void()> onComplete_;
    bool playing_ = false, reversed_ = false;
    float time_ = 0, delay_ = 0;
    int remaining_ = 0;
    std::vector<std::vector<float>> startValues_;
};

// =============================================================================================
// 7. Derived components
// =============================================================================================

// A component with a title and an icon (children "title" and "icon").
class GLabel : public GComponent {
public:
    std::string title() const;
    void SetTitle(const std::string& text);
    std::string icon() const;
    void SetIcon(const std::string& url);  // the "icon" child as a loader
    GTextField* titleField() const;
    void Setup(const nlohmann::json& design, UIPackage& package) override;
    void SetupOverrides(const nlohmann::json& entry, UIPackage& package) override;
};

enum class ButtonMode { Common, Check, Radio };

// A clickable label. The controller "button" (if the design has one) follows the states by
// page name: "up", "down", "selected" ("selectedDown" optional). Pressing shrinks it slightly.
// Check buttons (toggles) flip `selected` on each click before the click listeners run.
class GButton : public GLabel {
public:
    GButton();
    ButtonMode mode = ButtonMode::Common;
    std::string sound;  // "ui://Pkg/sound"; "" uses the root's click sound
    bool soundEnabled = true;
    float downScale = 0.94f;  // 1 turns the press effect off
    bool selected() const { return selected_; }
    void SetSelected(bool s);
    bool changeStateOnClick = true;

    void Setup(const nlohmann::json& design, UIPackage& package) override;
    void SetupOverrides(const nlohmann::json& entry, UIPackage& package) override;
    void Draw(GuiPainter& painter, float parentAlpha) const override;
    void OnConstruct() override;

private:
    void UpdateState();
    bool selected_ = false, down_ = false;
};

// A bar whose child "bar" shows value between min and max (by fill amount when it is a filled
// image, by width otherwise); an optional "title" shows the percentage.
class GProgressBar : public GComponent {
public:
    float min = 0, max = 100;
    float value() const { return value_; }
    void SetValue(float v);
    void TweenValue(float v, float duration);
    bool showPercent = false;
    void Setup(const nlohmann::json& design, UIPackage& package) override;
    void OnConstruct() override;
    void Update(float dt) override;

private:
    void Refresh();
    float value_ = 0, barWidth_ = -1;
    float tweenFrom_ = 0, tweenTo_ = 0, tweenTime_ = 0, tweenDuration_ = 0;
};

enum class ListLayout { SingleColumn, SingleRow, FlowHorizontal };

// A list of items built from `defaultItem`. Plain lists hold their items as children; virtual
// lists hold only the items in view and ask the item renderer to fill each one as it scrolls in.
// Drag and wheel scroll the list (with a little inertia); selection is single.
class GList : public GComponent {
public:
    ~GList() override;
    using ItemRenderer = std::function<void(int index, GObject* item)>;
    ListLayout layout = ListLayout::SingleColumn;
    int columns = 1;  // FlowHorizontal
    float lineGap = 0, columnGap = 0;
    std::string defaultItem;  // "ui://Pkg/Item"
    ItemRenderer itemRenderer;
    EventListener onClickItem;  // EventContext::data holds the GObject* clicked
    bool selectionEnabled = true;

    // ---- Items ----
    GObject* AddItemFromPool(const std::string& url = "");
    void RemoveChildToPool(GObject* item);
    void RemoveChildrenToPool();
    int numItems() const;
    void SetNumItems(int n);  // plain: adds or pools children and renders each; virtual: re-layout
    void SetVirtual();        // before SetNumItems; items must share one size
    bool isVirtual() const { return virtual_; }
    void RefreshVirtualList();
    int ChildIndexToItemIndex(int childIndex) const;
    int ItemIndexToChildIndex(int itemIndex) const;  // -1 when not in view

    int selectedIndex() const { return selected_; }
    void SetSelectedIndex(int index);

    // ---- Scrolling ----
    void ScrollToView(int itemIndex, bool animated = false);
    void ScrollToTop();
    float scrollPos() const;
    void SetScrollPos(float pos);
    float maxScroll() const;

    void Setup(const nlohmann::json& design, UIPackage& package) override;
    void Update(float dt) override;
    size_t poolSize() const { return pool_.size(); }

private:
    friend class GRoot;
    Vector2 ItemSize() const;
    Vector2 ItemPosition(int index) const;
    Vector2 ContentSize() const;
    void LayoutPlain();
    void LayoutVirtual();
    void WireItem(GObject* item);
    void ClickItem(GObject* item, EventContext& context);
    bool vertical() const { return layout != ListLayout::SingleRow; }
    void ClampScroll();
    // Drag scrolling, fed by the root.
    void DragBegin(Vector2 root);
    void DragMove(Vector2 root);
    void DragEnd();

    bool virtual_ = false;
    int numVirtual_ = 0;
    int selected_ = -1;
    std::vector<GObject*> pool_;
    std::vector<int> itemIndexOfChild_;  // virtual: item index shown by each child
    bool dragging_ = false;
    Vector2 dragLast_;
    float velocity_ = 0;
    float animTarget_ = -1;
};

// =============================================================================================
// 8. Window: one component shown on the root
// =============================================================================================

// Show() adds the window to the root (OnInit runs on the first show only), then
// DoShowAnimation(); Hide() runs DoHideAnimation(), whose end must call HideImmediately(),
// which removes the window from the root and runs OnHide(). A hidden window keeps its content.
class Window : public GComponent {
public:
    Window();
    ~Window() override;

    GComponent* contentPane() const { return contentPane_; }
    virtual void SetContentPane(GComponent* content);  // full-window; takes ownership
    bool isShowing() const { return parent_ != nullptr; }
    bool modal = false;

    void Show();
    void Hide();
    void HideImmediately();

protected:
    friend class GRoot;
    virtual void OnInit() {}
    virtual void OnShown() {}
    virtual void OnHide() {}
    virtual void DoShowAnimation() { OnShown(); }
    virtual void DoHideAnimation() { HideImmediately(); }

private:
    void InitOnce();
    GComponent* contentPane_ = nullptr;
    bool inited_ = false;
};

// =============================================================================================
// 9. UIPackage: designs loaded from JSON (assets/ui/<Name>.json; format in assets/ui/README.md)
// =============================================================================================

class UIPackage {
public:
    // Loads "<folder>/<name>" once (later calls return the loaded package); nullptr, logged, when
    // the file is missing or broken.
    static UIPackage* AddPackage(const std::string& name, const std::string& folder = "ui");
    static UIPackage* GetByName(std::string_view name);
    static void RemoveAllPackages();  // tests

    // New objects (the caller owns them until added to a parent); nullptr, logged, when absent.
    static GObject* CreateObject(std::string_view package, std::string_view item);
    static GObject* CreateObjectFromURL(std::string_view url);
    // Every object built from `url` is made by `factory` (an extension class).
    static void SetExtension(const std::string& url, std::function<GObject*()> factory);
    template <class T>
    static void SetExtension(const std::string& url) {
        SetExtension(url, [] { return new T(); });
    }
    static void ClearExtensions();

    // "ui://Pkg/Item" -> (package, item); false for other text.
    static bool SplitURL(std::string_view url, std::string& package, std::string& item);
    // A package image or painted shape as a texture; a resource path for sound items.
    static TextureHandle GetImage(std::string_view url);
    static std::string GetSoundPath(std::string_view url);

    // The family name the designs use for the font (one font serves all text).
    static void RegisterFont(const std::string& resourcePath, const std::string& family);

    const std::string& name() const { return name_; }
    bool HasItem(std::string_view item) const;
    const nlohmann::json* ComponentDesign(std::string_view item) const;
    const nlohmann::json* Style(std::string_view name) const;  // named shape styles
    GObject* Create(std::string_view item);
    // Builds one child entry of a design (type, shared properties, then the element's own).
    GObject* BuildChild(const nlohmann::json& entry);

    ~UIPackage();

private:
    UIPackage() = default;
    std::string name_;
    std::unique_ptr<nlohmann::json> doc_;
};

// =============================================================================================
// 10. GRoot: the top of the UI
// =============================================================================================

class GRoot : public GComponent {
public:
    static constexpr float kWidth = 750, kHeight = 1334;
    static constexpr int kLayer = 5;  // the scene layer the UI draws on; other cameras skip it

    // Made on first use, with its camera and drawing component.
    static GRoot& I();
    static bool exists();
    static void Destroy();  // tests

    // ---- Windows: root children drawn in ascending sorting order, later-added on top ----
    void ShowWindow(Window* win);
    void HideWindowImmediately(Window* win);
    void AddToRoot(GObject* obj);  // any object straight on the root (tips, flying icons)
    void SortWindows();

    // ---- Input ----
    // Whether the touch with this finger id began on a UI object that takes touches (the game
    // steers with the touches the UI did not take). Valid from the frame the touch began until
    // the frame after it ended.
    bool IsTouchTaken(int fingerId);
    bool touchTakenThisFrame();                            // a touch that began this frame was taken
    GObject* touchTarget() const { return touchTarget_; }  // of the latest touch that began
    void SetFocus(GTextInput* input);                      // nullptr ends text entry
    GTextInput* focus() const { return focus_; }

    // ---- Sound ----
    using SoundHook = std::function<void(const std::string& resourcePath, float volume)>;
    void SetSoundHook(SoundHook hook) { soundHook_ = std::move(hook); }
    std::string buttonSound;                 // the click of every button without its own, e.g. "ui://Common/ui_btn"
    float soundVolume = 1;                   // 0 silences the UI
    void PlaySound(const std::string& url);  // a package sound URL or a resource path

    // ---- The frame ----
    // Input, transitions and per-object updates; runs at most once per engine frame, whoever
    // calls first (the game's UI loop, a touch query, or the root's own behaviour).
    void Frame();
    // Runs after this frame's updates (transition completions: they may close windows).
    void Defer(std::function<void()> callback);
    int drawnQuads() const { return drawn_; }
    void CollectQuads(class DrawList& list);  // drawing (the root's renderable)

    // ---- Toolkit internals ----
    void ForgetObject(const GObject* obj);  // an object is being freed
    static void RegisterNativeHost(GGraph* graph, bool hosting);

private:
    GRoot();
    ~GRoot() override;
    void EnsureSceneObjects();
    void ProcessTouches();
    void Bubble(GObject* target, EventListener GObject::*which, EventContext& ctx);
    void SyncNatives();

    struct Press {
        int fingerId;
        GObject* target;
        GList* dragList;
        Vector2 start;
        bool moved;
        bool taken;
        bool ended;
    };
    std::vector<Press> presses_;
    std::vector<GObject*> bubble_;
    std::vector<std::function<void()>> deferred_;
    GObject* touchTarget_ = nullptr;
    GTextInput* focus_ = nullptr;
    SoundHook soundHook_;
    GameObjectRef object_, camera_;
    int64_t lastFrame_ = -1;
    int drawn_ = 0;
    bool takenThisFrame_ = false;
};

// The number of live GObjects (tests check that screens do not leak items).
int64_t GObjectCount();
