// The handle position modes of a handle marker's menu and the commands that move a sash's handle
// or hinges to another bar. None of them can be undone.
#include "designer/geometry/Points.h"
#include "designer/hardware/forms/HandleSzFrm.h"
#include "designer/model/bar/BarKinds.h"
#include "designer/model/dimension/Fittings.h"
#include "designer/model/HardwareLookup.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/ui/design/ActionMenu.h"
#include "designer/ui/design/Form2.h"
#include "designer/util/MessageUtils.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QLineEdit>

namespace {

// The end the handle height is measured from: of a vertical bar the one with the greater y, of
// another the one with the greater x; the begin on a tie.
TGeoPoint LowerEnd(const TImpost &bar)
{
    const bool vertical = (bar.PosFlags & PosFlag::Vertical) != 0;
    return (vertical ? bar.e.Y > bar.b.Y : bar.e.X > bar.b.X) ? bar.e : bar.b;
}

// The handle point of a handle height in drawing units: from the lower end towards the middle.
TGeoPoint HandleFromLowerEnd(const TImpost &bar, double height)
{
    const TGeoPoint end = LowerEnd(bar);
    return PntAdd(end, PntScale(UnitVector(end, bar.Mid), height - bar.Width / 2 - bar.W2));
}

// The handle height in millimetres that the sash's kit block prescribes for the bar's length.
Extended KitHandleHeight(const TImpost &bar)
{
    const TMainFrame *sash = bar.Owner;
    const auto lengthMm = static_cast<int32_t>(PntDistance(bar.b2, bar.e1) * bar.Scale);
    return sash->FurDM ? sash->FurDM->GetHandleHeight(sash->FurGroup, lengthMm) : 0;
}

// The mode on the marker, its bar and the sash.
void SetMode(TFittings &marker, uint8_t mode)
{
    marker.PosMode = mode;
    marker.Bar->HandleMode = mode;
    marker.Bar->Owner->HandleMode = mode;
}

// The bar takes the handle point; the marker is placed again as it was set up last.
void PlaceHandle(TFittings &marker, TGeoPoint point)
{
    marker.Bar->HandlePnt = point;
    marker.Setup(marker.MarkerKind, marker.Dir, marker.Anchor, marker.AnchorCode, marker.Scale);
}

} // namespace

TFittings *TForm2::TagHandle() const
{
    TFittings *marker = TagOf<TFittings>(FPopupMenu1->Tag);
    if (!marker || marker->MarkerKind != TFittings::Handle || !marker->Bar || !marker->Bar->Owner)
        return nullptr;
    return marker;
}

void TForm2::N5Click()
{
    TFittings *marker = TagHandle();
    if (!marker || marker->PosMode == TFittings::ModeMiddle)
        return;
    TImpost *bar = marker->Bar;
    TMainFrame *sash = bar->Owner;
    sash->TakeKitSettings(TFittings::ModeMiddle);
    SetMode(*marker, TFittings::ModeMiddle);
    bar->HandlePnt = PntAdd(bar->e, PntScale(PntSub(bar->b, bar->e), 0.5L));
    marker->Setup(TFittings::Handle, UnitVector(bar->e, bar->b), &bar->HandlePnt, TFittings::AtCentre, bar->Scale);
    bar->HandleH = double(PntDistance(bar->HandlePnt, bar->e)) + bar->Width / 2 + bar->W2;
    RedrawConstruction();
    GetRootFrame(sash)->SetModified(true);
    SetModified(true);
}

void TForm2::N6Click()
{
    TFittings *marker = TagHandle();
    if (!marker || marker->PosMode == TFittings::ModeFixed)
        return;
    TImpost *bar = marker->Bar;
    TMainFrame *sash = bar->Owner;
    sash->TakeKitSettings(TFittings::ModeFixed);
    bar->HandleH = double((KitHandleHeight(*bar) + bar->Prof.W2) / bar->Scale);
    SetMode(*marker, TFittings::ModeFixed);
    PlaceHandle(*marker, HandleFromLowerEnd(*bar, bar->HandleH));
    RedrawConstruction();
    GetRootFrame(sash)->SetModified(true);
    SetModified(true);
}

void TForm2::N33Click()
{
    TFittings *marker = TagHandle();
    if (!marker)
        return;
    TImpost *bar = marker->Bar;
    TMainFrame *sash = bar->Owner;
    THandleSzFrm dialog(this);
    dialog.Edit1->setText(vh::text::floatToStr(bar->HandleH * bar->Scale));
    long double height = 0;
    // A text that is no number changes nothing.
    if (vh::ui::showModal(&dialog) == vh::ui::mrOk && vh::text::tryStrToFloat(dialog.Edit1->text(), height)) {
        bar->HandleH = double(height / bar->Scale);
        bar->HandleHmm = double(height);
        const TGeoPoint point = HandleFromLowerEnd(*bar, bar->HandleH);
        sash->TakeKitSettings(TFittings::ModeFree);
        SetMode(*marker, TFittings::ModeFree);
        PlaceHandle(*marker, point);
        GetRootFrame(sash)->SetModified(true);
        SetModified(true);
    }
    RedrawConstruction();
}

void TForm2::N43Click()
{
    TFittings *marker = TagHandle();
    if (!marker)
        return;
    TImpost *bar = marker->Bar;
    TMainFrame *sash = bar->Owner;
    const TFurGrpHE kit = sash->SettingsBlock;
    sash->TakeKitSettings(TFittings::ModeBalcony);
    const Extended height = KitHandleHeight(*bar);
    if (height == 0) {
        ShowMsg(QStringLiteral("В створку с такой высотой установить балконную ручку нельзя!"),
                vh::ui::MbOk | vh::ui::MbIconWarning);
        sash->SetSettingsBlock(&kit);
        return;
    }
    SetMode(*marker, TFittings::ModeBalcony);
    bar->HandleH = double((height + bar->Prof.W2) / bar->Scale);
    PlaceHandle(*marker, HandleFromLowerEnd(*bar, bar->HandleH));
    GetRootFrame(sash)->SetModified(true);
    RedrawConstruction();
    SetModified(true);
}

void TForm2::PlaceHandleOrHinges(uint8_t what)
{
    TImpost *bar = TagOf<TImpost>(FPopupMenu1->Tag);
    TMainFrame *frame = bar ? bar->Owner : nullptr;
    if (!frame || !frame->PlaceHandleOrHinges(bar, what))
        return;
    frame->SetModified(true);
    SetModified(true);
    RedrawConstruction();
}

void TForm2::miSetHandleClick() { PlaceHandleOrHinges(0); }

void TForm2::miSetHingeClick() { PlaceHandleOrHinges(1); }
