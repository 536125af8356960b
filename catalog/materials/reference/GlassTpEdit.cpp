/*
 * Two editors for reference lists are built here on update objects that turn a posted row into
 * SQL. The glass dialog edits types and their groups through statements that SetUpTable composes
 * from a table name and its columns, and it reads both lists as it is constructed. The
 * material-type frame has a hand-written update of its grouping fields only and reads nothing
 * until RefreshData is called. The dialog hands each post to the data module's Apply, while the
 * frame's update object commits by itself and the list is then read again.
 */
#include "catalog/materials/reference/GlassTpEdit.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/editing/CatalogWrite.h"
#include "catalog/editing/GridColumn.h"
#include "catalog/editing/GridTools.h"
#include "designer/data/DataSetSetup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using vh::db::DataSet;
using vh::db::QueryDataSet;
using vh::db::Value;

namespace {

// A list of every row of table with its update object's four statements over columns, the new
// row's ID from the generator; each post and delete is applied at once into TrW.
void SetUpTable(TDM &dm, QueryDataSet &ds, TvhIBUpdateSQL &u, const QString &table, const QStringList &columns,
                const QString &order)
{
    // For the column GRP this gives "GRP = :GRP" for the update and ":GRP" for the insert, so each
    // parameter bears its column's name.
    QStringList sets, params;
    for (const QString &c : columns) {
        sets << QStringLiteral("%1 = :%1").arg(c);
        params << QLatin1Char(':') + c;
    }
    // The table and column names go into the SQL text as they are, so they must be fixed names
    // from the code, and the generator must follow the pattern: GLASS_TYPES needs
    // GEN_GLASS_TYPES_ID. Since ID is among the columns, an update sets it too and finds the row
    // by OLD_ID, its value before the edit.
    SetUpCachedList(dm, ds, u, QStringLiteral("select * from %1 order by %2").arg(table, order),
                    QStringLiteral("GEN_%1_ID").arg(table),
                    QStringLiteral("insert into %1 (%2) values (%3)")
                        .arg(table, columns.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))),
                    QStringLiteral("update %1 set %2 where ID = :OLD_ID").arg(table, sets.join(QStringLiteral(", "))),
                    QStringLiteral("delete from %1 where ID = :OLD_ID").arg(table));
    u.refreshSql().setText(QStringLiteral("select * from %1 where ID = :ID").arg(table));
    // The handler holds dm by reference, so the data module must outlive the list.
    ds.afterPost = [&dm](DataSet &d) { dm.Apply(d, false); };
    ds.afterDelete = ds.afterPost;
}

} // namespace

TGlassTpEdit::TGlassTpEdit(TDM &dm, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("GlassTpEdit"));
    setWindowTitle(QStringLiteral("Типы стекол"));
    SetUpTable(dm, GlassTp, GlassTpU, QStringLiteral("GLASS_TYPES"),
               {QStringLiteral("ID"), QStringLiteral("DESCR"), QStringLiteral("ABR"), QStringLiteral("GRP"),
                QStringLiteral("NEED_CMNT")},
               QStringLiteral("GRP, ID"));
    SetUpTable(dm, GlassTGrp, GlassTGrpU, QStringLiteral("GLASS_TYPE_GROUPS"),
               {QStringLiteral("ID"), QStringLiteral("DESCR"), QStringLiteral("TOP")}, QStringLiteral("ID"));
    // New rows get the same "N" that the check columns use for an unticked box, so a flag is
    // filled even if the user never touches it. The handlers keep their own copies, because these
    // locals end with the constructor.
    const Value yes(QStringLiteral("Y")), no(QStringLiteral("N"));
    GlassTp.onNewRecord = [no](DataSet &d) { d.fieldByName(QStringLiteral("NEED_CMNT")).setValue(no); };
    GlassTGrp.onNewRecord = [no](DataSet &d) { d.fieldByName(QStringLiteral("TOP")).setValue(no); };
    tvGlassTp = DataSetGrid("tvGlassTp", GlassTp,
                            {LookupColumn("GRP", "Группа", GlassTGrp), GridColumn("DESCR", "Типы стекол"),
                             GridColumn("ABR", "Абревиатура"), CheckColumn("NEED_CMNT", "Треб. коментарии", yes, no)},
                            this);
    tvGlassTGrp = DataSetGrid("tvGlassTGrp", GlassTGrp,
                              {GridColumn("DESCR", "Группы"), CheckColumn("TOP", "Корневая", yes, no)}, this);
    auto *split = new QSplitter(Qt::Vertical, this);
    split->addWidget(GridWithNavigator(split, tvGlassTp, GlassTp, true));
    split->addWidget(GridWithNavigator(split, tvGlassTGrp, GlassTGrp, true));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(split);
    resize(600, 500);
    // The lists are opened last, when their handlers and grids are in place.
    FormCreate();
}

// The grids go before their lists.
TGlassTpEdit::~TGlassTpEdit()
{
    delete tvGlassTp;
    delete tvGlassTGrp;
    GlassTp.close();
    GlassTGrp.close();
}

void TGlassTpEdit::FormCreate()
{
    // The groups are opened first because the GRP column of the types looks its texts up in them.
    Reopen(GlassTGrp);
    Reopen(GlassTp);
}

TfrDopPurps::TfrDopPurps(TDM &dm, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frDopPurps"));
    SetUpQuery(DopPurps, dm.TrR,
               QStringLiteral("select ID, DESCR, UNT, INIFACE, GRP, INVOICE_GRP, INVOICE_SUM, IN_BILL, INVOICE_INWIN\n"
                              "from DOP_ELEM_PURPS order by ID"));
    // Only these five columns are written. UNT and INIFACE are read but never stored from here,
    // and a column made editable in the grid must be added to this statement as well.
    DopPurpsU.modifySql().setText(QStringLiteral("update DOP_ELEM_PURPS set GRP = :GRP, INVOICE_GRP = :INVOICE_GRP,\n"
                                                 "  INVOICE_SUM = :INVOICE_SUM, IN_BILL = :IN_BILL,\n"
                                                 "  INVOICE_INWIN = :INVOICE_INWIN where ID = :OLD_ID"));
    DopPurpsU.SetUpdateTransaction(&dm.TrW);
    // The list is read through TrR but written through TrW, so a change must be committed before
    // the re-read in qrDopPurpsAfterPost can show it.
    DopPurpsU.AutoCommit = true;
    DopPurps.setUpdateObject(&DopPurpsU);
    // The types are kept elsewhere: none is added or removed here.
    DopPurps.beforeInsert = [](DataSet &) { throw vh::db::Abort(); };
    DopPurps.beforeDelete = DopPurps.beforeInsert;
    DopPurps.afterPost = [this](DataSet &) { qrDopPurpsAfterPost(); };

    // The flags of this table are the numbers 1 and 0, not the letters used by the glass tables.
    const Value one(1), zero(0);
    vh::ui::DataSetColumn id = GridColumn("ID", "ID"), name = GridColumn("DESCR", "Наименование");
    id.readOnly = name.readOnly = true;
    tvDopPurps = DataSetGrid("tvDopPurps", DopPurps,
                             {id, name, GridColumn("GRP", "Группа в конструкторе"),
                              GridColumn("INVOICE_GRP", "Группа в накладной"),
                              GridColumn("INVOICE_SUM", "Итого по группе в накладной"),
                              CheckColumn("IN_BILL", "В счетах", one, zero),
                              CheckColumn("INVOICE_INWIN", "В накл. (окно)", one, zero)},
                             this);
    // A cell's editor opens on a double click only.
    tvDopPurps->setEditTriggers(QAbstractItemView::DoubleClicked);

    btCompRefresh = new QToolButton(this);
    btCompRefresh->setObjectName(QStringLiteral("btCompRefresh"));
    btCompRefresh->setText(QStringLiteral("Обновить"));
    connect(btCompRefresh, &QToolButton::clicked, this, [this] { RunCommand([this] { RefreshData(); }); });
    auto *bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("Типы доп. элементов"), this));
    bar->addStretch();
    bar->addWidget(btCompRefresh);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(tvDopPurps);
}

TfrDopPurps::~TfrDopPurps()
{
    // The grid is deleted by hand because the base class would delete it only after DopPurps is
    // gone.
    delete tvDopPurps;
    DopPurps.close();
}

void TfrDopPurps::RefreshData() { Reopen(DopPurps); }

// Reopening loses the current row, so its ID is taken by value first and looked up afterwards. The
// ID is not editable here, so the lookup finds the row that was just posted unless it has been
// deleted elsewhere meanwhile.
void TfrDopPurps::qrDopPurpsAfterPost()
{
    const Value current = DopPurps.fieldByName(QStringLiteral("ID")).value();
    Reopen(DopPurps);
    DopPurps.locate(QStringLiteral("ID"), current);
}
