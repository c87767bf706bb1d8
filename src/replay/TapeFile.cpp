/*
 * Reads and writes what all tapes share: the magic line, seed, clock, settings and frames.
 * ReadTapeFile goes line by line, tries ReadStartLine first and passes unknown words to the
 * caller's reader, stopping at the first problem. WriteHead prints the lines before the frames,
 * and PlantSettings and PinClock put the stored state back before playing.
 */
#include "replay/TapeFile.h"

#include "core/DateTime.h"
#include "core/Util.h"
#include "engine/BoundedJson.h"
#include "engine/SettingsStore.h"

#include <fstream>

namespace {

std::string ReadSetting(std::istringstream& words, TapeStart& start) {
    std::string rest;
    std::getline(words >> std::ws, rest);
    const nlohmann::json pair = BoundedJson::Parse(rest);
    // The size is checked before the elements are indexed, and nothing is added to the settings
    // unless both are strings.
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
        return "setting takes a JSON list of two strings, the key and its text";
    start.settings.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
    return "";
}

// The lines every tape has; nothing when `word` is not one of them.
std::optional<std::string> ReadStartLine(const std::string& word, std::istringstream& words, TapeStart& start,
                                         bool& seed, bool& clock) {
    // The assignment notes that the line was found and good; HasLines checks the flag at the end.
    if (word == "seed") return (seed = ReadWholeNumber(words, start.seed)) ? "" : "seed takes a whole number";
    if (word == "clock") {
        clock = (words >> start.clock) && DateTime::Parse(start.clock);
        return clock ? "" : "clock takes an ISO 8601 date-time";
    }
    if (word == "setting") return ReadSetting(words, start);
    if (word == "f" || word == "t") {
        std::string rest, why;
        // The rest still begins with the space after the word, which ReadFrameLine's own
        // extraction skips.
        std::getline(words, rest);
        return ReadFrameLine(word, rest, start.frames, why) ? "" : why;
    }
    return std::nullopt;
}

}  // namespace

void TapeStart::WriteHead(std::ostream& out, const char* magic, int version) const {
    out << magic << ' ' << version << '\n';
    out << "seed " << seed << '\n';
    out << "clock " << clock << '\n';
    // A JSON list keeps key and value apart on one line, even when the value holds spaces or line
    // breaks.
    for (const auto& [key, value] : settings) out << "setting " << nlohmann::json::array({key, value}).dump() << '\n';
}

void TapeStart::PlantSettings() const {
    for (const auto& [key, value] : settings) SettingsStore::I().SetText(key, value);
}

void TapeStart::PinClock() const {
    // A clock text that does not parse leaves the clock as it is. For a tape that was read from a
    // file, ReadStartLine has already checked it.
    if (const auto time = DateTime::Parse(clock)) Util::PinClock(*time);
}

bool HasLines(const std::filesystem::path& file, std::initializer_list<std::pair<bool, const char*>> lines,
              std::string& error) {
    // Stops at the first missing line, so the order of the list decides which one the error names.
    for (auto [have, name] : lines)
        if (!have) {
            error = file.string() + ": no " + std::string(name) + " line (cut short?)";
            return false;
        }
    return true;
}

bool ReadTapeFile(const std::filesystem::path& file, const char* magic, int version, TapeStart& start,
                  const TapeLineReader& other, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file.string();
        return false;
    }
    bool seed = false, clock = false;
    int lineNo = 0;
    // Returns false so that a caller can set the error and leave in one statement.
    auto damaged = [&](const std::string& why) {
        error = file.string() + ":" + std::to_string(lineNo) + ": " + why;
        return false;
    };
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        // The file is opened in binary, so a line ending in CR LF still carries its CR here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::string word;
        words >> word;
        // The first line must hold the magic word and version, so even a blank line before them is
        // refused. Blank lines further down are skipped.
        if (lineNo == 1) {
            int found = 0;
            if (word != magic || !ReadWholeNumber(words, found))
                return damaged(std::string("not a ") + magic + " file");
            if (found != version)
                return damaged("format " + std::to_string(found) + "; this build reads " + std::to_string(version));
            continue;
        }
        if (word.empty()) continue;
        const std::optional<std::string> why = ReadStartLine(word, words, start, seed, clock);
        // No value means the word is not a shared one, so the caller's reader is asked; an empty
        // string means the line was good. "layout reset" goes to `other`, while a bad "seed" line
        // never does.
        const std::string problem = why ? *why : other(word, words);
        if (!problem.empty()) return damaged(problem);
    }
    if (lineNo == 0) {
        error = file.string() + ": empty file";
        return false;
    }
    // `start` is filled as the lines are read, so after a failure it may hold part of the tape and
    // should be thrown away.
    return HasLines(file, {{seed, "seed"}, {clock, "clock"}, {!start.frames.empty(), "frame"}}, error);
}
