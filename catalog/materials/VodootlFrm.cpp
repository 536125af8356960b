/*
 * Edits one sill group: the kinds that belong to it and the pictures it offers. LoadSill copies
 * the group into FMembers and FPictures, and the widgets then change these copies and set
 * FModified. Row n of lbPictures always stands for FPictures[n], so the two are changed together.
 * Closing goes through done to CloseQuery, which may call SaveGroup to write the copies in one
 * transaction and then empties the dialog. A database event about changed groups lights the
 * notification button, and saving is refused until a click on it has reloaded the group.
 */
#include "catalog/materials/VodootlFrm.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/data/CatalogRoutines.h"
#include "catalog/editing/FileChoice.h"
#include "catalog/materials/VodootlDM.h"
#include "designer/data/DataSetSetup.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/gdi/Picture.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"

#include <QAction>
#include <QFile>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

TVodootlFrm *VodootlFrm = nullptr;

using vh::db::Value;

namespace {

// Column positions in tvKinds, in the order of the header labels.
enum KindColumn { DescrColumn, UsedColumn, ColorColumn };

// The next value of a generator, read in TrW.
int32_t NextId(TDM &dm, const char *generator)
{
    // The transaction started here stays open for the caller. Generator values are not given back
    // by a rollback, so a number taken and not used leaves a gap.
    dm.TrW.startIfNotActive();
    vh::db::Statement st(dm.TrW,
                         QStringLiteral("select gen_id(%1, 1) from RDB$DATABASE").arg(QLatin1String(generator)));
    st.execute();
    // Callers treat 0 as "no number".
    return st.fetch() ? st.value(0).asInt() : 0;
}

// The flashing glyph of the notification button.
QIcon NotifyGlyph()
{
    // Drawn at 40 by 40, the icon size set for btNotify.
    QPixmap pixmap(40, 40);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setBrush(Qt::red);
    p.drawEllipse(2, 2, 36, 36);
    p.setPen(Qt::white);
    p.setFont(QFont(p.font().family(), 20, QFont::Bold));
    p.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("!"));
    return QIcon(pixmap);
}

} // namespace

TVodootlFrm::TVodootlFrm(TDM &dm, TVodootlDM &sills, QWidget *parent) : QDialog(parent), FDM(dm), FSills(sills)
{
    setObjectName(QStringLiteral("VodootlFrm"));
    setWindowTitle(QStringLiteral("Привязка водоотливов к рисунку"));
    tvKinds = new QTableWidget(0, 3, this);
    tvKinds->setObjectName(QStringLiteral("tvKinds"));
    tvKinds->setHorizontalHeaderLabels({QStringLiteral("Описание"), QStringLiteral("Исп."), QStringLiteral("Цвет")});
    tvKinds->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvKinds->setSelectionBehavior(QAbstractItemView::SelectRows);
    tvKinds->horizontalHeader()->setStretchLastSection(true);
    // Only a click in the middle column changes membership; clicks elsewhere just select the row.
    connect(tvKinds, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column == UsedColumn)
            ToggleKind(row);
    });
    lbPictures = new QListWidget(this);
    lbPictures->setObjectName(QStringLiteral("lbPictures"));
    lbPictures->setContextMenuPolicy(Qt::CustomContextMenu);
    imPicture = new QLabel(this);
    imPicture->setMinimumSize(200, 200);
    imPicture->setAlignment(Qt::AlignCenter);
    imPicture->installEventFilter(this);
    // The rename editor is a child of the list, so it can be laid over the item being renamed.
    edRename = new QLineEdit(lbPictures);
    edRename->setMaxLength(100);
    edRename->hide();
    edRename->installEventFilter(this);
    pmPictures = new QMenu(lbPictures);
    miAdd = pmPictures->addAction(QStringLiteral("Добавить изображение"), this, &TVodootlFrm::AddPicture);
    miChange = pmPictures->addAction(QStringLiteral("Изменить изображение"), this, &TVodootlFrm::ChangePicture);
    miRename = pmPictures->addAction(QStringLiteral("Переименовать"), this, &TVodootlFrm::StartRename);
    miDelete = pmPictures->addAction(QStringLiteral("Удалить изображение"), this, &TVodootlFrm::DeletePicture);
    connect(lbPictures, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        // Refreshed right before the popup so that the enabled actions fit the current row.
        UpdateMenu();
        pmPictures->popup(lbPictures->viewport()->mapToGlobal(at));
    });
    connect(lbPictures, &QListWidget::currentRowChanged, this, [this](int row) {
        // The bounds check is needed because this also runs with -1 when the list is cleared, and
        // while the list and FPictures briefly differ during loading or deletion.
        ShowPicture(row >= 0 && row < FPictures.size() ? FPictures[row].Bytes : std::nullopt);
        UpdateMenu();
    });
    connect(lbPictures, &QListWidget::itemDoubleClicked, this, &TVodootlFrm::ChangePicture);
    btNotify = new QToolButton(this);
    btNotify->setObjectName(QStringLiteral("btNotify"));
    btNotify->setFixedSize(48, 48);
    btNotify->setIconSize(QSize(40, 40));
    btNotify->setEnabled(false);
    btNotify->hide();
    connect(btNotify, &QToolButton::clicked, this, &TVodootlFrm::btNotifyClick);
    tmFlash = new QTimer(this);
    tmFlash->setInterval(1000);
    connect(tmFlash, &QTimer::timeout, this, &TVodootlFrm::Tick);
    // An event that arrives while the dialog is hidden is ignored. Enabling the button is the
    // whole signal: Tick makes it visible, CloseQuery tests it before saving.
    connect(&sills, &TVodootlDM::SillsUpdated, this, [this] {
        if (isVisible())
            btNotify->setEnabled(true);
    });

    auto *layout = new QGridLayout(this);
    layout->addWidget(tvKinds, 0, 0, 3, 1);
    layout->addWidget(lbPictures, 0, 1);
    layout->addWidget(btNotify, 0, 2, Qt::AlignTop);
    layout->addWidget(imPicture, 1, 1, 2, 2);
    UpdateMenu();
}

TVodootlFrm::~TVodootlFrm() = default;

void TVodootlFrm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The timer runs only while the dialog is visible.
    tmFlash->start();
}

void TVodootlFrm::hideEvent(QHideEvent *event)
{
    tmFlash->stop();
    QDialog::hideEvent(event);
}

// While the button is enabled, each tick swaps the icon: glyph in one second, blank in the next.
// Once it is disabled, the next tick hides it.
void TVodootlFrm::Tick()
{
    if (btNotify->isEnabled()) {
        btNotify->show();
        btNotify->setIcon(btNotify->icon().isNull() ? NotifyGlyph() : QIcon());
    } else {
        btNotify->setIcon(QIcon());
        btNotify->hide();
    }
}

void TVodootlFrm::btNotifyClick()
{
    if (!btNotify->isEnabled())
        return;
    // Reloading replaces any unsaved edits with the database's state. The button is disabled only
    // afterwards, so a reload that throws leaves the notice standing.
    LoadSill(FSillId);
    btNotify->setEnabled(false);
}

void TVodootlFrm::LoadSill(int32_t profileId)
{
    // FPictures is emptied before the list, so the row-change handler finds no picture for a row
    // that is going away.
    FDeleted.clear();
    FPictures.clear();
    lbPictures->clear();
    FSillId = profileId;
    FGroupId = FSills.GroupOf(profileId);
    if (FGroupId >= 0) {
        // The query belongs to the shared module and is closed on leaving the block, even by an
        // exception; the dialog works on its copies from then on.
        CloseOnExit closing(FSills.Pictures);
        ReopenWith(FSills.Pictures, QStringLiteral("GRP"), Value(FGroupId));
        for (FSills.Pictures.first(); !FSills.Pictures.eof(); FSills.Pictures.next()) {
            // An empty PIC becomes nullopt, which stands for an entry without a picture: it shows
            // blank, cannot be deleted, and is saved as null.
            const QByteArray bytes = FSills.Pictures.fieldByName(QStringLiteral("PIC")).asBytes();
            FPictures << TSillPicture{FSills.Pictures.fieldByName(QStringLiteral("DESCR")).asString(),
                                      CurrentId(FSills.Pictures),
                                      bytes.isEmpty() ? std::nullopt : std::optional<QByteArray>(bytes)};
        }
    }
    for (const TSillPicture &p : FPictures)
        lbPictures->addItem(p.Name);
    SelectFirst();
    FMembers.clear();
    if (FGroupId >= 0) {
        CloseOnExit closing(FSills.Members);
        ReopenWith(FSills.Members, QStringLiteral("GRP"), Value(FGroupId));
        for (FSills.Members.first(); !FSills.Members.eof(); FSills.Members.next())
            FMembers.push_back({FSills.Members.fieldByName(QStringLiteral("VODOTL")).asInteger(),
                                FSills.Members.fieldByName(QStringLiteral("CHK")).asInteger()});
    } else {
        // A sill without a group starts with itself as the one checked member. The group is only
        // created in SaveGroup.
        FMembers.push_back({profileId, 1});
    }
    // Comes after FMembers is filled, since the check marks are taken from it.
    ReloadKinds();
    // Has to be last: loading is not an edit, and the flag decides whether closing asks to save.
    FModified = false;
}

// Gives null for a kind that is not a member. The pointer is good only until FMembers is next
// changed, as adding may move its elements.
TSillMember *TVodootlFrm::MemberOf(int32_t vodotl)
{
    for (TSillMember &m : FMembers)
        if (m.Vodotl == vodotl)
            return &m;
    return nullptr;
}

// Kinds stays open after this and is closed in Clean.
void TVodootlFrm::ReloadKinds()
{
    Reopen(FSills.Kinds);
    tvKinds->setRowCount(0);
    for (FSills.Kinds.first(); !FSills.Kinds.eof(); FSills.Kinds.next()) {
        const int row = tvKinds->rowCount();
        tvKinds->insertRow(row);
        auto *descr = new QTableWidgetItem(FSills.Kinds.fieldByName(QStringLiteral("DESCR")).asString());
        // The representative ID and the stored group travel with the first cell, so ToggleKind
        // needs no query.
        descr->setData(Qt::UserRole, FSills.Kinds.fieldByName(QStringLiteral("ID")).asInteger());
        descr->setData(Qt::UserRole + 1, FSills.Kinds.fieldByName(QStringLiteral("IN_GRP")).asInteger());
        const TSillMember *member = MemberOf(descr->data(Qt::UserRole).toInt());
        auto *used = new QTableWidgetItem;
        used->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        // Checked means listed in FMembers with a nonzero Chk. A member with Chk 0 looks the same
        // as a kind that is no member.
        used->setCheckState(member && member->Chk ? Qt::Checked : Qt::Unchecked);
        tvKinds->setItem(row, DescrColumn, descr);
        tvKinds->setItem(row, UsedColumn, used);
        tvKinds->setItem(row, ColorColumn,
                         new QTableWidgetItem(FSills.Kinds.fieldByName(QStringLiteral("COLOR")).asString()));
    }
}

void TVodootlFrm::ToggleKind(int row)
{
    if (row < 0 || row >= tvKinds->rowCount())
        return;
    const QTableWidgetItem *descr = tvKinds->item(row, DescrColumn);
    const int32_t id = descr->data(Qt::UserRole).toInt();
    const int32_t group = descr->data(Qt::UserRole + 1).toInt();
    TSillMember *member = MemberOf(id);
    // Flips the current state: a checked member becomes 0, while an unchecked member or a kind not
    // yet listed becomes 1.
    const int value = member && member->Chk ? 0 : 1;
    // Asks only when the kind is stored in some other group, because saving moves it into this
    // one. "No" is the default button, and any answer but "Yes" leaves everything as it was.
    if (group != FGroupId && group != -1 &&
        AppMessageBox(QStringLiteral("Для выбранных водоотливов уже назначен рисунок. Изменить?"),
                      vh::ui::MbYesNo | vh::ui::MbIconQuestion | vh::ui::MbDefButton2) != vh::ui::IdYes)
        return;
    // An unchecked member stays in FMembers with 0, so that SaveGroup can write the cleared mark
    // to its row.
    if (member)
        member->Chk = value;
    else
        FMembers.push_back({id, value});
    tvKinds->item(row, UsedColumn)->setCheckState(value ? Qt::Checked : Qt::Unchecked);
    FModified = true;
}

void TVodootlFrm::ShowPicture(const std::optional<QByteArray> &bytes)
{
    // Cleared first, so absent or undecodable bytes leave a blank area instead of the previous
    // picture.
    imPicture->clear();
    if (!bytes)
        return;
    const QImage image = vh::gdi::decodePicture(*bytes);
    if (!image.isNull())
        imPicture->setPixmap(QPixmap::fromImage(image));
}

void TVodootlFrm::SelectFirst()
{
    if (FPictures.isEmpty()) {
        ShowPicture(std::nullopt);
        UpdateMenu();
    } else {
        // Setting row 0 when it is already current would emit no change. Going through -1 forces
        // the signal, and its handler shows the picture and updates the menu.
        lbPictures->setCurrentRow(-1);
        lbPictures->setCurrentRow(0);
    }
}

void TVodootlFrm::UpdateMenu()
{
    const int row = lbPictures->currentRow();
    const bool selected = row >= 0 && row < FPictures.size();
    miChange->setEnabled(selected);
    miRename->setEnabled(selected);
    // The same condition that DeletePicture checks: an entry without bytes cannot be deleted.
    miDelete->setEnabled(selected && FPictures[row].Bytes.has_value());
}

void TVodootlFrm::ChangePicture()
{
    const int row = lbPictures->currentRow();
    if (row < 0 || row >= FPictures.size())
        return;
    const QString fileName = ChooseFile(
        this, "odPicture", QStringLiteral("Все рисунки (*.jpg *.jpeg *.bmp *.ico *.emf *.wmf);;Все файлы (*)"),
        QFileDialog::AcceptOpen);
    // A cancelled choice leaves the entry and FModified untouched.
    if (fileName.isEmpty())
        return;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(file.errorString().toStdString());
    // The file's bytes are kept as they are; decoding happens only for display.
    FPictures[row].Bytes = file.readAll();
    ShowPicture(FPictures[row].Bytes);
    FModified = true;
    UpdateMenu();
}

void TVodootlFrm::AddPicture()
{
    // The ID is taken at once, so the entry has its final key before it is saved.
    const int32_t id = NextId(FDM, "GEN_VODOTL_PIC_ID");
    if (id <= 0)
        return;
    // Appended to FPictures before the list, so the row-change handler finds it when the row is
    // selected. With three pictures present, the new one is row 3.
    FPictures << TSillPicture{QStringLiteral("Новая"), id, std::nullopt};
    lbPictures->addItem(FPictures.constLast().Name);
    lbPictures->setCurrentRow(FPictures.size() - 1);
    FModified = true;
    // Cancelling the file choice keeps the new entry, just without a picture.
    ChangePicture();
}

void TVodootlFrm::DeletePicture()
{
    const int row = lbPictures->currentRow();
    if (row < 0 || row >= FPictures.size() || !FPictures[row].Bytes)
        return;
    // Only the ID is remembered; the row is deleted in SaveGroup. For an entry that was never
    // saved, that delete matches nothing.
    FDeleted << FPictures[row].Id;
    FPictures.removeAt(row);
    delete lbPictures->takeItem(row);
    FModified = true;
    // Removing the item can fire the row-change handler while rows are shifting, so the selection
    // is set afresh at the end.
    SelectFirst();
}

void TVodootlFrm::StartRename()
{
    const int row = lbPictures->currentRow();
    if (row < 0 || row >= FPictures.size())
        return;
    edRename->setGeometry(lbPictures->visualItemRect(lbPictures->item(row)));
    edRename->setText(FPictures[row].Name);
    // Marks the rename as open; FinishRename does nothing without it.
    FRenaming = true;
    edRename->show();
    edRename->setFocus();
}

void TVodootlFrm::FinishRename()
{
    if (!FRenaming)
        return;
    // Reset before the editor is hidden, because hiding a focused widget sends FocusOut, which
    // leads back here through eventFilter. The second call then returns at once.
    FRenaming = false;
    const int row = lbPictures->currentRow();
    // An unchanged name does not count as a modification.
    if (row >= 0 && row < FPictures.size() && FPictures[row].Name != edRename->text()) {
        FPictures[row].Name = edRename->text();
        lbPictures->item(row)->setText(edRename->text());
        FModified = true;
    }
    edRename->hide();
    edRename->clear();
}

bool TVodootlFrm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edRename && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        // Escape restores the stored name and leaves the editor open. Returning true keeps the key
        // from the dialog, which would otherwise close on it.
        case Qt::Key_Escape: {
            const int row = lbPictures->currentRow();
            if (row >= 0 && row < FPictures.size())
                edRename->setText(FPictures[row].Name);
            return true;
        }
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // These keys accept the name by moving the focus to the list: the editor's FocusOut
            // then calls FinishRename.
            lbPictures->setFocus();
            return true;
        default:
            break;
        }
    }
    if (watched == edRename && event->type() == QEvent::FocusOut)
        FinishRename();
    if (watched == imPicture && event->type() == QEvent::MouseButtonDblClick)
        vh::ui::runGuarded([this] { ChangePicture(); });
    return QDialog::eventFilter(watched, event);
}

void TVodootlFrm::SaveGroup()
{
    try {
        FDM.TrW.startIfNotActive();
        // A new group row has to exist before members and pictures can refer to its ID.
        if (FGroupId == -1) {
            const int32_t id = NextId(FDM, "GEN_VODOTL_GRP_ID");
            if (id > 0) {
                vh::db::Statement st(
                    FDM.TrW, QStringLiteral("insert into VODOTL_GRP (ID, DESCR, PIC) values (:ID, null, null)"));
                st.setParam(QStringLiteral("ID"), id);
                st.execute();
                FGroupId = id;
            }
        }
        // A generator that gives no number leaves nothing to save into.
        if (FGroupId < 1)
            throw std::runtime_error("Не удалось получить номер новой группы водоотливов.");
        for (const TSillMember &m : FMembers) {
            int32_t vodotl = m.Vodotl;
            bool existing = false;
            {
                CloseOnExit closing(FSills.Memberships);
                // Looks for a stored row of any profile of this kind, since it need not be under
                // the representative ID. If kind 10 also covers profile 14 and the row holds 14,
                // the update below must address 14.
                ReopenWith(FSills.Memberships, QStringLiteral("ID"), Value(m.Vodotl));
                if (!FSills.Memberships.isEmpty()) {
                    vodotl = FSills.Memberships.fieldByName(QStringLiteral("VODOTL")).asInteger();
                    existing = true;
                }
            }
            // Sets group and mark together, so a kind stored under another group is moved here.
            auto update = [&] {
                vh::db::Statement st(FDM.TrW, QStringLiteral("update VODOTL_COMP set VOD_GRP = :GRP, CHK = :CHK "
                                                             "where VODOTL = :VODOTL"));
                st.setParam(QStringLiteral("GRP"), FGroupId);
                st.setParam(QStringLiteral("CHK"), m.Chk ? 1 : 0);
                st.setParam(QStringLiteral("VODOTL"), vodotl);
                st.execute();
            };
            // Only a checked kind without a row is inserted. One checked and unchecked again
            // before saving goes to the update, which matches no row.
            if (m.Chk && !existing) {
                const QString savepoint = QStringLiteral("SILL_MEMBER");
                // The lookup ran in the read transaction, so the insert can still be refused by
                // the database. The savepoint undoes just that statement, keeps the earlier work
                // of this save, and lets the update be tried instead.
                FDM.TrW.savepoint(savepoint);
                try {
                    vh::db::Statement st(FDM.TrW, QStringLiteral("insert into VODOTL_COMP (VOD_GRP, VODOTL, CHK) "
                                                                 "values (:GRP, :VODOTL, 1)"));
                    st.setParam(QStringLiteral("GRP"), FGroupId);
                    st.setParam(QStringLiteral("VODOTL"), vodotl);
                    st.execute();
                    FDM.TrW.releaseSavepoint(savepoint);
                } catch (const vh::db::DbError &) {
                    FDM.TrW.rollbackToSavepoint(savepoint);
                    FDM.TrW.releaseSavepoint(savepoint);
                    update();
                }
            } else {
                update();
            }
        }
        for (const TSillPicture &p : FPictures) {
            // Matching on ID lets one statement serve both loaded and newly added pictures.
            vh::db::Statement st(FDM.TrW, QStringLiteral("update or insert into VODOTL_PIC (ID, GRP_ID, DESCR, PIC) "
                                                         "values (:ID, :GRP, :DESCR, :PIC) matching (ID)"));
            st.setParam(QStringLiteral("ID"), p.Id);
            st.setParam(QStringLiteral("GRP"), FGroupId);
            st.setParam(QStringLiteral("DESCR"), p.Name);
            // An entry without a picture is written as null, which LoadSill turns back into
            // nullopt.
            st.setParam(QStringLiteral("PIC"), p.Bytes ? Value(*p.Bytes) : Value());
            st.execute();
        }
        for (int32_t id : FDeleted) {
            vh::db::Statement st(FDM.TrW, QStringLiteral("delete from VODOTL_PIC where ID = :ID"));
            st.setParam(QStringLiteral("ID"), id);
            st.execute();
        }
        // Everything above becomes permanent together, and FModified is cleared only once the
        // commit has succeeded.
        FDM.TrW.commit();
        FModified = false;
    } catch (...) {
        // Any failure, including the missing group number thrown above, undoes the whole save and
        // is shown to the user here; it does not leave the method.
        FDM.TrW.rollbackIfActive();
        vh::ui::showException(std::current_exception());
    }
}

// Decides whether the dialog may close; false keeps it open. Answering anything but "Yes" to the
// question drops the edits.
bool TVodootlFrm::CloseQuery()
{
    // Comes first so that a name still being typed is taken over and counted in FModified.
    FinishRename();
    if (FModified) {
        if (AppMessageBox(QStringLiteral("Сохранить изменения?"), vh::ui::MbYesNo | vh::ui::MbIconQuestion) ==
            vh::ui::IdYes) {
            // Saving over somebody else's change is refused. The user has to click the
            // notification button, which reloads the group and discards the local edits.
            if (btNotify->isEnabled()) {
                AppMessageBox(
                    QStringLiteral("Были изменения водоотливов другим пользователем! Необходимо обновить информацию"),
                    vh::ui::MbIconWarning);
                return false;
            }
            tmFlash->stop();
            SaveGroup();
        }
    }
    Clean();
    return true;
}

// Empties the copies and the widgets and closes Kinds, the one module query that LoadSill leaves
// open. LoadSill has to run again before the dialog is next used.
void TVodootlFrm::Clean()
{
    FSills.Kinds.close();
    tvKinds->setRowCount(0);
    FMembers.clear();
    FPictures.clear();
    FDeleted.clear();
    lbPictures->clear();
    imPicture->clear();
}

// Every way of closing comes here (a closed window rejects).
void TVodootlFrm::done(int result)
{
    // When CloseQuery refuses, the base call is skipped and the dialog stays open with its
    // contents.
    if (CloseQuery())
        QDialog::done(result);
}
