#pragma once
// A generated documentation list of a given size for the hint benchmarks:
// Chinese names of 2 to 4 GB2312 hanzi, camel-case English names built from
// Arduino-like parts, explanations of about 200 bytes. Deterministic.
#include "docdb/DocRecord.h"
#include "editor/core/HintIndex.h"
#include "editor/core/Pinyin.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

inline DocList makeBenchDocs(int rows) {
    static const char* const parts[] = {
        "digital", "write",  "read", "analog", "serial", "print",  "begin", "pin",    "mode",
        "delay",   "millis", "set",  "get",    "servo",  "tone",   "map",   "random", "shift",
        "in",      "out",    "wire", "lcd",    "attach", "detach", "pulse", "step",   "value",
    };
    std::mt19937 rng(7);
    DocList docs;
    for (int i = 0; i < rows / 2; ++i) {
        DocRecord r;
        r.kind = DocRecord::Entry;
        const int hanzi = 2 + static_cast<int>(rng() % 3);
        for (int k = 0; k < hanzi; ++k) {
            r.name += static_cast<char>(0xB0 + rng() % 40);  // level-1 hanzi
            r.name += static_cast<char>(0xA1 + rng() % 94);
        }
        const int n = 1 + static_cast<int>(rng() % 3);
        for (int k = 0; k < n; ++k) {
            std::string p = parts[rng() % (sizeof(parts) / sizeof(parts[0]))];
            if (k > 0) p[0] = static_cast<char>(p[0] - 'a' + 'A');
            r.en += p;
        }
        r.t_class = 1 + static_cast<int>(rng() % 3);
        r.is_fun = static_cast<int>(rng() % 2);
        r.content.assign(200, 'x');
        docs.push_back(std::move(r));
    }
    return docs;
}

// What the user might type, 1 to 4 characters: ASCII, pinyin and Chinese,
// derived from the generated names so every kind has real hits.
inline std::vector<std::string> makeBenchTyped(const DocList& docs) {
    const std::string& cn = docs[1].name;
    const std::string ini = initials(cn);
    const std::string full = fullPinyin(cn);
    std::vector<std::string> typed = {"d", "di", "dig", "digi", "S", "Se", "Ser", "Seri"};
    for (std::size_t n = 1; n <= 4; ++n) {
        typed.push_back(full.substr(0, n));                            // full pinyin
        if (n <= ini.size()) typed.push_back(ini.substr(0, n));        // initials
        if (2 * n <= cn.size()) typed.push_back(cn.substr(0, 2 * n));  // Chinese
    }
    typed.push_back(cn.substr(0, 2) + ini.substr(1, 1));  // mixed
    return typed;
}

// A filled index of `rows` rows and its typed words, made once per size.
struct BenchIndex {
    std::unique_ptr<HintIndex> index = std::make_unique<HintIndex>();
    std::vector<std::string> typed;
};

inline const BenchIndex& benchIndex(int rows) {
    static std::map<int, BenchIndex> cache;
    auto it = cache.find(rows);
    if (it == cache.end()) {
        BenchIndex b;
        const DocList docs = makeBenchDocs(rows);
        fillHintIndex(*b.index, docs);
        b.typed = makeBenchTyped(docs);
        it = cache.emplace(rows, std::move(b)).first;
    }
    return it->second;
}

// Arguments (rows, typed word number) for 2,000 and 20,000 rows and every
// typed word.
inline void benchIndexCases(benchmark::internal::Benchmark* b) {
    const int count = static_cast<int>(benchIndex(2000).typed.size());
    for (int rows : {2000, 20000})
        for (int t = 0; t < count; ++t) b->Args({rows, t});
}
