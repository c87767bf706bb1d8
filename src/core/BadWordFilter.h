#pragma once
// Finds and masks banned words with a character trie. Matching runs on the lower-cased text
// (ASCII letters) and the output keeps the input's own letters; the first (shortest) complete
// word wins. The list is one text of words split at "," and "、".

#include <memory>
#include <string>
#include <string_view>

#include "core/WordNode.h"

class BadWordFilter {
public:
    static inline const std::string BadWordFilePath = "data/badwords";
    static constexpr char ReplaceChar = '*';

    // Loads the list at a resource path (BadWordFilePath when empty), replacing any earlier one.
    static void LoadBadWords(std::string_view badWordFilePath = "");
    // Loads the words of a list text (the resource's contents).
    static void LoadBadWordText(std::string_view text);
    static bool Check(std::string_view content);
    static std::string Filter(std::string_view content);

private:
    static void InsertNode(std::string_view word);
    static bool CheckAndFilter(std::string_view content, bool checkOnly, std::string* filtered);
    static std::unique_ptr<WordNode>& RootWordNode();
};
