#include "CameraReport.h"
#include "ProjectGroups.h"

#include "MorvaneFunctions.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The PDF report: its cells, the written file read back with poppler's tools,
// and what happens when it cannot be written.
class TstCameraReport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cells_data();
    void cells();
    void reportLists_data();
    void reportLists();
    void textsAddNoMarkup();
    void failuresAreReported_data();
    void failuresAreReported();
    void pictureExport();

private:
    QString pdfText(const QString &path) const;
    QString pdfInfo(const QString &path) const;
    QTemporaryDir m_folder;
};

namespace {

CameraAndLensGroup lensGroup(int shape, float minFocal, float maxFocal, const QString &lensModel)
{
    CameraAndLensGroup group = ProjectGroups::group(0);
    group.cameraItem.shapeId = shape;
    group.lensItem.lens.minFocal = minFocal;
    group.lensItem.lens.maxFocal = maxFocal;
    group.lensItem.lensModel = lensModel;
    group.installationParameter.height = 3.0f;
    group.lensItem.customizedFocalLength = 4.0f;
    group.cameraItem.minDistance = 12.3456789f;
    return group;
}

QImage picture()
{
    QImage image(640, 400, QImage::Format_RGB32);
    image.fill(QColor("#3a7bd5"));
    return image;
}

} // namespace

void TstCameraReport::initTestCase()
{
    QVERIFY(m_folder.isValid());
    QLocale::setDefault(QLocale::c());
}

void TstCameraReport::cells_data()
{
    QTest::addColumn<CameraAndLensGroup>("group");
    QTest::addColumn<int>("measureSystem");
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("contains");
    QTest::addColumn<QString>("lacks");

    QTest::newRow("zoom lens") << lensGroup(CommonCamera, 2.8f, 12.0f, "L") << int(Metric) << 4
                               << "Focus length: 2.8-12.0mm" << "Lens Model";
    QTest::newRow("fixed lens") << lensGroup(CommonCamera, 4.0f, 4.00005f, "L") << int(Metric) << 4
                                << "Focus length: 4.00mm" << "-";
    QTest::newRow("bolt names its lens") << lensGroup(BoltCamera, 2.8f, 12.0f, "LENS-X") << int(Metric) << 4
                                         << "Lens Model: LENS-X<br>" << "";
    QTest::newRow("british fixed lens") << lensGroup(CommonCamera, 4.0f, 4.0f, "L") << int(British) << 4
                                        << "Focus length: 0.16in" << "mm";
    QTest::newRow("british height") << lensGroup(CommonCamera, 4.0f, 4.0f, "L") << int(British) << 5
                                    << "Height: 9.8ft" << "(m)";
    QTest::newRow("thermal catalogue lens") << lensGroup(ThermalCamera, 4.0f, 4.0f, "L") << int(Metric) << 4
                                            << "Min. focusing distance: 12.3m" << "";
    QTest::newRow("thermal own lens") << lensGroup(ThermalCamera, 4.0f, 4.0f, "") << int(Metric) << 4
                                      << "Focus length: 4.0mm" << "Min. focusing";
    QTest::newRow("thermal field of view") << lensGroup(ThermalCamera, 4.0f, 4.0f, "") << int(Metric) << 6
                                           << "Fire point size: 0.5x0.5m" << "";
    QTest::newRow("zoom ranges start at the long end")
        << lensGroup(CommonCamera, 2.8f, 12.0f, "L") << int(Metric) << 4
        << "Focus length: 2.8-12.0mm<br>HFov: 31.00-102.12<br>VFov: 17.50-54.99" << "";
    CameraAndLensGroup bare = lensGroup(CommonCamera, 4.0f, 4.0f, "L");
    bare.cameraItem.resolution.clear();
    bare.cameraItem.sensorSize.clear();
    bare.cameraItem.description.clear();
    QTest::newRow("empty camera texts leave their lines out") << bare << int(Metric) << 3 << "shape 1" << "<br>";
    QTest::newRow("unknown kind") << lensGroup(7, 4.0f, 4.0f, "") << int(Metric) << 1 << "" << "Camera";
    QTest::newRow("common kind") << lensGroup(CommonCamera, 4.0f, 4.0f, "") << int(Metric) << 1
                                 << "Common Camera" << "";
}

void TstCameraReport::cells()
{
    QFETCH(CameraAndLensGroup, group);
    QFETCH(int, measureSystem);
    QFETCH(int, cell);
    QFETCH(QString, contains);
    QFETCH(QString, lacks);
    const QStringList cells = CameraReport::rowCells(3, group, MeasureSystem(measureSystem));
    QCOMPARE(cells.size(), 7);
    QCOMPARE(cells.at(0), QStringLiteral("3"));
    QVERIFY2(cells.at(cell).contains(contains), qPrintable(cells.at(cell)));
    if (!lacks.isEmpty())
        QVERIFY2(!cells.at(cell).contains(lacks), qPrintable(cells.at(cell)));
    if (group.cameraItem.shapeId == 7)
        QVERIFY(cells.at(1).isEmpty());
}

QString TstCameraReport::pdfText(const QString &path) const
{
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    tool.waitForFinished(60000);
    return QString::fromUtf8(tool.readAllStandardOutput());
}

QString TstCameraReport::pdfInfo(const QString &path) const
{
    QProcess tool;
    tool.start(QStringLiteral("pdfinfo"), {path});
    tool.waitForFinished(60000);
    return QString::fromUtf8(tool.readAllStandardOutput());
}

void TstCameraReport::reportLists_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("3 cameras") << 3;
    QTest::newRow("100 cameras") << 100;
}

void TstCameraReport::reportLists()
{
    QFETCH(int, count);
    const QString path = QDir(m_folder.path()).filePath(QStringLiteral("report%1.pdf").arg(count));
    QVector<CameraAndLensGroup> groups = ProjectGroups::groups(count);
    for (int i = 0; i < count; ++i)
        groups[i].cameraItem.model = QStringLiteral("MODEL-%1").arg(5000 + i);
    QVERIFY(CameraReport::write(path, groups, Metric, picture()));

    const QString text = pdfText(path);
    QVERIFY(text.contains(QStringLiteral("Devices")));
    for (int i = 0; i < count; ++i)
        QVERIFY2(text.contains(QStringLiteral("MODEL-%1").arg(5000 + i)), qPrintable(QString::number(i)));
    QVERIFY(text.contains(QStringLiteral("Distance: 25.1m")));
    const QString info = pdfInfo(path);
    QVERIFY2(info.simplified().contains(QStringLiteral("Page size: 842 x 595 pts")), qPrintable(info));
    const int pages = info.section(QStringLiteral("Pages:"), 1).trimmed().section(QLatin1Char('\n'), 0, 0).toInt();
    QVERIFY(pages >= 1);
    if (count == 100)
        QVERIFY(pages > 3);
}

// Names from a project are text in the report, never markup.
void TstCameraReport::textsAddNoMarkup()
{
    QVector<CameraAndLensGroup> groups = ProjectGroups::groups(3);
    groups[0].cameraItem.model = QStringLiteral("<b>bold</b>");
    groups[1].cameraItem.model = QStringLiteral("<img src=\"file:///etc/passwd\">");
    groups[2].cameraItem.model = QStringLiteral("</table>after");
    const QString html = CameraReport::reportHtml(groups, Metric, QString(), QSize());
    QVERIFY(html.contains(QStringLiteral("&lt;b&gt;bold&lt;/b&gt;")));
    QVERIFY(!html.contains(QStringLiteral("<b>")));
    QVERIFY(!html.contains(QStringLiteral("passwd\">")));
    QCOMPARE(html.count(QStringLiteral("</table>")), 2);

    const QString path = QDir(m_folder.path()).filePath(QStringLiteral("markup.pdf"));
    QVERIFY(CameraReport::write(path, groups, Metric, QImage()));
    const QString text = pdfText(path);
    QVERIFY(text.contains(QStringLiteral("<b>bold</b>")));
    QVERIFY(text.contains(QStringLiteral("</table>after")));
}

void TstCameraReport::failuresAreReported_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("folder") << QString();
    QTest::newRow("missing folder") << QStringLiteral("no/such/folder/report.pdf");
    QTest::newRow("read-only folder") << QStringLiteral("locked/report.pdf");
}

void TstCameraReport::failuresAreReported()
{
    QFETCH(QString, path);
    QDir folder(m_folder.path());
    folder.mkpath(QStringLiteral("locked"));
    QFile::setPermissions(folder.filePath(QStringLiteral("locked")), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const QString target = path.isEmpty() ? m_folder.path() : folder.filePath(path);
    if (QTest::currentDataTag() == QLatin1String("read-only folder") && QFileInfo(target).dir().isReadable()
        && QFile(target).open(QIODevice::WriteOnly)) {
        QFile::remove(target);
        QSKIP("running as a user that writes into read-only folders");
    }
    QVERIFY(!CameraReport::write(target, ProjectGroups::groups(1), Metric, picture()));
    // The program folder gets no picture left behind.
    QVERIFY(!QFile::exists(korrin::GetTargetPathFile(QStringLiteral("temp.png"))));
}

void TstCameraReport::pictureExport()
{
    const QString path = QDir(m_folder.path()).filePath(QStringLiteral("picture.pdf"));
    QVERIFY(!CameraReport::writePicture(path, QImage()));
    QVERIFY(!QFile::exists(path));
    QVERIFY(CameraReport::writePicture(path, picture()));
    QVERIFY(pdfInfo(path).simplified().contains(QStringLiteral("Pages: 1 ")));
}

QTEST_MAIN(TstCameraReport)
#include "tst_camerareport.moc"
