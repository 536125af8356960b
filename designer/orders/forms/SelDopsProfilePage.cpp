// The extra-profile page of the additional-items window.
#include "designer/data/OVBase.h"
#include "designer/hardware/FurDM.h"
#include "designer/orders/forms/ItemPageParts.h"
#include "designer/orders/forms/SelDopsFrm.h"
#include "designer/orders/items/RowValues.h"
#include "designer/ui/dialogs/ListGrid.h"
#include "designer/ui/dialogs/SelRalFrm.h"
#include "designer/ui/dialogs/ItemColourPriceFrm.h"
#include "designer/util/MoneyText.h"
#include "platform/ui/UiHandler.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Runs the extra-profile page: a profile list, its colours, an optional recolouring held in
// SelRALFrm, and the linked items kept in AddInf. A change of row rebuilds and prices the linked
// items, but only while FLinkReady is set and the page is shown; the methods that load the whole
// list clear that flag first, and ShowProfilePage sets it and refreshes once. A composite profile
// takes the cost of its linked items into its own price, while for others that cost is shown
// apart. With FEditing set, the linked items are filled again whenever a price is needed.
bool HasProfileRow(vh::db::DataSet &rows) { return rows.active() && !rows.isEmpty(); }

} // namespace

void TSelDopsFrm::BuildProfilePage()
{
    QWidget *page = TS_Dop_All;
    D_TypeText = NewCaptionEdit(page, "D_TypeText");
    D_GrT = NewListGrid(page, "D_GrT", FFur.DopList, QStringLiteral("DESCR"), QStringLiteral("Наименование"));
    D_ColorText = NewCaptionEdit(page, "D_ColorText");
    D_GrC = NewListGrid(page, "D_GrC", FFur.DopColors, QStringLiteral("COLOR"), QStringLiteral("Цвет"));
    D_Pan = new QWidget(page);
    D_Pan->setObjectName(QStringLiteral("D_Pan"));
    D_Pan->setFixedWidth(150);
    D_ChCol = new QCheckBox(QStringLiteral("изменить на"), D_Pan);
    D_ChCol->setObjectName(QStringLiteral("D_ChCol"));
    D_L_RAL = new QLabel(D_Pan);
    D_L_RAL->setObjectName(QStringLiteral("D_L_RAL"));
    auto *panel = new QVBoxLayout(D_Pan);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(D_ChCol);
    panel->addWidget(D_L_RAL);
    D_L = NewPageEdit(page, "D_L", QStringLiteral("0"), true);
    D_Num = NewPageEdit(page, "D_Num", QStringLiteral("1"), true);
    D_Cost = NewPriceEdit(page, "D_Cost");
    D_BAdd = NewAddButton(page, "D_BAdd");
    auto *grid = new QGridLayout(page);
    grid->addWidget(D_TypeText, 0, 0);
    grid->addWidget(D_ColorText, 0, 1);
    grid->addWidget(D_GrT, 1, 0);
    grid->addWidget(D_GrC, 1, 1);
    grid->addWidget(D_Pan, 0, 2, 2, 1);
    AddPageInputs(grid, page, 2, {{"Длина, мм", D_L}, {"Кол-во", D_Num}, {"Цена", D_Cost}});
    grid->addWidget(D_BAdd, 5, 1);

    // Row changes also arrive while the list is being reloaded or another page is in front.
    // Without these two tests each of them would rebuild the linked items and clear the edits.
    const auto refresh = [this] {
        if (FLinkReady && PControl->currentWidget() == TS_Dop_All)
            RefreshProfileTab();
    };
    connect(&FFur.DopList, &vh::db::DataSet::currentRowChanged, this, [this, refresh] {
        D_TypeText->setText(HasProfileRow(FFur.DopList) ? FieldText(FFur.DopList, "DESCR") : QString());
        refresh();
    });
    connect(&FFur.DopColors, &vh::db::DataSet::currentRowChanged, this, [this, refresh] {
        D_ColorText->setText(HasProfileRow(FFur.DopColors) ? FieldText(FFur.DopColors, "COLOR") : QString());
        refresh();
    });
    // Connected to clicked, which setChecked does not emit, so ticking the box from code does not
    // open the colour dialog.
    connect(D_ChCol, &QCheckBox::clicked, this, [this] { D_ChColClick(); });
    new TClickAction(D_L_RAL, [this] { D_L_RALClick(); });
    new TEnterKey(D_GrT, [this] { D_GrC->setFocus(); });
    new TEnterKey(D_GrC, [this] { D_L->setFocus(); });
    connect(D_L, &QLineEdit::returnPressed, this, [this] { D_Num->setFocus(); });
    connect(D_Num, &QLineEdit::returnPressed, this, [this] { D_BAdd->setFocus(); });
    for (QLineEdit *edit : {D_L, D_Num})
        connect(edit, &QLineEdit::editingFinished, this, [this] { D_LExit(); });
    connect(D_BAdd, &QPushButton::clicked, this, [this] { D_BAddClick(); });
}

void TSelDopsFrm::ResetProfilePage()
{
    D_BAdd->setText(AddButtonCaption());
    {
        const QSignalBlocker blocker(D_ChCol);
        D_ChCol->setChecked(false);
    }
    // The chosen colours live in the dialog and not on the page. Clearing the label alone would
    // leave them for the next GetColorString call.
    SelRALFrm->SetColors(QString());
    D_L_RAL->clear();
    D_L->setText(QStringLiteral("0"));
    D_Num->setText(QStringLiteral("1"));
    D_Cost->setText(FormatMoney(0));
}

// The current colour's Id comes first, and the profile's own Id is used when there is no colour
// row or its Id is 0. With a colour Id of 0 and a profile Id of 57 the result is 57; with no row
// in either list it is 0.
int32_t TSelDopsFrm::ProfileArticle()
{
    if (HasProfileRow(FFur.DopColors))
        if (const int32_t id = FieldInt(FFur.DopColors, "ID"))
            return id;
    return HasProfileRow(FFur.DopList) ? FieldInt(FFur.DopList, "ID") : 0;
}

// Decides where the cost of the linked items goes: into the line's price when true, into a
// separate display when false. A closed or empty list counts as not composite.
bool TSelDopsFrm::ProfileIsComposite()
{
    return HasProfileRow(FFur.DopList) && FieldInt(FFur.DopList, "CONSTRUCT") == 1;
}

TTabInput TSelDopsFrm::ProfileTabInput()
{
    TTabInput tab;
    tab.Count = D_Num->text();
    tab.Length = D_L->text();
    // The dialog can still hold colours after the box is unticked, so they are passed on only when
    // it is ticked.
    tab.Colors = D_ChCol->isChecked() ? SelRALFrm->GetColorString() : QString();
    tab.ArticleId = ProfileArticle();
    return tab;
}

void TSelDopsFrm::ShowProfilePage()
{
    PControl->setCurrentWidget(TS_Dop_All);
    D_Pan->layout()->addWidget(PanLink);
    // Row changes that came while the flag was off rebuilt nothing, so the refresh is called here
    // by hand.
    FLinkReady = true;
    RefreshProfileTab();
}

void TSelDopsFrm::OpenProfileList(const QString &interface)
{
    vh::db::DataSet &list = FFur.DopList;
    // The colours follow the list once, after it is open.
    auto follow = std::move(list.afterScroll);
    list.afterScroll = nullptr;
    FFur.DopList.close();
    // Here an empty purpose goes with SHOWALL 1 and INIFACE narrows the list; PurposeItemClick
    // opens the same query with a purpose code and SHOWALL 0.
    FFur.DopList.setParam(QStringLiteral("PURP"), QString());
    FFur.DopList.setParam(QStringLiteral("SHOWALL"), 1);
    FFur.DopList.setParam(QStringLiteral("INIFACE"), interface);
    FFur.DopList.open();
    list.afterScroll = std::move(follow);
    list.first();
    // The handler was detached while the list opened, so it is called directly to bring the
    // colours in line with the first row.
    FFur.DopListAfterScroll(list);
}

void TSelDopsFrm::Dop_AllClick()
{
    // The linked items of the line being opened stay.
    FLinkReady = false;
    OpenProfileList(QStringLiteral("P"));
    ShowProfilePage();
    D_GrT->setFocus();
}

void TSelDopsFrm::Fur_AllClick()
{
    AddInf.emptyDataSet();
    // Cleared before the list is reloaded, so the rows passed on the way do not each rebuild the
    // linked items.
    FLinkReady = false;
    OpenProfileList(QStringLiteral("F"));
    ShowProfilePage();
    D_GrT->setFocus();
}

void TSelDopsFrm::PurposeItemClick(const QString &code)
{
    AddInf.emptyDataSet();
    FFur.DopList.close();
    FFur.DopList.setParam(QStringLiteral("PURP"), code);
    FFur.DopList.setParam(QStringLiteral("SHOWALL"), 0);
    FFur.DopList.open();
    ShowProfilePage();
}

void TSelDopsFrm::RefreshProfileTab()
{
    // When the flag is set, the page takes its colours from FOutColor and FInColor. The flag is
    // cleared afterwards, so this happens once and later refreshes leave the user's choice alone.
    if (FNoColorClick) {
        D_ChCol->setChecked(FHasOutColor || FHasInColor);
        if (D_ChCol->isChecked()) {
            // Each part is followed by "@": outer A and inner B give "A@B@". That is why
            // D_ChColClick strips "@" before it decides whether a colour was chosen at all.
            SelRALFrm->SetColors(FOutColor + QStringLiteral("@") + FInColor + QStringLiteral("@"));
            D_L_RAL->setText(SelRALFrm->ColorCaption);
        } else {
            SelRALFrm->SetColors(QString());
            D_L_RAL->clear();
        }
        FNoColorClick = false;
    }
    PanLink->setVisible(HasProfileRow(FFur.DopList) && !ProfileIsComposite());
    // The linked items are filled before they are priced, because PriceLinkedItems works on what
    // FillLinkedItems has prepared.
    FillLinkedItems(ProfileArticle(), SelRALFrm->GetColorString(), true);
    double purchase = 0;
    ShowLinkCost(PriceLinkedItems(EditNumber(D_L), EditNumber(D_Num), purchase));
    D_L->setText(QStringLiteral("0"));
    D_Cost->setText(FormatMoney(0));
    D_Num->setText(QStringLiteral("1"));
}

// Rebuilds and prices the linked items after a change of colour. Unlike RefreshProfileTab it keeps
// the length, count and price that are in the edits.
void TSelDopsFrm::RefreshProfileLinks()
{
    if (!D_ChCol->isChecked()) {
        SelRALFrm->SetColors(QString());
        D_L_RAL->clear();
    }
    FillLinkedItems(ProfileArticle(), SelRALFrm->GetColorString(), true);
    double purchase = 0;
    ShowLinkCost(PriceLinkedItems(EditNumber(D_L), EditNumber(D_Num), purchase));
}

void TSelDopsFrm::D_ChColClick()
{
    if (D_ChCol->isChecked()) {
        const auto chosen = SelRALFrm->ChooseAt(D_L_RAL->mapToGlobal(QPoint(0, D_L_RAL->height())));
        if (!chosen || QString(chosen->first).remove(QLatin1Char('@')).isEmpty()) {
            // Nothing chosen: the profile stays in its own colour.
            const QSignalBlocker blocker(D_ChCol);
            D_ChCol->setChecked(false);
        } else {
            D_L_RAL->setText(SelRALFrm->ColorCaption);
        }
    }
    // Runs for ticking and unticking alike, and also after a cancelled choice. With the box off,
    // RefreshProfileLinks clears the dialog's colours before they are read for the linked items.
    RefreshProfileLinks();
}

void TSelDopsFrm::D_L_RALClick()
{
    // The label opens the dialog as ticking the box does, whatever the box showed.
    {
        const QSignalBlocker blocker(D_ChCol);
        D_ChCol->setChecked(true);
    }
    D_ChColClick();
}

// Opens a window for the linked items that CheckLinkedColors lists and does nothing if there are
// none. Both callers price the linked items afterwards, so what is changed in AddInf there is
// included in the price.
void TSelDopsFrm::ApplyLinkedColorRules()
{
    const QList<int32_t> uncoloured = CheckLinkedColors();
    if (uncoloured.isEmpty())
        return;
    TSpecFrm specFrm(AddInf, FBase, this);
    specFrm.SetElements(uncoloured);
    vh::ui::showModal(&specFrm);
}

// Shows a fresh price when the length or count is finished. With 100 for the profile and 40 for
// its linked items, a composite shows 140, while another profile shows 100 and has the 40 shown
// apart. An edit reported as bad is not acted on here; D_BAddClick does that.
void TSelDopsFrm::D_LExit()
{
    double purchase = 0, sale = 0;
    bool ok = true;
    TTabEdit bad = TTabEdit::None;
    CalcProfileTabPrice(ProfileTabInput(), purchase, sale, ok, bad);
    if (FEditing)
        FillLinkedItems(ProfileArticle(), SelRALFrm->GetColorString(), !ProfileIsComposite());
    double linkedPurchase = 0;
    if (ProfileIsComposite()) {
        ApplyLinkedColorRules();
        sale += PriceLinkedItems(EditNumber(D_L), EditNumber(D_Num), linkedPurchase);
    } else {
        ShowLinkCost(PriceLinkedItems(EditNumber(D_L), EditNumber(D_Num), linkedPurchase));
    }
    D_Cost->setText(FormatMoney(sale));
    // While a line is being edited the linked items are filled only for this calculation.
    // D_BAddClick fills them again before it stores the line.
    if (FEditing)
        AddInf.emptyDataSet();
}

void TSelDopsFrm::D_BAddClick()
{
    const TTabInput tab = ProfileTabInput();
    double purchase = 0, sale = 0;
    bool ok = true;
    TTabEdit bad = TTabEdit::None;
    CalcProfileTabPrice(tab, purchase, sale, ok, bad);
    if (QLineEdit *edit = bad == TTabEdit::Length ? D_L : bad == TTabEdit::Count ? D_Num : nullptr) {
        edit->setFocus();
        return;
    }
    const bool composite = ProfileIsComposite();
    const QString purp = FieldText(FFur.DopList, "PURP");
    const int32_t count = EditNumber(D_Num);
    const int32_t length = EditNumber(D_L);
    // A colour is stored if one was chosen and either the pricing left ok true or the profile is
    // composite. Otherwise KRAS is written empty and KRSLMN false.
    const bool coloured = !tab.Colors.isEmpty() && (ok || composite);
    if (FEditing)
        FillLinkedItems(tab.ArticleId, SelRALFrm->GetColorString(), !composite);
    double saleSaved = 0, purchaseSaved = 0;
    if (composite) {
        // The profile's own sums are kept before the linked items are added. With 100 and 40,
        // COST_PROD becomes 140 and COST_PROD_SAVE 100; for a profile that is not composite both
        // SAVE fields are 0.
        saleSaved = sale;
        purchaseSaved = purchase;
        ApplyLinkedColorRules();
        double linkedPurchase = 0;
        sale += PriceLinkedItems(length, count, linkedPurchase);
        purchase += linkedPurchase;
    }
    const bool replace = AppendOrEditLine();
    SetField(DopInf, "ID", tab.ArticleId);
    SetField(DopInf, "POS", FPos);
    SetField(DopInf, "PURP", purp);
    SetField(DopInf, "CNT", count);
    SetField(DopInf, "CNT_SUMM", purp == QLatin1String("ZPDK") ? 0 : count);
    SetField(DopInf, "W", 0);
    SetField(DopInf, "L", length);
    SetField(DopInf, "COST_PROD", sale);
    SetField(DopInf, "COST_ZCUP", purchase);
    SetField(DopInf, "COST_PROD_SAVE", saleSaved);
    SetField(DopInf, "COST_ZCUP_SAVE", purchaseSaved);
    SetField(DopInf, "CONSTRUCT", composite ? 1 : 0);
    SetField(DopInf, "DESCR", FieldText(FFur.DopList, "DESCR"));
    SetField(DopInf, "COLOR", HasProfileRow(FFur.DopColors) ? FieldText(FFur.DopColors, "COLOR") : QString());
    SetField(DopInf, "KRAS", coloured ? tab.Colors : QString());
    SetField(DopInf, "KRSLMN", coloured);
    SetField(DopInf, "UNITS", FieldInt(FFur.DopList, "UNITS"));
    PostLine(replace, purp);
    // Called once the profile's own row has been posted, with the same length and count that were
    // stored in it.
    AddLinkedItems(length, count, !composite);
    D_GrT->setFocus();
    D_BAdd->setText(AddButtonCaption());
}
