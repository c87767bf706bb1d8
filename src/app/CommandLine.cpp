/*
 * Turns the argument words into one CommandLine record, or into an error text. The first word may
 * name a command; after that a loop looks each word up in a map of handlers, which write into the
 * record and step over their own value. Rules that span several flags are checked after the loop,
 * because flags may come in any order. The small parsers at the top return nothing on bad text and
 * leave the wording of the error to the handlers. The help and version texts are built here as
 * well.
 */
#include "app/CommandLine.h"

#include "sdk/DeviceMgr.h"

#include <charconv>
#include <functional>
#include <map>
#include <tuple>
#include <utility>

namespace {

// The whole text must be one number: from_chars stops at the first character it cannot use, so
// "12x" fails on the end test. An empty text, a leading space or "+5" fails as well, and a number
// too large for long long comes back as an error code.
bool ParseInt(const std::string& text, long long& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// "FRAME:X,Y" with X and Y from 0 to 1.
std::optional<ScriptedTap> ParseTap(const std::string& text) {
    // "30:0.5,0.25" gives frame 30, x 0.5 and y 0.25. The comma has to follow the colon, or the
    // length comma - colon - 1 used for x would wrap around.
    const size_t colon = text.find(':'), comma = text.find(',');
    if (colon == std::string::npos || comma == std::string::npos || comma < colon) return std::nullopt;
    long long frame = 0;
    if (!ParseInt(text.substr(0, colon), frame) || frame < 0) return std::nullopt;
    ScriptedTap tap{frame, 0, 0};
    const std::string x = text.substr(colon + 1, comma - colon - 1), y = text.substr(comma + 1);
    // Both coordinates must use up their whole text, as in ParseInt, so "0.5px" or an empty
    // coordinate is refused.
    auto [xEnd, xErr] = std::from_chars(x.data(), x.data() + x.size(), tap.x);
    auto [yEnd, yErr] = std::from_chars(y.data(), y.data() + y.size(), tap.y);
    if (xErr != std::errc() || yErr != std::errc() || xEnd != x.data() + x.size() || yEnd != y.data() + y.size())
        return std::nullopt;
    if (tap.x < 0 || tap.x > 1 || tap.y < 0 || tap.y > 1) return std::nullopt;
    return tap;
}

// "FRAME:NAME" with NAME one of F1..F12, Escape, Space, Return.
std::optional<ScriptedKey> ParseKey(const std::string& text) {
    const size_t colon = text.find(':');
    long long frame = 0;
    if (colon == std::string::npos || !ParseInt(text.substr(0, colon), frame) || frame < 0) return std::nullopt;
    const std::string name = text.substr(colon + 1);
    // Static, so the map is built on the first call and then reused.
    static const std::map<std::string, Key> named = {
        {"Escape", Key::Escape}, {"Space", Key::Space}, {"Return", Key::Return}};
    if (auto it = named.find(name); it != named.end()) return ScriptedKey{frame, it->second};
    long long f = 0;
    // F keys are computed from their number, which relies on Key listing F1 to F12 in unbroken
    // order: "F12" gives F1 + 11. "F0", "F13" and a lone "F" fall through to the refusal.
    if (name.size() >= 2 && name[0] == 'F' && ParseInt(name.substr(1), f) && f >= 1 && f <= 12)
        return ScriptedKey{frame, Key(int(Key::F1) + int(f) - 1)};
    return std::nullopt;
}

// "WIDTHxHEIGHT" in pixels, each from 64 to 8192.
std::optional<std::pair<int, int>> ParseWindowSize(const std::string& text) {
    long long w = 0, h = 0;
    const size_t x = text.find('x');
    // The missing 'x' is tested first because the substr calls depend on its position. The range
    // test runs on long long, so the casts to int below cannot lose anything. "750x1334" gives 750
    // and 1334.
    if (x == std::string::npos || !ParseInt(text.substr(0, x), w) || !ParseInt(text.substr(x + 1), h) || w < 64 ||
        h < 64 || w > 8192 || h > 8192)
        return std::nullopt;
    return std::pair{int(w), int(h)};
}

// Command words only. Game is the default when none of these comes first, and Help and Version are
// set by their flags.
const std::map<std::string, Command> kCommands = {
    {"view", Command::View},   {"server", Command::Server}, {"gen", Command::Gen},      {"sim", Command::Sim},
    {"check", Command::Check}, {"career", Command::Career}, {"replay", Command::Replay}};

}  // namespace

// `error` must be empty on entry: it is not cleared here, and handlers such as --tap take any text
// in it as their own failure.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    // Needed because the default policy "none" looks the same as a typed "none", and career treats
    // the two differently.
    bool policyGiven = false;
    size_t i = 0;
    if (!args.empty()) {
        // Only the first word can name a command. Any other first word leaves i at 0, so the loop
        // below reads it as a flag or reports it; in "--fast sim" the word "sim" is an unknown
        // argument.
        auto it = kCommands.find(args[0]);
        if (it != kCommands.end()) {
            cl.command = it->second;
            i = 1;
        }
    }

    // Moves the shared index i onto the value, so the main loop then continues after it. The
    // pointer refers into `args`; null means the value is missing and `error` is set.
    auto needValue = [&](const std::string& flag) -> const std::string* {
        if (i + 1 >= args.size()) {
            error = flag + " needs a value";
            return nullptr;
        }
        return &args[++i];
    };
    // Both limits are allowed values. `assign` runs only after the range test, so its cast sees a
    // checked number and a refused value leaves the record unchanged.
    auto intFlag = [&](const std::string& flag, long long lo, long long hi, auto assign) {
        const std::string* v = needValue(flag);
        if (!v) return false;
        long long n = 0;
        if (!ParseInt(*v, n) || n < lo || n > hi) {
            error = flag + " takes a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
                    ", not '" + *v + "'";
            return false;
        }
        assign(n);
        return true;
    };
    // Takes any text as it stands and returns true once `assign` has run, even if `assign` found
    // the text bad. Handlers that check their text must therefore test `error` afterwards.
    auto textFlag = [&](const std::string& flag, auto assign) {
        const std::string* v = needValue(flag);
        if (!v) return false;
        assign(*v);
        return true;
    };

    // Each handler receives its own flag name for use in error texts and returns false to stop the
    // parse. The handlers capture this call's locals by reference, so the map must not outlive the
    // call or be made static.
    const std::map<std::string, std::function<bool(const std::string&)>> flags = {
        {"--headless",
         [&](const std::string&) {
             cl.headless = true;
             return true;
         }},
        {"--fast",
         [&](const std::string&) {
             cl.fast = true;
             return true;
         }},
        {"--profile",
         [&](const std::string&) {
             cl.profile = true;
             return true;
         }},
        {"--help",
         [&](const std::string&) {
             // Replaces the command named first, so "view --help" passes without a path: the check
             // after the loop no longer sees View. Parsing goes on, and a bad argument later is
             // still an error.
             cl.command = Command::Help;
             return true;
         }},
        {"--version",
         [&](const std::string&) {
             // Works like --help; when both are given, the later one wins.
             cl.command = Command::Version;
             return true;
         }},
        {"--frames",
         [&](const std::string& f) { return intFlag(f, 0, 1LL << 31, [&](long long n) { cl.frames = int(n); }); }},
        {"--seed",
         [&](const std::string& f) {
             // The upper limit is the largest uint32_t, so the cast keeps every accepted value. A
             // given 0 stays distinct from no seed at all, because the field is optional.
             return intFlag(f, 0, 0xffffffffLL, [&](long long n) { cl.seed = uint32_t(n); });
         }},
        {"--city",
         [&](const std::string& f) { return intFlag(f, 0, 1LL << 31, [&](long long n) { cl.city = int(n); }); }},
        {"--stages",
         [&](const std::string& f) { return intFlag(f, 1, 100000, [&](long long n) { cl.stages = int(n); }); }},
        {"--runs",
         [&](const std::string& f) { return intFlag(f, 1, 1000000, [&](long long n) { cl.runs = int(n); }); }},
        {"--data-dir",
         [&](const std::string& f) { return textFlag(f, [&](const std::string& v) { cl.dataDir = v; }); }},
        {"--tables",
         [&](const std::string& f) { return textFlag(f, [&](const std::string& v) { cl.tablesDir = v; }); }},
        {"--assets",
         [&](const std::string& f) { return textFlag(f, [&](const std::string& v) { cl.assetsDir = v; }); }},
        {"--clock", [&](const std::string& f) { return textFlag(f, [&](const std::string& v) { cl.clock = v; }); }},
        {"--backend", [&](const std::string& f) { return textFlag(f, [&](const std::string& v) { cl.backend = v; }); }},
        {"--game-id", [&](const std::string& f) { return textFlag(f, [&](const std::string& v) { cl.gameId = v; }); }},
        {"--animation",
         [&](const std::string& f) { return textFlag(f, [&](const std::string& v) { cl.viewAnimation = v; }); }},
        {"--screenshot",
         [&](const std::string& f) { return textFlag(f, [&](const std::string& v) { cl.screenshot = v; }); }},
        {"--tap",
         [&](const std::string& f) {
             // textFlag reports only whether a value was there; the error.empty() test after it
             // turns a badly formed tap into a failure.
             return textFlag(f,
                             [&](const std::string& v) {
                                 if (auto tap = ParseTap(v)) cl.taps.push_back(*tap);
                                 else error = "--tap takes FRAME:X,Y with X and Y from 0 to 1, not '" + v + "'";
                             }) &&
                    error.empty();
         }},
        {"--key",
         [&](const std::string& f) {
             return textFlag(
                        f,
                        [&](const std::string& v) {
                            if (auto key = ParseKey(v)) cl.keys.push_back(*key);
                            else
                                error =
                                    "--key takes FRAME:NAME with NAME one of F1..F12, Escape, Space, Return, not '" +
                                    v + "'";
                        }) &&
                    error.empty();
         }},
        {"--window",
         [&](const std::string& f) {
             // replay: --window alone plays in a window; a size may follow
             if (cl.command == Command::Replay) {
                 // In "replay --window run.txt" the next word is no size, so it is left for the
                 // loop, which takes it as the replay file. In "replay run.txt --window 750x1334"
                 // the size is read below.
                 cl.replayInWindow = true;
                 if (i + 1 >= args.size() || !ParseWindowSize(args[i + 1])) return true;
             }
             return textFlag(f,
                             [&](const std::string& v) {
                                 if (auto size = ParseWindowSize(v)) std::tie(cl.windowWidth, cl.windowHeight) = *size;
                                 else error = "--window takes WIDTHxHEIGHT in pixels, e.g. 750x1334, not '" + v + "'";
                             }) &&
                    error.empty();
         }},
        {"--record-session",
         [&](const std::string& f) { return textFlag(f, [&](const std::string& v) { cl.recordSession = v; }); }},
        {"--replay-session",
         [&](const std::string& f) { return textFlag(f, [&](const std::string& v) { cl.replaySession = v; }); }},
        {"--show",
         [&](const std::string& f) {
             return textFlag(f,
                             [&](const std::string& v) {
                                 // `error` is handed to the parser itself, and the test after
                                 // textFlag then decides whether the flag succeeded.
                                 if (auto show = ParseShowRequest(v, error)) cl.shows.push_back(std::move(*show));
                             }) &&
                    error.empty();
         }},
        {"--policy",
         [&](const std::string& f) {
             // Any text is accepted at this point; the valid names differ between sim and career
             // and are checked after the loop.
             policyGiven = true;
             return textFlag(f, [&](const std::string& v) { cl.policy = v; });
         }},
        {"--players",
         [&](const std::string& f) { return intFlag(f, 1, 10000, [&](long long n) { cl.players = int(n); }); }},
        {"--out", [&](const std::string& f) { return textFlag(f, [&](const std::string& v) { cl.outDir = v; }); }},
        {"--compare",
         [&](const std::string& f) { return textFlag(f, [&](const std::string& v) { cl.compareDir = v; }); }},
        {"--user", [&](const std::string& f) { return textFlag(f, [&](const std::string& v) { cl.user = v; }); }},
        {"--reward", [&](const std::string& f) { return textFlag(f, [&](const std::string& v) { cl.reward = v; }); }},
    };

    // A handler that takes a value has already moved i onto it, so ++i goes on to the next unread
    // word.
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto it = flags.find(a);
        if (it != flags.end()) {
            // The handler has filled `error` by the time it returns false.
            if (!it->second(a)) return std::nullopt;
        } else if (cl.command == Command::View && cl.viewPath.empty() && !a.starts_with("--")) {
            // The first bare word becomes the path. A second one finds viewPath filled and is
            // reported as unknown, as is a misspelled flag, since words starting with "--" are
            // kept out.
            cl.viewPath = a;
        } else if (cl.command == Command::Replay && cl.replayFile.empty() && !a.starts_with("--")) {
            cl.replayFile = a;
        } else {
            error = "unknown argument '" + a + "' (see --help)";
            return std::nullopt;
        }
    }

    // Has to wait for the end of the loop, because the path may come after the flags.
    if (cl.command == Command::View && cl.viewPath.empty()) {
        error = "view needs a resource path, e.g. megastompers view ani/monster/1001";
        return std::nullopt;
    }
    if (cl.command == Command::Replay && cl.replayFile.empty()) {
        error =
            "replay needs a replay file, e.g. megastompers replay ~/.local/share/megastompers/replays/run-000001.txt";
        return std::nullopt;
    }
    // Both fields hold file names, so an empty text counts as not given.
    if (!cl.recordSession.empty() && !cl.replaySession.empty()) {
        error = "--record-session and --replay-session cannot go together";
        return std::nullopt;
    }
    if (!cl.replaySession.empty() && (!cl.taps.empty() || !cl.keys.empty())) {
        error = "--replay-session plays the recorded taps and keys; --tap and --key cannot join them";
        return std::nullopt;
    }
    // Limited to sim, since career has its own names. The default "none" passes.
    if (cl.command == Command::Sim && cl.policy != "none" && cl.policy != "random" && cl.policy != "gold") {
        error = "--policy is one of none, random, gold";
        return std::nullopt;
    }
    if (cl.command == Command::Sim && cl.reward != "collect" && cl.reward != "double") {
        error = "--reward is one of collect, double";
        return std::nullopt;
    }
    if (cl.command == Command::Career) {
        // The default "none" is a sim policy, so career swaps in "cheapest" when no flag was
        // given. A typed "--policy none" is kept and refused by the next test. RunCareerCommand
        // relies on that test when it dereferences the parsed policy without looking.
        if (!policyGiven) cl.policy = "cheapest";
        if (cl.policy != "cheapest" && cl.policy != "value") {
            error = "career: --policy is one of cheapest, value";
            return std::nullopt;
        }
    }
    return cl;
}

// A raw string, printed exactly as laid out here, spaces and line breaks included. Nothing ties it
// to the flag map or to the limits in the handlers, so a change there has to be repeated here by
// hand.
std::string CommandLineHelp() {
    return R"(megastompers - a giant monster smashes its way up a city.

usage:
  megastompers [flags]                 play the game in a window
  megastompers view PATH [--city ID] [--animation NAME]
                                       show one picture or play one skeleton over a city (Space: next animation)
  megastompers server [flags]          the local game server on stdin/stdout, one JSON object per line
  megastompers gen --city ID --seed N --stages K
                                       print the generated stages of a city as JSON lines
  megastompers sim --city ID --seed N --runs K [--policy none|random|gold] [--user late]
                    [--reward collect|double]
                                       play whole runs headless and print one JSON line per run
  megastompers check [--tables DIR]    check the design tables; one line per error, exit status 1 if any
  megastompers career [--players K] [--policy cheapest|value] [--out DIR] [--compare DIR]
                                       play K players through every city; write summary.json and report.html
  megastompers replay FILE [--window]  play a recorded run again (headless, or in a window) and print its
                                       result line as sim does; exit status 1 if it differs from the recorded one

flags:
  --headless          no window            --frames N      stop after N frames
  --fast              no frame pacing      --data-dir DIR  where the settings store lives
  --tables DIR        design tables dir    --seed N        seed the shared random generator
  --assets DIR        pictures, sounds and UI designs instead of the installed ones
  --clock 2026-01-01T10:00:00  pin the clock (local time)
  --backend URL       backend host for this launch   --game-id ID  game id for this launch
  --screenshot FILE   save the window's last frame (with --frames) as a PNG
  --tap FRAME:X,Y     tap at that frame, X and Y as fractions of the screen (repeatable)
  --key FRAME:NAME    press a key at that frame: F1..F12, Escape, Space, Return (repeatable)
  --profile           show the developer overlay (frame times, phases, memory)
  --window WxH        the window's size in pixels (fitted to the desktop), e.g. 750x1334
  --show WINDOW[:PARAM]  once the main screen is up (START pressed for you), open that window with
                      an optional parameter: a number, a text, or a record as a comma list of its
                      members, e.g. --show Upgrade:1001 --show FoodInfo:1001,0,3001 (repeatable)
  --record-session FILE  record the whole session (seed, clock, stored record, every frame's step and taps)
  --replay-session FILE  play a recorded session back (into a scratch data folder unless --data-dir)
  --help              this text        --version       the game's and its output format's version
)";
}

// Starting from a std::string makes each + join text; two plain literals could not be added.
std::string VersionText() {
    return std::string("megastompers ") + DeviceMgr::APP_VERSION + "\noutput format " +
           std::to_string(kOutputFormatVersion) + "\n";
}
