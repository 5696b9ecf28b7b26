// The input panel: its form and layouts, applying a camera, the records it
// collects and the start-up replay.

#include "SignalRecorder.h"
#include "VexmarWidgetFixture.h"

#include "AdaptiveEdit.h"
#include "LensListItem.h"
#include "VexmarWidget.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QtTest>

using namespace VexmarWidgetFixture;

namespace {

// Attaches a new recorder before asking the panel to replay its state, so only that replay is
// recorded. The record is argument 3 of signalCameraModelChanged. Because the replay reports the
// current state, tests call this after editing boxes and get the values those edits led to.
FieldOfViewParameter initialFieldOfView(Panel &panel)
{
    SignalRecorder recorder(panel.widget.get());
    panel.widget->emitInitialParameters();
    return recorder.last<FieldOfViewParameter>(QStringLiteral("signalCameraModelChanged"), 3);
}

// Works like initialFieldOfView, but returns the whole group carried by signalParaChangedToMap, so
// a test can check every number in it at once with allFinite.
CameraAndLensGroup initialGroup(Panel &panel)
{
    SignalRecorder recorder(panel.widget.get());
    panel.widget->emitInitialParameters();
    return recorder.last<CameraAndLensGroup>(QStringLiteral("signalParaChangedToMap"));
}

} // namespace

// QtTest runs these private slots one by one and pairs each test with the _data slot of the same
// name, running the test once per row. There are no fields: each test builds the panel it needs,
// so camera, box values and caps left by one row cannot reach the next. Most tests drive the panel
// through choose() or setShownValueAndNotify(), then check the boxes, the recorded signal order or
// the replayed records. Two of them call static functions of VexmarWidget without a panel.
class TstVexmarWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void startStateWithCatalogue_data();
    void startStateWithCatalogue();
    void startStateWithoutCatalogue_data();
    void startStateWithoutCatalogue();
    void cameraButtonFitsTheLeftColumn();
    void unitSuffixes_data();
    void unitSuffixes();
    void cameraPictureByLanguage_data();
    void cameraPictureByLanguage();

    void fittingLenses_data();
    void fittingLenses();
    void lensRowWidgetsMadeAsRowsComeIntoView();
    void layoutPerKind_data();
    void layoutPerKind();
    void applySignalOrder_data();
    void applySignalOrder();
    void fishEyeLowersObjectHeightInsideApply();
    void fishEyeCapLiftedByOtherKinds();
    void kindChangeResetsHeightAndDistance();
    void thermalLensChoice();
    void lensRanges_data();
    void lensRanges();
    void initialSignalOrder_data();
    void initialSignalOrder();

    void collectedDistances_data();
    void collectedDistances();
    void thermalDistancesIgnoreInstallation();
    void blindDistance_data();
    void blindDistance();
    void collectedFromTheBoxValues();
    void recordsStayFiniteForDegenerateLenses_data();
    void recordsStayFiniteForDegenerateLenses();
};

// QtTest calls this once, before the first data row of any test, so the shared preparation is in
// place when the first panel is built.
void TstVexmarWidget::initTestCase()
{
    prepareTestCase();
}

// The first camera of the catalogue is applied at start-up, so its kind decides the opening
// installation: 4 m high and 10 m away, or 10 m and 40 m for a thermal camera.
void TstVexmarWidget::startStateWithCatalogue_data()
{
    QTest::addColumn<int>("firstKind");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("distance");
    QTest::newRow("common first") << int(CommonCamera) << 4.0 << 10.0;
    QTest::newRow("thermal first") << int(ThermalCamera) << 10.0 << 40.0;
}

void TstVexmarWidget::startStateWithCatalogue()
{
    QFETCH(int, firstKind);
    QFETCH(double, height);
    QFETCH(double, distance);

    QVector<CameraItem> catalogue = cameras();
    // Brings the first camera of the wanted kind to the front and keeps the others in order. The
    // break matters: without it, later cameras of the same kind would be moved ahead of the one
    // just placed.
    for (int i = 0; i < catalogue.size(); ++i) {
        if (catalogue.at(i).shapeId == firstKind) {
            catalogue.move(i, 0);
            break;
        }
    }
    Panel panel(catalogue);
    QCOMPARE(panel.box("installationHeightSpinBox")->metricValue(), height);
    QCOMPARE(panel.box("distanceSpinBox")->metricValue(), distance);
    // The button carries the model of the applied camera, which shows that the first entry was
    // really chosen and not merely that the boxes hold matching defaults.
    QCOMPARE(panel.child<QPushButton>("selectCameraBtn")->text(), catalogue.first().model);
    QVERIFY(panel.lensList()->count() > 0);
}

// A catalogue that is absent and one that cannot be read must lead to the same state, so both rows
// share every expectation in the test.
void TstVexmarWidget::startStateWithoutCatalogue_data()
{
    QTest::addColumn<bool>("damagedFile");
    QTest::newRow("missing catalogue") << false;
    QTest::newRow("damaged catalogue") << true;
}

void TstVexmarWidget::startStateWithoutCatalogue()
{
    QFETCH(bool, damagedFile);
    // No camera to apply: the form keeps what it was built with.
    Panel panel(cameras(), lenses(),
                damagedFile ? Panel::DamagedCatalogue : Panel::WithoutCatalogue);

    QCOMPARE(panel.lensList()->count(), 0);
    // The button still shows its own object name, the text it has until a camera's model replaces
    // it.
    QCOMPARE(panel.child<QPushButton>("selectCameraBtn")->text(), QStringLiteral("selectCameraBtn"));
    QCOMPARE(panel.box("installationHeightSpinBox")->metricValue(), 4.0);
    QCOMPARE(panel.angleBox("cameraTiltSpinBox")->value(), 0.0);
    QCOMPARE(panel.box("distanceSpinBox")->metricValue(), 10.0);
    QCOMPARE(panel.box("heightSpinBox")->metricValue(), 2.0);
    QCOMPARE(panel.box("widthSpinBox")->metricValue(), 0.0);
    // No layout ran: the rows every layout hides are still as built.
    QVERIFY(panel.shows("sensorRatioCbx"));
    QVERIFY(panel.shows("targetHeightSpinBox"));
    QVERIFY(panel.shows("maxMaxDetectDisSpinBox"));
    QVERIFY(panel.shows("ThermalParaWidget"));
    QVERIFY(!panel.shows("lensModeCbx"));
    QVERIFY(!panel.shows("objectTypeCbx"));
    QVERIFY(!panel.shows("boundarySpinBox"));

    SignalRecorder recorder(panel.widget.get());
    panel.widget->emitInitialParameters();
    // Even with no camera the replay runs in full, so receivers get a group they can use: id
    // Default, number 0, an empty model, kind 0 and finite numbers throughout.
    QCOMPARE(recorder.names(), "signalCameraModelChanged" + kGroupSignals + "signalShowRatioImage");
    const CameraAndLensGroup group = recorder.last<CameraAndLensGroup>("signalSendCameraAndLensGroupInfo");
    QCOMPARE(group.id, QStringLiteral("Default"));
    QCOMPARE(group.groupNo, 0);
    QCOMPARE(group.cameraItem.model, QString());
    QCOMPARE(group.cameraItem.shapeId, 0);
    QVERIFY(allFinite(group));
    QCOMPARE(recorder.last<RationType>("signalShowRatioImage"), CommonRatio);
}

void TstVexmarWidget::cameraButtonFitsTheLeftColumn()
{
    // The panel lives in a 290-pixel column: a long model name is cut to what
    // the button shows instead of running past the column's edge.
    QVector<CameraItem> catalogue = cameras();
    catalogue[0].model = QStringLiteral("VX-C2120-Z-WITH-A-VERY-LONG-CATALOGUE-MODEL-NAME");
    Panel panel(catalogue);
    auto *button = panel.child<QPushButton>("selectCameraBtn");
    // The button's geometry is relative to its parent, so the corner is mapped into the panel's
    // coordinates before it is compared with the column width. Testing the button's own x would
    // miss any offset of the containers around it.
    QVERIFY(button->parentWidget()->mapTo(panel.widget.get(), button->geometry().topRight()).x() < 290);
    const QString text = button->text();
    // U+2026 is the single ellipsis character. Removing that one character must leave a true
    // prefix of the model, which proves the name was cut at its end and not in the middle.
    QVERIFY(text.endsWith(QChar(0x2026)));
    QVERIFY(catalogue.first().model.startsWith(text.chopped(1)));
    QVERIFY(button->fontMetrics().horizontalAdvance(text) < button->width());
}

// The focal length has its own unit, millimetres or inches, while all the other labels share the
// length unit, metres or feet. That is why each row carries two suffixes.
void TstVexmarWidget::unitSuffixes_data()
{
    QTest::addColumn<int>("measureSystem");
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("focal");
    QTest::newRow("metric") << int(Metric) << "(m):" << "(mm):";
    QTest::newRow("british") << int(British) << "(ft):" << "(in):";
}

void TstVexmarWidget::unitSuffixes()
{
    QFETCH(int, measureSystem);
    QFETCH(QString, length);
    QFETCH(QString, focal);

    // The folder is declared before the panel, so it is destroyed after it and the files stay
    // available for the panel's whole life. It is filled and activated before the panel is
    // constructed.
    CatalogueFixture::ProgramFolder folder;
    folder.writeCatalogue(CatalogueFixture::englishCatalogue(), cameras(), lenses());
    folder.activate();
    VexmarWidget panel;
    // The unit is set after construction, when the labels already have their translated text, so
    // this call has to append the suffix to labels that exist. The tooltips checked at the end
    // keep the text without it.
    panel.setMeasureSystem(MeasureSystem(measureSystem));

    const auto label = [&panel](const char *name) { return panel.findChild<QLabel *>(name); };
    QCOMPARE(label("focusLengthLabel")->text(), "Focal length" + focal);
    const QList<QPair<const char *, QString>> lengthLabels = {
        {"instalHeightLabel", "Installation Height"}, {"distanceLabel", "Distance"},
        {"heightLabel", "Height"},                    {"widthLabel", "Width"},
        {"targetHeightLabel", "target height"},       {"boundaryLabel", "Lower Boundary"},
        {"minDistanceLabel", "Min Distance"},         {"manMaxDisLabel", "Man max detection"},
        {"carMaxDetectDisLabel", "Car max detcetion"}};
    for (const auto &entry : lengthLabels)
        QCOMPARE(label(entry.first)->text(), entry.second + length);
    // Tooltips were taken before the unit was known.
    QCOMPARE(label("distanceLabel")->toolTip(), QStringLiteral("Distance"));
    QCOMPARE(label("focusLengthLabel")->toolTip(), QStringLiteral("Focal length"));
}

// The language setting picks the picture folder: "1" leads to the red picture in Pic_CN and "0" to
// the blue one in IPC.
void TstVexmarWidget::cameraPictureByLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QColor>("shown");
    QTest::newRow("Chinese") << "1" << QColor(Qt::red);
    QTest::newRow("English") << "0" << QColor(Qt::blue);
}

void TstVexmarWidget::cameraPictureByLanguage()
{
    QFETCH(QString, language);
    QFETCH(QColor, shown);

    QVector<CameraItem> catalogue = cameras();
    // Both folders get a picture under this same name, so the colour alone tells which folder was
    // read.
    catalogue[0].cameraPic = QStringLiteral("common_a");
    // The callback reports through this flag because a QVERIFY inside the lambda would return from
    // the lambda only, and the test would carry on. The flag is captured by reference and checked
    // once the panel has been built.
    bool prepared = true;
    const auto prepare = [&](CatalogueFixture::ProgramFolder &folder) {
        // The language is the one thing that differs between the rows. The catalogue is the
        // Chinese one in both, so the result cannot come from the catalogue's language.
        prepared = folder.writeSetup(language)
                   && folder.writeCatalogue(CatalogueFixture::chineseCatalogue(), catalogue, lenses());
        const QList<QPair<QString, QColor>> pictures = {{"Pic_CN", Qt::red}, {"IPC", Qt::blue}};
        for (const auto &picture : pictures) {
            QImage image(8, 8, QImage::Format_RGB32);
            image.fill(picture.second);
            const QString subfolder = "Picture/CameraPic/" + picture.first;
            prepared = prepared && QDir(folder.path()).mkpath(subfolder)
                       && image.save(folder.filePath(subfolder + "/common_a.png"));
        }
    };
    Panel panel(catalogue, lenses(), Panel::WithCatalogue, prepare);
    QVERIFY(prepared);
    auto *label = panel.child<QLabel>("label");
    QCOMPARE(label->grab().toImage().pixelColor(25, 25), shown);

    // A camera without a picture file leaves the last picture in place.
    QVERIFY(panel.choose(QStringLiteral("Dome F"), DomeCamera));
    QCOMPARE(label->grab().toImage().pixelColor(25, 25), shown);
}

// The list is split at semicolons, and each part adds the lenses with that id, in list order. An
// empty or non-numeric part counts as id 0: "2;;2" gives B, Zero, B when a lens 0 exists, and B, B
// when none does. Repeats are kept, and an id shared by two lenses yields both.
void TstVexmarWidget::fittingLenses_data()
{
    QTest::addColumn<QString>("supportiveLens");
    QTest::addColumn<bool>("withLensZero");
    QTest::addColumn<QStringList>("models");

    QTest::newRow("listed twice, empty part between") << "2;;2" << true
                                                      << QStringList{"B", "Zero", "B"};
    QTest::newRow("empty part, no lens 0") << "2;;2" << false << QStringList{"B", "B"};
    QTest::newRow("list order, not catalogue order") << "3;1" << false << QStringList{"C", "A"};
    QTest::newRow("every lens of a shared id") << "4" << false << QStringList{"D1", "D2"};
    QTest::newRow("not a number reads as 0") << "x;1" << true << QStringList{"Zero", "A"};
    QTest::newRow("nothing listed") << "" << false << QStringList{};
}

void TstVexmarWidget::fittingLenses()
{
    QFETCH(QString, supportiveLens);
    QFETCH(bool, withLensZero);
    QFETCH(QStringList, models);

    // These lenses differ in id and model only, so comparing the model names is enough to identify
    // what was found and in which order.
    const auto fixed4 = [](int id, const char *model) {
        return lens(id, QString::fromLatin1(model), 4, 4, 90, 90, 50, 50);
    };
    QVector<LensItem> catalogue = {fixed4(1, "A"), fixed4(2, "B"), fixed4(3, "C"), fixed4(4, "D1"),
                                   fixed4(4, "D2")};
    if (withLensZero)
        catalogue << fixed4(0, "Zero");
    QStringList found;
    for (const LensItem &fitting : VexmarWidget::supportiveLenses(supportiveLens, catalogue))
        found << fitting.model;
    QCOMPARE(found, models);
}

// A bolt camera with many lenses: only the rows in view get their widgets,
// the rest as the list scrolls, and every row still answers its own lens.
void TstVexmarWidget::lensRowWidgetsMadeAsRowsComeIntoView()
{
    // The ids 100 to 399 are added after the fixture's own lenses, and the new camera lists
    // exactly these, which gives 300 rows. Row n therefore belongs to lens 100 + n, so row 299
    // must answer "Many 399".
    QVector<LensItem> catalogue = VexmarWidgetFixture::lenses();
    QStringList ids;
    for (int id = 100; id < 400; ++id) {
        catalogue << lens(id, QStringLiteral("Many %1").arg(id), 4, 8, 80, 40, 45, 22);
        ids << QString::number(id);
    }
    QVector<CameraItem> cameras = VexmarWidgetFixture::cameras();
    cameras << VexmarWidgetFixture::camera(20, QStringLiteral("Many"), BoltCamera, 1920, 1080,
                                           ids.join(';'), 2.9f);
    Panel panel(cameras, catalogue);
    panel.widget->show();
    // Which rows are in view depends on the real size of the list, so the window has to be on
    // screen before the camera is chosen.
    QVERIFY(QTest::qWaitForWindowExposed(panel.widget.get()));
    QVERIFY(panel.choose(QStringLiteral("Many"), BoltCamera));
    QListWidget *list = panel.lensList();
    QCOMPARE(list->count(), 300);

    // Returns an empty model for a row that has no widget yet, which lets one helper check both
    // the rows that were made and those that were not.
    const auto rowModel = [list](int row) {
        auto *rowWidget = qobject_cast<LensListItem *>(list->itemWidget(list->item(row)));
        return rowWidget ? rowWidget->lensItem().model : QString();
    };
    QCOMPARE(rowModel(0), QStringLiteral("Many 100"));
    QVERIFY(rowModel(299).isEmpty());
    const int made = panel.widget->findChildren<LensListItem *>().size();
    // The bound is loose on purpose: the number of visible rows varies with style and font, but it
    // must stay far below 300.
    QVERIFY(made > 0 && made < 50);

    list->scrollToBottom();
    QCOMPARE(rowModel(299), QStringLiteral("Many 399"));
    // Making row 250 current must apply its lens. The focal length box then shows 4.0, the short
    // end of that lens's range of 4 to 8 mm.
    list->setCurrentRow(250);
    QCOMPARE(panel.box("focalLengthSpinBox")->metricValue(), 4.0);

    // Picking another camera leaves no row widget of the earlier one behind.
    QVERIFY(panel.choose(QStringLiteral("Bolt B"), BoltCamera));
    // Objects released with deleteLater() live until their deferred delete event is handled.
    // Sending those events here removes them before the count, which would otherwise still include
    // the earlier camera's row widgets.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(panel.widget->findChildren<LensListItem *>().size(), list->count());
}

// Each kind differs from the common layout in a few rows: bolt adds the lens strip, fish-eye drops
// tilt and width, and thermal adds the minimum distance and its own panel but drops the sensor
// format. Kind 9 has no layout of its own and must look like the common one.
void TstVexmarWidget::layoutPerKind_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("tiltRow");
    QTest::addColumn<bool>("widthRow");
    QTest::addColumn<bool>("minDistanceRow");
    QTest::addColumn<bool>("thermalPanel");
    QTest::addColumn<bool>("sensorFormatRow");
    QTest::addColumn<bool>("lensStrip");

    QTest::newRow("common") << "Common A" << int(CommonCamera) << true << true << false << false << true << false;
    QTest::newRow("bolt") << "Bolt B" << int(BoltCamera) << true << true << false << false << true << true;
    QTest::newRow("fish-eye") << "Fish C" << int(FishEyeCamera) << false << false << false << false << true << false;
    QTest::newRow("eagle-eye") << "Eagle D" << int(EagleEyeCamera) << true << true << false << false << true << false;
    QTest::newRow("thermal") << "Thermal E" << int(ThermalCamera) << true << true << true << true << false << false;
    QTest::newRow("dome") << "Dome F" << int(DomeCamera) << true << true << false << false << true << false;
    QTest::newRow("kind 9") << "Odd G" << 9 << true << true << false << false << true << false;
}

void TstVexmarWidget::layoutPerKind()
{
    QFETCH(QString, model);
    QFETCH(int, kind);
    QFETCH(bool, tiltRow);
    QFETCH(bool, widthRow);
    QFETCH(bool, minDistanceRow);
    QFETCH(bool, thermalPanel);
    QFETCH(bool, sensorFormatRow);
    QFETCH(bool, lensStrip);

    Panel panel;
    // Through a thermal camera first, so that every row has been shown once.
    QVERIFY(panel.choose(QStringLiteral("Thermal E"), ThermalCamera));
    QVERIFY(panel.choose(model, kind));

    QCOMPARE(panel.shows("cameraTiltLabel"), tiltRow);
    QCOMPARE(panel.shows("cameraTiltSpinBox"), tiltRow);
    QCOMPARE(panel.shows("widthLabel"), widthRow);
    QCOMPARE(panel.shows("widthSpinBox"), widthRow);
    QCOMPARE(panel.shows("minDistanceLabel"), minDistanceRow);
    QCOMPARE(panel.shows("minDistanceEdit"), minDistanceRow);
    QCOMPARE(panel.shows("ThermalParaWidget"), thermalPanel);
    QCOMPARE(panel.shows("sensorFormatEdit"), sensorFormatRow);
    QCOMPARE(panel.shows("lensListWidget"), lensStrip);
    QCOMPARE(panel.shows("lensModelLabel"), lensStrip);

    // Rows that no layout ever shows.
    for (const char *hidden : {"sensorRtioLabel", "sensorRatioCbx", "targetHeightLabel",
                               "targetHeightSpinBox", "manMaxDisLabel", "maxMaxDetectDisSpinBox",
                               "carMaxDetectDisLabel", "carMaxDetectDisSpinBox", "lensModeCbx",
                               "objectTypeCbx", "boundarySpinBox", "boundaryLabel"})
        QVERIFY2(!panel.shows(hidden), hidden);
    // The vertical field of view and the object width are outputs of the calculation, so their
    // boxes stay disabled for every kind in the table.
    QVERIFY(!panel.child("vFovSpinBox")->isEnabled());
    QVERIFY(!panel.child("widthSpinBox")->isEnabled());
}

// A ratio of 0 means that no ratio image is shown, so there is nothing to compare, and a
// closeDensityVisible of -1 means that the signal is not sent at all. Fish-eye hides the ratio
// image and turns close density off; thermal sends the sensor ratio in place of the density
// signal.
void TstVexmarWidget::applySignalOrder_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("ratio");
    QTest::addColumn<int>("closeDensityVisible");

    const QStringList common = QStringList{"signalShowRatioImage", "signalSetClosePixelDensityVisible"}
                               + kGroupSignals + "signalCameraModelChanged";
    QTest::newRow("common") << "Common A" << int(CommonCamera) << common << int(CommonRatio) << 1;
    QTest::newRow("bolt") << "Bolt B" << int(BoltCamera) << common << int(CommonRatio) << 1;
    QTest::newRow("eagle-eye") << "Eagle D" << int(EagleEyeCamera) << common << int(CommonRatio) << 1;
    QTest::newRow("dome") << "Dome F" << int(DomeCamera) << common << int(CommonRatio) << 1;
    QTest::newRow("kind 9") << "Odd G" << 9 << common << int(CommonRatio) << 1;
    QTest::newRow("fish-eye")
        << "Fish C" << int(FishEyeCamera)
        << (QStringList{"signalHideRatioImage", "signalSetClosePixelDensityVisible"} + kGroupSignals
            + "signalCameraModelChanged")
        << 0 << 0;
    QTest::newRow("thermal")
        << "Thermal E" << int(ThermalCamera)
        << (QStringList{"signalShowRatioImage", "signalSetSensorRatio"} + kGroupSignals
            + "signalCameraModelChanged")
        << int(ThermalRatio) << -1;
}

void TstVexmarWidget::applySignalOrder()
{
    QFETCH(QString, model);
    QFETCH(int, kind);
    QFETCH(QStringList, expected);
    QFETCH(int, ratio);
    QFETCH(int, closeDensityVisible);

    Panel panel;
    // The recorder is attached after the panel has applied its first camera, so the list holds the
    // signals of this one choice and nothing from start-up.
    SignalRecorder recorder(panel.widget.get());
    QVERIFY(panel.choose(model, kind));
    // The whole list is compared, so an extra or repeated recomputation fails just as a wrong
    // order does. The camera signal comes last, after the group signals.
    QCOMPARE(recorder.names(), expected);
    if (ratio)
        QCOMPARE(int(recorder.last<RationType>("signalShowRatioImage")), ratio);
    if (closeDensityVisible >= 0)
        QCOMPARE(recorder.last<bool>("signalSetClosePixelDensityVisible"), closeDensityVisible == 1);
    if (kind == ThermalCamera) {
        // Fraction is registered by name only, as the main window does.
        const QVariant sent = recorder.entries("signalSetSensorRatio").last().arguments.at(0);
        QCOMPARE(sent.userType(), QMetaType::type("Fraction"));
        // The cast does no checking of its own, so the type id has to be compared first; reading
        // another type through this pointer would be undefined behaviour.
        const Fraction ratioOfSensor = *static_cast<const Fraction *>(sent.constData());
        QCOMPARE(ratioOfSensor.numerator, 5);
        QCOMPARE(ratioOfSensor.denominator, 4);
    }
    const CameraItem applied = recorder.last<CameraItem>("signalCameraModelChanged");
    QCOMPARE(applied.model, model);

    // Once applied, an edit recomputes exactly once.
    recorder.clear();
    panel.box("distanceSpinBox")->setShownValueAndNotify(12);
    QCOMPARE(recorder.names(), kGroupSignals + "signalDistanceChanged");
}

void TstVexmarWidget::fishEyeLowersObjectHeightInsideApply()
{
    Panel panel;
    // With the camera at 1.5 m the object's 2 m is still accepted, because the common camera puts
    // no such cap on it. Choosing the fish-eye then brings the cap in and forces the height down
    // during the apply.
    panel.box("installationHeightSpinBox")->setShownValueAndNotify(1.5);
    QCOMPARE(panel.box("heightSpinBox")->metricValue(), 2.0);

    SignalRecorder recorder(panel.widget.get());
    QVERIFY(panel.choose(QStringLiteral("Fish C"), FishEyeCamera));
    // The object-height recomputation runs inside the apply, and nothing the
    // apply writes afterwards starts another one.
    QCOMPARE(recorder.names(),
             QStringList{"signalHideRatioImage"} + kGroupSignals + "signalObjectHeightChanged"
                 + "signalSetClosePixelDensityVisible" + kGroupSignals + "signalCameraModelChanged");
    QCOMPARE(panel.box("heightSpinBox")->metricValue(), 1.5);
    QCOMPARE(panel.box("heightSpinBox")->maximum(), 1.5);

    // The nested recomputation must not leave the input connections doubled.
    const QList<QPair<const char *, double>> edits = {{"distanceSpinBox", 12},
                                                      {"heightSpinBox", 1.2},
                                                      {"installationHeightSpinBox", 2.5}};
    for (const auto &edit : edits) {
        recorder.clear();
        panel.box(edit.first)->setShownValueAndNotify(edit.second);
        QCOMPARE(recorder.count("signalParaChangedToMap"), 1);
        // Four signals in all: the group signals and the one that belongs to the edited box. A
        // doubled connection would raise this number.
        QCOMPARE(recorder.count(), 4);
    }
}

// For a fish-eye camera the object may be no taller than the installation height, here 3 m. The
// cap sits on the box itself, so the next camera has to restore the 100 m maximum; otherwise the 8
// m entered below would be cut to 3.
void TstVexmarWidget::fishEyeCapLiftedByOtherKinds()
{
    const QList<QPair<QString, int>> others = {{"Common A", CommonCamera},
                                               {"Bolt B", BoltCamera},
                                               {"Thermal E", ThermalCamera}};
    for (const auto &other : others) {
        // A new panel for each kind makes sure that every one of them lifts the cap itself,
        // instead of profiting from the kind tested before it.
        Panel panel;
        panel.box("installationHeightSpinBox")->setShownValueAndNotify(3);
        QVERIFY(panel.choose(QStringLiteral("Fish C"), FishEyeCamera));
        QCOMPARE(panel.box("heightSpinBox")->maximum(), 3.0);

        QVERIFY(panel.choose(other.first, other.second));
        QCOMPARE(panel.box("heightSpinBox")->maximum(), 100.0);
        panel.box("heightSpinBox")->setShownValueAndNotify(8);
        QCOMPARE(panel.box("heightSpinBox")->value(), 8.0);
    }
}

// Only a step into or out of the thermal kind resets the installation. The values 6 m and 25 m
// differ from both sets of defaults, 4 and 10 as well as 10 and 40, so a kept value cannot be
// mistaken for a reset one.
void TstVexmarWidget::kindChangeResetsHeightAndDistance()
{
    Panel panel;
    panel.box("installationHeightSpinBox")->setShownValueAndNotify(6);
    panel.box("distanceSpinBox")->setShownValueAndNotify(25);

    // Non-thermal to non-thermal keeps the installation.
    QVERIFY(panel.choose(QStringLiteral("Dome F"), DomeCamera));
    QCOMPARE(panel.box("installationHeightSpinBox")->metricValue(), 6.0);
    QCOMPARE(panel.box("distanceSpinBox")->metricValue(), 25.0);

    QVERIFY(panel.choose(QStringLiteral("Thermal E"), ThermalCamera));
    QCOMPARE(panel.box("installationHeightSpinBox")->metricValue(), 10.0);
    QCOMPARE(panel.box("distanceSpinBox")->metricValue(), 40.0);

    QVERIFY(panel.choose(QStringLiteral("Bolt B"), BoltCamera));
    QCOMPARE(panel.box("installationHeightSpinBox")->metricValue(), 4.0);
    QCOMPARE(panel.box("distanceSpinBox")->metricValue(), 10.0);
}

void TstVexmarWidget::thermalLensChoice()
{
    Panel panel;
    SignalRecorder recorder(panel.widget.get());
    QVERIFY(panel.choose(QStringLiteral("Thermal E"), ThermalCamera));
    // The thermal lens becomes current although the visible lens comes first.
    QCOMPARE(panel.lensList()->count(), 2);
    QCOMPARE(panel.lensList()->currentRow(), 1);
    const CustomizedLensItem lens = recorder.last<CustomizedLensItem>("signalCameraModelChanged", 2);
    QCOMPARE(lens.lensModel, QStringLiteral("T25 Thermal Lens"));
    QCOMPARE(lens.customizedFocalLength, 25.f);
    QCOMPARE(panel.child<AdaptiveEdit>("minDistanceEdit")->text(), QStringLiteral("5.0"));

    // With one fitting lens, that lens is used without making its row current.
    QVector<CameraItem> single = cameras();
    // The camera is placed first in the catalogue, so the panel applies it during construction and
    // no choose() is needed.
    single[0] = camera(10, QStringLiteral("Thermal Single"), ThermalCamera, 640, 512,
                       QStringLiteral("6"), 17);
    Panel onlyOne(single);
    QCOMPARE(onlyOne.lensList()->count(), 1);
    // Row -1 means that no row is current, yet the focal length is 25 mm. The lens must therefore
    // be applied directly, not as a result of a row selection.
    QCOMPARE(onlyOne.lensList()->currentRow(), -1);
    QCOMPARE(onlyOne.box("focalLengthSpinBox")->metricValue(), 25.0);
}

// A difference of 0.00005 mm between the two focal lengths still counts as a fixed lens and locks
// the boxes, while 0.001 mm makes it a zoom. Bolt cameras stay editable even with a fixed lens and
// get wide limits, 200 mm and 179 degrees, instead of those of the lens.
void TstVexmarWidget::lensRanges_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<float>("minFocal");
    QTest::addColumn<float>("maxFocal");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<double>("focalMaximum");
    QTest::addColumn<double>("hFovMaximum");

    QTest::newRow("common, 4.0 to 4.00005 is fixed") << int(CommonCamera) << 4.f << 4.00005f << false << 4.00005 << 90.0;
    QTest::newRow("common, 4.0 to 4.001 is a zoom") << int(CommonCamera) << 4.f << 4.001f << true << 4.001 << 90.0;
    QTest::newRow("common zoom") << int(CommonCamera) << 2.8f << 12.f << true << 12.0 << 90.0;
    QTest::newRow("bolt zoom") << int(BoltCamera) << 2.8f << 12.f << true << 200.0 << 179.0;
    QTest::newRow("bolt fixed") << int(BoltCamera) << 4.f << 4.f << true << 200.0 << 179.0;
}

void TstVexmarWidget::lensRanges()
{
    QFETCH(int, kind);
    QFETCH(float, minFocal);
    QFETCH(float, maxFocal);
    QFETCH(bool, enabled);
    QFETCH(double, focalMaximum);
    QFETCH(double, hFovMaximum);

    const LensItem only = lens(1, QStringLiteral("Lens"), minFocal, maxFocal, 90, 30, 50, 17);
    // The catalogue holds this one camera and this one lens, so the ranges found in the boxes can
    // come from nowhere else.
    Panel panel({camera(1, QStringLiteral("Camera"), kind, 1920, 1080, QStringLiteral("1"), 2.9f)},
                {only});
    AdaptiveSBox *focal = panel.box("focalLengthSpinBox");
    QDoubleSpinBox *hFov = panel.angleBox("hFovSpinBox");
    QCOMPARE(focal->isEnabled(), enabled);
    QCOMPARE(hFov->isEnabled(), enabled);
    // The maximum is compared after rounding to one decimal, so 4.00005 and 4.001 are both
    // expected as 4.0. For those two rows the enabled state is what tells them apart.
    QCOMPARE(focal->maximum(), std::round(focalMaximum * 10) / 10);
    QCOMPARE(hFov->maximum(), hFovMaximum);
    QCOMPARE(focal->metricValue(), double(minFocal));
    QVERIFY(!panel.child("vFovSpinBox")->isEnabled());
    if (kind == BoltCamera) {
        QCOMPARE(panel.angleBox("vFovSpinBox")->maximum(), 179.0);
        QCOMPARE(panel.angleBox("vFovSpinBox")->minimum(), 1.0);
        // Never down to 0 degrees, where the focal length would become infinite.
        QVERIFY(hFov->minimum() > 0);
    } else {
        QCOMPARE(hFov->minimum(), 30.0);
    }
}

// The fish-eye row expects the common ratio here, although applying such a camera hides the ratio
// image: the replay sends signalShowRatioImage for each of these kinds.
void TstVexmarWidget::initialSignalOrder_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("ratio");
    QTest::newRow("common") << "Common A" << int(CommonCamera) << int(CommonRatio);
    QTest::newRow("fish-eye") << "Fish C" << int(FishEyeCamera) << int(CommonRatio);
    QTest::newRow("thermal") << "Thermal E" << int(ThermalCamera) << int(ThermalRatio);
}

void TstVexmarWidget::initialSignalOrder()
{
    QFETCH(QString, model);
    QFETCH(int, kind);
    QFETCH(int, ratio);

    Panel panel;
    QVERIFY(panel.choose(model, kind));
    SignalRecorder recorder(panel.widget.get());
    panel.widget->emitInitialParameters();
    // The replay sends the camera signal first and the group signals after it, the reverse of the
    // order during an apply. Receivers that depend on either order would break if the two were
    // made alike.
    QCOMPARE(recorder.names(), "signalCameraModelChanged" + kGroupSignals + "signalShowRatioImage");
    QCOMPARE(int(recorder.last<RationType>("signalShowRatioImage")), ratio);
    // Every group signal must carry the same default group with the chosen camera, whichever of
    // them a receiver listens to.
    for (const QString &name : kGroupSignals) {
        const CameraAndLensGroup group = recorder.last<CameraAndLensGroup>(name);
        QCOMPARE(group.id, QStringLiteral("Default"));
        QCOMPARE(group.groupNo, 0);
        QCOMPARE(group.cameraItem.model, model);
    }
}

// Common: 1080 / (2 tan 15) is 2015.3, and dividing by 30, 250 and 500 pixels per metre gives the
// three distances. Bolt: 4 mm / 2.9 um / 30 is a slant range of 45.977 m, and sqrt(45.977² - 3²)
// is 45.879 m on the ground. At 500 the range of 2.76 m is shorter than the 3 m height, hence 0.
// Eagle-eye: the radius is 0.4 times 6 m.
void TstVexmarWidget::collectedDistances_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("objectHeight");
    QTest::addColumn<QVector<float>>("expected"); // D30, D250, D500, D30', D250', D500', radius

    QTest::newRow("common: 1080 px, vFov 30")
        << "Common A" << int(CommonCamera) << 4.0 << 2.0
        << QVector<float>{67.177f, 8.0612f, 4.0306f, 0, 0, 0, 0};
    // Thirty of 1920 pixels over 180 degrees span pi / 64. The top metre of a 1.7 m object lies
    // 1.3 to 2.3 m below the camera and fills that angle where d / (d² + 1.3 * 2.3) = tan(pi /
    // 64), so at 0.148 m and 20.2075 m. For 250 and 500 pixels the equation has no real solution,
    // and -1 is the result.
    QTest::newRow("fish-eye: 3 m, 1920 px, object 1.7 m")
        << "Fish C" << int(FishEyeCamera) << 3.0 << 1.7
        << QVector<float>{0.14796f, -1, -1, 20.2075f, -1, -1, 0};
    QTest::newRow("bolt: 2.9 um, 4 mm, 3 m")
        << "Bolt B" << int(BoltCamera) << 3.0 << 2.0
        << QVector<float>{45.879f, 4.6303f, 0, 0, 0, 0, 0};
    QTest::newRow("eagle-eye at 6 m")
        << "Eagle D" << int(EagleEyeCamera) << 6.0 << 2.0
        << QVector<float>{-1, -1, -1, 0, 0, 0, 2.4f};
}

void TstVexmarWidget::collectedDistances()
{
    QFETCH(QString, model);
    QFETCH(int, kind);
    QFETCH(double, height);
    QFETCH(double, objectHeight);
    QFETCH(QVector<float>, expected);

    Panel panel;
    QVERIFY(panel.choose(model, kind));
    // The installation height goes in before the object height because it caps the latter for a
    // fish-eye camera.
    panel.box("installationHeightSpinBox")->setShownValueAndNotify(height);
    panel.box("heightSpinBox")->setShownValueAndNotify(objectHeight);

    const FieldOfViewParameter f = initialFieldOfView(panel);
    const float actual[] = {f.detectionMaxDistance,  f.recognitionMaxDistance,
                            f.identificationMaxDistance, f.detectionMaxDistance2,
                            f.recognitionMaxDistance2, f.identificationMaxDistance2,
                            f.eagleEyeBlindRadius};
    for (int i = 0; i < expected.size(); ++i) {
        // A negative entry means "do not check" for most kinds, but for a fish-eye camera -1 is a
        // real result, no such distance, and has to be compared.
        if (expected.at(i) < 0 && kind != FishEyeCamera)
            continue; // not fixed by this row
        QVERIFY2(qAbs(actual[i] - expected.at(i)) < 0.01f,
                 qPrintable(QStringLiteral("value %1: %2 instead of %3").arg(i).arg(actual[i]).arg(expected.at(i))));
    }
    // The minimum focusing distance belongs to the thermal layout, and none of these rows is
    // thermal, so it must be 0.
    QCOMPARE(f.minFocusingDistance, 0.f);
    QCOMPARE(f.objectHeight, float(objectHeight));
}

void TstVexmarWidget::thermalDistancesIgnoreInstallation()
{
    Panel panel;
    QVERIFY(panel.choose(QStringLiteral("Thermal E"), ThermalCamera));
    const FieldOfViewParameter before = initialFieldOfView(panel);
    // 25 mm at 17 um: a man of 0.75 m covers 1.5, 6 and 12 pixels.
    QVERIFY(qAbs(before.detectionMaxDistance - 735.29f) < 0.01f);
    // The focal length over the pixel size times the width of the man is 25 / 0.017 * 0.75 =
    // 1102.94. Divided by 1.5, 6 and 12 pixels it gives 735.29, 183.82 and 91.91 m.
    QVERIFY(qAbs(before.recognitionMaxDistance - 183.82f) < 0.01f);
    QVERIFY(qAbs(before.identificationMaxDistance - 91.91f) < 0.01f);
    QVERIFY(before.firePointMaxDistance > 0); // the thermal panel's values travel too

    panel.box("installationHeightSpinBox")->setShownValueAndNotify(25);
    panel.box("distanceSpinBox")->setShownValueAndNotify(90);
    const FieldOfViewParameter after = initialFieldOfView(panel);
    // Exact comparison is right here: neither height nor distance enters the formula, so the same
    // inputs must give the same floats.
    QCOMPARE(after.detectionMaxDistance, before.detectionMaxDistance);
    QCOMPARE(after.recognitionMaxDistance, before.recognitionMaxDistance);
    QCOMPARE(after.identificationMaxDistance, before.identificationMaxDistance);
}

// The lower edge of the view points down by the tilt plus half the vertical field of view. At 20
// and 40 degrees that is 40, and 6 / tan 40 is 7.1505 m. From 90 degrees on, the ground below the
// camera is in view and the result is 0; at 0 or less the edge does not meet the ground, and the
// limit of 25 is returned.
void TstVexmarWidget::blindDistance_data()
{
    QTest::addColumn<float>("tilt");
    QTest::addColumn<float>("verticalFov");
    QTest::addColumn<float>("expected");

    QTest::newRow("tilt 20, vFov 40 at 6 m") << 20.f << 40.f << 7.1505f;
    QTest::newRow("straight down") << 90.f << 40.f << 0.f;
    QTest::newRow("beyond the vertical") << 120.f << 40.f << 0.f;
    QTest::newRow("lower edge past the vertical") << 80.f << 30.f << 0.f;
    QTest::newRow("lower edge along the horizon") << -20.f << 40.f << 25.f;
    QTest::newRow("lower edge above the horizon") << -30.f << 20.f << 25.f;
    QTest::newRow("no field of view, level") << 0.f << 0.f << 25.f;
}

void TstVexmarWidget::blindDistance()
{
    QFETCH(float, tilt);
    QFETCH(float, verticalFov);
    QFETCH(float, expected);
    const float blind = VexmarWidget::blindDistance(6, tilt, verticalFov, 25);
    QVERIFY2(qAbs(blind - expected) < 0.001f, qPrintable(QString::number(blind)));
    // Past 90 degrees the tangent turns negative, so the plain quotient would be a negative
    // distance. This guards against that for every row.
    QVERIFY(blind >= 0);
}

void TstVexmarWidget::collectedFromTheBoxValues()
{
    // The boxes hold doubles; float copies of 6.3 m, 38.3 degrees or 0.3 m
    // shift these results by a float step.
    Panel panel;
    panel.box("installationHeightSpinBox")->setShownValueAndNotify(6.3);
    // The tilt follows from the new height: the top of the 2 m object, 10 m away, lies atan(4.3 /
    // 10) = 23.27 degrees down, and half the field of view adds 15, which makes 38.3 after
    // rounding. The blind distance must use this rounded value from the box.
    QCOMPARE(panel.angleBox("cameraTiltSpinBox")->value(), 38.3);
    QCOMPARE(panel.angleBox("vFovSpinBox")->value(), 30.0);
    const float blind = initialFieldOfView(panel).blindDistance;
    // 6.3 / tan(38.3 + 30 / 2 degrees)
    QVERIFY2(blind == 4.69587517f, qPrintable(QString::number(blind, 'g', 9)));

    QVERIFY(panel.choose(QStringLiteral("Eagle D"), EagleEyeCamera));
    panel.box("installationHeightSpinBox")->setShownValueAndNotify(0.3);
    const float radius = initialFieldOfView(panel).eagleEyeBlindRadius;
    QVERIFY2(radius == float(0.3 * 0.4), qPrintable(QString::number(radius, 'g', 9)));
}

void TstVexmarWidget::recordsStayFiniteForDegenerateLenses_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("vPixel");
    QTest::addColumn<float>("pixelSize");
    // Without pixels and pixel size, every kind has to cope with zero divisors. The extra fish-eye
    // row has real pixels but still no field of view, a mix that the loop does not produce.
    for (int kind = 1; kind <= 6; ++kind)
        QTest::addRow("kind %d", kind) << kind << 0 << 0.f;
    QTest::newRow("fish-eye with pixels") << int(FishEyeCamera) << 1920 << 2.9f;
}

void TstVexmarWidget::recordsStayFiniteForDegenerateLenses()
{
    QFETCH(int, kind);
    QFETCH(int, vPixel);
    QFETCH(float, pixelSize);

    // A lens row with nothing but zeros: every field of view is 0.
    const LensItem zero = CatalogueFixture::lens(1, QStringLiteral("Zero"), 0, 0);
    // vPixel is passed for both sides of the resolution, so a row with 0 has no pixels in either
    // direction.
    Panel panel({camera(1, QStringLiteral("Degenerate"), kind, vPixel, vPixel, QStringLiteral("1"), pixelSize)},
                {zero});
    QVERIFY(allFinite(initialGroup(panel)));

    SignalRecorder recorder(panel.widget.get());
    // The edits push the formulas to their edges one after another: zero distance and zero height
    // can lead to 0 / 0, and a camera angle of 90 degrees is where the tangent has its pole. Each
    // group sent on the way is checked, not just the final state.
    panel.box("distanceSpinBox")->setShownValueAndNotify(0);
    panel.box("installationHeightSpinBox")->setShownValueAndNotify(0);
    panel.widget->onObjectWidthChangedInView(0);
    panel.widget->onCameraAngleChangedInView(90);
    for (const SignalRecorder::Entry &entry : recorder.entries(QStringLiteral("signalParaChangedToMap")))
        QVERIFY(allFinite(entry.arguments.at(0).value<CameraAndLensGroup>()));
    // A last replay checks the state that remains after all the edits, in addition to the groups
    // sent while they were made.
    QVERIFY(allFinite(initialGroup(panel)));
}

QTEST_MAIN(TstVexmarWidget)
#include "tst_vexmarwidget.moc"
