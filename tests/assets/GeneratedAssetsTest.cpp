// Every resource path the game can ask for has a generated file, in the format the runtimes read.
// Paths come from the run's fixed resources and from the design tables in data/.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/SkeletonData.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The build supplies both folders: art is looked up among the generated files, the tables are read
// straight from the source tree.
const fs::path kAssets = MEGA_ASSET_DIR;
const fs::path kData = fs::path(MEGA_SOURCE_DIR) / "data";

class GeneratedAssets : public ::testing::Test {
protected:
    // A skip here keeps the test body from running, but TearDown still runs and resets the roots.
    void SetUp() override {
        if (!fs::exists(kAssets / ".stamp")) GTEST_SKIP() << "assets were not generated (MEGA_GENERATE_ASSETS=OFF)";
        Resources::SetRoots({kAssets});  // only generated files count
    }
    void TearDown() override { Resources::ResetRoots(); }
};

// The rows sit under "list". Parsing has exceptions switched off, so a malformed file gives a
// discarded value, which is no object; like a missing file or a missing "list", it ends as an
// empty array.
json Rows(const std::string& table) {
    std::ifstream in(kData / (table + ".json"));
    if (!in) return json::array();
    json doc = json::parse(in, nullptr, false);
    return doc.is_object() && doc.contains("list") ? doc["list"] : json::array();
}

// A missing or non-string field becomes an empty string, so callers can join it into a path
// without a JSON exception.
std::string Text(const json& row, const char* key) {
    return row.contains(key) && row[key].is_string() ? row[key].get<std::string>() : std::string();
}

bool HasPicture(const std::string& path) { return Resources::FindFile(path, {".png"}).has_value(); }

// A skeleton counts as present only with all three files under one base name: the bones and
// animations, the atlas that places its regions, and the picture they are cut from.
bool HasSkeleton(const std::string& path) {
    return Resources::FindFile(path, {".json"}) && Resources::FindFile(path, {".atlas"}) &&
           Resources::FindFile(path, {".png"});
}

// Width and height from a PNG's header.
std::pair<uint32_t, uint32_t> PngSize(const fs::path& file) {
    // The 8-byte signature, the first chunk's length and its type fill bytes 0 to 15, so the width
    // is at 16 and the height at 20. Both are stored high byte first: 00 00 01 00 reads as 256.
    // The buffer starts zeroed, so a file that cannot be opened gives 0 by 0.
    std::ifstream in(file, std::ios::binary);
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    auto be = [&](int o) {
        return (uint32_t(h[o]) << 24) | (uint32_t(h[o + 1]) << 16) | (uint32_t(h[o + 2]) << 8) | h[o + 3];
    };
    return {be(16), be(20)};
}

// The loudest sample of a 16-bit PCM WAV file, in dBFS (-inf for silence or an unreadable file).
double WavPeakDbfs(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto le32 = [&](size_t o) {
        return uint32_t(uint8_t(bytes[o])) | (uint32_t(uint8_t(bytes[o + 1])) << 8) |
               (uint32_t(uint8_t(bytes[o + 2])) << 16) | (uint32_t(uint8_t(bytes[o + 3])) << 24);
    };
    int peak = 0;
    // The chunks begin at byte 12, after "RIFF", the size and "WAVE". Each has a 4-byte name and a
    // 4-byte length before its content, hence the step of 8 plus the length. With a 16-byte format
    // chunk the walk goes from 12 to 36, and samples found there start at 44.
    for (size_t o = 12; o + 8 <= bytes.size(); o += 8 + le32(o + 4)) {
        if (std::string(&bytes[o], 4) != "data") continue;
        // Cut at the end of the file, so a data length larger than what was written does not read
        // past the buffer.
        const size_t end = std::min(bytes.size(), o + 8 + le32(o + 4));
        // Samples are two bytes, low byte first. The cast to int16_t brings back the sign, and
        // widening to int before abs lets -32768 become 32768. An odd last byte is left out by the
        // i + 1 test.
        for (size_t i = o + 8; i + 1 < end; i += 2)
            peak = std::max(peak, std::abs(int(int16_t(uint8_t(bytes[i]) | (uint8_t(bytes[i + 1]) << 8)))));
        break;
    }
    // Half of full scale, 16384, gives about -6 dBFS, and a peak of 0 gives minus infinity, which
    // fails the lower limit in the loudness test.
    return 20 * std::log10(peak / 32768.0);
}

// Skeletons of the game with the animations it plays on them.
const std::map<std::string, std::vector<std::string>>& FixedSkeletons() {
    // Built once, on the first call, and handed out by reference; AllSkeletons copies it before
    // adding to it.
    static const std::map<std::string, std::vector<std::string>> s = {
        {"ani/guide/skeleton", {"animation"}},
        {"ani/effect/perfect/juqi", {"juqi"}},
        {"ani/effect/finalbomb/boom", {"boom"}},
        {"ani/effect/bigsmoke/skeleton", {"animation"}},
        {"ani/effect/explode/explode", {"baodian"}},
        {"ani/effect/bomb/skeleton", {"animation"}},
        {"ani/effect/bomb/yanwu/skeleton", {"animation"}},
        {"ani/effect/banana/xuanyun", {"buff_xuanyun"}},
        {"ani/effect/impact/skeleton", {"animation"}},
        {"ani/effect/speed/left", {"animation"}},
        {"ani/effect/speed/right", {"animation"}},
        {"ani/effect/incubationProcess/skeleton", {"animation"}},
        {"ani/effect/bgeffect/skeleton", {"animation"}},
        {"ani/effect/newcity/skeleton", {"animation"}},
        {"ani/weather/thunder/warning/skeleton", {"animation"}},
        {"ani/weather/thunder/lighting/skeleton", {"animation"}},
        {"ani/debuff/freeze/skeleton", {"freeze"}},
        {"ani/debuff/bilibili/skeleton", {"animation"}},
        {"ani/building/trapspring/tanshe", {"tangshe1", "tangshe2"}},
        {"ani/building/banana/skeleton", {"animation", "bomb"}},
        {"ani/building/accelerate/skeleton", {"animation"}},
        {"ani/building/giant/skeleton", {"animation"}},
        {"ani/building/zrush/skeleton", {"animation"}},
        {"ani/city/skeleton", {"animation"}},
        {"ani/expression/biaoqing", {"animation1", "animation2"}},
        {"ani/gold/skeleton", {"animation"}},
        {"ani/egg/skeleton", {"animation"}},
        {"ani/adLoading/skeleton", {"animation"}},
    };
    return s;
}

// Adds one entry for each monster row that names a spine, all with the same four animations. The
// path is the key, so monsters sharing a spine are checked once.
std::map<std::string, std::vector<std::string>> AllSkeletons() {
    auto all = FixedSkeletons();
    for (const auto& m : Rows("TableMonster"))
        if (!Text(m, "spine").empty()) all["ani/monster/" + Text(m, "spine")] = {"loading", "run", "lighting", "roll"};
    return all;
}

TEST_F(GeneratedAssets, EveryFixedRunResourceExists) {
    std::vector<std::string> pictures = {"city/other/finish",      "city/other/keng_new", "city/other/coin",
                                         "city/other/rush",        "city/other/white",    "ani/weather/snow/snow1",
                                         "ani/weather/snow/snow2", "icon/gift/icon_gift", "Texture/lut/lut_noon0",
                                         "Texture/lut/lut_night0"};
    // Each cloud has two pictures: for v = 1 they are cloud_1 and cloud_1_1.
    for (int v = 1; v <= 5; ++v) {
        pictures.push_back("ani/weather/cloud/cloud_" + std::to_string(v));
        pictures.push_back("ani/weather/cloud/cloud_" + std::to_string(v) + "_1");
    }
    // The number is joined on as a digit, giving rain11 to rain14 here and rain21 to rain26 from
    // the next loop.
    for (int k = 1; k <= 4; ++k) pictures.push_back("ani/weather/rain/rain1" + std::to_string(k));
    for (int k = 1; k <= 6; ++k) pictures.push_back("ani/weather/rain/rain2" + std::to_string(k));
    for (const auto& p : pictures) EXPECT_TRUE(HasPicture(p)) << p;

    // A sound is accepted only as .wav and the font below only as .ttc; the failure message names
    // the missing sound.
    for (const char* s : {"bgm_main",           "bgm_game",         "game_new_record",   "game_start_normal",
                          "game_start_perfect", "game_hit_edge",    "game_hit_build_1",  "game_hit_build_2",
                          "game_bomb_fly_out",  "game_bomb_hit",    "game_trap_spring",  "game_trap_obstacle",
                          "game_trap_banana",   "game_gain_energy", "game_buff_freeze",  "game_buff_palsy",
                          "game_buff_soaking",  "game_item_drop",   "game_weather_rain", "game_weather_snow",
                          "game_item_thunder",  "ui_open",          "ui_close",          "ui_get_gold",
                          "ui_get_item"})
        EXPECT_TRUE(Resources::FindFile(std::string("music/") + s, {".wav"})) << s;
    EXPECT_TRUE(Resources::FindFile("font/HYK2GJM", {".ttc"}));
}

TEST_F(GeneratedAssets, EveryDesignRowHasItsArt) {
    // City id to picture folder, with its closing slash. The map rows must be read before the
    // building rows, which look their folder up here.
    std::map<int, std::string> cityFolder;
    for (const auto& c : Rows("TableMap")) {
        const std::string folder = Text(c, "scenepath") + "/";
        cityFolder[c.value("id", 0)] = folder;
        EXPECT_TRUE(HasPicture(folder + "ground_1")) << folder;
        EXPECT_TRUE(HasPicture(folder + "ground_2")) << folder;
        for (const char* key : {"pic", "icon", "head", "unlock"})
            EXPECT_TRUE(HasPicture("icon/city/" + Text(c, key))) << key;
    }
    for (const auto& b : Rows("TableBuild")) {
        // Common buildings share one folder, the others live in the folder of their city. An id
        // that no map row has yields an empty folder, so the path is then the bare picture name.
        const std::string base =
            (b.value("iscommon", 0) == 1 ? "city/common/" : cityFolder[b.value("cityid", 0)]) + Text(b, "pic");
        std::vector<std::string> variants;
        // The type decides which suffixes follow the base name. Type 1 needs four pictures, the
        // plain one included. Type 7 has no plain picture, but three numbered ones, each with a
        // second "_1" picture: _2 goes with _2_1.
        switch (b.value("type", 0)) {
            case 1: variants = {"", "_1", "_2", "_3"}; break;
            case 2:
            case 3:
            case 4:
            case 5:
            case 6: variants = {"", "_1"}; break;
            case 7: variants = {"_1", "_2", "_3", "_1_1", "_2_1", "_3_1"}; break;
            default: variants = {""};  // traps: loaded for the size only
        }
        for (const auto& v : variants) EXPECT_TRUE(HasPicture(base + v)) << base + v;
    }
    // A monster needs its skeleton and four pictures, each kind in a folder of its own.
    for (const auto& m : Rows("TableMonster")) {
        EXPECT_TRUE(HasSkeleton("ani/monster/" + Text(m, "spine"))) << Text(m, "spine");
        EXPECT_TRUE(HasPicture("icon/monster/" + Text(m, "pic")));
        EXPECT_TRUE(HasPicture("icon/monster/" + Text(m, "pic2")));
        EXPECT_TRUE(HasPicture("icon/monsterName/" + Text(m, "logo1")));
        EXPECT_TRUE(HasPicture("icon/monsterName_2/" + Text(m, "logo2")));
    }
    for (const auto& i : Rows("TableItem")) EXPECT_TRUE(HasPicture("icon/item/" + Text(i, "pic"))) << Text(i, "pic");
    for (const auto& e : Rows("TableEgg")) {
        // An egg's art must exist under its id as well as under its picture name, each in both the
        // small and the big folder.
        for (const std::string& name : {std::to_string(e.value("id", 0)), Text(e, "pic")}) {
            EXPECT_TRUE(HasPicture("icon/egg/" + name)) << name;
            EXPECT_TRUE(HasPicture("icon/eggBig/" + name)) << name;
        }
    }
}

TEST_F(GeneratedAssets, SkeletonsCarryTheirAnimationsAndConsistentRegions) {
    for (const auto& [path, anims] : AllSkeletons()) {
        // Adds the path to every failure in this round, since most checks below name only a bone,
        // slot or region.
        SCOPED_TRACE(path);
        // Has to be fatal: the texts are dereferenced below without a further check. A failure
        // here ends the whole test, so the skeletons after it are not looked at.
        ASSERT_TRUE(HasSkeleton(path));
        // The runtime's own loader is tried first; the raw files are then read again to check
        // details one by one.
        EXPECT_TRUE(SkeletonData::Load(path)) << "the skeleton runtime refuses it";
        const json doc = json::parse(*Resources::LoadText(path + ".json"), nullptr, false);
        const json atlas = json::parse(*Resources::LoadText(path + ".atlas"), nullptr, false);
        ASSERT_FALSE(doc.is_discarded());
        ASSERT_FALSE(atlas.is_discarded());
        for (const auto& a : anims) EXPECT_TRUE(doc["animations"].contains(a)) << a;
        // Holds the names of the bones met so far. A parent is looked up before its child is
        // added, so it is found only if it stands earlier in the list; a bone without a parent
        // passes as a root.
        std::set<std::string> bones;
        for (const auto& b : doc["bones"]) {
            if (b.contains("parent")) {
                EXPECT_TRUE(bones.count(b["parent"])) << "parent after child: " << b["name"];
            }
            bones.insert(b["name"].get<std::string>());
        }
        // A slot ties a bone to a region, so both names must resolve within the same skeleton
        // file.
        for (const auto& s : doc["slots"]) {
            EXPECT_TRUE(bones.count(s["bone"])) << s["name"];
            EXPECT_TRUE(doc["regions"].contains(s["region"])) << s["region"];
        }
        // The atlas names its page relative to the skeleton's folder: for ani/city/skeleton the
        // page is looked for in ani/city. The size in the atlas must match the real picture, as
        // the region checks below measure against it.
        const auto [pw, ph] = PngSize(fs::path(kAssets / path).parent_path() / atlas["page"].get<std::string>());
        EXPECT_EQ(pw, atlas["width"].get<uint32_t>());
        EXPECT_EQ(ph, atlas["height"].get<uint32_t>());
        // Every region of the skeleton needs an atlas entry whose rectangle stays inside the page.
        // Touching the edge is allowed: x 200 with width 56 just fits a page 256 wide.
        for (auto it = doc["regions"].begin(); it != doc["regions"].end(); ++it) {
            ASSERT_TRUE(atlas["regions"].contains(it.key())) << it.key();
            const json& r = atlas["regions"][it.key()];
            EXPECT_LE(r["x"].get<uint32_t>() + r["width"].get<uint32_t>(), pw) << it.key();
            EXPECT_LE(r["y"].get<uint32_t>() + r["height"].get<uint32_t>(), ph) << it.key();
        }
    }
}

TEST_F(GeneratedAssets, LutsAndMusicKeepTheirFormats) {
    for (const char* lut : {"Texture/lut/lut_noon0", "Texture/lut/lut_night0"}) {
        const auto size = PngSize(*Resources::FindFile(lut, {".png"}));
        // Sixteen slices of 16 by 16 side by side, the layout that the grading test below indexes
        // into.
        EXPECT_EQ(size, (std::pair<uint32_t, uint32_t>{256, 16})) << lut;
    }
    for (const char* music : {"music/bgm_main", "music/bgm_game"}) {
        std::ifstream in(*Resources::FindFile(music, {".wav"}), std::ios::binary);
        // Reads fixed offsets instead of walking the chunks as WavPeakDbfs does, so the format
        // chunk must come first, be 16 bytes long and be followed directly by the data chunk.
        // Channels are at 22, the rate at 24, bits at 34 and the data length at 40.
        unsigned char h[44] = {};
        in.read(reinterpret_cast<char*>(h), sizeof h);
        auto le32 = [&](int o) {
            return uint32_t(h[o]) | (uint32_t(h[o + 1]) << 8) | (uint32_t(h[o + 2]) << 16) | (uint32_t(h[o + 3]) << 24);
        };
        const uint32_t rate = le32(24), bits = h[34] | (h[35] << 8), channels = h[22] | (h[23] << 8);
        EXPECT_TRUE(rate == 44100 || rate == 22050) << music;
        EXPECT_EQ(bits, 16u);
        // The 2 is the bytes in a 16-bit sample. Mono at 22050 Hz uses 44100 bytes a second, so
        // 882000 bytes last 20 seconds.
        const double seconds = static_cast<double>(le32(40)) / (rate * channels * 2);
        EXPECT_GE(seconds, 15.0) << music;
        EXPECT_LE(seconds, 25.0) << music;
    }
}

// The mix has headroom: every sound is normalised to its level, effects a few dB under full scale,
// the music and the weather loops well under the effects.
TEST_F(GeneratedAssets, SoundsAreNormalisedWithTheMusicUnderTheEffects) {
    // Both start at the far end of their scale, so the first effect and the first bed replace
    // them.
    double quietestEffect = 0, loudestBed = -120;
    int effects = 0;
    for (const auto& entry : fs::directory_iterator(kAssets / "music")) {
        if (entry.path().extension() != ".wav") continue;
        const std::string name = entry.path().stem().string();
        const double peak = WavPeakDbfs(entry.path());
        EXPECT_LT(peak, -3.0) << name << " peaks at " << peak << " dBFS";
        EXPECT_GT(peak, -14.0) << name << " peaks at " << peak << " dBFS: nearly silent";
        // The name alone decides the group: music and weather loops are beds, everything else
        // counts as an effect.
        const bool bed = name.starts_with("bgm_") || name.starts_with("game_weather_");
        if (bed) {
            loudestBed = std::max(loudestBed, peak);
        } else {
            quietestEffect = std::min(quietestEffect, peak);
            ++effects;
            // Allows peaks from -4.5 to -3.5 dBFS, tighter than the general limits above.
            EXPECT_NEAR(peak, -4.0, 0.5) << name << ": effects share one level";
        }
    }
    // Keeps the last comparison from passing on a folder with hardly any effects in it.
    ASSERT_GT(effects, 10);
    // With the quietest effect at -4.2 dBFS, each bed has to peak below -8.2.
    EXPECT_LT(loudestBed, quietestEffect - 4.0) << "music and weather sit well under the effects";
}

// The evening grade warms the city, but a pale cool colour such as snow stays cool instead of
// turning beige. Slices side by side: x = blue * 16 + red, y = green, 16 steps each.
TEST_F(GeneratedAssets, EveningGradeWarmsTheCityButKeepsSnowWhite) {
    const TextureHandle lut = Textures::Load("Texture/lut/lut_noon0");
    const auto pixels = Textures::Pixels(lut.id);
    // Four bytes a pixel. Fatal because grade indexes without a bounds check; its highest step, 15
    // in all three channels, ends at byte 16383, the last one.
    ASSERT_EQ(pixels.size(), size_t(256 * 16 * 4));
    struct Rgb {
        int r, g, b;
    };
    auto grade = [&](int r, int g, int b) {
        // Green picks the row, blue the slice and red the column within it: (8, 12, 6) is pixel 12
        // * 256 + 6 * 16 + 8 = 3176, at byte 12704.
        const size_t at = (size_t(g) * 256 + size_t(b) * 16 + size_t(r)) * 4;
        return Rgb{pixels[at], pixels[at + 1], pixels[at + 2]};
    };
    auto level = [](int step) { return step * 17; };  // 15 steps to 255
    // Pale steps whose blue is at least their red. After grading blue must still not fall below
    // red, and green may lose at most 12: step 14 is 238, so 226 is the least allowed.
    for (const Rgb snow : {Rgb{13, 14, 15}, Rgb{14, 14, 15}, Rgb{13, 13, 14}}) {
        const Rgb out = grade(snow.r, snow.g, snow.b);
        EXPECT_GE(out.b, out.r) << "snow " << level(snow.r) << "," << level(snow.g) << "," << level(snow.b)
                                << " graded to " << out.r << "," << out.g << "," << out.b;
        EXPECT_GE(out.g, level(snow.g) - 12) << "snow stays bright";
    }
    // Red leads blue by 136 - 102 = 34 before grading and must lead by more than 54 after it.
    const Rgb grass = grade(8, 12, 6);
    EXPECT_GT(grass.r - grass.b, level(8) - level(6) + 20) << "the evening warms the grass";
}

}  // namespace
