/*
 * Shows the user's own documentation as a two-level tree and edits it through the service. The
 * constructor builds the menu and the tree, then loadOwnDocs fills in groups and entries. Each
 * menu action checks the selection locally and sends one request through runner_. The tree changes
 * in the answer's callback only when the code equals success. Group nodes are told apart by their
 * bold font, and every node keeps its service id under itemValueRole.
 */
#include "authoring/DocEditorWindow.h"

#include "authoring/AuthoringTexts.h"
#include "authoring/EntryWindow.h"
#include "authoring/OwnDocs.h"
#include "editor/OnlineContext.h"
#include "editor/QtGbk.h"
#include "editor/ServiceCallRunner.h"
#include "net/ServiceRequests.h"
#include "net/UserSession.h"
#include "platform/PlatformUi.h"

#include <QMenu>
#include <QMenuBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace T = AuthoringTexts;

namespace {
// Every callback below compares the answer code with this text; any other code leaves the tree
// untouched.
const char* const success = "100";
}

DocEditorWindow::DocEditorWindow(OnlineContext& context, QWidget* parent) : QDialog(parent), context_(context) {
    setWindowTitle(QtGbk::toQ(T::editorTitle));
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);

    menu_ = new QMenu(QtGbk::toQ(T::manageMenu), this);
    connect(menu_->addAction(QtGbk::toQ(T::publish)), &QAction::triggered, this, &DocEditorWindow::publishSelected);
    connect(menu_->addAction(QtGbk::toQ(T::addGroup)), &QAction::triggered, this, &DocEditorWindow::addGroup);
    connect(menu_->addAction(QtGbk::toQ(T::addEntry)), &QAction::triggered, this, &DocEditorWindow::addEntry);
    connect(menu_->addAction(QtGbk::toQ(T::remove)), &QAction::triggered, this, &DocEditorWindow::deleteSelected);
    auto* bar = new QMenuBar(this);
    bar->addMenu(menu_);

    tree_ = new QTreeWidget;
    tree_->setObjectName(QStringLiteral("OwnDocTree"));
    tree_->setHeaderHidden(true);
    tree_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The requested position is in viewport coordinates, hence the mapping through viewport(). The
    // popup is the same menu as in the bar, so both reach the same four actions.
    connect(tree_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { menu_->popup(tree_->viewport()->mapToGlobal(at)); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(bar);
    layout->addWidget(tree_);
    resize(315, 419);

    runner_ = new ServiceCallRunner(context_, this);
    loadOwnDocs();
}

// Bold is the only mark of a group, and addGroupNode is where it is set. Entries, which keep the
// plain font, and a null item both count as non-groups.
bool DocEditorWindow::isGroup(const QTreeWidgetItem* item) { return item && item->font(0).bold(); }

QTreeWidgetItem* DocEditorWindow::addGroupNode(int id, const std::string& text) {
    auto* node = new QTreeWidgetItem(QStringList{QtGbk::toQ(text)});
    QFont bold = tree_->font();
    bold.setBold(true);
    node->setFont(0, bold);
    node->setData(0, itemValueRole, id);
    tree_->addTopLevelItem(node);
    return node;
}

// Searches only top-level nodes, in order, returning the first with that id or null, so an entry
// with the same id never matches.
QTreeWidgetItem* DocEditorWindow::groupNode(int id) const {
    for (int i = 0; i < tree_->topLevelItemCount(); ++i)
        if (tree_->topLevelItem(i)->data(0, itemValueRole).toInt() == id) return tree_->topLevelItem(i);
    return nullptr;
}

void DocEditorWindow::loadOwnDocs() {
    // Entries are requested only after the group list succeeded, because each entry is hung under
    // its group node; a failed groups call asks for no entries.
    runner_->call(ServiceRequests::my_groups(context_.session.token()), [this](const ServiceAnswer& groups) {
        if (groups.code != success) return;
        for (const OwnGroup& g : OwnDocs::groups(groups.doc))
            addGroupNode(g.id, OwnDocs::group_text(g.name, g.published));
        runner_->call(ServiceRequests::my_entries(context_.session.token()), [this](const ServiceAnswer& entries) {
            if (entries.code != success) return;
            for (const OwnEntry& e : OwnDocs::entries(entries.doc)) {
                QTreeWidgetItem* group = groupNode(e.group);
                if (!group) continue;  // its group is not listed: not shown
                auto* child = new QTreeWidgetItem(group, QStringList{QtGbk::toQ(e.cn)});
                child->setData(0, itemValueRole, e.id);
            }
            tree_->expandAll();
        });
    });
}

void DocEditorWindow::addGroup() {
    std::string name;
    // A cancelled prompt or an empty name sends nothing.
    if (!context_.ui.inputBox(T::groupNamePrompt, T::addGroup, name) || name.empty()) return;
    runner_->call(ServiceRequests::add_group(context_.session.token(), name),
                  [this, name](const ServiceAnswer& answer) {
                      if (answer.code != success) return;
                      // id_of gives 0 for a missing or non-numeric "data", and then no node is
                      // added. Making the new node current lets 添加词汇 target it next.
                      const int id = OwnDocs::id_of(answer.doc.get_text("data"));
                      // Like every other group, a new one says it is not published yet.
                      if (id > 0) tree_->setCurrentItem(addGroupNode(id, OwnDocs::group_text(name, false)));
                  });
}

void DocEditorWindow::deleteSelected() {
    QTreeWidgetItem* item = tree_->currentItem();
    if (!item) {
        context_.ui.messageBox(T::selectToDelete, PlatformUi::defaultCaption, PlatformUi::Icon::Warning);
        return;
    }
    // Only a group asks for confirmation, since its entries go with it; a single entry is deleted
    // without asking.
    if (isGroup(item) && !context_.ui.askOkCancel(T::deleteGroupQuestion, T::deleteGroupCaption)) return;
    const int id = item->data(0, itemValueRole).toInt();
    runner_->call(ServiceRequests::delete_doc_item(context_.session.token(), id),
                  [this, item](const ServiceAnswer& answer) {
                      // Deleting the item takes it out of the tree and, for a group, its child
                      // entries with it.
                      if (answer.code == success) delete item;
                  });
}

void DocEditorWindow::publishSelected() {
    QTreeWidgetItem* item = tree_->currentItem();
    const std::string text = item ? QtGbk::fromQ(item->text(0)) : std::string();
    // The node text is read back as GBK so publish_refusal can look for the published word. For
    // example, no selection gives selectGroupToPublish and an entry gives publishGroupNotBranch.
    const std::string refusal = OwnDocs::publish_refusal(item != nullptr, isGroup(item), text);
    if (!refusal.empty()) {
        context_.ui.messageBox(refusal, PlatformUi::defaultCaption, PlatformUi::Icon::Warning);
        return;
    }
    const int id = item->data(0, itemValueRole).toInt();
    runner_->call(ServiceRequests::publish_group(context_.session.token(), id),
                  [item, text](const ServiceAnswer& answer) {
                      // The new text is derived from the text captured before the call: "未发布 name"
                      // becomes "已发布 name".
                      if (answer.code == success) item->setText(0, QtGbk::toQ(OwnDocs::published_text(text)));
                  });
}

void DocEditorWindow::addEntry() {
    QTreeWidgetItem* item = tree_->currentItem();
    if (!item) {
        context_.ui.messageBox(T::selectGroupFirst, PlatformUi::defaultCaption, PlatformUi::Icon::Warning);
        return;
    }
    // An entry stands for its group.
    QTreeWidgetItem* group = isGroup(item) ? item : item->parent();
    if (!group) return;
    const int groupId = group->data(0, itemValueRole).toInt();
    auto* entry = new EntryWindow(context_, groupId, this);
    // The group is looked up again by groupId rather than kept as a pointer, so nothing is added
    // if no top-level node carries that id any more.
    connect(entry, &EntryWindow::entryAdded, this, [this, groupId](int id, const QString& cn) {
        QTreeWidgetItem* target = groupNode(groupId);
        if (!target) return;
        auto* child = new QTreeWidgetItem(target, QStringList{cn});
        child->setData(0, itemValueRole, id);
        target->setExpanded(true);
    });
    entry->show();
}
