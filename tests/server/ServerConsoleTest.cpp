// The server console: one JSON command per line, one line per delivered event, then done.
#include "ServerTestSupport.h"

#include "server/ServerConsole.h"

#include <sstream>

using namespace servertest;

// Drives the server console through string streams and checks its output line by line. Run feeds
// it a block of commands and returns the printed lines, in which a command's events, value, notice
// or error come before its done line. The loaded user, the settings store and the pinned clock
// live outside the console, so a test can call Run several times and the later commands find what
// the earlier ones left. ServerTest resets all three before each test.
class ServerConsoleTest : public ServerTest {
protected:
    std::vector<std::string> Run(const std::string& input) {
        std::istringstream in(input);
        std::ostringstream out;
        // Input that ends normally must give 0, also when some of its lines were refused, as the
        // tests with malformed lines rely on this same check.
        EXPECT_EQ(RunServerConsole(in, out), 0);
        std::vector<std::string> lines;
        std::istringstream text(out.str());
        for (std::string line; std::getline(text, line);) lines.push_back(line);
        return lines;
    }
};

TEST_F(ServerConsoleTest, RequestsPrintTheirEventsInOrderThenDone) {
    const std::vector<std::string> lines =
        Run("{\"action\": 1000, \"args\": [\"USER\"]}\n"
            "{\"action\": 1013, \"args\": [1]}\n"
            "{\"action\": 1001, \"args\": [1, true]}\n");
    // Login prints two lines, and the refused purchase and the upgrade three each. The count is
    // asserted first because the checks below index into the list.
    ASSERT_EQ(lines.size(), 8u);
    // rfind with position 0 tests for a prefix. Only the start of this long answer is compared, so
    // the rest of the user data may change freely.
    EXPECT_EQ(lines[0].rfind(
                  R"({"event": "NetLoginRep", "data": {"result":0,"errMsg":"","info":{"name":"USER","gold":0,)", 0),
              0u)
        << lines[0];
    EXPECT_EQ(lines[1], R"({"done": true})");
    EXPECT_EQ(lines[2], R"({"event": "UIDiamondLimit", "data": null})");
    // Article 1 costs 50 and the new user has no diamonds, so the answer carries an error and
    // goodsId 0, after the limit event.
    EXPECT_EQ(lines[3], R"({"event": "NetBuyGoodsRep", "data": {"result":10004,"errMsg":"钻石不足","goodsId":0}})");
    EXPECT_EQ(lines[6], R"({"event": "NetEvolutionRep", "data": {"result":0,"errMsg":"","type":1}})");
    EXPECT_EQ(lines[5].rfind(
                  R"({"event": "NetPropChange", "data": {"result":0,"errMsg":"","list":[{"propType":7,"value":)", 0),
              0u)
        << lines[5];
    EXPECT_EQ(lines[4], R"({"done": true})");
}

TEST_F(ServerConsoleTest, ClockSeedSettingsAndRestart) {
    const std::vector<std::string> lines =
        Run("{\"clock\": \"2026-12-23T10:00:00\"}\n"
            "{\"action\": 1000, \"args\": [\"USER\"]}\n"
            "{\"advance\": 25}\n"
            "{\"seed\": 7}\n"
            "{\"action\": 1007, \"args\": [false]}\n"
            "{\"get\": \"megastompers_control\"}\n"
            "{\"get\": \"nothing_here\"}\n"
            "{\"set\": \"megastompers_data_keyUSER\", \"value\": \"{broken\"}\n"
            "{\"restart\": true}\n"
            "{\"action\": 1010, \"args\": [{\"city\": 2001, \"coin\": 5, \"distance\": 10, \"drops\": [], \"damages\": "
            "{\"2\": 3}}]}\n");
    // A get prints its value, or null for an unknown key, before done, while set and restart print
    // done alone.
    std::vector<std::string> expectedTail = {
        R"({"value": "2"})", R"({"done": true})", R"({"value": null})", R"({"done": true})",
        R"({"done": true})",  // set
        R"({"done": true})",  // restart
    };
    // The collect after 25 s pays two periods of 7.
    bool paid = false;
    // The 7 is the offline value of city 2001 in the test tables, so two periods give 14.
    for (const std::string& line : lines)
        paid = paid || line.find(R"({"propType":1,"value":"14"})") != std::string::npos;
    EXPECT_TRUE(paid);
    auto it = std::find(lines.begin(), lines.end(), R"({"value": "2"})");
    ASSERT_NE(it, lines.end());
    EXPECT_EQ(std::vector<std::string>(it, it + 6), expectedTail);
    // After the restart the damaged record was replaced by a new user, whose run pays 5 gold.
    EXPECT_NE(lines[lines.size() - 2].find(R"("event": "NetBattleOverRep")"), std::string::npos);
    // It is 5 and not 19, as the 14 collected earlier went with the damaged record. The
    // registration time below is 25 s past the clock command, so the moved clock outlives the
    // restart.
    EXPECT_EQ(User().Info().Gold, 5);
    EXPECT_EQ(User().Info().RegisterTime, *DateTime::Parse("2026-12-23T10:00:25"));
}

TEST_F(ServerConsoleTest, MalformedLinesAnswerAnErrorAndTheConsoleGoesOn) {
    const std::vector<std::string> lines =
        Run("not json\n"
            "[1, 2]\n"
            "{\"action\": \"login\"}\n"
            "{\"clock\": \"soon\"}\n"
            "{\"advance\": \"x\"}\n"
            "{\"set\": \"k\"}\n"
            "{\"fly\": 1}\n"
            "{\"action\": 1008}\n");
    ASSERT_EQ(lines.size(), 16u);
    for (size_t i = 0; i < 14; i += 2) {
        EXPECT_EQ(lines[i].rfind(R"({"error": ")", 0), 0u) << lines[i];
        EXPECT_EQ(lines[i + 1], R"({"done": true})");
    }
    EXPECT_EQ(lines[15], R"({"done": true})");
}

TEST_F(ServerConsoleTest, ACodeWithoutAnActionSavesAndSaysSoBeforeDone) {
    const std::vector<std::string> lines =
        Run("{\"action\": 1000, \"args\": [\"USER\"]}\n"
            "{\"action\": 1008}\n"
            "{\"action\": 4242, \"args\": [1]}\n");
    const std::vector<std::string> tail(lines.end() - 4, lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{
                        R"({"notice": "action 1008 has no handler: saved only"})", R"({"done": true})",
                        R"({"notice": "action 4242 has no handler: saved only"})", R"({"done": true})"}));
    EXPECT_EQ(lines.at(1), R"({"done": true})") << "a login has its action";
}

TEST_F(ServerConsoleTest, LinesOutsideTheirTypesOrRangesAnswerAnErrorAndChangeNothing) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // 4294968309 is 2^32 + 1013 and -4294966283 is -2^32 + 1013, so both become 1013 when cut to
    // 32 bits. An advance of 3e11 s is some 9500 years, which from 2026 leads past year 9999, and
    // the seed is 2^40.
    const std::vector<std::string> refused = {
        "{\"action\": 1013, \"args\": [" + deep + "]}",  // nested past any record
        deep,
        R"({"action": 4294968309, "args": [1]})",  // would alias onto Buy (1013)
        R"({"action": -4294966283, "args": [1]})",
        R"({"action": 1013.0, "args": [1]})",
        R"({"clock": "1969-12-31T12:00:00"})",
        R"({"clock": "10000-01-01T00:00:00"})",
        R"({"advance": 3e11})",
        R"({"advance": 1e300})",
        R"({"seed": 1099511627776})",
    };
    // The user gets gems enough for article 1, so a purchase that slipped through would change the
    // stored record and fail the last comparison.
    Run("{\"action\": 1000, \"args\": [\"USER\"]}\n{\"action\": 0, \"args\": [\"addGem 500\"]}\n");
    const std::string before = Stored();
    for (const std::string& line : refused) {
        const std::vector<std::string> lines = Run(line + "\n");
        ASSERT_EQ(lines.size(), 2u) << line.substr(0, 60);
        EXPECT_EQ(lines[0].rfind(R"({"error": ")", 0), 0u) << lines[0];
        // The clock still stands where SetUp pinned it, so no refused clock or advance command
        // moved it.
        EXPECT_EQ(Util::Now(), *DateTime::Parse("2026-01-10T10:00:00")) << line.substr(0, 60);
    }
    EXPECT_EQ(Stored(), before);
}

// Egg 4007 takes 14400 s, so started at 23:00 on the last day of 9999 it ends at 03:00 in year
// 10000. The advance of 3599 s stops at 23:59:59, one second before the year changes.
TEST_F(ServerConsoleTest, DatesAtTheEndOfTheClocksRangeReadBack) {
    Run("{\"clock\": \"9999-12-31T23:00:00\"}\n"
        "{\"action\": 1000, \"args\": [\"USER\"]}\n"
        "{\"action\": 0, \"args\": [\"addGold 50\"]}\n"
        "{\"action\": 0, \"args\": [\"openAllEgg\"]}\n"
        "{\"action\": 1014, \"args\": [0, 1]}\n"
        "{\"action\": 1014, \"args\": [4007, 2]}\n"
        "{\"advance\": 3599}\n");
    EXPECT_EQ(Util::Now().Year(), 9999);
    // The backslashes are part of the stored text, because the egg data is JSON held as a string
    // inside the user's JSON.
    ASSERT_NE(Stored().find("\"endTime\\\":\\\"10000-01-01T03:00:00"), std::string::npos) << Stored().substr(0, 400);
    Run("{\"restart\": true}\n{\"action\": 1000, \"args\": [\"USER\"]}\n");
    // A record that failed to load would be replaced by a new user with no gold, registered at
    // 23:59:59, so these two values prove that the five-digit year was read back.
    EXPECT_EQ(User().Info().Gold, 50);
    EXPECT_EQ(User().Info().RegisterTime, *DateTime::Parse("9999-12-31T23:00:00"));
}
