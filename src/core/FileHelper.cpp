/*
 * Reads and writes whole text files through Files, adding line splitting and an optional
 * comparison that avoids rewriting equal content.
 */
#include "core/FileHelper.h"

#include "engine/Files.h"

std::optional<std::string> FileHelper::ReadFile(const std::string& fileName) { return Files::ReadText(fileName); }

std::optional<std::vector<std::string>> FileHelper::ReadFileLines(const std::string& fileName) {
    std::optional<std::string> text = ReadFile(fileName);
    if (!text) return std::nullopt;
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text->size(); ++i) {
        char c = (*text)[i];
        if (c != '\n' && c != '\r') {
            line += c;
            continue;
        }
        // Skips the second half of "\r\n", which would otherwise count as another, empty line.
        if (c == '\r' && i + 1 < text->size() && (*text)[i + 1] == '\n') ++i;
        lines.push_back(std::move(line));
        // A moved-from string has no guaranteed content, so it is cleared before reuse.
        line.clear();
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

bool FileHelper::WriteFile(const std::string& fileName, std::string_view text, bool writeWhenDifferente) {
    if (writeWhenDifferente) {
        // An existing file that cannot be read also counts as empty here, so empty text is then
        // not written.
        std::string current = Files::Exists(fileName) ? Files::ReadText(fileName).value_or("") : "";
        if (current == text) return false;
    }
    return Files::WriteText(fileName, text);
}
