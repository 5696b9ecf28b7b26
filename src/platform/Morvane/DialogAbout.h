#pragma once

#include <QWidgetAction>

class QLabel;
class QPushButton;
class QToolButton;

namespace korrin {

// The About panel: a widget action that shows a picture, a name, a version
// text, a corner button and two buttons. Put into a menu, the menu shows the
// panel.
class DialogAbout : public QWidgetAction
{
    Q_OBJECT
public:
    explicit DialogAbout(QObject *parent = nullptr);
    ~DialogAbout() override;

    void setBtn1Visible(bool visible);
    void setBtn2Visible(bool visible);
    void setConerBtnVisible(bool visible);

    QLabel *getIconLabel() const;
    void SetNameValue(const QString &name);
    void SetVersionValue(const QString &version);
    void setConerText(const QString &text);
    void SetBtn1Text(const QString &text);
    void SetBtn2Text(const QString &text);

    QString nameValue() const;
    QString versionValue() const;
    QWidget *panel() const;
    QToolButton *conerButton() const;
    QPushButton *button1() const;
    QPushButton *button2() const;

signals:
    void signalConerBtnClicked();
    void siganlBtn1Clicked();
    void siganlBtn2Clicked();

private:
    void closeMenu();

    QWidget *m_panel = nullptr;
    QLabel *m_iconLabel = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_versionLabel = nullptr;
    QToolButton *m_conerButton = nullptr;
    QPushButton *m_button1 = nullptr;
    QPushButton *m_button2 = nullptr;
};

} // namespace korrin
