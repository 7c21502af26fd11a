/*
 * Builds the log line of a problem: a line-and-column prefix, then a sentence chosen by the kind
 * with the problem's text quoted inside it.
 */
#include "TranslationProblem.h"

std::string TranslationProblem::message() const {
    std::string m = "第" + std::to_string(line) + "行第" + std::to_string(column) + "列：";
    switch (kind) {
    case Kind::ChineseWord:
        m += "“" + text +
             "”不是关键字表里的词。Arduino 编译器不接受中文名字：自己起的名字请用英文字母、数字和下划线，"
             "关键字请检查写法";
        break;
    case Kind::ChineseSymbol: m += "代码里的中文符号“" + text + "”Arduino 编译器不认识，请删掉或换成英文符号"; break;
    case Kind::UnpairedBracket: m += "括号“" + text + "”没有配对的另一半"; break;
    case Kind::UnpairedQuote: m += "中文引号“" + text + "”没有配对的另一半，请换成英文引号"; break;
    }
    return m;
}
