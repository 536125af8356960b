#pragma once
// The two dialogs the edit tools of a frame open: the arc dialog (TSetArcFrm) of the to-arc tool
// and the joint dialog (TNodeFrm) of the joint tool. The dialogs live in a widget library above
// the model, which installs their factories; the model runs their forms through the modal seam of
// platform/ui. Without a factory the tool opens nothing.
#include "designer/geometry/GeoTypes.h"

#include <functional>
#include <memory>

class QObject;
class TImpost;
class TMainFrame;

class TSetArcDialog {
public:
    virtual ~TSetArcDialog() = default;
    // Fills the dialog from the bar: a straight one about to become an arc, or an arc whose
    // parameters are edited.
    virtual void Prepare(TImpost &bar) = 0;
    // The form the modal seam runs.
    virtual QObject *Form() = 0;
    // After OK: the point the arc passes through in its middle, and the choices "Высота" (the arc
    // kept by its height), "Радиус" (by its radius) and "Сохранить габариты".
    virtual TGeoPoint ArcPoint() const = 0;
    virtual bool ByHeight() const = 0;
    virtual bool ByRadius() const = 0;
    virtual bool KeepSizes() const = 0;
};

class TNodeDialog {
public:
    virtual ~TNodeDialog() = default;
    // Fills the dialog from the frame and its highlighted joint.
    virtual void Prepare(TMainFrame &frame) = 0;
    virtual QObject *Form() = 0;
    // After OK: whether a joint changed.
    virtual bool JointChanged() const = 0;
};

using TSetArcDialogFactory = std::function<std::unique_ptr<TSetArcDialog>()>;
using TNodeDialogFactory = std::function<std::unique_ptr<TNodeDialog>()>;

// Install the factories (none removes one).
void SetSetArcDialogFactory(TSetArcDialogFactory factory);
void SetNodeDialogFactory(TNodeDialogFactory factory);
// A new dialog from the installed factory; none without one.
std::unique_ptr<TSetArcDialog> NewSetArcDialog();
std::unique_ptr<TNodeDialog> NewNodeDialog();
