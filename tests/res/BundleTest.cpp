/*
 * Checks which copy of a picture wins: the one in a zip bundle named by the manifest, or the
 * built-in one when that bundle cannot be used. A test writes a manifest, runs the manager's Init
 * routine to its end and then loads the same sprite, whose width tells the source: 64 or 10. The
 * log lines gathered by the base fixture show how a load went wrong.
 */
#include <gtest/gtest.h>

#include "ResFixture.h"

namespace {

// The built-in copy is 10 x 10; the bundled one 64 x 32, so the source shows in the width.
class BundleTest : public ResFixture {
protected:
    void SetUp() override {
        ResFixture::SetUp();
        WriteAsset("ui/icon.png", Png(10, 10));
        WriteBundle("ui.bundle", {{"Assets/BundleRes/UI/Icon.png", Png(64, 32)}});
        WriteBundle("common.bundle", {{"Assets/BundleRes/other.txt", {'x'}}});
    }
    // The deps text is pasted in as raw JSON, so it must be an array literal, and a bundle name
    // has to arrive with its JSON escapes in place. Calling this again in one test rewrites the
    // manifest and runs Init again over the map already loaded.
    void Manifest(const std::string& bundle, const std::string& deps = "[]") {
        WriteManifest(R"({"Assets/BundleRes/UI/Icon.png": {"inABName": ")" + bundle +
                      R"(", "CRC": 1, "Hash128": "h", "deps": )" + deps + "}}");
        RunToEnd(res.Init());
    }
    // Uses the uncached load, so a second call in one test sees a changed manifest or bundle and
    // not the earlier sprite. No sprite gives 0, which matches neither source.
    int IconWidth() {
        auto icon = res.LoadAssetSyncNotCache<Sprite>("ui/icon");
        return icon ? int(icon->width()) : 0;
    }
};

TEST_F(BundleTest, KeysMatchWithoutExtensionAndLetterCase) {
    Manifest("ui.bundle", R"(["common.bundle"])");
    EXPECT_EQ(Count("Find file [sourceJsonInfo.json]"), 1);
    EXPECT_EQ(IconWidth(), 64);
    EXPECT_TRUE(res.bundleLoader().IsCached("common.bundle"));  // dependencies load first
    // The lookup drops the Assets/BundleRes/ prefix, the extension and the letter case, yet the
    // entry still reports its key as the manifest wrote it.
    auto found = res.bundleLoader().GetBundleInfoByAssetPath("UI/ICON");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->key, "Assets/BundleRes/UI/Icon.png");
}

TEST_F(BundleTest, AsyncLoadsReadTheBundleToo) {
    Manifest("ui.bundle");
    std::shared_ptr<const Sprite> icon;
    res.LoadAssetAsync<Sprite>("ui/icon", [&](auto s) { icon = s; });
    Frames(6);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->width(), 64);
}

TEST_F(BundleTest, MissingOrTruncatedBundleFallsBackToTheBuiltInCopy) {
    Manifest("gone.bundle");
    EXPECT_EQ(IconWidth(), 10);
    EXPECT_EQ(Count("Cant find AB[gone.bundle]"), 1);

    const auto file = base / "data" / "ui.bundle";
    // A zip keeps its directory at the end, so half a file exists on disk but no longer opens as
    // an archive.
    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
    Manifest("ui.bundle");
    EXPECT_EQ(IconWidth(), 10);
    EXPECT_GE(Count("Cant find AB[ui.bundle]"), 1);
}

TEST_F(BundleTest, UnreadableManifestKeepsTheOldMap) {
    Manifest("ui.bundle");
    // Three different failures: text cut off inside a string, valid JSON that is not an object,
    // and an entry without inABName.
    for (const char* broken : {"{\"Assets/BundleRes/UI/Icon.png\": {\"inAB", "[1, 2]", "{\"k\": {\"CRC\": 1}}"}) {
        WriteManifest(broken);
        RunToEnd(res.Init());
        EXPECT_EQ(res.bundleLoader().bundleInfoMap().size(), 1u) << broken;
        EXPECT_EQ(IconWidth(), 64) << broken;
    }
    EXPECT_EQ(Count("sourceJsonInfo.json cannot be read"), 3);
    std::filesystem::remove(base / "data" / "sourceJsonInfo.json");
    RunToEnd(res.Init());
    EXPECT_EQ(Count("Can't Find file [sourceJsonInfo.json]"), 1);
    EXPECT_EQ(res.bundleLoader().bundleInfoMap().size(), 1u);
}

TEST_F(BundleTest, BundleNamesMustBePlainFileNames) {
    // A bundle outside the data folder that a hostile manifest points at.
    WriteBundle("../outside.bundle", {{"Assets/BundleRes/UI/Icon.png", Png(99, 9)}});
    // The last literal holds two backslashes, which the JSON parser turns into one; a single one
    // before the b would be read as a backspace.
    for (const char* name : {"../outside.bundle", "sub/ui.bundle", "..", "/etc/passwd", "a\\\\b"}) {
        Manifest(name);
        EXPECT_EQ(IconWidth(), 10) << name;
    }
    EXPECT_EQ(Count("bundle name refused"), 5);
    std::filesystem::remove(base / "outside.bundle");
}

TEST_F(BundleTest, ReleaseUnloadsTheBundleAndALaterLoadOpensItAgain) {
    Manifest("ui.bundle");
    EXPECT_EQ(res.LoadAssetSync<Sprite>("ui/icon")->width(), 64);
    EXPECT_TRUE(res.bundleLoader().IsCached("ui.bundle"));
    res.bundleLoader().UnloadAssetBundleByAsset("ui/icon");
    EXPECT_FALSE(res.bundleLoader().IsCached("ui.bundle"));
    // The uncached load cannot be answered by the sprite cached above, so 64 means the bundle was
    // opened anew.
    EXPECT_EQ(IconWidth(), 64);
}

}  // namespace
