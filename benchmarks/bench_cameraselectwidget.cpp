#include "CameraSelectWidget.h"
#include "LargeCatalogue.h"
#include "MedianRun.h"
#include "MorvaneFunctions.h"
#include "BenchOffscreen.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QTreeView>
#include <QtTest>

#include <cstdio>
#include <memory>

// The camera chooser as the user meets it: shown, with 10,000 cameras and
// 2,000 lenses and the program folder's pictures, one key typed at a time.
// Each sample ends when the list has been laid out and painted again.

class BenchCameraSelectWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void typedKey_data();
    void typedKey();
    void kindChange();
    void firstShow();
    void firstTypedKey();
    void cleanupTestCase();

private:
    bool showFilled(CameraSelectWidget &chooser) const;

    QVector<CameraItem> m_cameras;
    QVector<LensItem> m_lenses;
    // key=value figures, printed at the end: QtTest runs each benchmark a
    // second time after a warm-up run, and the last run's figure counts.
    QMap<QString, double> m_figures;
};

namespace {

// Lets the view lay out its rows and paint them, as the event loop does
// before the next key arrives.
void settle()
{
    QApplication::processEvents();
    QApplication::processEvents();
}

// The chooser is built with the input panel at the program's start and
// first opened by the user later: what it does while the program idles
// (reading its rows' texts ahead) is done by then.
void idleAfterStart()
{
    QTest::qWait(300);
}

// Counts the paintings of the list, so that every sample is known to
// include one.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *watched) { watched->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void BenchCameraSelectWidget::initTestCase()
{
    QLocale::setDefault(QLocale::c());
    // The program folder's settings and camera pictures, as the chooser
    // paints them.
    korrin::SetTargetPath(QStringLiteral(QUORVEL_BIN_DIR));
    m_cameras = LargeCatalogue::cameras();
    m_lenses = LargeCatalogue::lenses();
}

// Fills the chooser with the large catalogue and shows it, laid out and painted.
bool BenchCameraSelectWidget::showFilled(CameraSelectWidget &chooser) const
{
    chooser.setCameraAndLensItems(m_cameras, m_lenses);
    chooser.setFocalTolerance(1.05f);
    chooser.setMeasureSystem(Metric);
    chooser.show();
    const bool exposed = QTest::qWaitForWindowExposed(&chooser);
    settle();
    return exposed;
}

void BenchCameraSelectWidget::typedKey_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");

    // Each sample is a real change: the two texts list different rows.
    QTest::newRow("keyword") << "keywordEdit" << "ipc-b12" << "analog";
    QTest::newRow("focal") << "focusEdit" << "4" << "12";
}

void BenchCameraSelectWidget::typedKey()
{
    QFETCH(QString, edit);
    QFETCH(QString, first);
    QFETCH(QString, second);

    CameraSelectWidget chooser;
    QVERIFY(showFilled(chooser));

    auto *line = chooser.findChild<QLineEdit *>(edit);
    auto *view = chooser.findChild<QTreeView *>(QStringLiteral("tableView"));
    QVERIFY(line && view);
    line->setText(first);
    settle();
    const int firstRows = view->model()->rowCount();
    line->setText(second);
    settle();
    QVERIFY(view->model()->rowCount() != firstRows);

    PaintCounter painted(view->viewport());
    MedianRun::report([](int) {}, [&](int run) {
        line->setText(run % 2 ? second : first);
        settle();
    }, 41);
    QVERIFY(painted.paints >= 41);
}

// A kind picked in the shown chooser: the columns of that kind are fitted.
void BenchCameraSelectWidget::kindChange()
{
    CameraSelectWidget chooser;
    QVERIFY(showFilled(chooser));

    auto *kinds = chooser.findChild<QComboBox *>(QStringLiteral("cameraTypeCbx"));
    QVERIFY(kinds && kinds->count() > 2);
    const int common = kinds->findData(int(CommonCamera));
    PaintCounter painted(chooser.findChild<QTreeView *>(QStringLiteral("tableView"))->viewport());
    const double median = MedianRun::report([](int) {}, [&](int run) {
        kinds->setCurrentIndex(run % 2 ? 0 : common);
        settle();
    }, 21);
    QVERIFY(painted.paints >= 21);
    m_figures.insert(QStringLiteral("kind_ms"), median);
}

// The chooser shown for the first time: the columns, left unfitted while the
// input panel was built, are fitted then.
void BenchCameraSelectWidget::firstShow()
{
    std::unique_ptr<CameraSelectWidget> chooser;
    const double median = MedianRun::report(
        [&](int) {
            chooser.reset();
            chooser = std::make_unique<CameraSelectWidget>();
            chooser->setCameraAndLensItems(m_cameras, m_lenses);
            chooser->setMeasureSystem(Metric);
            idleAfterStart();
        },
        [&](int) {
            chooser->show();
            settle();
        },
        7);
    QVERIFY(chooser->isVisible());
    m_figures.insert(QStringLiteral("first_show_ms"), median);
}

void BenchCameraSelectWidget::cleanupTestCase()
{
    for (auto figure = m_figures.cbegin(); figure != m_figures.cend(); ++figure)
        std::printf("%s=%.1f\n", qPrintable(figure.key()), figure.value());
}

// The first key typed after the chooser opens, where the list still stands
// at the row that was current when it was sorted.
void BenchCameraSelectWidget::firstTypedKey()
{
    std::unique_ptr<CameraSelectWidget> chooser;
    QLineEdit *line = nullptr;
    MedianRun::report(
        [&](int) {
            chooser.reset();
            chooser = std::make_unique<CameraSelectWidget>();
            chooser->setCameraAndLensItems(m_cameras, m_lenses);
            chooser->setMeasureSystem(Metric);
            idleAfterStart();
            chooser->show();
            settle();
            line = chooser->findChild<QLineEdit *>(QStringLiteral("keywordEdit"));
        },
        [&](int) {
            line->setText(QStringLiteral("a"));
            settle();
        },
        7);
    QVERIFY(chooser->findChild<QTreeView *>(QStringLiteral("tableView"))->model()->rowCount() > 0);
}

QTEST_MAIN(BenchCameraSelectWidget)
#include "bench_cameraselectwidget.moc"
