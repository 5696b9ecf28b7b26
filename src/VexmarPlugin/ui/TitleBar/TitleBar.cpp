#include "TitleBar.h"
#include "ui_TitleBar.h"

#include "AboutDialog.h"
#include "PlaneMenu.h"
#include "TestedConnect.h"

#include <QIcon>

namespace {
constexpr int TitleBarHeight = 36;
// The menu's top left, from the title bar's right end and top.
constexpr int MenuOffsetX = 288;
constexpr int MenuOffsetY = 20;
} // namespace

TitleBar::TitleBar(QWidget *parent)
    : korrin::MainWindowTitile(parent)
    , ui(new Ui::TitleBar)
{
    ui->setupUi(this);
    setTitleText(tr("Quorvel"));
    initUi();
    VX_CONNECT(this, SIGNAL(signalSystemMenu()), this, SLOT(onShowAboutDialog()));
}

TitleBar::~TitleBar()
{
    // The panel has no parent; deleting it also takes its widget out of the menu.
    delete m_aboutDialog;
    delete ui;
}

void TitleBar::initUi()
{
    setFixedHeight(TitleBarHeight);
    setTitleIcon(QIcon(QStringLiteral(
        ":/CommonSkin/VexmarPlugin/Images/VexmarPlugin/Title/logo_vorqat_18.png")));

    m_aboutMenu = new korrin::PlaneMenu(this);
    // The panel lives as long as the title bar; the menu only shows it.
    m_aboutDialog = new AboutDialog(nullptr);
    m_aboutMenu->addAction(m_aboutDialog);
    m_aboutMenu->setObjectName(QStringLiteral("aboutMenu"));
    m_aboutMenu->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    m_aboutMenu->setAttribute(Qt::WA_TranslucentBackground);
    m_aboutMenu->setFocusPolicy(Qt::NoFocus);
}

void TitleBar::showUserHelp()
{
    if (m_aboutDialog)
        m_aboutDialog->onGetHelp();
}

AboutDialog *TitleBar::aboutDialog() const
{
    return m_aboutDialog;
}

korrin::PlaneMenu *TitleBar::aboutMenu() const
{
    return m_aboutMenu;
}

void TitleBar::onShowAboutDialog()
{
    if (!m_aboutMenu)
        return;
    const QPoint origin = pos();
    const QPoint corner(origin.x() + width() - MenuOffsetX, origin.y() + MenuOffsetY);
    m_aboutMenu->popup(mapToGlobal(corner));
}
