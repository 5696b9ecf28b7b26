/*
 * Drives the widget with mouse clicks and checks which page shows, which button is checked and
 * where things sit. Each test builds its own fixture, which fills the widget's three places and
 * fixes its size, then looks up buttons and the page stack by object name. Tests that depend on
 * clicks, visibility or positions first show the window and wait until it is exposed, because
 * layouts and isVisible() say little before that. No state passes from one test to the next.
 */
#include "FancyLineEdit.h"
#include "ProductSelectWidget.h"

#include <QFrame>
#include <QLabel>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {
struct Page
{
    ProductSelectWidget page;
    // The labels start without a parent. Once added, each belongs to a container inside the page
    // and is deleted with it, so the fixture needs no destructor.
    QLabel *inputPanel = new QLabel(QStringLiteral("input panel"));
    QLabel *sideView = new QLabel(QStringLiteral("side view"));
    QLabel *map = new QLabel(QStringLiteral("map"));

    Page()
    {
        // The main window's order.
        page.addToMapPage(map);
        page.addToLeftArea(inputPanel);
        page.addToInstallViewPage(sideView);
        page.resize(1084, 562);
    }

    QToolButton *button(const char *name) const
    {
        // Searches the whole widget tree by object name and gives null for an unknown name, so
        // renaming a button crashes the tests that dereference the result.
        return page.findChild<QToolButton *>(QLatin1String(name));
    }
    QStackedWidget *stack() const
    {
        return page.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    }
};
} // namespace

class TstProductSelectWidget : public QObject
{
    Q_OBJECT

private slots:
    void startsOnInstallView();
    void pageButtonsSwitchPages();
    void checkedButtonAgainChangesNothing();
    void mapControlsStayHidden();
    void placement();
};

void TstProductSelectWidget::startsOnInstallView()
{
    Page p;
    QCOMPARE(p.stack()->currentIndex(), 0);
    // The page type is numbered apart from the stack index: the install view is index 0 and type
    // 1, the map is index 2 and type 2.
    QCOMPARE(p.page.currentPageType(), 1);
    QVERIFY(p.button("InstallViewBtn")->isChecked());
    QVERIFY(!p.button("MapBtn")->isChecked());
    QVERIFY(!p.button("ImagePreviewBtn")->isChecked());
    QCOMPARE(p.button("InstallViewBtn")->text(), QStringLiteral("Install View"));
    QCOMPARE(p.button("MapBtn")->text(), QStringLiteral("Planing Map"));
}

void TstProductSelectWidget::pageButtonsSwitchPages()
{
    Page p;
    p.page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p.page));
    QTest::mouseClick(p.button("MapBtn"), Qt::LeftButton);
    QCOMPARE(p.stack()->currentIndex(), 2);
    QCOMPARE(p.page.currentPageType(), 2);
    QVERIFY(p.map->isVisible());
    QVERIFY(p.button("MapBtn")->isChecked());
    QVERIFY(!p.button("InstallViewBtn")->isChecked());

    QTest::mouseClick(p.button("InstallViewBtn"), Qt::LeftButton);
    QCOMPARE(p.stack()->currentIndex(), 0);
    QCOMPARE(p.page.currentPageType(), 1);
    QVERIFY(p.sideView->isVisible());
    QVERIFY(p.button("InstallViewBtn")->isChecked());
    QVERIFY(!p.button("MapBtn")->isChecked());
}

void TstProductSelectWidget::checkedButtonAgainChangesNothing()
{
    Page p;
    p.page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p.page));
    // A checkable button on its own toggles at every click, so clicking the checked one must not
    // leave the shown page without a checked button.
    QTest::mouseClick(p.button("InstallViewBtn"), Qt::LeftButton);
    QCOMPARE(p.stack()->currentIndex(), 0);
    QVERIFY(p.button("InstallViewBtn")->isChecked());

    QTest::mouseClick(p.button("MapBtn"), Qt::LeftButton);
    QTest::mouseClick(p.button("MapBtn"), Qt::LeftButton);
    QCOMPARE(p.stack()->currentIndex(), 2);
    QVERIFY(p.button("MapBtn")->isChecked());
}

void TstProductSelectWidget::mapControlsStayHidden()
{
    Page p;
    p.page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p.page));
    QSignalSpy mapType(&p.page, SIGNAL(signalMapTypeChanged(MapTypeSwitch)));
    QSignalSpy search(&p.page, SIGNAL(signalSearchBtnClicked(QString)));
    // Signatures given as text are resolved at run time. A spy on a misspelt signal would count 0
    // and let the last two checks pass for nothing.
    QVERIFY(mapType.isValid() && search.isValid());
    auto *searchEdit = p.page.findChild<korrin::FancyLineEdit *>();
    QVERIFY(searchEdit);
    QVERIFY(searchEdit->IsButtonVisible());

    QTest::mouseClick(p.button("MapBtn"), Qt::LeftButton);
    QVERIFY(!p.button("m_baiduSwitchBtn")->isVisible());
    QVERIFY(!p.button("m_googleSwitchBtn")->isVisible());
    QVERIFY(!p.button("ImagePreviewBtn")->isVisible());
    QVERIFY(!searchEdit->isVisible());
    QVERIFY(p.button("m_baiduSwitchBtn")->isChecked());
    QCOMPARE(mapType.count(), 0);
    QCOMPARE(search.count(), 0);
}

void TstProductSelectWidget::placement()
{
    Page p;
    p.page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p.page));
    QWidget *strip = p.button("InstallViewBtn")->parentWidget();
    // Two buttons of 110 fill the strip of 220, which covers x from 307 to 526. The point (320,
    // 20) tried below lies in its left half, where the first button is.
    QCOMPARE(strip->geometry(), QRect(307, 10, 220, 30));
    QCOMPARE(p.button("InstallViewBtn")->size(), QSize(110, 30));
    QCOMPARE(p.button("MapBtn")->size(), QSize(110, 30));
    QCOMPARE(p.button("m_baiduSwitchBtn")->pos(), QPoint(547, 10));
    QCOMPARE(p.button("m_googleSwitchBtn")->pos(),
             QPoint(547 + p.button("m_baiduSwitchBtn")->width(), 10));
    // The strip floats over the page, above the stacked widget.
    QVERIFY(p.page.childAt(320, 20) == p.button("InstallViewBtn"));

    // The left column is 290 wide; the input panel lies under its line.
    auto *left = p.page.findChild<QWidget *>(QStringLiteral("m_leftWidget"));
    QCOMPARE(left->width(), 290);
    QCOMPARE(p.inputPanel->parentWidget(), left);
    auto *line = p.page.findChild<QFrame *>(QStringLiteral("line"));
    QCOMPARE(line->frameShape(), QFrame::HLine);
    QVERIFY(p.inputPanel->y() > line->y());
    QCOMPARE(p.sideView->parentWidget()->objectName(), QStringLiteral("stallViewPage"));
    QCOMPARE(p.map->parentWidget()->objectName(), QStringLiteral("mapPage"));

    // Nothing to place: nothing happens.
    const int children = left->children().size();
    p.page.addToLeftArea(nullptr);
    p.page.addToInstallViewPage(nullptr);
    p.page.addToMapPage(nullptr);
    QCOMPARE(left->children().size(), children);
}

QTEST_MAIN(TstProductSelectWidget)
#include "tst_productselectwidget.moc"
