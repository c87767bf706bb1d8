/*
 * Checks small helpers that share no state: segment and rectangle geometry, text limits, curve
 * points, sprite objects, file access and a blocking routine. Most tests call a helper directly
 * and compare its result. Two leave something behind and tidy up themselves: the sprite test
 * clears the scene, and the file test deletes its temporary directory.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/BlockRoutine.h"
#include "core/FileHelper.h"
#include "core/QMath.h"
#include "core/QStringUtil.h"
#include "core/Utils.h"
#include "engine/Scene.h"
#include "engine/render/SpriteRenderer.h"

namespace {

TEST(QMathTest, LineCross) {
    struct Case {
        Vector2 a, b, c, d;
        bool want;
        const char* why;
    };
    // Touching counts as crossing. In the last case the bounding boxes overlap, but (0,1) and
    // (1,4) both lie above the line y = x, so a box test alone would be wrong.
    const Case cases[] = {
        {{0, 0}, {2, 2}, {0, 2}, {2, 0}, true, "an X"},
        {{0, 0}, {1, 1}, {2, 2}, {3, 3}, false, "collinear, apart"},
        {{0, 0}, {2, 0}, {1, 0}, {1, 5}, true, "an end touching"},
        {{0, 0}, {1, 0}, {2, -1}, {2, 1}, false, "boxes apart on x"},
        {{0, 0}, {4, 0}, {1, 1}, {3, 2}, false, "boxes apart on y"},
        {{0, 0}, {4, 4}, {0, 1}, {1, 4}, false, "boxes overlap, no crossing"},
    };
    for (const auto& c : cases) EXPECT_EQ(QMath::LineCross(c.a, c.b, c.c, c.d), c.want) << c.why;
}

TEST(QMathTest, Rectangles) {
    // The monster's footprint as the bomb test builds it: (x-w/2, y) (x-w/2, y+h) (x+w/2, y+h) (x+w/2, y).
    const std::vector<Vector2> rect = {{-1, 0}, {-1, 2}, {1, 2}, {1, 0}};
    EXPECT_TRUE(QMath::PointInRectangle({1, 2}, rect));  // bounds included
    EXPECT_FALSE(QMath::PointInRectangle({1.01f, 1}, rect));
    // Three corners do not make a rectangle, so the answer is false even for a point that lies
    // inside the full one.
    EXPECT_FALSE(QMath::PointInRectangle({0, 1}, std::span<const Vector2>(rect).first(3)));
    EXPECT_TRUE(QMath::LineCrossRectangle({0, 1}, {5, 5}, rect));   // one end inside
    // Both ends lie outside, so testing the end points is not enough; the edges must be tested
    // too.
    EXPECT_TRUE(QMath::LineCrossRectangle({0, 3}, {0, -1}, rect));  // the bomb's vertical path through it
    EXPECT_FALSE(QMath::LineCrossRectangle({2, 3}, {2, -1}, rect));
    EXPECT_FALSE(QMath::LineCrossRectangle({0, 3}, {0, -1}, {}));
}

TEST(QStringUtilTest, ByteLimit) {
    struct Case {
        const char* source;
        int limit;
        const char* kept;
        bool cut;
    };
    // The limit counts 1 for ASCII and 2 for other characters in the basic plane, not UTF-8 bytes.
    // "ab中文" costs 1 + 1 + 2 + 2 = 6, so a limit of 5 keeps "ab中", costing 4. The return value
    // tells whether anything was cut.
    const Case cases[] = {
        {"ab中文", 5, "ab中", true},
        {"ab中文", 6, "ab中文", false},
        {"abcdefghijk", 10, "abcdefghij", true},
        {"", 0, "", false},
        {"a😀b", 4, "a", true},  // a character outside the basic plane counts 4, never split
        {"a😀b", 6, "a😀b", false},
        {"é", 1, "", true},
    };
    for (const auto& c : cases) {
        // Starts with old text to show that the output is replaced even when nothing is kept.
        std::string kept = "old";
        EXPECT_EQ(QStringUtil::CheckStringByteLimit(c.source, c.limit, kept), c.cut) << c.source;
        EXPECT_EQ(kept, c.kept) << c.source;
    }
}

TEST(UtilsTest, BezierPoints) {
    // The second of four points is at t = 0.5 and the last at t = 1, which fits t = (i + 1) / 4:
    // the end point is included and the start is not.
    auto points = Utils::GetBeizerList({0, 0}, {1, 2}, {2, 0}, 4);
    ASSERT_EQ(points.size(), 4u);
    EXPECT_FLOAT_EQ(points[1].x, 1);
    EXPECT_FLOAT_EQ(points[1].y, 1);  // t = 0.5: 2 * 0.5 * 0.5 * 2
    EXPECT_EQ(points.back(), (Vector2{2, 0}));
    EXPECT_EQ(Utils::GetBeizerQueue({0, 0}, {1, 2}, {2, 0}, 4).size(), 4u);
    EXPECT_TRUE(Utils::GetBeizerList({0, 0}, {1, 2}, {2, 0}, 0).empty());
    EXPECT_DOUBLE_EQ(Utils::GetDis(3, 4, 0, 0), 5.0);
}

TEST(UtilsTest, NewSpriteObject) {
    GameObject* father = GameObject::Create("stage0");
    GameObject* obj = Utils::NewSpriteObject(father, "city/none/missing", 7, "");
    EXPECT_EQ(obj->name(), "city/none/missing");
    EXPECT_EQ(obj->parent(), father);
    auto* renderer = obj->GetComponent<SpriteRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->sortingOrder, 7);
    EXPECT_EQ(renderer->sprite, nullptr);  // a missing picture shows nothing
    // A given name replaces the picture path as the object's name.
    EXPECT_EQ(Utils::NewSpriteObject(father, "x", 0, "grass")->name(), "grass");
    Scene::I().Clear();
}

TEST(FileHelperTest, WriteWhenDifferentAndLines) {
    auto dir = std::filesystem::temp_directory_path() / ("filehelper_" + std::to_string(::getpid()));
    std::string path = (dir / "links.txt").string();
    EXPECT_FALSE(FileHelper::WriteFile(path, "", true));  // a missing file counts as empty
    // The directory does not exist yet, so WriteFile has to create it. With the last argument true
    // it writes only when the content differs, and the result tells whether it wrote.
    EXPECT_TRUE(FileHelper::WriteFile(path, "a\r\nb\n\nc\rd\n", true));
    EXPECT_FALSE(FileHelper::WriteFile(path, "a\r\nb\n\nc\rd\n", true));
    // CRLF, LF and a lone CR each end a line. The blank line is kept, but the final line break
    // adds no extra entry.
    EXPECT_EQ(FileHelper::ReadFileLines(path), (std::vector<std::string>{"a", "b", "", "c", "d"}));
    EXPECT_TRUE(FileHelper::WriteFile(path, "x"));
    EXPECT_EQ(FileHelper::ReadFile(path), "x");
    std::filesystem::remove_all(dir);
    EXPECT_FALSE(FileHelper::ReadFile(path));
}

TEST(BlockRoutineTest, WaitsUntilBrokenOrDone) {
    BlockRoutine block;
    // True means keep waiting, which already holds before Start.
    EXPECT_TRUE(block.MoveNext());
    block.Break();  // only an active block breaks
    EXPECT_EQ(block.status, RoutineStatus::Unstart);
    block.Start();
    block.Break();
    EXPECT_FALSE(block.MoveNext());
    BlockRoutine done;
    // Finish takes effect without Start, unlike Break.
    done.Finish();
    EXPECT_FALSE(done.MoveNext());
}

}  // namespace
