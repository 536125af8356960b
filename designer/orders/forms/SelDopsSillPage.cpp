// The sill page of the additional-items window and the linked items panel it shows.
#include "designer/core/ProfileRecord.h"
#include "designer/data/OVBase.h"
#include "designer/hardware/FurDM.h"
#include "designer/orders/forms/ItemPageParts.h"
#include "designer/orders/forms/SelDopsFrm.h"
#include "designer/orders/items/RowValues.h"
#include "designer/ui/dialogs/ListGrid.h"
#include "designer/ui/dialogs/RalRenFram.h"
#include "designer/util/MessageUtils.h"
#include "designer/util/MoneyText.h"
#include "platform/db/DbError.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <functional>

namespace {

// The linked items' model: a tick the user changes is posted at once and reported.
class TLinkModel : public vh::ui::DataSetModel {
public:
    TLinkModel(vh::db::DataSet *rows, QObject *parent, std::function<void()> ticked)
        : DataSetModel(rows, parent), FTicked(std::move(ticked))
    {}
    // Returns true once the base class has taken the value, even if the post then fails. FTicked
    // runs only after a successful submit(), so the total is recalculated from a posted tick and
    // not from a pending one.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (!DataSetModel::setData(index, value, role))
            return false;
        if (index.column() == 0 && submit())
            FTicked();
        return true;
    }

private:
    std::function<void()> FTicked;
};

} // namespace

// The edits, lists and colour panel are made before the connections below, because the handlers
// use these members directly. The link panel comes last and stays hidden until PodokClick places
// it.
void TSelDopsFrm::BuildSillPage()
{
    QWidget *page = TS_Podok_All;
    P_TypeText = NewCaptionEdit(page, "P_TypeText");
    P_GrT = NewListGrid(page, "P_GrT", FFur.Podok, QStringLiteral("DESCR"), QStringLiteral("Наименование"));
    P_ColorText = NewCaptionEdit(page, "P_ColorText");
    P_GrC = NewListGrid(page, "P_GrC", FFur.PodokColors, QStringLiteral("COLOR"), QStringLiteral("Цвет"));
    P_Pan = NewColourPanel(page, "P_Pan", FFur, P_ChCol, "P_ChCol", P_SelCol, "P_SelCol");
    P_W = NewPageEdit(page, "P_W", QStringLiteral("0"), true);
    P_L = NewPageEdit(page, "P_L", QStringLiteral("0"), true);
    P_Num = NewPageEdit(page, "P_Num", QStringLiteral("1"), true);
    P_Cost = NewPriceEdit(page, "P_Cost");
    P_BAdd = NewAddButton(page, "P_BAdd");
    auto *grid = new QGridLayout(page);
    grid->addWidget(P_TypeText, 0, 0);
    grid->addWidget(P_ColorText, 0, 1);
    grid->addWidget(P_GrT, 1, 0);
    grid->addWidget(P_GrC, 1, 1);
    grid->addWidget(P_Pan, 0, 2, 2, 1);
    AddPageInputs(grid, page, 2, {{"Ширина, мм", P_W}, {"Длина, мм", P_L}, {"Кол-во", P_Num}, {"Цена", P_Cost}});
    grid->addWidget(P_BAdd, 6, 1);

    // The caption follows the current row at all times, but the linked items are refilled only
    // while this page is shown and FLinkReady is set. A closed list gives an empty caption, as it
    // has no row to read.
    connect(&FFur.Podok, &vh::db::DataSet::currentRowChanged, this, [this] {
        P_TypeText->setText(FFur.Podok.active() ? FieldText(FFur.Podok, "DESCR") : QString());
        if (FLinkReady && PControl->currentWidget() == TS_Podok_All)
            RefreshSillTab();
    });
    connect(&FFur.PodokColors, &vh::db::DataSet::currentRowChanged, this, [this] {
        P_ColorText->setText(FFur.PodokColors.active() ? FieldText(FFur.PodokColors, "COLOR") : QString());
        P_GrCDBFocusedRecordChanged();
    });
    connect(P_ChCol, &QCheckBox::toggled, this, [this] { P_ChColClick(); });
    // Enter leads through the page in working order: type, colour, width, length, count. In the
    // count box it calculates the price and moves on to the add button.
    new TEnterKey(P_GrT, [this] { P_GrC->setFocus(); });
    new TEnterKey(P_GrC, [this] { P_W->setFocus(); });
    connect(P_W, &QLineEdit::returnPressed, this, [this] { P_L->setFocus(); });
    connect(P_L, &QLineEdit::returnPressed, this, [this] { P_Num->setFocus(); });
    connect(P_Num, &QLineEdit::returnPressed, this, [this] { P_NumEnter(); });
    // editingFinished comes on Enter and on loss of focus alike, so both ways of leaving a box
    // check the sizes. The count box shares the handler, but the width question in it is limited
    // to P_W.
    for (QLineEdit *edit : {P_W, P_L, P_Num})
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] { P_WExit(edit); });
    connect(P_BAdd, &QPushButton::clicked, this, [this] { P_BAddClick(); });
    BuildLinkPanel();
}

// Builds the panel as a child of the window, not of the sill page. PodokClick later moves it into
// P_Pan's layout, which also changes its parent.
void TSelDopsFrm::BuildLinkPanel()
{
    PanLink = new QWidget(this);
    PanLink->setObjectName(QStringLiteral("PanLink"));
    LinkGrid = new QTableView(PanLink);
    LinkGrid->setObjectName(QStringLiteral("LinkGrid"));
    // LinkGrid owns the model. The callback reaches T_LinkCost, which is created further down;
    // that works because it runs only when the user ticks a row.
    auto *model = new TLinkModel(&AddInf, LinkGrid, [this] { LinkTickChanged(); });
    vh::ui::DataSetColumn use;
    use.fieldName = QStringLiteral("USE");
    use.caption = QStringLiteral(" ");
    use.check = true;
    use.checkedValue = vh::db::Value(true);
    use.uncheckedValue = vh::db::Value(false);
    model->setColumns({use, vh::ui::readOnlyColumn(QStringLiteral("DESCR"), QStringLiteral("Наименование")),
                       vh::ui::readOnlyColumn(QStringLiteral("COST_PROD"), QStringLiteral("Цена"))});
    LinkGrid->setModel(model);
    T_LinkCost = new QLabel(PanLink);
    T_LinkCost->setObjectName(QStringLiteral("T_LinkCost"));
    auto *layout = new QVBoxLayout(PanLink);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(LinkGrid);
    layout->addWidget(T_LinkCost);
    ShowLinkCost(0);
    PanLink->hide();
}

void TSelDopsFrm::ShowLinkCost(double total) { T_LinkCost->setText(QStringLiteral("Итого: ") + FormatMoney(total)); }

void TSelDopsFrm::ResetSillPage()
{
    P_BAdd->setText(AddButtonCaption());
    {
        // Without the blocker, unticking would run P_ChColClick and refill the linked items in the
        // middle of the reset. The colour and the picker are therefore cleared by hand below.
        const QSignalBlocker blocker(P_ChCol);
        P_ChCol->setChecked(false);
    }
    P_W->setText(QStringLiteral("0"));
    P_L->setText(QStringLiteral("0"));
    P_Cost->setText(FormatMoney(0));
    // With FMode 1, a position list and FPosCount 4 the box starts at 4; in all other cases it
    // starts at 1.
    P_Num->setText(FMode == 1 && FPosList ? QString::number(FPosCount) : QStringLiteral("1"));
    P_SelCol->SetColor(QString());
    P_SelCol->ShowPicker(false);
}

// Returns 0 when either list is closed or empty, since there is then no row to read a name or
// colour from. P_WExit takes 0 as "no such sill". The sizes are read from the edits at the moment
// of the call, so changing P_W or P_L beforehand changes the result.
int32_t TSelDopsFrm::FindSillArticle()
{
    if (!FFur.Podok.active() || FFur.Podok.isEmpty() || !FFur.PodokColors.active() || FFur.PodokColors.isEmpty())
        return 0;
    return FFur.FindBoardProfile(FieldText(FFur.Podok, "DESCR"), FieldInt(FFur.PodokColors, "COLOR_ID"),
                                 EditNumber(P_W), EditNumber(P_L));
}

// Gathers the page's state for CalcSillTabPrice. An unticked box gives an empty colour whatever
// P_SelCol still holds, and ArticleId is 0 when no article matches.
TTabInput TSelDopsFrm::SillTabInput()
{
    TTabInput tab;
    tab.Count = P_Num->text();
    tab.Length = P_L->text();
    tab.Width = P_W->text();
    tab.Colors = P_ChCol->isChecked() ? P_SelCol->GetColor() : QString();
    tab.ArticleId = FindSillArticle();
    tab.Purp = FFur.Podok.active() ? FieldText(FFur.Podok, "PURP") : QString();
    return tab;
}

void TSelDopsFrm::PodokClick()
{
    // While the flag is down, row changes delivered during the page switch and processEvents() do
    // not refill the links. The single refresh at the end then does it with the page in place.
    FLinkReady = false;
    PControl->setCurrentWidget(TS_Podok_All);
    QApplication::processEvents();
    P_Pan->layout()->addWidget(PanLink);
    P_GrT->setFocus();
    FLinkReady = true;
    RefreshSillTab();
}

void TSelDopsFrm::RefreshSillTab()
{
    // A raised FNoColorClick on entry means that a colour handed in from outside is waiting to be
    // applied, once. It has to stay raised during setChecked(), so that P_ChColClick returns
    // early, and is lowered only afterwards.
    if (FNoColorClick) {
        P_ChCol->setChecked(FHasInColor);
        if (FHasInColor) {
            P_SelCol->SetColor(FInColor);
            P_SelCol->ShowPicker(true);
        }
        FNoColorClick = false;
    }
    // The article is looked up before the sizes are zeroed below, the total after. With 300, 1500
    // and count 2 in the boxes, the search uses 300 by 1500, but the linked items are priced for
    // count 2 and length 0.
    FillLinkedItems(FindSillArticle(), P_SelCol->GetColor() + QStringLiteral("@@"), true);
    if (FLinkReady)
        PanLink->show();
    // setText() does not emit editingFinished, so these zeros do not start the size check in
    // P_WExit.
    P_W->setText(QStringLiteral("0"));
    P_L->setText(QStringLiteral("0"));
    ShowLinkCost(PriceLinkedItemsByCount(EditNumber(P_Num), EditNumber(P_L)));
    P_Cost->setText(FormatMoney(0));
}

// The lighter refresh for a change of colour: unlike RefreshSillTab it keeps the typed sizes, so
// count 2 and length 1500 are priced as they stand. P_Cost is left alone.
void TSelDopsFrm::RefreshSillLinks()
{
    FillLinkedItems(FindSillArticle(), P_SelCol->GetColor() + QStringLiteral("@@"), true);
    ShowLinkCost(PriceLinkedItemsByCount(EditNumber(P_Num), EditNumber(P_L)));
}

void TSelDopsFrm::P_GrCDBFocusedRecordChanged()
{
    if (FLinkReady && PControl->currentWidget() == TS_Podok_All)
        RefreshSillLinks();
}

void TSelDopsFrm::P_ChColClick()
{
    // RefreshSillTab and P_BAddClick raise this flag while they set the box themselves and look
    // after the colour on their own.
    if (FNoColorClick)
        return;
    if (P_ChCol->isChecked()) {
        P_SelCol->ShowPicker(true);
        P_SelCol->SetColorSystem(QStringLiteral("RAL"), P_SelCol->GetColor());
    } else {
        P_SelCol->SetColor(QString());
        P_SelCol->ShowPicker(false);
    }
    // Comes after the colour is set or cleared, because the refill reads it back from P_SelCol.
    RefreshSillLinks();
}

void TSelDopsFrm::LinkTickChanged()
{
    // The row is noted before pricing and selected again afterwards, so the cursor stays on the
    // row just ticked. A negative row means that there was no current cell to return to.
    const int row = LinkGrid->currentIndex().row();
    if (PControl->currentWidget() == TS_Podok_All)
        ShowLinkCost(PriceLinkedItemsByCount(EditNumber(P_Num), EditNumber(P_L)));
    if (row >= 0)
        LinkGrid->setCurrentIndex(LinkGrid->model()->index(row, 0));
}

// Returns true when the sizes lead to an article. If not, it warns, marks the box and brings the
// user back to it with the text selected.
bool TSelDopsFrm::P_WExit(QLineEdit *edit)
{
    int32_t article = 0;
    try {
        article = FindSillArticle();
    } catch (const vh::db::DbError &) {
        // A failed lookup is handled like a missing article and ends in the same warning.
        article = 0;
    }
    // A width of 0 counts as not filled in and raises no question. For a typed 290 and a GABAR of
    // 300.7 the cast gives 300: "Yes" writes 300 into the box, "No" keeps 290.
    if (article != 0 && edit == P_W && EditNumber(P_W) != 0) {
        TProfileRecord head;
        FBase.GetProfDescr(article, head);
        const int32_t width = static_cast<int32_t>(head.GABAR);
        if (EditNumber(P_W) != width &&
            ShowMsg(QStringLiteral("Введенная ширина подоконника не соответствует настроенным размерам.\n"
                                   "Произвести округление до настроенной ширины?"),
                    vh::ui::MbYesNo | vh::ui::MbIconQuestion) == vh::ui::IdYes)
            P_W->setText(QString::number(width));
    }
    if (article != 0) {
        MarkSizeRefused(edit, false);
        // Length and count both enter the linked items' price, so the total is renewed after each
        // accepted box.
        ShowLinkCost(PriceLinkedItemsByCount(EditNumber(P_Num), EditNumber(P_L)));
        return true;
    }
    ShowMsg(QStringLiteral("Нет подоконников с такими размерами!"), vh::ui::MbOk | vh::ui::MbIconWarning);
    MarkSizeRefused(edit, true);
    edit->setFocus();
    edit->selectAll();
    return false;
}

// Shows the sale price only. The purchase price and the painting flag are dropped here, and
// P_BAddClick calculates all of them again before storing the line.
void TSelDopsFrm::P_NumEnter()
{
    P_BAdd->setFocus();
    double purchase = 0, sale = 0;
    bool ok = true;
    CalcSillTabPrice(SillTabInput(), purchase, ok, sale);
    P_Cost->setText(FormatMoney(sale));
}

void TSelDopsFrm::P_BAddClick()
{
    // A zero width or length stops the add without a message; the focus shows which box has to be
    // filled.
    if (EditNumber(P_W) == 0) {
        P_W->setFocus();
        return;
    }
    if (EditNumber(P_L) == 0) {
        P_L->setFocus();
        return;
    }
    // Taken before the box may be unticked below, so price and line come from one snapshot.
    // tab.Colors keeps the chosen colour even when painting is refused; what gets stored is
    // decided by coloured.
    const TTabInput tab = SillTabInput();
    double purchase = 0, sale = 0;
    bool ok = true;
    CalcSillTabPrice(tab, purchase, ok, sale);
    const bool coloured = !tab.Colors.isEmpty() && ok;
    if (!tab.Colors.isEmpty() && !ok) {
        // No painting prices: the sill goes without its colour and the box is unticked.
        FNoColorClick = true;
        P_ChCol->setChecked(false);
        FNoColorClick = false;
    }
    // The result has to be kept until PostLine, which needs to know whether an existing line is
    // being replaced.
    const bool replace = AppendOrEditLine();
    const int32_t count = EditNumber(P_Num);
    SetField(DopInf, "ID", tab.ArticleId);
    SetField(DopInf, "POS", FPos);
    SetField(DopInf, "PURP", tab.Purp);
    SetField(DopInf, "CNT", count);
    // Lines with purpose ZPDK add nothing to the summed count: 5 pieces give CNT 5 and CNT_SUMM 0,
    // while other purposes give 5 in both.
    SetField(DopInf, "CNT_SUMM", tab.Purp == QLatin1String("ZPDK") ? 0 : count);
    SetField(DopInf, "W", EditNumber(P_W));
    SetField(DopInf, "L", EditNumber(P_L));
    SetField(DopInf, "COST_PROD", sale);
    SetField(DopInf, "COST_ZCUP", purchase);
    SetField(DopInf, "DESCR", FieldText(FFur.Podok, "DESCR"));
    SetField(DopInf, "COLOR", FieldText(FFur.PodokColors, "COLOR"));
    SetField(DopInf, "KRAS", coloured ? tab.Colors : QString());
    SetField(DopInf, "KRSLMN", coloured);
    SetField(DopInf, "UNITS", FieldInt(FFur.Podok, "UNITS"));
    PostLine(replace, tab.Purp);
    // The linked items follow their sill's own line and take the same length and count.
    AddLinkedItems(EditNumber(P_L), count, true);
    P_GrT->setFocus();
    P_BAdd->setText(AddButtonCaption());
}
