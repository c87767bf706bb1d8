#pragma once
// The one binary's command line: the game by default, and the developer commands.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class Command { Game, View, Server, Gen, Sim, Help };

// A scripted tap: pressed at `frame`, released two frames later, at a point given as fractions
// of the screen (0,0 top left), so a script works at any window size.
struct ScriptedTap {
    int64_t frame = 0;
    float x = 0, y = 0;
};

struct CommandLine {
    Command command = Command::Game;
    bool headless = false;
    bool fast = false;
    int frames = 0;                    // 0: run until the window closes
    std::string dataDir;               // settings store folder; empty: the XDG data folder
    std::string tablesDir;             // design tables; empty: the shipped data/
    std::optional<uint32_t> seed;
    std::string clock;                 // pins the time base, ISO 8601 local time
    std::optional<std::string> backend;
    std::optional<std::string> gameId;
    std::string screenshot;            // saved from the last of --frames frames (window only)
    std::vector<ScriptedTap> taps;     // the game: smoke tests and start-up timing play without a hand
    std::string viewPath;              // view
    int city = 0;                      // gen, sim
    int stages = 1;                    // gen
    int runs = 1;                      // sim
    std::string policy = "none";       // sim
    std::string user;                  // sim: a user preset to start from
};

// Parses argv; on a bad argument returns nothing and fills `error`.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error);

// The text printed by --help.
std::string CommandLineHelp();
