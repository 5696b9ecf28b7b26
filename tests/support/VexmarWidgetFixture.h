/*
 * Gives panel tests a known catalogue, a panel built on it and helpers to check what the panel
 * sends. A test case first calls prepareTestCase, then creates a Panel, which writes its folder,
 * makes it the active one and only then builds the widget. The lens ids in lenses() and the lists
 * in cameras() belong together, so a change to one must be followed in the other. The string
 * operators and allFinite serve the checks on recorded signals and computed groups.
 */
#pragma once

// An input panel over a small catalogue of every camera kind, built in a
// temporary program folder, with handles on its boxes by object name and a
// way to pick a camera through the chooser as the user does.

#include "AdaptiveSBox.h"
#include "BaseDialog.h"
#include "CatalogueFixture.h"
#include "ChooseCamera.h"
#include "PixelPictureTypes.h"
#include "VexmarStruct.h"
#include "VexmarWidget.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QStringList>

#include <cmath>
#include <functional>
#include <memory>

namespace VexmarWidgetFixture {

// Each type is registered under the plain name that signal signatures use, because queued
// connections and signal recorders look argument types up by that name. Registering a type again
// does no harm, so several test cases may call this.
inline void registerMetaTypes()
{
    qRegisterMetaType<RationType>("RationType");
    qRegisterMetaType<ObjectType>("ObjectType");
    qRegisterMetaType<Fraction>("Fraction");
    qRegisterMetaType<CameraAndLensGroup>("CameraAndLensGroup");
    qRegisterMetaType<CameraItem>("CameraItem");
    qRegisterMetaType<InstallationParameter>("InstallationParameter");
    qRegisterMetaType<CustomizedLensItem>("CustomizedLensItem");
    qRegisterMetaType<FieldOfViewParameter>("FieldOfViewParameter");
    qRegisterMetaType<LensItem>("LensItem");
    qRegisterMetaType<MeasureSystem>("MeasureSystem");
}

// The locale-independent box texts and the records the panel's queued
// signals carry, for a test case's start.
inline void prepareTestCase()
{
    QLocale::setDefault(QLocale::c());
    registerMetaTypes();
}

// The signals that carry the current group, in the order the panel sends them.
inline const QStringList kGroupSignals = {QStringLiteral("signalParaChangedToMap"),
                                          QStringLiteral("signalSetPixelDensity"),
                                          QStringLiteral("signalSendCameraAndLensGroupInfo")};

// Expected signal sequences written as kGroupSignals + "signalX" or
// "signalX" + kGroupSignals.
inline QStringList operator+(const QStringList &list, const char *name)
{
    // Works on a copy, so the shared kGroupSignals stays as it is. Appends can be chained from the
    // left: kGroupSignals + "a" + "b" gives five names.
    QStringList result = list;
    result << QString::fromLatin1(name);
    return result;
}

// Puts the name in front: "signalX" + kGroupSignals gives four names with signalX first. Two
// literals cannot be added before the list, since that would be a sum of two pointers.
inline QStringList operator+(const char *name, const QStringList &list)
{
    return QStringList{QString::fromLatin1(name)} + list;
}

using CatalogueFixture::lens;

// The ids are what the cameras' lens lists refer to. Camera 5 names lenses 7 and 6, in that order,
// cameras 2 and 8 share lens 5, and lens 8 is there for camera 9 alone.
inline QVector<LensItem> lenses()
{
    return {lens(1, QStringLiteral("Zoom 2.8-12"), 2.8f, 12, 100, 25, 54, 14),
            lens(2, QStringLiteral("Fixed 4"), 4, 4, 90, 90, 30, 30),
            lens(3, QStringLiteral("Fisheye 1.6"), 1.6f, 1.6f, 180, 180, 180, 180),
            lens(4, QStringLiteral("Bolt 4-8"), 4, 8, 80, 40, 45, 22),
            lens(5, QStringLiteral("Bolt 8-16"), 8, 16, 40, 20, 22, 11),
            lens(6, QStringLiteral("T25 Thermal Lens"), 25, 25, 17, 17, 13, 13),
            lens(7, QStringLiteral("V4 Common Lens"), 4, 4, 90, 90, 50, 50),
            lens(8, QStringLiteral("Bolt fixed 4"), 4, 4, 90, 90, 50, 50)};
}

inline CameraItem camera(int id, const QString &model, int shapeId, int hPixel, int vPixel,
                         const QString &supportiveLens, float pixelSize)
{
    CameraItem item = CatalogueFixture::camera(id, model, shapeId, hPixel, vPixel, supportiveLens);
    item.pixelSize = pixelSize;
    item.sensorSize = QStringLiteral("1/2.8\"");
    // Both counts must be positive: with 0 and 0 the divisor below would be 0, and with one of
    // them 0 the ratio would have a zero term. Otherwise sensorRatio stays as the catalogue
    // builder left it.
    if (hPixel > 0 && vPixel > 0) {
        int a = hPixel, b = vPixel;
        // Euclid's algorithm leaves the greatest common divisor in a. For 1920 and 1080 the
        // remainders are 840, 240, 120 and 0, so a ends as 120 and the ratio becomes 16 to 9; 640
        // by 512 gives 128 and thus 5 to 4.
        while (b != 0) {
            const int r = a % b;
            a = b;
            b = r;
        }
        item.sensorRatio.numerator = hPixel / a;
        item.sensorRatio.denominator = vPixel / a;
    }
    return item;
}

// One camera of every kind; the common one comes first and is applied when
// the panel is built.
inline QVector<CameraItem> cameras()
{
    // Built apart from the list because minDistance is not a parameter of camera().
    CameraItem thermal = camera(5, QStringLiteral("Thermal E"), ThermalCamera, 640, 512,
                                QStringLiteral("7;6"), 17);
    thermal.minDistance = 5;
    return {camera(1, QStringLiteral("Common A"), CommonCamera, 1920, 1080, QStringLiteral("2"), 2.9f),
            camera(2, QStringLiteral("Bolt B"), BoltCamera, 1920, 1080, QStringLiteral("4;5"), 2.9f),
            camera(3, QStringLiteral("Fish C"), FishEyeCamera, 1920, 1920, QStringLiteral("3"), 2.9f),
            camera(4, QStringLiteral("Eagle D"), EagleEyeCamera, 1920, 1080, QStringLiteral("1"), 2.9f),
            thermal,
            camera(6, QStringLiteral("Dome F"), DomeCamera, 1920, 1080, QStringLiteral("1"), 2.9f),
            camera(7, QStringLiteral("Odd G"), 9, 1920, 1080, QStringLiteral("1"), 2.9f),
            camera(8, QStringLiteral("Multi H"), CommonCamera, 1920, 1080, QStringLiteral("1;5"), 2.9f),
            camera(9, QStringLiteral("Bolt Fixed I"), BoltCamera, 1920, 1080, QStringLiteral("8"), 2.9f)};
}

// Rejects NaN and both infinities, while zero and negative numbers pass. The fields are listed by
// hand, so a float added to the structure is not checked until it is added here too.
inline bool allFinite(const FieldOfViewParameter &f)
{
    const float values[] = {f.blindDistance, f.objectDistance, f.objectHeight, f.objectWidth,
                            f.lowerBoundary, f.detectionMaxDistance, f.recognitionMaxDistance,
                            f.identificationMaxDistance, f.detectionMaxDistance2,
                            f.recognitionMaxDistance2, f.identificationMaxDistance2,
                            f.manMaxDetectDistance, f.carMaxDetectDistance, f.firePointWidth,
                            f.firePointHeight, f.firePointMaxDistance, f.invasionRangeWidth,
                            f.invasionRangeHeight, f.invasionRangeMaxDistance,
                            f.foreignObjectWidth, f.foreignObjectHeight,
                            f.foreignObjectMaxDistance, f.minFocusingDistance,
                            f.eagleEyeBlindRadius};
    for (float value : values) {
        if (!std::isfinite(value))
            return false;
    }
    return true;
}

// Adds the installation and the customized lens values to the view's own; the catalogue lens
// inside the group is not looked at.
inline bool allFinite(const CameraAndLensGroup &group)
{
    const CustomizedLensItem &l = group.lensItem;
    return allFinite(group.fieldOfViewParameter) && std::isfinite(group.installationParameter.height)
           && std::isfinite(group.installationParameter.tilt)
           && std::isfinite(l.customizedFocalLength) && std::isfinite(l.customizedHorizontalFov)
           && std::isfinite(l.customizedVerticalFov);
}

class Panel
{
public:
    // WithoutCatalogue writes no catalogue file at all, while DamagedCatalogue writes one that
    // holds plain text. In both cases the camera and lens arguments go unused.
    enum Catalogue { WithCatalogue, WithoutCatalogue, DamagedCatalogue };

    // prepare, when given, adds to the program folder before the panel is built.
    explicit Panel(const QVector<CameraItem> &cameraItems = cameras(),
                   const QVector<LensItem> &lensItems = lenses(),
                   Catalogue catalogue = WithCatalogue,
                   const std::function<void(CatalogueFixture::ProgramFolder &)> &prepare = {})
    {
        folder.writeSetup(QStringLiteral("0"));
        if (catalogue == WithCatalogue)
            folder.writeCatalogue(CatalogueFixture::englishCatalogue(), cameraItems, lensItems);
        else if (catalogue == DamagedCatalogue)
            folder.writeFile(CatalogueFixture::englishCatalogue(), "not a database at all");
        // Runs after the standard files are written, so it can also work on those. An empty
        // function counts as false and is skipped.
        if (prepare)
            prepare(folder);
        // Must come before the widget is created, since the panel applies its first camera while
        // it is being built.
        folder.activate();
        widget.reset(new VexmarWidget);
        // Starts each test from metric units, whatever system the panel came up with.
        widget->setMeasureSystem(Metric);
    }
    // The handler is static and would outlive this panel, so it is taken away here, before the
    // widget and the folder are destroyed.
    ~Panel() { korrin::BaseDialog::setExecHandler(nullptr); }

    AdaptiveSBox *box(const char *name) const { return widget->findChild<AdaptiveSBox *>(name); }
    QDoubleSpinBox *angleBox(const char *name) const
    {
        return widget->findChild<QDoubleSpinBox *>(name);
    }
    // Null when no child has both that name and that type; the default type finds a widget of
    // whatever class.
    template <typename T = QWidget>
    T *child(const char *name) const
    {
        return widget->findChild<T *>(name);
    }
    QListWidget *lensList() const { return child<QListWidget>("lensListWidget"); }
    // Asks whether the child would be visible if the panel were shown, so the panel itself need
    // not be on screen. The name must exist, as the result of child() is used unchecked.
    bool shows(const char *name) const { return child(name)->isVisibleTo(widget.get()); }

    // Picks the camera of that model in the chooser by a double-click on its row.
    bool choose(const QString &model, int shapeId) { return chooseCamera(widget.get(), model, shapeId); }

    // Declared before the widget so that it is destroyed after it: the panel never outlives the
    // files it was built on.
    CatalogueFixture::ProgramFolder folder;
    std::unique_ptr<VexmarWidget> widget;
};

} // namespace VexmarWidgetFixture
