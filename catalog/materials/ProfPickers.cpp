/*
 * Shows the materials of a dataset in a tree grouped by purpose, where the user picks one or
 * several rows. The base dialog builds the tree and the buttons; each derived constructor must
 * then call SetSource, which puts a flat model, a grouping model and the bold-name delegate over
 * its dataset. Two of the dialogs use queries of the data module and do not open them here, while
 * the third owns its query and reads it again on being shown. The answer is read through
 * SelectedValues or, for the single choice, SelectedId.
 */
#include "catalog/materials/ProfPickers.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/editing/DialogParts.h"
#include "catalog/editing/GridColumn.h"
#include "catalog/editing/GridTools.h"
#include "designer/data/DataSetSetup.h"
#include "platform/ui/DataSetGroupModel.h"

#include <QStyledItemDelegate>
#include <QTreeView>

using vh::db::Value;

namespace {

// Names of the current profile system's materials in bold.
class TSystemBoldDelegate : public QStyledItemDelegate {
public:
    // Keeps references only, so the group model and the dataset have to stay alive for as long as
    // the view paints with this delegate.
    TSystemBoldDelegate(TDM &dm, const vh::ui::DataSetGroupModel &groups, vh::db::DataSet &source, QObject *parent)
        : QStyledItemDelegate(parent), FDM(dm), FGroups(groups), FSource(source)
    {}

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // The base call fills the option from the model, font included, so bold has to be set
        // after it or it could be overwritten.
        QStyledItemDelegate::initStyleOption(option, index);
        const vh::db::Field *sys = FSource.findField(QStringLiteral("SYS"));
        const int row = FGroups.sourceRow(index);
        // With current system 3, a row whose SYS is 3 turns bold and one with 4 stays plain. The
        // null test keeps a material without a system plain whatever number its null reads as. A
        // negative row has no dataset row to read.
        if (sys && row >= 0 && FSource.valueAt(row, sys->index()).asInt() == CurrentId(FDM.ProfSys) &&
            !FSource.valueAt(row, sys->index()).isNull())
            option->font.setBold(true);
    }

private:
    TDM &FDM;
    const vh::ui::DataSetGroupModel &FGroups;
    vh::db::DataSet &FSource;
};

} // namespace

TProfPickerDialog::TProfPickerDialog(TDM &dm, bool several, QWidget *parent) : QDialog(parent), FDM(dm)
{
    tvProf = new QTreeView(this);
    tvProf->setObjectName(QStringLiteral("tvProf"));
    tvProf->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvProf->setSelectionBehavior(QAbstractItemView::SelectRows);
    tvProf->setSelectionMode(several ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tvProf);
    layout->addWidget(OkCancelButtons(this, btOK, btCancel));
    resize(640, 480);
}

// Called once, from the derived constructor, after the tree exists. FSource and FGroups get their
// values here, and SelectedValues returns nothing until then.
void TProfPickerDialog::SetSource(vh::db::DataSet &source, std::vector<vh::ui::DataSetColumn> columns)
{
    FSource = &source;
    auto *model = new vh::ui::DataSetModel(&source, this);
    model->setColumns(std::move(columns));
    FGroups = new vh::ui::DataSetGroupModel(this);
    FGroups->setSourceModel(model);
    // The dataset has to deliver a PURP field; Tf_Profile names the purpose's description so in
    // its query.
    FGroups->setGroupLevels({{QStringLiteral("PURP"), Qt::AscendingOrder, {}}}, QString());
    tvProf->setModel(FGroups);
    tvProf->setItemDelegate(new TSystemBoldDelegate(FDM, *FGroups, source, tvProf));
    // A reset leaves a tree view collapsed, so the groups are opened again after each one; the
    // direct call below covers rows already loaded.
    connect(FGroups, &QAbstractItemModel::modelReset, tvProf, &QTreeView::expandAll);
    tvProf->expandAll();
    FollowFocusedRow(tvProf, source);
}

// An unknown field, a closed dataset and an empty selection all give the same empty list, so a
// caller cannot tell them apart by the result.
QList<Value> TProfPickerDialog::SelectedValues(const char *field) const
{
    QList<Value> values;
    const vh::db::Field *f = FSource ? FSource->findField(QLatin1String(field)) : nullptr;
    if (!f || !FSource->active())
        return values;
    for (int row : SelectedDataRows(tvProf))
        values << FSource->valueAt(row, f->index());
    return values;
}

TfmProfAdd::TfmProfAdd(TDM &dm, QWidget *parent) : TProfPickerDialog(dm, true, parent)
{
    SetSource(dm.qrProfComp, {GridColumn("DESCR", "Наименование"), GridColumn("GABAR", "Габарит")});
    setObjectName(QStringLiteral("fmProfAdd"));
    setWindowTitle(QStringLiteral("Добавить..."));
}

TfmProfAddLink::TfmProfAddLink(TDM &dm, QWidget *parent) : TProfPickerDialog(dm, true, parent)
{
    SetSource(dm.qrProfLink,
              {GridColumn("ID", "ID"), GridColumn("ART", "Артикул"), GridColumn("DESCR", "Наименование"),
               GridColumn("COLOR", "Цвет"), GridColumn("GABAR", "Габарит"), GridColumn("UNTS", "Ед. изм.")});
    setObjectName(QStringLiteral("fmProfAddLink"));
    setWindowTitle(QStringLiteral("Добавить..."));
}

// Materials is a member of this class and does not exist yet while the base constructor runs, so
// SetSource is called from this body.
Tf_Profile::Tf_Profile(TDM &dm, QWidget *parent) : TProfPickerDialog(dm, false, parent)
{
    setObjectName(QStringLiteral("f_Profile"));
    setWindowTitle(QStringLiteral("Материалы"));
    // The inner join drops materials whose purpose has no DOP_ELEM_PURPS row, and coalesce keeps
    // those whose CONSTRUCT is null. A material A of colour B is listed as A(B).
    SetUpQuery(Materials, dm.TrR,
               QStringLiteral("select P.ID, P.ART, D.DESCR as PURP, P.SYS,\n"
                              "  P.DESCR || iif(coalesce(C.DESCR, '') <> '', '(' || C.DESCR || ')', '') as NAME,\n"
                              "  case D.UNT when 'M' then 'м.' when '1' then 'шт.' else D.UNT end as UNT\n"
                              "from PROFILE P join DOP_ELEM_PURPS D on D.ID = P.PURP\n"
                              "  left join COLORS C on C.ID = P.COLOR_ID\n"
                              "where P.ID <> :ID and coalesce(P.CONSTRUCT, 0) <> 1\n"
                              "order by D.DESCR, P.DESCR, P.ID"));
    SetSource(Materials,
              {GridColumn("ART", "Артикул"), GridColumn("NAME", "Наименование"), GridColumn("UNT", "Ед.изм.")});
}

// The list goes before the dataset it follows.
Tf_Profile::~Tf_Profile() { delete tvProf; }

void Tf_Profile::showEvent(QShowEvent *event)
{
    TProfPickerDialog::showEvent(event);
    FormShow();
}

// Binds ProfileId to the :ID that the query excludes, so ProfileId must be set before the dialog
// is shown.
void Tf_Profile::FormShow() { ReopenWith(Materials, QStringLiteral("ID"), ProfileId); }

// Reads the dataset's current row, not the tree's selection as SelectedValues does.
int32_t Tf_Profile::SelectedId() const { return CurrentId(Materials); }

TfmProfAdd *fmProfAdd = nullptr;
TfmProfAddLink *fmProfAddLink = nullptr;
