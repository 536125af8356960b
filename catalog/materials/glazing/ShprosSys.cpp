/*
 * Edits the glazing-bar systems of SH_SYSTEM and, for the current one, its mark-up rows in
 * SH_KOEF_CNT. Opening or scrolling Systems reopens Koef for that system. The two tables are
 * written differently: system changes are statements run through RunCatalogWrite, after which
 * Systems is reopened, while mark-up rows are edited as cached updates, then applied and committed
 * after a post or deletion. Both datasets read through TrR, and both kinds of write use TrW.
 */
#include "catalog/materials/glazing/ShprosSys.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/data/CatalogRoutines.h"
#include "catalog/editing/CatalogWrite.h"
#include "catalog/editing/DataCell.h"
#include "catalog/editing/GridColumn.h"
#include "catalog/editing/GridTools.h"
#include "designer/data/DataSetSetup.h"
#include "platform/db/Statement.h"
#include "platform/ui/MessageBox.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

TfmShprosSys::TfmShprosSys(TDM &dm, QWidget *parent) : QDialog(parent), FDM(dm)
{
    setObjectName(QStringLiteral("fmShprosSys"));
    setWindowTitle(QStringLiteral("Системы шпросов"));
    SetUpQuery(Systems, dm.TrR, QStringLiteral("select ID, DESCR from SH_SYSTEM order by DESCR, ID"));
    SetUpQuery(Koef, dm.TrR,
               QStringLiteral("select ID, SH_SYS, CNT_FROM, CNT_TO, KOEF_NAC from SH_KOEF_CNT where SH_SYS = :SH_SYS "
                              "order by CNT_FROM, ID"));
    // A post stays in memory until applyUpdates in afterPost passes it on to the statements of
    // KoefU.
    Koef.setCachedUpdates(true);
    Koef.setGeneratorField(QStringLiteral("ID"), QStringLiteral("GEN_SH_KOEF_CNT_ID"));
    KoefU.insertSql().setText(QStringLiteral("insert into SH_KOEF_CNT (ID, CNT_FROM, CNT_TO, KOEF_NAC, SH_SYS) "
                                             "values (:ID, :CNT_FROM, :CNT_TO, :KOEF_NAC, :SH_SYS)"));
    // SH_SYS is left out, so an edit can't move a row to another system.
    KoefU.modifySql().setText(QStringLiteral(
        "update SH_KOEF_CNT set CNT_FROM = :CNT_FROM, CNT_TO = :CNT_TO, KOEF_NAC = :KOEF_NAC where ID = :OLD_ID"));
    KoefU.deleteSql().setText(QStringLiteral("delete from SH_KOEF_CNT where ID = :OLD_ID"));
    KoefU.refreshSql().setText(
        QStringLiteral("select ID, SH_SYS, CNT_FROM, CNT_TO, KOEF_NAC from SH_KOEF_CNT where ID = :ID"));
    KoefU.SetUpdateTransaction(&dm.TrW);
    Koef.setUpdateObject(&KoefU);
    // SH_SYS isn't a column of the grid, so a new row gets it here from the current system; the
    // insert statement needs it.
    Koef.afterInsert = [this](vh::db::DataSet &d) {
        d.fieldByName(QStringLiteral("SH_SYS")).setValue(vh::db::Value(CurrentId(Systems)));
    };
    Koef.afterPost = [this](vh::db::DataSet &d) {
        d.applyUpdates();
        FDM.TrW.commitIfActive();
    };
    // A deletion needs the same apply and commit. The handler is copied, so afterPost must be set
    // before this line.
    Koef.afterDelete = Koef.afterPost;
    Systems.afterScroll = [this](vh::db::DataSet &d) {
        // With no systems there is no current row to take an ID from, so a default Value is passed
        // instead.
        ReopenWith(Koef, QStringLiteral("SH_SYS"), d.isEmpty() ? vh::db::Value() : vh::db::Value(CurrentId(d)));
    };
    Systems.afterOpen = Systems.afterScroll;

    tvSystems = RowGrid("tvSystems", QAbstractItemView::SingleSelection);
    tvSystems->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *systems = new vh::ui::DataSetModel(&Systems, this);
    systems->setColumns({GridColumn("DESCR", "Наименование")});
    tvSystems->setModel(systems);
    FollowFocusedRow(tvSystems, Systems);
    // The name is copied for btUpdClick to change. edName is created further down, which works
    // because the lambda reads the member at the time of the click.
    OnDataCellDoubleClick(*tvSystems,
                          [this] { edName->setText(Systems.fieldByName(QStringLiteral("DESCR")).asString()); });
    tvKoef = RowGrid("tvKoef", QAbstractItemView::SingleSelection);
    auto *koef = new vh::ui::DataSetModel(&Koef, this);
    koef->setColumns({GridColumn("CNT_FROM", "От"), GridColumn("CNT_TO", "До"),
                      FormattedColumn("KOEF_NAC", "Коэффициент наценки", "#.00")});
    tvKoef->setModel(koef);
    FollowFocusedRow(tvKoef, Koef);

    edName = new QLineEdit(this);
    edName->setMaxLength(50);
    btAdd = new QPushButton(QStringLiteral("Добавить"), this);
    btUpd = new QPushButton(QStringLiteral("Изменить"), this);
    btDel = new QPushButton(QStringLiteral("Удалить"), this);
    auto *layout = new QGridLayout(this);
    layout->addWidget(tvSystems, 0, 0, 1, 4);
    layout->addWidget(new QLabel(QStringLiteral("Наименование"), this), 1, 0);
    layout->addWidget(edName, 1, 1, 1, 3);
    layout->addWidget(btAdd, 2, 1);
    layout->addWidget(btUpd, 2, 2);
    layout->addWidget(btDel, 2, 3);
    layout->addWidget(new QLabel(QStringLiteral("Коэффициент наценки за количество соединителей шпроса"), this), 3, 0,
                      1, 4);
    layout->addWidget(GridWithNavigator(this, tvKoef, Koef, true), 4, 0, 1, 4);
    connect(btAdd, &QPushButton::clicked, this, &TfmShprosSys::btAddClick);
    connect(btUpd, &QPushButton::clicked, this, &TfmShprosSys::btUpdClick);
    connect(btDel, &QPushButton::clicked, this, &TfmShprosSys::btDelClick);
    // Systems is opened after the handlers are set, since its afterOpen is what first fills Koef.
    RefreshData();
}

// The grids go before the datasets they show.
TfmShprosSys::~TfmShprosSys()
{
    // Left to QObject, the child grids would be deleted after the dataset members are already
    // gone.
    delete tvKoef;
    delete tvSystems;
}

void TfmShprosSys::RefreshData() { Reopen(Systems); }

std::optional<QString> TfmShprosSys::Name() const
{
    // Spaces alone count as empty. The callers stop on nullopt before a write begins.
    const QString name = edName->text().trimmed();
    if (name.isEmpty()) {
        AppMessageBox(QStringLiteral("Поля ввода не заполнены!"), vh::ui::MbIconError);
        return std::nullopt;
    }
    return name;
}

void TfmShprosSys::Write(const std::function<void()> &work)
{
    // After a failed write the typed name stays in edName for another try.
    if (!RunCatalogWrite(FDM, work))
        return;
    edName->clear();
    RefreshData();
}

void TfmShprosSys::btAddClick()
{
    const std::optional<QString> name = Name();
    if (!name)
        return;
    Write([&] {
        vh::db::Statement st(FDM.TrW, QStringLiteral("insert into SH_SYSTEM (DESCR) values (:DESCR)"));
        st.setParam(QStringLiteral("DESCR"), *name);
        st.execute();
    });
}

void TfmShprosSys::btUpdClick()
{
    if (!Systems.active() || Systems.isEmpty())
        return;
    const std::optional<QString> name = Name();
    if (!name)
        return;
    // The row changed is the current one, whichever row's double click filled edName.
    const int32_t id = CurrentId(Systems);
    Write([&] {
        vh::db::Statement st(FDM.TrW, QStringLiteral("update SH_SYSTEM set DESCR = :DESCR where ID = :ID"));
        st.setParam(QStringLiteral("DESCR"), *name);
        st.setParam(QStringLiteral("ID"), id);
        st.execute();
    });
}

// The system's mark-up rows go first.
void TfmShprosSys::btDelClick()
{
    if (!Systems.active() || Systems.isEmpty() ||
        AppMessageBox(QStringLiteral("Вы действительно хотите удалить запись?"),
                      vh::ui::MbYesNo | vh::ui::MbIconQuestion) != vh::ui::IdYes)
        return;
    const int32_t id = CurrentId(Systems);
    if (!RunCatalogWrite(FDM, [&] {
            // Both statements name their parameter :ID, so one loop can bind the system's ID,
            // though the first compares it with SH_SYS.
            for (const char *sql :
                 {"delete from SH_KOEF_CNT where SH_SYS = :ID", "delete from SH_SYSTEM where ID = :ID"}) {
                vh::db::Statement st(FDM.TrW, QString::fromLatin1(sql));
                st.setParam(QStringLiteral("ID"), id);
                st.execute();
            }
        }))
        return;
    // Write isn't used for a deletion, so text typed into edName survives it.
    RefreshData();
}
