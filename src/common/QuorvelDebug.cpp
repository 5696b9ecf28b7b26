/*
 * Defines the category function that the header declares, with warnings as its threshold.
 */
#include "QuorvelDebug.h"

Q_LOGGING_CATEGORY(quorvelDebug, "quorvel", QtWarningMsg)
