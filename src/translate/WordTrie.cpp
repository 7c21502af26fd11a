/*
 * Builds a byte trie in two phases. add() grows nodes with sorted child lists, and the first byte
 * of a word selects its node through addRoot_. freeze() copies every node into flat arrays. Nodes
 * with many children get a 256-entry table, and the others get a run of sorted edges. Lookups read
 * only root_ and the flat arrays.
 */
#include "WordTrie.h"

#include <algorithm>

WordTrie::WordTrie() {
    // -1 marks a byte no word starts with. root_ stays all -1 until freeze(), so lookups before it
    // find nothing.
    root_.fill(-1);
    addRoot_.fill(-1);
}

int WordTrie::buildChild(int node, unsigned char byte) const {
    for (const auto& [b, next] : nodes_[node].children)
        if (b == byte) return next;
    return -1;
}

void WordTrie::add(std::string_view word, int value) {
    if (word.empty() || value < 0) return;
    const auto* w = reinterpret_cast<const unsigned char*>(word.data());
    // The node for the first byte comes from addRoot_. Each later byte is a child of the node
    // before.
    int node = addRoot_[w[0]];
    if (node < 0) {
        node = static_cast<int>(nodes_.size());
        nodes_.emplace_back();
        addRoot_[w[0]] = node;
    }
    for (size_t i = 1; i < word.size(); ++i) {
        int next = buildChild(node, w[i]);
        if (next < 0) {
            next = static_cast<int>(nodes_.size());
            nodes_.emplace_back();
            auto& children = nodes_[node].children;
            // Inserting at lower_bound keeps children sorted by byte, and child() relies on that
            // order to stop early.
            const auto at = std::lower_bound(children.begin(), children.end(), std::make_pair(w[i], 0));
            children.insert(at, {w[i], next});
        }
        node = next;
    }
    // A repeated word keeps the value it got first.
    if (nodes_[node].value == noValue) nodes_[node].value = value;
}

void WordTrie::freeze() {
    flat_.assign(nodes_.size(), Flat());
    edges_.clear();
    dense_.clear();
    for (size_t k = 0; k < nodes_.size(); ++k) {
        const Node& n = nodes_[k];
        Flat& f = flat_[k];
        f.value = n.value;
        // Example: a node with 7 children gets a dense table, while one with 6 keeps its children
        // as edges_[first, first + 6).
        if (n.children.size() > denseFrom) {
            f.dense = static_cast<int>(dense_.size());
            dense_.emplace_back();
            dense_.back().fill(-1);
            for (const auto& [b, c] : n.children) dense_.back()[b] = c;
        } else {
            f.first = static_cast<int>(edges_.size());
            f.count = static_cast<int>(n.children.size());
            for (const auto& [b, c] : n.children) edges_.push_back({b, c});
        }
    }
    // root_ is published last, once every node it leads to has its flat form.
    root_ = addRoot_;
}
