// The order's glass-unit menu and the commands that give many openings one glass unit at once.
#include "designer/ui/MainForm.h"

#include "designer/data/OVBase.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/ui/UpdateGlassMenu.h"
#include "designer/ui/ProgramDialogs.h"
#include "designer/ui/design/DesignDialogs.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/SpeedPos.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/util/MessageUtils.h"
#include "platform/ui/MessageBox.h"

#include <QMenu>
#include <QMenuBar>
#include <QMutexLocker>

namespace {

// An item of "Выбрать": the glass unit it applies, a copy of its own.
class TGlassMenuItem final : public QAction {
public:
    // The parent given here owns the item as a QObject, while the menu only shows it. The glass
    // unit is stored by value, so the item does not depend on the construction the unit was read
    // from.
    TGlassMenuItem(const QString &caption, const TGlassDescr &glass, bool wholeOrder, QObject *parent)
        : QAction(caption, parent), Glass(glass), WholeOrder(wholeOrder)
    {
    }
    const TGlassDescr Glass;
    const bool WholeOrder;
};

// The sub-menu reached by the captions from the menu bar; none.
QMenu *FindMenuByCaptions(QMenuBar *bar, const QStringList &captions)
{
    // Each caption is looked up only among the actions of the menu found for the caption before
    // it, starting from the menu bar. An action with the right text but no sub-menu does not
    // match. One missing caption ends the search with null, and so does an empty caption list.
    QList<QAction *> actions = bar->actions();
    QMenu *menu = nullptr;
    for (const QString &caption : captions) {
        const auto found = std::find_if(actions.begin(), actions.end(),
                                        [&caption](const QAction *a) { return a->text() == caption && a->menu(); });
        if (found == actions.end())
            return nullptr;
        menu = (*found)->menu();
        actions = menu->actions();
    }
    return menu;
}

// The position windows behind the buttons of the position bar.
QList<TForm2 *> ButtonWindows(QWidget *bar)
{
    // Only direct children of the bar are searched, and buttons without a window are left out, so
    // callers can use each entry without a null check.
    QList<TForm2 *> windows;
    for (const TSpeedPos *button : bar->findChildren<TSpeedPos *>(Qt::FindDirectChildrenOnly))
        if (button->FWindow)
            windows << button->FWindow;
    return windows;
}

} // namespace

// The menu is found by its visible captions, so they act as keys: changing one of these texts in
// the menu without changing it here makes the lookup return null. The flag only picks the group,
// for the whole order or for one position.
QMenu *TForm1::GlassChoiceMenu(bool wholeOrder) const
{
    const QString group = wholeOrder ? QStringLiteral("Установить для всех") : QStringLiteral("Установить для позиции");
    return FindMenuByCaptions(menuBar(),
                              {QStringLiteral("Общее"), group, QStringLiteral("Стеклопакет"), QStringLiteral("Выбрать")});
}

// Empties the glass choice menu and returns it ready for refilling, or returns null where the menu
// is not found.
QMenu *TForm1::ClearGlassMenu(bool wholeOrder)
{
    QMenu *menu = GlassChoiceMenu(wholeOrder);
    if (!menu)
        return nullptr;
    // The actions are listed before clear() because they can't be reached through the menu
    // afterwards. QMenu::clear() deletes only actions that the menu itself owns. These belong to
    // the form, so they are deleted here; an item parented to the menu would be deleted twice.
    const QList<QAction *> items = menu->actions();
    menu->clear();
    qDeleteAll(items);
    return menu;
}

// Copies the descriptors by value, skipping null entries, and passes them to FillOrderGlassMenu.
// The caller keeps ownership of the pointers.
void TForm1::FillGlassMenu(const QList<TGlassDescr *> &descrs)
{
    std::vector<TGlassDescr> glass;
    for (const TGlassDescr *descr : descrs)
        if (descr)
            glass.push_back(*descr);
    FillOrderGlassMenu(glass);
}

void TForm1::FillOrderGlassMenu(const std::vector<TGlassDescr> &glass)
{
    // The lock covers both the clearing and the refilling, so another holder of GlassMenuSection
    // can't come between the two. It is released on the early return as well.
    const QMutexLocker lock(&GlassMenuSection);
    QMenu *menu = ClearGlassMenu(true);
    if (!menu)
        return;
    for (const TGlassDescr &descr : glass) {
        // Without the database module the item still gets a caption, the bare IdGlass number.
        const QString caption =
            OVBase ? OVBase->GlassDescription(descr.PckTp, descr.GlsSz, descr.GlsTp, descr.FlrSz, descr.FlrTp, false)
                   : QString::number(descr.IdGlass);
        // The form is the parent, as ClearGlassMenu needs: it deletes the items itself after
        // taking them off the menu.
        auto *item = new TGlassMenuItem(caption, descr, true, this);
        // The lambda can hold the bare item pointer because the item is also the sender: when it
        // is deleted, the connection goes with it.
        connect(item, &QAction::triggered, this, [this, item] { GlassMenuItemClick(item); });
        menu->addAction(item);
    }
}

// Gathers the different glass units of the open positions as copies. No value means there is no
// active child window, while an empty list means there is one but no glass was found.
std::optional<std::vector<TGlassDescr>> TForm1::CollectOrderGlass()
{
    if (!ActiveChildWindow())
        return std::nullopt;
    QList<TGlassDescr *> distinct;
    // The try block stands inside the loop, so a failure ends the walk of that one window only.
    // Units gathered from it before the failure stay in the list.
    for (TForm2 *window : ButtonWindows(Panel1)) {
        try {
            for (TMainFrame *frame : window->BlockManager->Frames())
                frame->CollectGlassDescrs(distinct, nullptr, true);
        } catch (const std::exception &) {
            // A construction that cannot be walked keeps its glass out of the menu; the next goes on.
        }
    }
    std::vector<TGlassDescr> glass;
    // Units are compared by content, so two descriptors at different addresses with equal data
    // give one entry. The first one met is kept, which also fixes the order of the result.
    for (const TGlassDescr *descr : distinct)
        if (std::none_of(glass.begin(), glass.end(),
                         [descr](const TGlassDescr &g) { return TGlassDescr::Equals(g, *descr); }))
            glass.push_back(*descr);
    return glass;
}

void TForm1::StartGlassMenuUpdate(std::optional<std::vector<TGlassDescr>> collected)
{
    new TUpdateGlassMenu(this, *this, std::move(collected));
}

// Lets the user edit a copy of the start unit in the glass dialog, then replaces the start unit
// with the result in the target windows. Nothing changes if the start unit, the dialog or a model
// window is missing, or if the dialog is cancelled.
void TForm1::ApplyGlassToPositions(int mode, bool all, const TGlassDescr *start)
{
    if (!start)
        return;
    TForm2 *active = TForm2::GetActiveDesignWindow(true);
    const QList<TForm2 *> windows = ButtonWindows(Panel1);
    // The model window supplies only the profile system, colours and material for the dialog. It
    // is the active window, or else the first one on the bar; value(0) gives null when there is
    // none.
    TForm2 *model = active ? active : windows.value(0);
    TGlassChoiceDialog *dialog = Dialogs ? Dialogs->GlassDialog() : nullptr;
    if (!dialog || !model)
        return;
    // The start unit stays untouched because ReplaceGlass needs both the old and the new unit.
    TGlassDescr chosen = *start;
    dialog->Prepare(model->IdShtpStyle, model->IdProfSys, model->WoodColors, model->IdClr, model->AllKras, model->Mat);
    dialog->LoadGlassDescr(chosen);
    if (!dialog->Execute())
        return;
    dialog->GetGlassDescr(chosen);
    const auto kind = static_cast<TMainFrame::TGlassReplace>(mode);
    // For a single position the only target is the active window; with none active the target list
    // is empty, even though the dialog had a model window.
    const QList<TForm2 *> targets = all ? windows : (active ? QList<TForm2 *>{active} : QList<TForm2 *>{});
    for (TForm2 *window : targets) {
        // A position with items in production keeps its glass.
        if (!window->EditEnabled)
            continue;
        // One construction per window is handled: the current one, or else the first. A window
        // with no constructions is skipped.
        TMainFrame *frame = window->CurrentFrame ? window->CurrentFrame : window->BlockManager->Frames().value(0);
        if (!frame)
            continue;
        frame->ReplaceGlass(kind, *start, chosen);
        window->SetModified(true);
        frame->SetModified(true);
    }
    // The redraw is a separate pass over every listed window, including those that were not
    // targets or are closed to editing.
    for (TForm2 *window : windows)
        if (TMainFrame *frame = window->CurrentFrame ? window->CurrentFrame : window->BlockManager->Frames().value(0))
            frame->RefreshOwnerWindow();
}

void TForm1::GlassMenuItemClick(QAction *item)
{
    const auto *glassItem = dynamic_cast<const TGlassMenuItem *>(item);
    if (!glassItem)
        return;
    // The item goes with the menu's next rebuild: the unit is copied first.
    const TGlassDescr glass = glassItem->Glass;
    ApplyGlassToPositions(8, glassItem->WholeOrder, &glass);
    // The menu is rebuilt even when the dialog was cancelled, since ApplyGlassToPositions does not
    // report its outcome.
    StartGlassMenuUpdate();
}

// Starts from the unit of the first item in the order-wide menu, so that item decides which glass
// the replacement is based on. An empty or missing menu ends the command silently.
void TForm1::ApplyGlassToOrder(int mode)
{
    // The second search also goes through nested children and counts buttons without a window, so
    // the message appears only when the bar holds no position button at all.
    if (ButtonWindows(Panel1).isEmpty() && Panel1->findChildren<TSpeedPos *>().isEmpty()) {
        ShowMsg(QStringLiteral("Нет открытых заказов!"), vh::ui::MbOk);
        return;
    }
    QMenu *menu = GlassChoiceMenu(true);
    const auto *first = menu && !menu->actions().isEmpty() ? dynamic_cast<TGlassMenuItem *>(menu->actions().first())
                                                           : nullptr;
    if (!first)
        return;
    // A copy is needed because the update started below can delete the menu item that holds the
    // unit.
    const TGlassDescr glass = first->Glass;
    try {
        ApplyGlassToPositions(mode, true, &glass);
        // Skipped when the replacement throws; windows handled before the exception keep their new
        // glass.
        StartGlassMenuUpdate();
    } catch (const std::exception &) {
        // The order-wide glass commands leave what they could not change as it was.
    }
}
