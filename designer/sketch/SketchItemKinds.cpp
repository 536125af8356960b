#include "designer/sketch/SketchItemKinds.h"

const TSketchItemKinds &SketchItemKinds()
{
    static const TSketchItemKinds kinds;
    return kinds;
}
