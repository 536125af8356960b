#include "designer/reports/forms/SaveGlassForm.h"

#include "designer/reports/forms/OkCancelRow.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/UiHandler.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr int StateColumn = 8;
constexpr int FirstActionColumn = 9;

// The grid's model: the confirmation state 1100 and 1200 shown as pictures, the action columns'
// hints as tool tips.
class TSaveGlassModel final : public vh::ui::DataSetModel {
public:
    using DataSetModel::DataSetModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (index.column() == StateColumn && (role == Qt::DisplayRole || role == Qt::DecorationRole)) {
            // Read through ValueRole to test the field's value and not its display text; a value
            // that is no number gives 0 and counts as unconfirmed.
            const int state = DataSetModel::data(index, ValueRole).toInt();
            const bool confirmed = state == 1100 || state == 1200;
            // The empty text keeps the number from standing beside the icon, while other states
            // keep their usual text and get no icon.
            if (role == Qt::DisplayRole)
                return confirmed ? QVariant(QString()) : DataSetModel::data(index, role);
            if (!confirmed)
                return {};
            return QApplication::style()->standardIcon(state == 1100 ? QStyle::SP_DialogApplyButton
                                                                     : QStyle::SP_DialogOkButton);
        }
        // The cells of an action column show the same hint as its header.
        if (role == Qt::ToolTipRole && index.column() >= FirstActionColumn)
            return headerData(index.column(), Qt::Horizontal, Qt::ToolTipRole);
        return DataSetModel::data(index, role);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        static const char *const hints[] = {"Сброс заказа стеклопакета", "Сохранить заказ стеклопакета",
                                            "Дублировать стеклопакет"};
        // The upper limit matches the three hints, so the index stays in range: section 10 gives
        // hints[1].
        if (orientation == Qt::Horizontal && role == Qt::ToolTipRole && section >= FirstActionColumn &&
            section < FirstActionColumn + 3)
            return QString::fromUtf8(hints[section - FirstActionColumn]);
        return DataSetModel::headerData(section, orientation, role);
    }
};

vh::ui::DataSetColumn ActionColumn(const char *field, const char *caption)
{
    vh::ui::DataSetColumn column;
    column.fieldName = QLatin1String(field);
    column.caption = QStringLiteral("Действие: ") + QString::fromUtf8(caption);
    column.check = true;
    column.checkedValue = vh::db::Value(true);
    column.uncheckedValue = vh::db::Value(false);
    column.readOnly = true;
    return column;
}

} // namespace

TSaveGlassForm::TSaveGlassForm(QWidget *owner, vh::db::DataSet &rows) : QDialog(owner), FRows(rows)
{
    setObjectName(QStringLiteral("SaveGlassForm"));
    setWindowTitle(QStringLiteral("Сохранение заказанных стеклопакетов"));
    using vh::ui::readOnlyColumn;
    FModel = std::make_unique<TSaveGlassModel>(&rows);
    FModel->setColumns({readOnlyColumn(QStringLiteral("ORD"), QStringLiteral("Заказ")),
                        readOnlyColumn(QStringLiteral("POS"), QStringLiteral("Поз")),
                        readOnlyColumn(QStringLiteral("FORMULA"), QStringLiteral("Тип пакета")),
                        readOnlyColumn(QStringLiteral("WIDTH"), QStringLiteral("Ширина")),
                        readOnlyColumn(QStringLiteral("HEIGHT"), QStringLiteral("Высота")),
                        readOnlyColumn(QStringLiteral("CNT"), QStringLiteral("Кол-во")),
                        readOnlyColumn(QStringLiteral("WSHOP_DSCR"), QStringLiteral("Цех")),
                        readOnlyColumn(QStringLiteral("TRANS"), QStringLiteral("Задание")),
                        readOnlyColumn(QStringLiteral("STATE"), QStringLiteral("Подтв.")),
                        ActionColumn("TODO0", "Сброс"), ActionColumn("TODO1", "Сохр"), ActionColumn("TODO2", "Дубл")});
    DBGridEh1 = new QTableView(this);
    DBGridEh1->setModel(FModel.get());
    DBGridEh1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridEh1->horizontalHeader()->setStretchLastSection(true);
    QHBoxLayout *buttons = OkCancelRow(*this, btOk, btCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DBGridEh1);
    layout->addLayout(buttons);
    resize(820, 300);

    connect(DBGridEh1, &QTableView::clicked, this,
            [this](const QModelIndex &index) { DBGridEh1CellClick(index.row(), index.column()); });
}

// Defined here, where DataSetModel is a complete type, as unique_ptr needs it to delete the model.
TSaveGlassForm::~TSaveGlassForm() = default;

int TSaveGlassForm::ColumnTag(int column)
{
    // Columns 9, 10 and 11 give 1, 2 and 3; column 8 or 12 gives 0.
    return column >= FirstActionColumn && column < FirstActionColumn + 3 ? column - FirstActionColumn + 1 : 0;
}

void TSaveGlassForm::DBGridEh1CellClick(int row, int column)
{
    const int tag = ColumnTag(column);
    if (tag == 0 || row < 0 || row >= FModel->rowCount())
        return;
    // Record numbers start at 1 and grid rows at 0. The move has to come before edit, or another
    // row than the one clicked would be changed.
    FRows.setRecNo(row + 1);
    FRows.edit();
    // A click in column 11 has tag 3 and stores 2.
    FRows.fieldByName(QStringLiteral("TODO")).setValue(tag - 1);
    FRows.post();
}
