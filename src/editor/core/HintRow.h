#pragma once
// One row of the hint index: a documented word (a Chinese name or an English
// name, GBK) with its keyword class and explanation. id is always 0.
#include <string>

struct HintRow {
    int id = 0;
    std::string word;
    int t_class = 0;
    std::string content;
};
