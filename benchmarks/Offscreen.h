#pragma once

// Benchmarks run without a screen unless a platform is asked for. This runs
// at static initialisation, before QTEST_MAIN makes the application.

#include <QByteArray>
#include <QtGlobal>

namespace {

const bool s_offscreenPlatform = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return true;
}();

} // namespace
