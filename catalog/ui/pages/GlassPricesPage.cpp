/*
 * Builds the price pages: the price groups with the recalculation of selling prices, and the
 * glass-unit prices with their changes and non-rectangular units. The constructor makes the views
 * and places them on two tabs of the form; Bind later attaches the models, and until then the
 * commands return at once. The base glass and base frame are picked in four combo boxes of the
 * form, and GlassChoiceChanged and FrameChoiceChanged query the changes again for that pick and
 * the current supplier. The standard prices pass through two models, a flat one over the data set
 * and a grouping one shown by the tree, so a selected tree row has to be turned into a record
 * number before it is edited.
 */
#include "catalog/ui/pages/GlassPricesPage.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/data/CatalogRoutines.h"
#include "catalog/data/WaitCursor.h"
#include "catalog/editing/GridColumn.h"
#include "catalog/editing/GridTools.h"
#include "catalog/ui/BandHeader.h"
#include "catalog/ui/MainForm.h"
#include "designer/data/DataSetSetup.h"
#include "platform/text/Numbers.h"
#include "platform/ui/Command.h"
#include "platform/ui/DataSetGroupModel.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>

using vh::db::Value;

namespace {

constexpr char Money[] = ",0.00;-,0.00";
// The formula columns come first, in pairs of a value and its type.
constexpr int FormulaColumns = 10;

// The cells of the formula: an unset value is black, a zero one lime; the type column of a pair
// follows its value column.
class TFormulaCellDelegate : public TColumnChoiceDelegate {
public:
    using TColumnChoiceDelegate::TColumnChoiceDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        TColumnChoiceDelegate::initStyleOption(option, index);
        // A row without a parent is a group heading and has no formula, and the columns after the
        // tenth hold area, price and priority; both keep the base look.
        if (index.column() >= FormulaColumns || !index.parent().isValid())
            return;
        // Steps back to the value column of the pair, so both cells get one colour: column 5 (GT2)
        // looks at column 4 (G2), and column 4 at itself. This works only while the pairs start at
        // even columns. The value itself is read, not the displayed text.
        const QVariant value =
            index.siblingAtColumn(index.column() - index.column() % 2).data(vh::ui::DataSetModel::ValueRole);
        if (!value.isValid() || value.isNull()) {
            option->backgroundBrush = Qt::black;
            // The text takes the palette's base colour to stand out against the black.
            option->palette.setColor(QPalette::Text, option->palette.color(QPalette::Base));
        } else if (value.toDouble() == 0) {
            option->backgroundBrush = QColor(0, 255, 0);
        }
    }
};

// The rows of non-rectangular units made automatically are pink, the others the sheet's blue.
class TNStandRowDelegate : public TColumnChoiceDelegate {
public:
    TNStandRowDelegate(vh::db::DataSet &rows, QObject *parent) : TColumnChoiceDelegate(parent), FRows(rows) {}

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        TColumnChoiceDelegate::initStyleOption(option, index);
        // A row the data set can't supply, because it is closed or has fewer records, counts as
        // not automatic and is painted blue.
        const bool automatic =
            FRows.active() && index.row() < FRows.recordCount() &&
            FRows.valueAt(index.row(), FRows.fieldByName(QStringLiteral("AUTO_CRT")).index()).asInt() == 1;
        option->backgroundBrush = automatic ? QColor(255, 208, 208) : QColor(217, 234, 247);
        // The light blue is fixed and doesn't follow the palette, so the text is fixed to black
        // with it.
        if (!automatic)
            option->palette.setColor(QPalette::Text, Qt::black);
    }

private:
    // Held by reference, so the data set has to outlive the delegate.
    vh::db::DataSet &FRows;
};

// The part common to the glass and frame change tables: five pairs of purchase and selling
// amounts, then the coefficient. The captions repeat from pair to pair, as the bands above them
// tell the pairs apart. The order here has to match PriceChangeBands.
std::vector<vh::ui::DataSetColumn> PriceChangeColumns(TDM &dm)
{
    return {FormattedColumn("PER_ELEM_ZKUP", "Закуп", Money),
            FormattedColumn("PER_ELEM_PROD", "Прод", Money),
            FormattedColumn("PER_S_ZKUP", "Закуп", Money),
            FormattedColumn("PER_S_PROD", "Прод", Money),
            FormattedColumn("PER_PERIM_ZKUP", "Закуп", Money),
            FormattedColumn("PER_PERIM_PROD", "Прод", Money),
            FormattedColumn("PER_PACK_ZKUP", "Закуп", Money),
            FormattedColumn("PER_PACK_PROD", "Прод", Money),
            FormattedColumn("PERCENT_ZKUP", "Закуп", Money),
            FormattedColumn("PERCENT_PROD", "Прод", Money),
            LookupColumn("K_ID", " ", dm.qrKP)};
}

// The widths add up to 13 columns: size and type under the first band, then the 11 of
// PriceChangeColumns. A column added there needs its band widened here, or the bands after it
// would stand over the wrong columns.
std::vector<TGridBand> PriceChangeBands(const char *first)
{
    return {{QString::fromUtf8(first), 2},           {QStringLiteral("За элемент"), 2},
            {QStringLiteral("За кв.м."), 2},         {QStringLiteral("За периметр"), 2},
            {QStringLiteral("За пакет"), 2},         {QStringLiteral("% за пакет"), 2},
            {QStringLiteral("Коэф-ты прод. цен"), 1}};
}

} // namespace

// The tabs of PageControl2 and the four combo boxes must exist before this runs, and the first two
// tabs need layouts, because the views are placed here and not in Bind.
TGlassPricesPage::TGlassPricesPage(TForm1 &form) : QObject(&form), Form(form)
{
    setObjectName(QStringLiteral("GlassPricesPage"));
    tvCostGrp = RowGrid("tvCostGrp", QAbstractItemView::SingleSelection);
    cxButton8 = new QPushButton(QStringLiteral("Пересчет продажных цен"));
    cxButton8->setObjectName(QStringLiteral("cxButton8"));
    DBGridEh22 = RowGrid("DBGridEh22", QAbstractItemView::SingleSelection);
    vwGlassStdCost = new QTreeView;
    vwGlassStdCost->setObjectName(QStringLiteral("vwGlassStdCost"));
    vwGlassStdCost->setSelectionBehavior(QAbstractItemView::SelectRows);
    vwGlassStdCost->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A view doesn't own its delegate, so the tree is also made its parent.
    vwGlassStdCost->setItemDelegate(new TFormulaCellDelegate(vwGlassStdCost));
    vwGlassStdCost->setContextMenuPolicy(Qt::CustomContextMenu);
    tvGlassCostChg = RowGrid("tvGlassCostChg", QAbstractItemView::SingleSelection);
    tvFrameCostChg = RowGrid("tvFrameCostChg", QAbstractItemView::SingleSelection);
    tvGlassNStand = RowGrid("tvGlassNStand", QAbstractItemView::SingleSelection);

    GlassStdPopup = new QMenu(vwGlassStdCost);
    GlassStdPopup->setObjectName(QStringLiteral("GlassStdPopup"));
    // Adds each command to the menu as it is made, so the order of the calls below is the order of
    // the entries.
    auto command = [this](const char *name, const char *text) {
        auto *c = new vh::ui::Command(QString::fromUtf8(text), this);
        c->setObjectName(QLatin1String(name));
        GlassStdPopup->addAction(c);
        return c;
    };
    // The any-value entry has no work of its own, so it stays disabled.
    miAnyValue = command("miAnyValue", "Любое значение (*)");
    miSetPriority = command("miSetPriority", "Установить приоритет");
    miNextRange = command("miNextRange", "Вставить следующий диапазон");
    miSetPriority->handle(this, [this] { RunCommand([this] { SetPriorityClick(); }); });
    miNextRange->handle(this, [this] { RunCommand([this] { NextRangeClick(); }); });
    connect(vwGlassStdCost, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { GlassStdPopup->popup(vwGlassStdCost->viewport()->mapToGlobal(at)); });
    connect(cxButton8, &QPushButton::clicked, this, [this] { RunCommand([this] { RecalcClick(); }); });

    // Ценовые группы
    QWidget *groupsPage = Form.PageControl2->widget(0);
    groupsPage->layout()->addWidget(tvCostGrp);
    groupsPage->layout()->addWidget(cxButton8);

    // Стеклопакеты: the suppliers beside the standard prices, the changes and the non-rectangular units below.
    QWidget *glassPage = Form.PageControl2->widget(1);
    auto *vertical = new QSplitter(Qt::Vertical, glassPage);
    auto *top = new QSplitter(Qt::Horizontal, vertical);
    top->addWidget(DBGridEh22);
    // The widths, 10 + 2 + 3 + 1, cover the 16 columns that Bind gives to the standard prices and
    // have to change together with them.
    top->addWidget(WithBands(vwGlassStdCost, vwGlassStdCost->header(),
                             {{QStringLiteral("Формула"), FormulaColumns},
                              {QStringLiteral("Площадь"), 2},
                              {QStringLiteral("Цена"), 3},
                              {QStringLiteral("Приоритет"), 1}}));
    // The price tree takes the extra width when the page grows; the supplier list keeps its own.
    top->setStretchFactor(1, 1);
    auto *changes = new QHBoxLayout;
    auto *glass = new QVBoxLayout;
    auto *glassChoice = new QHBoxLayout;
    // In both rows the box with the higher number stands first and gives the size, and the other
    // gives the type: ComboBox2 and ComboBox1 for the glass, ComboBox4 and ComboBox3 for the
    // frame.
    glassChoice->addWidget(new QLabel(QStringLiteral("Базовое стекло")));
    glassChoice->addWidget(Form.ComboBox2);
    glassChoice->addWidget(Form.ComboBox1);
    glass->addLayout(glassChoice);
    glass->addWidget(WithBands(tvGlassCostChg, tvGlassCostChg->horizontalHeader(), PriceChangeBands("Стекло")));
    auto *frame = new QVBoxLayout;
    auto *frameChoice = new QHBoxLayout;
    frameChoice->addWidget(new QLabel(QStringLiteral("Базовая рамка")));
    frameChoice->addWidget(Form.ComboBox4);
    frameChoice->addWidget(Form.ComboBox3);
    frame->addLayout(frameChoice);
    frame->addWidget(WithBands(tvFrameCostChg, tvFrameCostChg->horizontalHeader(), PriceChangeBands("Рамка")));
    changes->addLayout(glass);
    changes->addLayout(frame);
    auto *changesBox = new QWidget;
    changesBox->setLayout(changes);
    vertical->addWidget(TitledBox(" Изменения конфигурации пакета ", changesBox));
    vertical->addWidget(TitledBox(" Непрямоугольные стеклопакеты ", tvGlassNStand));
    glassPage->layout()->addWidget(vertical);

    // With editing off, the text read later as the size is always that of a list item.
    for (QComboBox *box : {Form.ComboBox1, Form.ComboBox2, Form.ComboBox3, Form.ComboBox4})
        box->setEditable(false);
    // The signal also comes when code fills or clears a box, not only on the user's choice. Both
    // glass boxes lead to one handler of the form, while each frame box has its own.
    connect(Form.ComboBox2, &QComboBox::currentIndexChanged, this, [this] { Form.ComboBox2Change(); });
    connect(Form.ComboBox1, &QComboBox::currentIndexChanged, this, [this] { Form.ComboBox2Change(); });
    connect(Form.ComboBox4, &QComboBox::currentIndexChanged, this, [this] { Form.ComboBox4Change(); });
    connect(Form.ComboBox3, &QComboBox::currentIndexChanged, this, [this] { Form.ComboBox3Change(); });
}

// Meant to run once, after the constructor: a second call would make a second set of models.
// FollowFocusedRow comes after setModel in each view, because a view gets a new selection model
// along with its model.
void TGlassPricesPage::Bind(TDM &dm)
{
    DM = &dm;
    FCostGroups = new vh::ui::DataSetModel(&dm.CostGroups, this);
    FCostGroups->setColumns({GridColumn("DESCR", "Ценовые группы"), FormattedColumn("K", "K", ",0.0000;-,0.0000"),
                             FormattedColumn("B", "B", Money), GridColumn("KPROD", "K прод."),
                             GridColumn("RECALC", "Пересчет"),
                             ChoiceColumn("SUBTYPE", "Тип",
                                          {{Value(""), QString()},
                                           {Value("S"), QStringLiteral("Стеклопакеты")},
                                           {Value("M"), QStringLiteral("Мос.сетки")},
                                           {Value("A"), QStringLiteral("Монтаж")},
                                           {Value("K"), QStringLiteral("Покраска/Ламин.")}}),
                             GridColumn("K_PROD_DOP", "K доп."), GridColumn("B_PROD_DOP", "B доп."),
                             GridColumn("RECALC_DOP", "Доп. пересчет")});
    tvCostGrp->setModel(FCostGroups);
    FollowFocusedRow(tvCostGrp, dm.CostGroups);

    FProviders = new vh::ui::DataSetModel(&dm.GlassProv, this);
    FProviders->setColumns({GridColumn("DESCR", "Поставщики"), GridColumn("PRIO", "Приоритет")});
    DBGridEh22->setModel(FProviders);
    FollowFocusedRow(DBGridEh22, dm.GlassProv);

    FStdCost = new vh::ui::DataSetModel(&dm.CostGlass, this);
    // The cell holds the ID of the glass type and shows its abbreviation, which keeps the ten
    // formula columns narrow; filler does the same for the fillers.
    auto type = [&dm](const char *field, const char *caption) {
        vh::ui::DataSetColumn column = LookupColumn(field, caption, dm.GlassTypes, "ID", "ABR");
        return column;
    };
    auto filler = [&dm](const char *field, const char *caption) {
        return LookupColumn(field, caption, dm.Fillers, "ID", "ABR");
    };
    // The first ten columns must stay pairs of a value and its type, G1 with GT1, F1 with FT1 and
    // so on to G3 with GT3: TFormulaCellDelegate finds the value of a pair by column number. The
    // bands set in the constructor count on the same order.
    FStdCost->setColumns({GridColumn("G1", "С1"), type("GT1", "Тип1"), GridColumn("F1", "Р1"), filler("FT1", "Зап1"),
                          GridColumn("G2", "С2"), type("GT2", "Тип2"), GridColumn("F2", "Р2"), filler("FT2", "Зап2"),
                          GridColumn("G3", "С3"), type("GT3", "Тип3"), FormattedColumn("S1", "От", Money),
                          FormattedColumn("S2", "До", Money), FormattedColumn("COST_ZKUP", "Закуп.", Money),
                          FormattedColumn("COST_PROD", "Прод.", Money), LookupColumn("K_ID", "К прод.", dm.qrKP),
                          GridColumn("PRIO", "Приоритет")});
    // The grouping model stands between the tree and the flat model. It is made editable so that
    // prices can be changed in the tree itself.
    FStdCostGroups = new vh::ui::DataSetGroupModel(this);
    FStdCostGroups->setSourceModel(FStdCost);
    FStdCostGroups->setEditable(true);
    FStdCostGroups->setGroupLevels({{QStringLiteral("PACK_TYPE"), Qt::AscendingOrder,
                                     [](const Value &kind) {
                                         // A null kind is turned into 99, a number without a case,
                                         // so that it reaches the default branch and isn't taken
                                         // for one of the named kinds. There the heading is the
                                         // value's own text, as for any unlisted number.
                                         switch (kind.isNull() ? 99 : kind.asInt()) {
                                         case -2:
                                             return QStringLiteral("Без пакета");
                                         case -1:
                                             return QStringLiteral("Сэндвич");
                                         case 0:
                                             return QStringLiteral("Стекло");
                                         case 1:
                                             return QStringLiteral("Однокамерный");
                                         case 2:
                                             return QStringLiteral("Двухкамерный");
                                         default:
                                             return kind.asString();
                                         }
                                     }}},
                                   QString());
    vwGlassStdCost->setModel(FStdCostGroups);
    // A reset collapses the tree, so the groups are opened again after each one. The connection is
    // made after setModel, which connects the view's own reset; slots run in the order they were
    // connected, so the expanding comes last and holds.
    connect(FStdCostGroups, &QAbstractItemModel::modelReset, vwGlassStdCost, &QTreeView::expandAll);
    FollowFocusedRow(vwGlassStdCost, dm.CostGlass);

    FGlassChg = new vh::ui::DataSetModel(&dm.GlassCostChg, this);
    // The two tables differ only in their type column, which looks up glass types in one and
    // fillers in the other. The price columns are made once and added to both.
    std::vector<vh::ui::DataSetColumn> glassColumns{GridColumn("SZ", "Размер"),
                                                    LookupColumn("GL_TYPE", "Тип", dm.GlassTypes)};
    std::vector<vh::ui::DataSetColumn> frameColumns{GridColumn("SZ", "Размер"),
                                                    LookupColumn("FR_TYPE", "Тип", dm.Fillers)};
    for (const vh::ui::DataSetColumn &column : PriceChangeColumns(dm)) {
        glassColumns.push_back(column);
        frameColumns.push_back(column);
    }
    FGlassChg->setColumns(glassColumns);
    tvGlassCostChg->setModel(FGlassChg);
    FFrameChg = new vh::ui::DataSetModel(&dm.FrameCostChg, this);
    FFrameChg->setColumns(frameColumns);
    tvFrameCostChg->setModel(FFrameChg);

    FNStand = new vh::ui::DataSetModel(&dm.GlassNStand, this);
    // The construction type and the geometry are shown for reference and can't be edited; the
    // package type, the area range and the coefficients can.
    FNStand->setColumns({vh::ui::readOnlyColumn(QStringLiteral("WIN_TP_DESCR"), QStringLiteral("Тип конструкции")),
                         vh::ui::readOnlyColumn(QStringLiteral("GLASS_GEO_DESCR"), QStringLiteral("Геометрия")),
                         ChoiceColumn("G_TYPE", "Тип пакета",
                                      {{Value(-1), QStringLiteral("Сэндвич")},
                                       {Value(0), QStringLiteral("Одиночное стекло")},
                                       {Value(1), QStringLiteral("Однокамерный")},
                                       {Value(2), QStringLiteral("Двухкамерный")}}),
                         GridColumn("S1", "Площадь от..."), GridColumn("S2", "...до"), GridColumn("K", "K"),
                         GridColumn("B", "B")});
    tvGlassNStand->setModel(FNStand);
    // The delegate needs the data set itself, since AUTO_CRT, which decides the colour, isn't
    // among the columns of the model.
    tvGlassNStand->setItemDelegate(new TNStandRowDelegate(dm.GlassNStand, tvGlassNStand));
    FollowFocusedRow(tvGlassNStand, dm.GlassNStand);
    Form.PageFilled(QStringLiteral("TabSheet9"));
}

// Queries the glass changes for the current supplier and the chosen base glass. The supplier is
// read at the time of the call, so a move to another supplier shows only after the next call.
void TGlassPricesPage::GlassChoiceChanged()
{
    // A box without a choice has index -1, as when it is empty or being filled. The changes then
    // stay as they are, still open on the earlier pick.
    if (!DM || Form.ComboBox2->currentIndex() < 0 || Form.ComboBox1->currentIndex() < 0)
        return;
    vh::db::QueryDataSet &changes = DM->GlassCostChg;
    // Closed first, so that open runs the query with the new parameters.
    changes.close();
    changes.setParam(QStringLiteral("PROV"), Value(CurrentId(DM->GlassProv)));
    // The size comes from the number at the start of the item's text, while the type comes from
    // the data stored with the item, as its text is only a name.
    changes.setParam(QStringLiteral("SZ_OLD"),
                     Value(static_cast<int>(vh::text::leadingInt(Form.ComboBox2->currentText().trimmed()))));
    changes.setParam(QStringLiteral("GL_TYPE_OLD"), Value(Form.ComboBox1->currentData().toInt()));
    changes.open();
}

// The same steps as for the glass, with the frame's boxes: the size from the text of ComboBox4,
// the type from the data of ComboBox3. Here too an unset box leaves the earlier result in place.
void TGlassPricesPage::FrameChoiceChanged()
{
    if (!DM || Form.ComboBox4->currentIndex() < 0 || Form.ComboBox3->currentIndex() < 0)
        return;
    vh::db::QueryDataSet &changes = DM->FrameCostChg;
    changes.close();
    changes.setParam(QStringLiteral("PROV"), Value(CurrentId(DM->GlassProv)));
    changes.setParam(QStringLiteral("SZ_OLD"),
                     Value(static_cast<int>(vh::text::leadingInt(Form.ComboBox4->currentText().trimmed()))));
    changes.setParam(QStringLiteral("FR_TYPE_OLD"), Value(Form.ComboBox3->currentData().toInt()));
    changes.open();
}

// Gives one priority to all the selected price rows. Cancelling and answering 0 both end it
// without a change, so 0 can't be set this way.
void TGlassPricesPage::SetPriorityClick()
{
    if (!DM || !DM->CostGlass.active() || DM->CostGlass.isEmpty())
        return;
    vh::db::DataSet &prices = DM->CostGlass;
    // The ID is remembered, not the record number: the loop moves the current record, and a row's
    // number may differ once rows have been posted.
    const int32_t focused = CurrentId(prices);
    TWaitCursor wait;
    QString answer;
    const bool confirmed = vh::ui::inputQuery(QStringLiteral("Приоритет"), QStringLiteral("Новый приоритет"), answer);
    const int priority = confirmed ? static_cast<int>(vh::text::leadingInt(answer.trimmed())) : 0;
    // Whatever happens, the focus goes back to the row it was on.
    struct BackToRow {
        vh::db::DataSet &rows;
        int32_t id;
        // Being a destructor, this also runs on the early return below and when an exception
        // leaves the loop.
        ~BackToRow() { rows.locate(QStringLiteral("ID"), Value(id)); }
    } back{prices, focused};
    if (priority == 0)
        return;
    // The selection is taken once, before the loop moves or posts anything, so later changes in
    // the view don't alter the list.
    for (int row : SelectedDataRows(vwGlassStdCost)) {
        // Rows count from 0 and record numbers from 1, so row 0 is record 1. Each row is posted by
        // itself; if one fails, the loop ends and the rows before it are already posted.
        prices.setRecNo(row + 1);
        prices.edit();
        prices.fieldByName(QStringLiteral("PRIO")).setValue(Value(priority));
        prices.post();
    }
}

// Appends a price row for the area range that follows the current one, with the same formula,
// supplier and package type. The prices, the coefficient and the priority aren't copied.
void TGlassPricesPage::NextRangeClick()
{
    if (!DM || !DM->CostGlass.active() || DM->CostGlass.isEmpty())
        return;
    vh::db::DataSet &prices = DM->CostGlass;
    static const char *const copied[] = {"G1", "G2", "G3",  "GT1", "GT2",  "GT3",
                                         "F1", "F2", "FT1", "FT2", "PROV", "PACK_TYPE"};
    // All the values, and the two bounds below, are read before append, because append makes the
    // new row current and the old values could no longer be read through the fields.
    std::vector<Value> values;
    for (const char *field : copied)
        values.push_back(prices.fieldByName(QLatin1String(field)).value());
    const double s1 = prices.fieldByName(QStringLiteral("S1")).asFloat();
    const double s2 = prices.fieldByName(QStringLiteral("S2")).asFloat();
    prices.append();
    // The values lie in the order of the copied list, so one index serves both.
    for (size_t i = 0; i < values.size(); ++i)
        prices.fieldByName(QLatin1String(copied[i])).setValue(values[i]);
    prices.fieldByName(QStringLiteral("S1")).setValue(Value(s2));
    // The new range starts where the old one ends and is just as wide: after 1.5 to 2 comes 2 to
    // 2.5. Equal bounds give another range of zero width at the same point.
    prices.fieldByName(QStringLiteral("S2")).setValue(Value(s2 + (s2 - s1)));
    prices.post();
}

void TGlassPricesPage::RecalcClick()
{
    // Without data the question isn't even asked. Any answer but Yes, closing the box included,
    // leaves the prices alone.
    if (!DM || AppMessageBox(QStringLiteral("Все старые продажные цены будут безвозвратно заменены на новые.\r\n"
                                            "Пересчитать цены сейчас?"),
                             vh::ui::MbYesNo | vh::ui::MbIconQuestion) != vh::ui::IdYes)
        return;
    // A transaction already under way is used as it is, so the commit below also makes final
    // whatever was pending in it.
    DM->TrW.startIfNotActive();
    DM->CalcCosts.execSql();
    // Reached only if the statement succeeds; an exception from it skips the commit. After the
    // commit the old selling prices can't be rolled back, which is what the question warns of.
    DM->TrW.commit();
}
