/*
 * Draws the newline-separated names of a cell as a grid of flat buttons and opens a lens bubble
 * over the one under the mouse. paint() builds the buttons of an index once and refreshes their
 * rectangles at each drawing; editorEvent() and helpEvent() test the mouse against those stored
 * rectangles, so a cell reacts only after it has been painted. editorEvent() also records the
 * mouse position that the other two rely on. The event filter on the view takes the bubble down
 * again.
 */
#include "LensItemDelegate.h"

#include "LensMenu.h"
#include "ShownText.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

namespace {
const int kMouseNone = -1;
const int kMouseMoved = 0;
const int kMousePressed = 1;
} // namespace

LensItemDelegate::LensItemDelegate(QObject *parent)
    : FocuslessDelegate(parent)
    , m_templateButton(nullptr)
    , m_spacing(3)
    , m_buttonWidth(120)
    , m_buttonHeight(12)
    , m_mouseState(kMouseNone)
    , m_lensMenu(nullptr)
    , m_measureSystem(Metric)
{
    // Never shown: it lends its polished font for measuring and is the widget handed to the style.
    // It has no parent, so the destructor deletes it.
    m_templateButton = new QPushButton;
    m_templateButton->setStyleSheet(QStringLiteral(
        "QPushButton {border: none; background-color: transparent; font-size:12px;}"));
    m_lensMenu = new LensMenu;

    if (auto *view = qobject_cast<QAbstractItemView *>(parent)) {
        view->installEventFilter(this);
        // Mouse moves arrive at the viewport, while hiding or closing the view is reported to the
        // view itself.
        view->viewport()->installEventFilter(this);
    }
}

LensItemDelegate::~LensItemDelegate()
{
    delete m_lensMenu;
    delete m_templateButton;
}

// An index names a position, not a record: after a filter change, row 3 may be another camera and
// would still show the old names.
void LensItemDelegate::clearButtonCache()
{
    m_buttonCache.clear();
}

void LensItemDelegate::setMeasureSystem(MeasureSystem measureSystem)
{
    m_measureSystem = measureSystem;
}

// With several columns, a partly filled last one counts as full: 7 buttons give 7 / 5 + 1 = 2
// columns of 5 rows, 10 give 2 of 5, but 3 give 1 column of 3.
QSize LensItemDelegate::buttonGrid(int buttonCount)
{
    if (buttonCount % ButtonsPerColumn == 0)
        return QSize(buttonCount / ButtonsPerColumn, ButtonsPerColumn);
    const int columns = buttonCount / ButtonsPerColumn + 1;
    return QSize(columns, columns == 1 ? buttonCount : ButtonsPerColumn);
}

// Buttons fill a column downwards before the next begins. In a 300x80 cell, 7 buttons of 120x12
// with spacing 3 leave margins of (300 - 240 - 3) / 2 = 28 and (80 - 60 - 12) / 2 = 4; button 6 is
// in column 1, row 1, at 151, 19 from the cell's corner.
QRect LensItemDelegate::buttonRect(const QRect &cell, int buttonCount, int button, int buttonWidth,
                                   int buttonHeight, int spacing)
{
    const QSize grid = buttonGrid(buttonCount);
    const int marginX =
        (cell.width() - buttonWidth * grid.width() - spacing * (grid.width() - 1)) / 2;
    const int marginY =
        (cell.height() - buttonHeight * grid.height() - spacing * (grid.height() - 1)) / 2;
    const int column = button / ButtonsPerColumn;
    const int row = button % ButtonsPerColumn;
    return QRect(cell.left() + marginX + column * (buttonWidth + spacing),
                 cell.top() + marginY + row * (buttonHeight + spacing), buttonWidth, buttonHeight);
}

void LensItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    paintWithoutFocus(painter, option, index);

    // Empty parts are kept so that name j belongs to button j, as in helpEvent(). A text without
    // any name still gives one blank button.
    const QStringList names =
        index.data(Qt::UserRole + 2).toString().split(QLatin1Char('\n'), Qt::KeepEmptyParts);

    if (!m_buttonCache.contains(index)) {
        QList<QStyleOptionButton> buttons;
        // The style sheet's font size reaches the font only when the widget is polished, which has
        // to be asked for as this one is never shown.
        m_templateButton->ensurePolished();
        const QFontMetrics metrics(m_templateButton->font());
        // The style draws the text inside the button's margins.
        const int textWidth =
            m_buttonWidth - 2 * QApplication::style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, m_templateButton);
        for (const QString &name : names) {
            QStyleOptionButton button;
            // A name wider than its button ends in an ellipsis.
            button.text = ShownText::elided(name, metrics, textWidth);
            button.state = QStyle::State_Enabled;
            button.palette.setColor(QPalette::ButtonText, QColor(QStringLiteral("#666666")));
            buttons.append(button);
        }
        m_buttonCache.insert(index, buttons);
    }

    if (index.column() != LensColumn)
        return;

    // Taken by reference, since the rectangles set below must stay in the cache for the mouse
    // tests. They are redone at each paint because scrolling and resizing move the cell.
    QList<QStyleOptionButton> &buttons = m_buttonCache[index];
    for (int j = 0; j < buttons.size(); ++j) {
        QStyleOptionButton &cached = buttons[j];
        cached.rect = buttonRect(option.rect, names.size(), j, m_buttonWidth, m_buttonHeight,
                                 m_spacing);

        // Only the button under the recorded mouse position shows a state.
        QStyleOptionButton drawn(cached);
        // The state goes on the copy; in the cached button a hover would outlast the mouse.
        if (cached.rect.contains(m_mousePos)) {
            if (m_mouseState == kMouseMoved)
                drawn.state |= QStyle::State_MouseOver;
            else if (m_mouseState == kMousePressed)
                drawn.state |= QStyle::State_Sunken;
        }
        QApplication::style()->drawControl(QStyle::CE_PushButton, &drawn, painter,
                                           m_templateButton);
    }
}

bool LensItemDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                   const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (index.column() != LensColumn)
        return false;

    // Starting afresh makes a release, a double-click or a move between buttons clear the former
    // look.
    m_mouseState = kMouseNone;
    const QEvent::Type type = event->type();
    const bool mouseEvent = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease
                            || type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
    if (mouseEvent) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        m_mousePos = mouse->pos();
        m_mouseGlobalPos = mouse->globalPos();
    }

    for (const QStyleOptionButton &button : m_buttonCache.value(index)) {
        if (!button.rect.contains(m_mousePos))
            continue;
        if (type == QEvent::MouseButtonPress)
            m_mouseState = kMousePressed;
        else if (type == QEvent::MouseMove)
            m_mouseState = kMouseMoved;
    }

    hideLensMenu();

    // Show the recorded state at once rather than at the next unrelated repaint.
    if (mouseEvent) {
        if (auto *view = qobject_cast<QAbstractItemView *>(parent()))
            view->viewport()->update(option.rect);
    }

    return FocuslessDelegate::editorEvent(event, model, option, index);
}

// Relies on the position that editorEvent() recorded, not on the event's own, so the view must
// track the mouse for plain hovering to count.
bool LensItemDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                 const QStyleOptionViewItem &option, const QModelIndex &index)
{
    Q_UNUSED(option)
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return false;

    const QList<QStyleOptionButton> buttons = m_buttonCache.value(index);
    const QStringList names =
        index.data(Qt::UserRole + 2).toString().split(QLatin1Char('\n'), Qt::KeepEmptyParts);
    for (int j = 0; j < buttons.size() && j < names.size(); ++j) {
        if (!buttons.at(j).rect.contains(m_mousePos))
            continue;
        // The button shows the name elided: the lens is found by the whole name.
        const QVector<LensItem> lenses = index.data(Qt::UserRole + 3).value<QVector<LensItem>>();
        // The first lens of that name wins; without a match no bubble appears.
        for (const LensItem &lens : lenses) {
            if (lens.model != names.at(j))
                continue;
            m_lensMenu->setMeasureSystem(m_measureSystem);
            // Under a window manager an ownerless bubble goes beneath the modal chooser.
            m_lensMenu->setOwnerWindow(view);
            m_lensMenu->show();
            m_lensMenu->raise();
            m_lensMenu->setLensItem(lens);
            // Half the bubble's width of 250 is 125: for a mouse at 400, 300 it goes to 280, 320,
            // its middle 5 pixels right of the mouse.
            m_lensMenu->move(m_mouseGlobalPos.x() + 5 - 125, m_mouseGlobalPos.y() + 5 + 15);
            break;
        }
    }
    // No ordinary tooltip over the lens column, bubble or not.
    return true;
}

bool LensItemDelegate::eventFilter(QObject *watched, QEvent *event)
{
    auto *view = qobject_cast<QAbstractItemView *>(parent());
    if (view && m_lensMenu->isVisible()) {
        switch (event->type()) {
        case QEvent::Leave:
        case QEvent::Hide:
        case QEvent::Close:
            hideLensMenu();
            break;
        case QEvent::MouseMove:
            // indexAt() expects viewport coordinates, which the viewport's own moves carry.
            if (watched == view->viewport()) {
                // Moves over other columns never reach this delegate.
                const auto *mouse = static_cast<QMouseEvent *>(event);
                const QModelIndex under = view->indexAt(mouse->pos());
                if (!under.isValid() || view->itemDelegate(under) != this)
                    hideLensMenu();
            }
            break;
        default:
            break;
        }
    }
    // The base filter serves editors only; the view is none of them.
    return false;
}

void LensItemDelegate::hideLensMenu()
{
    m_lensMenu->hide();
}
