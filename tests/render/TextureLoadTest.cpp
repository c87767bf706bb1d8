#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "RenderFixtures.h"
#include "engine/EngineLog.h"
#include "engine/render/TextureAtlas.h"

namespace {

struct Loaded {
    std::vector<TextureHandle> handles;
    std::vector<TextureSlot> slots;
    std::vector<uint8_t> page;  // the first atlas page's pixels
    std::vector<uint8_t> lastPicture;
};

class TextureLoad : public ::testing::Test {
protected:
    void SetUp() override {
        ResetRenderWorld();
        pictures.Write("pic/red", 30, 20, {255, 0, 0, 255});
        pictures.Write("pic/green", 7, 40, {0, 255, 0, 128});
        pictures.Write("pic/blue", 12, 12, {0, 0, 255, 255});
    }
    void TearDown() override {
        Textures::SetDecodeOnLoad(false);
        ResetRenderWorld();
    }

    // Two pictures, the page read, then one more: a late picture must reach a page already made.
    Loaded LoadAll(bool decodeOnLoad) {
        ResetRenderWorld();
        Textures::SetDecodeOnLoad(decodeOnLoad);
        Loaded out;
        for (const char* path : {"pic/red", "pic/green"}) out.handles.push_back(Textures::Load(path));
        const uint32_t page = Textures::SlotOf(out.handles[0].id).texture;
        (void)Textures::Pixels(page);
        out.handles.push_back(Textures::Load("pic/blue"));
        for (const TextureHandle& h : out.handles) out.slots.push_back(Textures::SlotOf(h.id));
        const auto pagePixels = Textures::Pixels(page);
        out.page.assign(pagePixels.begin(), pagePixels.end());
        const auto last = Textures::Pixels(out.handles.back().id);
        out.lastPicture.assign(last.begin(), last.end());
        return out;
    }

    PictureRoot pictures;
};

TEST_F(TextureLoad, PendingPicturesGiveTheSameSizesPlacesAndPixelsAsDecodingAtOnce) {
    const Loaded eager = LoadAll(true);
    const Loaded pending = LoadAll(false);
    ASSERT_EQ(pending.handles.size(), eager.handles.size());
    for (size_t i = 0; i < eager.handles.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pending.handles[i].width, eager.handles[i].width);
        EXPECT_EQ(pending.handles[i].height, eager.handles[i].height);
        EXPECT_EQ(pending.slots[i].texture, eager.slots[i].texture);
        EXPECT_EQ(pending.slots[i].u0, eager.slots[i].u0);
        EXPECT_EQ(pending.slots[i].v0, eager.slots[i].v0);
    }
    EXPECT_EQ(eager.handles[1].width, 7);
    EXPECT_EQ(eager.handles[1].height, 40);
    ASSERT_EQ(pending.lastPicture.size(), 12u * 12 * 4);
    EXPECT_EQ(pending.lastPicture[2], 255);  // blue
    EXPECT_TRUE(pending.page == eager.page);
}

// A page starts small and grows with what it holds: pictures already on it keep their pixels and
// get uvs for the new size, and the GPU's texture of the old size goes.
TEST_F(TextureLoad, AtlasPageGrowsWithItsPicturesAndKeepsThoseAlreadyOnIt) {
    Textures::SetDecodeOnLoad(true);
    const TextureHandle red = Textures::Load("pic/red");
    const uint32_t page = Textures::SlotOf(red.id).texture;
    EXPECT_EQ(Textures::Get(page).width, 64);
    EXPECT_EQ(Textures::Get(page).height, 64);
    (void)Textures::Pixels(page);
    Textures::MarkUploaded(page, 41);

    pictures.Write("pic/wide", 300, 90, {0, 0, 255, 255});
    const TextureHandle wide = Textures::Load("pic/wide");
    ASSERT_EQ(Textures::SlotOf(wide.id).texture, page);
    const TextureHandle grown = Textures::Get(page);
    EXPECT_EQ(grown.width, 512);
    EXPECT_EQ(grown.height, 128);
    EXPECT_EQ(std::vector<uint32_t>(Textures::DeadGpuIds().begin(), Textures::DeadGpuIds().end()),
              std::vector<uint32_t>{41});
    EXPECT_EQ(Textures::GpuId(page), 0u);
    EXPECT_EQ(Textures::DirtyRows(page), std::pair(0, 128));

    const auto pixels = Textures::Pixels(page);
    ASSERT_EQ(pixels.size(), size_t(512) * 128 * 4);
    for (const auto& [picture, rgba] : {std::pair{red, std::vector<uint8_t>{255, 0, 0, 255}},
                                        std::pair{wide, std::vector<uint8_t>{0, 0, 255, 255}}}) {
        const TextureSlot slot = Textures::SlotOf(picture.id);
        EXPECT_EQ(slot.uScale * 512, float(picture.width));
        EXPECT_EQ(slot.vScale * 128, float(picture.height));
        // The picture's last pixel, found through its uvs on the grown page.
        const size_t x = size_t(slot.u0 * 512) + size_t(picture.width) - 1;
        const size_t y = size_t(slot.v0 * 128) + size_t(picture.height) - 1;
        EXPECT_TRUE(std::equal(rgba.begin(), rgba.end(), pixels.begin() + ptrdiff_t((y * 512 + x) * 4)));
    }
}

// A page that takes no more pictures lets its pixels go once uploaded, and copies them together
// again from its pictures when they are asked for (a lost GL context).
TEST_F(TextureLoad, FullAtlasPageIsMadeAgainFromItsPictures) {
    Textures::SetDecodeOnLoad(true);
    constexpr int kSide = TextureAtlas::kPageSize / 2 - 2 * TextureAtlas::kPadding;  // four fill a page
    std::vector<TextureHandle> quarters;
    for (int i = 0; i < 4; ++i) {
        const std::string path = "pic/quarter" + std::to_string(i);
        pictures.Write(path, kSide, kSide, {uint8_t(60 * i), 0, 255, 255});
        quarters.push_back(Textures::Load(path));
    }
    const uint32_t page = Textures::SlotOf(quarters[0].id).texture;
    const std::vector<uint8_t> before(Textures::Pixels(page).begin(), Textures::Pixels(page).end());
    Textures::MarkUploaded(page, 51);
    const TextureHandle next = Textures::Load("pic/red");
    ASSERT_NE(Textures::SlotOf(next.id).texture, page) << "the full page takes no more";
    Textures::ForgetGpuObjects();
    const auto after = Textures::Pixels(page);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin(), after.end()));
}

// Once the GPU has a page, the CPU lets its pixels go; a picture placed there later goes up as a
// patch of its own (with its padding), not by making the whole page again.
TEST_F(TextureLoad, PictureOnAnUploadedPageGoesUpAsAPatch) {
    Textures::SetDecodeOnLoad(true);
    const TextureHandle red = Textures::Load("pic/red");
    const uint32_t page = Textures::SlotOf(red.id).texture;
    (void)Textures::Pixels(page);
    Textures::MarkUploaded(page, 61);
    const TextureHandle blue = Textures::Load("pic/blue");  // fits beside red: the page keeps its size
    ASSERT_EQ(Textures::SlotOf(blue.id).texture, page);
    EXPECT_EQ(Textures::GpuId(page), 61u);
    EXPECT_TRUE(Textures::NeedsUpload(page));
    const auto [top, bottom] = Textures::DirtyRows(page);
    EXPECT_EQ(top, bottom) << "no rows of the page to send";
    const std::vector<TexturePatch> patches = Textures::TakePatches(page);
    ASSERT_EQ(patches.size(), 1u);
    const TexturePatch& p = patches[0];
    constexpr int kPad = TextureAtlas::kPadding;
    EXPECT_EQ(p.width, 12 + 2 * kPad);
    EXPECT_EQ(p.height, 12 + 2 * kPad);
    EXPECT_EQ(float(p.x + kPad), Textures::SlotOf(blue.id).u0 * float(Textures::Get(page).width));
    EXPECT_EQ(p.rgba[2], 255) << "blue, padding included";
    EXPECT_TRUE(Textures::TakePatches(page).empty()) << "taken once";
    Textures::MarkUploaded(page, 61);
    // Asked for, the page's pixels are made again with both pictures at their places.
    const auto pixels = Textures::Pixels(page);
    const size_t width = size_t(Textures::Get(page).width);
    const size_t at = (size_t(p.y + kPad) * width + size_t(p.x + kPad)) * 4;
    EXPECT_EQ(std::vector<uint8_t>(pixels.begin() + ptrdiff_t(at), pixels.begin() + ptrdiff_t(at) + 4),
              (std::vector<uint8_t>{0, 0, 255, 255}));
    EXPECT_EQ(pixels[size_t(kPad * width + kPad) * 4], 255) << "red still at its place";
}

TEST_F(TextureLoad, PictureThatFailsToDecodeLaterStaysClearAndIsReported) {
    // A true header followed by nothing a decoder can use.
    const std::vector<uint8_t> header = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D',
                                         'R',  0,   0,   0,   5,    0,    0,    0,    3, 8, 6, 0,  0,   0};
    std::ofstream((pictures.dir() / "pic/broken.png").string(), std::ios::binary)
        .write(reinterpret_cast<const char*>(header.data()), std::streamsize(header.size()));
    std::vector<std::string> lines;
    EngineLog::SetSink([&](LogLevel, const std::string& text) { lines.push_back(text); });
    const TextureHandle broken = Textures::Load("pic/broken");
    EXPECT_EQ(broken.width, 5);
    EXPECT_EQ(broken.height, 3);
    EXPECT_TRUE(lines.empty());
    const auto pixels = Textures::Pixels(broken.id);
    EngineLog::SetSink({});
    EXPECT_EQ(pixels.size(), 5u * 3 * 4);
    EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](uint8_t b) { return b == 0; }));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("pic/broken"), std::string::npos);
}

// The CPU keeps no pixels a file or a painter can make again once the GPU or the atlas page has
// them, and gets them back unchanged when they are asked for (a lost GL context uploads again).
TEST_F(TextureLoad, PixelsThatCanBeMadeAgainLeaveTheCpuOnceUploadedAndComeBackWhenAsked) {
    int paints = 0;
    const TextureHandle painted = Textures::Create("painted", 2, 1, [&paints] {
        ++paints;
        return std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8};
    });
    EXPECT_EQ(paints, 0) << "painted when first needed";
    const std::vector<uint8_t> first(Textures::Pixels(painted.id).begin(), Textures::Pixels(painted.id).end());
    EXPECT_EQ(first, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    Textures::MarkUploaded(painted.id, 77);
    Textures::ForgetGpuObjects();
    EXPECT_TRUE(Textures::NeedsUpload(painted.id));
    const auto again = Textures::Pixels(painted.id);
    EXPECT_EQ(paints, 2);
    EXPECT_TRUE(std::equal(again.begin(), again.end(), first.begin(), first.end()));

    const Loaded eager = LoadAll(true);
    const auto red = Textures::Pixels(eager.handles[0].id);
    ASSERT_EQ(red.size(), 30u * 20 * 4);
    EXPECT_EQ(red[0], 255);
    EXPECT_EQ(red[3], 255);

    const TextureHandle fixed = Textures::Create("fixed", 1, 1, std::vector<uint8_t>{9, 9, 9, 9}.data());
    Textures::MarkUploaded(fixed.id, 78);
    EXPECT_EQ(Textures::Pixels(fixed.id).size(), 4u) << "pixels nothing can make again stay";
}

// The figure of what the driver holds: uploaded live textures only, an atlas page once.
TEST_F(TextureLoad, LiveGpuFiguresCountUploadedTexturesUntilTheyGo) {
    auto figures = [] {
        const Textures::GpuUse use = Textures::LiveGpu();
        return std::pair{use.bytes, use.count};
    };
    EXPECT_EQ(figures(), std::pair(size_t(0), size_t(0)));
    const TextureHandle a = Textures::Create("a", 4, 2, nullptr);
    const TextureHandle b = Textures::Create("b", 3, 3, nullptr);
    EXPECT_EQ(figures(), std::pair(size_t(0), size_t(0))) << "not uploaded yet";
    Textures::MarkUploaded(a.id, 11);
    Textures::MarkUploaded(b.id, 12);
    EXPECT_EQ(figures(), std::pair(size_t((4 * 2 + 3 * 3) * 4), size_t(2)));
    Textures::Destroy(a);
    EXPECT_EQ(figures(), std::pair(size_t(3 * 3 * 4), size_t(1)));

    const TextureHandle red = Textures::Load("pic/red");
    const uint32_t page = Textures::SlotOf(red.id).texture;
    ASSERT_NE(page, red.id) << "the picture sits on a page";
    Textures::MarkUploaded(page, 13);
    const TextureHandle pageHandle = Textures::Get(page);
    EXPECT_EQ(figures(),
              std::pair(size_t(3 * 3 * 4) + size_t(pageHandle.width) * size_t(pageHandle.height) * 4, size_t(2)));
}

}  // namespace
