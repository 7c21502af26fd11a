#pragma once
// A web service answer (UTF-8, as the service sends it) parsed the way the
// editor parses every answer: converted to GBK first.
#include "net/JsonDoc.h"
#include "platform/TextCodec.h"

#include <string>

inline JsonDoc parsedAnswer(const std::string& utf8) {
    JsonDoc doc;
    doc.parse(utf8_to_gbk(utf8));
    return doc;
}
