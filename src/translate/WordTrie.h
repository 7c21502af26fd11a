#pragma once
// A byte trie of words, each carrying a value, for longest-match lookups
// that cost at most the length of the longest word. The first word added
// keeps its value when the same word is added again (the table's first pair
// wins). Words are added first, then freeze() lays the trie out in flat
// arrays for lookups (a lookup before freeze() finds nothing). Read only
// afterwards: thread-safe for readers.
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
    void freeze();

    // Walks `text` from its first byte along the trie and calls
    // `accept(length, value)` for every word that is a prefix of `text`,
    // shortest first. Stops at the first byte no word continues with.
    template <typename Accept>
    void prefixes(const unsigned char* text, size_t size, Accept&& accept) const {
        if (size == 0) return;
        int node = root_[text[0]];
        for (size_t i = 1; node >= 0; ++i) {
            const Flat& f = flat_[node];
            if (f.value != noValue) accept(i, f.value);
            if (i == size) return;
            node = child(f, text[i]);
        }
    }
    // True when some word begins with `byte`.
    bool startsWith(unsigned char byte) const { return root_[byte] >= 0; }

private:
    // A node with more children than this looks them up in a table of its
    // own (the nodes after a lead byte have dozens of trail bytes below them).
    static constexpr size_t denseFrom = 6;

    struct Node {  // while adding
        int value = noValue;
        std::vector<std::pair<unsigned char, int>> children;  // sorted by byte
    };
    struct Flat {  // after freeze()
        int value = noValue;
        int dense = -1;  // index into dense_, or -1: the children are edges_[first, first + count)
        int first = 0;
        int count = 0;
    };
    struct Edge {
        unsigned char byte;
        int node;
    };
    int child(const Flat& f, unsigned char byte) const {
        if (f.dense >= 0) return dense_[f.dense][byte];
        for (int k = f.first, end = f.first + f.count; k < end; ++k) {
            if (edges_[k].byte == byte) return edges_[k].node;
            if (edges_[k].byte > byte) break;
        }
        return -1;
    }
    int buildChild(int node, unsigned char byte) const;

    std::array<int, 256> root_;  // the nodes after one byte; -1 where no word starts
    std::array<int, 256> addRoot_;
    std::vector<Node> nodes_;
    std::vector<Flat> flat_;
    std::vector<Edge> edges_;
    std::vector<std::array<int, 256>> dense_;
};
