#pragma once
// One node of the banned-word trie. Children are kept in insertion order under one-character keys
// (one UTF-8 encoded code point each).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class WordNode;

struct WordNodeKeyValue {
    std::string key;
    std::unique_ptr<WordNode> value;
};

class WordNodeMap {
public:
    WordNode* Get(std::string_view key) const;  // the first child under `key`, or nullptr
    // Replaces the child under `key`, or appends a new pair; returns the child.
    WordNode* Set(std::string_view key, std::unique_ptr<WordNode> node);
    bool TryGetValue(std::string_view key, WordNode*& node) const {
        node = Get(key);
        return node != nullptr;
    }
    void Clear() { wordNodes.clear(); }

    std::vector<WordNodeKeyValue> wordNodes;
};

class WordNode {
public:
    int endTag = 0;  // 1 when a banned word ends here
    WordNodeMap wordNodes;

    void Reset() {
        endTag = 0;
        wordNodes.Clear();
    }
    void Dispose() { Reset(); }
};
