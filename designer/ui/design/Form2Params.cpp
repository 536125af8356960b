// The design parameters of a design window: the first construction of a new position, the
// captions, and the parameters taken from the new-window dialog, an unprojected description or
// a saved frame.
#include "designer/core/ProfileLookup.h"
#include "designer/data/UnprojRecords.h"
#include "designer/model/DataModules.h"
#include "designer/model/MainWindowLink.h"
#include "designer/model/frame/DesignParamLines.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/wood/WAFrame.h"
#include "designer/model/wood/WFrame.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/WinParamsStream.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/util/MessageUtils.h"
#include "designer/util/ShapePlugIn.h"
#include "libs/designreader/SvFrame.h"
#include "platform/ui/MessageBox.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <stdexcept>

namespace {

// Shown when a template design loads but its frame does not have WindowFlag set.
const QString NotUsableText = QStringLiteral("Вы не можете использовать данный шаблон!");

// The loaded shape plug-in of that file; the table ends at its first empty slot.
const TGmtPlugin *FindLoadedShape(const QString &file)
{
    for (const TGmtPlugin &slot : GmtPlugins) {
        if (!slot.Module.isLoaded())
            break;
        if (slot.FileName == file)
            return &slot;
    }
    return nullptr;
}

// The material letter of the profile-system lists.
QString MaterialLetter(int32_t mat)
{
    // Every value other than 2 and 3 counts as P, 1 included.
    switch (mat) {
    case 2:
        return QStringLiteral("W");
    case 3:
        return QStringLiteral("A");
    default:
        return QStringLiteral("P");
    }
}

// The name of the overlay colour; empty for none or an unknown colour.
QString OverlayColorCaption(int32_t colorId, const TDataModuleSet *modules)
{
    // The lookup of the given context goes first; the global one serves when there is no context
    // or the context has none.
    TProfileLookup *lookup = modules && modules->OVBase ? modules->OVBase : GlobalDataModules.OVBase;
    if (colorId == 0 || !lookup)
        return {};
    // A failed lookup gives an empty caption instead of an exception, so the caller can go on
    // applying the remaining parameters.
    try {
        int32_t innerRgb = 0;
        return lookup->GetColorDescr(colorId, innerRgb);
    } catch (const std::runtime_error &) {
        return {};
    }
}

// The wood module of the context, else the designer's own.
TWoodLookup *WoodModuleOf(const TDataModuleSet *modules)
{
    return modules && modules->WoodDM ? modules->WoodDM : GlobalDataModules.WoodDM;
}

const QString NoPaintText = QStringLiteral("Без покраски");

} // namespace

// Builds the first construction of a position in one of three ways: from a shape plug-in's
// contour, from a template design, or as a plain rectangle when there is no usable template file.
// The finished frame becomes CurrentFrame and goes to BlockManager. Every early return happens
// before that, so a refused start leaves both as they were.
void TForm2::CreateFirstFrame()
{
    // Only the plug-in branch turns the arc tools on again, and only once its frame exists, so a
    // cancelled contour leaves them off.
    SetArcToolsEnabled(false);
    // Without a main window the size is 2500 by 2500, the marking is empty and the template branch
    // works with ids of 0.
    const double width = MainWindow ? MainWindow->DefaultWidth() : 2500;
    const double height = MainWindow ? MainWindow->DefaultHeight() : 2500;
    const QString marking = MainWindow ? MainWindow->CurrentMarking() : QString();
    std::unique_ptr<TMainFrame> frame;
    // A template path whose file does not exist is no failure: control falls through to the plain
    // construction below.
    if (!TemplateFile.isEmpty() && QFileInfo::exists(TemplateFile)) {
        const int32_t profSys = MainWindow ? MainWindow->DefaultProfSys() : 0;
        const int32_t color = MainWindow ? MainWindow->DefaultColor() : 0;
        // The plug-in runs only if the file matches a loaded slot and the main window reports a
        // plug-in template. Otherwise the same file is read as a template design.
        const TGmtPlugin *plugin = FindLoadedShape(TemplateFile);
        if (plugin && MainWindow && MainWindow->PlugInTemplate()) {
            // A refused or cancelled plug-in has said why, or had nothing to say.
            const std::optional<TShapeContour> contour = RunShapePlugIn(*plugin);
            if (!contour)
                return;
            // Mat selects the frame class: 2 gives TWFrame, 3 gives TWAFrame and any other value
            // TMainFrame. The two creation steps below make the same choice, so a new material has
            // to be added in all three.
            frame = Mat == 2   ? TWFrame::CreateFromPoints(*contour, 1.0, 1, this, profSys, color)
                    : Mat == 3 ? TWAFrame::CreateFromPoints(*contour, 1.0, 1, this, profSys, color)
                               : TMainFrame::CreateFromPoints(*contour, 1.0, 1, this, profSys, color);
            if (!frame)
                return;
            SetArcToolsEnabled(true);
        } else {
            // The template design's own messages tell a missing or damaged file.
            frame = Mat == 2 ? TWFrame::CreateRect(width, height, TemplateFile, nullptr, this, nullptr, marking, 1)
                    : Mat == 3
                        ? TWAFrame::CreateRect(width, height, TemplateFile, nullptr, this, nullptr, marking, 1)
                        : TMainFrame::CreateRect(width, height, TemplateFile, nullptr, this, nullptr, marking, 1);
            if (!frame)
                return;
            if (!frame->WindowFlag) {
                // The frame is destroyed before the message, so the rejected design no longer
                // exists when the box opens.
                frame.reset();
                ShowMsg(NotUsableText, vh::ui::MbOk);
                return;
            }
        }
        Scale = frame->Scale;
        // The raw pointer is taken before the move, because the local unique_ptr gives up the
        // frame in the next line.
        CurrentFrame = frame.get();
        BlockManager->AddFrame(std::move(frame));
        // CreateRect was given neither id, so this is where a template design receives the default
        // profile system and colour.
        CurrentFrame->ChangeProfileSystem(profSys, color, 1, 0);
        // The template is fitted to the window's default size, which stays its size until the
        // user types his own: a window without sizes could not be saved, copied or followed.
        CurrentFrame->HorzSizesKnown = CurrentFrame->VertSizesKnown = 1;
        CurrentFrame->BuildSizeLines(0);
        CurrentFrame->RefreshOwnerWindow();
        return;
    }
    // A plain construction needs both a profile system and a colour; with either id at 0 the
    // window stays without a construction.
    if (IdProfSys == 0 || IdClr == 0)
        return;
    // This path uses the window's own IdProfSys and IdClr, not the main window's defaults that the
    // template path takes.
    if (Mat == 2)
        frame = TWFrame::CreateFromContour(width, height, -1.0, 100, 100, 1, this, IdProfSys, IdClr, GlassDescr, 1);
    else if (Mat == 3)
        frame = TWAFrame::CreateFromContour(width, height, -1.0, 100, 100, 1, this, IdProfSys, IdClr, GlassDescr, 1);
    else
        frame = TMainFrame::CreateFromContour(width, height, -1.0, 100, 100, 1, this, IdProfSys, IdClr, GlassDescr, 1);
    frame->Marking = marking;
    Scale = frame->Scale;
    CurrentFrame = frame.get();
    BlockManager->AddFrame(std::move(frame));
    CurrentFrame->RefreshOwnerWindow();
}

// Sets the stored text and its label together. WriteParamsToStream writes the stored text, so
// assigning only one of the two would make the saved caption differ from the shown one. The
// colour, hardware and bead style setters below follow the same rule.
void TForm2::SetProfSysDescr(const QString &text)
{
    DescrProfSys = text;
    Label19->setText(text);
}

// The colours are replaced in any case; an empty text leaves the current caption standing.
void TForm2::TakeWoodColors(const TWoodColors &colors, const QString &shownText)
{
    WoodColors = colors;
    if (!shownText.isEmpty())
        SetColorDescr(shownText);
}

void TForm2::SetColorDescr(const QString &text)
{
    DecsrClr = text;
    Label20->setText(text);
}

void TForm2::SetFurSysDescr(const QString &text)
{
    DescrFurSys = text;
    Label15->setText(text);
}

void TForm2::SetShtpStyleDescr(const QString &text)
{
    DescrShtpStyle = text;
    Label18->setText(text);
}

void TForm2::SetOverlayColorDescr(const QString &text)
{
    // The text is kept as it came, "@@" included; only the label gets the readable wording.
    WnkColor = text;
    // "@@" is the stored form of no overlay colour, not a caption.
    lbClWank->setText(text == QLatin1String("@@") ? QStringLiteral("не выбран") : text);
}

// Shows the rows that belong to the material, then fills their captions from the global wood
// module. Material 1 has neither drip rail nor overlay rows, 2 has the drip rail rows, 3 the
// overlay row; any other value leaves the visibility unchanged. It reads Mat and the ColDop ids,
// so callers set those first.
void TForm2::UpdateColorLabels()
{
    switch (Mat) {
    case 1:
        btColorsDop->hide();
        SetDripRailRowsVisible(false);
        SetOverlayRowVisible(false);
        break;
    case 2:
        btColorsDop->show();
        SetDripRailRowsVisible(true);
        SetOverlayRowVisible(false);
        break;
    case 3:
        btColorsDop->show();
        SetOverlayRowVisible(true);
        SetDripRailRowsVisible(false);
        break;
    default:
        break;
    }
    // Without the wood module the rows are already shown or hidden correctly, but the captions
    // keep their previous text.
    TWoodLookup *wood = GlobalDataModules.WoodDM;
    if (!wood)
        return;
    lbClUplt->setText(wood->GetColorDescr(ColDopUplt, false));
    if (Mat == 2) {
        // A non-zero RAL id wins over the ordinary one. With ColDopWOTL 12 and ColDopWOTLRal 0 the
        // caption describes 12; with ColDopWOTLRal 305 it describes 305, looked up with the flag
        // set to true.
        lbClWotl->setText(ColDopWOTLRal != 0 ? wood->GetColorDescr(ColDopWOTLRal, true)
                                             : wood->GetColorDescr(ColDopWOTL, false));
        lbClWotlZagl->setText(wood->GetColorDescr(ColDopWOTLZagl, false));
    }
}

void TForm2::HideDripRailLabels() { SetDripRailRowsVisible(false); }

void TForm2::SetDripRailRowsVisible(bool visible)
{
    for (QLabel *label : {lbColorWotl, lbClWotl, lbColorWotlZagl, lbClWotlZagl})
        label->setVisible(visible);
}

void TForm2::SetOverlayRowVisible(bool visible)
{
    m_overlayCaption->setVisible(visible);
    lbClWank->setVisible(visible);
}

// Works one way only: for other materials the button keeps whatever visibility it has.
void TForm2::HideOutAxesSizeButton()
{
    if (Mat == 1)
        tbSizeOutAxes->setVisible(false);
}

// Takes over the choice made in the new-window dialog; without a dialog nothing changes. The
// setters are used for the captions so that the labels follow the stored texts.
void TForm2::TakeParamsFromDialog(const TNewWindowChoice *dialog, const std::array<int32_t, 4> &colorIds)
{
    if (!dialog)
        return;
    // The ids come in the order PaintColorIds returns them, so its array can be passed on as it
    // is.
    ColDopWOTL = colorIds[0];
    ColDopWOTLRal = colorIds[1];
    ColDopWOTLZagl = colorIds[2];
    ColDopUplt = colorIds[3];
    AllKras = dialog->AllKras;
    PrmKras = dialog->PrmKras;
    SetOverlayColorDescr(dialog->WnkColor);
    IdProfSys = dialog->IdProfSys;
    IdClr = dialog->IdClr;
    // IdShtp, IdShtpRes and IdSubFur come from the main window's defaults, not from the dialog,
    // and are 0 without a main window.
    IdShtp = MainWindow ? MainWindow->DefaultShtp() : 0;
    IdShtpStyle = dialog->IdShtpStyle;
    IdShtpRes = MainWindow ? MainWindow->DefaultShtpRes() : 0;
    IdFurSys = dialog->IdFurSys;
    IdSubFur = MainWindow ? MainWindow->DefaultSubFur() : 0;
    SetProfSysDescr(dialog->DescrProfSys);
    SetColorDescr(dialog->DecsrClr);
    SetShtpStyleDescr(dialog->DescrShtpStyle);
    SetFurSysDescr(dialog->DescrFurSys);
    IdClr2 = dialog->IdClr2;
    Sides = dialog->Sides;
    IdClrDop = dialog->IdClrDop;
    Mat = dialog->Mat;
    GlassDescr.Assign(dialog->GlassDescr);
    // Comes last because it reads Mat and the four extra colour ids assigned above.
    UpdateColorLabels();
}

// Does the same for an unprojected description, except that all ids come from the record,
// including the three the dialog path takes from the main window. GlassDescr is left as it is.
void TForm2::ApplyStoredWinParams(const TUnprojWinValues *record)
{
    if (!record)
        return;
    IdProfSys = record->IdProfSys;
    IdFurSys = record->IdFurSys;
    PrmKras = record->PrmKras;
    IdClr = record->IdClr;
    IdShtp = record->IdShtp;
    IdShtpStyle = record->IdShtpStyle;
    IdShtpRes = record->IdShtpRes;
    IdSubFur = record->IdSubFur;
    IdClr2 = record->IdClr2;
    Sides = record->Sides;
    IdClrDop = record->IdClrDop;
    Mat = record->Mat;
    ColDopWOTL = record->ColDopWOTL;
    ColDopWOTLRal = record->ColDopWOTLRal;
    ColDopWOTLZagl = record->ColDopWOTLZagl;
    ColDopUplt = record->ColDopUplt;
    AllKras = record->AllKras;
    SetOverlayColorDescr(record->WnkColor);
    SetProfSysDescr(record->DescrProfSys);
    SetColorDescr(record->DecsrClr);
    SetShtpStyleDescr(record->DescrShtpStyle);
    SetFurSysDescr(record->DescrFurSys);
    UpdateColorLabels();
}

// Applies a saved frame's ids and captions. Mat is not taken from the frame but read here, so it
// must be set beforehand. Unless Mat is 1, the colour caption may then be replaced by one built
// from the position's wood colours.
void TForm2::ApplySavedFrameParams(TSaveFrame *saved, const TDataModuleSet *modules)
{
    if (!saved)
        return;
    // Profile system, colour with its painting mark, hardware system, bead style.
    QStringList captions;
    GetDesignParamLines(*saved, captions, MaterialLetter(Mat), modules);
    // Makes the indexes 0 to 3 below valid however many lines came back; with two lines, the
    // hardware and bead style captions become empty.
    captions.resize(4);
    IdClr2 = saved->ColorId2;
    IdClrDop = saved->ColorIdExtra;
    ParamsFlag = saved->ColorsTaken != 0 ? 1 : 0;
    Sides = saved->PaintSides;
    IdProfSys = saved->ProfSys;
    IdClr = saved->FrameColorId;
    IdShtpStyle = saved->BeadStyle;
    IdFurSys = saved->FurSys;
    SetProfSysDescr(captions[0]);
    SetColorDescr(captions[1]);
    SetFurSysDescr(captions[2]);
    SetShtpStyleDescr(captions[3]);
    SetOverlayColorDescr(OverlayColorCaption(saved->OverlayColorId, modules));
    TWoodLookup *wood = WoodModuleOf(modules);
    // From here on only the colour caption can change; each return below keeps the one set from
    // the saved frame.
    if (Mat == 1 || !wood)
        return;
    // An order id of -1 leads to the branch that reads the colours from the construction itself.
    // With an order, the colours saved for this position decide.
    if (MainWindow && MainWindow->OrderId() != -1) {
        int32_t insideId = 0, outsideId = 0;
        if (!wood->GetSavedPositionColors(MainWindow->OrderId(), PosNumber, insideId, outsideId))
            return;
        // A local value used just for the caption; the window's WoodColors stay unchanged.
        TWoodColors colors;
        const QString text = wood->LoadUserColors(colors, insideId, outsideId);
        // The inside colour alone decides: with its id at 0 the caption says unpainted, whatever
        // the outside colour is.
        SetColorDescr(colors.Inside.ColorId == 0 ? NoPaintText : text);
        return;
    }
    const QList<TMainFrame *> frames = BlockFrames();
    // The colours are read only from a lone wooden construction; with none or several in the block
    // the caption stays.
    if (frames.size() != 1 || !AsWoodenFrame(frames.first()))
        return;
    const TWoodColors colors = frames.first()->GetWoodColors();
    SetColorDescr(colors.Inside.ColorId == 0 ? NoPaintText : wood->GetColorsDescr(colors));
}

// Copies the parameters into a TWinParams and returns its serialized bytes. AllKras, PrmKras,
// WnkColor and ParamsFlag are not among the copied fields. A new parameter is written only once it
// is assigned here.
QByteArray TForm2::WriteParamsToStream() const
{
    TWinParams p;
    p.IdProfSys = IdProfSys;
    p.IdClr = IdClr;
    p.IdShtpStyle = IdShtpStyle;
    p.IdFurSys = IdFurSys;
    p.IdClrDop = IdClrDop;
    p.IdShtp = IdShtp;
    p.IdShtpRes = IdShtpRes;
    p.IdSubFur = IdSubFur;
    p.IdClr2 = IdClr2;
    p.Sides = Sides;
    p.Mat = Mat;
    p.ColDopWOTL = ColDopWOTL;
    p.ColDopWOTLRal = ColDopWOTLRal;
    p.ColDopWOTLZagl = ColDopWOTLZagl;
    p.ColDopUplt = ColDopUplt;
    p.DescrProfSys = DescrProfSys;
    p.DecsrClr = DecsrClr;
    p.DescrShtpStyle = DescrShtpStyle;
    p.DescrFurSys = DescrFurSys;
    p.GlassDescr = GlassDescr;
    return WriteWinParams(p);
}
