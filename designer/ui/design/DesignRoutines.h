#pragma once
#include "designer/geometry/GeoDraw.h"
#include "platform/binary/Types.h"
#include "platform/gdi/Types.h"

#include <QString>

class QObject;
class TForm2;
class TMainFrame;

// Small routines of the design window's unit that other subsystems use.

// The class name of the object, as the type of a component is shown.
QString GetClassNameText(const QObject *component);
// The screen point of the bottom-left corner of the window's property panel (pnProps).
vh::gdi::TPoint ControlBottomLeftToScreen(const TForm2 &window);
// Whether the price calculation counts the frame as holding work of its own: without a switched-on
// override of the frame's own work, whether the frame is a sash; with one, whether this holds for
// any of its sashes, at any depth.
bool FrameTreeHasWorkFlag(const TMainFrame *frame);
