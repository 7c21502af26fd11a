#pragma once
// One (Chinese word, English word) pair of a keyword class. Both are GBK
// texts exactly as lib.db gives them (the cn and en columns).
#include <string>

struct KeywordPair {
    std::string chinese;
    std::string english;
};
