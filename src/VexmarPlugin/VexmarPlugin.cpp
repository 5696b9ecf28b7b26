// The plug-in module. Its root object joins the catalogue, the input panel and
// the views into the main window; until that window exists the module carries
// the catalogue and input-panel code only.
#include "VexmarStruct.h"

extern "C" Q_DECL_EXPORT const char *vexmarPluginModuleVersion()
{
    return "0.1";
}
