/*
 * Lets the user pick a sandwich panel by thickness and article and give its outer and inner side a
 * painting or lamination colour. Setup opens the two datasets of the hardware module if needed,
 * stands them on the given thickness and panel and restores the colour boxes. After that the tree
 * moves the qrSand record, and the name and size fields follow that record. btOKClick reads the
 * current records, boxes and pickers into the public fields and closes with OK. Until then those
 * fields hold what Setup was given, so they are a choice only after OK.
 */
#include "designer/ui/dialogs/glass/SandSelect.h"

#include "designer/hardware/FurDM.h"
#include "designer/ui/dialogs/ListGrid.h"
#include "designer/ui/dialogs/RalRenFram.h"
#include "platform/text/Numbers.h"
#include "platform/ui/DataSetGroupModel.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTreeView>

namespace {

// The colour systems of painting and of lamination.
const QString PaintSystem = QStringLiteral("RAL");
const QString LaminationSystem = QStringLiteral("REN");

// Only the leading integer of a code becomes its number; the whole text is kept beside it in
// OutColorText and InColorText.
int32_t ColorNumber(const QString &code) { return static_cast<int32_t>(vh::text::leadingInt(code)); }

} // namespace

TfmSandSelect::TfmSandSelect(TFurDM &furDM, QWidget *parent) : QDialog(parent), FFurDM(furDM)
{
    setObjectName(QStringLiteral("fmSandSelect"));
    setWindowTitle(QStringLiteral("Выбор сэндвича"));
    tvSz = NewListGrid(this, "tvSz", furDM.qrSandSz, QStringLiteral("GABAR"), QStringLiteral("Размер"));
    tvSz->setMaximumWidth(90);

    auto *sandwiches = new vh::ui::DataSetModel(&furDM.qrSand, this);
    sandwiches->setColumns({ReadOnlyColumn(QStringLiteral("ART"), QStringLiteral("Артикул")),
                            ReadOnlyColumn(QStringLiteral("COLOR"), QStringLiteral("Цвет"))});
    FSandModel = new vh::ui::DataSetGroupModel(this);
    FSandModel->setSourceModel(sandwiches);
    FSandModel->setGrouping(QStringLiteral("DESCR"), QStringLiteral("ID"));
    tvTp = new QTreeView(this);
    tvTp->setObjectName(QStringLiteral("tvTp"));
    tvTp->setModel(FSandModel);
    tvTp->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvTp->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tree rows count from 0 and records from 1, so source row 4 becomes record 5. An index with
    // no source row gives a negative number and leaves the record alone.
    connect(tvTp->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &index) {
        const int row = FSandModel->sourceRow(index);
        if (row >= 0 && FFurDM.qrSand.active())
            FFurDM.qrSand.setRecNo(row + 1);
    });
    // A model reset makes the view forget which groups were open, so they are opened again each
    // time.
    connect(FSandModel, &QAbstractItemModel::modelReset, tvTp, &QTreeView::expandAll);
    // Listening to the dataset and not to the tree also covers record moves that did not start in
    // the tree.
    connect(&furDM.qrSand, &vh::db::DataSet::currentRowChanged, this, [this] { ShowCurrentSandwich(); });

    edNameVal = new QLineEdit(this);
    edNameVal->setObjectName(QStringLiteral("edNameVal"));
    edNameVal->setReadOnly(true);
    edSzVal = new QLineEdit(this);
    edSzVal->setObjectName(QStringLiteral("edSzVal"));
    edSzVal->setReadOnly(true);

    const auto box = [this](const char *name, const QString &text) {
        auto *b = new QCheckBox(text, this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    ChOutKras = box("ChOutKras", QStringLiteral("Покраска"));
    ChOutLamin = box("ChOutLamin", QStringLiteral("Ламинация"));
    ChInKras = box("ChInKras", QStringLiteral("Покраска"));
    ChInLamin = box("ChInLamin", QStringLiteral("Ламинация"));
    OutColor = new TRAL_REN_Fram(furDM, this);
    OutColor->setObjectName(QStringLiteral("OutColor"));
    InColor = new TRAL_REN_Fram(furDM, this);
    InColor->setObjectName(QStringLiteral("InColor"));
    // A picker stays hidden until one of its side's two boxes is checked.
    OutColor->hide();
    InColor->hide();
    const std::pair<QCheckBox *, void (TfmSandSelect::*)()> handlers[] = {{ChOutKras, &TfmSandSelect::ChOutKrasClick},
                                                                          {ChOutLamin, &TfmSandSelect::ChOutLaminClick},
                                                                          {ChInKras, &TfmSandSelect::ChInKrasClick},
                                                                          {ChInLamin, &TfmSandSelect::ChInLaminClick}};
    for (const auto &[checkBox, handler] : handlers)
        connect(checkBox, &QCheckBox::toggled, this, [this, handler = handler] {
            // toggled also fires on setChecked, so without this test the boxes Setup checks would
            // run the click handlers and change the pickers while it is still filling them.
            if (!SandLoading)
                (this->*handler)();
        });

    btOK = new QPushButton(QStringLiteral("OK"), this);
    btOK->setObjectName(QStringLiteral("btOK"));
    btOK->setDefault(true);
    btCancel = new QPushButton(QStringLiteral("Отмена"), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    connect(btOK, &QPushButton::clicked, this, [this] { btOKClick(); });
    connect(btCancel, &QPushButton::clicked, this, [this] { done(vh::ui::mrCancel); });

    auto *colors = new QGroupBox(this);
    auto *colorGrid = new QGridLayout(colors);
    colorGrid->addWidget(new QLabel(QStringLiteral("Наруж"), colors), 0, 0);
    colorGrid->addWidget(ChOutKras, 0, 1);
    colorGrid->addWidget(ChOutLamin, 0, 2);
    colorGrid->addWidget(OutColor, 0, 3);
    colorGrid->addWidget(new QLabel(QStringLiteral("Внутр"), colors), 1, 0);
    colorGrid->addWidget(ChInKras, 1, 1);
    colorGrid->addWidget(ChInLamin, 1, 2);
    colorGrid->addWidget(InColor, 1, 3);
    colorGrid->setColumnStretch(3, 1);

    auto *grid = new QGridLayout(this);
    grid->addWidget(tvSz, 0, 0);
    grid->addWidget(tvTp, 0, 1, 1, 3);
    grid->addWidget(edNameVal, 1, 0, 1, 3);
    grid->addWidget(edSzVal, 1, 3);
    grid->addWidget(colors, 2, 0, 1, 4);
    grid->addWidget(btOK, 3, 2);
    grid->addWidget(btCancel, 3, 3);
    grid->setColumnStretch(1, 1);
    resize(560, 440);
}

// Boxes and pickers from an earlier call are not cleared, so this relies on a freshly made dialog.
// SandLoading is true for the whole run to keep the box handlers quiet.
void TfmSandSelect::Setup(int32_t thickness, int32_t panelId, int32_t flags, int32_t outerNo, int32_t innerNo,
                          int32_t profSys)
{
    SandLoading = true;
    SandProfSys = profSys;
    if (!FFurDM.qrSandSz.active())
        FFurDM.qrSandSz.open();
    if (!FFurDM.qrSand.active())
        FFurDM.qrSand.open();
    SandThick = thickness;
    SandId = panelId;
    SandFlags = flags;
    OutColorNo = outerNo;
    InColorNo = innerNo;
    FFurDM.qrSandSz.locate(QStringLiteral("GABAR"), thickness);
    FFurDM.qrSand.locate(QStringLiteral("ID"), panelId);
    tvTp->expandAll();
    SelectSandwichRow();
    // Called directly because a locate that ends on the record already current need not signal a
    // change.
    ShowCurrentSandwich();
    // With flags 0 the colour numbers are only stored: no box is checked and no picker shown.
    if (flags != 0) {
        // One row per side with its own flag bits. Flags 9, for example, is 1 + 8: the outer side
        // painted, the inner side laminated.
        const struct {
            int32_t Number;
            int32_t PaintFlag, LaminFlag;
            QString *Text;
            QCheckBox *Paint, *Lamin;
            TRAL_REN_Fram *Picker;
        } sides[] = {{outerNo, 1, 4, &OutColorText, ChOutKras, ChOutLamin, OutColor},
                     {innerNo, 2, 8, &InColorText, ChInKras, ChInLamin, InColor}};
        for (const auto &side : sides) {
            // A side without a colour number is left unchecked even if its flag is set.
            if (side.Number == 0)
                continue;
            *side.Text = QString::number(side.Number);
            // Painting is tested first, so it wins if both bits of a side are set.
            if (flags & side.PaintFlag) {
                side.Paint->setChecked(true);
                side.Picker->SelectColor(PaintSystem, *side.Text);
            } else if (flags & side.LaminFlag) {
                side.Lamin->setChecked(true);
                side.Picker->SelectColor(LaminationSystem, *side.Text);
            }
            // The handlers that normally show the picker are held back by SandLoading, so its
            // visibility is set here.
            side.Picker->setVisible(side.Paint->isChecked() || side.Lamin->isChecked());
        }
    }
    SandLoading = false;
}

// Fills the result fields from the current records and the pickers. SandFlags, not the colour
// numbers, tells whether a side is coloured, since the numbers are read from the pickers whatever
// the boxes say.
void TfmSandSelect::btOKClick()
{
    SandThick = FFurDM.qrSandSz.fieldByName(QStringLiteral("GABAR")).asInteger();
    SandId = FFurDM.qrSand.fieldByName(QStringLiteral("ID")).asInteger();
    // The thickness goes in brackets after the name: a panel named "Panel" of 24 gives "Panel
    // (24)".
    SandDescr = FFurDM.qrSand.fieldByName(QStringLiteral("NAME")).asString() + QStringLiteral(" (") +
                QString::number(SandThick) + QLatin1Char(')');
    SandFlags = 0;
    OutColorText = OutColor->GetColor();
    InColorText = InColor->GetColor();
    // Each code is closed by its own "@", an empty one too, so the position tells the side:
    // "7016@9003@" for both sides, "@9003@" for the inner one alone.
    SandColors = OutColorText + QLatin1Char('@') + InColorText + QLatin1Char('@');
    OutColorNo = ColorNumber(OutColorText);
    InColorNo = ColorNumber(InColorText);
    // A checked box counts only with a colour picked. Outer painting with inner lamination adds up
    // to 1 + 8 = 9; the same boxes with no inner colour give 1.
    if (!OutColorText.isEmpty()) {
        if (ChOutKras->isChecked())
            SandFlags += 1;
        else if (ChOutLamin->isChecked())
            SandFlags += 4;
    }
    if (!InColorText.isEmpty()) {
        if (ChInKras->isChecked())
            SandFlags += 2;
        else if (ChInLamin->isChecked())
            SandFlags += 8;
    }
    // The codes join the description only when a side has a flag, as in "Panel (24) (7016@9003@)".
    if (SandFlags != 0)
        SandDescr += QStringLiteral(" (") + SandColors + QLatin1Char(')');
    done(vh::ui::mrOk);
}

void TfmSandSelect::ColorBoxChecked(QCheckBox *box, QCheckBox *other, TRAL_REN_Fram *picker, const QString &system,
                                    const QString &code)
{
    // This branch also runs nested: clearing the other box below fires its toggled signal, and its
    // handler comes here with the roles swapped. The picker then stays visible because the newly
    // checked box is already on.
    if (!box->isChecked()) {
        picker->setVisible(other->isChecked());
        return;
    }
    picker->show();
    // Keeps painting and lamination exclusive on a side. Both boxes may be clear, which is why
    // they are check boxes and not radio buttons.
    other->setChecked(false);
    // The code stays shown when the system has it.
    picker->SetColor(code);
    picker->SetColorSystem(system, code);
}

void TfmSandSelect::ChOutKrasClick()
{
    ColorBoxChecked(ChOutKras, ChOutLamin, OutColor, PaintSystem, OutColor->GetColor());
}

void TfmSandSelect::ChOutLaminClick()
{
    ColorBoxChecked(ChOutLamin, ChOutKras, OutColor, LaminationSystem, OutColor->GetColor());
}

// The inner side starts from the outer side's colour when there is one, replacing its own; only
// without an outer colour does it keep what its picker holds. ChInLaminClick follows the same
// rule.
void TfmSandSelect::ChInKrasClick()
{
    const QString outer = OutColor->GetColor();
    ColorBoxChecked(ChInKras, ChInLamin, InColor, PaintSystem, outer.isEmpty() ? InColor->GetColor() : outer);
}

void TfmSandSelect::ChInLaminClick()
{
    const QString outer = OutColor->GetColor();
    ColorBoxChecked(ChInLamin, ChInKras, InColor, LaminationSystem, outer.isEmpty() ? InColor->GetColor() : outer);
}

// Both fields are emptied when the dataset is closed or has no rows, so no earlier panel stays on
// show.
void TfmSandSelect::ShowCurrentSandwich()
{
    vh::db::QueryDataSet &sand = FFurDM.qrSand;
    const bool any = sand.active() && !sand.isEmpty();
    edNameVal->setText(any ? sand.fieldByName(QStringLiteral("NAME")).asString() : QString());
    edSzVal->setText(any ? sand.fieldByName(QStringLiteral("GABAR")).asString() : QString());
}

// Finds the tree row of the current record by walking the groups and comparing source rows, the
// reverse of the selection handler: record 5 is looked for as source row 4. If no row matches, the
// tree keeps its current index.
void TfmSandSelect::SelectSandwichRow()
{
    if (!FFurDM.qrSand.active() || FFurDM.qrSand.isEmpty())
        return;
    const int target = FFurDM.qrSand.recNo() - 1;
    for (int group = 0; group < FSandModel->rowCount(); ++group) {
        const QModelIndex parent = FSandModel->index(group, 0);
        for (int row = 0; row < FSandModel->rowCount(parent); ++row) {
            const QModelIndex index = FSandModel->index(row, 0, parent);
            if (FSandModel->sourceRow(index) == target) {
                // This fires the selection handler, which sets the record number that is already
                // current.
                tvTp->setCurrentIndex(index);
                return;
            }
        }
    }
}
