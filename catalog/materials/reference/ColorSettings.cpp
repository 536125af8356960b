/*
 * Keeps the links that say which colour the materials of one type take for a standard colour, and
 * offers the colours a type's materials use as the choice. The link list holds its edits as cached
 * updates; its post and delete handlers push them to the database at once through ApplyOrReport,
 * which the construct editor calls too. The menu command opens the modal picker for the row's
 * type, puts the picked ID and name into the row and posts it, so the same handlers check and
 * store it.
 */
#include "catalog/materials/reference/ColorSettings.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/editing/CatalogWrite.h"
#include "catalog/editing/DialogParts.h"
#include "catalog/editing/GridColumn.h"
#include "catalog/editing/GridTools.h"
#include "designer/data/DataSetSetup.h"
#include "platform/db/DbError.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using vh::db::DataSet;
using vh::db::Value;

namespace {

void Warn(const char *text)
{
    vh::ui::messageBox(QString::fromUtf8(text), QStringLiteral("Предупреждение"), vh::ui::MbOk | vh::ui::MbIconWarning);
}


} // namespace

// The c before "Базой" is a Latin letter, as the message has always been.
void ApplyOrReport(TDM &dm, TvhIBUpdateSQL &u)
{
    try {
        u.ApplyUpdates();
    } catch (const vh::db::DbError &) {
        // The rollback comes before the message box, so the write transaction does not stay open
        // while the user reads it.
        dm.TrW.rollbackIfActive();
        vh::ui::messageBox(QStringLiteral("Ошибка работы c Базой Данных!"), QStringLiteral("Ошибка"),
                           vh::ui::MbOk | vh::ui::MbIconError);
        // The exception keeps callers from going on as if the write had succeeded: in Tfr_Constr,
        // for one, a failed write of a component skips the reopening of its link list.
        throw vh::db::Abort();
    }
}

// Many PROFILE rows can share a colour, so distinct folds them into one row per name and ID; two
// colours of the same name but different IDs stay apart.
Tf_Colors::Tf_Colors(TDM &dm, const QString &purp, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("f_Colors"));
    setWindowTitle(QStringLiteral("Список цветов"));
    SetUpQuery(ColorList, dm.TrR,
               QStringLiteral("select distinct C.DESCR, C.ID from PROFILE P join COLORS C on C.ID = P.COLOR_ID\n"
                              "where P.PURP = :PURP order by 1, 2"));
    ColorList.setParam(QStringLiteral("PURP"), purp);
    ColorList.open();
    tvColors = DataSetGrid("tvColors", ColorList, {GridColumn("DESCR", "Наименование")}, this);
    tvColors->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tvColors);
    layout->addWidget(OkCancelButtons(this, btOK, btCancel));
}

// Members are destroyed before QDialog deletes its child widgets, so the grid is deleted here
// while ColorList still exists.
Tf_Colors::~Tf_Colors() { delete tvColors; }

int32_t Tf_Colors::SelectedId() const { return CurrentId(ColorList); }

Tf_ColorSettings::Tf_ColorSettings(TDM &dm, QWidget *parent) : QDialog(parent), FDM(dm)
{
    setObjectName(QStringLiteral("f_ColorSettings"));
    setWindowTitle(QStringLiteral("Настройка соответствия цветов"));
    SetUpQuery(Purps, dm.TrR, QStringLiteral("select ID, DESCR from DOP_ELEM_PURPS order by DESCR"));
    SetUpQuery(StdColors, dm.TrR,
               QStringLiteral("select ID, DESCR || ' (' || coalesce(SYST, '') || ')' as NAME from STANDART_COLORS\n"
                              "order by DESCR"));
    const QString rows = QStringLiteral("select L.ID, L.STANDART_COLOR_ID, L.PURP, L.COLOR_ID, C.DESCR as COLOR_DESCR\n"
                                        "from K_COLOR_LINK L left join COLORS C on C.ID = L.COLOR_ID\n"
                                        "  left join STANDART_COLORS S on S.ID = L.STANDART_COLOR_ID");
    SetUpCachedList(dm, Links, LinksU, rows + QStringLiteral("\norder by S.DESCR, L.ID"),
                    QStringLiteral("GEN_K_COLOR_LINK_ID"),
                    QStringLiteral("insert into K_COLOR_LINK (ID, STANDART_COLOR_ID, PURP, COLOR_ID)\n"
                                   "values (:ID, :STANDART_COLOR_ID, :PURP, :COLOR_ID)"),
                    QStringLiteral("update K_COLOR_LINK set STANDART_COLOR_ID = :STANDART_COLOR_ID,\n"
                                   "  PURP = :PURP, COLOR_ID = :COLOR_ID where ID = :OLD_ID"),
                    QStringLiteral("delete from K_COLOR_LINK where ID = :OLD_ID"));
    LinksU.refreshSql().setText(rows + QStringLiteral("\nwhere L.ID = :ID"));
    Links.onNewRecord = [](DataSet &d) { d.fieldByName(QStringLiteral("COLOR_ID")).setValue(0); };
    // Runs on the user's posts as well as on that of ChangeColorClick. When the type changed and
    // COLOR_ID was not set in the same edit, the old colour is dropped to 0; a colour set along
    // with the type is kept. A row left with 0 only brings a warning and is still posted.
    Links.beforePost = [](DataSet &d) {
        // Another type has other colours: the chosen one no longer holds.
        const vh::db::Field &purp = d.fieldByName(QStringLiteral("PURP"));
        if (purp.newValue() && !(purp.value() == purp.oldValue()) && !d.fieldByName(QStringLiteral("COLOR_ID")).newValue()) {
            d.fieldByName(QStringLiteral("COLOR_ID")).setValue(0);
            d.fieldByName(QStringLiteral("COLOR_DESCR")).setValue(QString());
        }
        if (d.fieldByName(QStringLiteral("COLOR_ID")).asInteger() == 0)
            Warn("Не выбран стандартный цвет!");
    };
    // What the user posts or deletes is stored at once, so closing the dialog loses nothing.
    Links.afterPost = [this](DataSet &) { ApplyOrReport(FDM, LinksU); };
    // The handler is copied here, so afterPost has to be assigned first.
    Links.afterDelete = Links.afterPost;

    vh::ui::DataSetColumn colour = GridColumn("COLOR_DESCR", "Стандартный цвет");
    // The text comes from the join with COLORS and is not in the update statement, so typing into
    // it would store nothing; the colour is changed through the menu.
    colour.readOnly = true;
    tvLinks = DataSetGrid("tvLinks", Links,
                          {LookupColumn("STANDART_COLOR_ID", "Покраска/ламинация", StdColors, "ID", "NAME"),
                           LookupColumn("PURP", "Тип материала", Purps), colour},
                          this);
    pmLinks = new QMenu(this);
    pmLinks->addAction(QStringLiteral("Сменить стандартный цвет"), this,
                       [this] { RunCommand([this] { ChangeColorClick(); }); });
    connect(tvLinks, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { pmLinks->popup(tvLinks->viewport()->mapToGlobal(at)); });
    btRefresh = new QPushButton(QStringLiteral("Обновить"), this);
    btRefresh->setObjectName(QStringLiteral("btRefresh"));
    connect(btRefresh, &QPushButton::clicked, this, [this] { RunCommand([this] { RefreshData(); }); });

    auto *bar = new QHBoxLayout;
    bar->addWidget(btRefresh);
    bar->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(GridWithNavigator(this, tvLinks, Links, true));
    RefreshData();
}

Tf_ColorSettings::~Tf_ColorSettings()
{
    delete tvLinks;
    Links.close();
}

void Tf_ColorSettings::RefreshData()
{
    Reopen(Links);
    Reopen(Purps);
    Reopen(StdColors);
}

void Tf_ColorSettings::ChangeColorClick()
{
    if (!Links.active() || Links.isEmpty())
        return;
    const QString purp = Links.fieldByName(QStringLiteral("PURP")).asString();
    if (purp.trimmed().isEmpty()) {
        Warn("Не выбран тип материала!");
        return;
    }
    Tf_Colors colours(FDM, purp, this);
    if (vh::ui::showModal(&colours) != vh::ui::mrOk)
        return;
    const int32_t chosen = colours.SelectedId();
    if (chosen == 0) {
        Warn("Не выбран стандартный цвет!");
        return;
    }
    EditIfBrowsing(Links);
    Links.fieldByName(QStringLiteral("COLOR_ID")).setValue(chosen);
    // COLOR_DESCR is a joined column, so the name is copied by hand from the picker's current row
    // to keep the grid in step with the new COLOR_ID.
    Links.fieldByName(QStringLiteral("COLOR_DESCR")).setValue(colours.ColorList.fieldByName(QStringLiteral("DESCR")).value());
    // Posting fires beforePost and afterPost, which store the row; COLOR_ID is not 0 here, so no
    // warning appears.
    Links.post();
}

