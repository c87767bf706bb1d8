/*
 * Keeps the banned words as a tree with one character per node and walks the text to be checked
 * through it. LoadBadWords fetches a list and LoadBadWordText cuts it into words for InsertNode;
 * Check and Filter share CheckAndFilter, which either stops at the first hit or writes a masked
 * copy. The root is static, so a load changes the list for all callers, and before the first load
 * nothing matches.
 */
#include "core/BadWordFilter.h"

#include <algorithm>
#include <vector>

#include "core/QLog.h"
#include "engine/Resources.h"

namespace {

constexpr std::string_view kIdeographicComma = "\u3001";

// The text cut into code points (a stray byte stands alone).
std::vector<std::string_view> SplitCharacters(std::string_view text) {
    std::vector<std::string_view> chars;
    std::size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the UTF-8 length: 0xE3 starts a three-byte character. A sequence cut
        // off by the end of the text is taken byte by byte, so substr stays in range and the loop
        // always advances.
        std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (i + length > text.size()) length = 1;
        chars.push_back(text.substr(i, length));
        i += length;
    }
    return chars;
}

std::string LowerAscii(std::string_view ch) {
    std::string lower(ch);
    if (lower.size() == 1 && lower[0] >= 'A' && lower[0] <= 'Z') lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
    return lower;
}

// Spaces, and the line ends a list file saved by any editor carries.
std::string_view TrimPiece(std::string_view piece) {
    auto isTrim = [](char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\t'; };
    while (!piece.empty() && isTrim(piece.front())) piece.remove_prefix(1);
    while (!piece.empty() && isTrim(piece.back())) piece.remove_suffix(1);
    return piece;
}

}  // namespace

// ---- WordNodeMap ----

WordNode* WordNodeMap::Get(std::string_view key) const {
    for (const auto& pair : wordNodes)
        if (pair.key == key) return pair.value.get();
    return nullptr;
}

// Keys stay unique: a pair is appended only when its key is missing.
WordNode* WordNodeMap::Set(std::string_view key, std::unique_ptr<WordNode> node) {
    for (auto& pair : wordNodes) {
        if (pair.key != key) continue;
        // Frees the old node with everything below it, so pointers into that branch die.
        // InsertNode calls Set only after Get found nothing.
        pair.value = std::move(node);
        return pair.value.get();
    }
    // The node lives on the heap, so the returned pointer stays valid when the vector grows and
    // moves its pairs.
    wordNodes.push_back({std::string(key), std::move(node)});
    return wordNodes.back().value.get();
}

// ---- BadWordFilter ----

std::unique_ptr<WordNode>& BadWordFilter::RootWordNode() {
    static std::unique_ptr<WordNode> root;
    return root;
}

void BadWordFilter::LoadBadWords(std::string_view badWordFilePath) {
    std::string_view path = badWordFilePath.empty() ? std::string_view(BadWordFilePath) : badWordFilePath;
    std::optional<std::string> text = Resources::LoadText(path);
    if (!text) {
        QLog::LogWarning("bad word list {0} not found", path);
        // Loading an empty text still resets the tree, so a missing file does not leave an earlier
        // list in force.
        LoadBadWordText("");
        return;
    }
    LoadBadWordText(*text);
}

void BadWordFilter::LoadBadWordText(std::string_view text) {
    if (RootWordNode()) RootWordNode()->Reset();
    else RootWordNode() = std::make_unique<WordNode>();
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        std::size_t ideographic = text.find(kIdeographicComma, start);
        std::size_t end = std::min(comma, ideographic);
        // The step depends on which separator came first: one byte for the comma, three for the
        // ideographic one. With none left, size() + 1 ends the loop after the last word. For
        // "ab,cd" the words start at 0 and 3, and next then becomes 6.
        std::size_t next =
            end == std::string_view::npos ? text.size() + 1 : end + (end == comma ? 1 : kIdeographicComma.size());
        std::string_view word = TrimPiece(text.substr(start, std::min(end, text.size()) - start));
        if (!word.empty()) InsertNode(word);
        start = next;
    }
}

void BadWordFilter::InsertNode(std::string_view word) {
    WordNode* node = RootWordNode().get();
    for (std::string_view ch : SplitCharacters(word)) {
        WordNode* child = node->wordNodes.Get(ch);
        if (!child) child = node->wordNodes.Set(ch, std::make_unique<WordNode>());
        node = child;
    }
    // Without this mark a node is only a prefix of longer words.
    node->endTag = 1;
}

bool BadWordFilter::Check(std::string_view content) { return CheckAndFilter(content, true, nullptr); }

std::string BadWordFilter::Filter(std::string_view content) {
    std::string filtered;
    // Returning the input on false also covers the early exit for empty text or no list, which
    // leaves filtered empty.
    return CheckAndFilter(content, false, &filtered) ? filtered : std::string(content);
}

bool BadWordFilter::CheckAndFilter(std::string_view content, bool checkOnly, std::string* filtered) {
    WordNode* root = RootWordNode().get();
    if (content.empty() || !root) return false;
    std::vector<std::string_view> chars = SplitCharacters(content);
    auto copyOriginal = [&](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k <= to; ++k) filtered->append(chars[k]);
    };
    WordNode* node = root;
    std::ptrdiff_t start = -1;  // first character of the match under way
    bool found = false;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        WordNode* child = node->wordNodes.Get(LowerAscii(chars[i]));
        if (!child) {
            node = root;
            // Characters of an unfinished match have not been written yet, so the copy goes back
            // to start; with no match under way it is just this one.
            if (!checkOnly) copyOriginal(start >= 0 ? static_cast<std::size_t>(start) : i, i);
            start = -1;
            continue;
        }
        node = child;
        if (start < 0) start = static_cast<std::ptrdiff_t>(i);
        if (child->endTag != 1) continue;
        if (checkOnly) return true;
        // One mark per character, not per byte: a match from 2 to 4 gives three marks even for
        // multi-byte letters.
        filtered->append(i - static_cast<std::size_t>(start) + 1, ReplaceChar);
        node = root;
        start = -1;
        found = true;
    }
    // The text may end inside a partial match: with "abc" listed, "xab" leaves "ab" held back, and
    // it would be lost here.
    if (!checkOnly && start >= 0) copyOriginal(static_cast<std::size_t>(start), chars.size() - 1);
    return found;
}
