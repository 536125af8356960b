// Copying the active position into a new one, plainly or mirrored.
#include "designer/model/frame/MainFrame.h"
#include "designer/orders/forms/CntWinFrm.h"
#include "designer/orders/office/Product.h"
#include "designer/ui/ListFrm.h"
#include "designer/ui/MainForm.h"
#include "designer/ui/design/DesignParams.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/SpeedPos.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/util/MessageUtils.h"
#include "libs/designreader/SvFrame.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <utility>

namespace {

// The copy's parameters: the source's, with the bead, its result and the sub-kit of the defaults.
TDesignParams CopyParams(const TForm2 &source, const TWindowDefaults &defaults)
{
    TDesignParams p;
    p.Mat = source.Mat;
    p.ParamsFlag = source.ParamsFlag;
    p.Sides = source.Sides;
    p.IdClrDop = source.IdClrDop;
    p.IdClr2 = source.IdClr2;
    p.DescrProfSys = source.DescrProfSys;
    p.DecsrClr = source.DecsrClr;
    p.DescrShtpStyle = source.DescrShtpStyle;
    p.DescrFurSys = source.DescrFurSys;
    p.GlassDescr = source.GlassDescr;
    p.IdSubFur = defaults.IdSubFur;
    p.IdShtpRes = defaults.IdShtpRes;
    p.IdShtp = defaults.IdShtp;
    p.IdFurSys = source.IdFurSys;
    p.IdShtpStyle = source.IdShtpStyle;
    p.OrderId = source.OrderId;
    p.IdClr = source.IdClr;
    p.IdProfSys = source.IdProfSys;
    return p;
}

} // namespace

void TForm1::ConnectCopyCommands()
{
    for (const char *name : {"N5", "ToolButton3"})
        Command(QLatin1String(name))->handle(this, &TForm1::N5Click);
    Command(QStringLiteral("N58"))->handle(this, &TForm1::N58Click);
}

void TForm1::ClearSnapshotGlassIds(TSaveFrame &snapshot)
{
    for (TSavePlane &plane : snapshot.Planes)
        for (TSavePlane::TInfPnt &vertex : plane.Vertices) {
            vertex.IdGlass = 0;
            vertex.Glass.IdGlass = 0;
        }
    for (TSaveFrame &sash : snapshot.Sashes)
        ClearSnapshotGlassIds(sash);
}

void TForm1::ApplyProductToSnapshot(TSaveFrame &snapshot, const TProduct &product)
{
    // The seal colour is the fourth colour companion of a frame.
    snapshot.PaintId4 = product.UplColor;
    snapshot.FurSys = product.FurSys;
    snapshot.BeadStyle = product.ShtapikStyle;
    snapshot.ColorIdExtra = product.ColorDop;
    for (TSaveFrame &sash : snapshot.Sashes)
        ApplyProductToSnapshot(sash, product);
}

void TForm1::N5Click() { CopyPosition(true); }

void TForm1::N58Click()
{
    if (!CopyPosition(false))
        return;
    if (TForm2 *copy = TForm2::GetActiveDesignWindow(false))
        copy->MirrorClick();
}

bool TForm1::CopyPosition(bool /*refreshGlassMenu*/)
{
    if (!State.NoDocument && !State.OfferOpen && State.PlannedWindows <= State.DesignedWindows)
        return false;
    TForm2 *source = TForm2::GetActiveDesignWindow(false);
    if (!source) {
        ShowMsg(QStringLiteral("Не выбрана позиция для копирования"), vh::ui::MbOk | vh::ui::MbIconWarning);
        return false;
    }
    if (const TMainFrame *frame = source->GetCurrentFrame();
        frame && !(frame->HorzSizesKnown && frame->VertSizesKnown)) {
        ShowMsg(QStringLiteral("Размеры исходного окна не установлены! Установите размеры исходного окна!"),
                vh::ui::MbOk | vh::ui::MbIconWarning);
        return false;
    }
    // Block windows are copied with their members and connectors, which is not built yet.
    if (source->BlockPosition)
        return false;
    int32_t number = 0, count = 0;
    {
        QStringList captions;
        for (const TSpeedPos *button : Panel1->findChildren<TSpeedPos *>(Qt::FindDirectChildrenOnly))
            captions << button->text();
        TCntWinFrm dialog(captions, ListFrm->Count(), false, this);
        if (vh::ui::showModal(&dialog) != vh::ui::mrOk)
            return false;
        number = dialog.PosNumber;
        count = std::max(1, dialog.WinCount);
    }
    ResetViewDirections();
    return CopyInto(*source, number, count) != nullptr;
}

TForm2 *TForm1::CopyInto(TForm2 &source, int32_t number, int32_t count)
{
    std::unique_ptr<TForm2> copy;
    {
        const bool copying = std::exchange(State.CopyingPosition, true);
        copy = std::make_unique<TForm2>(this, CopyParams(source, State.WindowDefaults));
        State.CopyingPosition = copying;
    }
    copy->hide();
    copy->OrderId = source.OrderId;
    copy->SetModified(true);
    State.Saved = false;
    copy->BlockManager->Scale = source.BlockManager->Scale;
    copy->PosNumber = number;
    State.HighestPosition = std::max(State.HighestPosition, number);
    auto button = std::make_unique<TSpeedPos>(Panel1, 0, false, number, count, State.OrderId, copy.get());
    copy->setWindowTitle(QStringLiteral("позиция № ") + QString::number(number));
    copy->Edit2->setText(source.Edit2->text());
    if (!CheckOrderedCounts(source.Mat == 1 ? count : 0, source.Mat == 2 || source.Mat == 3 ? count : 0, 0))
        return nullptr;
    FitPositionCount(button.get());
    ShowItemCount(*copy, button->ItemCount());
    copy->UsePodstav->setChecked(source.UsePodstav->isChecked());
    copy->ColDopWOTL = source.ColDopWOTL;
    copy->ColDopWOTLRal = source.ColDopWOTLRal;
    copy->ColDopWOTLZagl = source.ColDopWOTLZagl;
    copy->ColDopUplt = source.ColDopUplt;
    copy->AllKras = source.AllKras;
    copy->PrmKras = source.PrmKras;
    copy->WoodColors = source.WoodColors;
    for (const TMainFrame *frame : source.BlockManager->Frames()) {
        TSaveFrame snapshot = frame->SaveToSvFrame();
        ClearSnapshotGlassIds(snapshot);
        std::unique_ptr<TMainFrame> made =
            TMainFrame::CreateFromSvFrame(snapshot, copy.get(), nullptr, 1, frame->CommonGlass, nullptr);
        if (!made)
            return nullptr;
        made->ShownInOwnerWindow = 0;
        made->ClearSashOptionBlock();
        copy->Scale = made->Scale;
        copy->CurrentFrame = made.get();
        made->RefreshNonStandard(*copy);
        copy->BlockManager->AddFrame(std::move(made));
    }
    copy->SetArcToolsEnabled(true);
    copy->SetEditMode(source.EditMode);
    for (QLabel *label : {copy->Label7, copy->Label8, copy->Label9})
        label->hide();
    copy->BlockManager->UpdatePrices();
    TSpeedPos *shown = button.release();
    copy->PositionButton.reset(shown);
    TForm2 *window = copy.release();
    ListFrm->Add(window);
    ListFrm->MakeMdiChild(window);
    ShowRemnantsInfo();
    ShowPositionCounts();
    shown->GoToPosition();
    return window;
}
