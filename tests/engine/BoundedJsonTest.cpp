// Outside JSON under a nesting bound: deep texts are refused before anything recurses over them.
#include "engine/BoundedJson.h"

#include <gtest/gtest.h>

#include <string>

TEST(BoundedJsonTest, NestingIsCountedOutsideStringsOnly) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    struct Case {
        std::string text;
        bool parses;
    };
    const Case cases[] = {
        {std::string(64, '[') + std::string(64, ']'), true},
        {std::string(65, '[') + std::string(65, ']'), false},
        {deep, false},
        {"{\"a\": \"" + std::string(500, '[') + "\"}", true},  // brackets inside a text
        {"[\"\\\"" + std::string(500, '{') + "\"]", true},     // after an escaped quote
        {"{\"a\": [1, 2}", false},                             // not JSON at all
    };
    for (const Case& c : cases) {
        std::string error;
        const nlohmann::json parsed = BoundedJson::Parse(c.text, &error);
        EXPECT_EQ(!parsed.is_discarded(), c.parses) << c.text.substr(0, 40);
        EXPECT_EQ(error.empty(), c.parses) << error;
    }
}
