/*
 * Writes a run to its replay file and reads it back. Write puts the shared head first, then the
 * layout, start and record lines, the frames, and the result last. Read leaves the shared lines to
 * ReadTapeFile and handles its own in a callback, then checks that each of them was there.
 */
#include "replay/RunReplay.h"

#include "engine/BoundedJson.h"

#include <fstream>

bool RunReplay::Write(const std::filesystem::path& file) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    WriteHead(out, kMagic, kVersion);
    out << "layout " << (layoutAfterRun ? "reset" : "city") << '\n';
    out << "start " << requestFrame << ' ' << runSeed << '\n';
    // As a JSON string the record stays on one line, because its line breaks are escaped.
    out << "record " << nlohmann::json(record).dump() << '\n';
    FrameLineWriter frameLines(out);
    // Entries are unrolled because Add counts each call as one frame; the writer folds equal quiet
    // ones together again.
    for (const TapeFrame& frame : frames)
        for (int64_t i = 0; i < frame.count; ++i) frameLines.Add(frame);
    frameLines.Flush();
    out << "result " << result << '\n';
    // Closing pushes out what is still buffered, so a failure at that point also shows in the
    // returned state.
    out.close();
    return bool(out);
}

std::optional<RunReplay> RunReplay::Read(const std::filesystem::path& file, std::string& error) {
    RunReplay replay;
    bool layout = false, start = false, record = false, result = false;
    // Gets the lines ReadStartLine does not know and returns an empty string when the line is
    // good, else the reason it is not. The four flags note which lines were found.
    auto other = [&](const std::string& word, std::istringstream& words) -> std::string {
        std::string rest, extra;
        if (word == "layout") {
            std::string kind;
            layout = (words >> kind) && !(words >> extra) && (kind == "reset" || kind == "city");
            replay.layoutAfterRun = kind == "reset";
            return layout ? "" : "layout is reset (after a run) or city (as the city was shown)";
        }
        if (word == "start") {
            start = (words >> replay.requestFrame >> replay.runSeed) && !(words >> extra) && replay.requestFrame >= 0;
            return start ? "" : "start takes the start request's frame and the generator's seed at the start";
        }
        std::getline(words >> std::ws, rest);
        const nlohmann::json value = BoundedJson::Parse(rest);
        if (word == "record") {
            if (!(record = value.is_string())) return "record takes the user record as one JSON string";
            replay.record = value.get<std::string>();
            return "";
        }
        if (word == "result") {
            // The text is kept as it stood rather than printed again from the parsed value, so
            // Write gives back the same line.
            replay.result = rest;
            return (result = value.is_object()) ? "" : "result takes the run's JSON line";
        }
        return "unknown line '" + word + "'";
    };
    // ReadTapeFile must come first, as its callback sets the flags. `||` evaluates the list only
    // after it has succeeded.
    if (!ReadTapeFile(file, kMagic, kVersion, replay, other, error) ||
        !HasLines(file, {{layout, "layout"}, {start, "start"}, {record, "record"}, {result, "result"}}, error))
        return std::nullopt;
    return replay;
}
