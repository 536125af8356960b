#pragma once
#include "designer/sketch/CrossShape.h"
#include "designer/sketch/DrawMode.h"

#include <functional>
#include <map>
#include <memory>

class TDrawingItem;
class TVHDrawing;
class TiXmlElement;

// The item classes a sketch knows: what each tool creates, what each "tp" of the sketch file
// loads, and how the crossing search sees an item.
struct TSketchItemKinds {
    // A new, empty item of the tool (state 0), or null when the tool creates none.
    using TToolFactory = std::function<std::unique_ptr<TDrawingItem>(TVHDrawing &)>;
    // A complete item read from its element, or null when the element cannot be read.
    using TLoader = std::function<std::unique_ptr<TDrawingItem>(TVHDrawing &, const TiXmlElement &)>;
    using TShapeOf = std::function<TCrossShape(const TDrawingItem &)>;

    std::map<TDrawMode, TToolFactory> Tools;
    std::map<int, TLoader> Loaders;
    TShapeOf CrossShape;
};

// The item classes of the sketch editor.
const TSketchItemKinds &SketchItemKinds();
