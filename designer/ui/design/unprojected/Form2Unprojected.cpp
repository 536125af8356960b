// Unprojected positions: the switch between a designed and an unprojected position and the
// commands of the drawing list "Чертежи".
#include "designer/model/frame/MainFrame.h"
#include "designer/model/MainWindowLink.h"
#include "designer/ui/design/DesignDialogs.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/panel/NavGroup.h"
#include "designer/ui/design/unprojected/UnprojPicList.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/util/FileUtils.h"

#include "platform/ui/Application.h"
#include "platform/ui/UiHandler.h"

#include <QAction>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTreeWidget>
#include <QUrl>
#include <QVariant>
#include <algorithm>
#include <memory>

namespace {

// Moves a position between designed, where the construction lives in block frames, and
// unprojected, where a list of drawings describes it, and carries out the commands of that list.
// tbProjClick checks whether the switch is allowed, calls SetUnprojected and then adopts, creates
// or lists the construction, going back if creation fails. Each row is a TPicListItem whose Descr
// holds the entry; one with DesignedPart set stands for the drawn construction and has no file.
// Commands that act on a row find it by the point pmLstPicPopup stored, so that must run first.
// The base column is written by RefreshBaseMarks alone, so it follows additions to the list.
void ShowUnprojMessage(const QString &text) { vh::ui::messageBox(text, vh::ui::applicationTitle(), vh::ui::MbOk); }

// The entry of the construction drawn in the window: no name, no bytes.
TUnprojFileItem DesignedPartEntry() { return TUnprojFileItem{0, QString(), QByteArray(), 1}; }

} // namespace

// Passing the list to the base class appends the row and makes the list its owner. Other methods
// cast rows of lstPics to this type without a check, so no plain QTreeWidgetItem may be put there.
// Column 1 stays blank until RefreshBaseMarks runs.
TPicListItem::TPicListItem(QTreeWidget *list, TUnprojFileItem descr) : QTreeWidgetItem(list), Descr(std::move(descr))
{
    setText(0, Descr.DesignedPart ? QString::fromUtf16(DesignedPartCaption) : Descr.FileName);
}

// Changes the state and what directly hangs on it. The edit mode and the menus of the element
// lists are left to the caller, as tbProjClick shows.
void TForm2::SetUnprojected(bool unprojected)
{
    Unprojected = unprojected ? 1 : 0;
    if (unprojected)
        BuildDrawingList();
    UpdateProjButton();
    if (MainWindow)
        MainWindow->SetKitMenuEnabled(unprojected);
    const QList<TMainFrame *> frames = BlockFrames();
    // Only on the way back to a designed position, and only for the first frame.
    if (!unprojected && !frames.isEmpty())
        frames.first()->ClearWorkElemOverrides(false);
}

void TForm2::UpdateProjButton()
{
    tbProj->setProperty("ImageIndex", Unprojected ? 50 : 49);
    // The tooltip names the state a click leads to, not the current one.
    tbProj->setToolTip(Unprojected ? QStringLiteral("Перевести в разряд проектируемой позиции")
                                   : QStringLiteral("Перевести в разряд непроектируемой позиции"));
}

void TForm2::tbProjClick()
{
    if (GetEditMode() != TEditMode::Main) {
        ShowUnprojMessage(QStringLiteral("Перевод позиции в другое состояние возможен только в основном режиме!"));
        return;
    }
    // The way from unprojected to designed is closed while any frame reports an arc impost. The
    // test comes before SetUnprojected, so a refusal changes nothing.
    const QList<TMainFrame *> frames = BlockFrames();
    if (Unprojected && std::any_of(frames.begin(), frames.end(), [](const TMainFrame *f) { return f->HasArcImpost(); }))
        return;
    SetUnprojected(!Unprojected);
    SetEditMode(TEditMode::Main);
    // Kept as a lambda because a failed creation further down reverts the state and the menus must
    // then be attached again. The property is read from Unprojected, so this has to follow
    // SetUnprojected.
    const auto attachMenus = [this] {
        ListView1->setProperty("PopupMenu", QVariant::fromValue(static_cast<QObject *>(Unprojected ? pmLstImp.get() : nullptr)));
        ListView4->setProperty("PopupMenu", QVariant::fromValue(static_cast<QObject *>(Unprojected ? pmLstGls.get() : nullptr)));
    };
    attachMenus();
    if (!Unprojected) {
        // Frames that were the designed part of the unprojected position now become the whole
        // position. The typed-in impost items go, and every frame and the window count as changed.
        if (!frames.isEmpty()) {
            ShowCreatedConstruction();
            ClearAllImpostItems();
            ResetImpostMarks();
            for (TMainFrame *frame : frames)
                frame->SetModified(true);
            SetModified(true);
        } else if (MainWindow && MainWindow->CreatePosition(this)) {
            ShowCreatedConstruction();
        } else {
            // No construction was created, so the position returns to unprojected. The frame list
            // was empty at the start, so the first SetUnprojected call had no work-element
            // overrides to clear.
            SetUnprojected(true);
            SetEditMode(TEditMode::Main);
            attachMenus();
        }
    } else if (!frames.isEmpty() && !HasDesignedPart()) {
        // The switch doesn't empty the drawing list, so an entry for the construction may remain
        // from an earlier round; the check above prevents a second one.
        AddPicItem(DesignedPartEntry());
        RefreshBaseMarks();
    }
    // Asked anew, since frames was read before CreatePosition ran.
    if (!BlockFrames().isEmpty())
        RedrawConstruction();
}

void TForm2::ShowCreatedConstruction()
{
    HideAttachedViewers();
    NormSizeTBClick();
    for (TMainFrame *frame : BlockFrames())
        frame->ClearMarks();
}

bool TForm2::HasDesignedPart() const
{
    for (int i = 0; i < DrawingCount(); ++i)
        if (static_cast<TPicListItem *>(lstPics->topLevelItem(i))->Descr.DesignedPart)
            return true;
    return false;
}

// Answers 0 while the list has not been built, so loops bounded by it need no null check of
// lstPics.
int TForm2::DrawingCount() const { return lstPics ? lstPics->topLevelItemCount() : 0; }

void TForm2::AddPicItem(const TUnprojFileItem &item)
{
    BuildDrawingList();
    new TPicListItem(lstPics, item);
}

void TForm2::AddPictureItems(const QList<TUnprojFileItem> &items)
{
    for (const TUnprojFileItem &item : items)
        AddPicItem(item);
    // The marks are refreshed once after the loop, when all the rows are in place.
    nbLstPic->show();
    RefreshBaseMarks();
}

void TForm2::AddConstructorPicture()
{
    // Does nothing unless the position is unprojected and has exactly one frame.
    if (!Unprojected || BlockFrames().size() != 1)
        return;
    AddPicItem(DesignedPartEntry());
    RefreshBaseMarks();
}

bool TForm2::PictureNameExists(const QString &name) const
{
    // An empty name never counts as taken, and neither does the entry of the designed part. The
    // comparison is exact, so names that differ only in case are different names.
    if (name.isEmpty())
        return false;
    for (int i = 0; i < DrawingCount(); ++i) {
        const TUnprojFileItem &descr = static_cast<TPicListItem *>(lstPics->topLevelItem(i))->Descr;
        if (!descr.DesignedPart && descr.FileName == name)
            return true;
    }
    return false;
}

void TForm2::RefreshBaseMarks()
{
    // Rewrites every row, because choosing a new base also takes the mark from the old one.
    for (int i = 0; i < DrawingCount(); ++i) {
        auto *item = static_cast<TPicListItem *>(lstPics->topLevelItem(i));
        item->setText(1, item->Descr.IsBase ? QStringLiteral("Да") : QStringLiteral("-"));
    }
}

TUnprojFileItem *TForm2::PicItemAt(const QPoint &point) const
{
    // The point is in viewport coordinates. The result points into the row itself, so writing
    // through it edits the entry in place, and it must not be kept after the row is removed.
    auto *item = lstPics ? static_cast<TPicListItem *>(lstPics->itemAt(point)) : nullptr;
    return item ? &item->Descr : nullptr;
}

void TForm2::pmLstPicPopup(const QPoint &point)
{
    // The command runs later, after the user has picked it, so the point is kept for it here.
    m_picMenuPoint = point;
    // Everything is enabled first, because an earlier opening may have disabled miUnProjPart and
    // the designed part may have been deleted since.
    for (QAction *item : pmLstPic.actions())
        item->setEnabled(true);
    if (HasDesignedPart())
        pmLstPic.action(QStringLiteral("miUnProjPart"))->setEnabled(false);
}

void TForm2::miUnShowClick()
{
    if (const TUnprojFileItem *item = PicItemAt(m_picMenuPoint))
        ShowUnprojFileDescr(*item);
}

void TForm2::lstPicsDblClick()
{
    // Several rows can be selected at once; the first in list order is shown.
    for (int i = 0; i < DrawingCount(); ++i)
        if (lstPics->topLevelItem(i)->isSelected()) {
            ShowUnprojFileDescr(static_cast<TPicListItem *>(lstPics->topLevelItem(i))->Descr);
            return;
        }
}

void TForm2::miUnEditClick()
{
    TUnprojFileItem *item = PicItemAt(m_picMenuPoint);
    if (!item)
        return;
    // The designed part has no file to edit, so the command only hides the viewers.
    if (item->DesignedPart) {
        HideAttachedViewers();
        return;
    }
    const QString path = ShowAttachedFile(*item, true, false);
    if (path.isEmpty())
        return;
    // The opener returns at once; the user says when the editing program has written the file.
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    ShowUnprojMessage(QStringLiteral("Нажмите OK по завершении редактирования файла"));
    // If the file can't be read, the entry keeps the bytes it had.
    if (std::optional<QByteArray> data = ReadWholeFile(path))
        item->Data = std::move(*data);
    // Removed only after the read above, because the entry holds the bytes itself and no longer
    // needs the file on disk.
    QFile::remove(path);
    ShowAttachedFile(*item, false, true);
    SetModified(true);
}

namespace {

// "name (2).ext", "name (3).ext", ...: the first that no entry uses.
template <class Exists> QString DistinctFileName(const QString &name, Exists exists)
{
    if (!exists(name))
        return name;
    const QFileInfo info(name);
    // Only the last extension is split off. With "plan.pdf" taken, the suffix is ".pdf" and the
    // base "plan", so "plan (2).pdf" is tried, then "plan (3).pdf". "a.tar.gz" becomes "a.tar
    // (2).gz", and a name without an extension gets the number at its end.
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    const QString base = name.left(name.size() - suffix.size());
    for (int n = 2;; ++n) {
        const QString candidate = QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(suffix);
        if (!exists(candidate))
            return candidate;
    }
}

} // namespace

void TForm2::miUnAddPicClick()
{
    const std::optional<QString> path = Dialogs ? Dialogs->ChooseFile(QString::fromUtf16(AllFilesFilter)) : std::nullopt;
    // A cancelled choice, absent Dialogs and a path that is not a regular file all end here with
    // nothing added.
    if (!path || !QFileInfo(*path).isFile())
        return;
    QString name = QFileInfo(*path).fileName();
    TUnprojFileItem item;
    if (IsPictureFile(name)) {
        // A picture gets its name from the dialog. A name already in the list brings a message and
        // the dialog again, starting from the file's own name; cancelling leaves the list as it
        // was.
        for (;;) {
            std::optional<TPictureChoice> choice = Dialogs->AddDrawing(*path, name);
            if (!choice)
                return;
            if (!PictureNameExists(choice->Name)) {
                item.FileName = choice->Name;
                item.Data = choice->Data;
                break;
            }
            ShowUnprojMessage(QStringLiteral("Имя тип и имя чертежа должны быть уникальными!"));
        }
    } else {
        std::optional<QByteArray> data = ReadWholeFile(*path);
        if (!data)
            return;
        // Entries are found by name in the archive, so a second file of a name would read back
        // with the first one's bytes.
        item.FileName = DistinctFileName(name, [this](const QString &n) { return PictureNameExists(n); });
        item.Data = std::move(*data);
    }
    // The row stores its own copy, so the local item is still whole when it is shown below.
    AddPicItem(item);
    if (vh::ui::messageBox(QStringLiteral("Показать содержимое подгруженного файла?"), QStringLiteral("Вопрос"),
                           vh::ui::MbYesNo | vh::ui::MbIconQuestion) == vh::ui::IdYes)
        ShowAttachedFile(item, true, true);
    RefreshBaseMarks();
    SetModified(true);
}

void TForm2::miUnProjPartClick()
{
    // CreatePosition stands last so that it runs only when there is no designed part yet and a
    // main window exists. If it answers false, no entry is added.
    if (HasDesignedPart() || !MainWindow || !MainWindow->CreatePosition(this))
        return;
    AddPicItem(DesignedPartEntry());
    HideAttachedViewers();
    NormSizeTBClick();
    RefreshBaseMarks();
}

void TForm2::miUnAsMainPicClick()
{
    TUnprojFileItem *chosen = PicItemAt(m_picMenuPoint);
    if (!chosen)
        return;
    if (chosen->DesignedPart) {
        ShowUnprojMessage(QStringLiteral("Спроектированная часть конструкции не может быть базовым чертежем!"));
        return;
    }
    bool changed = false;
    for (int i = 0; i < DrawingCount(); ++i) {
        TUnprojFileItem &descr = static_cast<TPicListItem *>(lstPics->topLevelItem(i))->Descr;
        // Entries are told apart by address, so exactly the chosen one ends with 1. If A is the
        // base and B is chosen, A goes from 1 to 0, B from 0 to 1, and changed is set. Choosing B
        // again alters nothing and doesn't mark the position as modified.
        const uint8_t mark = &descr == chosen ? 1 : 0;
        changed = changed || descr.IsBase != mark;
        descr.IsBase = mark;
    }
    RefreshBaseMarks();
    // The base mark is part of the stored description.
    if (changed)
        SetModified(true);
}

void TForm2::miUnDelPicClick()
{
    QTreeWidgetItem *item = lstPics ? lstPics->itemAt(m_picMenuPoint) : nullptr;
    if (!item)
        return;
    const bool designedPart = static_cast<TPicListItem *>(item)->Descr.DesignedPart != 0;
    // takeTopLevelItem only detaches the row and hands it to the caller; the unique_ptr deletes it
    // on return.
    std::unique_ptr<QTreeWidgetItem> taken(lstPics->takeTopLevelItem(lstPics->indexOfTopLevelItem(item)));
    // The entry stands for the drawn construction, so the first frame goes with it. Otherwise the
    // frame would stay without a row in the list.
    if (designedPart && !BlockFrames().isEmpty()) {
        BlockManager->DestroyFrame(BlockFrames().first());
        RedrawConstruction();
    }
    // The list is part of the stored description.
    SetModified(true);
}
