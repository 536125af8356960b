/*
 * Lets the user choose a supplier and adjust or remove the glass units of an order. Fill binds the
 * dialog to the caller's vector, and edits go straight into it without waiting for OK, so the
 * vector must outlive the dialog's use. Grid row n stands for item n, which is why rows are
 * removed from both together.
 */
#include "designer/reports/forms/GlsRepParam.h"

#include "designer/reports/forms/OkCancelRow.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"
#include "platform/ui/UiHandler.h"
#include "platform/ui/ViewportEvents.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The order must match the header labels set in the constructor.
enum Column { HeightColumn, WidthColumn, TypeColumn, CountColumn };

} // namespace

TGlsRepParam::TGlsRepParam(QWidget *owner, std::function<QString(const TGlassOrderItem &)> typeText)
    : QDialog(owner), FTypeText(std::move(typeText))
{
    setObjectName(QStringLiteral("GlsRepParam"));
    setWindowTitle(QStringLiteral("Параметры для заказа стеклопакетов"));
    ComboBox1 = new QComboBox(this);
    StringGrid1 = new QTableWidget(0, 4, this);
    StringGrid1->setHorizontalHeaderLabels(
        {QStringLiteral("Высота"), QStringLiteral("Ширина"), QStringLiteral("Тип пакета"), QStringLiteral("Кол-во")});
    StringGrid1->horizontalHeader()->setSectionResizeMode(TypeColumn, QHeaderView::Stretch);
    // Mouse events of a table arrive at its viewport, so the filter has to sit there.
    StringGrid1->viewport()->installEventFilter(this);
    QHBoxLayout *buttons = OkCancelRow(*this, btOk, btCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Поставщик:"), this));
    layout->addWidget(ComboBox1);
    layout->addWidget(StringGrid1);
    layout->addLayout(buttons);
    resize(560, 400);

    // The activated signal comes only from the user's choice, so filling the list does not set
    // Supplier.
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Click(); });
    connect(StringGrid1, &QTableWidget::itemChanged, this, &TGlsRepParam::StringGrid1SetEditText);
}

int TGlsRepParam::Fill(std::vector<TGlassOrderItem> &items, vh::db::DataSet &suppliers)
{
    // Each setItem below emits itemChanged; the flag makes StringGrid1SetEditText ignore them
    // until the grid is complete.
    FFilled = false;
    FItems = &items;
    ComboBox1->clear();
    // A closed data set leaves the list empty. The supplier's ID travels as item data behind the
    // visible name.
    if (suppliers.active())
        for (suppliers.first(); !suppliers.eof(); suppliers.next())
            ComboBox1->addItem(suppliers.fieldByName(QStringLiteral("DESCR")).asString(),
                               suppliers.fieldByName(QStringLiteral("ID")).asInteger());
    // No supplier is chosen until the user picks one.
    ComboBox1->setCurrentIndex(-1);
    StringGrid1->setRowCount(int(items.size()));
    for (int row = 0; row < int(items.size()); ++row) {
        const TGlassOrderItem &item = items[size_t(row)];
        StringGrid1->setItem(row, HeightColumn, new QTableWidgetItem(QString::number(item.Height)));
        StringGrid1->setItem(row, WidthColumn, new QTableWidgetItem(QString::number(item.Width)));
        StringGrid1->setItem(row, TypeColumn, new QTableWidgetItem(FTypeText(item)));
        StringGrid1->setItem(row, CountColumn, new QTableWidgetItem(QString::number(item.Count)));
    }
    FFilled = true;
    // One more than the number of items: 3 items return 4.
    return StringGrid1->rowCount() + 1;
}

void TGlsRepParam::ComboBox1Click() { Supplier = ComboBox1->currentText(); }

void TGlsRepParam::StringGrid1SetEditText(QTableWidgetItem *cell)
{
    // Only the count column is written back; edits in the other columns stay in the grid.
    if (!FFilled || !FItems || cell->column() != CountColumn || cell->row() >= int(FItems->size()))
        return;
    TGlassOrderItem &item = (*FItems)[size_t(cell->row())];
    bool whole = false;
    const int count = cell->text().trimmed().toInt(&whole);
    // " 7 " is trimmed and stored as 7, while "0", "2.5" or "abc" puts the item's last count back
    // in the cell.
    if (whole && count != 0) {
        item.Count = count;
        return;
    }
    // Without the blocker, setText would call this handler again.
    const QSignalBlocker quiet(StringGrid1);
    cell->setText(QString::number(item.Count));
}

void TGlsRepParam::RemoveRow(int row)
{
    if (!FItems || row < 0 || row >= int(FItems->size()))
        return;
    FItems->erase(FItems->begin() + row);
    const QSignalBlocker quiet(StringGrid1);
    StringGrid1->removeRow(row);
}

bool TGlsRepParam::eventFilter(QObject *watched, QEvent *event)
{
    if (vh::ui::isViewportEvent(StringGrid1, watched, event) && event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton) {
            const int row = StringGrid1->rowAt(int(mouse->position().y()));
            if (row >= 0)
                RemoveRow(row);
            // Every right press is consumed, even below the last row where rowAt gives -1, so the
            // table does not act on it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
