// Translation speed of both rules side by side, with a table of about 500
// generated pairs over sketches of 4 KB, 64 KB and 1 MB, in both directions:
// the plain substitution (Translator, and its literal ReferenceTranslator;
// both produce the same bytes, checked once per setup) and the editor's
// code-aware rule (CodeTranslator, built from the table inside the timed
// loop). "editor" is what F5/F6 really run: the code-aware rule through
// Utf8Translation over the editor's UTF-8 text, which here holds an emoji in
// every 50th line, so the characters outside GBK are set aside and put back.
#include "translate/CodeTranslator.h"
#include "translate/KeywordTable.h"
#include "translate/ReferenceTranslator.h"
#include "translate/Translator.h"
#include "translate/Utf8Translation.h"

#include "platform/TextCodec.h"

#include <benchmark/benchmark.h>

#include <map>
#include <random>
#include <set>
#include <stdexcept>

namespace {

struct Workload {
    KeywordTable table;
    std::string chinese;  // a Chinese sketch
    std::string english;  // the same sketch translated to English
    // Both as the editor holds them: UTF-8, with an emoji in every 50th line.
    std::string chineseUtf8;
    std::string englishUtf8;
};

std::string asEditorText(const std::string& gbk) {
    std::string utf8;
    int line = 0;
    for (char c : gbk_to_utf8(gbk)) {
        if (c == '\n' && ++line % 50 == 0) utf8 += "  // \xF0\x9F\x98\x80";
        utf8 += c;
    }
    return utf8;
}

// Hanzi of the GB2312 level-1 block (lead B0-D7, trail A1-FE): real
// two-byte characters, as typed sketches hold them.
std::string hanzi(std::mt19937& rng) {
    std::string c(1, static_cast<char>(0xB0 + rng() % 0x28));
    c += static_cast<char>(0xA1 + rng() % 0x5E);
    return c;
}

DocList makeDocs(std::mt19937& rng, int count) {
    static const char* const parts[] = {"digital", "analog", "Write", "Read",  "pin",    "Mode",  "serial",
                                        "Print",   "delay",  "Micro", "servo", "Attach", "tone",  "Level",
                                        "wire",    "Begin",  "value", "Count", "timer",  "Buffer"};
    DocList docs;
    for (int g = 1; g <= 6; ++g) {
        DocRecord r;
        r.kind = DocRecord::Group;
        r.id = r.type = g;
        r.name = "组" + std::to_string(g);
        docs.push_back(r);
    }
    std::set<std::string> chineseSeen, englishSeen;
    while (static_cast<int>(englishSeen.size()) < count) {
        std::string cn, en;
        const int chars = 2 + rng() % 3;
        for (int i = 0; i < chars; ++i) cn += hanzi(rng);
        const int words = 1 + rng() % 3;
        for (int i = 0; i < words; ++i) en += parts[rng() % std::size(parts)];
        en += std::to_string(rng() % 100);
        if (!chineseSeen.insert(cn).second || !englishSeen.insert(en).second) continue;
        DocRecord r;
        r.kind = DocRecord::Entry;
        r.id = static_cast<int>(englishSeen.size());
        r.type = 1 + rng() % 6;
        r.t_class = 1 + rng() % 3;
        r.name = cn;
        r.en = en;
        docs.push_back(r);
    }
    return docs;
}

// Lines of code built from table words, ASCII syntax and Chinese comments.
std::string makeSketch(std::mt19937& rng, const KeywordTable& table, size_t size) {
    std::vector<std::string> words;
    for (int cls = 1; cls <= 3; ++cls)
        for (const KeywordPair& p : table.pairs(cls)) words.push_back(p.chinese);
    std::string s;
    while (s.size() < size) {
        switch (rng() % 4) {
        case 0:
            s += "  // ";
            for (int i = 0; i < 12; ++i) s += hanzi(rng);
            s += "\n";
            break;
        case 1:
            s += "  " + words[rng() % words.size()] + "(" + std::to_string(rng() % 14) + ", " +
                 words[rng() % words.size()] + ");\n";
            break;
        case 2: s += "  if (x > " + std::to_string(rng() % 1000) + ") { y = y + 1; }\n"; break;
        default: s += "  " + words[rng() % words.size()] + " " + words[rng() % words.size()] + " = 0;\n";
        }
    }
    s.resize(size);
    return s;
}

const Workload& workload(size_t size) {
    static std::map<size_t, Workload> cache;
    auto it = cache.find(size);
    if (it != cache.end()) return it->second;
    std::mt19937 rng(42);
    Workload& w = cache[size];
    w.table.build(makeDocs(rng, 500));
    w.chinese = makeSketch(rng, w.table, size);
    w.english = Translator::translate(w.table, w.chinese, Translator::ToEnglish);
    if (w.english != ReferenceTranslator::translate(w.table, w.chinese, Translator::ToEnglish) ||
        Translator::translate(w.table, w.english, Translator::ToChinese) !=
            ReferenceTranslator::translate(w.table, w.english, Translator::ToChinese))
        throw std::logic_error("fast and reference translations differ");
    w.chineseUtf8 = asEditorText(w.chinese);
    w.englishUtf8 = asEditorText(w.english);
    return w;
}

enum class Rule { Plain, PlainReference, Code, Editor };

template <Rule R>
void translateBench(benchmark::State& state) {
    const Workload& w = workload(static_cast<size_t>(state.range(0)));
    const auto direction = static_cast<Translator::Direction>(state.range(1));
    const bool utf8 = R == Rule::Editor;
    const std::string& text =
        direction == Translator::ToEnglish ? (utf8 ? w.chineseUtf8 : w.chinese) : (utf8 ? w.englishUtf8 : w.english);
    for (auto _ : state) {
        std::string out;
        switch (R) {
        case Rule::Plain: out = Translator::translate(w.table, text, direction); break;
        case Rule::PlainReference: out = ReferenceTranslator::translate(w.table, text, direction); break;
        case Rule::Code: out = CodeTranslator(w.table).translate(text, direction); break;
        case Rule::Editor: {
            const CodeTranslator translator(w.table);
            out = *Utf8Translation::translate(w.table, text,
                                              [&](const std::string& gbk, std::vector<TranslationProblem>* problems) {
                                                  return direction == Translator::ToEnglish
                                                             ? translator.toEnglish(gbk, problems)
                                                             : translator.translate(gbk, direction);
                                              })
                       .text;
            break;
        }
        }
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void sizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"bytes", "direction"});
    for (int64_t size : {4 << 10, 64 << 10, 1 << 20})
        for (int64_t direction : {1, 2}) b->Args({size, direction});
    b->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(translateBench<Rule::Code>)->Name("Translate/code")->Apply(sizes);
BENCHMARK(translateBench<Rule::Editor>)->Name("Translate/editor")->Apply(sizes);
BENCHMARK(translateBench<Rule::Plain>)->Name("Translate/plain")->Apply(sizes);
BENCHMARK(translateBench<Rule::PlainReference>)->Name("Translate/plain-reference")->Apply(sizes);
