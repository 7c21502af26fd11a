#pragma once
// The start-up splash: a semi-transparent frameless window over the main
// window showing ZAV's 700 x 500 picture in its middle, until the first
// sketch tab exists. Non-modal, owned by the main window. GUI thread only.
#include <QWidget>

class QLabel;

class SplashWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr double opacity = 190.0 / 255.0;

    explicit SplashWindow(QWidget* owner);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* owner_;
    QLabel* picture_;
};
