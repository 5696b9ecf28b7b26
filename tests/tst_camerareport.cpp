/*
 * Feeds camera groups built by ProjectGroups to CameraReport and judges the results from outside.
 * Two tests look at the cell texts that rowCells returns; the others write PDF files and read them
 * with pdftotext, pdfinfo or pdftoppm, which must be on the search path, or check what is left
 * after a write was cancelled or failed. Most files go into one folder kept for the whole run, so
 * the tests use different file names. A write that does not succeed must leave an earlier file
 * unchanged, and a failed one must give a reason.
 */
#include "CameraReport.h"
#include "FileSizeLimit.h"
#include "ProjectGroups.h"

#include "MorvaneFunctions.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>

// The PDF report: its cells, the written file read back with poppler's tools,
// and what happens when it cannot be written.
class TstCameraReport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cells_data();
    void cells();
    void linesOfEachKind_data();
    void linesOfEachKind();
    void reportLists_data();
    void reportLists();
    void textsAddNoMarkup();
    void pagesOfALongReport();
    void rowTallerThanAPage();
    void longTextsPrintWhole_data();
    void longTextsPrintWhole();
    void cancelWritesNothing();
    void cancelInsideALongRow();
    void failuresAreReported_data();
    void failuresAreReported();
    void pictureExport();
    void failedWriteKeepsOldFile_data();
    void failedWriteKeepsOldFile();
    void clearPictureGroundIsWhite();

private:
    QString pdfText(const QString &path) const;
    QString pdfInfo(const QString &path) const;
    QStringList pdfPages(const QString &path) const;
    // Not emptied between tests or rows, so what one leaves behind is still there for the next.
    QTemporaryDir m_folder;
};

namespace {

// Takes the first project group and sets what the cell rows depend on. The focal length chosen by
// hand is 4.0 mm whatever range is passed, so a row can tell which of the two was printed. The
// other fixed values are picked for their rounding: a height of 3.0 m is 9.84 ft and prints as
// 9.8ft, and a distance of 12.3456789 m prints as 12.3m.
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

// The header row, its cells apart.
QRegularExpression header()
{
    return QRegularExpression(QStringLiteral(
        "^ID\\s+CameraType\\s+Camera Model\\s+Camera Information\\s+Lens Information\\s+"
        "Installation Information\\s+Field of view$"));
}

// Skips the blank lines that pdftotext may put at the top. A page without text gives an empty
// string, which the header pattern does not match.
QString firstLine(const QString &page)
{
    for (const QString &line : page.split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            return line.trimmed();
    return QString();
}

QImage picture()
{
    QImage image(640, 400, QImage::Format_RGB32);
    image.fill(QColor("#3a7bd5"));
    return image;
}

// A picture that hardly compresses: the report writes it in one large write.
QImage noisyPicture()
{
    QImage image(1500, 1000, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        // Computed from the position and not from random numbers, so each run gets the same
        // picture.
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7 + y * 13) % 256, (x * y) % 256, (x ^ y) % 256));
    }
    return image;
}

} // namespace

void TstCameraReport::initTestCase()
{
    QVERIFY(m_folder.isValid());
    // The expected texts have a decimal point and no digit grouping; with another default locale,
    // numbers formatted by it could read 12,3.
    QLocale::setDefault(QLocale::c());
}

// The column cell is an index into rowCells: 1 camera type, 3 camera information, 4 lens, 5
// installation, 6 field of view. An empty text in contains matches any cell, and an empty one in
// lacks switches that check off.
void TstCameraReport::cells_data()
{
    QTest::addColumn<CameraAndLensGroup>("group");
    QTest::addColumn<int>("measureSystem");
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("contains");
    QTest::addColumn<QString>("lacks");

    QTest::newRow("zoom lens") << lensGroup(CommonCamera, 2.8f, 12.0f, "L") << int(Metric) << 4
                               << "Focus length: 2.8-12.0mm" << "Lens Model";
    // The two ends differ by 0.00005 mm, which must count as one focal length: a single number in
    // two decimals and no dash of a range.
    QTest::newRow("fixed lens") << lensGroup(CommonCamera, 4.0f, 4.00005f, "L") << int(Metric) << 4
                                << "Focus length: 4.00mm" << "-";
    // The lens model is expected for a bolt camera, while the zoom row above, a common camera,
    // must not show it.
    QTest::newRow("bolt names its lens") << lensGroup(BoltCamera, 2.8f, 12.0f, "LENS-X") << int(Metric) << 4
                                         << "Lens Model: LENS-X<br>" << "";
    // 4 mm / 25.4 is 0.157, so 0.16in.
    QTest::newRow("british fixed lens") << lensGroup(CommonCamera, 4.0f, 4.0f, "L") << int(British) << 4
                                        << "Focus length: 0.16in" << "mm";
    QTest::newRow("british height") << lensGroup(CommonCamera, 4.0f, 4.0f, "L") << int(British) << 5
                                    << "Height: 9.8ft" << "(m)";
    // Inches in two decimals, so that 2.7 mm and 4 mm read differently.
    QTest::newRow("british zoom lens") << lensGroup(CommonCamera, 2.7f, 13.5f, "L") << int(British) << 4
                                       << "Focus length: 0.11-0.53in" << "";
    // An empty lens model stands for a lens that is not from the catalogue. Its focal length is
    // the customized 4.0 mm, 0.16in, and not the 2.7 mm passed as the range, which would read
    // 0.11in.
    QTest::newRow("british own lens") << lensGroup(CommonCamera, 2.7f, 2.7f, "") << int(British) << 4
                                      << "Focus length: 0.16in" << "";
    QTest::newRow("british customized focus") << lensGroup(CommonCamera, 2.7f, 2.7f, "") << int(British) << 5
                                              << "Customized focus: 0.16in" << "";
    QTest::newRow("thermal catalogue lens") << lensGroup(ThermalCamera, 4.0f, 4.0f, "L") << int(Metric) << 4
                                            << "Min. focusing distance: 12.3m" << "";
    QTest::newRow("thermal own lens") << lensGroup(ThermalCamera, 4.0f, 4.0f, "") << int(Metric) << 4
                                      << "Focus length: 4.0mm" << "Min. focusing";
    QTest::newRow("thermal field of view") << lensGroup(ThermalCamera, 4.0f, 4.0f, "") << int(Metric) << 6
                                           << "Fire point size: 0.5x0.5m" << "";
    // A longer focal length sees a narrower angle, so the focal range runs from short to long
    // while the angle ranges begin with the values for 12 mm.
    QTest::newRow("zoom ranges start at the long end")
        << lensGroup(CommonCamera, 2.8f, 12.0f, "L") << int(Metric) << 4
        << "Focus length: 2.8-12.0mm<br>HFov: 31.00-102.12<br>VFov: 17.50-54.99" << "";
    // With three texts cleared only one line may remain; a blank line left in their place would
    // show up as a <br>.
    CameraAndLensGroup bare = lensGroup(CommonCamera, 4.0f, 4.0f, "L");
    bare.cameraItem.resolution.clear();
    bare.cameraItem.sensorSize.clear();
    bare.cameraItem.description.clear();
    QTest::newRow("empty camera texts leave their lines out") << bare << int(Metric) << 3 << "shape 1" << "<br>";
    // An unknown kind must leave the type cell empty, which cells() checks separately for kind 7.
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
    group.groupNo = 12;
    QStringList cells;
    // Joining a cell's lines with a marker lets a row check where a line ends and which line
    // follows, as in "Lens Model: LENS-X<br>".
    for (const QStringList &lines : CameraReport::rowCells(group, MeasureSystem(measureSystem)))
        cells << lines.join(QStringLiteral("<br>"));
    // Comes before the cells are indexed, since at() must not be called past the end.
    QCOMPARE(cells.size(), 7);
    QCOMPARE(cells.at(0), QStringLiteral("12"));
    QVERIFY2(cells.at(cell).contains(contains), qPrintable(cells.at(cell)));
    if (!lacks.isEmpty())
        QVERIFY2(!cells.at(cell).contains(lacks), qPrintable(cells.at(cell)));
    if (group.cameraItem.shapeId == 7)
        QVERIFY(cells.at(1).isEmpty());
}

void TstCameraReport::linesOfEachKind_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<QStringList>("installation");
    QTest::addColumn<QStringList>("fieldOfView");
    const QStringList installation{"Height: 3.1m", "Tilt: 12.3", "Customized focus: 4.1mm"};
    const QStringList fieldOfView{"Distance: 25.1m", "Height: 1.7m", "Width: 33.3m"};
    const QStringList thermal{"Fire point size: 0.5x0.5m",          "Max distance(fire point): 367.6m",
                              "Invasion range size: 1.8x0.5m",      "Max distance(invasion range): 735.3m",
                              "Foreign object size: 0.4x0.4m",      "Max distance(foreign object): 294.1m"};
    QTest::newRow("common") << int(CommonCamera) << installation << fieldOfView;
    QTest::newRow("bolt") << int(BoltCamera) << installation << fieldOfView;
    // No tilt and no width: the panel works out neither for a fish-eye camera.
    QTest::newRow("fish-eye") << int(FishEyeCamera) << QStringList{"Height: 3.1m", "Customized focus: 4.1mm"}
                              << QStringList{"Distance: 25.1m", "Height: 1.7m"};
    QTest::newRow("eagle-eye") << int(EagleEyeCamera) << installation << fieldOfView;
    // A thermal camera keeps the common lines and adds its own six after them.
    QTest::newRow("thermal") << int(ThermalCamera) << installation << fieldOfView + thermal;
    QTest::newRow("dome") << int(DomeCamera) << installation << fieldOfView;
    QTest::newRow("unknown kind") << 7 << installation << fieldOfView;
}

// Every kind's installation and field-of-view lines, whole and in order: the
// lines of the values the panel works out for the kind, no others.
void TstCameraReport::linesOfEachKind()
{
    QFETCH(int, shape);
    QFETCH(QStringList, installation);
    QFETCH(QStringList, fieldOfView);
    // The group is the same for each row and only its kind is changed, so a difference in the
    // lines can come from nothing but the kind.
    CameraAndLensGroup group = ProjectGroups::group(0);
    group.cameraItem.shapeId = shape;
    const ReportTablePainter::Row cells = CameraReport::rowCells(group, Metric);
    QCOMPARE(cells.at(5), installation);
    QCOMPARE(cells.at(6), fieldOfView);
}

// The -layout option keeps the columns side by side, so a table row stays on one line of text, and
// the final dash sends the text to standard output. If the tool cannot be started the result is
// empty, and the checks on the text then fail.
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

// pdftotext closes each page with a form feed, so three pages split into four parts and the last,
// empty one is dropped. One part at most is removed: a blank page at the end of the report is
// still counted. No output at all gives an empty list.
QStringList TstCameraReport::pdfPages(const QString &path) const
{
    QStringList pages = pdfText(path).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

void TstCameraReport::reportLists_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("measureSystem");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("no cameras") << 0 << int(Metric) << QStringList();
    QTest::newRow("3 cameras") << 3 << int(Metric) << QStringList{"Distance: 25.1m"};
    QTest::newRow("100 cameras") << 100 << int(Metric) << QStringList{"Distance: 25.1m"};
    // Inches in two decimals: a 2.8-12 mm lens and 4.12 mm chosen.
    QTest::newRow("3 cameras, british") << 3 << int(British)
                                        << QStringList{"Distance: 82.4ft", "Focus length: 0.11-0.47in",
                                                       "Customized focus: 0.16in"};
}

void TstCameraReport::reportLists()
{
    QFETCH(int, count);
    QFETCH(int, measureSystem);
    QFETCH(QStringList, lines);
    // The row's name is part of the file name, so a row cannot read the file of another.
    const QString path = QDir(m_folder.path()).filePath(QStringLiteral("report%1.pdf").arg(QTest::currentDataTag()));
    QVector<CameraAndLensGroup> groups = ProjectGroups::groups(count);
    // Numbers from 5000 keep the models equally long. Counted from 1, MODEL-1 would also be found
    // inside MODEL-10, and a missing row would go unnoticed.
    for (int i = 0; i < count; ++i)
        groups[i].cameraItem.model = QStringLiteral("MODEL-%1").arg(5000 + i);
    QCOMPARE(CameraReport::write(path, groups, MeasureSystem(measureSystem), picture()),
             CameraReport::Outcome::Written);

    const QString text = pdfText(path);
    QVERIFY(text.contains(QStringLiteral("Devices")));
    QVERIFY(text.contains(QStringLiteral("Field of view")));
    for (int i = 0; i < count; ++i)
        QVERIFY2(text.contains(QStringLiteral("MODEL-%1").arg(5000 + i)), qPrintable(QString::number(i)));
    for (const QString &line : lines)
        QVERIFY2(text.contains(line), qPrintable(line));
    const QString info = pdfInfo(path);
    // This is A4 lying on its side. pdfinfo pads its columns, and simplified() brings the padding
    // down to single spaces.
    QVERIFY2(info.simplified().contains(QStringLiteral("Page size: 842 x 595 pts")), qPrintable(info));
    // Takes what follows "Pages:", trims it and keeps the first line, so "Pages:   5" followed by
    // more lines gives 5. Without any output the result is 0, which the next check refuses.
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
    const QString path = QDir(m_folder.path()).filePath(QStringLiteral("markup.pdf"));
    QCOMPARE(CameraReport::write(path, groups, Metric, QImage()), CameraReport::Outcome::Written);
    const QString text = pdfText(path);
    QVERIFY(text.contains(QStringLiteral("<b>bold</b>")));
    // The long name may be wrapped inside its narrow column, so only its end is looked for.
    QVERIFY(text.contains(QStringLiteral("passwd\">")));
    QVERIFY(text.contains(QStringLiteral("</table>after")));
}

// Every page after the first opens with the header; the cells of a row sit
// apart, and a row that fits one page is never split.
void TstCameraReport::pagesOfALongReport()
{
    QVector<CameraAndLensGroup> groups = ProjectGroups::groups(30);
    for (int i = 0; i < groups.size(); ++i) {
        groups[i].cameraItem.model = QStringLiteral("MODEL-%1").arg(i + 1);
        // The values run from 100, 300, 500 and 700 up by one per row, so with 30 rows the ranges
        // stay apart and a number names both its row and its field.
        groups[i].fieldOfViewParameter.objectDistance = 100 + i;
        groups[i].fieldOfViewParameter.objectWidth = 300 + i;
        groups[i].fieldOfViewParameter.foreignObjectMaxDistance = 500 + i;
        // A fish-eye camera's cell ends with the object height.
        groups[i].fieldOfViewParameter.objectHeight = 700 + i;
    }
    const QString path = QDir(m_folder.path()).filePath(QStringLiteral("long.pdf"));
    QCOMPARE(CameraReport::write(path, groups, Metric, picture()), CameraReport::Outcome::Written);
    const QStringList pages = pdfPages(path);
    QVERIFY(pages.size() > 3);
    // Starts at the second page, because the first one opens with the report's title part and not
    // with the table header.
    for (int page = 1; page < pages.size(); ++page)
        QVERIFY2(header().match(firstLine(pages.at(page))).hasMatch(), qPrintable(pages.at(page)));

    const QStringList kinds = {"Common Camera", "Bolt Camera", "Fish eye", "Eagle eye", "Thermal Camera", "Dome"};
    // Gives the first page holding the text, or -1. pages.value() turns -1 into an empty string,
    // so a missing row ends in a failed check that names the model and not in an index error.
    auto pageOf = [&pages](const QString &text) {
        for (int page = 0; page < pages.size(); ++page)
            if (pages.at(page).contains(text))
                return page;
        return -1;
    };
    for (int i = 0; i < groups.size(); ++i) {
        const QString model = QStringLiteral("MODEL-%1").arg(i + 1);
        // For i = 2 the pattern asks for a line starting with 3, then Fish eye, then MODEL-3 and
        // some text after it, each apart from the next. The multiline option lets ^ match at each
        // line of the page. The names repeat after six rows, which relies on groups() going
        // through the kinds in this order.
        const QRegularExpression row(QStringLiteral("^\\s*%1\\s+%2\\s+%3\\s+\\S")
                                         .arg(i + 1)
                                         .arg(QRegularExpression::escape(kinds.at(i % 6)), model),
                                     QRegularExpression::MultilineOption);
        // The space after the model keeps MODEL-1 from matching MODEL-10. Once this check has
        // passed the model's page is known to exist, so the comparisons below cannot agree on -1.
        QVERIFY2(row.match(pages.value(pageOf(model + QLatin1Char(' ')))).hasMatch(), qPrintable(model));
        // The cell's last line, by its number alone in case the line wraps.
        const int shape = groups.at(i).cameraItem.shapeId;
        const QString last =
            QStringLiteral("%1.0m").arg(shape == ThermalCamera ? 500 + i : shape == FishEyeCamera ? 700 + i : 300 + i);
        // Distance opens the last cell and the number in last closes it. Both on the model's page
        // means that the row was not split.
        QCOMPARE(pageOf(QStringLiteral("Distance: %1.0m").arg(100 + i)), pageOf(model + QLatin1Char(' ')));
        QCOMPARE(pageOf(last), pageOf(model + QLatin1Char(' ')));
    }
}

// A row taller than a page goes on over the pages, each with its header.
void TstCameraReport::rowTallerThanAPage()
{
    QVector<CameraAndLensGroup> groups = ProjectGroups::groups(3);
    // 28 characters repeated 2000 times make 56,000, far more than one page can hold in a column.
    groups[1].cameraItem.description = QStringLiteral("many words of a description ").repeated(2000);
    groups[2].cameraItem.model = QStringLiteral("AFTER-THE-TALL-ROW");
    const QString path = QDir(m_folder.path()).filePath(QStringLiteral("tall.pdf"));
    QCOMPARE(CameraReport::write(path, groups, Metric, QImage()), CameraReport::Outcome::Written);
    const QStringList pages = pdfPages(path);
    QVERIFY(pages.size() > 3);
    for (int page = 1; page < pages.size(); ++page)
        QVERIFY2(header().match(firstLine(pages.at(page))).hasMatch(), qPrintable(pages.at(page)));
    QVERIFY(pages.last().contains(QStringLiteral("AFTER-THE-TALL-ROW")));
}

// Numbered words can be broken at spaces; a single long word has none and must be broken between
// characters.
void TstCameraReport::longTextsPrintWhole_data()
{
    QTest::addColumn<bool>("words");
    QTest::newRow("numbered words") << true;
    QTest::newRow("one word") << false;
}

// A text far longer than a page is wrapped a piece at a time: every
// character is printed once, in order, wherever the pieces meet.
void TstCameraReport::longTextsPrintWhole()
{
    QFETCH(bool, words);
    QVector<CameraAndLensGroup> groups = ProjectGroups::groups(2);
    QStringList numbers;
    // The numbers 0 to 19999 with their spaces make 108,889 characters.
    for (int i = 0; i < 20000; ++i)
        numbers << QString::number(i);
    const QString text = words ? numbers.join(QLatin1Char(' ')) : QString(150000, QLatin1Char('W'));
    groups[0].cameraItem.description = text;
    groups[1].cameraItem.model = QStringLiteral("AFTER-THE-LONG-CELL");
    const QString path = QDir(m_folder.path()).filePath(QStringLiteral("longtext.pdf"));
    QCOMPARE(CameraReport::write(path, groups, Metric, QImage()), CameraReport::Outcome::Written);

    QProcess tool;
    // Without -layout the text comes in reading order, so a long cell is less likely to be mixed
    // with the columns beside it.
    tool.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    QVERIFY(tool.waitForFinished(60000));
    const QString printed = QString::fromUtf8(tool.readAllStandardOutput());
    QVERIFY(printed.contains(QStringLiteral("AFTER-THE-LONG-CELL")));
    if (words) {
        // The numbers stand one per word, in order, none lost or repeated.
        static const QRegularExpression number(QStringLiteral("(?<![\\w.])(\\d+)(?![\\w.])"));
        int next = 0;
        for (auto match = number.globalMatch(printed); match.hasNext();) {
            const int value = match.next().captured(1).toInt();
            // Moves on only when the awaited number turns up. Row numbers are passed over unless
            // they happen to be the awaited one, and a lost 7000 would leave next at 7000 to the
            // end.
            if (value == next)
                ++next;
        }
        QCOMPARE(next, 20000);
    } else {
        // The description's W's, and those of the two rows' "Width: ".
        QCOMPARE(printed.count(QLatin1Char('W')), 150000 + 2);
    }
}

// A cancelled report leaves no file, and an earlier file as it was.
void TstCameraReport::cancelWritesNothing()
{
    QDir folder(m_folder.path());
    folder.mkpath(QStringLiteral("cancel"));
    QDir target(folder.filePath(QStringLiteral("cancel")));
    const QString earlier = target.filePath(QStringLiteral("earlier.pdf"));
    QFile file(earlier);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("earlier");
    file.close();
    int calls = 0;
    // Returning true lets the report go on. The refusal comes when 3 of 30 rows are done.
    const CameraReport::Progress cancelAtThird = [&calls](int done, int total) {
        ++calls;
        return !(done == 3 && total == 30);
    };
    const QVector<CameraAndLensGroup> groups = ProjectGroups::groups(30);
    QCOMPARE(CameraReport::write(target.filePath(QStringLiteral("new.pdf")), groups, Metric, picture(), cancelAtThird),
             CameraReport::Outcome::Cancelled);
    // Four calls fit one each for 0, 1, 2 and 3 rows done, with none after the refusal. Compared
    // before the second write, which goes on adding to the same counter.
    QCOMPARE(calls, 4);
    QCOMPARE(CameraReport::write(earlier, groups, Metric, picture(), cancelAtThird), CameraReport::Outcome::Cancelled);
    // Hidden files are listed too, so a temporary file left under a dotted name would be noticed.
    QCOMPARE(target.entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("earlier.pdf")});
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("earlier"));
}

// One row of a megabyte asks about going on while it is drawn; the answer
// no stops it there, leaving no file.
void TstCameraReport::cancelInsideALongRow()
{
    QVector<CameraAndLensGroup> groups = ProjectGroups::groups(1);
    groups[0].cameraItem.model = QString(1 << 20, QLatin1Char('W'));
    int calls = 0;
    const CameraReport::Progress cancelInTheRow = [&calls](int done, int total) {
        Q_UNUSED(total)
        return done > 0 || ++calls < 10;
    };
    const QString path = QDir(m_folder.path()).filePath(QStringLiteral("cancelled long row.pdf"));
    QCOMPARE(CameraReport::write(path, groups, Metric, picture(), cancelInTheRow), CameraReport::Outcome::Cancelled);
    QCOMPARE(calls, 10);
    QVERIFY(!QFile::exists(path));
}

void TstCameraReport::failuresAreReported_data()
{
    QTest::addColumn<QString>("path");
    // An empty path stands for the temporary folder itself, which cannot be opened as a file.
    QTest::newRow("folder") << QString();
    QTest::newRow("missing folder") << QStringLiteral("no/such/folder/report.pdf");
    QTest::newRow("read-only folder") << QStringLiteral("locked/report.pdf");
}

void TstCameraReport::failuresAreReported()
{
    QFETCH(QString, path);
    QDir folder(m_folder.path());
    folder.mkpath(QStringLiteral("locked"));
    // The owner may enter and read the folder but not create a file in it.
    QFile::setPermissions(folder.filePath(QStringLiteral("locked")), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const QString target = path.isEmpty() ? m_folder.path() : folder.filePath(path);
    // A superuser is not held back by the permissions, so a trial file is opened first. If that
    // works the row cannot fail as intended; the trial file is removed and the row skipped.
    if (QTest::currentDataTag() == QLatin1String("read-only folder") && QFileInfo(target).dir().isReadable()
        && QFile(target).open(QIODevice::WriteOnly)) {
        QFile::remove(target);
        QSKIP("running as a user that writes into read-only folders");
    }
    QString reason;
    QCOMPARE(CameraReport::write(target, ProjectGroups::groups(1), Metric, picture(), {}, &reason),
             CameraReport::Outcome::Failed);
    // The program folder gets no picture left behind.
    QVERIFY(!QFile::exists(korrin::GetTargetPathFile(QStringLiteral("temp.png"))));
    // The picture alone fails alike, and both say why.
    QVERIFY(!reason.isEmpty());
    QString pictureReason;
    QVERIFY(!CameraReport::writePicture(target, picture(), &pictureReason));
    QCOMPARE(pictureReason, reason);
}

void TstCameraReport::pictureExport()
{
    const QString path = QDir(m_folder.path()).filePath(QStringLiteral("picture.pdf"));
    QVERIFY(!CameraReport::writePicture(path, QImage()));
    QVERIFY(!QFile::exists(path));
    QVERIFY(CameraReport::writePicture(path, picture()));
    // The space after the 1 comes from the joined next line and keeps a count such as 10 from
    // matching.
    QVERIFY(pdfInfo(path).simplified().contains(QStringLiteral("Pages: 1 ")));
}

// A write that stops halfway, as on a full disk, leaves the earlier file
// byte for byte and says why.
void TstCameraReport::failedWriteKeepsOldFile_data()
{
    QTest::addColumn<bool>("report");
    QTest::addColumn<QImage>("image");
    QTest::addColumn<int>("limit");
    QTest::newRow("report cut in a small write") << true << picture() << 512;
    // The write is cut short and none follows it.
    QTest::newRow("report cut in its one large write") << true << noisyPicture() << 3072;
    QTest::newRow("picture") << false << picture() << 512;
}

void TstCameraReport::failedWriteKeepsOldFile()
{
    QFETCH(bool, report);
    QFETCH(QImage, image);
    QFETCH(int, limit);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("kept.pdf"));
    // Gives both kinds of output one form, true for written, so that the same steps can make the
    // earlier file and then try to replace it.
    auto write = [&](QString *reason) {
        if (report)
            return CameraReport::write(path, ProjectGroups::groups(3), Metric, image, {}, reason)
                   == CameraReport::Outcome::Written;
        return CameraReport::writePicture(path, image, reason);
    };
    QVERIFY(write(nullptr));
    QFile kept(path);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    const QByteArray before = kept.readAll();
    kept.close();

    QString reason;
    bool written = true;
    {
        const FileSizeLimit sizeLimit{rlim_t(limit)};
        // If the limit could not be set the write would succeed, and the failure below would point
        // at the wrong cause.
        QVERIFY(sizeLimit.isInForce());
        written = write(&reason);
    }
    QVERIFY(!written);
    // The reason must be the system's own message for a file that grew too large, not a general
    // one.
    QCOMPARE(reason, QString::fromLocal8Bit(std::strerror(EFBIG)));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), before);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("kept.pdf")});
}

// The side view comes with a transparent ground and near-white grid lines; a
// viewer scaling the picture down must show them light, not grey.
void TstCameraReport::clearPictureGroundIsWhite()
{
    QImage grid(1800, 1200, QImage::Format_ARGB32);
    grid.fill(Qt::transparent);
    {
        QPainter painter(&grid);
        painter.setPen(QPen(QColor("#f5f5f5"), 3));
        for (int x = 0; x < grid.width(); x += 60)
            painter.drawLine(x, 0, x, grid.height());
    }
    const QString path = QDir(m_folder.path()).filePath(QStringLiteral("clear.pdf"));
    QCOMPARE(CameraReport::write(path, ProjectGroups::groups(1), Metric, grid), CameraReport::Outcome::Written);
    const QString stem = QDir(m_folder.path()).filePath(QStringLiteral("clear"));
    QProcess tool;
    // At 30 dots per inch an A4 page lying on its side is about 351 by 248 pixels, so the
    // 1800-pixel picture is shrunk at least fivefold and its lines are blended with their ground.
    // With -singlefile the output is named by the stem alone, without a page number.
    tool.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("30"),
                                            QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                            QStringLiteral("1"), QStringLiteral("-singlefile"), path, stem});
    QVERIFY(tool.waitForFinished(60000));
    const QImage page(stem + QStringLiteral(".png"));
    QVERIFY(!page.isNull());
    // The upper part of the page is the picture.
    int darkest = 255;
    // On a page of 351 by 248 this covers rows 12 to 61 and columns 87 to 262, away from the edges
    // of the page.
    for (int y = page.height() / 20; y < page.height() / 4; ++y)
        for (int x = page.width() / 4; x < page.width() * 3 / 4; ++x)
            darkest = qMin(darkest, qGray(page.pixel(x, y)));
    // Lines of grey 245 blended with white stay at 245 or above, while blending with black would
    // go far below. The bound of 235 leaves ten levels for rounding.
    QVERIFY2(darkest >= 235, qPrintable(QString::number(darkest)));
}

QTEST_MAIN(TstCameraReport)
#include "tst_camerareport.moc"
