/*
 * Loads a decor library and fills the slot only once both exports are found, so failure needs no
 * undoing.
 */
#include "designer/util/DecorPlugIn.h"

#include "libs/buttonpicture/ButtonImage.h"
#include "libs/dekplugins/DekPlugin.h"

bool LoadDecorPlugIn(const QString &path, TDekPlugin &slot)
{
    vh::win::DynamicLibrary module;
    if (!module.load(path))
        return false;
    const auto getPictButt = module.function<DekGetPictButtFunction>(DEK_GET_PICT_BUTT_EXPORT);
    const auto getType = module.function<DekGetTypeFunction>(DEK_GET_TYPE_EXPORT);
    if (!getPictButt || !getType)
        return false;
    slot.Button = vh::plugin::drawnButtonPicture(getPictButt);
    slot.PlugType = getType();
    slot.FileName = path;
    // Moved in last, after the exports were called; the slot then owns the loaded library.
    slot.Module = std::move(module);
    return true;
}
