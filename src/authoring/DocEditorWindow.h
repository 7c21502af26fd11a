#pragma once
// The documentation editor "文档编辑器" (315 x 419): the tree OwnDocTree of the
// user's own groups (bold, "已发布 "/"未发布 " + name, item value = id) and
// their entries (item value = id), filled from getMygroup then getMydocs,
// and the menu "管理" (发布, 添加分组, 添加词汇, 删除), also the tree's pop-up
// menu. Each action changes the tree only on a "100" answer; "102" closes the
// window and opens the login window. Calls go through ServiceCallRunner.
// Modal; deletes itself when closed.
#include <QDialog>

#include <string>

class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
class ServiceCallRunner;
struct OnlineContext;

class DocEditorWindow : public QDialog {
    Q_OBJECT
public:
    // Tree items keep their id in this role.
    static constexpr int itemValueRole = Qt::UserRole;

    DocEditorWindow(OnlineContext& context, QWidget* parent);

    void publishSelected();
    void addGroup();
    void addEntry();
    void deleteSelected();

    QTreeWidget* tree() const { return tree_; }
    QMenu* manageMenu() const { return menu_; }

private:
    void loadOwnDocs();
    QTreeWidgetItem* addGroupNode(int id, const std::string& text);
    QTreeWidgetItem* groupNode(int id) const;
    static bool isGroup(const QTreeWidgetItem* item);

    OnlineContext& context_;
    QTreeWidget* tree_ = nullptr;
    QMenu* menu_ = nullptr;
    ServiceCallRunner* runner_ = nullptr;
};
