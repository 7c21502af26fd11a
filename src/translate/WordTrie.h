#pragma once
// A byte trie of words, each carrying a value, for longest-match lookups
// that cost at most the length of the longest word. The first word added
// keeps its value when the same word is added again (the table's first pair
// wins). Built once, then read only: thread-safe for readers.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class WordTrie {
public:
    static constexpr int noValue = -1;

    WordTrie();
    // Adds `word` (not empty) with `value` (>= 0) unless the word is present.
    void add(std::string_view word, int value);

    // Walks `text` from its first byte along the trie and calls
    // `accept(length, value)` for every word that is a prefix of `text`,
    // shortest first. Stops at the first byte no word continues with.
    template <typename Accept>
    void prefixes(const unsigned char* text, size_t size, Accept&& accept) const {
        if (size == 0) return;
        int node = root_[text[0]];
        for (size_t i = 1; node >= 0; ++i) {
            if (nodes_[node].value != noValue) accept(i, nodes_[node].value);
            if (i == size) return;
            node = child(node, text[i]);
        }
    }
    // True when some word begins with `byte`.
    bool startsWith(unsigned char byte) const { return root_[byte] >= 0; }

private:
    struct Node {
        int value = noValue;
        std::vector<std::pair<unsigned char, int>> children;  // sorted by byte
    };
    int child(int node, unsigned char byte) const {
        for (const auto& [b, next] : nodes_[node].children) {
            if (b == byte) return next;
            if (b > byte) break;
        }
        return -1;
    }

    std::array<int, 256> root_;  // the nodes after one byte; -1 where no word starts
    std::vector<Node> nodes_;
};
