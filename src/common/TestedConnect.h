#pragma once

#include <QObject>
#include <QString>

namespace TestedConnect {

// "void VexmarWidget::connection()" -> "VexmarWidget::connection": GCC's
// __FUNCTION__ drops the class, so the qualified name is cut out of the
// pretty signature.
QString qualifiedFunctionName(const char *prettyFunction);

// The debug line sent when a connection could not be made.
QString failureMessage(const char *file, int line, const char *prettyFunction);

// Makes a string-based connection; on failure asserts in a debug build and
// then reports the place through ShareTools::debugMessage.
bool connect(const QObject *sender, const char *signal, const QObject *receiver,
             const char *method, Qt::ConnectionType type, const char *file, int line,
             const char *prettyFunction);

} // namespace TestedConnect

// Every tested connection of the system goes through this macro.
#define VX_CONNECT(sender, signal, receiver, method)                                               \
    TestedConnect::connect((sender), (signal), (receiver), (method), Qt::AutoConnection, __FILE__, \
                           __LINE__, __PRETTY_FUNCTION__)

#define VX_CONNECT_TYPE(sender, signal, receiver, method, type)                                    \
    TestedConnect::connect((sender), (signal), (receiver), (method), (type), __FILE__, __LINE__,   \
                           __PRETTY_FUNCTION__)
