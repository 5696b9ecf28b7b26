#pragma once

#include <QLoggingCategory>

// The program's debug lines, in the category "quorvel". Its debug level is
// off by default, so a normal run prints only warnings and errors;
// QT_LOGGING_RULES="quorvel.debug=true" turns the debug lines on.
Q_DECLARE_LOGGING_CATEGORY(quorvelDebug)
