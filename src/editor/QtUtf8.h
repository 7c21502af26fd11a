#pragma once
// The crossing from a fixed UTF-8 text of a table (Utf8Literal) to Qt's
// QString, for every widget and Qt test; GBK texts cross with QtGbk instead.
// Any thread.
#include "platform/Utf8Literal.h"

#include <QString>

class QtUtf8 {
public:
    static QString toQ(Utf8Literal text) {
        const std::string_view bytes = text.view();
        return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    }
};
