/*
 * Shows the rows of one packet in a grid that cannot be edited. ShowEntry loads Rows and puts a
 * new model over it, so Rows must live as long as the grid uses that model.
 */
#include "dealersync/TableViewer.h"

#include "platform/dataset/MemDataSet.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/IncrementalSearch.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace vh::dealersync {

TForm2::TForm2(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form2"));
    resize(700, 450);
    grRows = new QTableView(this);
    grRows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Search = new ui::TIncrementalSearch(grRows);
    btClose = new QPushButton(QStringLiteral("Закрыть"), this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grRows, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btClose);
    layout->addLayout(buttons);
    // Closing just hides the dialog, and ShowEntry can show it again.
    connect(btClose, &QPushButton::clicked, this, &QDialog::close);
}

// A damaged packet throws before the rows shown change.
void TForm2::ShowEntry(const QString &entry, const QByteArray &packet)
{
    Rows.loadPacketAsIs(packet);
    // setModel does not delete the model it replaces. On the first call this is null, which delete
    // accepts.
    delete grRows->model();
    grRows->setModel(new ui::DataSetModel(&Rows, grRows));
    setWindowTitle(entry);
    show();
}

} // namespace vh::dealersync
