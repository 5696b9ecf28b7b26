#include "FancyLineEdit.h"

#include <QAction>
#include <QIcon>
#include <QPixmap>

namespace korrin {

FancyLineEdit::FancyLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setClearButtonEnabled(true);
    m_leftButton = addAction(QIcon(), QLineEdit::LeadingPosition);
    m_leftButton->setVisible(false);
    connect(m_leftButton, &QAction::triggered, this, &FancyLineEdit::signalLeftButtonClicked);
}

FancyLineEdit::~FancyLineEdit() = default;

void FancyLineEdit::SetButtonVisible(bool visible)
{
    m_leftButton->setVisible(visible);
}

bool FancyLineEdit::IsButtonVisible() const
{
    return m_leftButton->isVisible();
}

void FancyLineEdit::SetButtonPixmap(const QPixmap &pixmap)
{
    m_leftButton->setIcon(QIcon(pixmap));
}

QAction *FancyLineEdit::leftButtonAction() const
{
    return m_leftButton;
}

} // namespace korrin
