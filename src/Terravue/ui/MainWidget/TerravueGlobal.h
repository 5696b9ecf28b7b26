#pragma once

#include <QtGlobal>

// The map library builds with TERRAVUE_LIBRARY; its users import.
#if defined(TERRAVUE_LIBRARY)
#define TERRAVUE_EXPORT Q_DECL_EXPORT
#else
#define TERRAVUE_EXPORT Q_DECL_IMPORT
#endif
