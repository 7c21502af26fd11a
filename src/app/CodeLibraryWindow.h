#pragma once
// The code library window "我的代码库": keyword box, search button, the list
// of the user's uploaded sketches (titles), status "待获取" then each answer's
// msg, and the pop-up menu "操作" (拉回本地, 删除) on a right click on the list.
//
// It lists with an empty keyword when it opens. 拉回本地 opens the selected
// sketch in a new editor tab; 删除 asks first, then deletes it and removes its
// line. Nothing selected: both do nothing. Calls go through
// ServiceCallRunner. Modal; deletes itself when closed.
#include <QDialog>

#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class ServiceCallRunner;
struct OnlineContext;

class CodeLibraryWindow : public QDialog {
    Q_OBJECT
public:
    // `openSketch`: opens a new editor tab holding the text (UTF-8).
    CodeLibraryWindow(OnlineContext& context, std::function<void(const std::string&)> openSketch, QWidget* parent);

    // Empties the list and lists the titles matching the keyword box.
    void search();
    void pullBack();
    void deleteSelected();
    QMenu* actionsMenu() const { return menu_; }

private:
    void list(const std::string& keyword);
    std::string selectedTitle() const;

    OnlineContext& context_;
    std::function<void(const std::string&)> openSketch_;
    QLineEdit* keyword_ = nullptr;
    QListWidget* list_ = nullptr;
    QLabel* status_ = nullptr;
    QMenu* menu_ = nullptr;
    ServiceCallRunner* runner_ = nullptr;
};
