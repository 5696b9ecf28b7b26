#include "FancyLineEdit.h"

#include <QAction>
#include <QIcon>
#include <QPixmap>
#include <QPropertyAnimation>
#include <QToolButton>

namespace korrin {

FancyLineEdit::FancyLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    // The clear button comes with the first text: an empty edit shows none,
    // and making its icon reads the desktop's icon theme, which would cost
    // the program's start more than the rest of the edit.
    connect(this, &QLineEdit::textChanged, this, &FancyLineEdit::enableClearButton);
    m_leftButton = addAction(QIcon(), QLineEdit::LeadingPosition);
    m_leftButton->setVisible(false);
    connect(m_leftButton, &QAction::triggered, this, &FancyLineEdit::signalLeftButtonClicked);
}

FancyLineEdit::~FancyLineEdit()
{
    // Qt fades the clear button in and out with an animation that has no
    // parent and goes only once it stops; one still running when the program
    // ends would never be freed. Starting another animation of the same
    // property stops it, and this one goes with the scope.
    for (QToolButton *button : findChildren<QToolButton *>()) {
        if (button->metaObject()->indexOfProperty("opacity") < 0)
            continue;
        QPropertyAnimation stopper(button, "opacity");
        stopper.setEndValue(button->property("opacity"));
        stopper.start();
    }
}

void FancyLineEdit::enableClearButton(const QString &text)
{
    if (text.isEmpty())
        return;
    disconnect(this, &QLineEdit::textChanged, this, &FancyLineEdit::enableClearButton);
    setClearButtonEnabled(true);
}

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
