/*
 * Tests a delegate that paints the lens names of a table cell as push buttons and shows the data
 * of the lens under the mouse in a bubble window. Most tests call the delegate directly: they put
 * names and lenses into the model, paint into an image, read the buttons from a recording style,
 * then send mouse and tooltip events. Painting has to come before the mouse, since the recorded
 * rectangles tell a test where to point. Two tests use a shown window, because leaving, hiding and
 * stacking depend on real widgets. The bubble is also tested alone.
 */
#include "LensItemDelegate.h"
#include "LensMenu.h"
#include "ModelRecords.h"
#include "VexmarStruct.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QProxyStyle>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest>

namespace {

// Copies the values out of the style option, which belongs to the caller and need not outlive the
// draw call.
struct DrawnButton
{
    QRect rect;
    QStyle::State state;
    QString text;
};

// Records every push button the delegate hands to the application style.
class RecordingStyle : public QProxyStyle
{
public:
    // The base style is named outright, so the tests do not depend on the desktop's own style.
    // QProxyStyle takes ownership of it.
    RecordingStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
    }
    // The function is const in QStyle, which is why the list it appends to is mutable.
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        // Qt passes a QStyleOptionButton with this element, so the static cast holds. The bevel
        // and label that a style draws as parts of a button have element values of their own, so
        // one button gives one entry.
        if (element == CE_PushButton) {
            const auto *button = static_cast<const QStyleOptionButton *>(option);
            drawn.append({button->rect, button->state, button->text});
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    mutable QList<DrawnButton> drawn;
};

// QApplication owns the style once it is set, so this pointer must not be deleted here.
RecordingStyle *recorder = nullptr;

const int kLensColumn = 16;
// Covers x 100 to 349 and y 86 to 171. As it does not start at the origin, button positions
// computed without the cell's top left would not match.
const QRect kCell(100, 86, 250, 86);

// Min and Max name the ends of the focal range, not the size of the angle. The shortest focal
// length sees widest, so hFovMin is larger than hFovMax.
LensItem lens(const QString &model, float minFocal, float maxFocal, float hFovMin = 90.25f,
              float hFovMax = 30.5f, float vFovMin = 50.125f, float vFovMax = 17.0f)
{
    return ModelRecords::lens(0, model, minFocal, maxFocal, hFovMin, hFovMax, vFovMin, vFovMax);
}

QStringList lensNames(int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << QStringLiteral("L%1").arg(i);
    return names;
}

// The bubble has no parent widget, so it has to be looked for among the top-level widgets. One
// that is hidden but still alive counts as no bubble.
LensMenu *visibleBubble()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *menu = qobject_cast<LensMenu *>(widget);
        if (menu && menu->isVisible())
            return menu;
    }
    return nullptr;
}

// Labels are found by object name. Renaming one in the bubble makes findChild return null, and the
// test then crashes here instead of failing with a message.
QString bubbleText(LensMenu *menu, const char *label)
{
    return menu->findChild<QLabel *>(QString::fromLatin1(label))->text();
}

} // namespace

// Qt Test calls initTestCase once, then init and cleanup around each test and each of its data
// rows, so every row starts with a fresh model, view and delegate and an empty button cache.
class TstLensItemDelegate : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void buttonGrid_data();
    void buttonGrid();
    void layout_data();
    void layout();
    void emptyLensTextGivesOneEmptyButton();
    void mouseStateOnlyOnButtonUnderMouse_data();
    void mouseStateOnlyOnButtonUnderMouse();
    void otherColumnsAreIgnored();
    void cacheHoldsUntilCleared();

    void bubbleOverButton_data();
    void bubbleOverButton();
    void noBubbleOffButtonOrUnknownLens();
    void bubbleHidesWhenPointerOrChooserGoes();
    void bubbleStaysAboveTheModalChooser();

    void bubbleTexts_data();
    void bubbleTexts();
    void bubbleSetUp();

private:
    QModelIndex setLenses(const QStringList &names, const QVector<LensItem> &lenses);
    void paint(const QModelIndex &index, const QRect &cell = kCell);
    void mouse(QEvent::Type type, const QPoint &pos, const QModelIndex &index,
               const QPoint &globalPos = QPoint(500, 400));
    bool tooltip(const QModelIndex &index);

    // The view owns the delegate as its child. The model has no parent and is deleted separately.
    QStandardItemModel *m_model = nullptr;
    QTreeView *m_view = nullptr;
    LensItemDelegate *m_delegate = nullptr;
};

void TstLensItemDelegate::initTestCase()
{
    recorder = new RecordingStyle;
    QApplication::setStyle(recorder);
}

void TstLensItemDelegate::init()
{
    // 17 columns make column 16, the lens column, the last one.
    m_model = new QStandardItemModel(1, 17);
    m_view = new QTreeView;
    m_view->setModel(m_model);
    // Without tracking, Qt delivers mouse moves only while a button is held, and hovering would go
    // unnoticed.
    m_view->setMouseTracking(true);
    m_delegate = new LensItemDelegate(m_view);
    // This call does not take ownership; the parent given to the constructor does.
    m_view->setItemDelegateForColumn(kLensColumn, m_delegate);
    recorder->drawn.clear();
}

void TstLensItemDelegate::cleanup()
{
    // The view goes before the model it uses and takes the delegate with it. The check comes last
    // because a bubble has no parent widget to remove it: the delegate's end must leave none on
    // screen.
    delete m_view;
    delete m_model;
    QCOMPARE(visibleBubble(), nullptr);
}

// The two roles feed different parts: the newline-separated text gives the buttons, the lens list
// gives the bubble its data. They need not agree, and some tests leave the list empty. Changing
// them does not empty the delegate's button cache.
QModelIndex TstLensItemDelegate::setLenses(const QStringList &names,
                                           const QVector<LensItem> &lenses)
{
    const QModelIndex index = m_model->index(0, kLensColumn);
    m_model->setData(index, names.join(QLatin1Char('\n')), Qt::UserRole + 2);
    m_model->setData(index, QVariant::fromValue(lenses), Qt::UserRole + 3);
    return index;
}

// The image is never examined and its pixels start out undefined; what counts is the options
// recorded on the way. That also works for a cell lying outside the 400 x 300 image.
void TstLensItemDelegate::paint(const QModelIndex &index, const QRect &cell)
{
    QImage image(400, 300, QImage::Format_ARGB32);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.initFrom(m_view);
    option.rect = cell;
    // Emptied before each pass, so the list holds one painting only. Rectangles needed later must
    // be copied out before the next call.
    recorder->drawn.clear();
    m_delegate->paint(&painter, option, index);
}

// Builds events as Qt does: a move has no button, and a release names the left button but no
// longer counts it as held. The option carries kCell even in tests that painted elsewhere, so the
// delegate cannot find its buttons there from this rectangle.
void TstLensItemDelegate::mouse(QEvent::Type type, const QPoint &pos, const QModelIndex &index,
                                const QPoint &globalPos)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pos, globalPos, button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button),
                      Qt::NoModifier);
    QStyleOptionViewItem option;
    option.rect = kCell;
    m_delegate->editorEvent(&event, m_model, option, index);
}

bool TstLensItemDelegate::tooltip(const QModelIndex &index)
{
    // The delegate goes by the last mouse position, not the help event's.
    QHelpEvent event(QEvent::ToolTip, QPoint(1, 1), QPoint(1, 1));
    QStyleOptionViewItem option;
    option.rect = kCell;
    return m_delegate->helpEvent(&event, m_view, option, index);
}

// Width is the number of columns and height the number of rows. Beyond five lenses the height
// stays at five and columns are added, so 6 gives 2 x 5 rather than 2 x 3, and 11 needs a third
// column for one button.
void TstLensItemDelegate::buttonGrid_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QSize>("grid");

    QTest::newRow("1") << 1 << QSize(1, 1);
    QTest::newRow("3") << 3 << QSize(1, 3);
    QTest::newRow("5") << 5 << QSize(1, 5);
    QTest::newRow("6") << 6 << QSize(2, 5);
    QTest::newRow("10") << 10 << QSize(2, 5);
    QTest::newRow("11") << 11 << QSize(3, 5);
}

void TstLensItemDelegate::buttonGrid()
{
    QFETCH(int, count);
    QFETCH(QSize, grid);
    QCOMPARE(LensItemDelegate::buttonGrid(count), grid);
}

void TstLensItemDelegate::layout_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("button");
    QTest::addColumn<QRect>("rect");

    // Cell at (100, 86), 250 x 86; buttons 120 x 12, 3 apart.
    QTest::newRow("one lens centred") << 1 << 0 << QRect(165, 123, 120, 12);
    // Five buttons and four gaps take 5 * 12 + 4 * 3 = 72 of the 86 pixels, so the first starts 7
    // down at 93 and the last at 93 + 4 * 15 = 153.
    QTest::newRow("five: last at the bottom") << 5 << 4 << QRect(165, 153, 120, 12);
    // Two columns take 243 of the 250 pixels. Half the remaining 7 is cut to 3, which puts the
    // first at 103 and the second column at 103 + 123 = 226.
    QTest::newRow("six: first") << 6 << 0 << QRect(103, 93, 120, 12);
    QTest::newRow("six: second column on top") << 6 << 5 << QRect(226, 93, 120, 12);
    QTest::newRow("ten: last") << 10 << 9 << QRect(226, 153, 120, 12);
    // Three grid columns reach past both sides, still centred.
    QTest::newRow("eleven: first") << 11 << 0 << QRect(42, 93, 120, 12);
    // Three columns need 366 pixels, so the start moves (250 - 366) / 2 = -58 from the cell's left
    // to 42, and the third column lies 2 * 123 further at 288.
    QTest::newRow("eleven: third column") << 11 << 10 << QRect(288, 93, 120, 12);
}

void TstLensItemDelegate::layout()
{
    QFETCH(int, count);
    QFETCH(int, button);
    QFETCH(QRect, rect);

    const QStringList names = lensNames(count);
    // An empty lens list is enough, as buttons depend on the names alone.
    paint(setLenses(names, {}));
    QCOMPARE(recorder->drawn.size(), count);
    QCOMPARE(recorder->drawn.at(button).rect, rect);
    QCOMPARE(recorder->drawn.at(button).text, names.at(button));
    QCOMPARE(recorder->drawn.at(button).state, QStyle::State(QStyle::State_Enabled));
    // The static helper must give the same rectangle as the painting, so code that uses it for hit
    // tests and the picture cannot drift apart.
    QCOMPARE(LensItemDelegate::buttonRect(kCell, count, button, 120, 12, 3), rect);
}

void TstLensItemDelegate::emptyLensTextGivesOneEmptyButton()
{
    // The index has no data in either role. Splitting an empty string still yields one empty part,
    // hence one button without text.
    paint(m_model->index(0, kLensColumn));
    QCOMPARE(recorder->drawn.size(), 1);
    QCOMPARE(recorder->drawn.at(0).text, QString());
}

// Only a press and a move leave a mark on the button. After a release or a double-click it is
// drawn plain, although the mouse is still over it.
void TstLensItemDelegate::mouseStateOnlyOnButtonUnderMouse_data()
{
    QTest::addColumn<int>("eventType");
    QTest::addColumn<int>("state");

    QTest::newRow("press") << int(QEvent::MouseButtonPress) << int(QStyle::State_Sunken);
    QTest::newRow("move") << int(QEvent::MouseMove) << int(QStyle::State_MouseOver);
    QTest::newRow("release") << int(QEvent::MouseButtonRelease) << 0;
    QTest::newRow("double-click") << int(QEvent::MouseButtonDblClick) << 0;
}

void TstLensItemDelegate::mouseStateOnlyOnButtonUnderMouse()
{
    QFETCH(int, eventType);
    QFETCH(int, state);

    const QModelIndex index = setLenses(lensNames(7), {});
    paint(index);
    // A copy, because the next paint() empties the list it comes from.
    const QRect second = recorder->drawn.at(1).rect;

    // The event only records type and position; the look changes with the next painting.
    mouse(QEvent::Type(eventType), second.center(), index);
    paint(index);
    QCOMPARE(recorder->drawn.size(), 7);
    for (int i = 0; i < recorder->drawn.size(); ++i) {
        // QStyle::State has no constructor from a plain int, so the number goes through QFlag.
        const QStyle::State expected = QStyle::State_Enabled | QStyle::State(QFlag(i == 1 ? state : 0));
        QCOMPARE(recorder->drawn.at(i).state, expected);
    }

    // The state belongs to the recorded position: a later event off the
    // buttons clears it.
    mouse(QEvent::MouseMove, kCell.topLeft(), index);
    paint(index);
    for (const DrawnButton &button : recorder->drawn)
        QCOMPARE(button.state, QStyle::State(QStyle::State_Enabled));
}

// Sends the position of a lens button together with an index from column 3. The column must
// decide, not the position: the event is refused and the button stays plain.
void TstLensItemDelegate::otherColumnsAreIgnored()
{
    const QModelIndex index = setLenses(lensNames(1), {lens("L0", 4, 4)});
    paint(index);
    const QPoint onButton = recorder->drawn.at(0).rect.center();

    const QModelIndex other = m_model->index(0, 3);
    // Built by hand because mouse() uses the lens cell and drops the return value that is checked
    // here.
    QMouseEvent press(QEvent::MouseButtonPress, onButton, QPoint(1, 1), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QVERIFY(!m_delegate->editorEvent(&press, m_model, QStyleOptionViewItem(), other));
    paint(index);
    QCOMPARE(recorder->drawn.at(0).state, QStyle::State(QStyle::State_Enabled));

    // A cell outside the lens column paints no buttons.
    paint(other);
    QVERIFY(recorder->drawn.isEmpty());
}

// The second setLenses changes the model, yet the old two buttons are painted again. Code that
// changes or reorders rows must therefore call clearButtonCache() itself.
void TstLensItemDelegate::cacheHoldsUntilCleared()
{
    const QModelIndex index = setLenses({"A", "B"}, {});
    paint(index);
    setLenses({"C"}, {});
    paint(index);
    QCOMPARE(recorder->drawn.size(), 2);
    QCOMPARE(recorder->drawn.at(0).text, QStringLiteral("A"));

    // After a filter change or a re-sort the chooser empties the cache.
    m_delegate->clearButtonCache();
    paint(index);
    QCOMPARE(recorder->drawn.size(), 1);
    QCOMPARE(recorder->drawn.at(0).text, QStringLiteral("C"));
}

void TstLensItemDelegate::bubbleOverButton_data()
{
    QTest::addColumn<int>("measureSystem");
    QTest::addColumn<QString>("focal");

    QTest::newRow("metric") << int(Metric) << "2.8-12.0(mm)";
    // 2.8 / 25.4 = 0.110 and 12 / 25.4 = 0.472, shown with two decimals, where millimetres have
    // one.
    QTest::newRow("british") << int(British) << "0.11-0.47(in)";
}

void TstLensItemDelegate::bubbleOverButton()
{
    QFETCH(int, measureSystem);
    QFETCH(QString, focal);

    // Two different lenses in one cell show that the bubble picks its data by the button under the
    // mouse and not simply the first entry.
    const QModelIndex index =
        setLenses({"Fix", "Zoom"}, {lens("Fix", 4, 4), lens("Zoom", 2.8f, 12.0f)});
    m_delegate->setMeasureSystem(MeasureSystem(measureSystem));
    paint(index);
    mouse(QEvent::MouseMove, recorder->drawn.at(1).rect.center(), index, QPoint(500, 400));

    QVERIFY(tooltip(index));
    LensMenu *bubble = visibleBubble();
    QVERIFY(bubble);
    QCOMPARE(bubbleText(bubble, "lensModelLabel"), QStringLiteral("Zoom"));
    QCOMPARE(bubbleText(bubble, "focusLengthVarLabel"), focal);
    // The smaller angle comes first, although it is stored as hFovMax.
    QCOMPARE(bubbleText(bubble, "hFovVarLabel"), QStringLiteral("30.50-90.25"));
    // The bubble is 250 wide and its tip sits in the top middle, so it moves left by 125. The
    // pointer at (500, 400) gives (380, 420).
    QCOMPARE(bubble->pos(), QPoint(500 + 5 - 125, 400 + 5 + 15));

    // The next mouse event in the lens column hides it.
    mouse(QEvent::MouseMove, kCell.topLeft(), index);
    QCOMPARE(visibleBubble(), nullptr);
}

void TstLensItemDelegate::noBubbleOffButtonOrUnknownLens()
{
    const QModelIndex index = setLenses({"A", "B"}, {lens("A", 4, 4)});
    paint(index);
    const QRect first = recorder->drawn.at(0).rect;
    const QRect second = recorder->drawn.at(1).rect;

    // The gap between the buttons: no bubble and no ordinary tooltip.
    mouse(QEvent::MouseMove, QPoint(first.center().x(), first.bottom() + 2), index);
    QVERIFY(tooltip(index));
    QCOMPARE(visibleBubble(), nullptr);

    // A button whose name is not in the row's lens list.
    mouse(QEvent::MouseMove, second.center(), index);
    QVERIFY(tooltip(index));
    QCOMPARE(visibleBubble(), nullptr);

    // Help events of another type, and an invalid index, are turned down with false. A tooltip in
    // the lens column returns true even without a bubble.
    QHelpEvent whatsThis(QEvent::WhatsThis, QPoint(1, 1), QPoint(1, 1));
    QVERIFY(!m_delegate->helpEvent(&whatsThis, m_view, QStyleOptionViewItem(), index));
    QVERIFY(!tooltip(QModelIndex()));
}

void TstLensItemDelegate::bubbleHidesWhenPointerOrChooserGoes()
{
    const QModelIndex index = setLenses({"A"}, {lens("A", 4, 4)});
    for (int c = 0; c < 17; ++c)
        m_view->setColumnWidth(c, c == kLensColumn ? 250 : 40);
    m_view->resize(1200, 300);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view));

    // The real cell is needed here, since a later event goes through the viewport, where the view
    // works out the column from the position.
    const QRect cell = m_view->visualRect(index);
    paint(index, cell);
    const QPoint onButton = recorder->drawn.at(0).rect.center();
    // Used before each of the three cases, because each one ends with the bubble hidden. The move
    // must precede the tooltip, which relies on the recorded position.
    auto showBubble = [&] {
        mouse(QEvent::MouseMove, onButton, index);
        tooltip(index);
        return visibleBubble() != nullptr;
    };

    QVERIFY(showBubble());
    QEvent leave(QEvent::Leave);
    // Sent to the viewport, not the view, as that is the widget the mouse is over in an item view.
    QApplication::sendEvent(m_view->viewport(), &leave);
    QCOMPARE(visibleBubble(), nullptr);

    // Moving on to another column: that column's delegate never hears of it.
    QVERIFY(showBubble());
    const QPoint otherColumn = m_view->visualRect(m_model->index(0, 0)).center();
    QMouseEvent move(QEvent::MouseMove, otherColumn, m_view->viewport()->mapToGlobal(otherColumn),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // The view hands this move to column 0, so editorEvent of the lens delegate is not called. The
    // bubble has to go by some other route, such as watching the viewport.
    QApplication::sendEvent(m_view->viewport(), &move);
    QCOMPARE(visibleBubble(), nullptr);

    // The chooser is hidden or closed.
    QVERIFY(showBubble());
    m_view->hide();
    QCOMPARE(visibleBubble(), nullptr);
}

void TstLensItemDelegate::bubbleStaysAboveTheModalChooser()
{
    QDialog chooser;
    auto *layout = new QVBoxLayout(&chooser);
    // Adding the view to the layout makes it a child of the dialog, which would delete it on
    // leaving this function, before cleanup() deletes it again. The guard below is declared after
    // the dialog and so runs before it is destroyed, even when a check returns early.
    layout->addWidget(m_view);
    chooser.resize(700, 300);
    chooser.setModal(true);
    // The view goes back to the test before the chooser takes it down.
    const auto giveBack = qScopeGuard([this] { m_view->setParent(nullptr); });
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));

    const QModelIndex index = setLenses({"A"}, {lens("A", 4, 4)});
    // 16 * 20 + 250 = 570 pixels, so the lens column fits into the 700 wide dialog.
    for (int c = 0; c < 17; ++c)
        m_view->setColumnWidth(c, c == kLensColumn ? 250 : 20);
    m_view->scrollTo(index);
    const QRect cell = m_view->visualRect(index);
    paint(index, cell);
    const QPoint onButton = recorder->drawn.at(0).rect.center();
    // Twice, the second time over a bubble already owned.
    for (int shown = 0; shown < 2; ++shown) {
        // The true screen position is passed, so that the bubble opens over the chooser and their
        // stacking can be seen.
        mouse(QEvent::MouseMove, onButton, index, m_view->viewport()->mapToGlobal(onButton));
        tooltip(index);
        LensMenu *bubble = visibleBubble();
        QVERIFY(bubble);
        QVERIFY(QTest::qWaitForWindowExposed(bubble));
        // Its own window still, owned by the chooser's.
        QCOMPARE(bubble->parentWidget(), nullptr);
        // A widget has no window handle until its native window exists, so this is checked before
        // the handle is used.
        QVERIFY(bubble->windowHandle());
        QCOMPARE(bubble->windowHandle()->transientParent(), chooser.windowHandle());
        QVERIFY(bubble->geometry().intersects(chooser.geometry()));
        // The window system may restack a moment after exposing, so the comparison is retried
        // until it holds or times out.
        QTRY_COMPARE(QGuiApplication::topLevelAt(bubble->geometry().center()), bubble->windowHandle());
    }
    mouse(QEvent::MouseMove, cell.topLeft(), index);
    QCOMPARE(visibleBubble(), nullptr);
}

void TstLensItemDelegate::bubbleTexts_data()
{
    QTest::addColumn<LensItem>("lensItem");
    QTest::addColumn<int>("measureSystem");
    QTest::addColumn<QString>("focal");
    QTest::addColumn<QString>("hFov");
    QTest::addColumn<QString>("vFov");

    // A fixed lens shows one value instead of a range: 4 / 25.4 = 0.157 becomes 0.16. The angle
    // 50.125 is exact in binary, and this tie is rounded up to 50.13.
    QTest::newRow("fixed in inches")
        << lens("F", 4, 4) << int(British) << "0.16(in)" << "90.25" << "50.13";
    QTest::newRow("zoom in mm")
        << lens("Z", 2.8f, 12, 100.5f, 28.3f, 60, 20) << int(Metric) << "2.8-12.0(mm)"
        << "28.30-100.50" << "20.00-60.00";
    // The ends differ by 0.00005, and the lens still counts as fixed. An exact comparison would
    // show a range of 4.0-4.0.
    QTest::newRow("nearly fixed")
        << lens("N", 4.00005f, 4.0f) << int(Metric) << "4.0(mm)" << "90.25" << "50.13";
}

void TstLensItemDelegate::bubbleTexts()
{
    QFETCH(LensItem, lensItem);
    QFETCH(int, measureSystem);
    QFETCH(QString, focal);
    QFETCH(QString, hFov);
    QFETCH(QString, vFov);

    // Tests the bubble without the delegate. The unit is set before the lens; the opposite order
    // is not exercised here.
    LensMenu menu;
    menu.setMeasureSystem(MeasureSystem(measureSystem));
    menu.setLensItem(lensItem);
    QCOMPARE(bubbleText(&menu, "lensModelLabel"), lensItem.model);
    QCOMPARE(bubbleText(&menu, "focusLengthVarLabel"), focal);
    QCOMPARE(bubbleText(&menu, "hFovVarLabel"), hFov);
    QCOMPARE(bubbleText(&menu, "vFovVarLabel"), vFov);
}

void TstLensItemDelegate::bubbleSetUp()
{
    LensMenu menu;
    // The delegate's placement depends on this width: half of it is the 125 by which the bubble
    // moves left of the pointer.
    QCOMPARE(menu.size(), QSize(250, 120));
    QVERIFY(menu.windowFlags() & Qt::Tool);
    QVERIFY(menu.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(bubbleText(&menu, "focusLengthLabel"), QStringLiteral("Focus length:"));
    QCOMPARE(bubbleText(&menu, "vFovLabelLabel"), QStringLiteral("vFov:"));
    // The picture comes from a Qt resource, so the test program must have that resource linked in
    // under this very path.
    QVERIFY(QFile::exists(QStringLiteral(
        ":/CommonSkin/VexmarPlugin/Images/VexmarPlugin/ProductSel/DeviceList/buble_250x120.png")));
    // Shaped like its picture: the pointer tip at the top middle, no corners.
    QVERIFY(menu.mask().contains(QPoint(125, 60)));
    // At the same height near the top, the middle belongs to the window while a point further left
    // does not, because only the tip reaches up there. Outside the mask the window neither draws
    // nor takes the mouse.
    QVERIFY(menu.mask().contains(QPoint(125, 10)));
    QVERIFY(!menu.mask().contains(QPoint(20, 5)));
    QVERIFY(!menu.mask().contains(QPoint(0, 119)));
}

// Widgets need a QApplication, which this main creates before any slot runs. That is why the style
// can be set in initTestCase but not in a static initialiser.
QTEST_MAIN(TstLensItemDelegate)
#include "tst_lensitemdelegate.moc"
