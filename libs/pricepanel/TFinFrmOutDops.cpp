/*
 * Builds the grid of additional items and keeps it filled. The items lie in the dataset DopInf; a
 * flat model reads it, a grouping model arranges its rows into groups with sums, and the tree and
 * the footer label show the result. SetDataSet touches the dataset alone: the change reaches the
 * grid through both models, whose signals reopen the groups and rewrite the footer. The currency
 * format goes to both models, so makeDopControls has to run before it is set.
 */
#include "libs/pricepanel/TFinFrmOut.h"

#include "platform/binary/BinaryIO.h"
#include "platform/dataset/MemDataSet.h"
#include "platform/ui/DataSetGroupModel.h"

#include <QColor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QTreeView>
#include <QVBoxLayout>

// The additional-items group: the panel's copy of the designer's items, grouped in the grid.
namespace vh::pricepanel {
namespace {

using vh::db::FieldType;

// Cells whose text does not fit show it whole as a hint.
class CutTextHints : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // A text counts as cut when it is wider than the cell less 6 pixels: in a cell of 100 pixels a
    // text of 95 gets the hint and one of 94 does not.
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override
    {
        if (event->type() != QEvent::ToolTip)
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        const QString text = index.data().toString();
        if (option.fontMetrics.horizontalAdvance(text) > option.rect.width() - 6)
            QToolTip::showText(event->globalPos(), text, view);
        else
            QToolTip::hideText();
        // True tells the view that the tool tip is dealt with, even when the old hint was just
        // hidden.
        return true;
    }
};

// The money column of the grid, the one its currency format applies to.
const QString MoneyField = QStringLiteral("COST_PROD");

} // namespace

void TFinFrmOut::makeDopControls(QVBoxLayout *content)
{
    auto *line = new QHBoxLayout;
    content->addLayout(line);
    line->addStretch(1);
    cxButton2 = new QPushButton(QStringLiteral("изменить"), P_AllDop);
    cxButton2->setObjectName(QStringLiteral("cxButton2"));
    line->addWidget(cxButton2);
    connect(cxButton2, &QPushButton::clicked, this, &TFinFrmOut::cxButton2Click);

    DopInf = new vh::db::MemDataSet(this);
    DopInf->setObjectName(QStringLiteral("DopInf"));
    const struct {
        const char *name;
        FieldType type;
        int size;
    } fields[] = {
        {"LOC_ID", FieldType::Integer, 0},  {"ID", FieldType::Integer, 0},        {"POS", FieldType::Integer, 0},
        {"PURP", FieldType::VarChar, 4},    {"CNT", FieldType::Integer, 0},       {"W", FieldType::Integer, 0},
        {"L", FieldType::Integer, 0},       {"COST_PROD", FieldType::Double, 0},  {"COST_ZCUP", FieldType::Double, 0},
        {"GROUP", FieldType::VarChar, 50},  {"CHARACT", FieldType::VarChar, 256}, {"TRANSOM", FieldType::Integer, 0},
        {"TRANS", FieldType::Integer, 0},   {"DESCR", FieldType::VarChar, 256},   {"COLOR", FieldType::VarChar, 30},
        {"TRANS_W", FieldType::Integer, 0}, {"TRANS_L", FieldType::Integer, 0},   {"TRANS_CNT", FieldType::Integer, 0},
        {"MOS_ID", FieldType::Integer, 0},  {"KRAS", FieldType::VarChar, 100},    {"KRSLMN", FieldType::Boolean, 0},
        {"UNITS", FieldType::Integer, 0},   {"HIDDEN", FieldType::Boolean, 0},    {"CNT_SUMM", FieldType::Integer, 0},
    };
    for (const auto &field : fields)
        DopInf->addFieldDef(QString::fromLatin1(field.name), field.type, field.size);
    DopInf->createDataSet();

    m_dopRows = new vh::ui::DataSetModel(DopInf, this);
    m_dopRows->setColumns({vh::ui::readOnlyColumn(QStringLiteral("CHARACT"), QStringLiteral("Характеристика")),
                           vh::ui::readOnlyColumn(QStringLiteral("CNT"), QStringLiteral("К")),
                           vh::ui::readOnlyColumn(MoneyField, QStringLiteral("Ц"), QStringLiteral(",0.00;-,0.00"))});
    m_dopGroups = new vh::ui::DataSetGroupModel(this);
    m_dopGroups->setSourceModel(m_dopRows);
    // The lines inside a group are ordered by CHARACT, so "Отлив 200" loaded before "Отлив 150" is
    // shown after it.
    m_dopGroups->setGrouping(QStringLiteral("GROUP"), QStringLiteral("CHARACT"));
    // The pieces of a group are summed from CNT_SUMM, which has no column of its own, and not from
    // the CNT shown.
    m_dopGroups->setGroupSummaries(
        {{MoneyField, QStringLiteral("0.00 уе")}, {QStringLiteral("CNT_SUMM"), QStringLiteral("0 шт")}});
    m_dopGroups->setFooterSummaries({{MoneyField, QStringLiteral("0.00 у.е.")}});
    // Items that belong to a position are drawn green. The grid may still ask while the window is
    // being destroyed, so the hook holds the items rather than the window.
    m_dopGroups->rowBackground = [items = QPointer<vh::db::MemDataSet>(DopInf)](int row) {
        // The field is looked up by name at each call; without it the value is null and the row
        // keeps its plain background.
        const vh::db::Field *field = items ? items->findField(QStringLiteral("POS")) : nullptr;
        const vh::db::Value pos = field ? items->valueAt(row, field->index()) : vh::db::Value();
        // An empty QVariant means no colour: a null or 0 position gives it, a position of 3 gives
        // green.
        return !pos.isNull() && pos.asString() != QStringLiteral("0") ? QVariant(QColor(0, 255, 153)) : QVariant();
    };

    cxGrid1 = new QTreeView(P_AllDop);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setModel(m_dopGroups);
    cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view does not take ownership of a delegate, so the grid is made its parent.
    cxGrid1->setItemDelegate(new CutTextHints(cxGrid1));
    cxGrid1->header()->setStretchLastSection(false);
    cxGrid1->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The call for all columns would overwrite this one, so the first column is set to stretch
    // after it. The model has to be set already, as the header has no sections before.
    cxGrid1->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    content->addWidget(cxGrid1, 1);
    cxGrid1Footer = new QLabel(P_AllDop);
    cxGrid1Footer->setObjectName(QStringLiteral("cxGrid1Footer"));
    cxGrid1Footer->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    content->addWidget(cxGrid1Footer);
    // A tree view folds its groups when the model is reset, so they are opened again together with
    // the new sums.
    const auto refresh = [this] {
        cxGrid1->expandAll();
        cxGrid1Footer->setText(m_dopGroups->footerTexts().join(QStringLiteral("  ")));
    };
    // A changed value that moves no line changes the sums alone.
    connect(m_dopGroups, &QAbstractItemModel::modelReset, cxGrid1, refresh);
    connect(m_dopGroups, &QAbstractItemModel::dataChanged, cxGrid1, refresh);
    // No signal has come for the dataset made above, so the first footer text is written by hand.
    refresh();
}

bool TFinFrmOut::SetDataSet(const QByteArray &stream)
{
    // Only a FormatError means a damaged stream; other exceptions pass on to the caller.
    try {
        DopInf->loadFromBytes(stream);
    } catch (const vh::bin::FormatError &) {
        return false;
    }
    return true;
}

void TFinFrmOut::SetGridCurrencyFormat(const QString &format)
{
    vh::ui::applyMoneyFormat(*m_dopRows, *m_dopGroups, MoneyField, format);
}

void TFinFrmOut::cxButton2Click()
{
    // The corner is passed in screen coordinates, as the editor's window is placed by the designer
    // and not inside the panel.
    const QPoint corner = P_AllDop->mapToGlobal(QPoint(0, 0));
    if (ShowSelDops)
        ShowSelDops(corner.x(), corner.y());
    rowBox(PriceRow::Win)->setFocus();
}

} // namespace vh::pricepanel
