/*
 * Runs the dialog where a connector is put together from profile rows and placed against its
 * dimension line. The rows of SInfo are the data: column 1 carries both the count and the profile
 * record, and a row without a record counts as empty. Each change of the rows recomputes FAllWidth
 * first and then passes a new left and right shift to ShowShifts, which stores them and refreshes
 * the display. Prepare or LoadPieces sets the normal, the later call winning, and GetPieces turns
 * rows, shifts and normal back into pieces with an offset.
 */
#include "designer/ui/design/block/SoedAlignFrm.h"
#include "designer/ui/design/block/SoedCntFrm.h"

#include "designer/core/ProfileRecord.h"
#include "designer/data/OVBase.h"
#include "designer/geometry/Lines.h"
#include "designer/model/price/WorkQuantity.h"
#include "designer/ui/dialogs/CompatGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <algorithm>

namespace {

// Widths, shifts and offsets are held within 10^9 mm, so that the difference of any two stays an
// int32 whatever the reference data or the editors hold.
constexpr int32_t MaxMm = 1000000000;

// Truncated toward zero into the range above.
int32_t ClampedMm(double value) { return std::clamp(WholeQuantity(value), -MaxMm, MaxMm); }

// A spin box starts with the range 0 to 99, which would cut off both negative and ordinary shifts.
QSpinBox *NewShiftEditor(QWidget *parent, const QString &name)
{
    auto *editor = new QSpinBox(parent);
    editor->setObjectName(name);
    editor->setRange(-MaxMm, MaxMm);
    return editor;
}

// The boxes are not exclusive by themselves; AlignClick unticks the other two.
QCheckBox *NewAlignBox(QWidget *parent, const QString &name, const QString &caption)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

} // namespace

TSoedAlignFrm::TSoedAlignFrm(TOVBase &base, QWidget *parent) : QDialog(parent), FBase(base)
{
    setObjectName(QStringLiteral("SoedAlignFrm"));
    setWindowTitle(QStringLiteral("Выбор соединителя/доборника"));
    CompatGrid = new TCompatGrid(base, this);
    gdSoed = CompatGrid->Grid;
    cbAllColors = CompatGrid->CheckBox1;
    cbBaseColors = CompatGrid->CheckBox2;
    connect(gdSoed, &QTableView::doubleClicked, this, [this] { tvSoedDblClick(); });

    // The table starts with one blank row, which AppendRow fills before it inserts any.
    SInfo = new QTableWidget(1, 2, this);
    SInfo->setObjectName(QStringLiteral("SInfo"));
    SInfo->horizontalHeader()->hide();
    SInfo->verticalHeader()->hide();
    SInfo->setColumnWidth(0, 300);
    SInfo->setColumnWidth(1, 40);
    SInfo->setSelectionBehavior(QAbstractItemView::SelectRows);
    SInfo->setSelectionMode(QAbstractItemView::SingleSelection);
    // Counts are changed only through the menu, so that the total and the shifts follow.
    SInfo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SInfo->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(SInfo, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) { SInfoContextMenu(pos); });
    DelMenu = new QMenu(this);
    DelMenu->setObjectName(QStringLiteral("DelMenu"));
    N1 = DelMenu->addAction(QStringLiteral("Редактировать"));
    N1->setObjectName(QStringLiteral("N1"));
    N2 = DelMenu->addAction(QStringLiteral("Удалить"));
    N2->setObjectName(QStringLiteral("N2"));
    connect(N1, &QAction::triggered, this, [this] { N1Click(); });
    connect(N2, &QAction::triggered, this, [this] { N2Click(); });

    LeftShift = NewShiftEditor(this, QStringLiteral("LeftShift"));
    RightShift = NewShiftEditor(this, QStringLiteral("RightShift"));
    connect(LeftShift, &QSpinBox::valueChanged, this, [this] { LeftShiftChange(); });
    connect(RightShift, &QSpinBox::valueChanged, this, [this] { RightShiftChange(); });
    AllWidthT = new QLabel(QStringLiteral("0"), this);
    AllWidthT->setObjectName(QStringLiteral("AllWidthT"));
    Lefted = NewAlignBox(this, QStringLiteral("Lefted"), QStringLiteral("все влево/ вверх"));
    Centered = NewAlignBox(this, QStringLiteral("Centered"), QStringLiteral("по центру"));
    Righted = NewAlignBox(this, QStringLiteral("Righted"), QStringLiteral("все вправо/ вниз"));
    // Ticked before the signals are connected, so AlignClick does not run during construction.
    Centered->setChecked(true);
    // The lambdas read FAllWidth when a box is toggled, so they use the current total.
    connect(Lefted, &QCheckBox::toggled, this, [this] { AlignClick(Lefted, FAllWidth, 0); });
    connect(Centered, &QCheckBox::toggled, this, [this] { AlignClick(Centered, FAllWidth / 2, FAllWidth / 2); });
    connect(Righted, &QCheckBox::toggled, this, [this] { AlignClick(Righted, 0, FAllWidth); });

    btOK = new QPushButton(QStringLiteral("OK"), this);
    btOK->setObjectName(QStringLiteral("btOK"));
    btCancel = new QPushButton(QStringLiteral("Отмена"), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    connect(btOK, &QPushButton::clicked, this, [this] { btOKClick(); });
    connect(btCancel, &QPushButton::clicked, this, [this] { done(vh::ui::mrCancel); });

    auto *layout = new QGridLayout(this);
    layout->addWidget(CompatGrid, 0, 0, 1, 4);
    layout->addWidget(SInfo, 1, 0, 1, 4);
    layout->addWidget(new QLabel(QStringLiteral("Положение относительно размерной линии:"), this), 2, 0, 1, 4);
    layout->addWidget(new QLabel(QStringLiteral("Влево/вверх"), this), 3, 0);
    layout->addWidget(LeftShift, 3, 1);
    layout->addWidget(new QLabel(QStringLiteral("Вправо/вниз"), this), 3, 2);
    layout->addWidget(RightShift, 3, 3);
    layout->addWidget(new QLabel(QStringLiteral("Ширина"), this), 4, 0);
    layout->addWidget(AllWidthT, 4, 1);
    layout->addWidget(Lefted, 5, 0);
    layout->addWidget(Centered, 5, 1);
    layout->addWidget(Righted, 5, 2);
    layout->addWidget(btOK, 6, 2);
    layout->addWidget(btCancel, 6, 3);
}

bool TSoedAlignFrm::Prepare(int32_t profSys, int32_t colorId, int32_t compatId, TGeoPoint a, TGeoPoint b)
{
    // The compatible-profile list keeps the ids for its colour filters.
    const TGeoLine line = LineByPoints(a, b);
    FNormal = {line.A, line.B};
    CompatGrid->SetParams(profSys, SoedProfType, SoedWinType, colorId, compatId);
    return CompatGrid->Open(colorId, true);
}

// The pieces go after any rows already in the table. Only the id and the width are put into each
// record, which is all the dialog reads back from it. For a total of 50 and an offset of 10 the
// left shift is 25 - 10 = 15 and the right one 35; GetPieces then returns 25 - 15 = 10 again.
void TSoedAlignFrm::LoadPieces(const std::vector<TDescrSoedBlock> &pieces, double offset, TGeoPoint normal)
{
    for (const TDescrSoedBlock &piece : pieces) {
        TProfileRecord record;
        record.ID = piece.ProfId;
        record.GABAR = piece.Width;
        AppendRow(record, piece.Descr, piece.Count);
    }
    FAllWidth = TotalWidth();
    FNormal = normal;
    const int32_t left = ClampedMm(FAllWidth / 2 - ClampedMm(offset));
    ShowShifts(left, FAllWidth - left, true);
}

std::vector<TDescrSoedBlock> TSoedAlignFrm::GetPieces(TGeoPoint &offsetDir, double &offset) const
{
    std::vector<TDescrSoedBlock> pieces;
    for (int row = 0; row < SInfo->rowCount(); ++row) {
        TProfileRecord record;
        if (!RowRecord(row, record))
            continue;
        TDescrSoedBlock piece;
        piece.Descr = SInfo->item(row, 0)->text();
        piece.ProfId = record.ID;
        piece.Width = record.GABAR;
        piece.Count = SInfo->item(row, 1)->text().toInt();
        pieces.push_back(piece);
    }
    if (pieces.empty())
        return pieces;
    // Equal shifts mean centred, even for an odd total: 51 is shown as 25 and 25.
    if (FLeftShift == FRightShift) {
        offset = 0;
        offsetDir = {0, 0};
        return pieces;
    }
    // All to the left with a total of 50 stores a left shift of 50, giving 25 - 50 = -25; all to
    // the right gives 25.
    offset = FAllWidth / 2 - FLeftShift;
    if (UnitVecsParallel(FNormal, {1, 0}))
        offsetDir = {1, 0};
    else if (UnitVecsParallel(FNormal, {0, 1}))
        offsetDir = {0, 1};
    else
        offsetDir = {0, 0};
    return pieces;
}

void TSoedAlignFrm::tvSoedDblClick()
{
    if (gdSoed->selectionModel()->selectedRows().size() != 1 || FBase.LocCompat.isEmpty())
        return;
    TProfileRecord record;
    FBase.GetProfileParamsShort(record);
    const std::optional<int32_t> count = AskCount(record.GABAR);
    if (!count)
        return;
    // The new row is not in the table yet, so its width is added by hand. With 60 there and two
    // profiles of 30 added, the total is 120 and the shifts are 60 and 60; an earlier shift is
    // lost.
    FAllWidth = ClampedMm(TotalWidth() + *count * record.GABAR);
    TProfileRecord cached;
    AppendRow(record, FBase.GetProfDescr(record.ID, cached), *count);
    ShowShifts(FAllWidth / 2, FAllWidth / 2, true);
}

void TSoedAlignFrm::SInfoContextMenu(const QPoint &pos)
{
    // The menu opens without waiting for a choice, so the row is kept for N1Click and N2Click.
    // Below the last row it is -1 and no menu appears.
    FRow = SInfo->rowAt(pos.y());
    if (FRow >= 0)
        DelMenu->popup(SInfo->viewport()->mapToGlobal(pos));
}

void TSoedAlignFrm::N1Click()
{
    TProfileRecord record;
    if (FRow < 0 || FRow >= SInfo->rowCount() || !RowRecord(FRow, record))
        return;
    const std::optional<int32_t> count = AskCount(record.GABAR);
    if (!count)
        return;
    // The edited row still shows its old count, so it is skipped and added with the new one: 60 in
    // the other rows and three of 30 make 150.
    FAllWidth = ClampedMm(TotalWidth(FRow) + *count * record.GABAR);
    TProfileRecord cached;
    SInfo->item(FRow, 0)->setText(FBase.GetProfDescr(record.ID, cached));
    SInfo->item(FRow, 1)->setText(QString::number(*count));
    ShowShifts(FAllWidth / 2, FAllWidth / 2, true);
}

void TSoedAlignFrm::N2Click()
{
    if (FRow < 0 || FRow >= SInfo->rowCount())
        return;
    // The last row is blanked rather than removed, since AppendRow expects a first row to exist.
    // Both cells go together, as readers of a row with a record also take its description.
    if (SInfo->rowCount() == 1) {
        SInfo->setItem(0, 0, nullptr);
        SInfo->setItem(0, 1, nullptr);
    } else {
        SInfo->removeRow(FRow);
    }
    // After a removal the index could point at a different row, so it is forgotten.
    FRow = -1;
    FAllWidth = TotalWidth();
    ShowShifts(FAllWidth / 2, FAllWidth / 2, true);
}

// Keeps the two shifts adding up to the total: with 50, typing 20 on the left puts 30 on the
// right. FGuard stops the right editor's own signal from writing back.
void TSoedAlignFrm::LeftShiftChange()
{
    if (FGuard)
        return;
    FGuard = true;
    RightShift->setValue(FAllWidth - LeftShift->value());
    // Read back from the editors, because the spin box may have clamped the computed value to its
    // range.
    ShowShifts(LeftShift->value(), RightShift->value(), false);
    FGuard = false;
}

void TSoedAlignFrm::RightShiftChange()
{
    if (FGuard)
        return;
    FGuard = true;
    // The mirror of LeftShiftChange: the left shift takes what the right one leaves of the total.
    LeftShift->setValue(FAllWidth - RightShift->value());
    ShowShifts(LeftShift->value(), RightShift->value(), false);
    FGuard = false;
}

void TSoedAlignFrm::AlignClick(QCheckBox *box, int32_t left, int32_t right)
{
    // Unticking the other boxes below toggles them and leads back here; this return ends those
    // calls. Unticking a box by hand likewise leaves the shifts alone.
    if (!box->isChecked())
        return;
    for (QCheckBox *other : {Lefted, Centered, Righted})
        if (other != box)
            other->setChecked(false);
    ShowShifts(left, right, true);
}

// OK with no filled row closes as a cancel, so a caller that sees mrOk gets at least one piece.
void TSoedAlignFrm::btOKClick()
{
    TProfileRecord record;
    bool any = false;
    for (int row = 0; row < SInfo->rowCount() && !any; ++row)
        any = RowRecord(row, record);
    done(any ? vh::ui::mrOk : vh::ui::mrCancel);
}

// On false the record passed in is left untouched.
bool TSoedAlignFrm::RowRecord(int row, TProfileRecord &record) const
{
    const QTableWidgetItem *item = SInfo->item(row, 1);
    if (!item || !item->data(Qt::UserRole).canConvert<TProfileRecord>())
        return false;
    record = item->data(Qt::UserRole).value<TProfileRecord>();
    return true;
}

int32_t TSoedAlignFrm::TotalWidth(int skipRow) const
{
    int32_t total = 0;
    for (int row = 0; row < SInfo->rowCount(); ++row) {
        TProfileRecord record;
        // The total is clamped at every row, so no partial sum leaves the permitted range.
        if (row != skipRow && RowRecord(row, record))
            total = ClampedMm(total + SInfo->item(row, 1)->text().toInt() * record.GABAR);
    }
    return total;
}

void TSoedAlignFrm::AppendRow(const TProfileRecord &record, const QString &descr, int32_t count)
{
    TProfileRecord first;
    int row = 0;
    // Testing the first row matters only when it is the sole one: it is either the blank row to
    // fill or a real piece to append after.
    if (SInfo->rowCount() > 1 || RowRecord(0, first)) {
        row = SInfo->rowCount();
        SInfo->insertRow(row);
    }
    SInfo->setItem(row, 0, new QTableWidgetItem(descr));
    auto *countItem = new QTableWidgetItem(QString::number(count));
    // The record travels with the count cell, so removing the row drops both.
    countItem->setData(Qt::UserRole, QVariant::fromValue(record));
    SInfo->setItem(row, 1, countItem);
}

std::optional<int32_t> TSoedAlignFrm::AskCount(double width)
{
    TSoedCntFrm form(this);
    form.Prepare(ClampedMm(width));
    if (vh::ui::showModal(&form) != vh::ui::mrOk)
        return std::nullopt;
    return form.Count();
}

// Stores the shifts that GetPieces reads. The shift handlers pass false because the editors
// already hold the values.
void TSoedAlignFrm::ShowShifts(int32_t left, int32_t right, bool updateEditors)
{
    FLeftShift = left;
    FRightShift = right;
    AllWidthT->setText(QString::number(FAllWidth));
    if (!updateEditors)
        return;
    // Without the blockers each setValue would run the handler that recomputes the other side: for
    // a total of 51, shifts of 25 and 25 would end as 26 and 25 and no longer count as centred.
    const QSignalBlocker quietLeft(LeftShift);
    const QSignalBlocker quietRight(RightShift);
    LeftShift->setValue(left);
    RightShift->setValue(right);
}
