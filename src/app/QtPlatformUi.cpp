/*
 * Implements PlatformUi with Qt dialogs and services. Texts arrive as GBK and go through QtGbk,
 * and paths go through QtPath; only the body of messageBoxUtf8 is already UTF-8. The open and save
 * dialogs share one remembered folder: dialogStart picks where a dialog opens, and remember stores
 * the folder of each chosen file, so each dialog follows the other. qtFilters turns pipe-separated
 * filter strings into Qt's ';;' form.
 */
#include "QtPlatformUi.h"
#include "editor/QtGbk.h"
#include "editor/QtPath.h"

#include "platform/TextCodec.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputDialog>
#include <QAbstractButton>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

namespace {

// "文档(*.ino)|*.ino|所有程序(*.*)|*.*" -> "文档(*.ino);;所有程序(*.*)". A
// description without its patterns gets them appended in brackets.
QStringList qtFilters(const std::string& filter) {
    // Parts alternate description and pattern. Example: "Sketch|*.ino;*.pde" splits into two parts
    // and yields "Sketch (*.ino *.pde)". An empty filter gives one empty part and so no filter at
    // all.
    const QStringList parts = QtGbk::toQ(filter).split(QLatin1Char('|'));
    QStringList out;
    // Steps over whole pairs only, so a trailing description with no pattern part after it is
    // dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        // Qt reads the patterns from the brackets of the description, so a description that
        // already has brackets keeps its own and the pattern part is not used.
        if (!description.contains(QLatin1Char('(')))
            description +=
                QStringLiteral(" (%1)").arg(QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')));
        out << description;
    }
    return out;
}

}  // namespace

PlatformUi::Answer QtPlatformUi::messageBoxUtf8(const std::string& utf8Text, const std::string& caption, Icon icon,
                                                Buttons buttons) {
    QMessageBox box(parent_);
    box.setWindowTitle(QtGbk::toQ(caption));
    // Only the body is UTF-8; the caption is GBK like the other texts.
    box.setText(QString::fromStdString(utf8Text));
    switch (icon) {
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case Icon::Error: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    }
    switch (buttons) {
    case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Buttons::SaveDiscardCancel:
        box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        // Gives the standard buttons the program's Chinese captions in place of Qt's own.
        box.button(QMessageBox::Save)->setText(QStringLiteral("保存"));
        box.button(QMessageBox::Discard)->setText(QStringLiteral("不保存"));
        box.button(QMessageBox::Cancel)->setText(QStringLiteral("取消"));
        box.setDefaultButton(QMessageBox::Save);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Save: return Answer::Save;
    case QMessageBox::Discard: return Answer::Discard;
    // Any other result falls back to No for a Yes/No box and to Cancel otherwise.
    default: return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    }
}

QString QtPlatformUi::dialogStart(const std::string& initial) const {
    const QString given = QtPath::toQ(initial);
    if (QFileInfo(given).isAbsolute()) return given;
    QString folder = lastFolder_;
    if (folder.isEmpty()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (!QFileInfo(folder).isDir()) folder = QDir::homePath();
    }
    // A relative name is joined to the folder: "sketch.ino" with a last folder of /home/u/ard
    // gives /home/u/ard/sketch.ino.
    return given.isEmpty() ? folder : QDir(folder).filePath(given);
}

// Keeps only the chosen file's absolute folder, for the next dialogStart.
void QtPlatformUi::remember(const QString& chosenFile) { lastFolder_ = QFileInfo(chosenFile).absolutePath(); }

std::string QtPlatformUi::openFileName(const std::string& title, const std::string& filter,
                                       const std::string& initialDir) {
    const QString chosen = QFileDialog::getOpenFileName(parent_, QtGbk::toQ(title), dialogStart(initialDir),
                                                        qtFilters(filter).join(QStringLiteral(";;")));
    // An empty result means the dialog was cancelled; the remembered folder stays as it was.
    if (chosen.isEmpty()) return std::string();
    remember(chosen);
    return QtPath::fromQ(chosen);
}

std::string QtPlatformUi::saveFileName(const std::string& title, const std::string& filter,
                                       const std::string& initialDir, int* selectedFilter) {
    const QStringList filters = qtFilters(filter);
    // The in/out index picks the filter shown first. An index out of range gives an empty string,
    // so no filter is preselected.
    QString selected = filters.value(selectedFilter ? *selectedFilter : 0);
    const QString chosen = QFileDialog::getSaveFileName(parent_, QtGbk::toQ(title), dialogStart(initialDir),
                                                        filters.join(QStringLiteral(";;")), &selected);
    if (chosen.isEmpty()) return std::string();
    // The index is written back only when a file was chosen. A filter Qt does not find in the list
    // gives -1, which is clamped to 0.
    if (selectedFilter) *selectedFilter = std::max(0, int(filters.indexOf(selected)));
    remember(chosen);
    return QtPath::fromQ(chosen);
}

std::string QtPlatformUi::chooseFolder(const std::string& title) {
    // Files are listed too, so the user sees the launcher in the folder.
    const QString chosen = QFileDialog::getExistingDirectory(parent_, QtGbk::toQ(title), dialogStart(std::string()),
                                                             QFileDialog::Options());
    // This does not call remember, so a chosen folder does not change where later file dialogs
    // start.
    return chosen.isEmpty() ? std::string() : QtPath::fromQ(chosen);
}

bool QtPlatformUi::inputBox(const std::string& prompt, const std::string& caption, std::string& value) {
    bool ok = false;
    const QString text = QInputDialog::getText(parent_, QtGbk::toQ(caption), QtGbk::toQ(prompt), QLineEdit::Normal,
                                               QtGbk::toQ(value), &ok);
    // value keeps its old content when the box is cancelled.
    if (ok) value = QtGbk::fromQ(text);
    return ok;
}

std::string QtPlatformUi::clipboardText() { return QtGbk::fromQ(QGuiApplication::clipboard()->text()); }

void QtPlatformUi::setClipboardText(const std::string& text) {
    QGuiApplication::clipboard()->setText(QtGbk::toQ(text));
}

bool QtPlatformUi::openUrl(const std::string& url) { return QDesktopServices::openUrl(QUrl(QtGbk::toQ(url))); }

bool QtPlatformUi::startProcess(const std::string& program, const std::vector<std::string>& arguments,
                                const std::string& workingDir) {
    QStringList args;
    for (const auto& a : arguments) args << QtPath::toQ(a);
    // An empty working folder is passed as an empty QString, so the child starts in this process's
    // current directory. The result tells only whether the process could be started.
    return QProcess::startDetached(QtPath::toQ(program), args,
                                   workingDir.empty() ? QString() : QtPath::toQ(workingDir));
}
