/*
 * Checks a camera table model through the texts it shows and the raw values it keeps behind them.
 * A typical test builds its own CameraInfoModel, fills it with a few hand-made cameras and lenses
 * through setCameraAndLensItems, then reads cells by row and column. Many tests then switch to
 * British units and back, to prove that the shown texts follow the unit system while the stored
 * numbers stay in millimetres and metres. The tests share no model, so one can run without the
 * others. The last test differs: it loads a built catalogue through the DatabaseManager singleton
 * and also puts the filter proxy on top of the model.
 */
#include "CameraInfoModel.h"
#include "DatabaseManager.h"
#include "ModelRecords.h"
#include "MorvaneFunctions.h"
#include "MutilColumnFilterProxyModel.h"

#include <QBrush>
#include <QFileInfo>
#include <QtTest>

using namespace ModelRecords;

namespace {

// Role numbers for the values behind a cell; they must equal the roles the model fills. Their
// meaning depends on the column: in column 6, A and B hold the two ends of the focal range, while
// in column 1 A holds the stored name and B the name without its lens text.
const int A = Qt::UserRole + 1;
const int B = Qt::UserRole + 2;
const int C = Qt::UserRole + 3;

// Takes a snapshot of the shown texts, so that a whole row can be compared before and after a unit
// switch with one QCOMPARE.
QStringList rowTexts(const CameraInfoModel &model, int row)
{
    QStringList texts;
    for (int column = 0; column < model.columnCount(); ++column)
        texts << text(model, row, column);
    return texts;
}

// Columns 6 to 14 of a row: the cells a camera kind may leave empty.
bool lensColumnsEmpty(const CameraInfoModel &model, int row)
{
    // Both ends are included: 6 is the focus, 7 and 8 the fields of view, 9 to 14 the six
    // distances.
    for (int column = 6; column <= 14; ++column) {
        const QModelIndex index = model.index(row, column);
        // An empty text is not enough. A number left in role A or B would still reach code that
        // reads the roles, so the roles must be invalid too.
        if (!index.data().toString().isEmpty() || index.data(A).isValid()
            || index.data(B).isValid())
            return false;
    }
    return true;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot whose name ends in
// _data is not a test itself: it supplies the rows for the slot of the same name without that
// ending, which then runs once for each row.
class TstCameraInfoModel : public QObject
{
    Q_OBJECT

private slots:
    void headers();
    void headerUnitsFollowSwitch();
    void sameModelNamesAreNumbered();
    void fixedLensRendersInBothUnits();
    void zoomLensRendersInBothUnits();
    void thermalDistances();
    void thermalWithThermalAndVisibleLens();
    void thermalWithoutThermalLens();
    void boltCameraHasNoLensColumns();
    void cameraWithoutKnownLens_data();
    void cameraWithoutKnownLens();
    void kindAndTypeTexts_data();
    void kindAndTypeTexts();
    void lensListAndRoles();
    void descriptionToolTip_data();
    void descriptionToolTip();
    void formatNumber_data();
    void formatNumber();
    void everyCellIsGrey();
    void refillReplacesRows();
    void sortByShownTexts();
    void sampleCatalogue();
};

// Fixes the column order, which the rest of the tests rely on when they address cells by number. A
// column that is moved or inserted must be changed here and in those tests.
void TstCameraInfoModel::headers()
{
    CameraInfoModel model;
    const QStringList titles = {"Picture", "Model", "Shape", "Camera type", "Sensor size",
                                "Resolution", "Focus", "Horizontal Fov(degree)",
                                "Vertical Fov(degree)", "Max detect distance(Man)",
                                "Max recognition distance(Man)",
                                "Max identification distance(Man)", "Max detect distance(Car)",
                                "Max recognition distance(Car)",
                                "Max identification distance(Car)", "Camera description",
                                "Support Lens", "Visible Light channel"};
    QCOMPARE(model.columnCount(), 18);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.measureSystem(), Metric);
    for (int column = 0; column < 18; ++column) {
        QCOMPARE(header(model, column), titles.at(column));
        QCOMPARE(model.headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).toInt(),
                 int(Qt::AlignLeft | Qt::AlignVCenter));
    }

    // The second call must not stack a suffix: column 6 has to read "Focus(mm)", not
    // "Focus(mm)(mm)". Column 7 carries its own "(degree)" and takes no length unit.
    model.setHeaderUnit(Metric);
    model.setHeaderUnit(Metric);
    QCOMPARE(header(model, 6), QString("Focus(mm)"));
    QCOMPARE(header(model, 9), QString("Max detect distance(Man)(m)"));
    QCOMPARE(header(model, 14), QString("Max identification distance(Car)(m)"));
    QCOMPARE(header(model, 7), QString("Horizontal Fov(degree)"));

    // Another unit replaces the old suffix instead of following it: millimetres become inches for
    // the focus and metres become feet for the distances.
    model.setHeaderUnit(British);
    QCOMPARE(header(model, 6), QString("Focus(in)"));
    QCOMPARE(header(model, 12), QString("Max detect distance(Car)(ft)"));
    // The suffix only labels: the rows still render in the stored system.
    QCOMPARE(model.measureSystem(), Metric);
}

void TstCameraInfoModel::headerUnitsFollowSwitch()
{
    CameraInfoModel model;
    model.setHeaderUnit(Metric);
    // Unlike setHeaderUnit, this call changes the stored system, and it also rewrites suffixes
    // that are already there.
    model.changeMeasureSystem(British);
    QCOMPARE(header(model, 6), QString("Focus(in)"));
    QCOMPARE(header(model, 10), QString("Max recognition distance(Man)(ft)"));
    QCOMPARE(model.measureSystem(), British);

    // Asking for the system already in force must leave the headers as they are.
    model.changeMeasureSystem(British);
    QCOMPARE(header(model, 6), QString("Focus(in)"));

    model.changeMeasureSystem(Metric);
    QCOMPARE(header(model, 6), QString("Focus(mm)"));
    QCOMPARE(header(model, 13), QString("Max recognition distance(Car)(m)"));

    // Headers without a suffix stay as they are.
    CameraInfoModel plain;
    plain.changeMeasureSystem(British);
    QCOMPARE(header(plain, 6), QString("Focus"));
    QCOMPARE(header(plain, 9), QString("Max detect distance(Man)"));
}

void TstCameraInfoModel::sameModelNamesAreNumbered()
{
    CameraInfoModel model;
    // Cameras 1 and 3 share the name "X" but support different lenses, so the lens list in column
    // 16 tells which row received which number.
    model.setCameraAndLensItems({camera(1, "X", 1, "1"), camera(2, "Y", 1, "1"),
                                 camera(3, "X", 1, "2")},
                                {lens(1, "L1", 4, 4), lens(2, "L2", 6, 6)});
    QCOMPARE(model.rowCount(), 3);

    const int first = findRow(model, 1, "X(1)");
    const int second = findRow(model, 1, "X(2)");
    // Both rows must be found before they are used as indexes. QVERIFY leaves the test on failure,
    // so the lines below never run with a negative row.
    QVERIFY(first >= 0 && second >= 0);
    // X(1) is the one that comes later in the catalogue.
    QCOMPARE(model.index(first, 16).data(A).toString(), QString("2"));
    QCOMPARE(model.index(second, 16).data(A).toString(), QString("1"));
    // The number is only part of the shown text. Role A keeps the stored name, so both rows still
    // answer to "X".
    QCOMPARE(model.index(first, 1).data(A).toString(), QString("X"));
    QCOMPARE(model.index(second, 1).data(A).toString(), QString("X"));

    const int single = findRow(model, 1, "Y");
    QVERIFY(single >= 0);
    QCOMPARE(model.index(single, 1).data(A).toString(), QString("Y"));
}

void TstCameraInfoModel::fixedLensRendersInBothUnits()
{
    CameraInfoModel model;
    // Equal focal lengths at both ends mark a fixed lens: cells show one number instead of a range
    // such as "4.0-4.0", and the same holds for the two fields of view.
    model.setCameraAndLensItems({camera(1, "IPC-B2(4.0)", 1, "1")},
                                {lens(1, "L4", 4, 4, 87.5, 87.5, 46.2, 46.2)});
    // The unit goes inside the parentheses of the shown name only. Role A keeps the name as
    // stored, and role B drops the parentheses with their content.
    QCOMPARE(text(model, 0, 1), QString("IPC-B2(4.0mm)"));
    QCOMPARE(model.index(0, 1).data(A).toString(), QString("IPC-B2(4.0)"));
    QCOMPARE(model.index(0, 1).data(B).toString(), QString("IPC-B2"));
    QCOMPARE(text(model, 0, 6), QString("4.0"));
    QCOMPARE(model.index(0, 6).data(A).toFloat(), 4.0f);
    QCOMPARE(model.index(0, 6).data(B).toFloat(), 4.0f);
    QCOMPARE(text(model, 0, 7), QString("87.5"));
    QCOMPARE(text(model, 0, 8), QString("46.2"));

    model.changeMeasureSystem(British);
    // 4 mm / 25.4 = 0.157, shown as 0.16. Inches get two decimals and millimetres one.
    QCOMPARE(text(model, 0, 1), QString("IPC-B2(0.16in)"));
    QCOMPARE(text(model, 0, 6), QString("0.16"));
    // The role stays in millimetres. If it were converted as well, each switch would start from an
    // already converted number, and code comparing focal lengths would depend on the unit shown.
    QCOMPARE(model.index(0, 6).data(A).toFloat(), 4.0f);
    QCOMPARE(text(model, 0, 7), QString("87.5"));

    model.changeMeasureSystem(Metric);
    QCOMPARE(text(model, 0, 1), QString("IPC-B2(4.0mm)"));
    QCOMPARE(text(model, 0, 6), QString("4.0"));

    // Rows built while British units are in force start in inches.
    model.changeMeasureSystem(British);
    model.setCameraAndLensItems({camera(1, "IPC-B2(4.0)", 1, "1")}, {lens(1, "L4", 4, 4)});
    QCOMPARE(text(model, 0, 1), QString("IPC-B2(0.16in)"));
    QCOMPARE(text(model, 0, 6), QString("0.16"));
}

void TstCameraInfoModel::zoomLensRendersInBothUnits()
{
    CameraInfoModel model;
    // The fields of view are given with the wide end first, 100.5 at 2.8 mm and 28.3 at 12 mm, but
    // the cells must show the smaller number first.
    model.setCameraAndLensItems({camera(1, "VF(2.8-12.0) IR", 4, "1")},
                                {lens(1, "Zoom", 2.8f, 12, 100.5f, 28.3f, 53.2f, 16.1f)});
    QCOMPARE(text(model, 0, 1), QString("VF(2.8-12.0mm) IR"));
    QCOMPARE(model.index(0, 1).data(B).toString(), QString("VF IR"));
    QCOMPARE(text(model, 0, 6), QString("2.8-12.0"));
    QCOMPARE(model.index(0, 6).data(A).toFloat(), 2.8f);
    QCOMPARE(model.index(0, 6).data(B).toFloat(), 12.0f);
    QCOMPARE(text(model, 0, 7), QString("28.3-100.5"));
    QCOMPARE(text(model, 0, 8), QString("16.1-53.2"));

    model.changeMeasureSystem(British);
    // 2.8 / 25.4 = 0.110 and 12 / 25.4 = 0.472, which gives "0.11-0.47".
    QCOMPARE(text(model, 0, 6), QString("0.11-0.47"));
    // The lens text moves to the end of the name once rendered again.
    QCOMPARE(text(model, 0, 1), QString("VF IR(0.11-0.47in)"));
    QCOMPARE(text(model, 0, 7), QString("28.3-100.5"));

    model.changeMeasureSystem(Metric);
    QCOMPARE(text(model, 0, 6), QString("2.8-12.0"));
    // Going back to metric does not restore the first text: " IR" now stands before the lens text
    // and stays there.
    QCOMPARE(text(model, 0, 1), QString("VF IR(2.8-12.0mm)"));
}

void TstCameraInfoModel::thermalDistances()
{
    // The pixel size enters the distances: 25 * 1000 / 17 / 2 = 735.294 for detecting a man.
    // Recognition is a quarter of the detection distance and identification an eighth, for the man
    // and for the car alike.
    CameraItem thermal = camera(1, "TH-25", ThermalCamera, "1");
    thermal.pixelSize = 17;
    thermal.description = "not shown";
    CameraInfoModel model;
    model.setCameraAndLensItems({thermal}, {lens(1, "Any lens", 25, 25, 24.8f, 24.8f, 18.6f, 18.6f)});

    const QStringList metric = {"735.3", "183.8", "91.9", "2254.9", "563.7", "281.9"};
    // Feet are taken from the unrounded metres: 735.294 * 3.28084 = 2412.4. Starting from the
    // shown 735.3 could change the last digit.
    const QStringList british = {"2412.4", "603.1", "301.5", "7398.0", "1849.5", "924.7"};
    const QList<float> metres = {735.294f, 183.824f, 91.912f, 2254.902f, 563.725f, 281.863f};

    // One supported lens counts whatever its name.
    QCOMPARE(text(model, 0, 6), QString("25.0"));
    QCOMPARE(text(model, 0, 7), QString("24.8"));
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(text(model, 0, 9 + i), metric.at(i));
        // The role holds more digits than the text, hence the comparison with a tolerance of 0.01
        // instead of an exact one.
        QVERIFY(qAbs(model.index(0, 9 + i).data(A).toFloat() - metres.at(i)) < 0.01f);
    }
    // A thermal row leaves the description cell empty although the item has a description.
    QCOMPARE(text(model, 0, 15), QString());
    QCOMPARE(model.index(0, 16).data(A).toString(), QString("1"));
    // For a thermal camera column 16 keeps only the raw list of ids. The joined lens names and the
    // lens vector, which other rows carry in roles B and C, are absent.
    QVERIFY(!model.index(0, 16).data(B).isValid());
    QVERIFY(!model.index(0, 16).data(C).isValid());

    model.changeMeasureSystem(British);
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(text(model, 0, 9 + i), british.at(i));
        // Compared with the same metres as before the switch: only the texts turn into feet.
        QVERIFY(qAbs(model.index(0, 9 + i).data(A).toFloat() - metres.at(i)) < 0.01f);
    }
    QCOMPARE(text(model, 0, 6), QString("0.98"));

    model.changeMeasureSystem(Metric);
    for (int i = 0; i < 6; ++i)
        QCOMPARE(text(model, 0, 9 + i), metric.at(i));
}

void TstCameraInfoModel::thermalWithThermalAndVisibleLens()
{
    // With two lenses the names decide: "Thermal Lens" fills columns 6 to 14, and "Common Lens"
    // supplies the focal length in column 17.
    CameraItem thermal = camera(1, "TB(4.0-8.0)", ThermalCamera, "2;1");
    thermal.pixelSize = 17;
    thermal.resolution2 = "2688*1520";
    CameraInfoModel model;
    // The visible lens comes first: the distances must still come from the
    // thermal lens, the model name's lens text from the first lens.
    model.setCameraAndLensItems({thermal},
                                {lens(1, "T25 Thermal Lens", 25, 25, 24.8f, 24.8f, 18.6f, 18.6f),
                                 lens(2, "V Common Lens", 4, 8, 80, 40, 45, 22)});

    QCOMPARE(text(model, 0, 1), QString("TB(4.0-8.0mm)"));
    QCOMPARE(text(model, 0, 6), QString("25.0"));
    // The type is checked on its own because toFloat() would also convert a double or a numeric
    // string without complaint.
    QCOMPARE(model.index(0, 6).data(A).userType(), int(QMetaType::Float));
    QCOMPARE(model.index(0, 6).data(A).toFloat(), 25.0f);
    QCOMPARE(model.index(0, 6).data(B).toFloat(), 25.0f);
    QCOMPARE(text(model, 0, 7), QString("24.8"));
    QCOMPARE(text(model, 0, 9), QString("735.3"));
    QCOMPARE(text(model, 0, 17), QString("Resolution: 2688*1520\nFocus: 4.0 - 8.0mm"));
    QCOMPARE(model.index(0, 17).data(A).toFloat(), 4.0f);
    QCOMPARE(model.index(0, 17).data(B).toFloat(), 8.0f);
    QCOMPARE(model.index(0, 17).data(C).toString(), QString("2688*1520"));

    model.changeMeasureSystem(British);
    QCOMPARE(text(model, 0, 6), QString("0.98"));
    QCOMPARE(text(model, 0, 9), QString("2412.4"));
    // Column 17 has two forms. Filling the row writes "4.0 - 8.0mm", while a unit switch writes
    // "0.16-0.31(in)", and back in metric "4.0-8.0(mm)". The roles behind the text are the same
    // for both.
    QCOMPARE(text(model, 0, 17), QString("Resolution: 2688*1520\nFocus: 0.16-0.31(in)"));
    QCOMPARE(text(model, 0, 1), QString("TB(0.16-0.31in)"));

    model.changeMeasureSystem(Metric);
    QCOMPARE(text(model, 0, 17), QString("Resolution: 2688*1520\nFocus: 4.0-8.0(mm)"));
    QCOMPARE(text(model, 0, 1), QString("TB(4.0-8.0mm)"));

    // A thermal zoom lens follows the zoom rendering; a fixed visible lens
    // gives a single focal length; the last visible lens wins.
    thermal.supportiveLens = "3;2;4";
    // The model is metric again at this point, so the new row starts with the form used when
    // filling.
    model.setCameraAndLensItems({thermal},
                                {lens(3, "T Thermal Lens", 25, 75, 24, 8, 18, 6),
                                 lens(2, "V Common Lens", 4, 8),
                                 lens(4, "W Common Lens", 6, 6)});
    QCOMPARE(text(model, 0, 6), QString("25.0-75.0"));
    QCOMPARE(text(model, 0, 7), QString("8.0-24.0"));
    // The long end of the zoom sets the distance: 75 * 1000 / 17 / 2 = 2205.9. The short end, 25
    // mm, would give 735.3.
    QCOMPARE(text(model, 0, 9), QString("2205.9"));
    QCOMPARE(text(model, 0, 17), QString("Resolution: 2688*1520\nFocus: 6.0mm"));
    model.changeMeasureSystem(British);
    QCOMPARE(text(model, 0, 17), QString("Resolution: 2688*1520\nFocus: 0.24(in)"));
}

void TstCameraInfoModel::thermalWithoutThermalLens()
{
    // Two lenses, neither named as a thermal or a common one. The rule that a single lens counts
    // whatever its name does not apply, so no lens is chosen.
    CameraItem thermal = camera(1, "TN", ThermalCamera, "1;2");
    thermal.pixelSize = 17;
    thermal.resolution2 = "1920*1080";
    CameraInfoModel model;
    model.setCameraAndLensItems({thermal}, {lens(1, "A Lens", 25, 25), lens(2, "B Lens", 8, 8)});

    QVERIFY(lensColumnsEmpty(model, 0));
    QCOMPARE(text(model, 0, 17), QString());
    QCOMPARE(model.index(0, 17).data(A).toFloat(), 0.0f);
    // The second resolution stays available in role C even though the cell shows no text, because
    // it comes from the camera and not from a lens.
    QCOMPARE(model.index(0, 17).data(C).toString(), QString("1920*1080"));

    model.changeMeasureSystem(British);
    QVERIFY(lensColumnsEmpty(model, 0));
    QCOMPARE(text(model, 0, 17), QString());
}

void TstCameraInfoModel::boltCameraHasNoLensColumns()
{
    CameraInfoModel model;
    // Both lenses are known, so the empty cells follow from the camera kind and not from a failed
    // lookup. The "(4.0)" in the name is treated as plain text and gets no unit.
    model.setCameraAndLensItems({camera(1, "Bolt(4.0)", BoltCamera, "1;2")},
                                {lens(1, "L4", 4, 4), lens(2, "L8", 8, 12)});
    const QStringList before = rowTexts(model, 0);
    QCOMPARE(text(model, 0, 1), QString("Bolt(4.0)"));
    QCOMPARE(model.index(0, 1).data(B).toString(), QString("Bolt(4.0)"));
    QVERIFY(lensColumnsEmpty(model, 0));
    QCOMPARE(model.index(0, 16).data(B).toString(), QString("L4\nL8"));

    model.changeMeasureSystem(British);
    // Nothing in the row depends on the unit system, so the whole row must come through the switch
    // unchanged.
    QCOMPARE(rowTexts(model, 0), before);
}

void TstCameraInfoModel::cameraWithoutKnownLens_data()
{
    // The names and types given here must match the QFETCH calls in the test, and the values of
    // each row follow the order of these columns.
    QTest::addColumn<int>("shapeId");
    QTest::addColumn<QString>("supportiveLens");

    QTest::newRow("common, unknown id") << 1 << "99";
    QTest::newRow("common, empty list") << 1 << "";
    QTest::newRow("dome, unknown ids") << 6 << "98;99";
    QTest::newRow("fish eye, empty list") << 3 << "";
    QTest::newRow("thermal, empty list") << 5 << "";
    QTest::newRow("bolt, unknown id") << 2 << "99";
}

void TstCameraInfoModel::cameraWithoutKnownLens()
{
    QFETCH(int, shapeId);
    QFETCH(QString, supportiveLens);

    // The name contains "(4.0)", but without a known lens it gets no unit and role B keeps it
    // whole. The only lens in the catalogue has id 1, which none of the rows ask for.
    CameraItem orphan = camera(1, "Orphan(4.0)", shapeId, supportiveLens);
    orphan.pixelSize = 17;
    CameraInfoModel model;
    model.setCameraAndLensItems({orphan}, {lens(1, "L4", 4, 4)});

    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(text(model, 0, 1), QString("Orphan(4.0)"));
    QCOMPARE(model.index(0, 1).data(B).toString(), QString("Orphan(4.0)"));
    QVERIFY(lensColumnsEmpty(model, 0));
    // The list is kept as it was given, even when its ids lead to no lens.
    QCOMPARE(model.index(0, 16).data(A).toString(), supportiveLens);

    model.changeMeasureSystem(British);
    QCOMPARE(text(model, 0, 1), QString("Orphan(4.0)"));
    QVERIFY(lensColumnsEmpty(model, 0));
}

void TstCameraInfoModel::kindAndTypeTexts_data()
{
    QTest::addColumn<int>("shapeId");
    QTest::addColumn<int>("cameraType");
    QTest::addColumn<QString>("kindText");
    QTest::addColumn<QString>("typeText");

    QTest::newRow("common") << 1 << 1 << "Common Camera" << "IPC";
    QTest::newRow("bolt") << 2 << 1 << "Bolt Camera" << "IPC";
    QTest::newRow("fish eye") << 3 << 0 << "Fish Eye Camera" << "Analog Camera";
    QTest::newRow("eagle eye") << 4 << 1 << "Eagle Eye Camera" << "IPC";
    QTest::newRow("thermal") << 5 << 2 << "Thermal Camera" << "Analog Camera";
    // Shape ids without a text of their own, here 6 and 0, read as "Common Camera". In the type
    // column 1 gives "IPC", while 0 and 2 both give "Analog Camera".
    QTest::newRow("dome") << 6 << 1 << "Common Camera" << "IPC";
    QTest::newRow("kind 0") << 0 << 1 << "Common Camera" << "IPC";
}

void TstCameraInfoModel::kindAndTypeTexts()
{
    QFETCH(int, shapeId);
    QFETCH(int, cameraType);
    QFETCH(QString, kindText);
    QFETCH(QString, typeText);

    CameraItem item = camera(7, "K", shapeId, "1", "2560*1440");
    item.cameraType = cameraType;
    CameraInfoModel model;
    model.setCameraAndLensItems({item}, {lens(1, "L", 4, 4)});

    QCOMPARE(text(model, 0, 2), kindText);
    // The text cannot tell shape 1 from 6 or 0, so role A must keep the exact id.
    QCOMPARE(model.index(0, 2).data(A).toInt(), shapeId);
    QCOMPARE(text(model, 0, 3), typeText);
    QCOMPARE(text(model, 0, 4), QString("1/2.8\""));
    QCOMPARE(text(model, 0, 5), QString("2560*1440"));
    // The picture cell shows no text; the picture name, the shape id and the camera type travel in
    // its roles.
    QCOMPARE(text(model, 0, 0), QString());
    QCOMPARE(model.index(0, 0).data(A).toString(), QString("pic7"));
    QCOMPARE(model.index(0, 0).data(B).toInt(), shapeId);
    QCOMPARE(model.index(0, 0).data(C).toInt(), cameraType);
}

void TstCameraInfoModel::lensListAndRoles()
{
    CameraInfoModel model;
    // "x" reads as 0 and names no lens; 2 is listed twice; the second lens
    // with id 1 is never taken.
    model.setCameraAndLensItems({camera(1, "M", 1, "2;x;1;2")},
                                {lens(1, "First", 4, 4), lens(2, "Second", 8, 8),
                                 lens(1, "Shadow", 16, 16)});
    QCOMPARE(model.index(0, 16).data(A).toString(), QString("2;x;1;2"));
    QCOMPARE(model.index(0, 16).data(B).toString(), QString("Second\nFirst\nSecond"));
    const auto lenses = model.index(0, 16).data(C).value<QVector<LensItem>>();
    // value() gives an empty vector when the role holds another type, so the size is checked
    // before at(1) is used.
    QCOMPARE(lenses.size(), 3);
    QCOMPARE(lenses.at(1).model, QString("First"));
    QCOMPARE(text(model, 0, 16), QString());
    // Columns 6 to 8 come from the first lens found.
    QCOMPARE(text(model, 0, 6), QString("8.0"));
}

void TstCameraInfoModel::descriptionToolTip_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("toolTip");

    // A comma outside parentheses becomes a line break and one inside becomes a space. The blank
    // that followed the comma is kept, hence two spaces after "30m" and one before "outdoor".
    QTest::newRow("comma inside and outside")
        << "IR bullet (30m, night), outdoor" << "IR bullet (30m  night)\n outdoor";
    // Each comma gives its own line break, so the empty part between two commas leaves an empty
    // line.
    QTest::newRow("no parenthesis") << "a,b,,c" << "a\nb\n\nc";
    QTest::newRow("unclosed") << "x(a,b" << "x(a b";
    // Unbalanced parentheses must not lose text. Here the comma between a closing and a later
    // opening one also turns into a space.
    QTest::newRow("closing first") << "x)a,b(c" << "x)a b(c";
    QTest::newRow("empty part") << "x(),y" << "x()\ny";
    QTest::newRow("empty") << "" << "";
}

void TstCameraInfoModel::descriptionToolTip()
{
    QFETCH(QString, description);
    QFETCH(QString, toolTip);

    QCOMPARE(CameraInfoModel::descriptionToolTip(description), toolTip);

    CameraItem item = camera(1, "D", 1, "1");
    item.description = description;
    CameraInfoModel model;
    model.setCameraAndLensItems({item}, {lens(1, "L", 4, 4)});
    // Only the tooltip is broken into lines; the cell itself shows the description unchanged.
    QCOMPARE(text(model, 0, 15), description);
    QCOMPARE(model.index(0, 15).data(Qt::ToolTipRole).toString(), toolTip);
}

void TstCameraInfoModel::formatNumber_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");

    QTest::newRow("12") << 12.0f << 1 << "12.0";
    QTest::newRow("2.8 two decimals") << 2.8f << 2 << "2.80";
    QTest::newRow("rounds") << 4.96f << 1 << "5.0";
    // -3.25 is exact in binary and lies halfway between -3.2 and -3.3; the expected text takes the
    // even digit. 4.96 is no such tie and simply rounds up to "5.0".
    QTest::newRow("negative") << -3.25f << 1 << "-3.2";
    QTest::newRow("no decimals") << 7.6f << 0 << "8";
}

void TstCameraInfoModel::formatNumber()
{
    QFETCH(float, value);
    QFETCH(int, decimals);
    QFETCH(QString, expected);
    QCOMPARE(CameraInfoModel::formatNumber(value, decimals), expected);
}

void TstCameraInfoModel::everyCellIsGrey()
{
    CameraInfoModel model;
    // A bolt camera and a thermal camera without lenses give rows with many empty cells, and those
    // must carry the colour as well.
    model.setCameraAndLensItems({camera(1, "Bolt", 2, "1"), camera(2, "T", 5, "")},
                                {lens(1, "L", 4, 4)});
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int column = 0; column < 18; ++column) {
            const QBrush brush = model.index(row, column).data(Qt::ForegroundRole).value<QBrush>();
            QCOMPARE(brush.color(), QColor("#666666"));
            // A cell without a brush would give a default QBrush, whose style is NoBrush, so this
            // line also proves that the role was set.
            QCOMPARE(brush.style(), Qt::SolidPattern);
        }
    }
}

void TstCameraInfoModel::refillReplacesRows()
{
    CameraInfoModel model;
    const QVector<CameraItem> cameras = {camera(1, "A", 1, "1"), camera(2, "B", 1, "1")};
    model.setCameraAndLensItems(cameras, {lens(1, "L", 4, 4)});
    // The same fill twice must give two rows, not four, and the names must not count as duplicates
    // of the earlier rows.
    model.setCameraAndLensItems(cameras, {lens(1, "L", 4, 4)});
    QCOMPARE(model.rowCount(), 2);

    // A single camera is added at the end and uses the lenses from the last fill: the unit in
    // "C(4.0mm)" appears only because lens 1 is still known.
    model.addCameraItem(camera(3, "C(4.0)", 1, "1"));
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(text(model, 2, 1), QString("C(4.0mm)"));
    QCOMPARE(model.index(2, 1).data(A).toString(), QString("C(4.0)"));

    // An empty fill removes the rows but must leave the columns in place.
    model.setCameraAndLensItems({}, {});
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.columnCount(), 18);
}

// The model's own sort: by the shown text, case-sensitively; cells without a
// text after every text; equal texts keep their order; persistent indexes
// stay with their rows.
void TstCameraInfoModel::sortByShownTexts()
{
    CameraInfoModel model;
    // In column 6 these read as an empty text for "b", "2.8-12.0" for "C" and "4.0" for "a", so
    // one set of rows covers empty cells, a range and a single number.
    model.setCameraAndLensItems({camera(1, "b", BoltCamera, "1"), camera(2, "C", 1, "2"),
                                 camera(3, "a", 1, "1")},
                                {lens(1, "L", 4, 4), lens(2, "M", 2.8f, 12)});
    // The model is captured by reference, so each call reads the order of that moment.
    auto names = [&model] {
        QStringList list;
        for (int row = 0; row < model.rowCount(); ++row)
            list << text(model, row, 1);
        return list;
    };

    model.sort(1, Qt::AscendingOrder);
    // Upper case sorts before lower case, so "C" comes ahead of "a".
    QCOMPARE(names(), QStringList({"C", "a", "b"}));
    // Points at the row of "b" while it is last; the checks below expect it to follow that row to
    // the top.
    const QPersistentModelIndex b = model.index(2, 5);

    model.sort(6, Qt::AscendingOrder);
    QCOMPARE(names(), QStringList({"C", "a", "b"}));
    model.sort(6, Qt::DescendingOrder);
    // Descending order turns everything round, the empty cell included, so "b" now comes first.
    QCOMPARE(names(), QStringList({"b", "a", "C"}));
    QCOMPARE(b.row(), 0);
    QCOMPARE(b.column(), 5);

    // All three read "IPC": the order stays as it is.
    model.sort(3, Qt::AscendingOrder);
    QCOMPARE(names(), QStringList({"b", "a", "C"}));
    // A descending sort made by sorting upwards and then reversing the rows would fail here,
    // because it would turn equal rows round.
    model.sort(3, Qt::DescendingOrder);
    QCOMPARE(names(), QStringList({"b", "a", "C"}));
    model.sort(1, Qt::DescendingOrder);
    QCOMPARE(names(), QStringList({"b", "a", "C"}));
    // The roles must move together with the texts: the top row still has the lens list of "b", and
    // the bottom row the lens vector of "C".
    QCOMPARE(model.index(0, 16).data(A).toString(), QString("1"));
    QCOMPARE(model.index(2, 16).data(C).value<QVector<LensItem>>().first().model, QString("M"));
}

// The shipped sample catalogue, read as the program reads it, must give
// a complete row for every camera in both unit systems.
void TstCameraInfoModel::sampleCatalogue()
{
    // The build must define QUORVEL_BIN_DIR as a string literal. Without a catalogue in that
    // folder the test is skipped, not failed.
    const QString bin = QStringLiteral(QUORVEL_BIN_DIR);
    if (!QFileInfo::exists(bin + "/CameraInfo.db"))
        QSKIP("The sample catalogue has not been built");
    korrin::SetTargetPath(bin);

    Vexmar::DatabaseManager *catalogue = Vexmar::DatabaseManager::instance();
    QVERIFY(catalogue->init());
    QVector<CameraItem> cameras;
    QVector<LensItem> lenses;
    catalogue->cameraItems(cameras);
    catalogue->lensItems(lenses);
    // With empty lists the loops below would check nothing and still pass.
    QVERIFY(!cameras.isEmpty());
    QVERIFY(!lenses.isEmpty());

    CameraInfoModel model;
    model.setCameraAndLensItems(cameras, lenses);
    model.setHeaderUnit(Metric);
    QCOMPARE(model.rowCount(), cameras.size());

    // QVERIFY2 returns from the lambda only. A failure is recorded and ends this pass over the
    // cells, but the test function goes on after the call.
    auto checkTexts = [&model] {
        for (int row = 0; row < model.rowCount(); ++row) {
            for (int column = 0; column < model.columnCount(); ++column) {
                // A floating-point division by zero ends up in a cell as "inf" or "nan"; lower
                // case makes the search independent of how it is written.
                const QString cell = text(model, row, column).toLower();
                QVERIFY2(!cell.contains("nan") && !cell.contains("inf"),
                         qPrintable(QString("row %1 column %2: %3").arg(row).arg(column).arg(cell)));
            }
        }
    };
    checkTexts();

    int thermalRows = 0;
    for (int row = 0; row < model.rowCount(); ++row) {
        const int shapeId = model.index(row, 2).data(A).toInt();
        if (shapeId == ThermalCamera) {
            ++thermalRows;
            QVERIFY2(!text(model, row, 9).isEmpty(), qPrintable(text(model, row, 1)));
        } else if (shapeId != BoltCamera) {
            QVERIFY2(!text(model, row, 6).isEmpty(), qPrintable(text(model, row, 1)));
        }
    }
    // Makes sure that the thermal branch above has really been taken.
    QVERIFY(thermalRows > 0);

    QStringList focusTexts;
    // Only columns 6 and 9 are compared after the round trip. The texts in columns 1 and 17 may
    // change their form at the first switch, so they would not match.
    for (int row = 0; row < model.rowCount(); ++row)
        focusTexts << text(model, row, 6) << text(model, row, 9);
    model.changeMeasureSystem(British);
    checkTexts();
    model.changeMeasureSystem(Metric);
    QStringList again;
    for (int row = 0; row < model.rowCount(); ++row)
        again << text(model, row, 6) << text(model, row, 9);
    QCOMPARE(again, focusTexts);

    // Declared after the model, so it is destroyed first and never outlives the source it points
    // to.
    MutilColumnFilterProxyModel proxy;
    proxy.setLensItems(lenses);
    proxy.setFocalTolerance(1.05f);
    proxy.setSourceModel(&model);
    QVERIFY(proxy.rowCount() > 0);
    // Before a shape id is chosen the proxy must already hide some of the cameras, but not all of
    // them.
    QVERIFY(proxy.rowCount() < model.rowCount());
    proxy.setShapeIdFilter(ThermalCamera);
    // Setting an expression makes the proxy filter its rows again, so the count below is taken
    // with the thermal shape id in force.
    proxy.setFilterRegExp(QRegExp());
    QVERIFY(proxy.rowCount() > 0);
}

// Supplies main(), which creates the application object and runs the slots. The moc file is
// included after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstCameraInfoModel)
#include "tst_camerainfomodel.moc"
