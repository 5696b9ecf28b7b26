#include "BaseDialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QShowEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "ScreenFit.h"

namespace korrin {

namespace {
BaseDialog::ExecHandler &execHandler()
{
    static BaseDialog::ExecHandler handler;
    return handler;
}
} // namespace

BaseDialog::BaseDialog(bool showIcon, bool modal, bool showMinimize, bool showMaximize,
                       bool showClose, bool showOk, bool showCancel, QWidget *parent)
    : QDialog(parent)
{
    Q_UNUSED(showIcon)
    Q_UNUSED(showMinimize)
    Q_UNUSED(showMaximize)
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setModal(modal);
    setAttribute(Qt::WA_StyledBackground, true);

    auto *titleBar = new QWidget(this);
    titleBar->setObjectName(QStringLiteral("baseDialogTitle"));
    auto *titleLayout = new QHBoxLayout(titleBar);
    titleLayout->setContentsMargins(10, 4, 4, 4);
    m_titleLabel = new QLabel(titleBar);
    m_closeButton = new QPushButton(QStringLiteral("\u00D7"), titleBar);
    m_closeButton->setObjectName(QStringLiteral("baseDialogClose"));
    m_closeButton->setFlat(true);
    m_closeButton->setFixedSize(24, 24);
    // A title-bar button: never the one that Return presses.
    m_closeButton->setAutoDefault(false);
    m_closeButton->setFocusPolicy(Qt::NoFocus);
    m_closeButton->setVisible(showClose);
    titleLayout->addWidget(m_titleLabel, 1);
    titleLayout->addWidget(m_closeButton);

    m_centerWidget = new QWidget(this);
    m_centerLayout = new QVBoxLayout(m_centerWidget);
    m_centerLayout->setContentsMargins(0, 0, 0, 0);

    m_bottomWidget = new QWidget(this);
    auto *bottomLayout = new QHBoxLayout(m_bottomWidget);
    bottomLayout->addStretch(1);
    m_okButton = new QPushButton(tr("OK"), m_bottomWidget);
    m_cancelButton = new QPushButton(tr("Cancel"), m_bottomWidget);
    m_okButton->setVisible(showOk);
    m_cancelButton->setVisible(showCancel);
    bottomLayout->addWidget(m_okButton);
    bottomLayout->addWidget(m_cancelButton);
    m_bottomWidget->setVisible(showOk || showCancel);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(titleBar);
    layout->addWidget(m_centerWidget, 1);
    layout->addWidget(m_bottomWidget);

    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_okButton, &QPushButton::clicked, this, &BaseDialog::onOkClicked);
    connect(m_cancelButton, &QPushButton::clicked, this, &BaseDialog::onCancelClicked);
}

BaseDialog::~BaseDialog() = default;

QWidget *BaseDialog::getSetupUiWidget() const
{
    // A designer form installs its own layout, so it gets a widget of its own
    // inside the centre area.
    if (!m_setupUiWidget) {
        m_setupUiWidget = new QWidget(m_centerWidget);
        m_centerLayout->addWidget(m_setupUiWidget);
    }
    return m_setupUiWidget;
}

void BaseDialog::setCenterWidget(QWidget *widget)
{
    if (widget)
        m_centerLayout->addWidget(widget);
}

void BaseDialog::setTitle(const QString &title)
{
    m_titleLabel->setText(title);
    setWindowTitle(title);
}

QString BaseDialog::title() const
{
    return m_titleLabel->text();
}

void BaseDialog::setCenterMargins(int left, int top, int right, int bottom)
{
    m_centerLayout->setContentsMargins(left, top, right, bottom);
}

void BaseDialog::setBottomVisible(bool visible)
{
    m_bottomWidget->setVisible(visible);
}

bool BaseDialog::isBottomVisible() const
{
    return !m_bottomWidget->isHidden();
}

void BaseDialog::SetFixedSize(int width, int height)
{
    setFixedSize(width, height);
}

QPushButton *BaseDialog::okButton() const
{
    return m_okButton;
}

QPushButton *BaseDialog::cancelButton() const
{
    return m_cancelButton;
}

QPushButton *BaseDialog::closeButton() const
{
    return m_closeButton;
}

int BaseDialog::exec()
{
    if (execHandler())
        return execHandler()(this);
    return QDialog::exec();
}

void BaseDialog::setExecHandler(const ExecHandler &handler)
{
    execHandler() = handler;
}

void BaseDialog::fitToScreen()
{
    // A size set since the last fitting is the one wanted from now on; a
    // fitted one is only this screen's share of it.
    if (!m_wantedSize.isValid() || size() != m_fittedSize)
        m_wantedSize = size();
    if (QLayout *frame = layout())
        frame->activate();
    const QRect fitted = ScreenFit::fittedGeometry(QRect(pos(), m_wantedSize), ScreenFit::availableAreaFor(this),
                                                   minimumSizeHint().expandedTo(minimumSize()));
    // Centring over the parent stays the dialog's own business at the next
    // showing: only the fitting moved it.
    const bool moved = testAttribute(Qt::WA_Moved);
    if (fitted.size() != size())
        resize(fitted.size());
    if (fitted.topLeft() != pos())
        move(fitted.topLeft());
    setAttribute(Qt::WA_Moved, moved);
    m_fittedSize = size();
}

void BaseDialog::showEvent(QShowEvent *event)
{
    // A dialog shown again keeps the focus where it was left: after a Tab or
    // a click on Cancel, Return would press Cancel. Every showing starts on
    // OK, the default, so Return always means OK.
    if (m_okButton->isVisibleTo(this)) {
        m_okButton->setDefault(true);
        m_okButton->setFocus(Qt::OtherFocusReason);
    }
    // The dialog first places itself over its parent; the fitting then keeps
    // it on the available area of that screen.
    QDialog::showEvent(event);
    if (!event->spontaneous())
        fitToScreen();
}

void BaseDialog::keyPressEvent(QKeyEvent *event)
{
    // Esc closes without sending either answer, as the close button does.
    QDialog::keyPressEvent(event);
}

void BaseDialog::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragOffset = event->globalPos() - frameGeometry().topLeft();
    QDialog::mousePressEvent(event);
}

void BaseDialog::mouseMoveEvent(QMouseEvent *event)
{
    // The frameless dialog is moved by dragging its title area.
    if (event->buttons() & Qt::LeftButton && !m_dragOffset.isNull())
        move(event->globalPos() - m_dragOffset);
    QDialog::mouseMoveEvent(event);
}

void BaseDialog::onOkClicked()
{
    accept();
}

void BaseDialog::onCancelClicked()
{
    // Closed first, as accept() does before accepted(): what the answer starts
    // (a file dialog, a message) never shows with the question behind it.
    reject();
    emit signalCancelButtonClicked();
}

} // namespace korrin
