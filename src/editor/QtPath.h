#pragma once
// The one crossing between a path (the file system's own bytes, see
// FileSystem) and Qt's QString, by Qt's own file-name codec, for the file
// dialogs, processes, fonts and menus that show or take a path. Any thread.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <string>

class QtPath {
public:
    static QString toQ(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }
    static std::string fromQ(const QString& path) { return QFile::encodeName(path).toStdString(); }
};
