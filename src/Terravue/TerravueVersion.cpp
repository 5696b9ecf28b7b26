// The map library: the map widget and its page bridges come here.
#include "VexmarStruct.h"

extern "C" Q_DECL_EXPORT const char *terravueVersion()
{
    return "0.1";
}
