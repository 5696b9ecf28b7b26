/*
 * Checks which picture file a camera's kind, type and language lead to, and how that picture is
 * drawn in a view's cell and in a label. The program folder setting points at one temporary folder
 * that is emptied before each test, so a test first writes the setup file and pictures it needs.
 * The drawing tests use pictures of one colour, paint into an image and count the pixels of that
 * colour. The last test turns the setting to the built program folder and looks up the cameras of
 * the real catalogues there.
 */
#include "CameraPicDelegate.h"
#include "CameraPicLabel.h"
#include "MorvaneFunctions.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

// Qt Test runs the private slots in the order declared here; a slot ending in _data fills the rows
// for the slot it is named after, and init runs before each row.
class TstCameraPic : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void pictureFolder_data();
    void pictureFolder();
    void pathInProgramFolder();
    void namesThatLeaveThePictureFolders_data();
    void namesThatLeaveThePictureFolders();
    void languageValue_data();
    void languageValue();

    void paintsScaledPictureInsetInCell();
    void chineseSetIgnoresCameraType();
    void noPictureForUnknownKindOrEscapingName_data();
    void noPictureForUnknownKindOrEscapingName();
    void selectionWithoutFocusFrame();

    void labelStretchesItsPicture();

    void shippedCamerasHavePictures_data();
    void shippedCamerasHavePictures();

private:
    void writeSetup(const QString &value);
    void writePicture(const QString &relativePath, const QSize &size, const QColor &color);
    QImage paintCell(const QString &name, int shapeId, int cameraType,
                     QStyle::State extraState = QStyle::State_None);
    QImage paintWith(const QAbstractItemDelegate &delegate, const QModelIndex &index,
                     QStyle::State extraState);

    // Stands in for the program folder. The object keeps the path even while init has the folder
    // itself deleted.
    QTemporaryDir m_dir;
    QStandardItemModel m_model;
    QTreeView m_view;
    // Owned by m_view, its parent: setting a delegate for a column does not pass ownership to the
    // view.
    CameraPicDelegate *m_delegate = nullptr;
};

namespace {
const QColor kBackground(Qt::white);

// Counts exact matches only, so a pixel blended with the background is left out. That suits
// pictures of one colour, which keep it when scaled.
int countColour(const QImage &image, const QColor &color)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) == color;
    return n;
}
} // namespace

void TstCameraPic::initTestCase()
{
    QVERIFY(m_dir.isValid());
    korrin::SetTargetPath(m_dir.path());
    m_view.setModel(&m_model);
    m_delegate = new CameraPicDelegate(&m_view);
    m_view.setItemDelegateForColumn(0, m_delegate);
}

void TstCameraPic::cleanupTestCase()
{
    korrin::SetTargetPath(QString());
}

void TstCameraPic::init()
{
    // removeRecursively deletes the folder along with its contents, so it has to be made again
    // before a test can write into it.
    QDir(m_dir.path()).removeRecursively();
    QDir().mkpath(m_dir.path());
    // Rows left by an earlier test would shift the indexes: selectionWithoutFocusFrame takes row 0
    // for its own.
    m_model.clear();
}

// Map holds a Value of its own, 0, ahead of the Translator's, so a reader that took the first
// Value it met would give 0 for a Chinese setup. A second call truncates and replaces the file.
// The value goes in unescaped, so it must be plain text. A failed QVERIFY leaves only this helper,
// not the calling test.
void TstCameraPic::writeSetup(const QString &value)
{
    QFile file(m_dir.filePath("Setup.xml"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("<Setup><Map><Value>0</Value></Map><Translator><Value>%1</Value>"
                              "</Translator></Setup>")
                   .arg(value)
                   .toUtf8());
}

// Makes the folders on the way to the file, because saving an image does not create them. The size
// may differ from the drawn size, as the tests are about scaling too.
void TstCameraPic::writePicture(const QString &relativePath, const QSize &size,
                                const QColor &color)
{
    const QString path = m_dir.filePath(relativePath);
    QDir().mkpath(QFileInfo(path).path());
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QVERIFY(image.save(path, "PNG"));
}

// The delegate finds the camera in three user roles: name at +1, kind at +2, camera type at +3.
// Each call appends a row, which the model owns, and paints that last row, so a test may call it
// repeatedly.
QImage TstCameraPic::paintCell(const QString &name, int shapeId, int cameraType,
                               QStyle::State extraState)
{
    auto *item = new QStandardItem;
    item->setData(name, Qt::UserRole + 1);
    item->setData(shapeId, Qt::UserRole + 2);
    item->setData(cameraType, Qt::UserRole + 3);
    m_model.appendRow(item);
    return paintWith(*m_delegate, m_model.index(m_model.rowCount() - 1, 0), extraState);
}

// An 86-pixel cell of the view, painted by delegate.
QImage TstCameraPic::paintWith(const QAbstractItemDelegate &delegate, const QModelIndex &index,
                               QStyle::State extraState)
{
    QImage image(86, 86, QImage::Format_RGB32);
    image.fill(kBackground);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    // initFrom takes over the view's palette and font metrics but also sets rect and state, so
    // both are assigned after it. State_Active is given by hand because the view is never shown as
    // an active window.
    option.initFrom(&m_view);
    option.rect = QRect(0, 0, 86, 86);
    option.state = QStyle::State_Enabled | QStyle::State_Active | extraState;
    option.showDecorationSelected = true; // as in the chooser's row-selecting table
    delegate.paint(&painter, option, index);
    painter.end();
    return image;
}

// The rows expect kinds 1 to 3 to go by camera type, 1 to IPC/ and 0 or 2 to Analog/, while 4 and
// 6 share SpeedDome/ and 5 has Thermal/. Language 1 overrides this for a known kind: 6, 1, 1 gives
// Pic_CN/. An unknown kind gives no folder even then, as 7, 1, 1 shows.
void TstCameraPic::pictureFolder_data()
{
    QTest::addColumn<int>("shapeId");
    QTest::addColumn<int>("cameraType");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("folder");

    QTest::newRow("common network") << 1 << 1 << 0 << "IPC/";
    QTest::newRow("bolt network") << 2 << 1 << 0 << "IPC/";
    QTest::newRow("fish-eye network") << 3 << 1 << 0 << "IPC/";
    QTest::newRow("common type 0") << 1 << 0 << 0 << "Analog/";
    QTest::newRow("fish-eye type 2") << 3 << 2 << 0 << "Analog/";
    QTest::newRow("eagle eye") << 4 << 1 << 0 << "SpeedDome/";
    QTest::newRow("dome") << 6 << 0 << 0 << "SpeedDome/";
    QTest::newRow("thermal") << 5 << 2 << 0 << "Thermal/";
    QTest::newRow("language 2 is not Chinese") << 5 << 1 << 2 << "Thermal/";
    QTest::newRow("Chinese common") << 1 << 0 << 1 << "Pic_CN/";
    QTest::newRow("Chinese dome") << 6 << 1 << 1 << "Pic_CN/";
    QTest::newRow("Chinese thermal") << 5 << 1 << 1 << "Pic_CN/";
    QTest::newRow("kind 0") << 0 << 1 << 0 << "";
    QTest::newRow("kind 7") << 7 << 1 << 1 << "";
}

void TstCameraPic::pictureFolder()
{
    QFETCH(int, shapeId);
    QFETCH(int, cameraType);
    QFETCH(int, language);
    QFETCH(QString, folder);
    QCOMPARE(CameraPicDelegate::pictureFolder(shapeId, cameraType, language), folder);
}

void TstCameraPic::pathInProgramFolder()
{
    // No slash is put between the two parts, so this counts on GetTargetPath() ending in one.
    QCOMPARE(CameraPicDelegate::cameraPicturePath(QStringLiteral("DS-2CD"), 4, 1, 0),
             korrin::GetTargetPath() + QStringLiteral("Picture/CameraPic/SpeedDome/DS-2CD.png"));
    // With no folder for kind 9 the whole path must be empty, not a path lacking its folder.
    QVERIFY(CameraPicDelegate::cameraPicturePath(QStringLiteral("DS-2CD"), 9, 1, 0).isEmpty());
}

void TstCameraPic::namesThatLeaveThePictureFolders_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("parent folder") << "../Thermal/secret";
    QTest::newRow("bare dots") << "..";
    QTest::newRow("absolute") << "/etc/passwd";
    QTest::newRow("subfolder") << "sub/cam";
    QTest::newRow("backslash") << "..\\..\\cam";
}

void TstCameraPic::namesThatLeaveThePictureFolders()
{
    QFETCH(QString, name);
    // Kind 1 with type 1 has a folder, IPC/, so an empty path here can only come from the name.
    QVERIFY(CameraPicDelegate::cameraPicturePath(name, 1, 1, 0).isEmpty());
}

// Only the number 1 in the file is expected to give 1; a missing file, an empty value and text
// that is no number fall back to 0.
void TstCameraPic::languageValue_data()
{
    QTest::addColumn<bool>("withFile");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("language");

    QTest::newRow("missing file") << false << "" << 0;
    QTest::newRow("Chinese") << true << "1" << 1;
    QTest::newRow("English") << true << "0" << 0;
    QTest::newRow("not a number") << true << "zh" << 0;
    QTest::newRow("empty") << true << "" << 0;
}

void TstCameraPic::languageValue()
{
    QFETCH(bool, withFile);
    QFETCH(QString, value);
    QFETCH(int, language);
    if (withFile)
        writeSetup(value);
    QCOMPARE(CameraPicDelegate::languageValue(), language);
}

// The cell is 86 pixels wide and the picture is inset by 11 on each side, leaving 86 - 22 = 64,
// that is pixels 11 to 74. A picture of 200 by 100 must fill the whole square, so its proportions
// are not kept. The four pixels checked lie just inside and just outside two opposite corners.
void TstCameraPic::paintsScaledPictureInsetInCell()
{
    writePicture(QStringLiteral("Picture/CameraPic/IPC/cam.png"), QSize(200, 100), Qt::red);
    const QImage cell = paintCell(QStringLiteral("cam"), 1, 1);

    QCOMPARE(countColour(cell, Qt::red), 64 * 64);
    QCOMPARE(cell.pixelColor(11, 11), QColor(Qt::red));
    QCOMPARE(cell.pixelColor(74, 74), QColor(Qt::red));
    QVERIFY(cell.pixelColor(10, 11) != QColor(Qt::red));
    QVERIFY(cell.pixelColor(75, 74) != QColor(Qt::red));
}

// Kind 2 with type 0 belongs to Analog/, where the red picture lies, so blue shows that the
// language was asked first. The red result after the second setup also shows that the earlier
// picture was not kept for the same name.
void TstCameraPic::chineseSetIgnoresCameraType()
{
    writeSetup(QStringLiteral("1"));
    writePicture(QStringLiteral("Picture/CameraPic/Analog/cam.png"), QSize(10, 10), Qt::red);
    writePicture(QStringLiteral("Picture/CameraPic/Pic_CN/cam.png"), QSize(10, 10), Qt::blue);
    QCOMPARE(countColour(paintCell(QStringLiteral("cam"), 2, 0), Qt::blue), 64 * 64);

    // The setup file is read at every paint.
    writeSetup(QStringLiteral("0"));
    QCOMPARE(countColour(paintCell(QStringLiteral("cam"), 2, 0), Qt::red), 64 * 64);
}

void TstCameraPic::noPictureForUnknownKindOrEscapingName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("shapeId");

    QTest::newRow("kind 0") << "cam" << 0;
    QTest::newRow("kind 7") << "cam" << 7;
    QTest::newRow("missing file") << "other" << 1;
    // IPC/../Thermal/cam.png exists, but the name must not reach it.
    QTest::newRow("escaping name") << "../Thermal/cam" << 1;
}

void TstCameraPic::noPictureForUnknownKindOrEscapingName()
{
    QFETCH(QString, name);
    QFETCH(int, shapeId);
    // Without the IPC folder the path IPC/../Thermal/cam.png could not be resolved on Unix, and
    // the escaping name would find nothing whether or not it was refused.
    QDir().mkpath(m_dir.filePath("Picture/CameraPic/IPC"));
    writePicture(QStringLiteral("Picture/CameraPic/Thermal/cam.png"), QSize(10, 10), Qt::red);
    writePicture(QStringLiteral("Picture/CameraPic/SpeedDome/cam.png"), QSize(10, 10), Qt::red);
    writePicture(QStringLiteral("Picture/CameraPic/Pic_CN/cam.png"), QSize(10, 10), Qt::red);

    QCOMPARE(countColour(paintCell(name, shapeId, 1), Qt::red), 0);
}

void TstCameraPic::selectionWithoutFocusFrame()
{
    // An empty name and kind 0 give no picture, so the selection colour alone fills the cell.
    const QImage plain = paintCell(QString(), 0, 1, QStyle::State_Selected);
    QCOMPARE(plain.pixelColor(2, 2), m_view.palette().color(QPalette::Active, QPalette::Highlight));

    const QImage focused =
        paintCell(QString(), 0, 1, QStyle::State_Selected | QStyle::State_HasFocus);
    QCOMPARE(focused, plain);

    // The comparison means something only when the style draws focus frames.
    QStyledItemDelegate plainDelegate;
    const QImage withFrame = paintWith(plainDelegate, m_model.index(0, 0),
                                       QStyle::State_Selected | QStyle::State_HasFocus);
    QVERIFY(withFrame != plain);
}

void TstCameraPic::labelStretchesItsPicture()
{
    CameraPicLabel label(nullptr);
    label.setText(QStringLiteral("Camera Picture"));
    label.setFixedSize(50, 50);
    // The label then paints its ground in the palette's window colour, which the pixel counts
    // below rely on.
    label.setAutoFillBackground(true);
    QPalette palette = label.palette();
    palette.setColor(QPalette::Window, kBackground);
    label.setPalette(palette);

    // Before a picture only the background shows, not the text.
    QImage image = label.grab().toImage();
    QCOMPARE(countColour(image, kBackground), 50 * 50);

    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::red);
    label.setPicture(QPixmap::fromImage(picture));
    image = label.grab().toImage();
    // Holds at a device pixel ratio of 1; at 2 the grabbed image would be 100 by 100.
    QCOMPARE(image.size(), QSize(50, 50));
    QCOMPARE(countColour(image, Qt::red), 50 * 50);
}

void TstCameraPic::shippedCamerasHavePictures_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<int>("language");

    QTest::newRow("English") << "CameraInfo.db" << 0;
    QTest::newRow("Chinese") << "CameraInfo_CN.db" << 1;
}

// Every camera of the shipped catalogues finds a picture in the built program
// folder, in the folder its kind, camera type and language choose.
void TstCameraPic::shippedCamerasHavePictures()
{
    QFETCH(QString, catalogue);
    QFETCH(int, language);

    const QString bin = QStringLiteral(QUORVEL_BIN_DIR);
    korrin::SetTargetPath(bin);
    QStringList missing;
    int cameras = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                    QStringLiteral("shippedPictures"));
        db.setDatabaseName(bin + QLatin1Char('/') + catalogue);
        // Opened read-only, SQLite reports a missing catalogue instead of creating an empty one.
        // The option has to be set before open.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QVERIFY(db.open());
        QSqlQuery query(QStringLiteral("SELECT CameraPic, ShapeId, CameraType "
                                       "FROM CameraParametersTable"),
                        db);
        while (query.next()) {
            ++cameras;
            const QString path = CameraPicDelegate::cameraPicturePath(
                query.value(0).toString(), query.value(1).toInt(), query.value(2).toInt(),
                language);
            // Loading the image catches a file that exists but cannot be decoded, and an empty
            // path as well.
            if (QImage(path).isNull())
                missing << query.value(0).toString() + QLatin1String(" -> ") + path;
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("shippedPictures"));
    korrin::SetTargetPath(m_dir.path());

    // A failed query or an empty table would leave the list of missing pictures empty, and the
    // test would pass without having looked at a camera.
    QVERIFY(cameras > 0);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TstCameraPic)
#include "tst_camerapic.moc"
