/*
 * Runs the dialog that picks the milling for one end of a wooden element. Choosing a joint type
 * refills both milling lists through WoodEndLists and sets which fields are visible. That step, a
 * choice in either list and an edit of the width all end in RecalcEnd, which hands the inputs and
 * FEnd to RecalcWoodEnd and stores the answer back in FEnd. The depth and name edits only display
 * that state. FEnd changes as the user works, whichever button closes the dialog, so the caller
 * must look at the dialog's result before taking the values.
 */
#include "designer/ui/dialogs/unproj/WDImpTorzPrm.h"

#include "designer/core/CutRecord.h"
#include "designer/model/WoodLookup.h"
#include "designer/ui/dialogs/unproj/UnprojImpRules.h"
#include "designer/ui/dialogs/unproj/WoodElementPictures.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ObjectName.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using vh::ui::named;

namespace {

void FillMillings(QComboBox *box, const TIdTextList &list)
{
    box->clear();
    for (const TIdText &item : list)
        box->addItem(item.Text, item.Id);
    // Adding items to an empty combo box makes the first one current; resetting to -1 keeps it
    // from counting as a choice the user made.
    box->setCurrentIndex(-1);
}

// No choice becomes 0, the value RecalcWoodEnd takes as a missing milling.
int32_t ChosenMilling(const QComboBox *box) { return box->currentIndex() < 0 ? 0 : box->currentData().toInt(); }

} // namespace

TfmWDImpTorzPrm::TfmWDImpTorzPrm(QWidget *owner, int32_t profSys, const TMillingEntry &end, TWoodLookup &wood)
    : QDialog(owner), FWood(wood), FProfSys(profSys), FEnd{end.FrezId, end.Depth}
{
    setObjectName(QStringLiteral("fmWDImpTorzPrm"));
    setWindowTitle(QStringLiteral("Редактирование торца"));
    lbPicture = named(new QLabel(QStringLiteral("Проектируемый элемент"), this), "lbPicture");
    lbW = named(new QLabel(QStringLiteral("Ширина, мм ="), this), "lbW");
    eW = named(new QLineEdit(QStringLiteral("0"), this), "eW");
    lbOut = named(new QLabel(QStringLiteral("Противоположная"), this), "lbOut");
    cbOut = named(new QComboBox(this), "cbOut");
    lbIn = named(new QLabel(QStringLiteral("Со стороны элемента"), this), "lbIn");
    cbIn = named(new QComboBox(this), "cbIn");
    gbTorz = named(new QGroupBox(QStringLiteral("Торцевая фрезеровка"), this), "gbTorz");
    cbTp = named(new QComboBox(gbTorz), "cbTp");
    cbTp->addItems({QStringLiteral("Шип"), QStringLiteral("Проушина"), QStringLiteral("Импост"),
                    QStringLiteral("Без фрезеровок")});
    // With -1 the type reads as TWoodEndType::None, so editing the width before a type is picked
    // leaves the given end as it was.
    cbTp->setCurrentIndex(-1);
    eDepth = named(new QLineEdit(gbTorz), "eDepth");
    eDepth->setReadOnly(true);
    eFrezName = named(new QLineEdit(gbTorz), "eFrezName");
    eFrezName->setReadOnly(true);
    btApply = named(new QPushButton(QStringLiteral("Применить"), this), "btApply");
    btApply->setDefault(true);
    btCancel = named(new QPushButton(QStringLiteral("Отмена"), this), "btCancel");

    // The activated signal comes only from the user, so refilling the lists in code starts no
    // recalculation.
    connect(cbTp, &QComboBox::activated, this, &TfmWDImpTorzPrm::cbTpCloseUp);
    connect(cbIn, &QComboBox::activated, this, &TfmWDImpTorzPrm::RecalcEnd);
    connect(cbOut, &QComboBox::activated, this, &TfmWDImpTorzPrm::RecalcEnd);
    connect(eW, &QLineEdit::textChanged, this, &TfmWDImpTorzPrm::RecalcEnd);
    connect(btApply, &QPushButton::clicked, this, [this] { done(vh::ui::mrOk); });
    connect(btCancel, &QPushButton::clicked, this, [this] { done(vh::ui::mrCancel); });

    auto *group = new QFormLayout(gbTorz);
    group->addRow(QStringLiteral("Тип"), cbTp);
    group->addRow(QStringLiteral("Глубина"), eDepth);
    group->addRow(QStringLiteral("Название"), eFrezName);
    auto *fields = new QFormLayout;
    fields->addRow(lbW, eW);
    fields->addRow(lbOut, cbOut);
    fields->addRow(lbIn, cbIn);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btApply);
    buttons->addWidget(btCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lbPicture);
    auto *picture = named(new QLabel(this), "imgPicture");
    picture->setPixmap(WoodEndPicture());
    layout->addWidget(picture, 0, Qt::AlignCenter);
    layout->addLayout(fields);
    layout->addWidget(gbTorz);
    layout->addLayout(buttons);
    // The given record is shown as it is; nothing is recalculated until the user changes an input.
    ShowEnd();
}

QString TfmWDImpTorzPrm::FrezName() const { return eFrezName->text(); }

void TfmWDImpTorzPrm::cbTpCloseUp()
{
    // The cast relies on the order of the entries added in the constructor: index 0 is Pin, 3 is
    // NoMilling, and -1 is None.
    const auto type = TWoodEndType(cbTp->currentIndex());
    const TWoodEndLists lists = WoodEndLists(FWood, FProfSys, type);
    FillMillings(cbIn, lists.In);
    FillMillings(cbOut, lists.Out);
    const bool inShown = type == TWoodEndType::Pin || type == TWoodEndType::Lug || type == TWoodEndType::Impost;
    for (QWidget *widget : {static_cast<QWidget *>(lbIn), static_cast<QWidget *>(cbIn)})
        widget->setVisible(inShown);
    for (QWidget *widget : {static_cast<QWidget *>(lbOut), static_cast<QWidget *>(cbOut)})
        widget->setVisible(lists.OutShown);
    lbW->setVisible(lists.WidthShown);
    eW->setVisible(lists.WidthShown);
    // Both lists have just lost their choice, so for Pin, Lug and Impost this keeps the previous
    // end; only NoMilling can give a new one at once.
    RecalcEnd();
}

void TfmWDImpTorzPrm::RecalcEnd()
{
    eDepth->setText(QStringLiteral("0"));
    eFrezName->clear();
    // FEnd goes in as the previous value, which is what survives while the inputs are incomplete.
    FEnd = RecalcWoodEnd(FWood, FProfSys, TWoodEndType(cbTp->currentIndex()), ChosenMilling(cbIn), ChosenMilling(cbOut),
                         ReadEditNumber(eW->text()), FEnd);
    ShowEnd();
}

void TfmWDImpTorzPrm::ShowEnd()
{
    eDepth->setText(WriteEditNumber(FEnd.Depth));
    eFrezName->setText(FWood.GetFrezDescr(FEnd.FrezId));
}
