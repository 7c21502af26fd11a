#pragma once
// The one crossing between ZAV's GBK std::string texts and Qt's QString,
// for every widget and Qt test. Any thread.
#include "platform/TextCodec.h"

#include <QString>

#include <string>

class QtGbk {
public:
    static QString toQ(const std::string& gbk) { return QString::fromStdString(gbk_to_utf8(gbk)); }
    static std::string fromQ(const QString& text) { return utf8_to_gbk(text.toStdString()); }
};
