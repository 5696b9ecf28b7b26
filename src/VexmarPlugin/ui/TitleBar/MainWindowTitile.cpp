/*
 * Builds the title bar and applies its buttons to the window that GetIndependentWindow finds.
 * Minimise and maximise change that window and then emit their signal, while close and menu only
 * emit. The maximise button's object name doubles as the bar's record of the window state:
 * maxOrRestoreWindow sets it, the style sheet picks the picture by it and mousePressEvent reads it
 * to refuse a drag.
 */
#include "MainWindowTitile.h"

#include "HBoxLayout.h"
#include "Label.h"
#include "MorvaneFunctions.h"
#include "ToolButton.h"
#include "WidgetItem.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QKeySequence>
#include <QMouseEvent>
#include <QSpacerItem>
#include <QStyle>

namespace korrin {

namespace {
constexpr int TitleHeight = 35;
constexpr int ButtonSize = 24;
// The style sheet selects the button by these names and mousePressEvent compares against them, so
// they have to be kept exactly as spelled.
const char MaximizeName[] = "m_btnMaximize";
const char RestoreName[] = "m_btnResore";
} // namespace

MainWindowTitile::MainWindowTitile(QWidget *parent)
    : FancyTitle(parent)
    , m_labelTitle(new Label(this))
{
    // Double clicks are handled here, together with the maximise button.
    SetOpenDoubleClickEnable(false);
    initUi();
    // With minBtnBehavior or maxBtnBehavior set to false, the button no longer changes the window
    // but its signal is still emitted, so an owner can take over the action.
    setProperty("minBtnBehavior", true);
    setProperty("maxBtnBehavior", true);
    setProperty("closeBtnBehavior", true);
}

MainWindowTitile::~MainWindowTitile()
{
    // A deleted child leaves its parent's list, so the base destructor does not delete it a second
    // time. m_btnIcon is a child too and is left to that destructor.
    delete m_labelTitle;
    delete m_btnMinimize;
    delete m_btnMaximize;
    delete m_btnClose;
    delete m_btnSystemMenu;
}

void MainWindowTitile::initUi()
{
    setFixedHeight(TitleHeight);

    m_labelTitle->setObjectName(QStringLiteral("m_labelTitle"));
    m_btnIcon = new ToolButton(this);
    m_btnIcon->setObjectName(QStringLiteral("m_btnIcon"));
    m_btnIcon->setFocusPolicy(Qt::NoFocus);
    m_btnIcon->setFixedSize(ButtonSize, ButtonSize);
    m_btnMinimize = new ToolButton(this);
    m_btnMinimize->setObjectName(QStringLiteral("m_btnMinimize"));
    m_btnMaximize = new ToolButton(this);
    m_btnMaximize->setObjectName(QLatin1String(MaximizeName));
    m_btnClose = new ToolButton(this);
    m_btnClose->setObjectName(QStringLiteral("m_btnClose"));
    m_btnSystemMenu = new ToolButton(this);
    m_btnSystemMenu->setObjectName(QStringLiteral("m_btnSystemMenu"));
    for (ToolButton *button : {m_btnMinimize, m_btnMaximize, m_btnClose, m_btnSystemMenu}) {
        button->setFocusPolicy(Qt::ClickFocus);
        button->setFixedSize(ButtonSize, ButtonSize);
    }
    m_btnClose->setShortcut(QKeySequence(Qt::ALT + Qt::Key_F4));

    auto *layout = new HBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(10);
    layout->addWidget(m_btnIcon);
    layout->addWidget(new WidgetItem(m_labelTitle, Qt::AlignLeft, this), 0);
    layout->addItem(new QSpacerItem(5, 1, QSizePolicy::Fixed, QSizePolicy::Minimum));

    auto *rightStrip = new QWidget(this);
    auto *rightLayout = new QHBoxLayout(rightStrip);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(6);
    // The stretch comes first and takes up the spare width, which keeps the buttons at the right
    // end of the strip.
    rightLayout->addStretch();
    rightLayout->addWidget(m_btnSystemMenu);
    rightLayout->addItem(new QSpacerItem(25, 1, QSizePolicy::Fixed, QSizePolicy::Minimum));
    rightLayout->addWidget(m_btnMinimize);
    rightLayout->addWidget(m_btnMaximize);
    rightLayout->addWidget(m_btnClose);
    layout->addWidget(rightStrip);

    // The window buttons' connections are the untested ones of the window.
    connect(m_btnClose, SIGNAL(clicked()), this, SLOT(closeWindow()));
    connect(m_btnMinimize, SIGNAL(clicked()), this, SLOT(minimizeWindow()));
    // Queued: the window changes size only after the click has been handled.
    connect(m_btnMaximize, SIGNAL(clicked()), this, SLOT(maxOrRestoreWindow()),
            Qt::QueuedConnection);
    connect(m_btnSystemMenu, SIGNAL(clicked()), this, SLOT(displaySystemMenu()));
}

void MainWindowTitile::setTitleIcon(const QIcon &icon)
{
    m_btnIcon->setIcon(icon);
    // The bar shows the icon in any case; the window takes it over only when one is found.
    if (QWidget *window = GetIndependentWindow(this))
        window->setWindowIcon(icon);
}

void MainWindowTitile::setTitleText(const QString &text)
{
    m_labelTitle->setText(text);
    if (QWidget *window = GetIndependentWindow(this))
        window->setWindowTitle(text);
}

void MainWindowTitile::minimizeWindow()
{
    if (property("minBtnBehavior").toBool()) {
        QWidget *window = GetIndependentWindow(this);
        // Leaves before the signal: while the property is on, signalMinBtnClicked is emitted only
        // after the window was told to minimise.
        if (!window)
            return;
        window->showMinimized();
    }
    emit signalMinBtnClicked();
}

void MainWindowTitile::maxOrRestoreWindow()
{
    if (property("maxBtnBehavior").toBool()) {
        QWidget *window = GetIndependentWindow(this);
        if (!window)
            return;
        // The window itself is asked, not the button's name. If it was maximised by other means,
        // the name still says "maximise", yet this call restores the window and leaves the name
        // correct.
        if (IsMaximized(window)) {
            ShowNormal(window, QSize());
            m_btnMaximize->setObjectName(QLatin1String(MaximizeName));
        } else {
            ShowMaximized(window);
            m_btnMaximize->setObjectName(QLatin1String(RestoreName));
        }
        // The style sheet picks the button's picture by its object name.
        style()->unpolish(m_btnMaximize);
        // A new object name alone does not make Qt apply the style sheet rules again; unpolish
        // followed by polish does. Without the pair the button would keep its old picture.
        style()->polish(m_btnMaximize);
        m_btnMaximize->update();
    }
    emit signalMaxBtnClicked();
}

void MainWindowTitile::closeWindow()
{
    emit signalCloseApp1();
}

void MainWindowTitile::displaySystemMenu()
{
    emit signalSystemMenu();
}

void MainWindowTitile::mousePressEvent(QMouseEvent *event)
{
    // A maximised window is not dragged.
    if (m_btnMaximize->objectName() == QLatin1String(RestoreName)) {
        // An ignored press goes on to the parent widget, and FancyTitle never sees it.
        event->ignore();
        return;
    }
    FancyTitle::mousePressEvent(event);
}

// Does the same as a click on the maximise button, but at once instead of queued.
// signalMaxBtnClicked is emitted first, from within maxOrRestoreWindow, and
// SignalWndSizeStatusChanged follows, which a click on the button does not emit here.
void MainWindowTitile::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The window is checked up front so that SignalWndSizeStatusChanged is not emitted when there
    // is none to resize.
    if (event->button() != Qt::LeftButton || !GetIndependentWindow(this)) {
        event->ignore();
        return;
    }
    maxOrRestoreWindow();
    emit SignalWndSizeStatusChanged();
    event->accept();
}

} // namespace korrin
