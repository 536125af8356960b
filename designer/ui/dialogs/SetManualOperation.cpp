/*
 * Edits a bar's manual operations on a copy held in memory. SetOperations empties cdsOper and
 * fills it from the bar, the grid and the tool buttons change the rows, and btOkClick rebuilds the
 * bar's list from them. qrOper supplies the operation names and the codes behind them. Until OK
 * the bar is untouched, so cancelling needs no undo; the bar has to outlive the dialog's use
 * because just its pointer is kept.
 */
#include "designer/ui/dialogs/SetManualOperation.h"

#include "designer/data/OVBase.h"
#include "designer/model/bar/Impost.h"
#include "designer/ui/dialogs/ChoiceDelegate.h"
#include "designer/ui/dialogs/ListGrid.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/MessageBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace {

// These texts are both what the grid shows and what POSITION stores. btOkClick compares the stored
// text with LeftEnd, so the list, the loading and the saving must go on sharing these constants.
const QString LeftEnd = QStringLiteral("Слева");
const QString RightEnd = QStringLiteral("Справа");
// Width of both text fields of cdsOper; the end names and the operation codes have to fit into it.
constexpr int CodeLength = 10;

} // namespace

TfrmSetManualOperation::TfrmSetManualOperation(TOVBase &base, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSetManualOperation"));
    setWindowTitle(QStringLiteral("Ручная установка операций(дюбеля)"));
    qrOper.setTransaction(&base.Tr1);
    // The code is trimmed because it serves as the lookup key for ID_OPER, where padding blanks
    // would spoil the match.
    qrOper.setSql(QStringLiteral("select trim(params.par_name) as PAR_NAME, params.DESCR from params\n"
                                 "where params.grp = 4 and params.par_name like 'OP_MN_%'\n"
                                 "order by params.descr"));
    qrOper.open();
    // The rows live in this memory dataset alone, so adding, changing and deleting them in the
    // grid writes nothing to the database.
    cdsOper.addFieldDef(QStringLiteral("DISTANCE"), vh::db::FieldType::Double);
    cdsOper.addFieldDef(QStringLiteral("POSITION"), vh::db::FieldType::VarChar, CodeLength);
    cdsOper.addFieldDef(QStringLiteral("ID_OPER"), vh::db::FieldType::VarChar, CodeLength);
    cdsOper.createDataSet();

    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    auto *model = new vh::ui::DataSetModel(&cdsOper, Grid);
    vh::ui::DataSetColumn operation;
    operation.fieldName = QStringLiteral("ID_OPER");
    operation.caption = QStringLiteral("Операция");
    // The column stores PAR_NAME in ID_OPER but shows the DESCR of the qrOper row with that code,
    // so the user sees names while codes are saved.
    operation.lookupDataSet = &qrOper;
    operation.lookupKeyField = QStringLiteral("PAR_NAME");
    operation.lookupResultField = QStringLiteral("DESCR");
    vh::ui::DataSetColumn position;
    position.fieldName = QStringLiteral("POSITION");
    position.caption = QStringLiteral("Позиция");
    vh::ui::DataSetColumn distance;
    distance.fieldName = QStringLiteral("DISTANCE");
    distance.caption = QStringLiteral("Расстояние");
    model->setColumns({operation, position, distance});
    Grid->setModel(model);
    Grid->horizontalHeader()->setStretchLastSection(true);
    LinkGridToDataSet(Grid, &cdsOper);
    // Each choice pairs the shown description with the stored code. The rows are read by number
    // through valueAt, which leaves the choice list independent of the query's current row.
    Grid->setItemDelegateForColumn(
        0, new TChoiceDelegate(
               [this] {
                   TChoiceDelegate::TChoices choices;
                   const int code = qrOper.fieldByName(QStringLiteral("PAR_NAME")).index();
                   const int descr = qrOper.fieldByName(QStringLiteral("DESCR")).index();
                   for (int row = 0; row < qrOper.recordCount(); ++row)
                       choices.append({qrOper.valueAt(row, descr).asString(), qrOper.valueAt(row, code).asString()});
                   return choices;
               },
               Grid));
    // Here the shown and the stored text are the same, so the column needs no lookup.
    Grid->setItemDelegateForColumn(1,
                                   new TChoiceDelegate(
                                       [] {
                                           return TChoiceDelegate::TChoices{{LeftEnd, LeftEnd}, {RightEnd, RightEnd}};
                                       },
                                       Grid));

    // Makes one tool button. The click handler captures the action by value, because the reference
    // passed in ends with this call while the button lives on.
    const auto navigator = [this](const char *name, const QString &text, const QString &hint,
                                  const std::function<void()> &action) {
        auto *button = new QToolButton(this);
        button->setObjectName(QLatin1String(name));
        button->setText(text);
        button->setToolTip(hint);
        connect(button, &QToolButton::clicked, this, [action] { vh::ui::runGuarded(action); });
        return button;
    };
    btInsert = navigator("btInsert", QStringLiteral("+"), QStringLiteral("Добавить"), [this] { cdsOper.append(); });
    // Deleting needs a current row, so on an empty list the button does nothing; the edit button
    // below follows the same rule.
    btDelete = navigator("btDelete", QStringLiteral("−"), QStringLiteral("Удалить"), [this] {
        if (!cdsOper.isEmpty())
            cdsOper.deleteRecord();
    });
    btEdit = navigator("btEdit", QStringLiteral("▲"), QStringLiteral("Изменить"), [this] {
        if (!cdsOper.isEmpty())
            cdsOper.edit();
    });
    btPost =
        navigator("btPost", QStringLiteral("✓"), QStringLiteral("Сохранить"), [this] { cdsOper.checkBrowseMode(); });
    btCancelRow =
        navigator("btCancelRow", QStringLiteral("✗"), QStringLiteral("Отменить"), [this] { cdsOper.cancel(); });

    btOk = new QPushButton(QStringLiteral("Да"), this);
    btOk->setObjectName(QStringLiteral("btOk"));
    btOk->setDefault(true);
    btCancel = new QPushButton(QStringLiteral("Отмена"), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    connect(btOk, &QPushButton::clicked, this, [this] { btOkClick(); });
    connect(btCancel, &QPushButton::clicked, this, [this] { done(vh::ui::mrCancel); });

    auto *tools = new QHBoxLayout;
    for (QToolButton *button : {btInsert, btDelete, btEdit, btPost, btCancelRow})
        tools->addWidget(button);
    tools->addStretch();
    auto *grid = new QGridLayout(this);
    grid->addLayout(tools, 0, 0, 1, 3);
    grid->addWidget(Grid, 1, 0, 1, 3);
    grid->addWidget(btOk, 2, 1);
    grid->addWidget(btCancel, 2, 2);
    grid->setColumnStretch(0, 1);
    resize(460, 320);
}

// The list is emptied before the null check, so a null bar leaves an empty grid, and btOkClick
// then closes without writing anything.
void TfrmSetManualOperation::SetOperations(TImpost *bar)
{
    FBar = bar;
    cdsOper.emptyDataSet();
    if (!bar)
        return;
    for (const TImpostManualSettedOperation &op : bar->ManualOps) {
        // Side 0 is the left end and 1 the right end; another value has no text and is stored as
        // null, which leaves the cell blank.
        const QString side = op.Side == 0 ? LeftEnd : op.Side == 1 ? RightEnd : QString();
        cdsOper.appendRecord({vh::db::Value(op.Position), side.isEmpty() ? vh::db::Value() : vh::db::Value(side),
                              vh::db::Value(op.CodeText())});
    }
    // Appending leaves the last row current, so the list is put back to its start for the user.
    cdsOper.first();
}

void TfrmSetManualOperation::btOkClick()
{
    if (FBar) {
        // Settles a row that is still being edited before the rows are read, so that its last
        // typed values are among them. This has to come before the bar's list is cleared.
        cdsOper.checkBrowseMode();
        FBar->ManualOps.clear();
        const int distance = cdsOper.fieldByName(QStringLiteral("DISTANCE")).index();
        const int position = cdsOper.fieldByName(QStringLiteral("POSITION")).index();
        const int code = cdsOper.fieldByName(QStringLiteral("ID_OPER")).index();
        // The rows as they were added: the dataset has no index.
        for (int row = 0; row < cdsOper.recordCount(); ++row) {
            // Just the exact left text gives 0; the right text and a blank cell both give 1. A row
            // with "Справа" and 150 becomes side 1 at 150.0, and a row without a distance is taken
            // at 0.
            const int32_t side = cdsOper.valueAt(row, position).asString() == LeftEnd ? 0 : 1;
            const vh::db::Value at = cdsOper.valueAt(row, distance);
            FBar->AddManualOperation(TImpostManualSettedOperation(side, at.isNull() ? 0.0 : at.asDouble(),
                                                                  cdsOper.valueAt(row, code).asString()));
        }
    }
    done(vh::ui::mrOk);
}
