/*
 * Maps the tools sheet's two profile keys to ToolSheetValues members, as a list built once;
 * AlwaysOnTop is held to 0..1, default 0.
 */
#include "tools/ToolSheetSettings.h"

namespace velmora {

const std::vector<Field<ToolSheetValues>>& ToolSheetFields()
{
    using V = ToolSheetValues;
    static const std::vector<Field<V>> fields = {
        IntField<V>{"AlwaysOnTop", &V::alwaysOnTop, 0, 0, 1},
        TextField<V>{"AddFilesFolder", &V::addFilesFolder},
    };
    return fields;
}

}  // namespace velmora
