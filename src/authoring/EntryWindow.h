#pragma once
// The entry window "处理词汇": Chinese name, English name and description
// (with Qt placeholders, so a typed text equal to one counts as filled), the
// highlight type (three, none chosen at first), 是否为函数 and 提交更新. The
// local refusals come first (a field empty, no type, a space in a name, an
// English name that is no C++ identifier); then adddocs with the texts
// A-encoded. On "100" entryAdded carries the new id and the Chinese name as
// typed and the window closes; on "101" it stays with its contents. Calls go
// through ServiceCallRunner. Modal; deletes itself when closed.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class ServiceCallRunner;
struct OnlineContext;

class EntryWindow : public QDialog {
    Q_OBJECT
public:
    EntryWindow(OnlineContext& context, int groupId, QWidget* parent);

    void submitEntry();

signals:
    void entryAdded(int id, const QString& chineseName);

private:
    OnlineContext& context_;
    int groupId_;
    QLineEdit* chinese_ = nullptr;
    QLineEdit* english_ = nullptr;
    QPlainTextEdit* content_ = nullptr;
    QComboBox* type_ = nullptr;
    QCheckBox* function_ = nullptr;
    ServiceCallRunner* runner_ = nullptr;
};
