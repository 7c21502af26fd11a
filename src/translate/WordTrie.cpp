#include "WordTrie.h"

#include <algorithm>

WordTrie::WordTrie() { root_.fill(-1); }

void WordTrie::add(std::string_view word, int value) {
    if (word.empty() || value < 0) return;
    const auto* w = reinterpret_cast<const unsigned char*>(word.data());
    int node = root_[w[0]];
    if (node < 0) {
        node = static_cast<int>(nodes_.size());
        nodes_.emplace_back();
        root_[w[0]] = node;
    }
    for (size_t i = 1; i < word.size(); ++i) {
        int next = child(node, w[i]);
        if (next < 0) {
            next = static_cast<int>(nodes_.size());
            nodes_.emplace_back();
            auto& children = nodes_[node].children;
            const auto at = std::lower_bound(children.begin(), children.end(), std::make_pair(w[i], 0));
            children.insert(at, {w[i], next});
        }
        node = next;
    }
    if (nodes_[node].value == noValue) nodes_[node].value = value;
}
