#pragma once

// The input panel and the side view joined as the main window joins them:
// every record signal of the panel redraws the view, and the view's drags
// write back into the panel's boxes.

#include "InstallViewWidget.h"
#include "TestedConnect.h"
#include "VexmarWidget.h"

#include <QSize>
#include <QtTest>

namespace InstallViewJoin {

inline const char *const RecordSignals[] = {
    SIGNAL(signalCameraModelChanged(CameraItem, InstallationParameter, CustomizedLensItem,
                                    FieldOfViewParameter)),
    SIGNAL(signalLensModeChanged(CameraItem, InstallationParameter, CustomizedLensItem,
                                 FieldOfViewParameter)),
    SIGNAL(signalFocalLengthChanged(CameraItem, InstallationParameter, CustomizedLensItem,
                                    FieldOfViewParameter)),
    SIGNAL(signalInstallationHeightChanged(CameraItem, InstallationParameter,
                                           CustomizedLensItem, FieldOfViewParameter)),
    SIGNAL(signalHFovChanged(CameraItem, InstallationParameter, CustomizedLensItem,
                             FieldOfViewParameter)),
    SIGNAL(signalDistanceChanged(CameraItem, InstallationParameter, CustomizedLensItem,
                                 FieldOfViewParameter)),
    SIGNAL(signalObjectHeightChanged(CameraItem, InstallationParameter, CustomizedLensItem,
                                     FieldOfViewParameter)),
    SIGNAL(signalObjectWidthChanged(CameraItem, InstallationParameter, CustomizedLensItem,
                                    FieldOfViewParameter)),
    SIGNAL(signalShowCameraListItemPara(CameraItem, InstallationParameter, CustomizedLensItem,
                                        FieldOfViewParameter)),
};

// Every record signal of the panel into the view's onVexmarChanged.
inline void connectPanelToView(VexmarWidget *panel, InstallViewWidget *view)
{
    for (const char *signal : RecordSignals)
        VX_CONNECT(panel, signal, view,
                   SLOT(onVexmarChanged(CameraItem, InstallationParameter, CustomizedLensItem,
                                        FieldOfViewParameter)));
}

// The view's drags of the camera and the object into the panel's boxes.
inline void connectViewToPanel(InstallViewWidget *view, VexmarWidget *panel)
{
    VX_CONNECT(view, SIGNAL(signalCameraHeightChanged(double)), panel,
               SLOT(onCameraHeightChangedInView(double)));
    VX_CONNECT(view, SIGNAL(signalObjectDistanceChanged(double)), panel,
               SLOT(onDistanceChangedInView(double)));
    VX_CONNECT(view, SIGNAL(signalObjectHeightChanged(double)), panel,
               SLOT(onObjectHeightChangedInView(double)));
    VX_CONNECT(view, SIGNAL(signalObjectWidthChanged(double)), panel,
               SLOT(onObjectWidthChangedInView(double)));
    VX_CONNECT(view, SIGNAL(signalCameraAngleChanged(double)), panel,
               SLOT(onCameraAngleChangedInView(double)));
}

// Shows the view at a size and lets the panel send its first records.
inline void showAndStart(VexmarWidget *panel, InstallViewWidget *view, const QSize &size)
{
    view->resize(size);
    view->show();
    if (!QTest::qWaitForWindowExposed(view))
        qWarning("the view was not shown");
    panel->emitInitialParameters();
}

} // namespace InstallViewJoin
