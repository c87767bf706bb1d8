// The promotion card of a screen and the promotion pop-up, with link pictures in the links folder.
#include "HudRewardFixture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "../sdk/TestBackend.h"
#include "core/QStorage.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "engine/render/Texture.h"
#include "res/NTexturePool.h"
#include "sdk/ADRes.h"
#include "sdk/BackendConfig.h"
#include "sdk/LoginResponse.h"
#include "sdk/Policy.h"
#include "sdk/SDK.h"
#include "sdk/SDKEvent.h"
#include "ui/ExtendNode.h"
#include "ui/MainExtendUI.h"
#include "ui/MainUI.h"

namespace fs = std::filesystem;

namespace {

// A screen whose design holds the promotion card as "extendNode".
constexpr const char* HOST_PACKAGE = R"({"components": {"HostUI": {"size": [750, 1334], "children": [
    {"src": "ui://SDK/ExtendNode", "name": "extendNode", "x": 20, "y": 200}]}}})";

// Runs the promotion card and pop-up against a folder of the test's own. SetUp puts that folder
// ahead of the resource roots and resets the policy; AddLink then writes pictures and registers
// the link, and ShowHost opens a small window holding the card. Tests step frames and read the
// picture from the texture on show. The policy, storage and SDK are shared by the whole program,
// so what a test sets there has to be undone.
class PromotionTest : public HudRewardTest {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run side by side out of each other's
        // folder.
        _dir = fs::temp_directory_path() / ("mega_promo_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_dir);
        fs::create_directories(_dir / "data");
        WriteText(_dir / "ui" / "PromoHost.json", HOST_PACKAGE);
        auto roots = Resources::Roots();
        // Goes in front while the usual roots stay: the host window comes from this folder, but
        // the ExtendNode it refers to is in the SDK package.
        roots.insert(roots.begin(), _dir);
        Resources::SetRoots(roots);
        Paths::SetDataDir(_dir / "data");
        // The roots and data folder are set first, so the base fixture starts up with them in
        // place.
        HudRewardTest::SetUp();
        Policy::I().Reset();
        LoginResponse msg;
        msg.adPlatform = "1";
        msg.userData = R"({"openLink":true,"adPlatform":1})";
        Policy::I().setNetData(msg);
    }
    void TearDown() override {
        // Taken off the root at once, before the window is destroyed, since no further frames are
        // stepped here to finish a normal hide.
        if (_host && _host->isShowing()) GRoot::I().HideWindowImmediately(_host.get());
        _host.reset();
        Policy::I().Reset();
        QStorage::I().deleteKey(BackendConfig::HOST_KEY);
        QStorage::I().deleteKey(BackendConfig::GAME_ID_KEY);
        HudRewardTest::TearDown();
        // The folders are given back after the base fixture has shut down, and the test's folder
        // is deleted last, when nothing points to it.
        Resources::ResetRoots();
        Paths::SetDataDir({});
        fs::remove_all(_dir);
    }

    static void WriteText(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // A link with `imgCount` rotating pictures, the given ones written as PNG files.
    std::shared_ptr<LinkInfo> AddLink(const std::string& id, int imgCount, std::vector<int> written, int weight = 1) {
        // `written` is independent of `imgCount`: a number left out of it is a picture the link
        // claims but the disk lacks. With a count of 3 and {0, 1, 3} written, picture 2 is
        // missing.
        auto info = std::make_shared<LinkInfo>(id);
        info->appId = "app_" + id;
        info->pkgName = "com.example." + id;
        info->url = "https://example.com/" + id;
        info->imgCount = imgCount;
        // Set by hand because no download runs here.
        info->LoadOK = true;
        for (int i : written) {
            const fs::path file = ADRes::I().GetLinkFile(*info, i);
            fs::create_directories(file.parent_path());
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ABGR8888);
            // The red part is 40 times the number, so pictures 0, 1 and 3 get 0, 40 and 120. It
            // fits a byte up to picture 6 (240).
            SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, Uint8(40 * i), 100, 50, 255));
            IMG_SavePNG(s, file.c_str());
            SDL_FreeSurface(s);
        }
        Policy::I().linkInfoMap.emplace_back(id, info);
        // With weight 0 the link is known by its id but has no share in the weighted choice, so a
        // card gets it only through a download event.
        if (weight > 0) Policy::I().linkWeightMap.emplace_back(id, weight);
        // The sum goes back to -1 whenever the weights change, so that a total of the old weights
        // is not used.
        Policy::I().m_sumWeight = -1;
        return info;
    }
    std::string PictureUrl(const LinkInfo& info, int i) const {
        return "file:///" + ADRes::I().GetLinkFile(info, i).string();
    }

    // The window is built on the first call and reused later, so hiding it and calling this again
    // tests a second showing of the same card. The result is null if the window holds no
    // ExtendNode.
    ExtendNode* ShowHost() {
        if (!_host) {
            _host = std::make_unique<UIWindow>();
            _host->_packageName = "PromoHost";
            _host->_uiName = "HostUI";
            UIPackage::AddPackage("PromoHost", UIManager::UI_PACKAGE_FOLDER);
        }
        _host->Show();
        Step();
        return dynamic_cast<ExtendNode*>(_host->_extendNode);
    }
    static std::string ShownPicture(const ExtendNode* node) {
        const GLoader* icon = node->GetChildAs<GLoader>("icon");
        // Goes by the texture really set and not by the url asked for, so a picture that failed to
        // load does not count as shown.
        return icon ? std::string(Textures::PathOf(icon->texture().id)) : std::string();
    }
    // The pictures the node shows over `frames` frames, each change once.
    static std::vector<std::string> WatchPictures(const ExtendNode* node, int frames) {
        // Looks before it steps, so the picture already on show comes first. Repeats in a row are
        // merged and blanks skipped: 1, 1, blank, 3, 1 gives 1, 3, 1.
        std::vector<std::string> seen;
        for (int i = 0; i < frames; ++i) {
            const std::string now = ShownPicture(node);
            if (!now.empty() && (seen.empty() || seen.back() != now)) seen.push_back(now);
            Step();
        }
        return seen;
    }
    static void DownloadDone(const std::string& linkId) {
        QEventMgr::I().dispatchEvent(SDKEvent::ADResDownSuccess, MakeEventArg(linkId));
        Step();
    }

    fs::path _dir;
    std::unique_ptr<UIWindow> _host;
};

TEST_F(PromotionTest, TheCardCyclesItsPicturesAndGoesStraightPastAMissingOne) {
    // The cycle runs from 1 to imgCount, here 1, 2, 3 with 2 missing. Picture 0 exists on disk, so
    // its absence from the cycle is by choice and not for want of a file.
    auto link = AddLink("lnk_a", 3, {0, 1, 3});
    ExtendNode* node = ShowHost();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->ParentUI(), _host.get());
    EXPECT_EQ(node->belongUI(), "HostUI");
    EXPECT_TRUE(node->visible());
    ASSERT_EQ(node->linkInfo(), link);

    const auto seen = WatchPictures(node, 40);
    const std::vector<std::string> expected = {PictureUrl(*link, 1), PictureUrl(*link, 3), PictureUrl(*link, 1),
                                               PictureUrl(*link, 3)};
    // 40 frames may hold more than two rounds, so only the first four changes are compared.
    ASSERT_GE(seen.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 4), expected) << "picture 0 is not in the cycle";
    EXPECT_GE(CountLines("加载失败：" + PictureUrl(*link, 2)), 1);
    EXPECT_TRUE(NTexturePool::I().GetTexture(PictureUrl(*link, 1)));
    EXPECT_FALSE(NTexturePool::I().GetTexture(PictureUrl(*link, 2)));
}

TEST_F(PromotionTest, ALinkWithNoPictureOnDiskNeverStallsAndNoLinkLeavesTheCardHidden) {
    auto link = AddLink("lnk_none", 2, {}, 1);  // every picture missing
    ExtendNode* node = ShowHost();
    ASSERT_NE(node, nullptr);
    Step(30);
    EXPECT_TRUE(node->cycling());
    EXPECT_EQ(ShownPicture(node), "");
    // Two failures of picture 1 show that the cycle went past picture 2 and came round again
    // instead of stopping at the first miss.
    EXPECT_GE(CountLines("加载失败：" + PictureUrl(*link, 1)), 2);

    Policy::I().linkWeightMap.clear();
    Policy::I().m_sumWeight = -1;
    // The current link is cleared along with the weights, or the card could be given the earlier
    // link again.
    Policy::I().m_curLinkId.clear();
    _host->Hide();
    Step();
    node = ShowHost();
    EXPECT_FALSE(node->visible());
    // Allowed to show but without a link: the state in which a finished download may fill the
    // card.
    EXPECT_TRUE(node->canShow());
    EXPECT_EQ(node->linkInfo(), nullptr);
}

TEST_F(PromotionTest, ADownloadedLinkFillsOnlyAHiddenCardThatMayShowAndHoldsNoLink) {
    ExtendNode* node = ShowHost();  // no weights: nothing to show yet
    ASSERT_NE(node, nullptr);
    ASSERT_FALSE(node->visible());
    // Both links have weight 0, so nothing but the download event can bring them to the card.
    auto a = AddLink("lnk_a", 1, {1}, 0);
    AddLink("lnk_b", 1, {1}, 0);

    DownloadDone("");
    DownloadDone("lnk_unknown");
    EXPECT_FALSE(node->visible());

    DownloadDone("lnk_a");
    EXPECT_TRUE(node->visible());
    EXPECT_EQ(node->linkInfo(), a);
    EXPECT_TRUE(node->cycling());

    DownloadDone("lnk_b");
    EXPECT_EQ(node->linkInfo(), a) << "a card that shows a link keeps it";

    _host->Hide();
    Step();
    // The same event that filled the card before is ignored now, because hiding the window took
    // away the card's leave to show.
    DownloadDone("lnk_b");
    EXPECT_FALSE(node->visible()) << "the window is hidden";
    EXPECT_EQ(node->linkInfo(), nullptr);
}

TEST_F(PromotionTest, HidingTheWindowStopsThePictures) {
    AddLink("lnk_a", 2, {1, 2});
    ExtendNode* node = ShowHost();
    ASSERT_NE(node, nullptr);
    Step(10);
    ASSERT_TRUE(node->cycling());

    _host->Hide();
    Step();
    EXPECT_FALSE(node->cycling());
    EXPECT_FALSE(node->visible());
    EXPECT_FALSE(node->canShow());
    EXPECT_EQ(node->linkInfo(), nullptr);
    const std::string last = ShownPicture(node);
    // The last picture stays in the loader, so exactly one entry is expected over 20 frames. A
    // blank loader would fail here too, as WatchPictures skips blanks.
    EXPECT_EQ(WatchPictures(node, 20), std::vector<std::string>{last});

    node = ShowHost();
    EXPECT_TRUE(node->cycling()) << "showing the window again starts a new cycle";
    // The new cycle begins at picture 1 and does not carry on from where the hidden one stopped.
    EXPECT_EQ(node->index(), 1);
}

TEST_F(PromotionTest, TheCardAndThePopupReportTheirPlaysAndThePopupShowsTheMainPicture) {
    TestBackend backend;
    // The stored host sends the SDK's reports to the local backend. TearDown deletes both keys.
    QStorage::I().setString(BackendConfig::HOST_KEY, backend.Url());
    QStorage::I().setString(BackendConfig::GAME_ID_KEY, "g1");
    SDK::I().GameId = "g1";
    auto link = AddLink("lnk_a", 1, {0, 1});
    // Reports arrive in real time, not in frames, so this steps and sleeps until `count` calls are
    // in or five seconds have gone. On a timeout it returns what there is, so callers check the
    // size.
    const auto linkJumps = [&](size_t count) {
        const auto start = std::chrono::steady_clock::now();
        while (backend.Calls("/DbCore/LinkJump").size() < count &&
               std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return backend.Calls("/DbCore/LinkJump");
    };

    ExtendNode* node = ShowHost();
    ASSERT_NE(node, nullptr);
    Tap(node->GetChild("btn_play"));
    ASSERT_EQ(linkJumps(1).size(), 1u);
    _host->Hide();
    Step();

    auto* win = dynamic_cast<MainExtendUI*>(ui.ShowUI(UIId::MainExtend, link));
    ASSERT_NE(win, nullptr);
    Step(10);
    EXPECT_TRUE(Policy::I().MainExtendShow);
    EXPECT_EQ(win->getController("visible")->selectedIndex(), 2);
    // The pop-up uses picture 0, the one the card leaves out of its cycle.
    EXPECT_EQ(CountLines("file = " + PictureUrl(*link, 0)), 1);
    // The handle is kept so that its id can still be looked up after the window has let go of the
    // picture.
    const TextureHandle picture = win->picture();
    ASSERT_TRUE(picture);
    EXPECT_EQ(win->GetLoader("icon")->texture(), picture);

    Tap(win->GetButton("btn_play"));
    // The backend keeps earlier calls, so this waits for two in all: the card's first, then the
    // pop-up's.
    const auto calls = linkJumps(2);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].Param("pos"), "g1_HostUI") << "the card reports the screen it sits in";
    EXPECT_EQ(calls[1].Param("pos"), "g1_Loading");
    EXPECT_EQ(calls[1].Param("to"), "app_lnk_a");

    Tap(win->GetButton("btn_close"));
    Step(15);
    EXPECT_FALSE(ui.CheckUIOpen(UIId::MainExtend));
    EXPECT_EQ(win->linkInfo(), nullptr);
    EXPECT_FALSE(Textures::IsAlive(picture.id)) << "the picture is released with the window";
    // GameId belongs to the shared SDK and is not reset by TearDown.
    SDK::I().GameId.clear();
}

TEST_F(PromotionTest, APopupWithoutItsMainPictureLogsAndStillCountsAsShown) {
    // Only picture 1 is written, so the pop-up's picture 0 is missing.
    auto link = AddLink("lnk_a", 1, {1});
    auto* win = dynamic_cast<MainExtendUI*>(ui.ShowUI(UIId::MainExtend, link));
    ASSERT_NE(win, nullptr);
    Step(10);
    EXPECT_TRUE(Policy::I().MainExtendShow);
    // Exactly one line: the load is tried once and not again on each of the ten frames.
    EXPECT_EQ(CountLines("加载失败！！"), 1);
    EXPECT_FALSE(win->picture());
}

// The main screen offers the promotion pop-up once per launch, after the guide, and when a
// link's pictures finish downloading while no run is on.
TEST_F(PromotionTest, TheMainScreenOffersThePopupOncePerLaunchOnceTheGuideIsOver) {
    NetUtils::AccountLogin("promo-main");
    Step(2);
    ClientData& cd = ClientData::I();
    cd.GuideOver = false;
    ui.ShowUI(UIId::Main);
    StepSeconds(1);
    // Added after the main screen has opened, so the download event is what offers the pop-up
    // below.
    auto link = AddLink("lnk_m", 1, {0, 1});
    DownloadDone("lnk_m");
    EXPECT_FALSE(ui.CheckUIOpen(UIId::MainExtend)) << "not during the guide";

    cd.GuideOver = true;
    DownloadDone("");
    EXPECT_FALSE(ui.CheckUIOpen(UIId::MainExtend)) << "a download without an id";
    DownloadDone("lnk_m");
    EXPECT_TRUE(ui.CheckUIOpen(UIId::MainExtend));
    ui.HideUI(UIId::MainExtend);
    StepSeconds(1);

    // Replays the main screen's show action and then repeats the download: neither may bring the
    // pop-up back after its first showing.
    dynamic_cast<MainUI*>(ui.GetShownUI(UIId::Main))->playShowAction(nullptr);
    StepSeconds(1);
    DownloadDone("lnk_m");
    EXPECT_FALSE(ui.CheckUIOpen(UIId::MainExtend)) << "once per launch";
}

}  // namespace
