// The glass, filling and bead commands of the openings of a design window.
#include "designer/geometry/Points.h"
#include "designer/model/HardwareLookup.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/MainWindowLink.h"
#include "designer/model/opening/Plane.h"
#include "designer/ui/design/ActionMenu.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/util/MessageUtils.h"
#include "platform/ui/MessageBox.h"

#include <QAction>
#include <cmath>

namespace {

// The link type under which reminders are kept for a glass unit.
constexpr int32_t GlassUnitReminders = 3;
// The order sheet's glass is 5 mm smaller on each side than the opening.
constexpr double GlassClearance = 10;

} // namespace

void TForm2::ConnectGlassCommands()
{
    // The opening's menu shows the ones that apply; until then they stay hidden.
    const std::tuple<const char *, const char *, void (TForm2::*)()> items[] = {
        {"N17", "Стекло/заполнение", &TForm2::N17Click},
        {"N51", "Цвет штапика", &TForm2::N51Click},
        {"N45", "Заказ стеклопакета", &TForm2::N45Click},
        {"N55", "Напоминание по стеклопакету", &TForm2::N55Click},
        {"miShtpDis", "Исключить ШТАПИК из работы", &TForm2::miShtpDisClick},
        {"miShtpEn", "Включить ШТАПИК в работу", &TForm2::miShtpEnClick}};
    for (const auto &[name, caption, handler] : items) {
        QAction *item = FPopupMenu1->AddItem(QLatin1String(name), QString::fromUtf8(caption));
        item->setVisible(false);
        connect(item, &QAction::triggered, this, handler);
    }
    // Lets the glass command be started without the menu; it runs the same handler as the menu
    // item.
    GlassCommand = [this] { N17Click(); };
}

TPlane *TForm2::TagPlane() const { return TagOf<TPlane>(FPopupMenu1->Tag); }

// Chooses a bead by the glass thickness and bead colour, so both have to be set in the descriptor
// beforehand. On success the ids go into the descriptor and into the window's own fields. On
// failure the user is told, false is returned and neither is changed.
bool TForm2::TakeBeadFor(TGlassDescr &glass, const TMainFrame *frame)
{
    const std::optional<TBeadChoice> bead =
        frame->FurDM ? frame->FurDM->SelectShtapik(glass.GetThickness(), IdShtpStyle, Mat == 1, frame->ProfSysId,
                                                   glass.IdShtpClr)
                     : std::nullopt;
    if (!bead) {
        ShowMsg(
            QStringLiteral("Нет штапика для выбранного размера стеклопакета.\nВыберите другую формулу стеклопакета."),
            vh::ui::MbOk | vh::ui::MbIconError);
        return false;
    }
    IdShtp = bead->ShtapId;
    IdShtpRes = bead->RezId;
    glass.IdShtpRes = IdShtpRes;
    glass.IdShtp = IdShtp;
    return true;
}

void TForm2::PutGlass(TPlane *plane, const TGlassDescr &glass)
{
    if (MainWindow)
        MainWindow->RememberGlass(glass);
    plane->SetGlassDescr(glass);
}

// Edits the glass of the menu's opening or, with a selection, of all selected openings. The dialog
// starts from the first one's glass, and a bead is found again for each opening because the
// thickness may have changed.
void TForm2::N17Click()
{
    const bool selection = !Selection.isEmpty();
    TPlane *target = TagPlane();
    // A selection takes precedence over the menu's opening. If its first object is not an opening,
    // the target becomes null and the command ends.
    if (selection) {
        TPlane *const *first = std::get_if<TPlane *>(&Selection.first());
        target = first ? *first : nullptr;
    }
    TGlassDescr *current = target ? target->GetGlassDescr() : nullptr;
    TMainFrame *frame = target ? target->Owner : nullptr;
    if (!current || !frame)
        return;
    // Every opening is given the choice on a copy of this one's glass.
    const TGlassDescr base = *current;

    TGlassChoiceDialog *dialog = Dialogs ? Dialogs->GlassDialog() : nullptr;
    bool accepted = false;
    if (dialog) {
        // A wooden frame brings its own colours; for other materials the window's are used.
        const TWoodColors colors = frame->GetMaterialCode() == 'W' ? frame->GetWoodColors() : WoodColors;
        if (!selection)
            dialog->LoadGlassDescr(base);
        dialog->Prepare(IdShtpStyle, frame->ProfSysId, colors, selection ? frame->FrameColorId : IdClr, AllKras, Mat);
        dialog->LoadGlassDescr(base);
        accepted = dialog->Execute();
    }

    if (accepted) {
        if (MainWindow)
            MainWindow->AddLogItem(QStringLiteral("Произошло изменение стекла"), frame, 0);
        QList<TPlane *> planes{target};
        if (selection)
            planes = SelectedPlanes();
        for (TPlane *plane : planes) {
            // Each opening starts from a fresh copy, so the bead ids written for one do not leak
            // into the next.
            TGlassDescr glass = base;
            dialog->GetGlassDescr(glass);
            if (!TakeBeadFor(glass, frame))
                return;
            PutGlass(plane, glass);
            // A filling without chambers carries no glazing bars.
            if (TShpros *muntins = glass.PckTp < 1 && plane->Owner ? plane->FindMuntinSet() : nullptr)
                plane->Owner->DeleteShpros(muntins);
            else
                plane->CheckMuntin(true);
        }
        RefreshGlassMenu(frame);
        frame->SetModified(true);
        SetModified(true);
    }
    // Reached after a cancelled dialog as well: with a selection, the glass lists of the block
    // managers are refreshed either way.
    if (!selection || !MainWindow)
        return;
    for (QObject *object : MainWindow->PositionWindows())
        if (auto *window = qobject_cast<TForm2 *>(object); window && window->BlockManager)
            window->BlockManager->RefreshGlassList();
}

// Works on the menu's opening alone; with a selection the plane is null and nothing happens.
void TForm2::N51Click()
{
    TPlane *plane = Selection.isEmpty() ? TagPlane() : nullptr;
    TGlassDescr *glass = plane ? plane->GetGlassDescr() : nullptr;
    TMainFrame *frame = plane ? plane->Owner : nullptr;
    if (!glass || !frame || !Dialogs)
        return;
    const std::optional<TBeadColorChoice> choice =
        Dialogs->ChooseBeadColor({glass->IdShtpClr, IdProfSys, Sides, IdShtpStyle, glass->GetThickness(), Mat});
    if (!choice)
        return;
    IdShtp = choice->ShtapId;
    IdShtpRes = choice->RezId;
    // The descriptor on the bar itself changes.
    glass->IdShtpRes = IdShtpRes;
    glass->IdShtp = IdShtp;
    glass->IdShtpClr = choice->Color;
    // Passes a temporary copy, because glass points at the plane's own descriptor and the setter
    // would otherwise be given the very object it is to replace.
    PutGlass(plane, TGlassDescr(*glass));
    RefreshGlassMenu(frame);
    BlockManager->RefreshGlassList();
    frame->SetModified(true);
    SetModified(true);
}

// Sizes the glass from the first three corners only, taking the two sides that meet at corner 1.
// Lengths are scaled to millimetres and the clearance is taken off.
TGlassOrderEntry TForm2::GlassOrderEntryOf(TPlane *plane)
{
    const TGeoPoint c0 = plane->CornerAt(0), c1 = plane->CornerAt(1), c2 = plane->CornerAt(2);
    const double scale = plane->Owner ? plane->Owner->Scale : 0;
    double first = double(PntDistance(c0, c1)) * scale - GlassClearance;
    double second = double(PntDistance(c1, c2)) * scale - GlassClearance;
    // The first side is the height when it runs vertically, else the width.
    const bool vertical = std::abs(double(c0.X - c1.X)) < 1e-7;
    TGlassOrderEntry entry;
    entry.Descr = plane->GetGlassDescr();
    // With sides of 60 and 120 units at scale 10, first is 590 and second 1190. If the first side
    // is vertical the entry is 1190 wide and 590 high. Fractions are cut off, not rounded.
    entry.Width = int32_t(std::trunc(vertical ? second : first));
    entry.Height = int32_t(std::trunc(vertical ? first : second));
    return entry;
}

void TForm2::N45Click()
{
    QList<TPlane *> planes = SelectedPlanes();
    // Only an empty selection falls back to the menu's opening. A selection without any openings
    // leaves the list empty and no report is made.
    if (Selection.isEmpty())
        if (TPlane *plane = TagPlane())
            planes = {plane};
    if (planes.isEmpty())
        return;
    QList<TGlassOrderEntry> entries;
    for (TPlane *plane : planes)
        entries << GlassOrderEntryOf(plane);
    if (Dialogs)
        Dialogs->GlassOrderReport(entries, MainWindow ? MainWindow->OrderNumberText() : QString());
}

void TForm2::N55Click()
{
    TPlane *plane = TagPlane();
    // Every condition has to hold for a reminder to be shown: an opening with an owner, an outline
    // and a glass descriptor.
    const TGlassDescr *glass = plane && plane->Owner && !plane->Vertices.isEmpty() ? plane->GetGlassDescr() : nullptr;
    if (glass && Dialogs)
        Dialogs->ShowReminders(GlassUnitReminders, glass->IdGlass);
}

// Shared by both menu items. The owning frame and the window are both marked as modified, and the
// redraw comes after the flag is set so that the picture can reflect it.
void TForm2::SetBeadExcluded(bool excluded)
{
    TPlane *plane = TagPlane();
    if (!plane)
        return;
    plane->BeadExcluded = excluded;
    if (plane->Owner)
        plane->Owner->SetModified(true);
    SetModified(true);
    RedrawConstruction();
}

void TForm2::miShtpDisClick() { SetBeadExcluded(true); }

void TForm2::miShtpEnClick() { SetBeadExcluded(false); }

void TForm2::ShtapikLstTBClick()
{
    // The report is given only the order's id and number, not the drawing, so changes that are not
    // saved yet could not reach it.
    if (Modified) {
        ShowMsg(QStringLiteral("Сначала сохраните заказ!"), vh::ui::MbOk);
        return;
    }
    if (Dialogs && MainWindow)
        Dialogs->BeadListReport(MainWindow->OrderId(), MainWindow->OrderNumberText());
}

// Refreshes every frame of the window that owns the given one, not just that frame. A null frame
// skips this, but the main window's menu update is started all the same.
void TForm2::RefreshGlassMenu(TMainFrame *frame)
{
    if (frame)
        if (TDesignWindow *owner = frame->GetOwnerForm())
            for (TMainFrame *member : owner->BlockFrames())
                member->RefreshOwnerWindow();
    if (MainWindow)
        MainWindow->StartGlassMenuUpdate();
}
