#include "sdk/Des.h"

#include <gtest/gtest.h>

// Known answers from an independent DES-ECB/PKCS#7 implementation with the shipped key.
TEST(Des, MatchesKnownAnswers) {
    EXPECT_EQ(Des::Encrypt("appId=g1&deviceId=d", Des::DEFAULT_DES_KEY),
              "4A54E4D91B400545CB8EC00BC236D6F3979E249DF054A1EC");
    // The empty text is one whole padding block.
    EXPECT_EQ(Des::Encrypt("", Des::DEFAULT_DES_KEY), "4A4A9F12E818958A");
    EXPECT_EQ(Des::Encrypt("hello world", Des::DEFAULT_DES_KEY).size(), 32u);  // 11 bytes -> 16
}

TEST(Des, RoundTripsUnescapedAndUtf8Text) {
    for (const std::string& text :
         std::vector<std::string>{"a=1&b=x&y=z", "pos=g1_增加钻石", std::string(8, 'k'), std::string(100, 'q')}) {
        const std::string hex = Des::Encrypt(text, "12345678");
        ASSERT_FALSE(hex.empty());
        EXPECT_EQ(hex.find_first_not_of("0123456789ABCDEF"), std::string::npos) << "uppercase hex only";
        EXPECT_EQ(Des::Decrypt(hex, "12345678"), text);
    }
}

TEST(Des, RefusesBadKeysAndBadCipherText) {
    EXPECT_EQ(Des::Encrypt("x", "short"), "");
    EXPECT_EQ(Des::Encrypt("x", "ninechars"), "");
    EXPECT_FALSE(Des::Decrypt("4A4A9F12E818958A", "short"));
    EXPECT_FALSE(Des::Decrypt("4A4A9F12E818958Z", Des::DEFAULT_DES_KEY));  // not hex
    EXPECT_FALSE(Des::Decrypt("4A4A9F12E81895", Des::DEFAULT_DES_KEY));    // not whole blocks
    EXPECT_FALSE(Des::Decrypt("4A4A9F12E818958A", "87654321"));            // wrong key: bad padding
    // A final odd digit is ignored.
    EXPECT_EQ(Des::Decrypt("4A4A9F12E818958A7", Des::DEFAULT_DES_KEY), "");
    EXPECT_EQ(Des::StrToHexByte("0aFf1"), (std::vector<uint8_t>{0x0a, 0xff}));
}
