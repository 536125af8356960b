/*
 * Lets the user fill in new rows of FurCompon one after another. ShowForNewRow fills the lookup
 * lists and calls LoadRow, which copies the current row into the controls; from then on each edit
 * goes straight to its column through SetColumn, so the dataset row holds the data and the
 * controls only mirror it. Saving adds the two columns that no edit writes, posts, and appends the
 * next row. ShowForNewRow appends nothing itself, so the dataset must already stand on the new
 * row. Closing the dialog cancels a row still being inserted.
 */
#include "catalog/hardware/AddFurFrm.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/editing/GridTools.h"
#include "designer/data/DataSetSetup.h"
#include "platform/ui/CurrencyEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TAddFurFrm *AddFurFrm = nullptr;

namespace {

using vh::db::Value;

QString Text(const vh::db::DataSet &ds, const char *field) { return ds.fieldByName(QLatin1String(field)).asString(); }

} // namespace

TAddFurFrm::TAddFurFrm(TDM &dm, QWidget *parent) : QDialog(parent), FDM(dm)
{
    setObjectName(QStringLiteral("AddFurFrm"));
    setWindowTitle(QStringLiteral("Новый элемент фурнитуры"));
    // Gives the widget back in its own type, so creating and naming fit in one assignment. The
    // widgets start without a parent; the layouts installed on the dialog and the price box adopt
    // them.
    auto named = [](auto *widget, const char *name) {
        widget->setObjectName(QLatin1String(name));
        return widget;
    };
    cbPurp = named(new QComboBox, "cbPurp");
    cbHand = named(new QComboBox, "cbHand");
    // The item data goes into HAND, not the caption or the position: choosing "Средняя" writes 2.
    cbHand->addItem(QStringLiteral("Постоянная"), 0);
    cbHand->addItem(QStringLiteral("Переменная"), 1);
    cbHand->addItem(QStringLiteral("Средняя"), 2);
    edDescr = named(new QLineEdit, "edDescr");
    edArt = named(new QLineEdit, "edArt");
    edL1 = named(new QLineEdit, "edL1");
    edL2 = named(new QLineEdit, "edL2");
    edH1 = named(new QLineEdit, "edH1");
    edH2 = named(new QLineEdit, "edH2");
    edOpCnt = named(new QLineEdit, "edOpCnt");
    cbLR = named(new QComboBox, "cbLR");
    // The blank entry carries an empty QVariant, the same value the text fields send when they are
    // emptied.
    cbLR->addItem(QString(), QVariant());
    cbLR->addItem(QStringLiteral("L"), QStringLiteral("L"));
    cbLR->addItem(QStringLiteral("R"), QStringLiteral("R"));
    cbColor = named(new QComboBox, "cbColor");
    edCostZkup = named(new vh::ui::TCurrencyEdit, "edCostZkup");
    edCostProd = named(new vh::ui::TCurrencyEdit, "edCostProd");
    cbCostGroup = named(new QComboBox, "cbCostGroup");
    cbShtulp = named(new QCheckBox(QStringLiteral("Штульп")), "cbShtulp");
    btSave = named(new QPushButton(QStringLiteral("Сохранить")), "btSave");
    btSave->setDefault(true);
    btClose = named(new QPushButton(QStringLiteral("Закрыть")), "btClose");

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Назначение"), cbPurp);
    form->addRow(QStringLiteral("Ручка"), cbHand);
    form->addRow(QStringLiteral("Описание"), edDescr);
    form->addRow(QStringLiteral("Артикул"), edArt);
    auto *sizes = new QHBoxLayout;
    for (auto [caption, edit] :
         {std::pair{"L1", edL1}, std::pair{"L2", edL2}, std::pair{"H1", edH1}, std::pair{"H2", edH2}}) {
        sizes->addWidget(new QLabel(QLatin1String(caption)));
        sizes->addWidget(edit);
    }
    form->addRow(sizes);
    form->addRow(QStringLiteral("Направление"), cbLR);
    form->addRow(QStringLiteral("Кол-во ответных планок"), edOpCnt);
    form->addRow(QStringLiteral("Цвет"), cbColor);
    auto *prices = new QGroupBox(QStringLiteral("Цены"));
    auto *priceForm = new QFormLayout(prices);
    priceForm->addRow(QStringLiteral("Закупка"), edCostZkup);
    priceForm->addRow(QStringLiteral("Продажа"), edCostProd);
    priceForm->addRow(QStringLiteral("Ценовая группа"), cbCostGroup);
    form->addRow(prices);
    form->addRow(cbShtulp);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btSave);
    buttons->addWidget(btClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    for (const auto &[control, column] : {std::pair{edDescr, "DESCR"}, std::pair{edArt, "ART"}}) {
        // A plain local copy, because a lambda cannot capture a structured binding before C++20.
        // It points to a string literal, so it stays valid as long as the connection does.
        const char *field = column;
        // textEdited fires for the user's typing but not for setText, so LoadRow does not trigger
        // it. Emptied text is sent as an empty QVariant and not as an empty string.
        connect(control, &QLineEdit::textEdited, this,
                [this, field](const QString &text) { SetColumn(field, text.isEmpty() ? QVariant() : text); });
    }
    for (const auto &[control, column] : {std::pair{edL1, "L1"}, std::pair{edL2, "L2"}, std::pair{edH1, "H1"},
                                          std::pair{edH2, "H2"}, std::pair{edOpCnt, "OP_CNT"}}) {
        const char *field = column;
        control->setValidator(new QIntValidator(control));
        connect(control, &QLineEdit::textEdited, this, [this, field](const QString &text) {
            bool number = false;
            const int value = text.toInt(&number);
            // The validator lets unfinished input such as a lone "-" stand, and toInt fails on it.
            // The column then gets an empty value and not a wrong 0; typing "-5" writes first an
            // empty value, then -5.
            SetColumn(field, number ? QVariant(value) : QVariant());
        });
    }
    for (const auto &[control, column] : {std::pair{cbPurp, "PURP"}, std::pair{cbHand, "HAND"}, std::pair{cbLR, "LR"},
                                          std::pair{cbColor, "COLOR"}, std::pair{cbCostGroup, "COST_GROUP"}}) {
        QComboBox *list = control;
        const char *field = column;
        // activated reports only a choice made by the user, so clearing, filling or positioning
        // the list in code writes nothing to the row.
        connect(list, &QComboBox::activated, this, [this, list, field] { SetColumn(field, list->currentData()); });
    }
    for (const auto &[control, column] : {std::pair{edCostZkup, "COST_ZKUP"}, std::pair{edCostProd, "COST_PROD"}}) {
        vh::ui::TCurrencyEdit *edit = control;
        const char *field = column;
        connect(edit, &vh::ui::TCurrencyEdit::valueChanged, this,
                [this, edit, field] { SetColumn(field, double(edit->value())); });
    }
    connect(btSave, &QPushButton::clicked, this, [this] { RunCommand([this] { SaveClick(); }); });
    connect(btClose, &QPushButton::clicked, this, &QDialog::reject);
}

// Rebuilds a list from its lookup: the text comes from the callback, the item data from the key
// column. Clearing the list loses its selection, so LoadRow has to run afterwards to restore it.
void TAddFurFrm::FillList(QComboBox *list, vh::db::DataSet &lookup, const char *key,
                          const std::function<QString(vh::db::DataSet &)> &text)
{
    Reopen(lookup);
    list->clear();
    // The blank first entry lets the user take a choice back. It also shifts the rows by one:
    // three lookup rows give four items, with the first row at index 1.
    list->addItem(QString(), QVariant());
    for (lookup.first(); !lookup.eof(); lookup.next())
        list->addItem(text(lookup), lookup.fieldByName(QLatin1String(key)).value().toVariant());
}

void TAddFurFrm::ShowForNewRow()
{
    // LoadRow does not touch this box, so it is reset here, and only when the dialog is about to
    // appear. A call while it is already open keeps the tick, and so does moving on to the next
    // row after a save.
    if (!isVisible())
        cbShtulp->setChecked(false);
    FillList(cbPurp, FDM.FurPurps, "PURP", [](vh::db::DataSet &d) { return Text(d, "DESCR"); });
    FillList(cbColor, FDM.FurColors, "ID", [](vh::db::DataSet &d) { return Text(d, "DESCR"); });
    FillList(cbCostGroup, FDM.CGLookup, "ID", [](vh::db::DataSet &d) {
        // The three-argument arg() replaces all the markers in one pass, so a "%2" inside a
        // description is not taken for a marker.
        return QStringLiteral("%1  %2  %3").arg(Text(d, "DESCR"), Text(d, "K"), Text(d, "B"));
    });
    // Has to follow the FillList calls, because it finds the selected entries by searching the
    // filled lists.
    LoadRow();
    show();
    raise();
}

void TAddFurFrm::LoadRow()
{
    const vh::db::DataSet &ds = FDM.FurCompon;
    // Holds SetColumn off while the controls are being filled. Otherwise a change signal raised by
    // the filling would write the loaded value back into the row as if the user had entered it.
    FLoading = true;
    for (auto [edit, field] :
         {std::pair{edDescr, "DESCR"}, std::pair{edArt, "ART"}, std::pair{edL1, "L1"}, std::pair{edL2, "L2"},
          std::pair{edH1, "H1"}, std::pair{edH2, "H2"}, std::pair{edOpCnt, "OP_CNT"}})
        edit->setText(Text(ds, field));
    for (auto [list, field] : {std::pair{cbPurp, "PURP"}, std::pair{cbHand, "HAND"}, std::pair{cbLR, "LR"},
                               std::pair{cbColor, "COLOR"}, std::pair{cbCostGroup, "COST_GROUP"}}) {
        const vh::db::Field &f = ds.fieldByName(QLatin1String(field));
        // A null column shows no selection. A key missing from the list looks the same, since
        // findData returns -1 for it, but the column keeps its value until the user picks an
        // entry.
        list->setCurrentIndex(f.isNull() ? -1 : list->findData(f.value().toVariant()));
    }
    for (auto [edit, field] : {std::pair{edCostZkup, "COST_ZKUP"}, std::pair{edCostProd, "COST_PROD"}})
        edit->setValue(ds.fieldByName(QLatin1String(field)).asFloat());
    FLoading = false;
}

void TAddFurFrm::SetColumn(const char *field, const QVariant &value)
{
    // Edits made while the dataset is closed are dropped here, before any column is looked up.
    if (FLoading || !FDM.FurCompon.active())
        return;
    EditIfBrowsing(FDM.FurCompon);
    FDM.FurCompon.fieldByName(QLatin1String(field)).setValue(Value::fromVariant(value));
}

void TAddFurFrm::SaveClick()
{
    vh::db::DataSet &ds = FDM.FurCompon;
    EditIfBrowsing(ds);
    // The box has no change handler, so its state reaches the row only at this point, as "Y" or
    // "N".
    ds.fieldByName(QStringLiteral("SHTULP"))
        .setAsString(cbShtulp->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
    // A purpose the list does not know keeps the description the row has.
    const Value purpose = ds.fieldByName(QStringLiteral("PURP")).value();
    // The order of the tests matters: locate runs only for a purpose that is not null and on an
    // open lookup. On success it leaves FurPurps on the matching row, which is where the
    // description is then read.
    if (!purpose.isNull() && FDM.FurPurps.active() && FDM.FurPurps.locate(QStringLiteral("PURP"), purpose))
        ds.fieldByName(QStringLiteral("PURP_DESCR")).setAsString(Text(FDM.FurPurps, "DESCR"));
    ds.post();
    // The next row is started at once, so the dialog stays open for a series of entries. Should
    // post() throw, neither this nor LoadRow runs, and the controls keep what was typed.
    ds.append();
    LoadRow();
}

// QDialog routes accept(), reject(), Escape and the window's close button through done(), so the
// clean-up sits here once. After a save, the row cancelled is the fresh one SaveClick appended;
// the posted row stays.
void TAddFurFrm::done(int result)
{
    if (FDM.FurCompon.state() == vh::db::DataSetState::Insert)
        FDM.FurCompon.cancel();
    QDialog::done(result);
}
