/*
 * Makes one QAction per command from the MainWindowTexts tables and routes every trigger to run_.
 * The actions are looked up by command for the menus, the toolbar and key bindings. Window keys
 * are attached in the constructor, and editor-only keys wait until attachEditorKeys() is called
 * for each editor.
 */
#include "CommandActions.h"

#include "Artwork.h"
#include "editor/QtUtf8.h"

#include <QAction>
#include <QKeySequence>
#include <QToolBar>
#include <QWidget>

namespace T = MainWindowTexts;

CommandActions::CommandActions(QWidget& window, std::function<void(Command)> run)
    : QObject(&window), window_(window), run_(std::move(run)) {
    // make() returns the existing action for a command that is already known, so a command that
    // appears in several tables shares one QAction.
    for (const auto& item : T::menuBar) make(item.command, item.text);
    for (const auto& item : T::tabMenu) make(item.command, item.text);
    for (const auto& item : T::logMenu) make(item.command, item.text);
    for (const auto& item : T::keyCommands) make(item.command, item.text);
    for (const auto& button : T::toolbar) {
        // A toolbar entry with no text is a separator, so it gets no action.
        if (!button.text) continue;
        QAction* a = make(button.command, button.text);
        if (button.tip) a->setToolTip(QtUtf8::toQ(button.tip));
        a->setIcon(Artwork::commandIcon(button.command));
    }
    for (const auto& key : T::commandKeys) {
        QAction* a = action(key.command);
        QList<QKeySequence> keys = a->shortcuts();
        // The key is added to any shortcuts the action already has, so a command listed in several
        // commandKeys entries responds to all of its keys.
        keys << QKeySequence(QString::fromLatin1(key.key));
        a->setShortcuts(keys);
        // Editor keys are added to the editor by attachEditorKeys(); the
        // window's own keys act wherever the focus is in it.
        a->setShortcutContext(key.editorOnly ? Qt::WidgetShortcut : Qt::WindowShortcut);
        // The contains check stops the same action being added to the window twice.
        if (!key.editorOnly && !window_.actions().contains(a)) window_.addAction(a);
    }
}

QAction* CommandActions::make(Command command, Utf8Literal text) {
    // Command::None gets no action, and nullptr is returned for it.
    if (command == Command::None) return nullptr;
    auto found = actions_.find(command);
    if (found != actions_.end()) return found->second;
    // The action's parent is the window, and its object name is its text, so it can be found with
    // findChild.
    auto* a = new QAction(QtUtf8::toQ(text), &window_);
    a->setObjectName(QtUtf8::toQ(text));
    connect(a, &QAction::triggered, this, [this, command] { run_(command); });
    actions_.emplace(command, a);
    return a;
}

QAction* CommandActions::action(Command command) const {
    auto found = actions_.find(command);
    // Returns nullptr for a command no table named.
    return found == actions_.end() ? nullptr : found->second;
}

void CommandActions::addToolbar(QToolBar& toolbar) {
    // Buttons and separators are added in table order, so the toolbar matches T::toolbar.
    for (const auto& button : T::toolbar) {
        if (button.text)
            toolbar.addAction(action(button.command));
        else
            toolbar.addSeparator();
    }
}

void CommandActions::attachEditorKeys(QWidget& editor) {
    // The contains check makes a second call for the same editor add nothing.
    for (const auto& key : T::commandKeys)
        if (key.editorOnly && !editor.actions().contains(action(key.command))) editor.addAction(action(key.command));
}
