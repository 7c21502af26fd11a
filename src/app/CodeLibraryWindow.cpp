/*
 * A modal dialog that lists, pulls back and deletes the user's uploaded sketches by title. Every
 * request goes through one ServiceCallRunner, which writes into the status label, and its answer
 * callback updates the list or calls openSketch_. The pop-up menu's actions are wired to
 * pullBack() and deleteSelected(), and both act on the selected title.
 */
#include "app/CodeLibraryWindow.h"

#include "app/AccountForms.h"
#include "app/AccountTexts.h"
#include "editor/OnlineContext.h"
#include "editor/QtGbk.h"
#include "editor/ServiceCallRunner.h"
#include "net/ServiceRequests.h"
#include "net/UserSession.h"
#include "platform/PlatformUi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace T = AccountTexts;

CodeLibraryWindow::CodeLibraryWindow(OnlineContext& context, std::function<void(const std::string&)> openSketch,
                                     QWidget* parent)
    : QDialog(parent), context_(context), openSketch_(std::move(openSketch)) {
    setWindowTitle(QtGbk::toQ(T::libraryTitle));
    setWindowModality(Qt::ApplicationModal);
    // WA_DeleteOnClose frees the dialog when it closes, so callers must not keep the pointer
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);

    keyword_ = new QLineEdit;
    // Object names let other code find these widgets with findChild.
    keyword_->setObjectName(QStringLiteral("code_keyword"));
    auto* searchButton = new QPushButton(QtGbk::toQ(T::searchButton));
    searchButton->setObjectName(QStringLiteral("code_search"));
    list_ = new QListWidget;
    list_->setObjectName(QStringLiteral("code_list"));
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    status_ = new QLabel(QtGbk::toQ(T::waitingToFetch));
    status_->setObjectName(QStringLiteral("code_status"));

    menu_ = new QMenu(QtGbk::toQ(T::actionsMenu), this);
    QAction* pull = menu_->addAction(QtGbk::toQ(T::pullBack));
    QAction* remove = menu_->addAction(QtGbk::toQ(T::deleteCode));
    connect(pull, &QAction::triggered, this, &CodeLibraryWindow::pullBack);
    connect(remove, &QAction::triggered, this, &CodeLibraryWindow::deleteSelected);
    connect(list_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { menu_->popup(list_->viewport()->mapToGlobal(at)); });

    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QtGbk::toQ(T::keywordLabel)));
    row->addWidget(keyword_, 1);
    row->addWidget(searchButton);
    layout->addLayout(row);
    layout->addWidget(list_, 1);
    layout->addWidget(status_);
    resize(360, 360);

    // The runner shows each answer's message in status_. It is created after the widgets because
    // it needs the label.
    runner_ = new ServiceCallRunner(context_, this, status_);
    runner_->setShowsMessage(true);
    connect(searchButton, &QPushButton::clicked, this, &CodeLibraryWindow::search);
    connect(keyword_, &QLineEdit::returnPressed, this, &CodeLibraryWindow::search);
    // The first listing uses an empty keyword and adds to the list, which is still empty at this
    // point.
    list(std::string());
}

void CodeLibraryWindow::search() {
    list_->clear();
    list(QtGbk::fromQ(keyword_->text()));
}

void CodeLibraryWindow::list(const std::string& keyword) {
    runner_->call(ServiceRequests::list_code(context_.session.token(), keyword), [this](const ServiceAnswer& answer) {
        // count("list") gives the number of entries. The titles are read from "list[0].title" up
        // to "list[n-1].title" and appended in that order.
        const int n = answer.doc.count("list");
        for (int i = 1; i <= n; ++i)
            list_->addItem(QtGbk::toQ(answer.doc.get_text("list[" + std::to_string(i - 1) + "].title")));
    });
}

std::string CodeLibraryWindow::selectedTitle() const {
    const QListWidgetItem* item = list_->currentItem();
    // The current item can exist without being selected, so both are checked. An empty title means
    // nothing is selected, and callers then do nothing.
    return item && item->isSelected() ? QtGbk::fromQ(item->text()) : std::string();
}

void CodeLibraryWindow::pullBack() {
    const std::string title = selectedTitle();
    if (title.empty()) return;
    runner_->call(ServiceRequests::fetch_code(context_.session.token(), title), [this](const ServiceAnswer& answer) {
        const std::string content = answer.doc.get_text("data");
        // An answer with no data, or a window built without openSketch, opens nothing.
        if (content.empty() || !openSketch_) return;
        openSketch_(AccountForms::pulled_sketch(content));
    });
}

void CodeLibraryWindow::deleteSelected() {
    const std::string title = selectedTitle();
    if (title.empty()) return;
    if (!context_.ui.askOkCancel(AccountForms::delete_question(title), T::deleteCaption)) return;
    // The item is captured at request time, so the row removed is the one asked about even if the
    // selection changes before the answer arrives.
    QListWidgetItem* item = list_->currentItem();
    runner_->call(ServiceRequests::delete_code(context_.session.token(), title),
                  [this, item](const ServiceAnswer&) { delete list_->takeItem(list_->row(item)); });
}
