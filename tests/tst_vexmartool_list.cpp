#include "VexmarTool.h"

#include "AdaptiveEdit.h"
#include "AdaptiveSBox.h"
#include "BaseDialog.h"
#include "CameraListWidget.h"
#include "ChooseCamera.h"
#include "FileDialog.h"
#include "InstallViewWidget.h"
#include "InstallWidgetScene.h"
#include "ProgramFolder.h"
#include "RecordedDialogs.h"
#include "SignalRecorder.h"
#include "VexmarWidget.h"
#include "VexmarWidgetFixture.h"
#include "WarningDlg.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QListView>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

#include <memory>

// The camera list in the main window, driven by keys and the mouse: whatever
// makes a row current loads its camera into the panel, side view, preview
// and map, and "Save changes" and "Delete" act on that camera. And the
// report of each camera kind prints what the panel shows for it, nothing
// left from another camera.
class TstVexmarToolList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void keysLoadTheCameraTheyMoveTo_data();
    void keysLoadTheCameraTheyMoveTo();
    void clickOnTheShownRowLoadsItAgain();
    void reportPrintsWhatThePanelShows_data();
    void reportPrintsWhatThePanelShows();

private:
    std::unique_ptr<VexmarTool> newTool();
    CameraListWidget *list(VexmarTool *tool) const { return tool->findChild<CameraListWidget *>(); }
    QListView *view(VexmarTool *tool) const
    {
        return list(tool)->findChild<QListView *>(QStringLiteral("cameraListView"));
    }
    AdaptiveSBox *box(VexmarTool *tool, const char *name) const
    {
        return tool->findChild<AdaptiveSBox *>(QLatin1String(name));
    }
    void clickRow(VexmarTool *tool, int row);

    std::unique_ptr<ProgramFolder> m_folder;
    RecordedDialogs m_dialogs;
};

namespace {

// The keys a step presses, by name.
const QHash<QString, Qt::Key> &keysByName()
{
    static const QHash<QString, Qt::Key> keys = {
        {QStringLiteral("Down"), Qt::Key_Down},     {QStringLiteral("Up"), Qt::Key_Up},
        {QStringLiteral("Home"), Qt::Key_Home},     {QStringLiteral("End"), Qt::Key_End},
        {QStringLiteral("PageDown"), Qt::Key_PageDown}, {QStringLiteral("PageUp"), Qt::Key_PageUp}};
    return keys;
}

QString pdfText(const QString &pdf)
{
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    tool.waitForFinished(60000);
    return QString::fromUtf8(tool.readAllStandardOutput());
}

QString oneDecimal(double value)
{
    return QString::number(value, 'f', 1);
}

void sendMouse(QWidget *widget, QEvent::Type type, const QPoint &pos, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

void TstVexmarToolList::initTestCase()
{
    VexmarWidgetFixture::prepareTestCase();
    m_dialogs.install();
}

void TstVexmarToolList::init()
{
    m_folder.reset();
    m_folder.reset(new ProgramFolder(QStringLiteral("2")));
    m_dialogs.clear();
}

void TstVexmarToolList::cleanup()
{
    korrin::BaseDialog::setExecHandler(nullptr);
    m_folder.reset();
}

std::unique_ptr<VexmarTool> TstVexmarToolList::newTool()
{
    auto tool = std::make_unique<VexmarTool>();
    tool->resize(1280, 800);
    tool->show();
    QTest::qWait(20);
    return tool;
}

void TstVexmarToolList::clickRow(VexmarTool *tool, int row)
{
    QListView *rows = view(tool);
    rows->scrollTo(rows->model()->index(row, 0));
    const QRect rect = rows->visualRect(rows->model()->index(row, 0));
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
}

void TstVexmarToolList::keysLoadTheCameraTheyMoveTo_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QStringList>("steps");
    // -1: wherever the view's page step leads, past the start.
    QTest::addColumn<int>("expected");

    QTest::newRow("Down twice") << 0 << QStringList{"Down", "Down"} << 2;
    QTest::newRow("Down and back Up") << 0 << QStringList{"Down", "Up"} << 0;
    QTest::newRow("Up") << 3 << QStringList{"Up"} << 2;
    QTest::newRow("End") << 0 << QStringList{"End"} << 9;
    QTest::newRow("End, then Home") << 4 << QStringList{"End", "Home"} << 0;
    QTest::newRow("Page Down") << 0 << QStringList{"PageDown"} << -1;
    QTest::newRow("Page Down, Page Up") << 0 << QStringList{"PageDown", "PageUp"} << 0;
    QTest::newRow("Down past the end") << 8 << QStringList{"Down", "Down", "Down"} << 9;
    QTest::newRow("click, then Down") << 0 << QStringList{"click 5", "Down"} << 6;
    QTest::newRow("Down, then a click") << 0 << QStringList{"Down", "click 4"} << 4;
    QTest::newRow("drag over rows") << 0 << QStringList{"drag 0-3"} << 3;
}

// Ten cameras, each at its own distance. After a click on the start row and
// the steps, the panel, side view, preview and map hold the camera of the
// current row; a new installation height with "Save changes" changes that
// camera alone, and "Delete" deletes that camera alone.
void TstVexmarToolList::keysLoadTheCameraTheyMoveTo()
{
    QFETCH(int, start);
    QFETCH(QStringList, steps);
    QFETCH(int, expected);

    auto tool = newTool();
    auto *panel = tool->findChild<VexmarWidget *>();
    AdaptiveSBox *distance = box(tool.get(), "distanceSpinBox");
    AdaptiveSBox *height = box(tool.get(), "installationHeightSpinBox");
    for (int i = 0; i < 10; ++i) {
        distance->setShownValueAndNotify(20 + i);
        QTest::mouseClick(tool->findChild<QPushButton *>(QStringLiteral("addBtn")), Qt::LeftButton);
    }
    const QVector<CameraAndLensGroup> before = list(tool.get())->cameraAndLensGroups();
    QCOMPARE(before.size(), 10);

    clickRow(tool.get(), start);
    QListView *rows = view(tool.get());
    rows->setFocus();
    SignalRecorder panelSignals(panel);
    SignalRecorder listSignals(list(tool.get()));
    for (const QString &step : steps) {
        if (step.startsWith(QLatin1String("click "))) {
            clickRow(tool.get(), step.mid(6).toInt());
        } else if (step.startsWith(QLatin1String("drag "))) {
            const QStringList ends = step.mid(5).split(QLatin1Char('-'));
            const QPoint from = rows->visualRect(rows->model()->index(ends.at(0).toInt(), 0)).center();
            const QPoint to = rows->visualRect(rows->model()->index(ends.at(1).toInt(), 0)).center();
            sendMouse(rows->viewport(), QEvent::MouseButtonPress, from, Qt::LeftButton);
            sendMouse(rows->viewport(), QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
            sendMouse(rows->viewport(), QEvent::MouseMove, to, Qt::LeftButton);
            sendMouse(rows->viewport(), QEvent::MouseButtonRelease, to, Qt::NoButton);
        } else {
            QTest::keyClick(rows, keysByName().value(step));
        }
    }
    QCoreApplication::processEvents();
    const int current = rows->currentIndex().row();
    if (expected >= 0)
        QCOMPARE(current, expected);
    else
        QVERIFY2(current > start + 1, qPrintable(QString::number(current)));
    const CameraAndLensGroup &shown = before.at(current);

    // Panel, side view, preview and map follow.
    QCOMPARE(distance->metricValue(), double(shown.fieldOfViewParameter.objectDistance));
    QCOMPARE(tool->findChild<InstallViewWidget *>()->scene()->fieldOfViewParameter().objectDistance,
             shown.fieldOfViewParameter.objectDistance);
    QCOMPARE(panelSignals.last<CameraAndLensGroup>(QStringLiteral("signalSetPixelDensity")).id, shown.id);
    QCOMPARE(listSignals.last<CameraAndLensGroup>(QStringLiteral("signalShowCameraListItemPara")).id, shown.id);

    // The edit and "Save changes" change the camera shown, and no other.
    height->setShownValueAndNotify(7.7);
    QTest::mouseClick(tool->findChild<QPushButton *>(QStringLiteral("saveChangesBtn")), Qt::LeftButton);
    const QVector<CameraAndLensGroup> saved = list(tool.get())->cameraAndLensGroups();
    QCOMPARE(saved.size(), 10);
    for (int row = 0; row < saved.size(); ++row) {
        QCOMPARE(saved.at(row).id, before.at(row).id);
        const float expectedHeight = row == current ? 7.7f : before.at(row).installationParameter.height;
        QVERIFY2(qFuzzyCompare(saved.at(row).installationParameter.height, expectedHeight),
                 qPrintable(QStringLiteral("row %1: %2").arg(row).arg(saved.at(row).installationParameter.height)));
    }

    // "Delete" deletes the camera shown.
    QTest::mouseClick(list(tool.get())->findChild<QPushButton *>(QStringLiteral("deleteBtn")), Qt::LeftButton);
    QStringList left;
    for (const CameraAndLensGroup &group : list(tool.get())->cameraAndLensGroups())
        left << group.id;
    QStringList expectedLeft;
    for (const CameraAndLensGroup &group : before)
        expectedLeft << group.id;
    expectedLeft.removeAt(current);
    QCOMPARE(left, expectedLeft);
}

// A click on the row shown loads its stored values again, over an edit not
// saved; a click that moves to another row loads that row once.
void TstVexmarToolList::clickOnTheShownRowLoadsItAgain()
{
    auto tool = newTool();
    AdaptiveSBox *distance = box(tool.get(), "distanceSpinBox");
    for (int i = 0; i < 3; ++i) {
        distance->setShownValueAndNotify(30 + i);
        tool->findChild<VexmarWidget *>()->onAddCamera();
    }
    clickRow(tool.get(), 1);
    distance->setShownValueAndNotify(55);
    SignalRecorder listSignals(list(tool.get()));
    clickRow(tool.get(), 1);
    QCOMPARE(distance->metricValue(), 31.0);
    QCOMPARE(listSignals.count(), 1);
    clickRow(tool.get(), 2);
    QCOMPARE(distance->metricValue(), 32.0);
    QCOMPARE(listSignals.count(), 2);
}

void TstVexmarToolList::reportPrintsWhatThePanelShows_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("shape");
    QTest::newRow("common") << "VX-C2124" << int(CommonCamera);
    QTest::newRow("bolt") << "VX-B2160" << int(BoltCamera);
    QTest::newRow("fish-eye") << "VX-F2120" << int(FishEyeCamera);
    QTest::newRow("eagle-eye") << "VX-E2150" << int(EagleEyeCamera);
    QTest::newRow("thermal") << "VX-T25Z" << int(ThermalCamera);
    QTest::newRow("dome") << "VX-D2140" << int(DomeCamera);
}

// The camera shown before (the start camera, its width worked out at 23.4 m
// distance) leaves its values in boxes the next kind may hide. The report's
// row prints each value the panel shows, as the panel shows it, and leaves
// out every line whose box the panel hides for the kind; the camera's own
// catalogue texts stay.
void TstVexmarToolList::reportPrintsWhatThePanelShows()
{
    QFETCH(QString, model);
    QFETCH(int, shape);
    auto tool = newTool();
    auto *panel = tool->findChild<VexmarWidget *>();
    box(tool.get(), "distanceSpinBox")->setShownValueAndNotify(23.4);
    const QString earlierWidth = oneDecimal(box(tool.get(), "widthSpinBox")->metricValue());
    QVERIFY(earlierWidth != QLatin1String("0.0"));
    QVERIFY(chooseCamera(panel, model, shape));
    QTest::mouseClick(tool->findChild<QPushButton *>(QStringLiteral("addBtn")), Qt::LeftButton);
    const CameraAndLensGroup group = list(tool.get())->cameraAndLensGroups().value(0);
    QCOMPARE(group.cameraItem.model, model);

    const QString path = m_folder->filePath(QStringLiteral("kind.pdf"));
    m_dialogs.fileAnswers << path;
    tool->onExportCameraList();
    QCOMPARE(m_dialogs.messages, QStringList{QStringLiteral("Hint|Export report successfully!")});
    const QString text = pdfText(path);
    QVERIFY2(text.contains(model), qPrintable(text));

    // Each line against its box: printed with the box's value when the panel
    // shows the box, left out when it hides it.
    struct Line
    {
        const char *label;
        const char *box;
        const char *unit;
    };
    const Line lines[] = {{"Tilt: ", "cameraTiltSpinBox", ""},
                          {"Width: ", "widthSpinBox", "m"},
                          {"Distance: ", "distanceSpinBox", "m"},
                          {"Customized focus: ", "focalLengthSpinBox", "mm"},
                          {"Min. focusing distance: ", "minDistanceEdit", "m"}};
    for (const Line &line : lines) {
        auto *widget = panel->findChild<QWidget *>(QLatin1String(line.box));
        QVERIFY(widget);
        QString shown;
        if (auto *spin = qobject_cast<AdaptiveSBox *>(widget))
            shown = oneDecimal(spin->metricValue());
        else if (auto *plain = qobject_cast<QDoubleSpinBox *>(widget))
            shown = oneDecimal(plain->value());
        else
            shown = qobject_cast<AdaptiveEdit *>(widget)->text();
        const QString label = QLatin1String(line.label);
        if (widget->isVisibleTo(panel))
            QVERIFY2(text.contains(label + shown + QLatin1String(line.unit)), qPrintable(label + shown + "\n" + text));
        else
            QVERIFY2(!text.contains(label), qPrintable(label + "\n" + text));
    }
    // Both heights are always shown.
    QVERIFY(text.contains(QStringLiteral("Height: %1m").arg(oneDecimal(box(tool.get(), "installationHeightSpinBox")->metricValue()))));
    QVERIFY(text.contains(QStringLiteral("Height: %1m").arg(oneDecimal(box(tool.get(), "heightSpinBox")->metricValue()))));
    if (shape == FishEyeCamera)
        QVERIFY2(!text.contains(earlierWidth + QLatin1String("m")), qPrintable(text));
    // The camera's own catalogue texts, whether or not the panel shows them.
    QVERIFY(text.contains(QStringLiteral("Resolution: ") + group.cameraItem.resolution));
    QVERIFY(text.contains(QStringLiteral("Sensor size: ") + group.cameraItem.sensorSize));
    QCOMPARE(text.contains(QStringLiteral("Fire point size: ")), shape == ThermalCamera);
    QCOMPARE(text.contains(QStringLiteral("Lens Model: ")), shape == BoltCamera);
}

QTEST_MAIN(TstVexmarToolList)
#include "tst_vexmartool_list.moc"
