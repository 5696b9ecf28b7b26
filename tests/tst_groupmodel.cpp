/*
 * Checks a table model that turns camera-and-lens groups into rows of display texts and machine
 * values. group() builds one fixed group, and the row tests vary only its camera kind. Each test
 * makes its own model, so no state passes between them. The unit set on the model decides the
 * texts of rows added afterwards, so a test of unit texts sets the unit before it adds a group.
 * Custom roles are read beside the texts because the two can differ.
 */
#include "CameraAndLensGroupModel.h"
#include "ModelRecords.h"

#include <QBrush>
#include <QtTest>

using namespace ModelRecords;

namespace {

// Counted on from Qt::UserRole, the first role number Qt leaves to applications. They must match
// the roles the model answers to.
const int A = Qt::UserRole + 1;
const int B = Qt::UserRole + 2;
const int C = Qt::UserRole + 3;

// The numbers show how each column formats: 93.4567 keeps its four decimals, a field of 30 gets
// none, and a height of 4 becomes "4.0".
CameraAndLensGroup group(int shapeId = CommonCamera)
{
    CameraAndLensGroup g;
    g.id = "{group}";
    g.groupNo = 3;
    g.cameraItem = camera(4, "IPC-D(2.8)", shapeId, "1", "2688*1520");
    // Independent of shapeId: it stays 2 for every camera kind, and the picture column must return
    // it separately.
    g.cameraItem.cameraType = 2;
    g.lensItem.customizedFocalLength = 2.8f;
    g.lensItem.customizedHorizontalFov = 93.4567f;
    g.lensItem.customizedVerticalFov = 30;
    g.installationParameter.height = 4;
    g.installationParameter.tilt = 12.5f;
    g.fieldOfViewParameter.objectDistance = 10;
    g.fieldOfViewParameter.objectHeight = 1.7f;
    g.fieldOfViewParameter.objectWidth = 12.3f;
    return g;
}

} // namespace

class TstGroupModel : public QObject
{
    Q_OBJECT

private slots:
    void headers();
    void rowTexts_data();
    void rowTexts();
    void kindTextAndPictureData_data();
    void kindTextAndPictureData();
    void unitSwitchKeepsRowsAdded();
};

void TstGroupModel::headers()
{
    CameraAndLensGroupModel model;
    const QStringList titles = {"Picture", "Model", "Shape", "Sensor Size", "Resolution",
                                "Focus length", "Horizontal Fov(degree)", "Vertical Fov(degree)",
                                "Installation Height", "Tilt", "Distance", "Object Height",
                                "Object Width", "Far Pixel Density"};
    QCOMPARE(model.columnCount(), 14);
    QCOMPARE(model.rowCount(), 0);
    // A new model reports Metric, yet its titles carry no unit. They gain one with the first
    // setMeasureSystem() call, even though that call sets Metric again, so it must not be skipped
    // as unchanged.
    QCOMPARE(model.measureSystem(), Metric);
    for (int column = 0; column < 14; ++column) {
        QCOMPARE(header(model, column), titles.at(column));
        QCOMPARE(model.headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).toInt(),
                 int(Qt::AlignLeft | Qt::AlignVCenter));
    }

    model.setMeasureSystem(Metric);
    QCOMPARE(header(model, 5), QString("Focus length(mm)"));
    QCOMPARE(header(model, 8), QString("Installation Height(m)"));
    QCOMPARE(header(model, 10), QString("Distance(m)"));
    QCOMPARE(header(model, 11), QString("Object Height(m)"));
    QCOMPARE(header(model, 12), QString("Object Width(m)"));
    // Tilt is an angle, so its title stays bare while the lengths around it get a unit.
    QCOMPARE(header(model, 9), QString("Tilt"));

    model.setMeasureSystem(British);
    // Repeating the unit must not add a second suffix to a title.
    model.setMeasureSystem(British);
    QCOMPARE(model.measureSystem(), British);
    QCOMPARE(header(model, 5), QString("Focus length(in)"));
    QCOMPARE(header(model, 8), QString("Installation Height(ft)"));
    QCOMPARE(header(model, 12), QString("Object Width(ft)"));
}

void TstGroupModel::rowTexts_data()
{
    // The enums travel as int because QFETCH needs exactly the type named in addColumn().
    QTest::addColumn<int>("shapeId");
    QTest::addColumn<int>("measureSystem");
    QTest::addColumn<QStringList>("texts");

    // Columns 5 to 12: focal length, two angles, height, tilt, distance,
    // object height and width.
    QTest::newRow("metric") << int(CommonCamera) << int(Metric)
                            << QStringList({"2.8", "93.4567", "30", "4.0", "12.5", "10.0", "1.7",
                                            "12.3"});
    // Two conversions are at work: 2.8 mm / 25.4 = 0.110 gives "0.11" inches, and 4 m * 3.28084 =
    // 13.12 gives "13.1" feet. The angles and the tilt stay in degrees.
    QTest::newRow("british") << int(CommonCamera) << int(British)
                             << QStringList({"0.11", "93.4567", "30", "13.1", "12.5", "32.8", "5.6",
                                             "40.4"});
    // No tilt and no width: the panel works out neither for a fish-eye camera.
    QTest::newRow("fish-eye") << int(FishEyeCamera) << int(Metric)
                              << QStringList({"2.8", "93.4567", "30", "4.0", "", "10.0", "1.7", ""});
}

void TstGroupModel::rowTexts()
{
    QFETCH(int, shapeId);
    QFETCH(int, measureSystem);
    QFETCH(QStringList, texts);

    CameraAndLensGroupModel model;
    // Must come before the add, since a row's texts are made in the unit in force at that moment.
    model.setMeasureSystem(MeasureSystem(measureSystem));
    model.addCameraAndLensGroup(group(shapeId));
    QCOMPARE(model.rowCount(), 1);

    QCOMPARE(text(model, 0, 0), QString());
    QCOMPARE(text(model, 0, 1), QString("IPC-D(2.8)"));
    QCOMPARE(text(model, 0, 3), QString("1/2.8\""));
    QCOMPARE(text(model, 0, 4), QString("2688*1520"));
    for (int column = 5; column <= 12; ++column)
        QCOMPARE(text(model, 0, column), texts.at(column - 5));
    QCOMPARE(text(model, 0, 13), QString());

    // The machine values stay metric.
    QCOMPARE(model.index(0, 5).data(A).toFloat(), 2.8f);
    QCOMPARE(model.index(0, 8).data(A).toFloat(), 4.0f);
    QCOMPARE(model.index(0, 10).data(A).toFloat(), 10.0f);
    QCOMPARE(model.index(0, 11).data(A).toFloat(), 1.7f);
    // For a fish-eye camera the width is an invalid variant, not 0, so a missing width can be told
    // from a real one.
    QCOMPARE(model.index(0, 12).data(A).isValid(), shapeId != FishEyeCamera);
    if (shapeId != FishEyeCamera)
        QCOMPARE(model.index(0, 12).data(A).toFloat(), 12.3f);
    // Columns 0 and 2 are left out because they do hold a value under this role, which
    // kindTextAndPictureData() checks.
    for (int column : {1, 3, 4, 6, 7, 9, 13})
        QVERIFY(!model.index(0, column).data(A).isValid());

    for (int column = 0; column < 14; ++column) {
        const QBrush brush = model.index(0, column).data(Qt::ForegroundRole).value<QBrush>();
        QCOMPARE(brush.color(), QColor("#666666"));
        // A cell without a brush would yield a default QBrush, whose style is Qt::NoBrush, so this
        // shows that a brush was really set.
        QCOMPARE(brush.style(), Qt::SolidPattern);
    }
}

void TstGroupModel::kindTextAndPictureData_data()
{
    QTest::addColumn<int>("shapeId");
    QTest::addColumn<QString>("kindText");

    QTest::newRow("common") << 1 << "Common Camera";
    QTest::newRow("bolt") << 2 << "Bolt Camera";
    QTest::newRow("fish eye") << 3 << "Fish Eye Camera";
    QTest::newRow("eagle eye") << 4 << "Eagle Eye Camera";
    QTest::newRow("thermal") << 5 << "Thermal Camera";
    // Kinds 6 and 0 have no text of their own and fall back to the common one.
    QTest::newRow("dome") << 6 << "Common Camera";
    QTest::newRow("kind 0") << 0 << "Common Camera";
}

void TstGroupModel::kindTextAndPictureData()
{
    QFETCH(int, shapeId);
    QFETCH(QString, kindText);

    CameraAndLensGroupModel model;
    model.addCameraAndLensGroup(group(shapeId));
    QCOMPARE(text(model, 0, 2), kindText);
    // The value keeps what the text loses: kind 6 reads "Common Camera" but still returns 6.
    QCOMPARE(model.index(0, 2).data(A).toInt(), shapeId);
    // The picture delegate needs the real kind, also where the text is generic.
    QCOMPARE(model.index(0, 0).data(A).toString(), QString("pic4"));
    QCOMPARE(model.index(0, 0).data(B).toInt(), shapeId);
    QCOMPARE(model.index(0, 0).data(C).toInt(), 2);
}

void TstGroupModel::unitSwitchKeepsRowsAdded()
{
    CameraAndLensGroupModel model;
    model.setMeasureSystem(Metric);
    model.addCameraAndLensGroup(group());
    // Switching between the two adds changes the titles but not the texts already in row 0. The
    // same 4 m height therefore reads "4.0" in row 0 and "13.1" in row 1, under a title in feet.
    model.setMeasureSystem(British);
    model.addCameraAndLensGroup(group());

    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(text(model, 0, 8), QString("4.0"));
    QCOMPARE(text(model, 1, 8), QString("13.1"));
    QCOMPARE(text(model, 0, 5), QString("2.8"));
    QCOMPARE(text(model, 1, 5), QString("0.11"));
    QCOMPARE(header(model, 8), QString("Installation Height(ft)"));
}

QTEST_MAIN(TstGroupModel)
#include "tst_groupmodel.moc"
