// The mosquito-net page of the additional-items window.
#include "designer/hardware/FurDM.h"
#include "designer/orders/forms/ItemPageParts.h"
#include "designer/orders/forms/SelDopsFrm.h"
#include "designer/orders/items/RowValues.h"
#include "designer/ui/dialogs/ListGrid.h"
#include "designer/ui/dialogs/RalRenFram.h"
#include "designer/util/MoneyText.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTableView>

namespace {

// Runs the mosquito-net page, from the choice of type and colour to the row stored in DopInf. The
// type grid gives the line its name, while the colour grid gives the article Id, and the supplier
// is looked up by that Id. NetTabInput gathers the input for both the price preview and the add
// button; CalcNetTabPrice then prices it and names an edit it finds bad. Reads that follow a row
// change are guarded, since either list can be closed or empty.
bool HasNetRow(vh::db::DataSet &rows) { return rows.active() && !rows.isEmpty(); }

} // namespace

void TSelDopsFrm::BuildNetPage()
{
    QWidget *page = TS_Maskit_All;
    MN_TypeText = NewCaptionEdit(page, "MN_TypeText");
    MN_GrT = NewListGrid(page, "MN_GrT", FFur.MosTypes, QStringLiteral("DESCR"), QStringLiteral("Наименование"));
    MN_ColorText = NewCaptionEdit(page, "MN_ColorText");
    MN_GrC = NewListGrid(page, "MN_GrC", FFur.MosColors, QStringLiteral("COLOR"), QStringLiteral("Цвет"));
    // The net's "RAL" box has no effect of its own.
    Panel23 = NewColourPanel(page, "Panel23", FFur, MN_ChCol, "MN_ChCol", MN_SelCol, "MN_SelCol");
    MN_W = NewPageEdit(page, "MN_W", QStringLiteral("0"), true);
    MN_H = NewPageEdit(page, "MN_H", QStringLiteral("0"), true);
    MN_Num = NewPageEdit(page, "MN_Num", QStringLiteral("1"), true);
    MN_Cost = NewPriceEdit(page, "MN_Cost");
    MN_BAdd = NewAddButton(page, "MN_BAdd");
    auto *grid = new QGridLayout(page);
    grid->addWidget(MN_TypeText, 0, 0);
    grid->addWidget(MN_ColorText, 0, 1);
    grid->addWidget(MN_GrT, 1, 0);
    grid->addWidget(MN_GrC, 1, 1);
    grid->addWidget(Panel23, 0, 2, 2, 1);
    AddPageInputs(grid, page, 2, {{"Ширина, мм", MN_W}, {"Высота, мм", MN_H}, {"Кол-во", MN_Num}, {"Цена", MN_Cost}});
    grid->addWidget(MN_BAdd, 6, 1);
    // The two captions follow the current rows of their lists. A list without a row empties the
    // caption, so the name of an earlier choice does not stay on the page.
    connect(&FFur.MosTypes, &vh::db::DataSet::currentRowChanged, this,
            [this] { MN_TypeText->setText(HasNetRow(FFur.MosTypes) ? FieldText(FFur.MosTypes, "DESCR") : QString()); });
    connect(&FFur.MosColors, &vh::db::DataSet::currentRowChanged, this, [this] {
        MN_ColorText->setText(HasNetRow(FFur.MosColors) ? FieldText(FFur.MosColors, "COLOR") : QString());
    });
    new TEnterKey(MN_GrT, [this] { MN_GrC->setFocus(); });
    new TEnterKey(MN_GrC, [this] { MN_W->setFocus(); });
    connect(MN_W, &QLineEdit::returnPressed, this, [this] { MN_H->setFocus(); });
    connect(MN_H, &QLineEdit::returnPressed, this, [this] { MN_Num->setFocus(); });
    connect(MN_Num, &QLineEdit::returnPressed, this, [this] { MN_NumEnter(); });
    connect(MN_BAdd, &QPushButton::clicked, this, [this] { MN_BAddClick(); });
}

void TSelDopsFrm::ResetNetPage()
{
    MN_BAdd->setText(AddButtonCaption());
    {
        // Unticking the box here must not set off whatever listens to it. The braces end the
        // blocking at once, so later clicks by the user are heard again.
        const QSignalBlocker blocker(MN_ChCol);
        MN_ChCol->setChecked(false);
    }
    MN_W->setText(QStringLiteral("0"));
    MN_H->setText(QStringLiteral("0"));
    MN_Cost->setText(FormatMoney(0));
    // In mode 1 with a position list the count starts at FPosCount, so 3 shows "3"; in other cases
    // it starts at 1.
    MN_Num->setText(FMode == 1 && FPosList ? QString::number(FPosCount) : QStringLiteral("1"));
    MN_SelCol->SetColor(QString());
    MN_SelCol->ShowPicker(false);
}

void TSelDopsFrm::MaskNet_AllClick()
{
    PControl->setCurrentWidget(TS_Maskit_All);
    MN_GrT->setFocus();
}

// The edits are passed on as raw text, leaving it to CalcNetTabPrice to judge them. The net's
// height travels as Length. The supplier is asked for last because the lookup needs the article
// Id, which keeps its default when no colour row is there.
TTabInput TSelDopsFrm::NetTabInput()
{
    TTabInput tab;
    tab.Count = MN_Num->text();
    tab.Length = MN_H->text();
    tab.Width = MN_W->text();
    if (HasNetRow(FFur.MosColors))
        tab.ArticleId = FieldInt(FFur.MosColors, "ID");
    tab.SupplierId = FFur.GetNetSupplier(tab.ArticleId);
    return tab;
}

// Previews the price when Enter is pressed on the count. An edit reported as bad is ignored here;
// MN_BAddClick acts on it.
void TSelDopsFrm::MN_NumEnter()
{
    MN_BAdd->setFocus();
    double purchase = 0, sale = 0;
    TTabEdit bad = TTabEdit::None;
    CalcNetTabPrice(NetTabInput(), purchase, sale, bad);
    MN_Cost->setText(FormatMoney(sale));
}

void TSelDopsFrm::MN_BAddClick()
{
    // The input is gathered once, so the article that is priced is the same one stored in the ID
    // field.
    const TTabInput tab = NetTabInput();
    double purchase = 0, sale = 0;
    TTabEdit bad = TTabEdit::None;
    CalcNetTabPrice(tab, purchase, sale, bad);
    // Turns the reported edit into its widget. With None the result is nullptr and the line is
    // added; otherwise the focus moves there and the method leaves before a row of DopInf is
    // opened.
    if (QLineEdit *edit = bad == TTabEdit::Width    ? MN_W
                          : bad == TTabEdit::Length ? MN_H
                          : bad == TTabEdit::Count  ? MN_Num
                                                    : nullptr) {
        edit->setFocus();
        return;
    }
    // Both codes contain "MSK", the part LoadItemIntoTab looks for when it opens such a line
    // again.
    const QString purp = FPosList ? QStringLiteral("MSKP") : QStringLiteral("MSKO");
    const bool replace = AppendOrEditLine();
    const int32_t count = EditNumber(MN_Num);
    SetField(DopInf, "ID", tab.ArticleId);
    SetField(DopInf, "POS", FPos);
    SetField(DopInf, "PURP", purp);
    SetField(DopInf, "CNT", count);
    SetField(DopInf, "CNT_SUMM", count);
    SetField(DopInf, "W", EditNumber(MN_W));
    SetField(DopInf, "L", EditNumber(MN_H));
    SetField(DopInf, "COST_PROD", sale);
    SetField(DopInf, "COST_ZCUP", purchase);
    SetField(DopInf, "DESCR", FieldText(FFur.MosTypes, "DESCR"));
    SetField(DopInf, "COLOR", FieldText(FFur.MosColors, "COLOR"));
    SetField(DopInf, "KRAS", QString());
    PostLine(replace, purp);
    MN_GrT->setFocus();
    MN_BAdd->setText(AddButtonCaption());
}
