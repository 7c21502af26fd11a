#pragma once
// The upload window "上传代码": title (share_title), description
// (share_content), 是否公开, the 帮助？ text and the status "待上传". The
// upload sends the whole sketch the editor shows, untranslated; on success
// the window closes, the answer's msg is shown and the code library window
// opens. An empty title, or no sketch (the start page), is refused here,
// before anything is sent. Calls go
// through ServiceCallRunner. Modal; deletes itself when closed.
#include <QDialog>

#include <functional>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class ServiceCallRunner;
struct OnlineContext;

class UploadWindow : public QDialog {
    Q_OBJECT
public:
    // `sketchText`: the editor's whole text (UTF-8) when the upload starts;
    // `openLibrary`: opens the code library window after a success.
    UploadWindow(OnlineContext& context, std::function<std::string()> sketchText, std::function<void()> openLibrary,
                 QWidget* parent);

    void upload();
    void showHelp();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    OnlineContext& context_;
    std::function<std::string()> sketchText_;
    std::function<void()> openLibrary_;
    QLineEdit* title_ = nullptr;
    QPlainTextEdit* describe_ = nullptr;
    QCheckBox* public_ = nullptr;
    QLabel* help_ = nullptr;
    QLabel* status_ = nullptr;
    ServiceCallRunner* runner_ = nullptr;
};
