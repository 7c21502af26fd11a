#pragma once
// CommandActions: one QAction per command of the main window, shared by the
// menu bar, the pop-up menus and the toolbar, so a command's text, tip, icon,
// key and enabled state live in one place (editing the state of 剪切 changes
// the menu item and the toolbar button alike).
//
// The actions are made from the tables of MainWindowTexts: the text of the
// command's first menu or toolbar entry (also its object name), the toolbar's
// tip, the icon drawn for the command, the key of commandKeys. Editor keys
// act while the widget given to attachEditorKeys() (the editor) has the
// focus; the other keys act anywhere in the window. Triggering an action runs
// the callback with its command. GUI thread only.
#include "MainWindowTexts.h"

#include <QMenu>
#include <QObject>

#include <functional>
#include <map>

class QAction;
class QToolBar;
class QWidget;

class CommandActions : public QObject {
    Q_OBJECT
public:
    using Command = MainWindowTexts::Command;

    // The actions are children of `window`.
    CommandActions(QWidget& window, std::function<void(Command)> run);

    // The action of a command; nullptr for Command::None.
    QAction* action(Command command) const;

    // Adds the entries of a menu table to `menu` / of the toolbar table to
    // `toolbar` (separators included).
    template <typename Table>
    void addTo(QMenu& menu, const Table& table) {
        for (const auto& item : table) menu.addAction(action(item.command));
    }
    void addToolbar(QToolBar& toolbar);
    // Gives the editor keys to `editor`.
    void attachEditorKeys(QWidget& editor);

private:
    QAction* make(Command command, Utf8Literal text);

    QWidget& window_;
    std::function<void(Command)> run_;
    std::map<Command, QAction*> actions_;
};
