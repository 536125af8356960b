// Copying the active position into a new one, plainly or mirrored.
#include "designer/core/SystemParams.h"
#include "designer/model/HardwareLookup.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/VentValve.h"
#include "designer/model/stream/SvFrameOps.h"
#include "designer/model/wood/WFrame.h"
#include "designer/orders/forms/CntWinFrm.h"
#include "designer/orders/office/Product.h"
#include "designer/ui/ListFrm.h"
#include "designer/ui/MainForm.h"
#include "designer/ui/design/DesignParams.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/SelDopsLink.h"
#include "designer/ui/design/SpeedPos.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/design/block/FrameOrigin.h"
#include "designer/util/MessageUtils.h"
#include "libs/designreader/SvFrame.h"
#include "platform/dataset/DataSet.h"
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
    // The block fields are not filled here: CopyBlockInto and MemberParams set them on the result
    // for the windows that need them.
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
    // These three come from the defaults passed in, not from the source window; MemberParams puts
    // the owner's values back afterwards.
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

// A member of a block copy: the owner's parameters, every id its own.
TDesignParams MemberParams(const TForm2 &owner, int32_t blockNumber)
{
    // Empty defaults are enough, because the three ids taken from them are overwritten below with
    // the owner's.
    TDesignParams p = CopyParams(owner, {});
    p.BlockNumber = blockNumber;
    p.ParamsFlag = 1;
    p.IdClrDop = 1;
    p.IdClr2 = 1;
    p.IdSubFur = owner.IdSubFur;
    p.IdShtpRes = owner.IdShtpRes;
    p.IdShtp = owner.IdShtp;
    return p;
}

// The colours a copy takes over besides its parameters.
void CopyColours(const TForm2 &source, TForm2 &copy)
{
    copy.ColDopWOTL = source.ColDopWOTL;
    copy.ColDopWOTLRal = source.ColDopWOTLRal;
    copy.ColDopWOTLZagl = source.ColDopWOTLZagl;
    copy.ColDopUplt = source.ColDopUplt;
    copy.AllKras = source.AllKras;
    copy.PrmKras = source.PrmKras;
    copy.WoodColors = source.WoodColors;
}

// The construction rebuilt in the window from a snapshot that forgets its stored glass units.
std::unique_ptr<TMainFrame> CopyFrame(const TMainFrame &frame, TForm2 &window)
{
    // Going through a snapshot gives the copy a construction of its own. Only the snapshot is
    // edited, so the source frame stays as it was.
    TSaveFrame snapshot = frame.SaveToSvFrame();
    TForm1::ClearSnapshotGlassIds(snapshot);
    // A PVC copy finds its glass suppliers again unless the database keeps the stored ones.
    if (frame.WoodKind() == TWoodKind::None && SV_GL_PROV != 1)
        ClearPlaneGlassProv(snapshot);
    std::unique_ptr<TMainFrame> made =
        TMainFrame::CreateFromSvFrame(snapshot, &window, nullptr, 1, frame.CommonGlass, nullptr);
    // Null is passed on, and both callers then give up the whole copy instead of leaving a frame
    // out.
    if (!made)
        return nullptr;
    // A wooden construction rebuilt while an order is open looks for its position's stored colours,
    // which a copy does not have yet: it takes its source's.
    if (TWFrame *wood = AsWoodenFrame(made.get()))
        wood->SetWoodColors(frame.GetWoodColors());
    made->ShownInOwnerWindow = 0;
    made->ClearSashOptionBlock();
    made->RefreshNonStandard(window);
    return made;
}

} // namespace

// N5 and ToolButton3 make a plain copy, N58 a mirrored one.
void TForm1::ConnectCopyCommands()
{
    for (const char *name : {"N5", "ToolButton3"})
        Command(QLatin1String(name))->handle(this, &TForm1::N5Click);
    Command(QStringLiteral("N58"))->handle(this, &TForm1::N58Click);
}

// Works on the snapshot in place and calls itself for the sashes, so ids are cleared at every
// depth of nesting. It must run before a frame is created from the snapshot.
void TForm1::ClearSnapshotGlassIds(TSaveFrame &snapshot)
{
    for (TSavePlane &plane : snapshot.Planes)
        for (TSavePlane::TInfPnt &vertex : plane.Vertices) {
            // The id is held twice, by the vertex and by the glass record inside it, and both must
            // be cleared or one would still point to the stored unit.
            vertex.IdGlass = 0;
            vertex.Glass.IdGlass = 0;
        }
    for (TSaveFrame &sash : snapshot.Sashes)
        ClearSnapshotGlassIds(sash);
}

// Puts the product's choices on the frame and, by calling itself, on every nested sash. Only the
// snapshot changes, so a frame already built from it is not affected.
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

// Call it once the copy has its position number, its button and the frame in its block manager:
// the new items are entered under the window's PosNumber and Quantity().
void TForm1::CopyFrameItems(const TMainFrame &source, TMainFrame &copy, TForm2 &window)
{
    // An outer frame's sub-profile comes as an item of the copy's own.
    if (source.SubProfItemId != -1 && !copy.ParentFrame)
        window.AddSubProfile(&copy);
    // This handles the valves of the outer frame only; CopySashNets does the same for each sash as
    // it goes down.
    CopyVentValves(source, copy, window);
    CopySashNets(source, copy, window);
}

// Each source valve leads to its item row, the row and the valve fill a TStoredDop, the copy makes
// a valve from that, and a new item is entered for it. The list is cleared first, so without item
// rows the copy ends up with no valves.
void TForm1::CopyVentValves(const TMainFrame &source, TMainFrame &copy, TForm2 &window)
{
    // The snapshot's valves have no items: each comes again from the source valve's item.
    copy.VentValves.clear();
    vh::db::DataSet *rows = SelDopsFrm ? SelDopsFrm->ItemRows() : nullptr;
    if (!rows)
        return;
    const auto integer = [rows](const char *name) { return rows->fieldByName(QLatin1String(name)).asInteger(); };
    for (const TVentValve *valve : source.VentValves) {
        // locate also makes the found row current, and the integer() calls below read from it. A
        // valve whose item is not found is left out of the copy.
        if (!rows->locate(QStringLiteral("LOC_ID"), valve->GetDopId()))
            continue;
        TStoredDop item;
        item.Pos = window.PosNumber;
        item.ElemId = integer("ID");
        item.Length = integer("L");
        item.Width = integer("W");
        item.CostZkup = vh::Currency::fromDouble(valve->CostZkup);
        item.CostProd = vh::Currency::fromDouble(valve->CostProd);
        // The bar is passed by its place in the list, since a pointer to the source's bar means
        // nothing in the copy: the third bar gives 2, and a bar not in the list gives -1.
        item.VentBarIndex = int32_t(source.Bars.indexOf(valve->GetImpost()));
        item.VentFrom = valve->Offset;
        item.VentSash = integer("VENT_VALVE_TRNS");
        const QString colour = rows->fieldByName(QStringLiteral("COLOR")).asString();
        // The item is entered only after the valve has been made, so a valve that could not be
        // restored leaves no item behind.
        const TMainFrame::TValveRestoreResult made = copy.RestoreVentValve(item);
        if (made.Status != TMainFrame::TValveRestore::Made)
            continue;
        // The new valve gets the id of its own new item, not that of the source valve, so the two
        // positions do not share an item.
        made.Valve->SetDopId(SelDopsFrm->AddItem(item.ElemId, item.Pos, window.Quantity(), item.Width, item.Length,
                                                 QStringLiteral("VEVA"), colour, 0, 0, nullptr, false,
                                                 item.VentBarIndex, int32_t(item.VentFrom), made.SashRef, QString()));
    }
}

// Sashes are paired by their place in the two lists, and the shorter list sets the limit: with 3
// in the source and 2 in the copy, the first two are handled. Each pair also has its valves and
// its nested sashes copied.
void TForm1::CopySashNets(const TMainFrame &source, TMainFrame &copy, TForm2 &window)
{
    const qsizetype pairs = std::min(source.Sashes.size(), copy.Sashes.size());
    for (qsizetype i = 0; i < pairs; ++i) {
        const TMainFrame &from = *source.Sashes[i];
        TMainFrame &to = *copy.Sashes[i];
        // An item id of -1 means the sash has no net.
        if (from.MosNetItemId != -1 && SelDopsFrm) {
            to.MosNetType = from.MosNetType;
            int32_t width = 0, height = 0;
            // The net is measured on the copy's sash, after its type is set, so the new item gets
            // the size that fits the copy.
            to.GetNetSize(to.MosNetType, width, height);
            to.MosNetItemId = SelDopsFrm->AddItem(to.MosNetType, window.PosNumber, window.Quantity(), width, height,
                                                  QStringLiteral("MSKP"), QString(), to.SashNumber, 0, nullptr, false,
                                                  -1, 0, 0, QString());
            // Sashes can be nested, so the climb goes on to the outermost frame, where the
            // furniture information is refreshed and the change is marked.
            TMainFrame *root = &to;
            while (root->ParentFrame)
                root = root->ParentFrame;
            root->ShowFurnitureInfo();
            root->SetModified(true);
            window.SetModified(true);
            window.BlockManager->ChangeFlags |= TBlockChange::AdditionalItems;
        }
        CopyVentValves(from, to, window);
        CopySashNets(from, to, window);
    }
}

void TForm1::N5Click() { CopyPosition(true); }

// The copy is asked not to update the glass menu, so that the update starts once, after the
// mirroring. A copy that was refused or cancelled ends here with nothing mirrored.
void TForm1::N58Click()
{
    if (!CopyPosition(false))
        return;
    // Relies on CopyPosition having gone to the new position, which makes the copy the active
    // window and not the source.
    if (TForm2 *copy = TForm2::GetActiveDesignWindow(false))
        copy->MirrorClick();
    StartGlassMenuUpdate();
}

// True only when a copy was made. The checks and the dialog come before any window is built, so a
// refusal there leaves the order untouched.
bool TForm1::CopyPosition(bool refreshGlassMenu)
{
    if (!OrderTakesAnotherWindow())
        return false;
    TForm2 *source = TForm2::GetActiveDesignWindow(false);
    if (!source) {
        ShowMsg(QStringLiteral("Не выбрана позиция для копирования"), vh::ui::MbOk | vh::ui::MbIconWarning);
        return false;
    }
    // Both the horizontal and the vertical sizes of the current frame must be known; a source
    // without a current frame passes.
    if (const TMainFrame *frame = source->GetCurrentFrame();
        frame && !(frame->HorzSizesKnown && frame->VertSizesKnown)) {
        ShowMsg(QStringLiteral("Размеры исходного окна не установлены! Установите размеры исходного окна!"),
                vh::ui::MbOk | vh::ui::MbIconWarning);
        return false;
    }
    int32_t number = 0, count = 0;
    {
        // The dialog gets the captions of the buttons lying directly on Panel1. The inner scope
        // removes it before the new windows are built.
        QStringList captions;
        for (const TSpeedPos *button : Panel1->findChildren<TSpeedPos *>(Qt::FindDirectChildrenOnly))
            captions << button->text();
        TCntWinFrm dialog(captions, ListFrm->Count(), false, this);
        if (vh::ui::showModal(&dialog) != vh::ui::mrOk)
            return false;
        number = dialog.PosNumber;
        // At least one item is made, so a count of 0 becomes 1.
        count = std::max(1, dialog.WinCount);
    }
    ResetViewDirections();
    // A block needs a window for each of its constructions besides its own, so it takes a separate
    // path. Either path returns null when it gave up.
    if ((source->BlockPosition ? CopyBlockInto(*source, number, count) : CopyInto(*source, number, count)) == nullptr)
        return false;
    if (refreshGlassMenu)
        StartGlassMenuUpdate();
    return true;
}

// The window belongs to a local pointer until it is handed to the list, so an early return
// destroys it and the list never sees a half-built copy.
TForm2 *TForm1::CopyInto(TForm2 &source, int32_t number, int32_t count)
{
    std::unique_ptr<TForm2> copy;
    {
        // The flag is raised just while the window is constructed, then gets its earlier value
        // back, so a copy running inside another does not clear it too soon.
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
    // The highest number only grows: with 7 as the highest, a copy numbered 4 leaves it at 7 and
    // one numbered 9 raises it to 9.
    State.HighestPosition = std::max(State.HighestPosition, number);
    // Declared after the window it refers to, so on an early return the button is destroyed first.
    auto button = std::make_unique<TSpeedPos>(Panel1, 0, false, number, count, State.OrderId, copy.get());
    copy->setWindowTitle(QStringLiteral("позиция № ") + QString::number(number));
    copy->Edit2->setText(source.Edit2->text());
    // Mat 1 fills the first count, Mat 2 or 3 the second: three items of Mat 2 are checked as 0,
    // 3, 0.
    if (!CheckOrderedCounts(source.Mat == 1 ? count : 0, source.Mat == 2 || source.Mat == 3 ? count : 0, 0))
        return nullptr;
    FitPositionCount(button.get());
    // The count is read back from the button and not taken from the argument, because fitting may
    // have changed it.
    ShowItemCount(*copy, button->ItemCount());
    TSpeedPos *shown = button.release();
    copy->PositionButton.reset(shown);
    copy->UsePodstav->setChecked(source.UsePodstav->isChecked());
    CopyColours(source, *copy);
    for (const TMainFrame *frame : source.BlockManager->Frames()) {
        std::unique_ptr<TMainFrame> made = CopyFrame(*frame, *copy);
        if (!made)
            return nullptr;
        copy->Scale = made->Scale;
        // Both pointers are taken before the frame moves into the block manager; the frame keeps
        // its address, so they remain valid. With several frames, the last one ends up as the
        // current frame and sets the scale.
        copy->CurrentFrame = made.get();
        TMainFrame *copied = made.get();
        copy->BlockManager->AddFrame(std::move(made));
        CopyFrameItems(*frame, *copied, *copy);
    }
    copy->SetArcToolsEnabled(true);
    copy->SetEditMode(source.EditMode);
    for (QLabel *label : {copy->Label7, copy->Label8, copy->Label9})
        label->hide();
    copy->BlockManager->UpdatePrices();
    // Ownership is given up only now, when nothing below can abandon the copy.
    TForm2 *window = copy.release();
    ListFrm->Add(window);
    ListFrm->MakeMdiChild(window);
    ShowRemnantsInfo();
    ShowPositionCounts();
    shown->GoToPosition();
    return window;
}

// Builds a block window plus one member window for each construction. A member holds its frame,
// while the block window only links and places it. The given number goes to the first member:
// number 7 with three frames gives positions 7, 8 and 9, and a BlockCounter of 2 gives the block
// "Б3".
TForm2 *TForm1::CopyBlockInto(TForm2 &source, int32_t number, int32_t count)
{
    // The counter itself is raised only after all members are built, so a copy given up halfway
    // does not use up a block number.
    const int32_t blockNumber = State.BlockCounter + 1;
    std::unique_ptr<TForm2> block;
    {
        TDesignParams params = CopyParams(source, State.WindowDefaults);
        params.BlockPosition = 1;
        params.BlockNumber = blockNumber;
        block = std::make_unique<TForm2>(this, params);
    }
    block->hide();
    block->OrderId = source.OrderId;
    block->BlockManager->Scale = source.BlockManager->Scale;
    block->Edit2->setText(source.Edit2->text());
    // The count is checked once for the whole block, before any member exists.
    if (!CheckOrderedCounts(source.Mat == 1 ? count : 0, source.Mat == 2 || source.Mat == 3 ? count : 0, 0))
        return nullptr;
    auto blockButton =
        std::make_unique<TSpeedPos>(PnlBlkPosBtn, 0, false, blockNumber, count, State.OrderId, block.get());
    blockButton->setText(QStringLiteral("Б") + QString::number(blockNumber));
    CopyColours(source, *block);

    // Finished members wait here until the whole block has succeeded; if a later one fails, they
    // are destroyed without having entered the list.
    std::vector<std::unique_ptr<TForm2>> members;
    int32_t memberNumber = number;
    for (const TMainFrame *frame : source.BlockManager->Frames()) {
        // The parameters and colours of a member come from the window that owns the source frame,
        // not from the block window. A frame with any other owner ends the copy.
        auto *owner = dynamic_cast<TForm2 *>(frame->GetOwnerForm());
        if (!owner)
            return nullptr;
        std::unique_ptr<TForm2> member;
        {
            const bool copying = std::exchange(State.CopyingPosition, true);
            member = std::make_unique<TForm2>(this, MemberParams(*owner, blockNumber));
            State.CopyingPosition = copying;
        }
        member->hide();
        CopyColours(*owner, *member);
        member->PosNumber = memberNumber;
        State.HighestPosition = std::max(State.HighestPosition, memberNumber);
        member->setWindowTitle(QStringLiteral("позиция № ") + QString::number(memberNumber));
        // Members take their count from the block's button, so all of them start with the same
        // number of items as the block.
        member->PositionButton.reset(
            new TSpeedPos(Panel1, 0, false, memberNumber, blockButton->ItemCount(), State.OrderId, member.get()));
        ShowItemCount(*member, blockButton->ItemCount());
        member->UsePodstav->setChecked(owner->UsePodstav->isChecked());
        member->SetModified(true);
        for (QLabel *label : {member->Label7, member->Label8, member->Label9})
            label->hide();
        std::unique_ptr<TMainFrame> made = CopyFrame(*frame, *member);
        if (!made)
            return nullptr;
        TMainFrame *copied = made.get();
        // The member's manager holds the frame, but its owner window is the block, where it is
        // laid out.
        copied->OwnerWindow = block.get();
        // The copy takes the source's scale about its corner and, when the source has a place in
        // the block, that place with the corner as its base point.
        const TGeoPoint corner = FrameTopLeft(*copied);
        copied->SetScale(corner, frame->Scale, true);
        if (const TBasePntDescr *place = source.BlockManager->GetPlacement(frame)) {
            // The base point is found before the move, while the corner still marks it. The shift
            // is the placement less the corner: from (100, 50) to a placement of (400, 50) the
            // frame moves by (300, 0).
            TGeoPoint *base = FrameOriginPoint(*copied, corner);
            copied->Move({place->Placement.X - corner.X, place->Placement.Y - corner.Y});
            block->BlockManager->Placements.append(
                std::make_unique<TBasePntDescr>(TBasePntDescr{base, place->Placement, {}, copied}));
        }
        member->Scale = copied->Scale;
        member->CurrentFrame = copied;
        member->BlockManager->AddFrame(std::move(made));
        CopyFrameItems(*frame, *copied, *member);
        // Linked and not added, because the frame already belongs to the member's manager.
        block->BlockManager->LinkFrame(copied);
        // The buttons refer to each other in both directions. These raw pointers stay good when
        // the owning pointers are handed on later, as the buttons themselves do not move.
        member->BlockLinkButtons.append(blockButton.get());
        block->BlockLinkButtons.append(member->PositionButton.get());
        members.push_back(std::move(member));
        ++memberNumber;
    }
    try {
        block->BlockManager->LoadSizeLines(source.BlockManager->SaveSizeLines());
    } catch (const std::exception &) {
        // The source's lines were written just now: a stream it cannot read back keeps none.
    }
    // The connectors come back as joint blocks of the copy, linked to its constructions.
    block->BlockManager->RestoreConnectors(source.BlockManager->SaveConnectors());
    // From here the copy can no longer be refused, so the block number is taken and the order
    // counts as unsaved.
    State.BlockCounter = blockNumber;
    State.Saved = false;
    block->SetModified(true);
    block->SetEditMode(TEditMode::BlockLayout);
    for (QLabel *label : {block->Label7, block->Label8, block->Label9})
        label->hide();
    block->PositionButton.reset(blockButton.release());
    // Members enter the list ahead of the block, and the counts are fitted and the block arranged
    // after that, with its frames, size lines and connectors already restored.
    for (std::unique_ptr<TForm2> &member : members)
        ListFrm->Add(member.release());
    FitPositionCount(nullptr);
    block->BlockManager->Arrange();
    TForm2 *window = block.release();
    ListFrm->Add(window);
    ListFrm->MakeMdiChild(window);
    ShowRemnantsInfo();
    ShowPositionCounts();
    window->PositionButton->GoToPosition();
    return window;
}
