/*
 * Drives the camera selection dialog from outside, through its setters, its child widgets and the
 * signals of its table, and checks what the user would then see. A small built-in catalogue goes
 * through Chooser into the dialog; a test sets kind, resolution, focal length or keyword and reads
 * the result back from the model attached to the view, so filtering, sorting and presentation are
 * tested together. Tests build their own dialogs and share just the default locale and the exec
 * handler, which is reset after each test. Order matters twice: a kind change drops the resolution
 * filter, so the kind is set first, and column widths are fitted only once the window is shown.
 * One test leaves the dialog out and checks the choice of measured rows as plain arithmetic.
 */
#include "CameraColumnWidths.h"
#include "CameraInfoModel.h"
#include "CameraSelectWidget.h"
#include "CameraTabeleView.h"
#include "LensItemDelegate.h"
#include "ModelRecords.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QValidator>
#include <QtTest>

namespace {

// The role that yields the bare catalogue name in column 1. Both twins read "Twin" through it,
// although the keyword "twin(1)" finds just one of them, so tests that compare names must not rely
// on the display text.
constexpr int kRoleA = Qt::UserRole + 1;

using ModelRecords::camera;
using ModelRecords::lens;

// The first value is the id the cameras refer to in their lens list, the third and fourth are the
// ends of the focal range. Equal ends make a fixed lens, as with 4 and 4; 2.8 and 12 make a zoom.
// The expectations in filters_data() are worked out from these ranges, so a changed number here
// shifts the rows listed there.
QVector<LensItem> catalogueLenses()
{
    return {lens(1, QStringLiteral("L-Fix4"), 4, 4, 80, 80, 45, 45),
            lens(2, QStringLiteral("L-Zoom"), 2.8f, 12, 100.5f, 28.3f, 55, 16),
            lens(10, QStringLiteral("T25 Thermal Lens"), 25, 25, 25, 25, 19, 19),
            lens(11, QStringLiteral("V4 Common Lens"), 4, 4, 80, 80, 45, 45),
            lens(20, QStringLiteral("BoltLensA"), 8, 16, 40, 20, 22, 11),
            lens(21, QStringLiteral("BoltLensB"), 50, 50, 6, 6, 3, 3)};
}

// Two cameras named "Twin" share their lenses and differ only in resolution
// and description; "Odd" has a kind the kind list has no entry for.
QVector<CameraItem> catalogueCameras()
{
    // No resolution is passed here, which leaves the camera at 1920*1080; the resolution tests
    // count on that for Alpha, the first twin and Bolt-A.
    CameraItem alpha = camera(1, QStringLiteral("Alpha"), CommonCamera, QStringLiteral("1"));
    // The word "corner" occurs in no other text of the catalogue, so a keyword hit on it proves
    // that descriptions are searched.
    alpha.description = QStringLiteral("street corner");
    CameraItem beta = camera(2, QStringLiteral("Beta"), DomeCamera, QStringLiteral("2"),
                             QStringLiteral("2560*1440"));
    CameraItem gamma = camera(3, QStringLiteral("Gamma"), FishEyeCamera, QStringLiteral("1"));
    CameraItem twinFirst = camera(4, QStringLiteral("Twin"), CommonCamera, QStringLiteral("1"));
    twinFirst.description = QStringLiteral("first twin");
    CameraItem twinSecond = camera(5, QStringLiteral("Twin"), CommonCamera, QStringLiteral("1"),
                                   QStringLiteral("2560*1440"));
    twinSecond.description = QStringLiteral("second twin");
    // Two lens ids joined by a semicolon: 10 is the 25 mm thermal lens, 11 the 4 mm visible one.
    // The focal filter is expected to find this camera at 25 but not at 4.
    CameraItem heat = camera(6, QStringLiteral("Heat"), ThermalCamera, QStringLiteral("10;11"),
                             QStringLiteral("384*288"));
    heat.pixelSize = 17;
    CameraItem boltA = camera(7, QStringLiteral("Bolt-A"), BoltCamera, QStringLiteral("20"));
    CameraItem boltB = camera(8, QStringLiteral("Bolt-B"), BoltCamera, QStringLiteral("21"),
                              QStringLiteral("3840*2160"));
    // Kind 7 gets no entry of its own in the kind box, yet the camera has to stay reachable under
    // the empty entry.
    CameraItem odd = camera(9, QStringLiteral("Odd"), 7, QStringLiteral("1"));
    return {alpha, beta, gamma, twinFirst, twinSecond, heat, boltA, boltB, odd};
}

// The dialog as the input panel sets it up.
struct Chooser
{
    // Fills the dialog first, then sets tolerance and unit, then looks the children up by object
    // name. findChild() returns null for a name that does not exist and the tests use the pointers
    // unchecked, so a renamed widget shows up as a crash here rather than as a failed comparison.
    explicit Chooser(const QVector<CameraItem> &cameras = catalogueCameras(),
                     const QVector<LensItem> &lenses = catalogueLenses())
    {
        dialog.setCameraAndLensItems(cameras, lenses);
        // The tolerance works as a distance in millimetres, not as a factor: 5 matches a 4 mm lens
        // because they are 1 apart, while 5 / 4 = 1.25 would exceed a factor of 1.05.
        dialog.setFocalTolerance(1.05f);
        dialog.setMeasureSystem(Metric);
        kindBox = dialog.findChild<QComboBox *>(QStringLiteral("cameraTypeCbx"));
        resolutionBox = dialog.findChild<QComboBox *>(QStringLiteral("resolutionCbx"));
        focusEdit = dialog.findChild<QLineEdit *>(QStringLiteral("focusEdit"));
        keywordEdit = dialog.findChild<QLineEdit *>(QStringLiteral("keywordEdit"));
        focusLabel = dialog.findChild<QLabel *>(QStringLiteral("focusLabel"));
        view = dialog.findChild<CameraTabeleView *>(QStringLiteral("tableView"));
    }

    // Selects by the kind stored with the entry, since box positions and kinds differ: thermal is
    // kind 5 but stands at position 4. A kind without an entry gives -1 from findData() and leaves
    // the box with no selection. Choosing the kind already current changes no index and so
    // triggers nothing.
    void chooseKind(int kind) { kindBox->setCurrentIndex(kindBox->findData(kind)); }
    // The model the view shows, so row numbers count after filtering and sorting. An index taken
    // from it must not be kept across a filter or sort change.
    QAbstractItemModel *rows() const { return view->model(); }

    // Catalogue names of the listed cameras, sorted.
    QStringList listed() const
    {
        QStringList names;
        for (int row = 0; row < rows()->rowCount(); ++row)
            names << rows()->index(row, 1).data(kRoleA).toString();
        // Sorting makes comparisons independent of the order the view lists rows in. Duplicates
        // stay, so both twins are counted.
        names.sort();
        return names;
    }

    // Returns the box as it is, with the empty "no filter" entry in front; callers interested in
    // the resolutions alone skip it with mid(1).
    QStringList resolutionEntries() const
    {
        QStringList entries;
        for (int i = 0; i < resolutionBox->count(); ++i)
            entries << resolutionBox->itemText(i);
        return entries;
    }

    // Owns the widgets the pointers below refer to; they are valid exactly as long as this object.
    CameraSelectWidget dialog;
    QComboBox *kindBox = nullptr;
    QComboBox *resolutionBox = nullptr;
    QLineEdit *focusEdit = nullptr;
    QLineEdit *keywordEdit = nullptr;
    QLabel *focusLabel = nullptr;
    CameraTabeleView *view = nullptr;
};

// Cameras whose texts differ in width from row to row in every column,
// listed in the order of their numbers: names, descriptions of several lines,
// blanks at the end of a line, empty and very long texts.
QVector<CameraItem> unevenCameras(int count)
{
    // Four kinds in turn against five forms of description further down: as 4 and 5 share no
    // factor, 20 cameras are enough for each kind to meet each form. Sixty cameras give 15 of each
    // kind.
    const int kinds[] = {CommonCamera, BoltCamera, ThermalCamera, DomeCamera};
    QVector<CameraItem> cameras;
    for (int i = 0; i < count; ++i) {
        const int kind = kinds[i % 4];
        const QString lensIds = kind == ThermalCamera ? QStringLiteral("10;11")
                                : kind == BoltCamera  ? QStringLiteral("20;21")
                                                      : QStringLiteral("1");
        // The multipliers make the lengths jump about instead of growing with the row, so the
        // widest text is not simply the last. For i = 5 the name is "C005 " with 35 % 13 = 9
        // letters W, and the resolution has 25 % 9 + 1 = 8 nines before "*1080". Padding the
        // number to three digits makes sorting by name agree with sorting by number for up to 1000
        // cameras.
        CameraItem item = camera(i + 1,
                                 QStringLiteral("C%1 ").arg(i, 3, 10, QLatin1Char('0'))
                                     + QString((i * 7) % 13, QLatin1Char('W')),
                                 kind, lensIds, QStringLiteral("%1*1080").arg(QString((i * 5) % 9 + 1, '9')));
        item.sensorSize = QString((i * 3) % 5, QLatin1Char('M')) + QStringLiteral("1/2\"");
        item.pixelSize = kind == ThermalCamera ? 12 + i % 5 : 2.9f;
        // For i = 5 the first form applies: 55 % 17 = 4 letters m, a line break, then "second line
        // " and 5 letters W. Which of the two lines is wider changes from camera to camera.
        switch (i % 5) {
        case 0:
            item.description = QString((i * 11) % 17, QLatin1Char('m'))
                               + QStringLiteral("\nsecond line ") + QString(i % 6, QLatin1Char('W'));
            break;
        case 1:
            item.description = QStringLiteral("ends in blanks") + QString(40, QLatin1Char(' '));
            break;
        case 2:
            break; // none
        case 3:
            // Many characters but narrow ones, so that a text's length is a poor guide to its
            // width.
            item.description = QString(300 + i, QLatin1Char('i'));
            break;
        default:
            item.description = QString(i % 23, QLatin1Char('x'));
        }
        cameras.append(item);
    }
    return cameras;
}

// The logical index of the header's rightmost shown section, the one it
// stretches; -1 when none is shown.
int lastShownSection(const QHeaderView *header)
{
    // Walks visual positions from the right, because sections can be moved and the last logical
    // one need not be the last on screen. Hidden sections are passed over, as they cannot take the
    // stretch.
    for (int visual = header->count() - 1; visual >= 0; --visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical))
            return logical;
    }
    return -1;
}

// Takes its argument by value, so a temporary such as the result of mid(1) can be sorted within an
// expression.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data
// supplies the rows for the slot of the same name without the ending, which then runs once per
// row; initTestCase() runs once before all tests and cleanup() after each run. A failing QCOMPARE
// or QVERIFY returns from the function at once, so anything that must happen in any case belongs
// in cleanup() and not at the end of a test.
class TstCameraSelectWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void kindList();
    void emptyCatalogue();
    void columnVisibility_data();
    void columnVisibility();
    void resolutionListFollowsKind();
    void resolutionListIsThatOfTheListedRows();
    void filters_data();
    void filters();
    void keywordTrimmedOnlyByKeywordSlot();
    void currentRowAfterFilterChange();
    void opensAtTheFirstListedCamera();
    void focalEditAcceptsOnlyZeroToHundred_data();
    void focalEditAcceptsOnlyZeroToHundred();
    void doubleClickPicksTheRowsCamera();
    void closingWithoutDoubleClickPicksNothing();
    void unitLabel();
    void unitSwitchReadsFocalFilterInNewUnit();
    void lensButtonsFollowResort();
    void hugeCatalogueTextsKeepWidthsBounded();
    void columnsFittedWhenShownAndPerKind();
    void columnWidthsAsTheViewFitsThem_data();
    void columnWidthsAsTheViewFitsThem();
    void blanksWidenAColumnAsTheViewLaysThemOut_data();
    void blanksWidenAColumnAsTheViewLaysThemOut();
    void rowsTheViewMeasures_data();
    void rowsTheViewMeasures();
};

void TstCameraSelectWidget::initTestCase()
{
    // Set before any Chooser exists, so that numbers formatted or parsed with the default locale
    // do not follow the settings of the machine.
    QLocale::setDefault(QLocale::c());
}

void TstCameraSelectWidget::cleanup()
{
    // The handler installed by a test can hold references to that test's local variables. It is
    // removed here because this also runs when the test returned early, and a handler left behind
    // would refer to variables that are gone.
    korrin::BaseDialog::setExecHandler(nullptr);
}

void TstCameraSelectWidget::kindList()
{
    Chooser chooser;
    QStringList texts;
    QList<int> kinds;
    for (int i = 0; i < chooser.kindBox->count(); ++i) {
        texts << chooser.kindBox->itemText(i);
        kinds << chooser.kindBox->itemData(i).toInt();
    }
    // Ascending by kind; no eagle-eye camera in the catalogue, kind 7 unnamed.
    QCOMPARE(texts, QStringList({QString(), "Common Camera", "Bolt Camera", "Fish Eye Camera",
                                 "Thermal Camera", "Dome Camera"}));
    // The empty entry carries -1 and the others the kind itself. The data is checked along with
    // the texts because chooseKind() finds its entries by it.
    QCOMPARE(kinds, QList<int>({-1, 1, 2, 3, 5, 6}));
    QCOMPARE(chooser.kindBox->currentIndex(), 0);
    // The empty entry lists every kind but thermal cameras.
    QCOMPARE(chooser.listed(), QStringList({"Alpha", "Beta", "Bolt-A", "Bolt-B", "Gamma", "Odd",
                                            "Twin", "Twin"}));
    QCOMPARE(chooser.dialog.title(), QStringLiteral("Select Camera"));
}

void TstCameraSelectWidget::emptyCatalogue()
{
    // Both arguments are given explicitly, since leaving them out would bring in the default
    // catalogue. With nothing to list, each box keeps its empty entry and no row becomes current.
    Chooser chooser({}, {});
    QCOMPARE(chooser.kindBox->count(), 1);
    QCOMPARE(chooser.kindBox->itemData(0).toInt(), -1);
    QCOMPARE(chooser.rows()->rowCount(), 0);
    QVERIFY(!chooser.view->currentIndex().isValid());
    QCOMPARE(chooser.resolutionEntries(), QStringList({QString()}));
}

void TstCameraSelectWidget::columnVisibility_data()
{
    QTest::addColumn<QList<int>>("kinds");
    QTest::addColumn<QList<int>>("hidden");

    // Logical column numbers. The empty entry shares this set with the common, fish eye and dome
    // kinds.
    const QList<int> defaultHidden = {9, 10, 11, 12, 13, 14, 16, 17};
    QTest::newRow("any kind") << QList<int>{-1} << defaultHidden;
    QTest::newRow("common") << QList<int>{CommonCamera} << defaultHidden;
    QTest::newRow("fish eye") << QList<int>{FishEyeCamera} << defaultHidden;
    QTest::newRow("dome") << QList<int>{DomeCamera} << defaultHidden;
    QTest::newRow("bolt") << QList<int>{BoltCamera}
                          << QList<int>{6, 7, 8, 9, 10, 11, 12, 13, 14, 17};
    QTest::newRow("thermal") << QList<int>{ThermalCamera} << QList<int>{4, 15, 16};
    // The two-step cases check that a kind sets the visibility of columns in both directions. Bolt
    // hides 6, 7 and 8, which thermal needs back; going from thermal to any kind must bring back 4
    // and 15 and hide 9 to 14 and 17 again.
    QTest::newRow("thermal, then any") << QList<int>{ThermalCamera, -1} << defaultHidden;
    QTest::newRow("bolt, then thermal") << QList<int>{BoltCamera, ThermalCamera}
                                        << QList<int>{4, 15, 16};
}

void TstCameraSelectWidget::columnVisibility()
{
    QFETCH(QList<int>, kinds);
    QFETCH(QList<int>, hidden);

    // For the row with -1 alone the choice below changes nothing, as the empty entry is already
    // current; that case therefore checks the columns as the dialog sets them up at the start.
    Chooser chooser;
    for (int kind : kinds)
        chooser.chooseKind(kind);
    // Compares hidden and shown columns alike, so a column that wrongly stays visible fails just
    // as one that wrongly disappears.
    for (int column = 0; column < 18; ++column)
        QVERIFY2(chooser.view->isColumnHidden(column) == hidden.contains(column),
                 qPrintable(QStringLiteral("column %1").arg(column)));
}

void TstCameraSelectWidget::resolutionListFollowsKind()
{
    Chooser chooser;
    chooser.chooseKind(CommonCamera);
    QCOMPARE(chooser.resolutionEntries().first(), QString());
    QCOMPARE(sorted(chooser.resolutionEntries().mid(1)),
             QStringList({"1920*1080", "2560*1440"}));

    // Alpha and the first twin have 1920*1080, which leaves the second twin as the single common
    // camera at this resolution.
    chooser.resolutionBox->setCurrentText(QStringLiteral("2560*1440"));
    QCOMPARE(chooser.listed(), QStringList({"Twin"}));

    // Other filters narrow the rows but leave the list as it was.
    chooser.keywordEdit->setText(QStringLiteral("nothing like this"));
    // With the keyword in place no row is left, so a list rebuilt from the current rows would now
    // have shrunk to its empty entry.
    chooser.focusEdit->setText(QStringLiteral("4"));
    QCOMPARE(chooser.rows()->rowCount(), 0);
    QCOMPARE(sorted(chooser.resolutionEntries().mid(1)),
             QStringList({"1920*1080", "2560*1440"}));

    // A new kind drops the resolution filter and lists that kind's resolutions.
    chooser.keywordEdit->clear();
    chooser.focusEdit->clear();
    // The keyword and focal edits were emptied first, because they would otherwise go on narrowing
    // the bolt cameras and the resolutions gathered from them.
    chooser.chooseKind(BoltCamera);
    QCOMPARE(chooser.resolutionBox->currentIndex(), 0);
    QCOMPARE(chooser.listed(), QStringList({"Bolt-A", "Bolt-B"}));
    QCOMPARE(sorted(chooser.resolutionEntries().mid(1)),
             QStringList({"1920*1080", "3840*2160"}));
}

// The resolutions of the rows listed when the kind changed, trimmed, once
// each and none empty, in the order of a hash set filled from the listing's
// first row on.
void TstCameraSelectWidget::resolutionListIsThatOfTheListedRows()
{
    // The altered entries are Alpha, Gamma, the first twin and Heat. Between them they cover a
    // value that equals another one after trimming, an empty one, one of blanks alone and one with
    // a trailing blank.
    QVector<CameraItem> cameras = catalogueCameras();
    cameras[0].resolution = QStringLiteral(" 1920*1080 ");
    cameras[2].resolution = QString();
    cameras[3].resolution = QStringLiteral("  ");
    cameras[5].resolution = QStringLiteral("640*512 ");
    Chooser chooser(cameras);
    // Builds the expectation afresh from the rows on show. The iteration order of a QSet depends
    // on the hash seed and on how the set was filled, so it cannot be written down as a fixed
    // list; a set filled the same way within the same process is what the box is compared with.
    const auto listedResolutions = [&chooser] {
        QSet<QString> resolutions;
        for (int row = 0; row < chooser.rows()->rowCount(); ++row) {
            const QString text = chooser.rows()->index(row, 5).data().toString().trimmed();
            if (!text.isEmpty())
                resolutions.insert(text);
        }
        QStringList entries = {QString()};
        for (const QString &text : qAsConst(resolutions))
            entries << text;
        return entries;
    };
    // The data must carry the trimmed resolution as well, not just the visible text, because the
    // data is what identifies the resolution when the text is elided.
    const auto entryData = [&chooser] {
        QStringList data;
        for (int i = 0; i < chooser.resolutionBox->count(); ++i)
            data << chooser.resolutionBox->itemData(i).toString();
        return data;
    };

    // Starts with a kind other than the current -1, so that each step is a real change. The fish
    // eye step leaves the empty entry alone, as Gamma has no resolution. The casts give all values
    // of the braced list one type, without which the loop would not compile.
    for (int kind : {int(CommonCamera), int(ThermalCamera), -1, int(DomeCamera), int(FishEyeCamera)}) {
        chooser.chooseKind(kind);
        QCOMPARE(chooser.resolutionEntries(), listedResolutions());
        QCOMPARE(entryData(), listedResolutions());
    }
    chooser.chooseKind(-1);
    // Heat's 640*512 is missing although it is in the catalogue, since the empty kind entry does
    // not list thermal cameras.
    QCOMPARE(sorted(chooser.resolutionEntries()),
             QStringList({QString(), "1920*1080", "2560*1440", "3840*2160"}));
}

void TstCameraSelectWidget::filters_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("resolution");
    QTest::addColumn<QString>("focal");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("keyword, any case") << -1 << "" << "" << "ALPHA" << QStringList{"Alpha"};
    QTest::newRow("keyword in description")
        << -1 << "" << "" << "corner" << QStringList{"Alpha"};
    QTest::newRow("keyword in kind text")
        << -1 << "" << "" << "fish eye" << QStringList{"Gamma"};
    QTest::newRow("keyword with spaces around") << -1 << "" << "" << "  beta " << QStringList{"Beta"};
    QTest::newRow("keyword matches nothing") << -1 << "" << "" << "zzz" << QStringList{};
    // 12 is the upper end of Beta's zoom, 2.8 to 12, and lies within Bolt-A's 8 to 16. The fixed 4
    // mm lenses are 8 away and Bolt-B's 50 mm lens 38.
    QTest::newRow("focal inside zoom and bolt ranges")
        << -1 << "" << "12" << "" << QStringList{"Beta", "Bolt-A"};
    // 5 is 1 away from the fixed 4 mm lenses, which the tolerance of 1.05 allows, and inside
    // Beta's zoom. Bolt-A starts to match at 8 - 1.05 = 6.95 and stays out.
    QTest::newRow("focal within tolerance of a fixed lens")
        << -1 << "" << "5" << "" << QStringList{"Alpha", "Beta", "Gamma", "Odd", "Twin", "Twin"};
    // 7 lies below Bolt-A's 8 but above 6.95, so the tolerance widens the ends of a range too. The
    // 4 mm lenses are 3 away and drop out.
    QTest::newRow("focal just inside the bolt range") << -1 << "" << "7" << "" << QStringList{"Beta", "Bolt-A"};
    QTest::newRow("focal 0 is no filter") << int(BoltCamera) << "" << "0" << ""
                                          << QStringList{"Bolt-A", "Bolt-B"};
    QTest::newRow("resolution") << -1 << "3840*2160" << "" << "" << QStringList{"Bolt-B"};
    // Both twins match the keyword; the resolution leaves the first.
    QTest::newRow("resolution and keyword")
        << int(CommonCamera) << "1920*1080" << "" << "twin" << QStringList{"Twin"};
    QTest::newRow("thermal by its thermal lens")
        << int(ThermalCamera) << "" << "25" << "" << QStringList{"Heat"};
    // Heat does have a 4 mm lens, number 11, but for a thermal camera the thermal lens alone
    // decides.
    QTest::newRow("thermal ignores its visible lens")
        << int(ThermalCamera) << "" << "4" << "" << QStringList{};
    QTest::newRow("kind and focal") << int(BoltCamera) << "" << "50" << "" << QStringList{"Bolt-B"};
}

void TstCameraSelectWidget::filters()
{
    QFETCH(int, kind);
    QFETCH(QString, resolution);
    QFETCH(QString, focal);
    QFETCH(QString, keyword);
    QFETCH(QStringList, expected);

    Chooser chooser;
    // The kind comes first because changing it resets the resolution and rebuilds that list; a
    // resolution chosen earlier would be lost.
    chooser.chooseKind(kind);
    if (!resolution.isEmpty()) {
        // Makes sure that the entry exists and is not the empty one at position 0. Without this,
        // setting a text the box does not have could leave the filter untouched, and the test
        // would compare the wrong listing.
        QVERIFY(chooser.resolutionBox->findText(resolution) > 0);
        chooser.resolutionBox->setCurrentText(resolution);
    }
    chooser.focusEdit->setText(focal);
    // Set last so that the keyword's own slot has the final say. That slot trims the text, which
    // the row with spaces around "beta" depends on.
    chooser.keywordEdit->setText(keyword);
    QCOMPARE(chooser.listed(), expected);
}

void TstCameraSelectWidget::keywordTrimmedOnlyByKeywordSlot()
{
    Chooser chooser;
    chooser.keywordEdit->setText(QStringLiteral(" beta"));
    QCOMPARE(chooser.listed(), QStringList({"Beta"}));
    // A kind change takes the edit's text as it stands, leading space and all.
    chooser.chooseKind(DomeCamera);
    // Beta is a dome camera, so the kind alone would keep it; the untrimmed space is what empties
    // the list.
    QCOMPARE(chooser.listed(), QStringList());
}

void TstCameraSelectWidget::currentRowAfterFilterChange()
{
    Chooser chooser;
    chooser.keywordEdit->setText(QStringLiteral("gamma"));
    QModelIndex current = chooser.view->currentIndex();
    QVERIFY(current.isValid());
    QCOMPARE(current.row(), 0);
    QCOMPARE(chooser.rows()->index(current.row(), 1).data(kRoleA).toString(),
             QStringLiteral("Gamma"));
    // Selection is checked apart from the current index, since the two are separate states of the
    // selection model and the user sees the selection.
    QVERIFY(chooser.view->selectionModel()->isRowSelected(0, QModelIndex()));

    // No lens comes near 99 mm, so the list runs empty. Neither a current row nor a selection may
    // be left over from the row that was there.
    chooser.focusEdit->setText(QStringLiteral("99"));
    QVERIFY(!chooser.view->currentIndex().isValid());
    QVERIFY(!chooser.view->selectionModel()->hasSelection());

    chooser.focusEdit->clear();
    chooser.keywordEdit->clear();
    // Once rows are back, the first of them has to become current again by itself, with column 0
    // as the current cell.
    chooser.chooseKind(BoltCamera);
    QCOMPARE(chooser.view->currentIndex().row(), 0);
    QCOMPARE(chooser.view->currentIndex().column(), 0);
}

// The list is sorted after the first row became current: the dialog must
// not open scrolled to wherever the sort moved that camera.
void TstCameraSelectWidget::opensAtTheFirstListedCamera()
{
    Chooser chooser;
    // Low enough that the listed cameras do not fit. The check below that the scroll bar has a
    // range is what gives the final check its meaning: without a range, a value of 0 would hold in
    // any case.
    chooser.dialog.resize(1200, 400);
    chooser.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser.dialog));
    QCOMPARE(chooser.view->currentIndex().row(), 0);
    QVERIFY(chooser.view->selectionModel()->isRowSelected(0, QModelIndex()));
    QVERIFY(chooser.view->verticalScrollBar()->maximum() > 0);
    QCOMPARE(chooser.view->verticalScrollBar()->value(), 0);
}

void TstCameraSelectWidget::focalEditAcceptsOnlyZeroToHundred_data()
{
    QTest::addColumn<QString>("text");
    // Held as int, so that neither the column nor the comparison needs the enum registered as a
    // metatype.
    QTest::addColumn<int>("state");

    // Intermediate lets the edit stay empty while the user types, which clearing the filter needs.
    // Invalid refuses the input, so 101 cannot even be entered.
    QTest::newRow("empty") << "" << int(QValidator::Intermediate);
    QTest::newRow("0") << "0" << int(QValidator::Acceptable);
    QTest::newRow("8") << "8" << int(QValidator::Acceptable);
    QTest::newRow("100") << "100" << int(QValidator::Acceptable);
    QTest::newRow("101") << "101" << int(QValidator::Invalid);
    QTest::newRow("999") << "999" << int(QValidator::Invalid);
    QTest::newRow("negative") << "-1" << int(QValidator::Invalid);
    QTest::newRow("decimal") << "2.8" << int(QValidator::Invalid);
    QTest::newRow("letters") << "abc" << int(QValidator::Invalid);
}

void TstCameraSelectWidget::focalEditAcceptsOnlyZeroToHundred()
{
    QFETCH(QString, text);
    QFETCH(int, state);

    Chooser chooser;
    const QValidator *validator = chooser.focusEdit->validator();
    QVERIFY(validator);
    // validate() takes both text and position by reference and may change them, hence the named
    // variables. The cursor is placed behind the text, as after typing.
    int pos = text.size();
    QCOMPARE(int(validator->validate(text, pos)), state);
}

void TstCameraSelectWidget::doubleClickPicksTheRowsCamera()
{
    Chooser chooser;
    chooser.keywordEdit->setText(QStringLiteral("twin"));
    QAbstractItemModel *rows = chooser.rows();
    QCOMPARE(rows->rowCount(), 2);

    // Collects the ids picked over both rows. The twins are alike in name and lenses, so a lookup
    // by those would give the same camera twice and the set would have one member instead of two.
    QSet<int> picked;
    for (int row = 0; row < rows->rowCount(); ++row) {
        const QModelIndex clicked = rows->index(row, 3);
        // Plays the user while exec() runs: it emits the view's signal for one cell and hands back
        // the result the dialog has by then. It captures by reference, so it may be used only
        // while this row's variables live, and it is replaced on the next pass.
        korrin::BaseDialog::setExecHandler([&](korrin::BaseDialog *dialog) {
            emit chooser.view->doubleClicked(clicked);
            return dialog->result();
        });
        QCOMPARE(chooser.dialog.exec(), int(QDialog::Accepted));

        // Exactly the camera behind the clicked row, though both share name and lenses.
        const CameraItem camera = chooser.dialog.selectedCamera();
        QCOMPARE(camera.model, QStringLiteral("Twin"));
        QCOMPARE(camera.resolution, rows->index(row, 5).data().toString());
        QCOMPARE(camera.description, rows->index(row, 15).data().toString());
        picked.insert(camera.id);
    }
    QCOMPARE(picked, QSet<int>({4, 5}));

    // Numbering: "(1)" is the later camera of the catalogue.
    chooser.keywordEdit->setText(QStringLiteral("twin(1)"));
    QCOMPARE(rows->rowCount(), 1);
    // Clears the Accepted left by the last exec(), so that the result checked below can come only
    // from this double click. It also shows that a pick works without exec() running.
    chooser.dialog.setResult(0);
    emit chooser.view->doubleClicked(rows->index(0, 1));
    QCOMPARE(chooser.dialog.result(), int(QDialog::Accepted));
    QCOMPARE(chooser.dialog.selectedCamera().id, 5);
}

void TstCameraSelectWidget::closingWithoutDoubleClickPicksNothing()
{
    Chooser chooser;
    chooser.keywordEdit->setText(QStringLiteral("alpha"));
    // The keyword leaves Alpha as the single row, so this makes camera 1 the earlier pick that the
    // rest of the test looks for.
    emit chooser.view->doubleClicked(chooser.rows()->index(0, 0));
    QCOMPARE(chooser.dialog.selectedCamera().id, 1);

    korrin::BaseDialog::setExecHandler([](korrin::BaseDialog *dialog) {
        dialog->closeButton()->click();
        return dialog->result();
    });
    QCOMPARE(chooser.dialog.exec(), int(QDialog::Rejected));
    // Closing does not clear the earlier pick. A caller must therefore look at the result of
    // exec() before using selectedCamera(), or it would take an old choice for a new one.
    QCOMPARE(chooser.dialog.selectedCamera().id, 1);
}

void TstCameraSelectWidget::unitLabel()
{
    Chooser chooser;
    QCOMPARE(chooser.focusLabel->text(), QStringLiteral("focus(mm):"));
    QCOMPARE(chooser.focusLabel->toolTip(), QStringLiteral("focus"));
    QVERIFY(chooser.rows()->headerData(6, Qt::Horizontal).toString().endsWith("(mm)"));
    // The focal column is wide enough for its header with the unit (columns
    // are fitted while the chooser is shown).
    chooser.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser.dialog));
    QHeaderView *header = chooser.view->header();
    QVERIFY(header->sectionSize(6) >= header->sectionSizeHint(6));

    chooser.dialog.changeMeasureSystem(British);
    QCOMPARE(chooser.focusLabel->text(), QStringLiteral("focus(in):"));
    QVERIFY(chooser.rows()->headerData(6, Qt::Horizontal).toString().endsWith("(in)"));
    // The unit is part of the header text, so a switch while the dialog is visible must still
    // leave the column wide enough for it.
    QVERIFY(header->sectionSize(6) >= header->sectionSizeHint(6));
    // Switching to the unit already in use must leave the label as it is, neither adding a second
    // unit nor toggling back.
    chooser.dialog.changeMeasureSystem(British);
    QCOMPARE(chooser.focusLabel->text(), QStringLiteral("focus(in):"));

    chooser.dialog.changeMeasureSystem(Metric);
    QCOMPARE(chooser.focusLabel->text(), QStringLiteral("focus(mm):"));

    // A fresh dialog without a catalogue: setting the unit at the start must reach the label just
    // as a later switch does.
    CameraSelectWidget british;
    british.setMeasureSystem(British);
    QCOMPARE(british.findChild<QLabel *>(QStringLiteral("focusLabel"))->text(),
             QStringLiteral("focus(in):"));
}

void TstCameraSelectWidget::unitSwitchReadsFocalFilterInNewUnit()
{
    Chooser chooser;
    chooser.focusEdit->setText(QStringLiteral("8"));
    QCOMPARE(chooser.listed(), QStringList({"Beta", "Bolt-A"}));

    // The switch neither converts the typed number nor filters again, so 8 stays in the edit and
    // the rows found for 8 mm stay listed.
    chooser.dialog.changeMeasureSystem(British);
    QCOMPARE(chooser.focusEdit->text(), QStringLiteral("8"));
    QCOMPARE(chooser.listed(), QStringList({"Beta", "Bolt-A"}));

    // The next kind or focal change reads 8 as inches (203.2 mm): no lens reaches it.
    chooser.chooseKind(BoltCamera);
    // Read as millimetres, 8 would still find Bolt-A with its 8 to 16 mm lens, so an empty list
    // shows that the new unit is in force.
    QCOMPARE(chooser.listed(), QStringList());
    // 2 in is 50.8 mm, within the tolerance of the 50 mm lens.
    chooser.focusEdit->setText(QStringLiteral("2"));
    QCOMPARE(chooser.listed(), QStringList({"Bolt-B"}));
}

// The lens column caches its buttons per view index; after a re-sort the
// buttons of row 0 must be those of the camera now shown there.
void TstCameraSelectWidget::lensButtonsFollowResort()
{
    Chooser chooser;
    chooser.chooseKind(BoltCamera);
    auto *delegate = qobject_cast<LensItemDelegate *>(chooser.view->itemDelegateForColumn(16));
    QVERIFY(delegate);
    QAbstractItemModel *rows = chooser.rows();

    // The cell is painted by hand into an image, which fills the delegate's button cache without
    // the dialog having to be shown. Rectangle and widget must be the same for painting and for
    // the mouse events, since the button positions follow from them.
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 250, 86);
    option.widget = chooser.view;
    QImage canvas(option.rect.size(), QImage::Format_ARGB32);
    // Asks for the index anew on each call. Row 0 and column 16 stay the same across the sort
    // while the camera behind them changes, which is the case a cache keyed by index can get
    // wrong.
    auto paintLensCell = [&] {
        QPainter painter(&canvas);
        delegate->paint(&painter, option, rows->index(0, 16));
    };

    chooser.view->sortByColumn(1, Qt::AscendingOrder);
    QCOMPARE(rows->index(0, 1).data(kRoleA).toString(), QStringLiteral("Bolt-A"));
    // Fills the cache with the button of Bolt-A, whose lens is BoltLensA. Without this first
    // painting there would be nothing outdated for the second one to replace.
    paintLensCell();

    chooser.view->sortByColumn(1, Qt::DescendingOrder);
    QCOMPARE(rows->index(0, 1).data(kRoleA).toString(), QStringLiteral("Bolt-B"));
    paintLensCell();

    // Hover the single button of the cell and ask for its tooltip: the bubble
    // names the lens the cached button stands for.
    const QPoint buttonCentre = LensItemDelegate::buttonRect(option.rect, 1, 0, 120, 12, 3).center();
    QMouseEvent move(QEvent::MouseMove, buttonCentre, buttonCentre, Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // The move has to come before the help event, as it tells the delegate which button the mouse
    // is over.
    delegate->editorEvent(&move, rows, option, rows->index(0, 16));
    QHelpEvent help(QEvent::ToolTip, buttonCentre, buttonCentre);
    QVERIFY(delegate->helpEvent(&help, chooser.view, option, rows->index(0, 16)));

    QWidget *bubble = nullptr;
    // The bubble is a window of its own and not a child of the dialog, so it is looked for among
    // the top-level widgets by class name.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("LensMenu") && widget->isVisible())
            bubble = widget;
    }
    QVERIFY2(bubble, "no lens bubble: the cell still holds the buttons of the former row 0");
    QCOMPARE(bubble->findChild<QLabel *>(QStringLiteral("lensModelLabel"))->text(),
             QStringLiteral("BoltLensB"));
    // Being a separate window, the bubble would otherwise stay open beside the dialog.
    bubble->hide();
}

// Fitting the columns reads up to a thousand rows: it waits until the dialog
// is shown and follows a kind change, never a typed key.
void TstCameraSelectWidget::columnsFittedWhenShownAndPerKind()
{
    Chooser chooser;
    QHeaderView *header = chooser.view->header();
    // The width a fitted column should have: the wider of its contents and its header. The view is
    // addressed through its base class because sizeHintForColumn() is public in QAbstractItemView
    // but protected in QTreeView.
    auto fitted = [&chooser, header](int column) {
        const QAbstractItemView *view = chooser.view;
        return qMax(view->sizeHintForColumn(column), header->sectionSizeHint(column));
    };
    // Before the dialog is shown the column still has the header's default width, which proves
    // that building and filling the dialog measured nothing.
    QCOMPARE(chooser.view->columnWidth(1), header->defaultSectionSize());

    chooser.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser.dialog));
    QCOMPARE(chooser.view->columnWidth(1), fitted(1));
    QCOMPARE(chooser.view->columnWidth(0), 86);

    // 40 pixels more than any fitting to these rows gives, so it can be told whether a later step
    // fitted the column again or left it alone.
    const int widened = fitted(1) + 40;
    chooser.view->setColumnWidth(1, widened);
    chooser.keywordEdit->setText(QStringLiteral("a"));
    chooser.focusEdit->setText(QStringLiteral("4"));
    QCOMPARE(chooser.view->columnWidth(1), widened);

    chooser.focusEdit->clear();
    chooser.keywordEdit->clear();
    chooser.chooseKind(BoltCamera);
    QCOMPARE(chooser.view->columnWidth(1), fitted(1));
    // The column of lens buttons has a set width, like column 0 with 86, and does not follow its
    // contents.
    QCOMPARE(chooser.view->columnWidth(16), 250);
    chooser.chooseKind(ThermalCamera);
    // Column 9 is hidden for the other kinds, so this checks that a column is fitted when it comes
    // into view with its kind.
    QCOMPARE(chooser.view->columnWidth(9), fitted(9));

    // Fitted to an empty list, the columns are fitted again once rows show.
    chooser.keywordEdit->setText(QStringLiteral("nothing like this"));
    chooser.chooseKind(CommonCamera);
    QCOMPARE(chooser.rows()->rowCount(), 0);
    // Stands for a width that came about while the list was empty. The next keyword that brings
    // rows has to replace it.
    chooser.view->setColumnWidth(1, widened);
    chooser.keywordEdit->setText(QStringLiteral("twin"));
    QCOMPARE(chooser.view->columnWidth(1), fitted(1));
    // Those rows were fitted to: narrowing the list keeps the widths.
    chooser.view->setColumnWidth(1, widened);
    // Going from two rows to one and back must not count as rows appearing after an empty list,
    // which would fit the column again and discard the user's width.
    chooser.keywordEdit->setText(QStringLiteral("twin(1)"));
    chooser.keywordEdit->setText(QStringLiteral("twin"));
    QCOMPARE(chooser.view->columnWidth(1), widened);
    // A column too narrow for a shown row grows to it.
    chooser.view->setColumnWidth(1, header->minimumSectionSize());
    chooser.keywordEdit->setText(QStringLiteral("twin(1)"));
    QVERIFY(chooser.view->columnWidth(1) > header->minimumSectionSize());
    chooser.dialog.hide();
}

void TstCameraSelectWidget::columnWidthsAsTheViewFitsThem_data()
{
    QTest::addColumn<int>("precision");
    QTest::addColumn<double>("scrolledTo");

    // The header measures at most `precision` rows, those in view and
    // around them: the rows measured depend on where the list stands.
    QTest::newRow("every row") << -1 << 0.0;
    QTest::newRow("the first rows") << 7 << 0.0;
    QTest::newRow("the view's rows, in the middle") << 7 << 0.5;
    QTest::newRow("the last rows") << 7 << 1.0;
    // The list has 60 cameras at most, fewer than the precision, so again all rows count wherever
    // the list stands.
    QTest::newRow("more than there are") << 1000 << 0.3;
}

// Fitted from texts measured ahead, the columns are as wide as the view's
// own fitting (the delegate asked for every row measured) makes them.
void TstCameraSelectWidget::columnWidthsAsTheViewFitsThem()
{
    QFETCH(int, precision);
    QFETCH(double, scrolledTo);

    QVector<LensItem> lenses = catalogueLenses();
    // Lens 1 belongs to the common and dome cameras, which puts a text of two lines into their
    // lens column as well.
    lenses[0].model += QStringLiteral("\nwith a second line");
    Chooser chooser(unevenCameras(60), lenses);
    QHeaderView *header = chooser.view->header();
    // Has to be set before the dialog is shown, because that is when the columns are fitted for
    // the first time.
    header->setResizeContentsPrecision(precision);
    // What the view itself would choose, cut off at 600, the greatest width the dialog gives a
    // column. It is evaluated at each comparison, since it depends on the rows in view at that
    // moment.
    const auto viewFitted = [&chooser, header](int column) {
        const QAbstractItemView *view = chooser.view;
        return qMin(qMax(view->sizeHintForColumn(column), header->sectionSizeHint(column)), 600);
    };
    // A failed check returns from this lambda alone: the test counts as failed but goes on with
    // the next step. The text passed in tells which step a message belongs to.
    const auto compareWidths = [&chooser, header, &viewFitted](const QString &when) {
        // Column 0 and the lens button column 16 have set widths and are left out; hidden columns
        // have no width to compare.
        for (int column = 1; column < chooser.rows()->columnCount(); ++column) {
            if (chooser.view->isColumnHidden(column) || column == 16)
                continue;
            // The last section may be stretched over the room left.
            const bool stretched = column == lastShownSection(header);
            const int width = chooser.view->columnWidth(column);
            QVERIFY2(stretched ? width >= viewFitted(column) : width == viewFitted(column),
                     qPrintable(QStringLiteral("%1, column %2: %3, the view fits it to %4")
                                    .arg(when)
                                    .arg(column)
                                    .arg(width)
                                    .arg(viewFitted(column))));
        }
    };
    // Turns the fraction into a scroll position: 0 is the top, 1 the bottom. The maximum is read
    // at the time of the call, because it changes with the rows listed.
    const auto scroll = [&chooser, scrolledTo] {
        QScrollBar *bar = chooser.view->verticalScrollBar();
        bar->setValue(qRound(bar->maximum() * scrolledTo));
    };

    // The rows come in no set order before the first sort: the camera
    // current then, which the list shows when opened, is chosen here.
    const int startRow = qRound((chooser.rows()->rowCount() - 1) * scrolledTo);
    chooser.view->setCurrentIndex(chooser.rows()->index(startRow, 0));

    // Shown the first time, after a unit switch, per kind.
    chooser.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser.dialog));
    compareWidths(QStringLiteral("shown"));
    for (int kind : {int(ThermalCamera), int(BoltCamera), -1}) {
        chooser.chooseKind(kind);
        compareWidths(QStringLiteral("kind %1").arg(kind));
    }
    // Shown again where the user left the list, after a unit switch.
    scroll();
    chooser.dialog.hide();
    // Switched while hidden, the new header texts can be taken into account only when the dialog
    // is next shown, and for the rows at the position it was left in.
    chooser.dialog.changeMeasureSystem(British);
    chooser.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser.dialog));
    compareWidths(QStringLiteral("shown in British units"));
    chooser.dialog.hide();
}

void TstCameraSelectWidget::blanksWidenAColumnAsTheViewLaysThemOut_data()
{
    QTest::addColumn<QString>("blanks");
    QTest::addColumn<QString>("rival");

    // The rival is wider than the first text without its blanks and
    // narrower than with them, or the other way round: the column must be
    // fitted to whichever the delegate lays out wider.
    const QString spaces(40, QLatin1Char(' '));
    // The plain case: 40 spaces at the very end, against a rival that is longer in visible
    // letters.
    QTest::newRow("blanks ending the text") << "ends in blanks" + spaces << "ends in blanks, a rival";
    QTest::newRow("blanks ending the last line") << "one\nends in blanks" + spaces
                                                 << "ends in blanks, a rival";
    QTest::newRow("blanks ending a line that a break ends")
        << "ends in blanks" + spaces + "\nend" << "ends in blanks, a rival";
    // U+2028 starts a new line without being a newline character, so code that splits a text at
    // "\n" alone would measure this as one long line.
    QTest::newRow("blanks before a line separator")
        << "ends in blanks" + spaces + QChar(QChar::LineSeparator) + "end" << "ends in blanks, a rival";
    QTest::newRow("blanks before a break that ends the text") << "ends in blanks" + spaces + "\n"
                                                                << "ends in blanks, a rival";
    // A text of 80 spaces has no visible letter at all; dropping blanks before measuring would
    // make it empty.
    QTest::newRow("nothing but blanks") << spaces + spaces << "a rival of blanks";
    // A tab reaches to the next tab stop, so its width depends on what precedes it and cannot be
    // added up like that of a letter.
    QTest::newRow("tabs ending the text") << QStringLiteral("ends in tabs\t\t\t\t")
                                          << "ends in tabs, a rival";
    // U+00A0 looks like a space but is a different character, so a rule that deals with ordinary
    // spaces need not hold for it.
    QTest::newRow("no-break spaces ending the text") << "ends in blanks" + QString(40, QChar(0xA0))
                                                     << "ends in blanks, a rival";
}

// Texts measured ahead pick the rows the delegate sizes: blanks that the
// delegate lays out count, the others do not.
void TstCameraSelectWidget::blanksWidenAColumnAsTheViewLaysThemOut()
{
    QFETCH(QString, blanks);
    QFETCH(QString, rival);

    QVector<CameraItem> cameras;
    // Two bolt cameras with the same lens, named Bolt-0 and Bolt-1; in the column under test they
    // differ by the two texts alone.
    for (const QString &description : {blanks, rival}) {
        CameraItem bolt = camera(cameras.size() + 1, QStringLiteral("Bolt-%1").arg(cameras.size()),
                                 BoltCamera, QStringLiteral("20"));
        bolt.description = description;
        cameras.append(bolt);
    }
    Chooser chooser(cameras);
    chooser.chooseKind(BoltCamera);
    chooser.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser.dialog));

    const int column = CameraInfoModel::DescriptionColumn;
    // For bolt cameras the lens button column stands to the right of the description and takes the
    // stretch. Were the description last, it could be wider than its contents and the exact
    // comparison below would not hold.
    QVERIFY(lastShownSection(chooser.view->header()) != column);
    const QAbstractItemView *view = chooser.view;
    // No upper limit of 600 is applied to the expectation here, so the texts in the data rows have
    // to stay narrower than that.
    QCOMPARE(chooser.view->columnWidth(column),
             qMax(view->sizeHintForColumn(column), chooser.view->header()->sectionSizeHint(column)));
    chooser.dialog.hide();
}

void TstCameraSelectWidget::rowsTheViewMeasures_data()
{
    QTest::addColumn<int>("firstShown");
    QTest::addColumn<int>("lastShown");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("precision");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");

    // A last row below the first stands for an empty range; with no rows it is 0 to -1.
    QTest::newRow("empty") << -1 << -1 << 0 << 1000 << 0 << -1;
    // A precision of -1 means no limit, so the range covers all 100 rows whatever part is in view.
    QTest::newRow("all, no precision") << 10 << 15 << 100 << -1 << 0 << 99;
    // The last row in view is counted twice as the measuring moves on.
    QTest::newRow("top") << 0 << 5 << 10000 << 1000 << 0 << 998;
    // The view's 500 to 505 make 6 of the 10. The other 4 go alternately below and above: 505 once
    // more, 499, 506, 498. Hence 498 to 506, nine different rows for a precision of 10.
    QTest::newRow("middle") << 500 << 505 << 10000 << 10 << 498 << 506;
    // After the 6 rows in view 14 are left: 6 is counted again, then row 0 ends the way up, and
    // the remaining 12 go downwards from 7 to 18.
    QTest::newRow("near the top") << 1 << 6 << 10000 << 20 << 0 << 18;
    // Qt measures from a precision's length above the bottom and stops one
    // row short of it.
    QTest::newRow("bottom") << 9990 << 9999 << 10000 << 1000 << 8999 << 9998;
    QTest::newRow("fewer rows than the precision") << 0 << 5 << 40 << 1000 << 0 << 39;
    // Without a row in view the range is taken as at the bottom: it starts at 49 - 20 = 29 and
    // ends after 20 rows, at 48.
    QTest::newRow("nothing in view") << -1 << -1 << 50 << 20 << 29 << 48;
    // 21 rows are in view but 5 may be measured, so counting stops within the view, at 100 + 5 - 1
    // = 104.
    QTest::newRow("view wider than the precision") << 100 << 120 << 1000 << 5 << 100 << 104;
}

// The rows the header measures, as QTreeView::sizeHintForColumn picks them.
void TstCameraSelectWidget::rowsTheViewMeasures()
{
    QFETCH(int, firstShown);
    QFETCH(int, lastShown);
    QFETCH(int, rows);
    QFETCH(int, precision);
    QFETCH(int, first);
    QFETCH(int, last);

    // A pure calculation from four numbers, checked here without a dialog. It has to agree with
    // Qt's choice row by row: one row more or less could hold the widest text, and the column
    // would come out different from the view's own fitting.
    const CameraColumnWidths::RowRange range
        = CameraColumnWidths::measuredRows(firstShown, lastShown, rows, precision);
    QCOMPARE(range.first, first);
    QCOMPARE(range.last, last);
}

// A megabyte of text in a catalogue field: the resolution entry is elided
// but filters by the whole text, and neither the box, the columns nor the
// dialog grow with it.
void TstCameraSelectWidget::hugeCatalogueTextsKeepWidthsBounded()
{
    // 1 << 20 is 1048576 letters W, after the nine characters of an ordinary resolution by which
    // the elided entry can still be recognised.
    const QString huge = QStringLiteral("1920*1080") + QString(1 << 20, QLatin1Char('W'));
    QVector<CameraItem> cameras = catalogueCameras();
    cameras[0].resolution = huge;
    cameras[0].description = huge;
    cameras[0].model += huge;
    Chooser chooser(cameras);

    // The whole text is found through the entry's data, as the visible text is cut short. For the
    // same reason the entry is selected below by position and not by text.
    const int entry = chooser.resolutionBox->findData(huge);
    QVERIFY(entry > 0);
    QVERIFY(chooser.resolutionBox->itemText(entry).size() < 300);
    QVERIFY(chooser.resolutionBox->itemText(entry).startsWith(QStringLiteral("1920*1080")));
    QVERIFY(chooser.resolutionBox->sizeHint().width() < 400);
    chooser.resolutionBox->setCurrentIndex(entry);
    // The model name was lengthened too, so the full name has to come back from the filter uncut.
    QCOMPARE(chooser.listed(), QStringList({"Alpha" + huge}));

    // Goes through hidden columns as well; these report a width of 0 and pass.
    for (int column = 0; column < chooser.rows()->columnCount(); ++column)
        QVERIFY2(chooser.view->columnWidth(column) <= 600, qPrintable(QString::number(column)));
    QVERIFY(chooser.dialog.sizeHint().width() < 2000);
}

// Supplies a main() that creates a QApplication, which the widgets need. The include after it
// brings in the meta-object code of the test class; it is required because a class with Q_OBJECT
// is defined in this source file and not in a header.
QTEST_MAIN(TstCameraSelectWidget)
#include "tst_cameraselectwidget.moc"

