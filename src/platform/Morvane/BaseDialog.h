#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace korrin {

// A frameless modal dialog with a title area (title text and close button),
// a centre area and a bottom row with OK and Cancel.
// The flags, in order: window icon, modal, minimise button, maximise button,
// close button, OK button, Cancel button.
class BaseDialog : public QDialog
{
    Q_OBJECT
public:
    BaseDialog(bool showIcon, bool modal, bool showMinimize, bool showMaximize, bool showClose,
               bool showOk, bool showCancel, QWidget *parent = nullptr);
    ~BaseDialog() override;

    QWidget *getSetupUiWidget() const;
    void setCenterWidget(QWidget *widget);
    void setTitle(const QString &title);
    QString title() const;
    void setCenterMargins(int left, int top, int right, int bottom);
    void setBottomVisible(bool visible);
    bool isBottomVisible() const;
    void SetFixedSize(int width, int height);

    QPushButton *okButton() const;
    QPushButton *cancelButton() const;
    QPushButton *closeButton() const;

    int exec() override;

    // Test seam: when set, exec() hands the dialog to the handler instead of
    // blocking; the handler may click a button and returns the result.
    using ExecHandler = std::function<int(BaseDialog *)>;
    static void setExecHandler(const ExecHandler &handler);

signals:
    void signalCancelButtonClicked();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    // Every showing fits the dialog to the available area of its screen.
    void fitToScreen();
    void onOkClicked();
    void onCancelClicked();

    QLabel *m_titleLabel = nullptr;
    QPushButton *m_closeButton = nullptr;
    QWidget *m_centerWidget = nullptr;
    mutable QWidget *m_setupUiWidget = nullptr;
    QVBoxLayout *m_centerLayout = nullptr;
    QWidget *m_bottomWidget = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QPoint m_dragOffset;
    // The size the dialog was given, kept while a small screen shows less.
    QSize m_wantedSize;
    QSize m_fittedSize;
};

} // namespace korrin
