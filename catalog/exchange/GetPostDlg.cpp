/*
 * Asks for a supplier's short name and returns only one that K_STORAGE holds. The constructor
 * fills the drop-down list from Storage, but the box also takes typed text, so OKButtonClick looks
 * the name up again before it sets FResult and accepts. ChooseStorageSupplier runs the dialog and
 * turns its outcome into a name or an empty string.
 */
#include "catalog/exchange/GetPostDlg.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/editing/DialogParts.h"
#include "designer/data/DataSetSetup.h"
#include "platform/db/Statement.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QComboBox>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTreeView>

TGetPostDlgForm::TGetPostDlgForm(TDM &dm, QWidget *parent) : QDialog(parent), FDM(dm)
{
    setObjectName(QStringLiteral("GetPostDlgForm"));
    setWindowTitle(QStringLiteral("Выбор поставщика"));
    Storage.setParent(this);
    SetUpQuery(Storage, dm.TrR, QStringLiteral("select ID, SHORT_NAME from K_STORAGE order by SHORT_NAME"));
    Storage.open();

    // The drop-down list shows its column caption above the names.
    auto *names = new QStandardItemModel(0, 1, this);
    names->setHorizontalHeaderLabels({QStringLiteral("Название")});
    const int id = Storage.fieldByName(QStringLiteral("ID")).index();
    const int name = Storage.fieldByName(QStringLiteral("SHORT_NAME")).index();
    for (int row = 0; row < Storage.recordCount(); ++row) {
        auto *item = new QStandardItem(Storage.valueAt(row, name).asString());
        item->setData(Storage.valueAt(row, id).asInt(), Qt::UserRole);
        names->appendRow(item);
    }
    CBX = new QComboBox(this);
    CBX->setObjectName(QStringLiteral("CBX"));
    CBX->setEditable(true);
    // Keeps Enter from adding the typed text to the list as if it were a supplier.
    CBX->setInsertPolicy(QComboBox::NoInsert);
    auto *list = new QTreeView(CBX);
    list->setRootIsDecorated(false);
    CBX->setView(list);
    CBX->setModel(names);
    // A combo box selects the first row of a new model by itself; cleared, it makes the user
    // choose, and "ОК" on the empty box is refused.
    CBX->setCurrentIndex(-1);
    CBX->setMinimumWidth(240);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(CBX);
    // OKButton comes connected to accept(); left so, the dialog would close even on a name that
    // fails the check.
    layout->addWidget(OkCancelButtons(this, OKButton, CancelButton));
    OKButton->setText(QStringLiteral("ОК"));
    // "ОК" checks before it closes.
    disconnect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(OKButton, &QPushButton::clicked, this, &TGetPostDlgForm::OKButtonClick);
}

void TGetPostDlgForm::OKButtonClick()
{
    const QString text = CBX->currentText();
    if (text.isEmpty()) {
        vh::ui::messageBox(QStringLiteral("Необходимо выбрать значение"), QStringLiteral("Информация"),
                           vh::ui::MbIconInformation);
        CBX->setFocus();
        return;
    }
    // Asks the table and not the list, which holds the names as they were when the dialog opened.
    vh::db::Statement find(FDM.TrR, QStringLiteral("select 1 from K_STORAGE where SHORT_NAME = :NAME"));
    find.setParam(QStringLiteral("NAME"), vh::db::Value(text));
    find.execute();
    if (!find.fetch()) {
        vh::ui::messageBox(QStringLiteral("Ошибка при поиске значения по названию"), QStringLiteral("Ошибка"),
                           vh::ui::MbIconError);
        CBX->setFocus();
        return;
    }
    // Set only here, right before accept(), so a cancelled dialog leaves it empty.
    FResult = text;
    accept();
}

QString ChooseStorageSupplier(TDM &dm, QWidget *parent)
{
    TGetPostDlgForm dialog(dm, parent);
    return vh::ui::showModal(&dialog) == vh::ui::mrOk ? dialog.Result() : QString();
}
