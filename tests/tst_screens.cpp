#include "VexmarTool.h"

#include "BaseDialog.h"
#include "CameraListWidget.h"
#include "CameraSelectWidget.h"
#include "MonitorMainWindow.h"
#include "PreviewDialog.h"
#include "ProductSelectWidget.h"
#include "ProgramFolder.h"
#include "ProjectGroups.h"
#include "RecordedDialogs.h"
#include "VexmarWidget.h"
#include "VexmarWidgetFixture.h"

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

#include <memory>

// The window on small and scaled screens, and by keyboard: the dialogs keep
// every control on the screen, the floating camera list leaves the page
// buttons free, Tab runs through the window in reading order and every stop
// shows that it has the focus.
class TstScreens : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void dialogsKeepTheirControlsOnScreen_data();
    void dialogsKeepTheirControlsOnScreen();
    void floatingPanelsLeaveThePageButtonsFree_data();
    void floatingPanelsLeaveThePageButtonsFree();
    void tabRunsFromThePanelThroughBarsPagesAndList();
    void everyTabStopShowsItsFocus_data();
    void everyTabStopShowsItsFocus();

private:
    std::unique_ptr<VexmarTool> newTool();

    std::unique_ptr<ProgramFolder> m_folder;
    RecordedDialogs m_dialogs;
};

namespace {

QRect globalRect(const QWidget *widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

QRect rectIn(const QWidget *window, const QWidget *widget)
{
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

// The Tab stops of the window in the order Tab visits them.
QList<QWidget *> tabStops(QWidget *window)
{
    QList<QWidget *> stops;
    for (QWidget *widget = window->nextInFocusChain(); widget != window; widget = widget->nextInFocusChain()) {
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(window) && widget->isEnabled()
            && !widget->focusProxy())
            stops << widget;
    }
    return stops;
}

QString nameOf(const QWidget *widget)
{
    return widget ? widget->objectName() : QStringLiteral("(none)");
}

} // namespace

void TstScreens::initTestCase()
{
    VexmarWidgetFixture::prepareTestCase();
    m_dialogs.install();
    // A caret that blinks would make a box look focused only half the time.
    QApplication::setCursorFlashTime(0);
}

void TstScreens::init()
{
    m_folder.reset(new ProgramFolder(QStringLiteral("2")));
    m_dialogs.clear();
}

void TstScreens::cleanup()
{
    m_folder.reset();
}

std::unique_ptr<VexmarTool> TstScreens::newTool()
{
    auto tool = std::make_unique<VexmarTool>();
    // The window in the skin the program gives it.
    QFile styleSheet(QStringLiteral(":/PluginSkin/Qss/VexmarPlugin/VexmarPlugin.qss"));
    if (styleSheet.open(QIODevice::ReadOnly))
        tool->setStyleSheet(QString::fromUtf8(styleSheet.readAll()));
    // Sizes of scaled screens are set by the test, below the minimum the
    // offscreen screen gives.
    tool->setMinimumSize(0, 0);
    tool->resize(1280, 800);
    tool->show();
    if (!QTest::qWaitForWindowExposed(tool.get()))
        return nullptr;
    return tool;
}

void TstScreens::dialogsKeepTheirControlsOnScreen_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::newRow("camera chooser") << QStringLiteral("chooser");
    QTest::newRow("preview of the list") << QStringLiteral("preview");
}

void TstScreens::dialogsKeepTheirControlsOnScreen()
{
    QFETCH(QString, dialog);
    // The offscreen screen, 800 x 600, is smaller than the dialogs' 1200 x 600.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(area.width() < 1200);

    auto tool = newTool();
    QVERIFY(tool);
    std::unique_ptr<PreviewDialog> preview;
    korrin::BaseDialog *shown = nullptr;
    QAbstractItemView *view = nullptr;
    QComboBox *kinds = nullptr;
    if (dialog == QLatin1String("chooser")) {
        auto *chooser = tool->findChild<CameraSelectWidget *>();
        kinds = chooser->findChild<QComboBox *>(QStringLiteral("cameraTypeCbx"));
        shown = chooser;
        view = chooser->findChild<QAbstractItemView *>(QStringLiteral("tableView"));
    } else {
        preview = std::make_unique<PreviewDialog>(nullptr);
        preview->setMeasureSystem(Metric);
        for (int i = 0; i < 12; ++i)
            preview->addCameraAndLensGroup(ProjectGroups::group(i));
        shown = preview.get();
        view = preview->findChild<QAbstractItemView *>(QStringLiteral("listTableView"));
    }
    QVERIFY(view);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown));

    QVERIFY2(area.contains(shown->frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                  .arg(shown->x())
                                                                  .arg(shown->y())
                                                                  .arg(shown->width())
                                                                  .arg(shown->height())));
    QVERIFY(area.contains(globalRect(shown->closeButton())));
    if (auto *keyword = shown->findChild<QLineEdit *>(QStringLiteral("keywordEdit")))
        QVERIFY(area.contains(globalRect(keyword)));
    QScrollBar *vertical = qobject_cast<QAbstractScrollArea *>(view)->verticalScrollBar();
    QTRY_VERIFY(vertical->isVisible());
    QVERIFY(area.contains(globalRect(vertical)));
    // A column beyond the dialog's width is reached by the scroll bar below.
    QScrollBar *horizontal = qobject_cast<QAbstractScrollArea *>(view)->horizontalScrollBar();
    if (horizontal->isVisible())
        QVERIFY(area.contains(globalRect(horizontal)));
    if (kinds) {
        // Bolt cameras show the lens column, the widest of the list; the
        // scroll bar below brings it into the dialog.
        kinds->setCurrentIndex(kinds->findData(int(BoltCamera)));
        const QModelIndex lenses = view->model()->index(0, 16);
        QVERIFY(lenses.isValid());
        view->scrollTo(lenses);
        const QRect cell(view->viewport()->mapToGlobal(view->visualRect(lenses).topLeft()),
                         view->visualRect(lenses).size());
        QVERIFY(globalRect(view->viewport()).intersects(cell));
        QVERIFY(area.intersects(cell));
    }
    shown->hide();
}

void TstScreens::floatingPanelsLeaveThePageButtonsFree_data()
{
    // The window on each screen, in logical pixels: the launcher gives it
    // 1280 x 800 where that fits, else the available area less 10 pixels.
    QTest::addColumn<QSize>("window");
    QTest::newRow("1920x1080 at 1") << QSize(1280, 800);
    QTest::newRow("1920x1080 at 2") << QSize(950, 530);
    QTest::newRow("1366x768 at 1.5") << QSize(901, 502);
    QTest::newRow("1366x768 at 2") << QSize(673, 374);
}

void TstScreens::floatingPanelsLeaveThePageButtonsFree()
{
    QFETCH(QSize, window);
    auto tool = newTool();
    QVERIFY(tool);
    tool->resize(window);
    // The window cannot be narrower than its tool bar row and pages need.
    QVERIFY(tool->width() >= window.width());
    QCOMPARE(tool->height(), window.height());

    auto *pages = tool->findChild<ProductSelectWidget *>();
    auto *list = tool->findChild<CameraListWidget *>();
    auto *attach = tool->findChild<QToolButton *>(QStringLiteral("AttachBtn_Right"));
    const QList<QWidget *> floating = {list, attach, tool->findChild<MonitorMainWindow *>()};
    const auto checkFree = [&] {
        for (QWidget *button : pages->pageButtons()) {
            if (!button->isVisible())
                continue;
            for (QWidget *panel : floating) {
                if (rectIn(tool.get(), button).intersects(panel->geometry()))
                    return nameOf(panel) + QStringLiteral(" covers ") + nameOf(button);
            }
        }
        return QString();
    };
    QCOMPARE(checkFree(), QString());
    // The list ends above the preview panel, as at normal sizes, unless that
    // would cut its buttons: they then lie under the preview panel, which
    // slides down.
    QVERIFY(list->height() >= list->minimumSizeHint().height());
    if (list->height() > list->minimumSizeHint().height())
        QCOMPARE(list->geometry().bottom() + 11, floating.at(2)->y());
    if (window == QSize(1280, 800)) // unchanged where nothing is in the way
        QCOMPARE(list->geometry(), QRect(970, 80, 300, 525));

    // Slid out and back in, it comes back to the same place.
    const QRect shownPlace = list->geometry();
    attach->click();
    QTRY_COMPARE(list->pos(), QPoint(tool->width() - 10, shownPlace.y()));
    attach->click();
    QTRY_COMPARE(list->geometry(), shownPlace);
    QTRY_COMPARE(checkFree(), QString());
}

void TstScreens::tabRunsFromThePanelThroughBarsPagesAndList()
{
    auto tool = newTool();
    QVERIFY(tool);
    auto *panel = tool->findChild<VexmarWidget *>();
    panel->onAddCamera(); // the list's buttons work once it holds a camera
    tool->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(tool.get()));

    QWidget *lastBox = nullptr;
    for (QWidget *stop : tabStops(tool.get())) {
        if (panel->isAncestorOf(stop))
            lastBox = stop;
    }
    QVERIFY(lastBox);
    lastBox->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), lastBox);

    // Of a group of exclusive buttons (units, pages) Tab visits the checked
    // one; the arrow keys move within the group.
    const QStringList expected = {"newBtn",         "openBtn",       "saveBtn",   "saveAsBtn",
                                  "cameraInfoExportBtn", "metricBtn", "InstallViewBtn", "cameraListView",
                                  "deleteBtn",      "previewBtn",    "AttachBtn_Right"};
    QStringList visited;
    for (int i = 0; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << nameOf(QApplication::focusWidget());
    }
    QCOMPARE(visited, expected);
    // And back again to the panel.
    for (int i = 0; i < expected.size(); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), lastBox);

    auto *pages = tool->findChild<ProductSelectWidget *>();
    QWidget *installView = pages->pageButtons().first();
    installView->setFocus(Qt::TabFocusReason);
    QTest::keyClick(installView, Qt::Key_Right);
    QCOMPARE(nameOf(QApplication::focusWidget()), QStringLiteral("MapBtn"));
    QCOMPARE(pages->currentPageType(), int(ProductSelectWidget::MapPageType));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(nameOf(QApplication::focusWidget()), QStringLiteral("cameraListView"));
}

void TstScreens::everyTabStopShowsItsFocus_data()
{
    QTest::addColumn<bool>("chooser");
    QTest::newRow("main window") << false;
    QTest::newRow("camera chooser") << true;
}

void TstScreens::everyTabStopShowsItsFocus()
{
    QFETCH(bool, chooser);
    auto tool = newTool();
    QVERIFY(tool);
    tool->findChild<VexmarWidget *>()->onAddCamera();
    QWidget *window = tool.get();
    if (chooser) {
        window = tool->findChild<CameraSelectWidget *>();
        window->show();
    }
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));

    // Each stop is seen as Tab brings the focus and as it takes it on.
    const QList<QWidget *> stops = tabStops(window);
    QVERIFY(!stops.isEmpty());
    stops.first()->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), stops.first());
    QStringList unmarked;
    QList<QWidget *> seen;
    while (!seen.contains(QApplication::focusWidget())) {
        QWidget *stop = QApplication::focusWidget();
        seen << stop;
        const QImage focused = stop->grab().toImage();
        QTest::keyClick(stop, Qt::Key_Tab);
        QTRY_VERIFY(!stop->hasFocus());
        if (stop->grab().toImage() == focused)
            unmarked << nameOf(stop) + QLatin1Char('(') + QLatin1String(stop->metaObject()->className())
                            + QLatin1Char(')');
    }
    // Tab passes over the unchecked buttons of an exclusive group only.
    QVERIFY(seen.size() >= stops.size() - 2);

    // What takes the focus by a click only (the title bar's buttons) shows it too.
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (widget->focusPolicy() != Qt::ClickFocus || !widget->isVisible())
            continue;
        stops.first()->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(!widget->hasFocus());
        const QImage unfocused = widget->grab().toImage();
        widget->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(widget->hasFocus());
        if (widget->grab().toImage() == unfocused)
            unmarked << nameOf(widget) + QStringLiteral(" (click)");
    }
    QVERIFY2(unmarked.isEmpty(), qPrintable(unmarked.join(QLatin1String(", "))));
    window->hide();
}

QTEST_MAIN(TstScreens)
#include "tst_screens.moc"
