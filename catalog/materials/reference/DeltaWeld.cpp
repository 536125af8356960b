/*
 * Two linked lists, groups above and angle ranges below, are shown read-only, and changes go
 * through the edits and buttons beside them. Moving to another group fires afterScroll, which
 * reads the ranges again for that group's ID. A double click copies the current row into the
 * edits, and the buttons check the edits and run one statement inside RunCatalogWrite. Lists are
 * read through TrR and written through TrW, so each successful write is followed by a fresh read
 * of the list it changed.
 */
#include "catalog/materials/reference/DeltaWeld.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/data/CatalogRoutines.h"
#include "catalog/editing/CatalogWrite.h"
#include "catalog/editing/DataCell.h"
#include "catalog/editing/GridColumn.h"
#include "catalog/editing/GridTools.h"
#include "designer/data/DataSetSetup.h"
#include "platform/db/Statement.h"
#include "platform/ui/MessageBox.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using vh::db::Value;

namespace {

const QString Incomplete = QStringLiteral("Данные заполнены не полностью.");

// Switching off the edit triggers keeps a double click from opening a cell editor, which leaves it
// free to copy the row into the edits.
QTableView *ReadOnlyGrid(const char *name, vh::db::DataSet &ds, std::vector<vh::ui::DataSetColumn> columns,
                         QObject *owner)
{
    QTableView *grid = DataSetGrid(name, ds, std::move(columns), owner);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return grid;
}

// The five buttons of a half's tool bar.
void AddBar(QVBoxLayout *layout, QWidget *parent, const char *prefix, std::initializer_list<QToolButton **> buttons)
{
    // Both arrays are matched by position with the caller's list: the third button gets "Изменить"
    // and, with the prefix btGrp, the object name btGrpUpd. The index is not checked, so a list
    // may hold at most five entries, in this order.
    static const char *const texts[] = {"Обновить", "Добавить", "Изменить", "Удалить", "Очистить поля"};
    static const char *const names[] = {"Refresh", "Add", "Upd", "Del", "Clear"};
    auto *bar = new QHBoxLayout;
    int i = 0;
    // The list holds addresses of the dialog's own button members, so this loop is what fills
    // them. The constructor must call AddBar before it connects any of them.
    for (QToolButton **button : buttons) {
        *button = new QToolButton(parent);
        (*button)->setObjectName(QLatin1String(prefix) + QLatin1String(names[i]));
        (*button)->setText(QString::fromUtf8(texts[i]));
        bar->addWidget(*button);
        ++i;
    }
    bar->addStretch();
    layout->addLayout(bar);
}

// An angle edit's number; 0 when it holds none.
int Angle(const QLineEdit *edit)
{
    // Blank text, or a number too large for int, gives 0 just as a typed 0 does. A caller that
    // must tell blank from zero has to look at the text itself.
    bool ok = false;
    const int value = edit->text().trimmed().toInt(&ok);
    return ok ? value : 0;
}

} // namespace

TfmDeltaWeld::TfmDeltaWeld(TDM &dm, QWidget *parent) : QDialog(parent), FDM(dm)
{
    setObjectName(QStringLiteral("fmDeltaWeld"));
    setWindowTitle(QStringLiteral("Припуски на сварное соединение"));
    SetUpQuery(Groups, dm.TrR, QStringLiteral("select ID, DESCR from DELTA_WELD_GRP order by ID"));
    SetUpQuery(Ranges, dm.TrR,
               QStringLiteral("select ID, GRP_ID, ANGLE_BEG, ANGLE_END, DELTA from DELTA_WELD\n"
                              "where GRP_ID = :GRP_ID order by ANGLE_BEG, ID"));
    Groups.setParent(this);
    Ranges.setParent(this);

    auto *upper = new QGroupBox(QStringLiteral("Группы припусков"), this);
    auto *upperBox = new QVBoxLayout(upper);
    tvGroups = ReadOnlyGrid("tvGroups", Groups, {GridColumn("ID", "ID"), GridColumn("DESCR", "Наименование")}, upper);
    upperBox->addWidget(tvGroups);
    AddBar(upperBox, upper, "btGrp", {&btGrpRefresh, &btGrpAdd, &btGrpUpd, &btGrpDel, &btGrpClear});
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("Наименование"), upper));
    edName = new QLineEdit(upper);
    edName->setObjectName(QStringLiteral("edName"));
    edName->setMaxLength(256);
    nameRow->addWidget(edName);
    upperBox->addLayout(nameRow);

    auto *lower = new QGroupBox(QStringLiteral("Припуски для различных углов"), this);
    auto *lowerBox = new QVBoxLayout(lower);
    tvRanges = ReadOnlyGrid("tvRanges", Ranges,
                            {GridColumn("ANGLE_BEG", "Угол начальный"), GridColumn("ANGLE_END", "Угол конечный"),
                             FormattedColumn("DELTA", "Припуск", "0.00")},
                            lower);
    lowerBox->addWidget(tvRanges);
    AddBar(lowerBox, lower, "btRng", {&btRngRefresh, &btRngAdd, &btRngUpd, &btRngDel, &btRngClear});
    // The validators let only digits through, so no sign can be typed, and the allowance may have
    // one separator, point or comma: "12", "12,5" and ".5" pass, "-1" does not. Empty text also
    // matches, which is why WriteRange tests for it.
    const auto edit = [lower](const char *name, const QString &pattern) {
        auto *e = new QLineEdit(lower);
        e->setObjectName(QLatin1String(name));
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), e));
        return e;
    };
    edBeg = edit("edBeg", QStringLiteral("\\d*"));
    edEnd = edit("edEnd", QStringLiteral("\\d*"));
    edDelta = edit("edDelta", QStringLiteral("\\d*([.,]\\d*)?"));
    auto *rangeRow = new QHBoxLayout;
    rangeRow->addWidget(new QLabel(QStringLiteral("Диапазон углов"), lower));
    rangeRow->addWidget(edBeg);
    rangeRow->addWidget(new QLabel(QStringLiteral("-"), lower));
    rangeRow->addWidget(edEnd);
    rangeRow->addWidget(new QLabel(QStringLiteral("Припуск"), lower));
    rangeRow->addWidget(edDelta);
    lowerBox->addLayout(rangeRow);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(upper);
    layout->addWidget(lower);

    const auto on = [this](QToolButton *button, void (TfmDeltaWeld::*handler)()) {
        connect(button, &QToolButton::clicked, this, handler);
    };
    on(btGrpRefresh, &TfmDeltaWeld::btGrpRefreshClick);
    on(btGrpAdd, &TfmDeltaWeld::btGrpAddClick);
    on(btGrpUpd, &TfmDeltaWeld::btGrpUpdClick);
    on(btGrpDel, &TfmDeltaWeld::btGrpDelClick);
    on(btRngRefresh, &TfmDeltaWeld::btRngRefreshClick);
    on(btRngAdd, &TfmDeltaWeld::btRngAddClick);
    on(btRngUpd, &TfmDeltaWeld::btRngUpdClick);
    on(btRngDel, &TfmDeltaWeld::btRngDelClick);
    // The clear buttons empty the edits only; no row is touched.
    connect(btGrpClear, &QToolButton::clicked, edName, &QLineEdit::clear);
    connect(btRngClear, &QToolButton::clicked, this, [this] {
        for (QLineEdit *e : {edBeg, edEnd, edDelta})
            e->clear();
    });
    OnDataCellDoubleClick(*tvGroups, [this] { GroupsDblClick(); });
    OnDataCellDoubleClick(*tvRanges, [this] { RangesDblClick(); });
    // This is set before the first read below, so the ranges follow the current group from the
    // start.
    Groups.afterScroll = [this](vh::db::DataSet &) { ReadRanges(); };
    btGrpRefreshClick();
}

// The grids go before their lists; the main window's menu is built from the groups re-read.
TfmDeltaWeld::~TfmDeltaWeld()
{
    // Left to Qt, the grids would be deleted as child widgets in the base class destructor, after
    // the member lists they show are already gone.
    delete tvGroups;
    delete tvRanges;
    // Ranges is declared after Groups and so is destroyed first. Without this line, a scroll
    // raised while Groups is torn down would call ReadRanges on a destroyed list.
    Groups.afterScroll = nullptr;
    FDM.qrDWGrp.close();
    FDM.FillDeltaWeldMenu();
}

void TfmDeltaWeld::btGrpRefreshClick()
{
    // The ranges are read outright here, so they match the current group whether or not reopening
    // raises a scroll.
    Reopen(Groups);
    ReadRanges();
}

void TfmDeltaWeld::btRngRefreshClick() { ReadRanges(); }

void TfmDeltaWeld::ReadRanges() { ReopenWith(Ranges, QStringLiteral("GRP_ID"), CurrentId(Groups)); }

// The edit does not remember which row its text came from: the change button writes to whichever
// group is current when it is pressed.
void TfmDeltaWeld::GroupsDblClick() { edName->setText(Groups.fieldByName(QStringLiteral("DESCR")).asString()); }

void TfmDeltaWeld::RangesDblClick()
{
    edBeg->setText(QString::number(Ranges.fieldByName(QStringLiteral("ANGLE_BEG")).asInteger()));
    edEnd->setText(QString::number(Ranges.fieldByName(QStringLiteral("ANGLE_END")).asInteger()));
    // The allowance leaves through FloatToLocalText2 and comes back through LocalTextToFloat in
    // WriteRange, so the two must agree on the decimal sign.
    edDelta->setText(FloatToLocalText2(Ranges.fieldByName(QStringLiteral("DELTA")).asFloat()));
}

// One routine serves both buttons: change true updates the current group, false inserts a new one.
// A name of blanks only counts as empty and is refused with a message, while a change with no
// group in the list does nothing.
void TfmDeltaWeld::WriteGroup(bool change)
{
    const QString name = edName->text().trimmed();
    if (name.isEmpty()) {
        AppMessageBox(Incomplete, vh::ui::MbOk | vh::ui::MbIconError);
        return;
    }
    if (change && Groups.isEmpty())
        return;
    const int32_t id = CurrentId(Groups);
    const bool written = RunCatalogWrite(FDM, [&] {
        // The insert gives DESCR alone and leaves the new ID to the database, so the ID parameter
        // exists, and is set, only for the update.
        vh::db::Statement st(FDM.TrW, change ? QStringLiteral("update DELTA_WELD_GRP set DESCR = :DESCR where ID = :ID")
                                             : QStringLiteral("insert into DELTA_WELD_GRP (DESCR) values (:DESCR)"));
        st.setParam(QStringLiteral("DESCR"), name);
        if (change)
            st.setParam(QStringLiteral("ID"), id);
        st.execute();
    });
    // After a failed write the typed name stays in the edit, so it can be corrected and sent
    // again.
    if (!written)
        return;
    edName->clear();
    btGrpRefreshClick();
}

// The statement names the group row only; what becomes of its ranges is left to the database.
void TfmDeltaWeld::btGrpDelClick()
{
    if (Groups.isEmpty())
        return;
    const int32_t id = CurrentId(Groups);
    if (RunCatalogWrite(FDM, [&] {
            vh::db::Statement st(FDM.TrW, QStringLiteral("delete from DELTA_WELD_GRP where ID = :ID"));
            st.setParam(QStringLiteral("ID"), id);
            st.execute();
        }))
        btGrpRefreshClick();
}

void TfmDeltaWeld::WriteRange(bool change)
{
    if (Groups.isEmpty())
        return;
    const double delta = LocalTextToFloat(edDelta->text());
    const int begin = Angle(edBeg);
    const int end = Angle(edEnd);
    // The blank tests are needed because Angle turns blank into 0: an empty start with an end of
    // 90 would otherwise pass as 0 to 90. The start must be strictly below the end, so 45 and 90
    // pass, while 90 and 90 or 90 and 45 are refused.
    if (edDelta->text().trimmed().isEmpty() || edBeg->text().trimmed().isEmpty() ||
        edEnd->text().trimmed().isEmpty() || begin >= end) {
        AppMessageBox(Incomplete, vh::ui::MbOk | vh::ui::MbIconError);
        return;
    }
    if (change && Ranges.isEmpty())
        return;
    const int32_t group = CurrentId(Groups);
    const int32_t id = CurrentId(Ranges);
    const bool written = RunCatalogWrite(FDM, [&] {
        vh::db::Statement st(
            FDM.TrW, change ? QStringLiteral("update DELTA_WELD set ANGLE_BEG = :BEG, ANGLE_END = :END_, DELTA = :DELTA\n"
                                             "where ID = :ID")
                            : QStringLiteral("insert into DELTA_WELD (GRP_ID, ANGLE_BEG, ANGLE_END, DELTA)\n"
                                             "values (:GRP_ID, :BEG, :END_, :DELTA)"));
        st.setParam(QStringLiteral("BEG"), begin);
        st.setParam(QStringLiteral("END_"), end);
        st.setParam(QStringLiteral("DELTA"), delta);
        // Three parameters are common to both statements and the fourth differs: an update finds
        // its row by ID and leaves GRP_ID alone, so a range stays in its group, while an insert
        // ties the new range to the current group.
        st.setParam(change ? QStringLiteral("ID") : QStringLiteral("GRP_ID"), change ? id : group);
        st.execute();
    });
    if (!written)
        return;
    for (QLineEdit *e : {edBeg, edEnd, edDelta})
        e->clear();
    // Only the ranges are read again, so the current group does not move.
    ReadRanges();
}

void TfmDeltaWeld::btRngDelClick()
{
    if (Ranges.isEmpty())
        return;
    const int32_t id = CurrentId(Ranges);
    if (RunCatalogWrite(FDM, [&] {
            vh::db::Statement st(FDM.TrW, QStringLiteral("delete from DELTA_WELD where ID = :ID"));
            st.setParam(QStringLiteral("ID"), id);
            st.execute();
        }))
        ReadRanges();
}
