#include "editor/core/HintIndex.h"

#include "DocFixtures.h"
#include "ReferenceHintSearch.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <random>
#include <thread>

namespace {

std::vector<std::string> words(const std::vector<HintRow>& rows) {
    std::vector<std::string> out;
    for (const HintRow& r : rows) out.push_back(r.word);
    return out;
}

std::vector<std::string> words(const std::vector<const HintRow*>& rows) {
    std::vector<std::string> out;
    for (const HintRow* r : rows) out.push_back(r->word);
    return out;
}

TEST(HintIndex, TypedWordsOfRuguo) {
    HintIndex index;
    index.add("如果", 2, "条件");
    for (const char* typed : {"如", "rg", "如g", "r", "ru", "rug", "ruguo", "RuG", "RG"})
        EXPECT_EQ(words(index.search(typed)), std::vector<std::string>{"如果"}) << typed;
    for (const char* typed : {"果", "g", "rx", "ruguox", "如果x"}) EXPECT_TRUE(index.search(typed).empty()) << typed;
}

TEST(HintIndex, FillKeepsDocListOrderAndStoredCase) {
    DocList docs;
    docs.push_back(docGroup("数字输出"));
    docs.push_back(docEntry("数字写", "digitalWrite", 1, 1, "写引脚"));
    docs.push_back(docEntry("如果", "if", 2, 0, "条件"));
    docs.push_back(docEntry("DI_名", "Dim", 3, 0, "x"));
    HintIndex index;
    fillHintIndex(index, docs);
    ASSERT_EQ(index.size(), 6u);

    // Name row before en row; stored case; the group gives no row.
    EXPECT_EQ(words(index.search("Di")), (std::vector<std::string>{"digitalWrite", "DI_名", "Dim"}));
    // "i" finds if, but not 如果 (rg / ruguo do not begin with i).
    EXPECT_EQ(words(index.search("i")), std::vector<std::string>{"if"});
    // 数字写 by its initials, as well as literally.
    EXPECT_EQ(words(index.search("szx")), std::vector<std::string>{"数字写"});
    EXPECT_EQ(words(index.search("数")), std::vector<std::string>{"数字写"});

    const std::vector<const HintRow*> hits = index.search("if");
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0]->id, 0);
    EXPECT_EQ(hits[0]->t_class, 2);
    EXPECT_EQ(hits[0]->content, "条件");
}

// Words and typed texts built from a small alphabet of characters that
// exercise every branch: ASCII case, digits, "_", hanzi sharing initials or
// syllables, punctuation without pinyin, GBK characters with an 'A'..'Z'
// trail byte, and a trailing lead byte.
class Generator {
public:
    explicit Generator(unsigned seed) : rng_(seed) {}

    std::string word(int maxChars) {
        std::string w;
        const int n = pick(maxChars) + 1;
        for (int i = 0; i < n; ++i) w += kAlphabet[pick(sizeof(kAlphabet) / sizeof(kAlphabet[0]))];
        if (pick(40) == 0) w += '\xB0';
        return w;
    }

    // A typed text that often relates to `w`: a prefix of the word, of its
    // initials or pinyin (in any case), a mix of those, or something random.
    std::string typedFor(const std::string& w) {
        std::string base;
        switch (pick(5)) {
        case 0: base = w; break;
        case 1: base = initials(w); break;
        case 2: base = fullPinyin(w); break;
        case 3: base = mixedForm(w); break;
        default: return word(3);
        }
        std::size_t cut = 0;
        const std::size_t wanted = pick(static_cast<int>(base.size()) + 2);
        while (cut < base.size() && cut < wanted) cut += gbkCharLength(base, cut);
        std::string t = base.substr(0, cut);
        if (pick(3) == 0)
            for (char& c : t)
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        return t;
    }

    int pick(std::size_t n) { return static_cast<int>(rng_() % n); }

private:
    // Each character of w kept, or replaced by its initial or syllable.
    std::string mixedForm(const std::string& w) {
        std::string out;
        for (std::size_t i = 0; i < w.size();) {
            const std::size_t n = gbkCharLength(w, i);
            const std::string c = w.substr(i, n);
            switch (pick(3)) {
            case 0: out += c; break;
            case 1: out += initials(c); break;
            default: out += fullPinyin(c); break;
            }
            i += n;
        }
        return out;
    }

    static constexpr const char* kAlphabet[] = {
        "a",  "b",  "d",  "D",  "g",  "G",  "i",  "r",  "R",  "u",  "x",  "_",  "1",        "如",
        "果", "入", "乳", "国", "数", "字", "树", "读", "写", "绿", "女", "，", "\x81\x41", "\x81\x5A",
    };
    std::mt19937 rng_;
};

TEST(HintIndex, AgreesWithThePlainRuleOnGeneratedRows) {
    Generator gen(20261212);
    std::vector<HintRow> rows;
    for (int i = 0; i < 300; ++i) rows.push_back(HintRow{0, gen.word(5), i % 4, ""});
    HintIndex index;
    index.addRows(rows);

    for (int i = 0; i < 1500; ++i) {
        const std::string typed = gen.typedFor(rows[gen.pick(rows.size())].word);
        ASSERT_EQ(words(index.search(typed)), words(referenceSearch(rows, typed))) << "typed: " << typed;
    }
}

TEST(HintIndex, SearchDuringFillSeesWholeBatchesOnly) {
    // A batch is published at once: a concurrent reader sees 0 or 2 matches
    // per completed batch, never an odd count, and the rows it was handed
    // stay valid while the writer goes on appending.
    HintIndex index;
    std::mutex m;
    std::condition_variable cv;
    bool started = false;
    std::thread writer([&] {
        {
            std::lock_guard lock(m);
            started = true;
        }
        cv.notify_one();
        for (int i = 0; i < 200; ++i) index.addRows({HintRow{0, "如果", 1, ""}, HintRow{0, "ruguo", 1, ""}});
    });
    {
        std::unique_lock lock(m);
        ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(10), [&] { return started; }));
    }
    std::vector<const HintRow*> seen;
    for (int i = 0; i < 200; ++i) {
        const std::vector<const HintRow*> hits = index.search("rug");
        ASSERT_EQ(hits.size() % 2, 0u);
        seen.insert(seen.end(), hits.begin(), hits.end());
    }
    writer.join();
    for (const HintRow* r : seen)  // rows stay put while later batches arrive
        ASSERT_TRUE(r->word == "如果" || r->word == "ruguo");
    EXPECT_EQ(index.search("rug").size(), 400u);
}

}  // namespace
