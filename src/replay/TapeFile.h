#pragma once
// What a run replay and a session file share: a first line `MAGIC VERSION`, the generator's seed,
// the clock at the start, stored settings the play reads (`setting ["key","text"]`), and the
// frames' `f` and `t` lines. The line format is in docs/output.md.
#include "replay/FrameTape.h"

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

struct TapeStart {
    uint32_t seed = 0;
    std::string clock;  // ISO 8601 local time
    std::vector<std::pair<std::string, std::string>> settings;
    std::vector<TapeFrame> frames;

    // The first line, the seed, the clock and the settings.
    void WriteHead(std::ostream& out, const char* magic, int version) const;
    void PlantSettings() const;  // into the open store
    void PinClock() const;       // "now" at the start, until advanced
};

// The other lines of a file, each after its first word: "" when taken, else why it is damaged.
using TapeLineReader = std::function<std::string(const std::string& word, std::istringstream& rest)>;

// Reads `file` into `start`, handing every line it does not know to `other`. False, with `error`
// naming the file and line, when it cannot be read, is damaged or lacks a seed, clock or frame.
bool ReadTapeFile(const std::filesystem::path& file, const char* magic, int version, TapeStart& start,
                  const TapeLineReader& other, std::string& error);

// False, with `error` naming the first line missing, unless every line of `lines` was seen.
bool HasLines(const std::filesystem::path& file, std::initializer_list<std::pair<bool, const char*>> lines,
              std::string& error);

// One whole number and nothing after it.
template <class T>
bool ReadWholeNumber(std::istringstream& in, T& out) {
    std::string text, extra;
    if (!(in >> text) || (in >> extra)) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}
