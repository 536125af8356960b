/*
 * Implements two modal dialogs that collect the settings of a bulk change without carrying it out.
 * The first lists template elements and returns a chosen id with a copy mode; the second gathers
 * prices and returns them as one TBulkPrices value. In the price dialog, check boxes decide which
 * groups of controls are enabled, and the same boxes decide the mode that goes into the result. A
 * caller shows the dialog, checks that it was accepted, and reads the accessors while the dialog
 * object still exists.
 */
#include "catalog/business/MontageTools.h"

#include "catalog/business/MntgDM.h"
#include "catalog/business/MontageGrids.h"
#include "catalog/data/CatalogDM.h"
#include "catalog/data/CatalogRoutines.h"
#include "catalog/editing/DialogParts.h"
#include "catalog/editing/GridColumn.h"
#include "catalog/editing/GridTools.h"
#include "designer/data/DataSetSetup.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

namespace {

// The text is read in the local number format and passes through a double before it becomes
// currency.
vh::Currency MoneyOf(const QLineEdit *edit) { return vh::Currency::fromDouble(LocalTextToFloat(edit->text())); }

QLineEdit *NumberEdit(const char *name, double value, QWidget *parent)
{
    auto *edit = new QLineEdit(FloatToLocalText2(value), parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

} // namespace

TfMontageSelTmp::TfMontageSelTmp(TMntgDM &dm, QWidget *parent) : QDialog(parent), FDM(dm)
{
    setObjectName(QStringLiteral("fMontageSelTmp"));
    setWindowTitle(QStringLiteral("Выбор шаблона"));
    // The template list is queried anew for each dialog, before the grid is attached to it.
    Reopen(dm.qSelTmp);
    tvTemplates = MontageGrid("tvTemplates", dm.qSelTmp,
                              {vh::ui::readOnlyColumn(QStringLiteral("HOUSE_DESCR"), QStringLiteral("Объект")),
                               vh::ui::readOnlyColumn(QStringLiteral("GRP_DESCR"), QStringLiteral("Тип")),
                               vh::ui::readOnlyColumn(QStringLiteral("DESCR"), QStringLiteral("Элемент"))},
                              this);
    auto *options = new QGroupBox(QStringLiteral("Опции"), this);
    auto *optionsLayout = new QVBoxLayout(options);
    rgOptions = new QButtonGroup(this);
    const char *captions[] = {"Использовать ЦЕНЫ", "Использовать ВСЕ", "Использовать НЕДОСТАЮЩИЕ операции"};
    for (int mode = 0; mode < 3; ++mode) {
        auto *option = new QRadioButton(QString::fromUtf8(captions[mode]), options);
        // The button id is the mode number that Mode() casts to TTemplateMode, so the captions
        // must stay in the order of that enumeration.
        rgOptions->addButton(option, mode);
        optionsLayout->addWidget(option);
    }
    // One option is checked from the start because checkedId() gives -1 when none is, and Mode()
    // would cast that.
    rgOptions->button(0)->setChecked(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tvTemplates, 1);
    layout->addWidget(options);
    layout->addWidget(OkCancelButtons(this, btOk, btCancel));
}

TTemplateMode TfMontageSelTmp::Mode() const { return static_cast<TTemplateMode>(rgOptions->checkedId()); }

int32_t TfMontageSelTmp::TemplateId() const { return FDM.qSelTmp.isEmpty() ? 0 : CurrentId(FDM.qSelTmp); }

TfMontageSetCosts::TfMontageSetCosts(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fMontageSetCosts"));
    setWindowTitle(QStringLiteral("Установка цен монтажа"));
    for (const char *name : {"From", "To"})
        Table.addFieldDef(QLatin1String(name), vh::db::FieldType::Double);
    // z_cost holds the purchase price and cost the sale price, as the column captions below show.
    for (const char *name : {"z_cost", "cost"})
        Table.addFieldDef({QLatin1String(name), vh::db::FieldType::Numeric, 8, 4});
    Table.createDataSet();

    auto *direct = new QGroupBox(this);
    cbDirect = new QCheckBox(QStringLiteral("Прямая установка цены"), direct);
    // The single price and table groups are children of the direct group. BoxChanged relies on
    // this nesting to reach them and their controls from cbDirect.
    auto *single = new QGroupBox(direct);
    cbSingle = new QCheckBox(QStringLiteral("Единичная"), single);
    edZakup = NumberEdit("edZakup", 0, single);
    edProd = NumberEdit("edProd", 0, single);
    auto *singleLayout = new QFormLayout(single);
    singleLayout->addRow(cbSingle);
    singleLayout->addRow(QStringLiteral("Закупка"), edZakup);
    singleLayout->addRow(QStringLiteral("Продажа"), edProd);
    auto *table = new QGroupBox(direct);
    cbTable = new QCheckBox(QStringLiteral("Таблица"), table);
    tvTable = RowGrid("tvTable", QAbstractItemView::SingleSelection);
    auto *model = new vh::ui::DataSetModel(&Table, this);
    model->setColumns({GridColumn("From", "От..."), GridColumn("To", "До..."),
                       FormattedColumn("z_cost", "Закупка", ",0.00;-,0.00"),
                       FormattedColumn("cost", "Продажа", ",0.00;-,0.00")});
    tvTable->setModel(model);
    FollowFocusedRow(tvTable, Table);
    auto *tableLayout = new QVBoxLayout(table);
    tableLayout->addWidget(cbTable);
    tableLayout->addWidget(GridWithNavigator(table, tvTable, Table, true));
    auto *directLayout = new QVBoxLayout(direct);
    directLayout->addWidget(cbDirect);
    directLayout->addWidget(single);
    directLayout->addWidget(table);

    auto *recalc = new QGroupBox(this);
    cbRecalc = new QCheckBox(QStringLiteral("Пересчет цен (KX+B)"), recalc);
    // K starts at 1 and B at 0, which leaves a price as it is: 250 becomes 1·250+0 = 250.
    edZakupK = NumberEdit("edZakupK", 1, recalc);
    edZakupB = NumberEdit("edZakupB", 0, recalc);
    edProdK = NumberEdit("edProdK", 1, recalc);
    edProdB = NumberEdit("edProdB", 0, recalc);
    auto *recalcLayout = new QFormLayout(recalc);
    recalcLayout->addRow(cbRecalc);
    recalcLayout->addRow(QStringLiteral("Закупка K"), edZakupK);
    recalcLayout->addRow(QStringLiteral("Закупка B"), edZakupB);
    recalcLayout->addRow(QStringLiteral("Продажа K"), edProdK);
    recalcLayout->addRow(QStringLiteral("Продажа B"), edProdB);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(direct);
    layout->addWidget(recalc);
    layout->addWidget(OkCancelButtons(this, btOk, btCancel));

    // The starting state is direct and single. setChecked does not emit clicked, so the controls
    // of the two unchecked boxes are disabled by hand with BoxChanged.
    cbDirect->setChecked(true);
    cbSingle->setChecked(true);
    BoxChanged(cbTable, nullptr);
    BoxChanged(cbRecalc, nullptr);
    connect(cbDirect, &QCheckBox::clicked, this, [this] {
        // The outer call sets controls two levels down, including those of the single and table
        // groups, so the two inner boxes must be applied after it to restore their own state. When
        // the direct group is off, the inner groups are disabled themselves, and their controls
        // stay unusable whatever the inner boxes say.
        BoxChanged(cbDirect, cbRecalc);
        BoxChanged(cbSingle, nullptr);
        BoxChanged(cbTable, nullptr);
    });
    connect(cbRecalc, &QCheckBox::clicked, this, [this] {
        BoxChanged(cbRecalc, cbDirect);
        BoxChanged(cbSingle, nullptr);
        BoxChanged(cbTable, nullptr);
    });
    connect(cbSingle, &QCheckBox::clicked, this, [this] { BoxChanged(cbSingle, cbTable); });
    connect(cbTable, &QCheckBox::clicked, this, [this] { BoxChanged(cbTable, cbSingle); });
}

// The grid goes before the table it shows.
TfMontageSetCosts::~TfMontageSetCosts() { delete tvTable; }

void TfMontageSetCosts::BoxChanged(QCheckBox *box, QCheckBox *partner)
{
    const bool on = box->isChecked();
    // The children of a group also include its layout, which the cast filters out. The box itself
    // is skipped, or switching it off would leave no way to switch it on again.
    for (QObject *child : box->parentWidget()->children()) {
        auto *control = qobject_cast<QWidget *>(child);
        if (!control || control == box)
            continue;
        control->setEnabled(on);
        for (QObject *grandchild : control->children())
            if (auto *inner = qobject_cast<QWidget *>(grandchild))
                inner->setEnabled(on);
    }
    // The partner is flipped only when both boxes have the same state. If cbSingle is clicked off
    // while cbTable is off, cbTable turns on. The partner's own controls are updated by a direct
    // call, since setChecked emits no clicked, and the null partner ends the recursion after one
    // step.
    if (partner && partner->isChecked() == on) {
        partner->setChecked(!on);
        BoxChanged(partner, nullptr);
    }
}

int TfMontageSetCosts::Mode() const
{
    // Recalculation is tested first because cbTable keeps its check mark while the direct group is
    // off: with both checked the result is 2, not 1.
    if (cbRecalc->isChecked())
        return 2;
    return cbTable->isChecked() ? 1 : 0;
}

TBulkPrices TfMontageSetCosts::Prices()
{
    // A table row still being typed is posted first, so that the walk below includes it.
    PostIfEditing(Table);
    TBulkPrices prices;
    // Kind tells which of the values apply; the others are filled in regardless of the mode.
    prices.Kind = static_cast<TBulkPrices::Mode>(Mode());
    prices.Sale = MoneyOf(edProd);
    prices.Purchase = MoneyOf(edZakup);
    prices.SaleK = MoneyOf(edProdK);
    prices.SaleB = MoneyOf(edProdB);
    prices.PurchaseK = MoneyOf(edZakupK);
    prices.PurchaseB = MoneyOf(edZakupB);
    // The walk moves the table's current row and leaves it at the end. Sale goes before purchase
    // here, the reverse of the grid's column order.
    for (Table.first(); !Table.eof(); Table.next())
        prices.Table.push_back({Table.fieldByName(QStringLiteral("From")).asFloat(),
                                Table.fieldByName(QStringLiteral("To")).asFloat(),
                                Table.fieldByName(QStringLiteral("cost")).value().asCurrency(),
                                Table.fieldByName(QStringLiteral("z_cost")).value().asCurrency()});
    return prices;
}
