// The plug-in's look under its own style sheet: what the user must be able to
// see in the input panel and the lists.
#include "VexmarWidgetFixture.h"

#include "CameraListWidget.h"
#include "MonitorMainWindow.h"
#include "VerScrollBar.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QtTest>

using namespace VexmarWidgetFixture;

namespace {
// The darkest grey level in a part of a picture.
int darkest(const QImage &image, const QRect &part)
{
    int level = 255;
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x)
            level = qMin(level, qGray(image.pixel(x, y)));
    return level;
}

int averageGrey(const QImage &image, const QRect &part)
{
    qint64 sum = 0;
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x)
            sum += qGray(image.pixel(x, y));
    return int(sum / (qint64(part.width()) * part.height()));
}

// How far the text of a label stands out from the ground it is drawn on: the
// grey level of the pixel farthest from the part's middle grey level (the
// ground, as glyphs cover few pixels).
int textContrast(const QImage &image, const QRect &part)
{
    QVector<int> levels;
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x)
            levels << qGray(image.pixel(x, y));
    std::sort(levels.begin(), levels.end());
    const int ground = levels.at(levels.size() / 2);
    return qMax(ground - levels.first(), levels.last() - ground);
}
} // namespace

class TstSkin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void focalBoxShowsBothArrows_data();
    void focalBoxShowsBothArrows();
    void cameraButtonIsTransparent();
    void scrollHandleIsDarkerThanItsGroove();
    void floatingPanelLabelsReadOverEveryMap_data();
    void floatingPanelLabelsReadOverEveryMap();
};

void TstSkin::initTestCase()
{
    prepareTestCase();
    QFile styleSheet(QStringLiteral(":/PluginSkin/Qss/VexmarPlugin/VexmarPlugin.qss"));
    QVERIFY(styleSheet.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(styleSheet.readAll()));
}

void TstSkin::focalBoxShowsBothArrows_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("shape");
    QTest::addColumn<double>("focal"); // 0: as the camera comes
    QTest::newRow("fixed lens") << "" << 0 << 0.0;
    QTest::newRow("zoom lens at its shortest") << "Bolt B" << int(BoltCamera) << 0.0;
    QTest::newRow("zoom lens in its range") << "Bolt B" << int(BoltCamera) << 6.0;
}

// Whether a step is possible or not, each of the box's two buttons shows an
// arrow: a box at a limit must not look as if it had one button only.
void TstSkin::focalBoxShowsBothArrows()
{
    QFETCH(QString, model);
    QFETCH(int, shape);
    QFETCH(double, focal);
    Panel panel;
    if (!model.isEmpty())
        QVERIFY(panel.choose(model, shape));
    AdaptiveSBox *box = panel.box("focalLengthSpinBox");
    if (focal > 0)
        box->setMetricValue(focal);
    panel.widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(panel.widget.get()));

    const QImage picture = box->grab().toImage();
    const QRect buttons(picture.width() - 15, 1, 13, picture.height() - 2);
    const QRect upper(buttons.left(), buttons.top(), buttons.width(), buttons.height() / 2);
    const QRect lower(buttons.left(), buttons.top() + buttons.height() / 2, buttons.width(),
                      buttons.height() - buttons.height() / 2);
    QVERIFY2(darkest(picture, upper) < 215, "no up arrow");
    QVERIFY2(darkest(picture, lower) < 215, "no down arrow");
}

// The model name is shown as text on the panel, not on a dark block.
void TstSkin::cameraButtonIsTransparent()
{
    Panel panel;
    panel.widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(panel.widget.get()));
    auto *button = panel.child<QPushButton>("selectCameraBtn");
    const QImage picture = panel.widget->grab(button->geometry()).toImage();
    QVERIFY(averageGrey(picture, picture.rect().adjusted(0, 0, 0, -picture.height() / 2)) > 200);
    QVERIFY(darkest(picture, picture.rect()) < 100); // the text itself
}

// The handle is the part to drag: it reads darker than the groove it runs in.
void TstSkin::scrollHandleIsDarkerThanItsGroove()
{
    QListWidget list;
    list.setVerticalScrollBar(new korrin::VerScrollBar(&list));
    for (int i = 0; i < 100; ++i)
        list.addItem(QStringLiteral("row %1").arg(i));
    list.resize(200, 300);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QScrollBar *bar = list.verticalScrollBar();
    QVERIFY(bar->isVisible());
    bar->setValue(0);

    const QImage picture = bar->grab().toImage();
    const int middle = picture.width() / 2;
    const int handle = averageGrey(picture, QRect(middle - 1, 8, 3, 8));
    const int groove = averageGrey(picture, QRect(middle - 1, picture.height() - 16, 3, 8));
    QVERIFY2(handle + 30 < groove, qPrintable(QStringLiteral("handle %1, groove %2").arg(handle).arg(groove)));
}

void TstSkin::floatingPanelLabelsReadOverEveryMap_data()
{
    QTest::addColumn<QColor>("mapGround");
    QTest::newRow("street map") << QColor(0xf2, 0xef, 0xe9);
    QTest::newRow("satellite picture") << QColor(0x26, 0x34, 0x22);
    QTest::newRow("dark grid") << QColor(0x17, 0x23, 0x2c);
    QTest::newRow("light grid") << QColor(0xf3, 0xf1, 0xea);
}

// The camera list and the preview panel float over the map: every label of
// theirs reads whatever the map shows beneath them.
void TstSkin::floatingPanelLabelsReadOverEveryMap()
{
    QFETCH(QColor, mapGround);
    QWidget map;
    map.setObjectName(QStringLiteral("mapStandIn"));
    map.setStyleSheet(QStringLiteral("QWidget#mapStandIn { background: %1; }").arg(mapGround.name()));
    map.setAttribute(Qt::WA_StyledBackground, true);
    map.resize(900, 700);
    auto *list = new CameraListWidget(&map);
    list->setGeometry(20, 20, 300, 400);
    auto *preview = new MonitorMainWindow(&map);
    preview->move(400, 20);
    map.show();
    QVERIFY(QTest::qWaitForWindowExposed(&map));

    const QImage picture = map.grab().toImage();
    QStringList checked;
    for (QLabel *label : map.findChildren<QLabel *>()) {
        if (!label->isVisibleTo(&map) || label->text().trimmed().isEmpty())
            continue;
        const QRect part(label->mapTo(&map, QPoint(0, 0)), label->size());
        QVERIFY2(textContrast(picture, part) >= 120,
                 qPrintable(QStringLiteral("\"%1\": contrast %2")
                                .arg(label->text())
                                .arg(textContrast(picture, part))));
        checked << label->text();
    }
    QVERIFY(checked.contains(QStringLiteral("Camera List:")));
}

QTEST_MAIN(TstSkin)
#include "tst_skin.moc"
