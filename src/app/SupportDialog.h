#pragma once
// "支持作者": a modal window showing the support picture. GUI thread only.
#include <QDialog>

class SupportDialog : public QDialog {
    Q_OBJECT
public:
    explicit SupportDialog(QWidget* parent = nullptr);
};
