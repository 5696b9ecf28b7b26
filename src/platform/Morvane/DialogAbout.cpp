/*
 * Builds a fixed-width panel of labels and buttons once, in the constructor, and gives it to
 * QWidgetAction as its default widget, which a menu holding the action then shows. The setters
 * write straight into the child widgets and the text getters read from them, so there is no second
 * copy to keep in step. A click first hides the menu through closeMenu() and then goes out as one
 * of the action's own signals.
 */
#include "DialogAbout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace korrin {

namespace {
// The layout's side margins of 12 each leave 256 of these 280 pixels for the contents.
constexpr int PanelWidth = 280;
constexpr int IconSize = 64;
} // namespace

DialogAbout::DialogAbout(QObject *parent)
    : QWidgetAction(parent)
{
    // Created without a parent; setDefaultWidget() at the end of the constructor takes it over.
    // The child widgets go with the panel.
    m_panel = new QWidget;
    m_panel->setObjectName(QStringLiteral("DialogAboutPanel"));
    m_panel->setAttribute(Qt::WA_StyledBackground, true);
    m_panel->setFixedWidth(PanelWidth);

    m_conerButton = new QToolButton(m_panel);
    m_conerButton->setObjectName(QStringLiteral("DialogAboutConerBtn"));
    m_conerButton->setAutoRaise(true);
    m_conerButton->setCursor(Qt::PointingHandCursor);
    auto *cornerRow = new QHBoxLayout;
    cornerRow->setContentsMargins(0, 0, 0, 0);
    cornerRow->addStretch(1);
    cornerRow->addWidget(m_conerButton);

    m_iconLabel = new QLabel(m_panel);
    m_iconLabel->setObjectName(QStringLiteral("DialogAboutIcon"));
    m_iconLabel->setFixedSize(IconSize, IconSize);
    m_iconLabel->setAlignment(Qt::AlignCenter);
    // The picture is stretched to fill the square whatever its size, so one that is not square is
    // distorted: 128 by 64 is squeezed to 64 by 64.
    m_iconLabel->setScaledContents(true);

    m_nameLabel = new QLabel(m_panel);
    m_nameLabel->setObjectName(QStringLiteral("DialogAboutName"));
    m_nameLabel->setAlignment(Qt::AlignCenter);
    // Plain text keeps a name that contains markup from being rendered as rich text.
    m_nameLabel->setTextFormat(Qt::PlainText);

    m_versionLabel = new QLabel(m_panel);
    m_versionLabel->setObjectName(QStringLiteral("DialogAboutVersion"));
    m_versionLabel->setAlignment(Qt::AlignCenter);
    m_versionLabel->setTextFormat(Qt::PlainText);
    m_versionLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_button1 = new QPushButton(m_panel);
    m_button1->setObjectName(QStringLiteral("DialogAboutBtn1"));
    m_button2 = new QPushButton(m_panel);
    m_button2->setObjectName(QStringLiteral("DialogAboutBtn2"));
    for (QPushButton *button : {m_button1, m_button2}) {
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
    }
    auto *buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(0, 0, 0, 0);
    // Equal stretches on both sides centre the pair, and also centre a single button when the
    // other is hidden.
    buttonRow->addStretch(1);
    buttonRow->addWidget(m_button1);
    buttonRow->addWidget(m_button2);
    buttonRow->addStretch(1);

    auto *layout = new QVBoxLayout(m_panel);
    layout->setContentsMargins(12, 6, 12, 14);
    layout->setSpacing(6);
    layout->addLayout(cornerRow);
    layout->addWidget(m_iconLabel, 0, Qt::AlignHCenter);
    layout->addSpacing(4);
    layout->addWidget(m_nameLabel);
    layout->addWidget(m_versionLabel);
    layout->addSpacing(8);
    layout->addLayout(buttonRow);

    // The menu goes away first, so that whatever a button opens (a viewer, a
    // message) is not covered by the pop-up.
    connect(m_conerButton, &QToolButton::clicked, this, [this] {
        closeMenu();
        emit signalConerBtnClicked();
    });
    connect(m_button1, &QPushButton::clicked, this, [this] {
        closeMenu();
        emit siganlBtn1Clicked();
    });
    connect(m_button2, &QPushButton::clicked, this, [this] {
        closeMenu();
        emit siganlBtn2Clicked();
    });

    // The action owns the panel from here on.
    setDefaultWidget(m_panel);
}

DialogAbout::~DialogAbout() = default;

// Hiding is explicit, so it holds even when set before the menu is first opened.
void DialogAbout::setBtn1Visible(bool visible)
{
    m_button1->setVisible(visible);
}

void DialogAbout::setBtn2Visible(bool visible)
{
    m_button2->setVisible(visible);
}

void DialogAbout::setConerBtnVisible(bool visible)
{
    m_conerButton->setVisible(visible);
}

// The label stays owned by the panel; callers set the picture on it and must not delete it.
QLabel *DialogAbout::getIconLabel() const
{
    return m_iconLabel;
}

void DialogAbout::SetNameValue(const QString &name)
{
    m_nameLabel->setText(name);
}

void DialogAbout::SetVersionValue(const QString &version)
{
    m_versionLabel->setText(version);
}

void DialogAbout::setConerText(const QString &text)
{
    m_conerButton->setText(text);
}

// In button texts Qt reads an ampersand as a shortcut marker, so a literal one has to be doubled.
void DialogAbout::SetBtn1Text(const QString &text)
{
    m_button1->setText(text);
}

void DialogAbout::SetBtn2Text(const QString &text)
{
    m_button2->setText(text);
}

QString DialogAbout::nameValue() const
{
    return m_nameLabel->text();
}

QString DialogAbout::versionValue() const
{
    return m_versionLabel->text();
}

QWidget *DialogAbout::panel() const
{
    return m_panel;
}

QToolButton *DialogAbout::conerButton() const
{
    return m_conerButton;
}

QPushButton *DialogAbout::button1() const
{
    return m_button1;
}

QPushButton *DialogAbout::button2() const
{
    return m_button2;
}

void DialogAbout::closeMenu()
{
    // While a menu shows the action, that menu is the panel's parent. Without a parent, or inside
    // another kind of container, the cast gives null and nothing is hidden.
    if (auto *menu = qobject_cast<QMenu *>(m_panel->parentWidget()))
        menu->hide();
}

} // namespace korrin
