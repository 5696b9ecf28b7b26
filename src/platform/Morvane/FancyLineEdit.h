#pragma once

#include <QLineEdit>

class QAction;
class QPixmap;

namespace korrin {

// A line edit with a clear button and an optional button on its left side.
class FancyLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit FancyLineEdit(QWidget *parent = nullptr);
    ~FancyLineEdit() override;

    // The left side button: hidden until made visible.
    void SetButtonVisible(bool visible);
    bool IsButtonVisible() const;
    void SetButtonPixmap(const QPixmap &pixmap);
    QAction *leftButtonAction() const;

signals:
    void signalLeftButtonClicked();

private:
    void enableClearButton(const QString &text);

    QAction *m_leftButton = nullptr;
};

} // namespace korrin
