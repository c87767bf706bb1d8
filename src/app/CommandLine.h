#pragma once
// The one binary's command line: the game by default, and the developer commands.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include "engine/Input.h"

#include "app/ShowRequest.h"

enum class Command { Game, View, Server, Gen, Sim, Check, Career, Replay, Help, Version };

// A scripted tap: pressed at `frame`, released two frames later, at a point given as fractions
// of the screen (0,0 top left), so a script works at any window size.
struct ScriptedTap {
    int64_t frame = 0;
    float x = 0, y = 0;
};

// A scripted key press: down at `frame`, up two frames later.
struct ScriptedKey {
    int64_t frame = 0;
    Key key = Key::Unknown;
};

struct CommandLine {
    Command command = Command::Game;
    bool headless = false;
    bool fast = false;
    bool profile = false;   // the developer overlay for this launch
    int frames = 0;         // 0: run until the window closes
    std::string dataDir;    // settings store folder; empty: the XDG data folder
    std::string assetsDir;  // pictures, sounds, UI designs; empty: the shipped ones
    std::string tablesDir;  // design tables; empty: the shipped ones
    std::optional<uint32_t> seed;
    std::string clock;  // pins the time base, ISO 8601 local time
    std::optional<std::string> backend;
    std::optional<std::string> gameId;
    std::string screenshot;                 // saved from the last of --frames frames (window only)
    int windowWidth = 0, windowHeight = 0;  // --window WxH; 0: the default portrait window
    std::vector<ScriptedTap> taps;          // the game: smoke tests and start-up timing play without a hand
    std::vector<ScriptedKey> keys;          // the game: F12, Escape and the like, scripted as taps are
    std::vector<ShowRequest> shows;         // the game: windows opened once the main screen is up
    std::string viewPath;                   // view
    std::string viewAnimation;              // view: the skeleton's animation to play first
    int city = 0;                           // gen, sim
    int stages = 1;                         // gen
    int runs = 1;                           // sim
    std::string policy = "none";            // sim; career: cheapest when not given
    int players = 20;                       // career
    std::string outDir = "career";          // career
    std::string compareDir;                 // career: a second table folder
    std::string user;                       // sim: a user preset to start from
    std::string reward = "collect";         // sim: how each run's reward is taken
    std::string replayFile;                 // replay: the recorded run
    bool replayInWindow = false;            // replay: --window, played in a window instead of headless
    std::string recordSession;              // the game: --record-session FILE
    std::string replaySession;              // the game: --replay-session FILE
};

// Parses argv; on a bad argument returns nothing and fills `error`.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error);

// The version of the JSON lines of sim, gen and server: raised when a field changes meaning or
// goes away (new fields do not raise it).
inline constexpr int kOutputFormatVersion = 1;

// The text printed by --help.
std::string CommandLineHelp();

// The text printed by --version: the game's version and the version of the JSON lines that
// sim, gen and server print.
std::string VersionText();
