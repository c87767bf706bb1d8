/*
 * Builds screens from a small test package, feeds them touches, keys and text, and checks layout,
 * events, lists, windows and painted pixels. Injected input is handled by the next App frame, so a
 * test steps before it looks. Touch and Tap take root coordinates, 750 x 1334, on a drawable half
 * that size. ShowScreen puts the package's Screen into a window held by the fixture, while a
 * screen that a test creates without a window is deleted by that test. Root, packages, extension
 * classes and resource roots are global and are reset after a test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/App.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/gui/Gui.h"
#include "engine/gui/GuiArt.h"
#include "engine/gui/GuiPainter.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace {

// The toolkit on the headless engine, with the small package of tests/gui/fixtures/ui/Test.json.
class Gui : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::I().Clear();
        Input::Reset();
        Time::Reset();
        Time::SetTimeScale(1);
        Screen::SetDrawableSize(375, 667);  // half the design size: screen and root differ
        Resources::SetRoots({MEGA_SOURCE_DIR "/tests/gui/fixtures", MEGA_ASSET_DIR});
        ASSERT_NE(UIPackage::AddPackage("Test"), nullptr);
    }
    void TearDown() override {
        GRoot::Destroy();
        UIPackage::RemoveAllPackages();
        // An extension class stays bound to its URL until cleared, and would otherwise build the
        // cells of later tests in this process.
        UIPackage::ClearExtensions();
        Scene::I().Clear();
        Resources::ResetRoots();
    }

    static void Step(float dt = 1.0f / 30) { App::StepFrame(dt); }
    static void Touch(TouchPhase phase, Vector2 root, int finger = 0) {
        // InjectTouch takes screen pixels, so the root point is converted: (700, 500) goes in as
        // (350, 250). Stepping here gives each phase a frame of its own, so a press and its
        // release do not fall into the same one.
        Input::InjectTouch(finger, phase, GObject::RootToScreen(root));
        Step();
    }
    static void Tap(Vector2 root) {
        Touch(TouchPhase::Began, root);
        Touch(TouchPhase::Ended, root);
    }
    // Half the size is in the object's own space, so the result follows its scale and can go
    // straight to Tap.
    static Vector2 CentreOf(const GObject* o) { return o->LocalToGlobal({o->width() / 2, o->height() / 2}); }

    // A screen on the root as a plain window.
    GComponent* ShowScreen() {
        window_ = std::make_unique<Window>();
        // The window takes the content over; tests use the returned pointer but do not delete it.
        auto* content = dynamic_cast<GComponent*>(UIPackage::CreateObject("Test", "Screen"));
        window_->SetContentPane(content);
        window_->Show();
        return content;
    }
    std::unique_ptr<Window> window_;
};

// constructed stays false both when OnConstruct is not called and when it runs before the title
// child exists.
class CountingCell : public GLabel {
public:
    void OnConstruct() override { constructed = GetChild("title") != nullptr; }
    bool constructed = false;
};

TEST_F(Gui, BuildsComponentsWithNamedChildrenAndExtensionClasses) {
    // Must come before the objects are created, since an object's class is fixed at creation.
    UIPackage::SetExtension<CountingCell>("ui://Test/Cell");
    auto* screen = dynamic_cast<GComponent*>(UIPackage::CreateObjectFromURL("ui://Test/Screen"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->userData, "show;shade");
    EXPECT_EQ(screen->size(), (Vector2{750, 1334}));

    auto* ok = screen->GetChildAs<GButton>("btn_ok");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->title(), "OK");  // the entry's override over the design
    EXPECT_EQ(ok->position(), (Vector2{275, 600}));
    EXPECT_NE(screen->GetChildAs<GImage>("bar"), nullptr);
    EXPECT_NE(screen->GetChildAs<GTextInput>("txt_input"), nullptr);
    EXPECT_NE(screen->GetChildAs<GList>("list"), nullptr);
    EXPECT_EQ(screen->GetChild("absent"), nullptr);
    EXPECT_NE(screen->GetChildInGroup("txt_debug", "debug"), nullptr);
    EXPECT_EQ(screen->GetChildInGroup("txt_debug", "other"), nullptr);
    EXPECT_NE(screen->GetController("state"), nullptr);
    EXPECT_NE(screen->GetTransition("showAnimate"), nullptr);

    // Every object built from the bound URL is the class, set up after its children exist.
    auto* cell = dynamic_cast<CountingCell*>(UIPackage::CreateObject("Test", "Cell"));
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->constructed);
    delete cell;

    EXPECT_EQ(UIPackage::CreateObject("Test", "Nothing"), nullptr);
    EXPECT_EQ(UIPackage::CreateObjectFromURL("ui://NoSuchPackage/X"), nullptr);
    std::string pkg, item;
    EXPECT_TRUE(UIPackage::SplitURL("ui://Common/ui_btn", pkg, item));
    EXPECT_EQ(pkg + "|" + item, "Common|ui_btn");
    EXPECT_FALSE(UIPackage::SplitURL("icon/city/c1", pkg, item));
    delete screen;
}

TEST_F(Gui, ControllerPagesShowAndMoveChildren) {
    auto* screen = dynamic_cast<GComponent*>(UIPackage::CreateObject("Test", "Screen"));
    Controller* state = screen->GetController("state");
    GObject* busy = screen->GetChild("busy_label");
    GObject* mover = screen->GetChild("mover");
    EXPECT_FALSE(busy->visible());
    EXPECT_EQ(mover->position(), (Vector2{10, 200}));

    struct Case {
        int page;
        bool busyShown;
        Vector2 moverAt;
    };
    // Ends on page 0, so the values left behind at the start must come back, the hidden label
    // included.
    for (const Case c : {Case{1, true, {300, 200}}, Case{2, true, {600, 200}}, Case{0, false, {10, 200}}}) {
        state->SetSelectedIndex(c.page);
        EXPECT_EQ(busy->visible(), c.busyShown) << "page " << c.page;
        EXPECT_EQ(mover->position(), c.moverAt) << "page " << c.page;
    }
    state->SetSelectedPage("done");
    EXPECT_EQ(state->selectedIndex(), 2);
    state->SetSelectedIndex(7);  // out of range: refused
    state->SetSelectedPage("nope");
    EXPECT_EQ(state->selectedIndex(), 2);
    delete screen;
}

TEST_F(Gui, TransitionsRunOnTimeReverseLoopAndFollowTheTimeScaleOnlyWhenAsked) {
    GComponent* screen = ShowScreen();
    Transition* show = screen->GetTransition("showAnimate");
    GObject* ok = screen->GetChild("btn_ok");
    int completed = 0;
    show->Play([&] { ++completed; });
    EXPECT_EQ(ok->x(), 0);  // the start values show at once
    EXPECT_EQ(ok->alpha(), 0);
    for (int i = 0; i < 15; ++i) Step(1.0f / 30);
    // 15 frames are half of the 1 s slide from 0 to 275, so halfway is 137.5. The tolerance of one
    // unit leaves room for rounding in the summed steps.
    EXPECT_NEAR(ok->x(), 137.5f, 1.0f);
    EXPECT_EQ(ok->alpha(), 0);  // the fade starts at 0.5 s
    for (int i = 0; i < 9; ++i) Step(1.0f / 30);
    // 24 frames are 0.8 s. The fade runs from 0.5 to 1 s, so 0.3 of its 0.5 s gives 0.6.
    EXPECT_NEAR(ok->alpha(), 0.6f, 0.05f);
    EXPECT_EQ(completed, 0);
    // 31 frames in all, one past the end at 1 s, so a rounding error in the summed steps cannot
    // leave it unfinished.
    for (int i = 0; i < 7; ++i) Step(1.0f / 30);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(ok->x(), 275);
    EXPECT_FALSE(show->playing());

    show->PlayReverse([&] { ++completed; });
    EXPECT_EQ(ok->x(), 275);
    for (int i = 0; i < 31; ++i) Step(1.0f / 30);
    EXPECT_EQ(ok->x(), 0);
    EXPECT_EQ(completed, 2);

    show->Play([&] { ++completed; }, -1);  // forever
    for (int i = 0; i < 100; ++i) Step(1.0f / 30);
    EXPECT_TRUE(show->playing());
    // The first argument jumps to the end values, hence 275; the second holds back the completion
    // callback, so the count stays 2.
    show->Stop(true, false);
    EXPECT_EQ(ok->x(), 275);
    EXPECT_EQ(completed, 2);

    // The game paused: "twinkle" follows the time scale and stands still; the other goes on.
    Time::SetTimeScale(0);
    GObject* bar = screen->GetChild("bar");
    screen->GetTransition("twinkle")->Play();
    show->Play();
    for (int i = 0; i < 10; ++i) Step(1.0f / 30);
    EXPECT_EQ(bar->alpha(), 1);
    // Ten frames of unscaled time are a third of a second, about 92 of 275; anything past 50 shows
    // that it runs while the game is paused.
    EXPECT_GT(ok->x(), 50);
    Time::SetTimeScale(1);
    for (int i = 0; i < 15; ++i) Step(1.0f / 30);
    EXPECT_NEAR(bar->alpha(), 0.5f, 0.05f);
}

TEST_F(Gui, ButtonsClickOnlyWhenReleasedOverThemAndTogglesFlip) {
    GComponent* screen = ShowScreen();
    std::vector<std::string> sounds;
    GRoot::I().SetSoundHook([&](const std::string& path, float) { sounds.push_back(path); });
    GRoot::I().buttonSound = "ui://Test/click";
    auto* ok = screen->GetChildAs<GButton>("btn_ok");
    int clicks = 0;
    ok->AddClick([&] { ++clicks; });
    int contextClicks = 0;
    ok->AddClick([&](EventContext& ctx) { contextClicks += ctx.sender == ok; });

    Tap(CentreOf(ok));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(contextClicks, 1);
    EXPECT_EQ(sounds, std::vector<std::string>{"music/ui_btn"});

    // Pressed on the button, released elsewhere: no click.
    Touch(TouchPhase::Began, CentreOf(ok));
    Touch(TouchPhase::Moved, {20, 20});
    Touch(TouchPhase::Ended, {20, 20});
    EXPECT_EQ(clicks, 1);

    // A hidden button takes no touches.
    ok->SetVisible(false);
    Tap(CentreOf(ok));
    EXPECT_EQ(clicks, 1);

    auto* toggle = screen->GetChildAs<GButton>("btn_toggle");
    EXPECT_FALSE(toggle->selected());
    // A toggle keeps two things in step, its selected flag and the page of its own "button"
    // controller, so both are checked.
    Tap(CentreOf(toggle));
    EXPECT_TRUE(toggle->selected());
    EXPECT_EQ(toggle->GetController("button")->selectedPage(), "selected");
    Tap(CentreOf(toggle));
    EXPECT_FALSE(toggle->selected());

    // Muted UI: no sound at all.
    GRoot::I().soundVolume = 0;
    sounds.clear();
    Tap(CentreOf(toggle));
    EXPECT_TRUE(sounds.empty());
}

TEST_F(Gui, TouchesOnButtonsAreTakenAndTouchesOnDecorationsAreNot) {
    GComponent* screen = ShowScreen();
    GObject* toggle = screen->GetChild("btn_toggle");
    Touch(TouchPhase::Began, CentreOf(toggle), 0);
    // Both fingers are down at the same time, so the answer has to be kept per finger: the
    // button's press must not claim the other touch.
    Touch(TouchPhase::Began, CentreOf(screen->GetChild("bar")), 1);  // a plain picture
    EXPECT_TRUE(GRoot::I().IsTouchTaken(0));
    EXPECT_FALSE(GRoot::I().IsTouchTaken(1));
    Touch(TouchPhase::Ended, CentreOf(toggle), 0);
    Touch(TouchPhase::Ended, CentreOf(screen->GetChild("bar")), 1);

    // A touch that begins on nothing of the UI is the game's.
    Touch(TouchPhase::Began, {700, 500}, 2);
    EXPECT_FALSE(GRoot::I().touchTakenThisFrame());
    Touch(TouchPhase::Ended, {700, 500}, 2);
}

TEST_F(Gui, TextInputTakesTypedTextIncludingChinese) {
    GComponent* screen = ShowScreen();
    auto* input = screen->GetChildAs<GTextInput>("txt_input");
    // Counts characters, not bytes: the four in "ab你好" are 1 + 1 + 3 + 3 = 8 bytes of UTF-8.
    input->maxLength = 4;
    Tap(CentreOf(input));
    EXPECT_TRUE(input->focused());
    EXPECT_TRUE(Input::textInputActive());
    Input::InjectText("ab");
    Step();
    Input::InjectText("你好世界");  // over the limit: cut at 4 characters
    Step();
    EXPECT_EQ(input->text(), "ab你好");
    Input::InjectKey(Key::Backspace, true);
    Step();
    Input::InjectKey(Key::Backspace, false);
    EXPECT_EQ(input->text(), "ab你");  // a whole character, not one byte
    Tap({700, 20});                    // elsewhere ends the entry
    EXPECT_FALSE(input->focused());
    EXPECT_FALSE(Input::textInputActive());
}

TEST_F(Gui, TextTemplateVariablesAndRenderedText) {
    // Text sizes come from the glyphs, so without the font the comparisons below would say
    // nothing.
    if (!Resources::FindFile("font/HYK2GJM", {".ttc"})) GTEST_SKIP() << "the generated font is not built";
    auto* screen = dynamic_cast<GComponent*>(UIPackage::CreateObject("Test", "Screen"));
    auto* desc = screen->GetChildAs<GTextField>("txt_desc");
    desc->SetVar("city", "Tokyo Bay").FlushVars();
    const Vector2 withDefault = desc->textSize();
    EXPECT_GT(withDefault.x, 100);  // the font rendered something
    desc->SetVar("reward", "a monster").FlushVars();
    EXPECT_GT(desc->textSize().x, withDefault.x);
    delete screen;
}

TEST_F(Gui, VirtualListReusesItemsWhileScrolling) {
    GComponent* screen = ShowScreen();
    auto* list = screen->GetChildAs<GList>("list");
    std::vector<int> rendered;
    // Called for a row coming into view, with an item that may have shown another row before, so
    // it must set everything that differs between rows.
    list->itemRenderer = [&](int index, GObject* item) {
        rendered.push_back(index);
        dynamic_cast<GLabel*>(item)->SetTitle("row " + std::to_string(index));
    };
    list->SetNumItems(1000);
    EXPECT_EQ(list->numItems(), 1000);
    EXPECT_EQ(list->numChildren(), 3);  // 200 px of 100 px rows, one partly in view
    EXPECT_EQ(rendered, (std::vector<int>{0, 1, 2}));

    const int64_t objects = GObjectCount();
    std::set<GObject*> seen;
    for (int i = 0; i < 200; ++i) {
        // 200 steps of 37 px end at 7400, so row 74 is then at the top. As 37 does not divide 100,
        // the row edges cut the view at changing places.
        list->SetScrollPos(list->scrollPos() + 37);
        for (int c = 0; c < list->numChildren(); ++c) seen.insert(list->GetChildAt(c));
    }
    EXPECT_EQ(GObjectCount(), objects);  // no item built while scrolling
    // Three rows are in view, so at most five objects take turns: the shown rows and a small
    // reserve, not one for each of the 74 rows passed.
    EXPECT_LE(seen.size(), 5u);
    const int first = list->ChildIndexToItemIndex(0);
    EXPECT_EQ(first, int(list->scrollPos() / 100));
    EXPECT_EQ(dynamic_cast<GLabel*>(list->GetChildAt(0))->title(), "row " + std::to_string(first));

    list->ScrollToView(999);
    EXPECT_EQ(list->scrollPos(), list->maxScroll());
    EXPECT_EQ(list->ChildIndexToItemIndex(list->numChildren() - 1), 999);
    list->ScrollToTop();
    EXPECT_EQ(list->scrollPos(), 0);

    // A drag upwards scrolls the content up; the release is not a click on an item.
    int itemClicks = 0;
    list->onClickItem.Add([&] { ++itemClicks; });
    const Vector2 c = CentreOf(list);
    Touch(TouchPhase::Began, c);
    Touch(TouchPhase::Moved, c - Vector2{0, 40});
    Touch(TouchPhase::Moved, c - Vector2{0, 80});
    Touch(TouchPhase::Ended, c - Vector2{0, 80});
    // The finger moved 80 px; the bound is loose and asks just that the content clearly followed.
    EXPECT_GT(list->scrollPos(), 30);
    EXPECT_EQ(itemClicks, 0);

    // A tap on an item selects it.
    list->ScrollToTop();
    // In the list's own space 150 lies in the second row, 100 to 200, which is item 1 once the
    // list is back at the top.
    Tap(list->LocalToGlobal({50, 150}));
    EXPECT_EQ(itemClicks, 1);
    EXPECT_EQ(list->selectedIndex(), 1);

    // Fewer items than before: surplus children return to the pool.
    list->SetNumItems(1);
    EXPECT_EQ(list->numChildren(), 1);
    // Item 1 no longer exists, so the selection is dropped instead of pointing past the end.
    EXPECT_EQ(list->selectedIndex(), -1);
}

// Counts the window callbacks. OnInit supplies the content pane once, and a Show after a Hide goes
// on using that pane.
class CountingWindow : public Window {
public:
    int inits = 0, shows = 0, hides = 0;

protected:
    void OnInit() override {
        ++inits;
        SetContentPane(dynamic_cast<GComponent*>(UIPackage::CreateObject("Test", "Cell")));
    }
    void OnShown() override { ++shows; }
    void OnHide() override { ++hides; }
};

TEST_F(Gui, WindowsInitOnceAndStackBySortingOrder) {
    CountingWindow a, b, c;
    a.SetSortingOrder(200);
    b.SetSortingOrder(100);
    c.SetSortingOrder(200);
    a.Show();
    b.Show();
    c.Show();
    GRoot& root = GRoot::I();
    // b has the lowest order and lies at the bottom although it was shown second; a child's index
    // is its place in the stack.
    EXPECT_EQ(root.GetChildAt(0), &b);
    EXPECT_EQ(root.GetChildAt(1), &a);
    EXPECT_EQ(root.GetChildAt(2), &c);  // equal orders: the later one on top

    a.Show();  // already shown: nothing runs again
    EXPECT_EQ(a.shows, 1);
    a.Hide();
    EXPECT_FALSE(a.isShowing());
    EXPECT_EQ(a.hides, 1);
    a.Show();
    EXPECT_EQ(a.inits, 1);
    EXPECT_EQ(a.shows, 2);
    EXPECT_EQ(root.GetChildAt(2), &a);  // shown again: now the later one
    EXPECT_NE(a.contentPane(), nullptr);
}

TEST_F(Gui, CoordinatesConvertBetweenScreenRootAndLocal) {
    GComponent* screen = ShowScreen();
    GObject* spot = screen->GetChild("spot");
    EXPECT_EQ(spot->LocalToGlobal({0, 0}), (Vector2{300, 300}));
    spot->SetPivot(0.5f, 0.5f);
    spot->SetScale(2, 2);
    const Vector2 g = spot->LocalToGlobal({0, 0});
    // The spot is 40 px wide and high: its centre stays at 320, and twice the half size of 20 puts
    // the corner at 320 - 40 = 280.
    EXPECT_EQ(g, (Vector2{280, 280}));  // scaled about its centre
    const Vector2 back = spot->GlobalToLocal(g);
    EXPECT_NEAR(back.x, 0, 1e-4f);
    EXPECT_NEAR(back.y, 0, 1e-4f);
    EXPECT_EQ(GObject::ScreenToRoot({375, 667}), (Vector2{750, 1334}));
    EXPECT_EQ(GObject::RootToScreen({750, 1334}), (Vector2{375, 667}));
}

TEST_F(Gui, DrawsThroughTheRendererWithPartialFills) {
    GComponent* screen = ShowScreen();
    DrawList list;
    GRoot::I().CollectQuads(list);
    const size_t full = list.size();
    EXPECT_GE(full, 3u);  // the bar and the two buttons' backgrounds, besides any text
    // The horizontal fill draws a quarter of the bar's width.
    auto* bar = screen->GetChildAs<GImage>("bar");
    bar->SetVisible(false);
    DrawList without;
    GRoot::I().CollectQuads(without);
    EXPECT_EQ(without.size(), full - 1);
    bar->SetVisible(true);
    bool found = false;
    // list was filled before the bar was hidden, so the bar's quad is still in it. Quads are in
    // units of 100 px with y upwards, hence the factor and the minus sign; the one looked for lies
    // at root y 50 and is 100 px wide.
    for (const DrawItem& item : list.Items()) {
        const float w = (item.vertices[1].x - item.vertices[0].x) * 100;
        const float y = -item.vertices[3].y * 100;
        if (std::abs(y - 50) < 0.5f && std::abs(w - 100) < 0.5f) found = true;
    }
    EXPECT_TRUE(found);
}

// A painted shape is shared by the objects of one look and leaves the cache and the GPU when the
// last of them takes another size or goes: a shrinking bar keeps one texture, not one per width.
TEST_F(Gui, PaintedShapesAreSharedAndGoWhenNoObjectHoldsThem) {
    ShapeStyle style;
    style.fillTop = style.fillBottom = Color{1, 0, 0, 1};
    DrawList list;
    GuiPainter painter(list);
    auto drawn = [&](const GImage& image) {
        image.Draw(painter, 1);
        return list.Items().back().texture.id;
    };
    auto bar = std::make_unique<GImage>(), twin = std::make_unique<GImage>();
    for (GImage* image : {bar.get(), twin.get()}) {
        image->SetShape(style);
        image->SetSize(120, 30);
    }
    const uint32_t wide = drawn(*bar);
    EXPECT_EQ(drawn(*twin), wide) << "one look, one texture";
    bar->SetSize(60, 30);
    // Drawing at the new size makes bar hold the narrow shape and let go of the wide one, which
    // leaves twin as its last holder.
    const uint32_t narrow = drawn(*bar);
    EXPECT_NE(narrow, wide);
    EXPECT_TRUE(Textures::IsAlive(wide)) << "the twin still shows it";
    twin.reset();
    EXPECT_FALSE(Textures::IsAlive(wide));
    EXPECT_EQ(drawn(*bar), narrow) << "kept while held";
    bar.reset();
    EXPECT_FALSE(Textures::IsAlive(narrow));
}

// A closed window gives its painted shapes back, and paints the same pixels when it opens again.
TEST_F(Gui, ClosedWindowLetsItsShapesGoAndPaintsThemAgainWhenShown) {
    ShowScreen();
    // Finds the bar by its edge at y 50 and a texture at least 400 wide. It gives 0 when no quad
    // fits, so the callers treat 0 as no texture.
    auto barTexture = [&] {
        DrawList list;
        GRoot::I().CollectQuads(list);
        for (const DrawItem& item : list.Items())
            if (std::abs(-item.vertices[3].y * 100 - 50) < 0.5f && item.texture.width >= 400) return item.texture.id;
        return 0u;
    };
    const uint32_t shown = barTexture();
    ASSERT_NE(shown, 0u);
    // Copied, because the texture and its pixels are gone once the window is hidden.
    const std::vector<uint8_t> pixels(Textures::Pixels(shown).begin(), Textures::Pixels(shown).end());
    window_->HideImmediately();
    EXPECT_FALSE(Textures::IsAlive(shown));
    window_->Show();
    const uint32_t again = barTexture();
    ASSERT_NE(again, 0u);
    const auto repainted = Textures::Pixels(again);
    // Ids are not compared, since the repainted shape may get a new one. The form with four
    // iterators also fails on different lengths.
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), repainted.begin(), repainted.end()));
}

// Painting takes shortcuts (mirrored halves, one colour across a row's deep inside); each pixel
// must still be the one the style gives it.
TEST_F(Gui, PaintedShapesMatchTheirStylePixelByPixel) {
    auto style = [](ShapeStyle::Kind kind, float radius, Color top, Color bottom) {
        ShapeStyle s;
        s.kind = kind;
        s.radius = radius;
        s.fillTop = top;
        s.fillBottom = bottom;
        return s;
    };
    const Color orange{1, 0.6f, 0.1f, 1}, red{0.8f, 0.2f, 0.1f, 1}, glassy{0.1f, 0.1f, 0.3f, 0.8f};
    // Combines rounded corners, a gradient, an outline, gloss and an offset, blurred shadow. In
    // the 60 x 120 case its radius of 40 is more than half the width, so two full corners do not
    // fit side by side.
    ShapeStyle button = style(ShapeStyle::Kind::RoundRect, 40, orange, red);
    button.outline = {0.3f, 0.1f, 0, 1};
    button.outlineWidth = 4;
    button.gloss = 0.4f;
    button.shadow = {0, 0, 0, 0.4f};
    button.shadowOffset = 6;
    button.shadowBlur = 5;
    ShapeStyle coin = style(ShapeStyle::Kind::Ellipse, 0, orange, red);
    coin.shadow = {0, 0, 0, 0.6f};
    coin.shadowOffset = 3.5f;
    coin.shadowBlur = 12;
    ShapeStyle track = style(ShapeStyle::Kind::RoundRect, 18, glassy, orange);
    track.outline = {0.05f, 0.04f, 0.13f, 1};
    track.outlineWidth = 4;
    ShapeStyle panel = style(ShapeStyle::Kind::Rect, 0, glassy, glassy);
    panel.shadow = {0, 0, 0, 0.3f};
    panel.shadowBlur = 8;
    // Odd sizes such as 221 or 33 have a middle column or row, which has no partner to be mirrored
    // from.
    const struct {
        const char* name;
        ShapeStyle style;
        int width, height;
    } cases[] = {
        {"outlined glossy button with a shadow", button, 221, 90},
        {"capsule taller than its radius allows", button, 60, 120},
        {"outlined bar track", track, 400, 44},
        {"ellipse with a shadow", coin, 75, 50},
        {"translucent rect over its shadow", panel, 64, 33},
        {"one pixel", style(ShapeStyle::Kind::RoundRect, 16, orange, red), 1, 1},
    };
    for (const auto& c : cases) {
        const PaintedShape shape = GuiArt::Shape(c.style, c.width, c.height);
        const int tw = int(shape.local.width), th = int(shape.local.height);
        const std::span<const uint8_t> px = Textures::Pixels(shape.texture.id);
        // Four bytes a pixel. An ASSERT, because the loops below would run past the end of a
        // smaller buffer.
        ASSERT_EQ(px.size(), size_t(tw) * th * 4) << c.name;
        int wrong = 0;
        for (int y = 0; y < th; ++y)
            for (int x = 0; x < tw; ++x) {
                // ShapePixel gives a single pixel from the style and serves as the reference; x
                // and y count within the texture, like the index below.
                const auto want = GuiArt::ShapePixel(c.style, c.width, c.height, x, y);
                // In a texture 100 wide, pixel (2, 1) starts at byte (1 * 100 + 2) * 4 = 408.
                // Mismatches are counted, so a bad shape gives one failure instead of one for each
                // pixel.
                wrong += !std::equal(want.begin(), want.end(), px.begin() + (size_t(y) * tw + x) * 4);
            }
        EXPECT_EQ(wrong, 0) << c.name;
    }
}

}  // namespace
