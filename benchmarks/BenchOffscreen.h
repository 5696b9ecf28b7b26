#pragma once

// Benchmarks measure without a screen: including this picks the offscreen
// platform before the application is made, unless one is set already.

#include <QByteArray>
#include <QtGlobal>

static const bool s_offscreen = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return true;
}();
