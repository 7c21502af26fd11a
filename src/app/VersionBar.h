#pragma once
// VersionBar: the start-up offer of a newer version, as a bar across the top
// of the main window ("版本提示条") instead of a message box. The check
// answers while the user may already be typing; a box would take the
// keyboard mid-word and Enter would answer it. The bar never takes the focus
// (its buttons are clicked, not tabbed to) and stays until one is clicked.
// GUI thread only.
#include <QFrame>

class QLabel;
class QPushButton;

class VersionBar : public QFrame {
    Q_OBJECT
public:
    explicit VersionBar(QWidget* parent);
    // Shows the question (UTF-8 via QString) with its two choices.
    void offer(const QString& question);
    QPushButton* openButton() const { return open_; }
    QPushButton* laterButton() const { return later_; }

signals:
    // 前往官网: the official site is to be opened. The bar is hidden first.
    void openRequested();

private:
    QLabel* text_ = nullptr;
    QPushButton* open_ = nullptr;
    QPushButton* later_ = nullptr;
};
