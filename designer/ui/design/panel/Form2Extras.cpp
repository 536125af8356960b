// The group "Дополнительная комплектация" of the property panel: the position's additional
// items, the mosquito nets of its sashes and the sub-profile under its frames.
#include "designer/core/LocalSettings.h"
#include "designer/core/ProfileLookup.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/edit/MainFramePanelOps.h"
#include "designer/model/MainWindowLink.h"
#include "designer/model/opening/Plane.h"
#include "designer/ui/design/ActionMenu.h"
#include "designer/ui/design/canvas/DirectDraw.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/panel/NavGroup.h"
#include "designer/ui/design/SelDopsLink.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/util/MessageUtils.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ObjectName.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The role holds different things by list: a sash pointer in LstSubFur and LstMoskNet, but the
// item's locId in LstAllDops. SashOf must therefore not be used on rows of LstAllDops.
constexpr int DataRole = Qt::UserRole;

// Gives null without an item. The row does not own the sash, so it must be removed or refilled
// before the sash is destroyed.
TMainFrame *SashOf(const QListWidgetItem *item)
{
    return item ? reinterpret_cast<TMainFrame *>(item->data(DataRole).value<quintptr>()) : nullptr;
}

// Replaces the whole content. The list owns its items: clear deletes the old ones and addItem
// takes over the new.
void FillList(vh::ui::DeferredList &list, const QList<TFurInfoLine> &lines)
{
    list.clear();
    for (const TFurInfoLine &line : lines) {
        auto *item = new QListWidgetItem(line.Text);
        item->setData(DataRole, QVariant::fromValue(quintptr(line.Sash)));
        list.addItem(item);
    }
}

} // namespace

// Builds the three lists in the order they appear in the group, each under its caption, and puts
// each into its deferred member before the signals are connected.
void TForm2::BuildExtrasLists()
{
    const auto list = [this](vh::ui::DeferredList &slot, const char *name, const QString &caption) {
        nbDops->BodyLayout()->addWidget(new QLabel(caption, nbDops->Body()));
        auto *box = vh::ui::named(new QListWidget(nbDops->Body()), name);
        nbDops->BodyLayout()->addWidget(box);
        slot = box;
        return box;
    };
    QListWidget *allDops = list(LstAllDops, "LstAllDops", QString());
    QListWidget *subFur = list(LstSubFur, "LstSubFur", QStringLiteral(" Фурнитура:"));
    QListWidget *nets = list(LstMoskNet, "LstMoskNet", QStringLiteral(" Москитные сетки:"));
    // The additional items and the nets share one delete menu; the fittings list has none.
    for (QListWidget *box : {allDops, nets}) {
        box->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(box, &QWidget::customContextMenuRequested, this, [this, box](const QPoint &point) {
            // popup returns before the user has chosen anything, so the list that asked is
            // remembered here for N58Click to read later.
            DelDopItemsSource = box;
            DelDopItems->popup(box->viewport()->mapToGlobal(point));
        });
    }
    connect(allDops, &QListWidget::itemDoubleClicked, this, &TForm2::LstAllDopsDblClick);
    connect(subFur, &QListWidget::itemClicked, this, &TForm2::LstSubFurClick);
    connect(nets, &QListWidget::itemClicked, this, &TForm2::LstMoskNetClick);
}

// Needs the widgets of BuildEditTools, since it connects BPosDop and UsePodstav.
void TForm2::BuildExtrasGroup()
{
    connect(DelDopItems.addAction(QStringLiteral("N58"), QStringLiteral("Удалить")), &QAction::triggered, this,
            &TForm2::N58Click);
    connect(BPosDop, &QPushButton::clicked, this, &TForm2::BPosDopClick);
    // toggled also fires when code changes the box, which is why UncheckSubProfile and
    // CheckSubProfile raise a flag that UsePodstavClick tests.
    connect(UsePodstav, &QCheckBox::toggled, this, &TForm2::UsePodstavClick);
    connect(SpeedButton(9), &QToolButton::clicked, this, &TForm2::SpeedButton9Click);
    connect(FPopupMenu1->AddItem(QStringLiteral("N57"), QStringLiteral("Удалить москитную сетку")), &QAction::triggered,
            this, &TForm2::N57Click);
    connect(FPopupMenu1->AddItem(QStringLiteral("N71"), QStringLiteral("Москитную сетку на весь проем")),
            &QAction::triggered, this, &TForm2::N71Click);
    connect(FPopupMenu1->AddItem(QStringLiteral("N72"), QStringLiteral("Москитную сетку на основную створку")),
            &QAction::triggered, this, &TForm2::N72Click);
}

// A null pointer leaves that list as it is, while an empty list clears it.
void TForm2::SetFittingsLists(const QList<TFurInfoLine> *subFur, const QList<TFurInfoLine> *nets)
{
    if (subFur)
        FillList(LstSubFur, *subFur);
    if (nets)
        FillList(LstMoskNet, *nets);
}

// Asks the item store first. A refusal shows the message and returns false with the lists
// unchanged, so the caller must then keep its own ids. Without SelDopsFrm just the rows are
// removed and the result is true.
bool TForm2::DeleteDopItem(int32_t locId, int32_t /*itemFlag*/)
{
    if (SelDopsFrm && !SelDopsFrm->DeleteItemByLocId(locId, false, true)) {
        ShowMsg(QStringLiteral("У Вас нет прав на изменение/удаление элемента находящегося в задании на изготовление."),
                vh::ui::MbOk | vh::ui::MbIconError);
        return false;
    }
    for (int i = 0; i < LstAllDops.count(); ++i)
        if (LstAllDops.item(i)->data(DataRole).toInt() == locId) {
            // takeItem hands the row over to the caller, so it has to be deleted here. The loop
            // stops because the later rows have moved up by one.
            delete LstAllDops.takeItem(i);
            break;
        }
    // A net row is recognised through its sash's current MosNetItemId, so callers must reset that
    // id after this call and not before, or the row would stay in the list.
    for (int i = 0; i < LstMoskNet.count(); ++i)
        if (const TMainFrame *sash = SashOf(LstMoskNet.item(i)); sash && sash->MosNetItemId == locId) {
            delete LstMoskNet.takeItem(i);
            break;
        }
    return true;
}

// Ties an existing additional item to a sash of the block's first frame and adds its row to the
// net list. Outside the main mode, without frames or for an unknown sash id it returns false and
// changes nothing.
bool TForm2::SetPlaneMosquitoNet(int32_t sashId, int32_t locId, int32_t netId)
{
    const QList<TMainFrame *> frames = BlockFrames();
    if (EditMode != TEditMode::Main || frames.isEmpty())
        return false;
    TMainFrame *sash = frames.first()->FindSashById(sashId);
    if (!sash)
        return false;
    sash->MosNetItemId = locId;
    sash->MosNetType = netId;
    auto *item = new QListWidgetItem(SelDopsFrm ? SelDopsFrm->GetItemText(locId) : QString());
    item->setData(DataRole, QVariant::fromValue(quintptr(sash)));
    LstMoskNet.addItem(item);
    return true;
}

// Records an existing sub-profile on the first frame and creates no item. Without OVBase the item
// id is still stored, but the profile data stay as they were.
void TForm2::SetSubProfile(int32_t profId, int32_t locId)
{
    const QList<TMainFrame *> frames = BlockFrames();
    if (EditMode != TEditMode::Main || frames.isEmpty())
        return;
    TMainFrame *frame = frames.first();
    if (frame->OVBase)
        frame->OVBase->GetProfDescr(profId, frame->SubProf);
    frame->SubProfItemId = locId;
}

// The compatible profile is opened before its parameters are read into SubProf. If none can be
// opened, the frame stays as it was.
void TForm2::AddSubProfile(TMainFrame *frame)
{
    if (!frame->OVBase ||
        !frame->OVBase->OpenCompatProfiles(frame->ProfSysId, 14, true, true, 0, -1, int32_t(frame->OpeningType)))
        return;
    frame->OVBase->GetProfileParamsShort(frame->SubProf);
    // The item's length comes from the bottom of the first outer plane and is 0 when the frame has
    // no such plane.
    const TPlane *plane = frame->OuterPlanes.value(0);
    const int32_t length = plane ? int32_t(plane->BottomLength(4, nullptr, nullptr)) : 0;
    // Without SelDopsFrm the item id stays as it was while SubProf is already filled. This is why
    // UsePodstavClick checks both ids before removing.
    if (SelDopsFrm)
        frame->SubProfItemId =
            SelDopsFrm->AddItem(frame->SubProf.ID, PosNumber, Quantity(), 0, length, QStringLiteral("PODS"), QString(),
                                0, 0, nullptr, true, -1, 0, 0, QString());
    BlockManager->ChangeFlags |= TBlockChange::AdditionalItems;
}

void TForm2::DeleteSubProfile(TMainFrame *frame)
{
    if (SelDopsFrm)
        SelDopsFrm->DeleteItemByLocId(frame->SubProfItemId, true, false);
    // -1 in both ids means that the frame has no sub-profile.
    frame->SubProfItemId = -1;
    frame->SubProf.ID = -1;
    BlockManager->ChangeFlags |= TBlockChange::AdditionalItems;
}

// setChecked calls UsePodstavClick at once through toggled. The flag makes that call return, so
// clearing the box does not delete the sub-profiles of the frames.
void TForm2::UncheckSubProfile()
{
    m_uncheckingSubProfile = 1;
    UsePodstav->setChecked(false);
    m_uncheckingSubProfile = 0;
}

// Shows an existing sub-profile in the box; without the flag the tick would start adding one to
// the frames.
void TForm2::CheckSubProfile()
{
    m_uncheckingSubProfile = 1;
    UsePodstav->setChecked(true);
    m_uncheckingSubProfile = 0;
}

bool TForm2::SubProfileChecked() const { return UsePodstav->isChecked(); }

// Brings the frames of the block in line with the box. A frame already in the wanted state is
// passed over and is neither logged nor marked as modified.
void TForm2::UsePodstavClick()
{
    if (m_uncheckingSubProfile)
        return;
    const QList<TMainFrame *> frames = BlockFrames();
    const bool checked = UsePodstav->isChecked();
    // With a sash of type 3 or 4 in the first frame the tick is taken back and nothing else
    // changes. Unticking is not restricted.
    if (checked && !frames.isEmpty() && HasType3Or4Sash(*frames.first())) {
        UncheckSubProfile();
        return;
    }
    for (TMainFrame *frame : frames) {
        if (checked && frame->SubProfItemId == -1) {
            AddSubProfile(frame);
            LogFrame(frame, QStringLiteral("Произошло добавление подставочника"));
        } else if (!checked && (frame->SubProfItemId != -1 || frame->SubProf.ID != -1)) {
            DeleteSubProfile(frame);
            LogFrame(frame, QStringLiteral("Произошло удаление подставочника"));
        } else
            continue;
        frame->SetModified(true);
    }
    if (frames.isEmpty())
        return;
    SetModified(true);
    // Prices set by hand are left alone; with no LocalSettings the recalculation runs.
    if (MainWindow && !(LocalSettings && LocalSettings->GetHandPrice()))
        MainWindow->ReloadDiscountsAndRecalc();
    RedrawConstruction();
}

// Callers check SelDopsFrm beforehand. The window is placed from the lower left corner of the item
// list.
void TForm2::ShowSelDops(int mode)
{
    SelDopsFrm->ShowForPosition(mode, PosNumber, Quantity(), LstAllDops, AllKras);
    SelDopsFrm->PlaceBottomRight(LstAllDops->mapToGlobal(QPoint(0, LstAllDops->height())));
}

void TForm2::BPosDopClick()
{
    // While the window is already open a second modal run must not start.
    if (!SelDopsFrm || SelDopsFrm->IsShown())
        return;
    ShowSelDops(1);
    // The digest is taken after the window has been prepared for the position, so the comparison
    // sees what changed during the modal run. Equal digests end the method without marking
    // anything.
    const QString before = SelDopsFrm->GetItemsDigest();
    SelDopsFrm->ShowModal();
    if (SelDopsFrm->GetItemsDigest() == before)
        return;
    if (MainWindow) {
        MainWindow->AddLogItem(QStringLiteral("Произошло изменение комплекта допов для позиции"), nullptr, PosNumber);
        MainWindow->CalcDopTotals();
        MainWindow->SendPriceToPanel();
    }
    SetModified(true);
    BlockManager->ShowPrices(true);
    BlockManager->ChangeFlags |= TBlockChange::AdditionalItems;
    // A lone frame is marked as modified too; with two or more the change is recorded for the
    // position alone.
    const QList<TMainFrame *> frames = BlockFrames();
    if (frames.size() == 1)
        frames.first()->SetModified(true);
}

void TForm2::LstAllDopsDblClick()
{
    QListWidgetItem *item = LstAllDops->currentItem();
    if (!EditEnabled || !item || !SelDopsFrm)
        return;
    const int32_t locId = item->data(DataRole).toInt();
    // An item with a nonzero ItemTrans is not opened for editing; a missing value counts as 0.
    if (SelDopsFrm->ItemTrans(locId).value_or(0) != 0)
        return;
    ShowSelDops(2);
    SelDopsFrm->EditItem(locId);
}

void TForm2::N58Click()
{
    QListWidget *list = qobject_cast<QListWidget *>(DelDopItemsSource);
    if ((list != LstMoskNet && list != LstAllDops) || !list->currentItem())
        return;
    // The sash is read from the row now, because DeleteDopItem deletes the row.
    TMainFrame *sash = list == LstMoskNet ? SashOf(list->currentItem()) : nullptr;
    const int32_t locId = list == LstAllDops ? list->currentItem()->data(DataRole).toInt()
                          : sash            ? sash->MosNetItemId
                                            : -1;
    if (!DeleteDopItem(locId, 0))
        return;
    if (sash) {
        // Reset after the deletion, which still needed the id to find the row. The change is
        // marked on the root frame.
        sash->MosNetItemId = -1;
        GetRootFrame(sash)->SetModified(true);
    }
    SetModified(true);
    BlockManager->ShowPrices(true);
    RedrawConstruction();
}

// Marks the planes of the row's sash as selected and clears no other selection itself. A row
// without a sash does nothing.
void TForm2::SelectSashOfList(QListWidget *list)
{
    TMainFrame *sash = SashOf(list->currentItem());
    if (!sash)
        return;
    for (TPlane *plane : sash->Planes)
        plane->Selected = 1;
    RedrawConstruction();
}

void TForm2::LstSubFurClick() { SelectSashOfList(LstSubFur); }

void TForm2::LstMoskNetClick() { SelectSashOfList(LstMoskNet); }

// Does not redraw, so the callers do. When the deletion is refused, the sash keeps its net and is
// not marked as modified.
bool TForm2::DeleteSashNet(TMainFrame *sash)
{
    if (!DeleteDopItem(sash->MosNetItemId, 0))
        return false;
    sash->MosNetItemId = -1;
    sash->SetModified(true);
    SetModified(true);
    return true;
}

// A toggle on the active sash: -1 in MosNetItemId means no net, so the default one is added,
// otherwise the existing net is deleted. An outer frame cannot take a net.
void TForm2::SpeedButton9Click()
{
    TDirectDraw *draw = GetDirectDraw();
    TMainFrame *sash = draw ? draw->ActiveFrame : nullptr;
    if (!sash || sash->KindCode == TFrameKind::Outer)
        return;
    if (sash->MosNetItemId == -1) {
        int32_t netId = -1;
        // Without a default net id in the settings the user gets a message and the sash stays
        // unchanged.
        if (!LocalSettings || !LocalSettings->GetDefsInt(QStringLiteral("mnet_id"), netId)) {
            ShowMsg(QStringLiteral("Не настроены москитные сетки использующиеся по умолчанию."),
                    vh::ui::MbOk | vh::ui::MbIconInformation);
            RedrawConstruction();
            return;
        }
        sash->MosNetType = netId;
        int32_t width = 0, height = 0;
        // The item is sized for this sash and this kind of net, so the size is worked out before
        // the item is created.
        sash->GetNetSize(netId, width, height);
        if (SelDopsFrm)
            sash->MosNetItemId =
                SelDopsFrm->AddItem(netId, PosNumber, Quantity(), width, height, QStringLiteral("MSKP"), QString(),
                                    sash->SashNumber, 0, nullptr, false, -1, 0, 0, QString());
        TMainFrame *root = GetRootFrame(sash);
        root->ShowFurnitureInfo();
        LogFrame(root, QStringLiteral("Произошло изменение москитки"));
        SetModified(true);
        root->SetModified(true);
        BlockManager->ChangeFlags |= TBlockChange::AdditionalItems;
    } else
        DeleteSashNet(sash);
    RedrawConstruction();
}

// The menu's Tag holds the plane it was opened for. The result is the plane's sash, or null when
// the plane belongs to an outer frame.
TMainFrame *TForm2::TagSash() const
{
    const TPlane *plane = TagOf<TPlane>(FPopupMenu1->Tag);
    TMainFrame *frame = plane ? plane->Owner : nullptr;
    return frame && frame->KindCode != TFrameKind::Outer ? frame : nullptr;
}

void TForm2::N57Click()
{
    TMainFrame *sash = TagSash();
    if (sash && sash->MosNetItemId != -1 && DeleteSashNet(sash))
        RedrawConstruction();
}

// Both sashes of a stulp pair must carry the same OwnNet: 1 for a net on the main sash, 0 for one
// over the whole opening. Without a net on the tagged sash or without a partner the flags stay
// unchanged.
void TForm2::SetPairNetFlag(bool mainOnly)
{
    TMainFrame *sash = TagSash();
    TMainFrame *partner = sash && sash->MosNetItemId != -1 ? sash->GetStulpPartner() : nullptr;
    // If OwnNet is already 1 and the main sash is chosen again, nothing is marked as modified.
    if (partner && bool(sash->OwnNet) != mainOnly) {
        sash->OwnNet = partner->OwnNet = mainOnly ? 1 : 0;
        sash->SetModified(true);
        SetModified(true);
    }
    RedrawConstruction();
}

void TForm2::N71Click() { SetPairNetFlag(false); }

void TForm2::N72Click() { SetPairNetFlag(true); }

void TForm2::cxButton2Click()
{
    if (MainWindow)
        MainWindow->ShowOrderExtras();
}
