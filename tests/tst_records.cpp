/*
 * Checks three promises of the record types: a default-constructed record holds known neutral
 * values, copies of a nested group share no state with their source, and the types are known to
 * the Qt meta-type system by fixed names. Free helper functions hold the default checks, so the
 * same checks run on a record standing alone and on one nested in a larger record. The tests share
 * no state and can run in any order, except that the name test is fed row by row from its data
 * function.
 */
#include "VexmarStruct.h"

#include <QtTest>

#include <cstring>

class TstRecords : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds the tests through the meta-object, so each must be a private slot. The _data
    // suffix ties a table to the slot of the same base name and keeps it from running as a test
    // itself.
    void defaults();
    void groupCopiesAreIndependent();
    void metaTypeNames_data();
    void metaTypeNames();
};

namespace {

// Compares raw bytes, so T must be plain data without padding: padding bytes could differ while
// all members are equal. A negative zero float also fails, as its sign bit is set.
template <typename T>
bool allZero(const T &record)
{
    const T zeros = [] {
        T value;
        std::memset(static_cast<void *>(&value), 0, sizeof(T));
        return value;
    }();
    return std::memcmp(&record, &zeros, sizeof(T)) == 0;
}

// A failed QCOMPARE or QVERIFY returns from this helper only. The test is still marked as failed,
// but the calling function carries on with its next line.
void verifyDefaultLens(const LensItem &lens)
{
    QCOMPARE(lens.id, 0);
    QVERIFY(lens.model.isEmpty());
    QVERIFY(lens.lensType.isEmpty());
    // QCOMPARE on floats is fuzzy, but its tolerance scales with the smaller operand, so against
    // 0.0f nothing but zero passes.
    QCOMPARE(lens.minFocal, 0.0f);
    QCOMPARE(lens.maxFocal, 0.0f);
    QCOMPARE(lens.hFovMinFocal, 0.0f);
    QCOMPARE(lens.hFovMaxFocal, 0.0f);
    QCOMPARE(lens.vFovMinFocal, 0.0f);
    QCOMPARE(lens.vFovMaxFocal, 0.0f);
    QCOMPARE(lens.minFocusingDistance, 0.0f);
    QVERIFY(lens.lensDescription.isEmpty());
}

void verifyDefaultCamera(const CameraItem &camera)
{
    // A network camera of no kind; every other member zero, false or empty.
    QCOMPARE(camera.cameraType, 1);
    QCOMPARE(camera.shapeId, 0);
    QCOMPARE(camera.sensorRatio.numerator, 0);
    QCOMPARE(camera.sensorRatio.denominator, 1);
    QCOMPARE(camera.id, 0);
    QCOMPARE(camera.viewType, false);
    for (const QString *text : {&camera.model, &camera.shape, &camera.sensorSize, &camera.resolution,
                                &camera.cameraPic, &camera.description, &camera.supportiveLens,
                                &camera.sensorSize2, &camera.resolution2})
        QVERIFY(text->isEmpty());
    for (float value : {camera.sensorWidth, camera.sensorLength, camera.pixelSize, camera.sensorWidth2,
                        camera.sensorLength2, camera.pixelSize2, camera.minDistance})
        QCOMPARE(value, 0.0f);
    // A braced list in a range-for needs one element type, so changing the type of just one of
    // these members stops the build here.
    for (int value : {camera.hPixel, camera.vPixel, camera.hPixel2, camera.vPixel2})
        QCOMPARE(value, 0);
}

} // namespace

void TstRecords::defaults()
{
    verifyDefaultCamera(CameraItem());
    verifyDefaultLens(LensItem());

    // Never reduced: 0/1, a ratio that cannot divide by zero.
    const Fraction ratio;
    QCOMPARE(ratio.numerator, 0);
    QCOMPARE(ratio.denominator, 1);

    const CustomizedLensItem chosen;
    QCOMPARE(chosen.lensId, 0);
    verifyDefaultLens(chosen.lens);
    QVERIFY(chosen.lensModel.isEmpty());
    QVERIFY(chosen.lensType.isEmpty());
    QCOMPARE(chosen.customizedFocalLength, 0.0f);
    QCOMPARE(chosen.customizedHorizontalFov, 0.0f);
    QCOMPARE(chosen.customizedVerticalFov, 0.0f);

    // Both records are nothing but floats: 2 and 24 of them, all 0.
    QCOMPARE(sizeof(InstallationParameter), 2 * sizeof(float));
    QVERIFY(allZero(InstallationParameter()));
    QCOMPARE(sizeof(FieldOfViewParameter), 24 * sizeof(float));
    QVERIFY(allZero(FieldOfViewParameter()));

    const CameraAndLensGroup group;
    QVERIFY(group.id.isEmpty());
    QCOMPARE(group.groupNo, 0);
    verifyDefaultCamera(group.cameraItem);
    QVERIFY(allZero(group.installationParameter));
    verifyDefaultLens(group.lensItem.lens);
    QCOMPARE(group.lensItem.customizedFocalLength, 0.0f);
    QVERIFY(allZero(group.fieldOfViewParameter));

    // The numeric values are pinned, so reordering the enumerators fails the test. Zero matches
    // neither of them.
    QCOMPARE(int(Metric), 1);
    QCOMPARE(int(British), 2);
}

void TstRecords::groupCopiesAreIndependent()
{
    CameraAndLensGroup source;
    source.id = "{group-1}";
    source.groupNo = 3;
    source.cameraItem.model = "Cam-1";
    source.cameraItem.sensorRatio = {16, 9};
    source.lensItem.lens.model = "Lens-1";
    source.fieldOfViewParameter.objectDistance = 20;

    CameraAndLensGroup copied(source);
    CameraAndLensGroup assigned;
    // Declared first and assigned afterwards so that operator= runs; initialising in the
    // declaration would call the copy constructor again.
    assigned = source;
    // Pointers let the loop change the two groups themselves. As the first pass alters copied
    // before the second pass checks assigned, the loop also shows that the copies are independent
    // of each other.
    for (CameraAndLensGroup *copy : {&copied, &assigned}) {
        QCOMPARE(copy->cameraItem.model, QStringLiteral("Cam-1"));
        QCOMPARE(copy->cameraItem.sensorRatio.denominator, 9);
        QCOMPARE(copy->lensItem.lens.model, QStringLiteral("Lens-1"));
        QCOMPARE(copy->fieldOfViewParameter.objectDistance, 20.0f);
        copy->id.append("-copy");
        // QString shares its buffer between copies until one is written to. Writing a single
        // character in place forces that detach, and source must still read "Cam-1" afterwards.
        copy->cameraItem.model[0] = QLatin1Char('X');
        copy->lensItem.lens.model = "Other";
        copy->cameraItem.sensorRatio.numerator = 4;
        copy->fieldOfViewParameter.objectDistance = 5;
    }

    QCOMPARE(source.id, QStringLiteral("{group-1}"));
    QCOMPARE(source.cameraItem.model, QStringLiteral("Cam-1"));
    QCOMPARE(source.lensItem.lens.model, QStringLiteral("Lens-1"));
    QCOMPARE(source.cameraItem.sensorRatio.numerator, 16);
    QCOMPARE(source.fieldOfViewParameter.objectDistance, 20.0f);
}

// String-based connections and item data find the records by these names.
void TstRecords::metaTypeNames_data()
{
    QTest::addColumn<int>("typeId");
    QTest::addColumn<QByteArray>("name");

    // qMetaTypeId compiles only for types declared to the meta-type system, and calling it
    // registers the type. The lookup by name in the test depends on that having happened here.
    QTest::newRow("CameraItem") << qMetaTypeId<CameraItem>() << QByteArray("CameraItem");
    QTest::newRow("LensItem") << qMetaTypeId<LensItem>() << QByteArray("LensItem");
    QTest::newRow("QVector<LensItem>") << qMetaTypeId<QVector<LensItem>>() << QByteArray("QVector<LensItem>");
    QTest::newRow("CustomizedLensItem")
        << qMetaTypeId<CustomizedLensItem>() << QByteArray("CustomizedLensItem");
    QTest::newRow("InstallationParameter")
        << qMetaTypeId<InstallationParameter>() << QByteArray("InstallationParameter");
    QTest::newRow("FieldOfViewParameter")
        << qMetaTypeId<FieldOfViewParameter>() << QByteArray("FieldOfViewParameter");
    QTest::newRow("CameraAndLensGroup")
        << qMetaTypeId<CameraAndLensGroup>() << QByteArray("CameraAndLensGroup");
    QTest::newRow("MeasureSystem") << qMetaTypeId<MeasureSystem>() << QByteArray("MeasureSystem");
}

void TstRecords::metaTypeNames()
{
    QFETCH(int, typeId);
    QFETCH(QByteArray, name);

    // Checked in both directions, id to name and name to id. An unregistered name would give
    // UnknownType, so that value is ruled out first.
    QVERIFY(typeId != QMetaType::UnknownType);
    QCOMPARE(QByteArray(QMetaType::typeName(typeId)), name);
    QCOMPARE(QMetaType::type(name.constData()), typeId);
}

// The moc include has to follow the class definition, since Q_OBJECT is used in a source file and
// the generated code needs the full class.
QTEST_MAIN(TstRecords)
#include "tst_records.moc"
