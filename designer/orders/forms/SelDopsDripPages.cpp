// The drip pages of the additional-items window: drip blanks cut to size and standard drips.
#include "designer/core/SystemParams.h"
#include "designer/hardware/FurDM.h"
#include "designer/orders/forms/ItemPageParts.h"
#include "designer/orders/forms/SelDopsFrm.h"
#include "designer/orders/items/RowValues.h"
#include "designer/ui/dialogs/ListGrid.h"
#include "designer/ui/dialogs/RalRenFram.h"
#include "designer/ui/dialogs/VodImg.h"
#include "designer/util/MessageUtils.h"
#include "designer/util/MoneyText.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTableView>

namespace {

const QString NoDrip = QStringLiteral("Нет водоотливов с такими размерами!");

// Guards the field reads on these pages: a closed data set and an open one without rows both count
// as no row.
bool HasRow(vh::db::DataSet &rows) { return rows.active() && !rows.isEmpty(); }

// The drawn size of a drip: the segments given joined by "x", then the length and, after a comma,
// the angles given joined by "/"; empty without segments. texts: segments 1-5, then angles 1-4.
QString DrawnDripText(const QStringList &texts, const QString &length)
{
    QStringList segments, angles;
    // The position in texts decides the kind, not the number of filled entries, so blanks must
    // stay in the list. With "20", "150", three blanks, "90" and "135", and length "1200", the
    // result is "20x150x1200,90/135".
    for (qsizetype i = 0; i < texts.size(); ++i)
        if (!texts[i].isEmpty())
            (i < 5 ? segments : angles) << texts[i];
    // Angles or a length on their own make no drawing, and DrawDrip reads the empty text as
    // nothing drawn.
    if (segments.isEmpty())
        return {};
    QString text = segments.join(u'x') + u'x' + length;
    if (!angles.isEmpty())
        text += u',' + angles.join(u'/');
    return text;
}

} // namespace

// Creates the controls of both pages and chains them by Enter in the order they are filled in:
// type, colour, width, length and count for a blank; drip, length and count for a standard one.
// Enter in the count shows the price and moves on to the add button.
void TSelDopsFrm::BuildDripPages()
{
    // Drip blanks.
    QWidget *page = TS_Vod_Zag;
    VZ_TypeText = NewCaptionEdit(page, "VZ_TypeText");
    VZ_GrT = NewListGrid(page, "VZ_GrT", FFur.Otliv, QStringLiteral("DESCR"), QStringLiteral("Наименование"));
    VZ_ColorText = NewCaptionEdit(page, "VZ_ColorText");
    VZ_GrC = NewListGrid(page, "VZ_GrC", FFur.OtlivColors, QStringLiteral("COLOR"), QStringLiteral("Цвет"));
    Panel10 = NewColourPanel(page, "Panel10", FFur, VZ_ChCol, "VZ_ChCol", VZ_SelCol, "VZ_SelCol");
    VZ_W = NewPageEdit(page, "VZ_W", QStringLiteral("0"), true);
    VZ_L = NewPageEdit(page, "VZ_L", QStringLiteral("0"), true);
    VZ_Num = NewPageEdit(page, "VZ_Num", QStringLiteral("1"), true);
    VZ_Cost = NewPriceEdit(page, "VZ_Cost");
    VZ_BAdd = NewAddButton(page, "VZ_BAdd");
    auto *grid = new QGridLayout(page);
    grid->addWidget(VZ_TypeText, 0, 0);
    grid->addWidget(VZ_ColorText, 0, 1);
    grid->addWidget(VZ_GrT, 1, 0);
    grid->addWidget(VZ_GrC, 1, 1);
    grid->addWidget(Panel10, 0, 2, 2, 1);
    AddPageInputs(grid, page, 2, {{"Ширина, мм", VZ_W}, {"Длина, мм", VZ_L}, {"Кол-во", VZ_Num}, {"Цена", VZ_Cost}});
    // Row 6 follows the four inputs that start at row 2; another input would push the button
    // further down.
    grid->addWidget(VZ_BAdd, 6, 1);
    // The caption follows the current row and is blanked when the list has none, so no name of an
    // earlier row stays on show.
    connect(&FFur.Otliv, &vh::db::DataSet::currentRowChanged, this,
            [this] { VZ_TypeText->setText(HasRow(FFur.Otliv) ? FieldText(FFur.Otliv, "DESCR") : QString()); });
    connect(&FFur.OtlivColors, &vh::db::DataSet::currentRowChanged, this, [this] {
        VZ_ColorText->setText(HasRow(FFur.OtlivColors) ? FieldText(FFur.OtlivColors, "COLOR") : QString());
    });
    // toggled is raised by setChecked too. Code that sets this box therefore has to block the
    // signal, as ResetDripPages does, or hold FNoColorClick, as RefreshDripTab does.
    connect(VZ_ChCol, &QCheckBox::toggled, this, [this] { VZ_ChColClick(); });
    new TEnterKey(VZ_GrT, [this] { VZ_GrC->setFocus(); });
    new TEnterKey(VZ_GrC, [this] { VZ_W->setFocus(); });
    connect(VZ_W, &QLineEdit::returnPressed, this, [this] { VZ_L->setFocus(); });
    connect(VZ_L, &QLineEdit::returnPressed, this, [this] { VZ_Num->setFocus(); });
    connect(VZ_Num, &QLineEdit::returnPressed, this, [this] { VZ_NumEnter(); });
    // A blank is found by width and length together, so both fields share one check.
    // editingFinished comes on Enter as well as on losing the focus, so leaving by mouse or Tab is
    // checked too.
    for (QLineEdit *edit : {VZ_W, VZ_L})
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] { VZ_WExit(edit); });
    connect(VZ_BAdd, &QPushButton::clicked, this, [this] { VZ_BAddClick(); });

    // Standard drips.
    page = TS_Vod_Stnd;
    VS_Gr = new QTableView(page);
    VS_Gr->setObjectName(QStringLiteral("VS_Gr"));
    // The table is the model's parent, so the two are destroyed together.
    auto *model = new vh::ui::DataSetModel(&FFur.OtlivStd, VS_Gr);
    model->setColumns({ReadOnlyColumn(QStringLiteral("DESCR"), QStringLiteral("Наименование")),
                       ReadOnlyColumn(QStringLiteral("COLOR"), QStringLiteral("Цвет"))});
    VS_Gr->setModel(model);
    VS_Gr->setSelectionBehavior(QAbstractItemView::SelectRows);
    VS_Gr->setSelectionMode(QAbstractItemView::SingleSelection);
    LinkGridToDataSet(VS_Gr, &FFur.OtlivStd);
    VS_L = NewPageEdit(page, "VS_L", QStringLiteral("0"), true);
    VS_Num = NewPageEdit(page, "VS_Num", QStringLiteral("1"), true);
    VS_Cost = NewPriceEdit(page, "VS_Cost");
    VS_BAdd = NewAddButton(page, "VS_BAdd");
    grid = new QGridLayout(page);
    grid->addWidget(VS_Gr, 0, 0, 1, 2);
    AddPageInputs(grid, page, 1, {{"Длина, мм", VS_L}, {"Кол-во", VS_Num}, {"Цена", VS_Cost}});
    grid->addWidget(VS_BAdd, 4, 1);
    new TEnterKey(VS_Gr, [this] { VS_L->setFocus(); });
    connect(VS_L, &QLineEdit::returnPressed, this, [this] { VS_Num->setFocus(); });
    connect(VS_Num, &QLineEdit::returnPressed, this, [this] { VS_NumEnter(); });
    connect(VS_L, &QLineEdit::editingFinished, this, [this] { VS_LExit(); });
    connect(VS_BAdd, &QPushButton::clicked, this, [this] { VS_BAddClick(); });
}

void TSelDopsFrm::ResetDripPages()
{
    for (QPushButton *button : {VZ_BAdd, VS_BAdd})
        button->setText(AddButtonCaption());
    {
        // With the signal blocked VZ_ChColClick does not run, which is why the picker is cleared
        // and hidden by hand at the end.
        const QSignalBlocker blocker(VZ_ChCol);
        VZ_ChCol->setChecked(false);
    }
    for (QLineEdit *size : {VZ_W, VZ_L, VS_L})
        size->setText(QStringLiteral("0"));
    for (QLineEdit *price : {VZ_Cost, VS_Cost})
        price->setText(FormatMoney(0));
    // In mode 1 with FPosList set both pages start from FPosCount, so a count of 3 puts "3" in
    // each; otherwise they start from one piece.
    const QString count = FMode == 1 && FPosList ? QString::number(FPosCount) : QStringLiteral("1");
    VZ_Num->setText(count);
    VS_Num->setText(count);
    VZ_SelCol->SetColor(QString());
    VZ_SelCol->ShowPicker(false);
}

void TSelDopsFrm::VodootlivClick()
{
    PControl->setCurrentWidget(TS_Vod_Zag);
    // Lets the page switch take effect before the list is given the focus. The colour is preset
    // after that, in RefreshDripTab.
    QApplication::processEvents();
    VZ_GrT->setFocus();
    RefreshDripTab();
}

void TSelDopsFrm::Vod_FabClick()
{
    PControl->setCurrentWidget(TS_Vod_Stnd);
    VS_Gr->setFocus();
}

// Presets the outside colour once for each time FNoColorClick is set. Later visits to the page
// return at once and leave the user's own colour choice alone.
void TSelDopsFrm::RefreshDripTab()
{
    if (!FNoColorClick)
        return;
    // This raises toggled, but VZ_ChColClick ignores it while FNoColorClick is still set. The
    // picker is therefore filled and shown here, and the flag must be cleared last.
    VZ_ChCol->setChecked(FHasOutColor);
    if (FHasOutColor) {
        VZ_SelCol->SetColor(FOutColor);
        VZ_SelCol->ShowPicker(true);
    }
    FNoColorClick = false;
}

void TSelDopsFrm::VZ_ChColClick()
{
    if (FNoColorClick)
        return;
    if (VZ_ChCol->isChecked()) {
        VZ_SelCol->ShowPicker(true);
        // The picker's present colour is handed back along with the system. Unticking merely hides
        // the picker and leaves its colour in place; DripBlankTabInput goes by the box and not by
        // the picker.
        VZ_SelCol->SetColorSystem(QStringLiteral("RAL"), VZ_SelCol->GetColor());
    } else {
        VZ_SelCol->ShowPicker(false);
    }
}

// Gathers the page as typed, for both the size check and the pricing. The article is not picked
// from a list but searched by type name, colour, width and length, so it has to be gathered anew
// after a change to one of them. Callers read an ArticleId of 0 as no such blank.
TTabInput TSelDopsFrm::DripBlankTabInput()
{
    TTabInput tab;
    tab.Count = VZ_Num->text();
    tab.Length = VZ_L->text();
    tab.Width = VZ_W->text();
    tab.Colors = VZ_ChCol->isChecked() ? VZ_SelCol->GetColor() : QString();
    if (HasRow(FFur.Otliv) && HasRow(FFur.OtlivColors))
        tab.ArticleId = FFur.FindSillProfile(FieldText(FFur.Otliv, "DESCR"), FieldInt(FFur.OtlivColors, "COLOR_ID"),
                                             EditNumber(VZ_W), EditNumber(VZ_L));
    return tab;
}

// Here the article is the current row itself, so a filled ArticleId says nothing about whether the
// length can be had; VS_LExit searches for that separately.
TTabInput TSelDopsFrm::StdDripTabInput()
{
    TTabInput tab;
    tab.Count = VS_Num->text();
    tab.Length = VS_L->text();
    if (HasRow(FFur.OtlivStd)) {
        tab.ArticleId = FieldInt(FFur.OtlivStd, "ID");
        tab.Descr = FieldText(FFur.OtlivStd, "DESCR");
        tab.ColorId = FieldInt(FFur.OtlivStd, "COLOR_ID");
    }
    return tab;
}

bool TSelDopsFrm::VZ_WExit(QLineEdit *edit)
{
    const bool found = DripBlankTabInput().ArticleId != 0;
    MarkSizeRefused(edit, !found);
    // A width of 0 means the size is not filled in yet, so the user may leave the field without a
    // message. It is the width that is tested even when the length is being left.
    if (found || EditNumber(VZ_W) == 0)
        return true;
    ShowMsg(NoDrip, vh::ui::MbOk | vh::ui::MbIconWarning);
    edit->setFocus();
    return false;
}

bool TSelDopsFrm::VS_LExit()
{
    const TTabInput tab = StdDripTabInput();
    const bool found = FFur.FindAddProfile(tab.Descr, tab.ColorId, EditNumber(VS_L)) != 0;
    // A length of 0 is let through like one that was found, and both clear an earlier refusal
    // mark. Other lengths are marked, and the focus goes back to the field.
    if (found || EditNumber(VS_L) == 0) {
        MarkSizeRefused(VS_L, false);
        return true;
    }
    ShowMsg(NoDrip, vh::ui::MbOk | vh::ui::MbIconWarning);
    MarkSizeRefused(VS_L, true);
    VS_L->setFocus();
    return false;
}

// The price is for show: the purchase price and the refused field are dropped here, and
// VZ_BAddClick calculates again from the fields as they stand then.
void TSelDopsFrm::VZ_NumEnter()
{
    VZ_BAdd->setFocus();
    double purchase = 0, sale = 0;
    bool ok = true;
    TTabEdit bad = TTabEdit::None;
    CalcDripBlankTabPrice(DripBlankTabInput(), purchase, ok, bad, sale);
    VZ_Cost->setText(FormatMoney(sale));
}

void TSelDopsFrm::VS_NumEnter()
{
    VS_BAdd->setFocus();
    double purchase = 0, sale = 0;
    TTabEdit bad = TTabEdit::None;
    CalcStdDripTabPrice(StdDripTabInput(), purchase, sale, bad);
    VS_Cost->setText(FormatMoney(sale));
}

// Starts the row that the caller fills and PostLine posts, so refusals and cancelling must come
// before this call.
bool TSelDopsFrm::AppendOrEditLine()
{
    const bool replace = FEditing && HasRow(DopInf) && FieldInt(DopInf, "LOC_ID") == FEditLocId;
    if (replace)
        DopInf.edit();
    else
        DopInf.append();
    return replace;
}

void TSelDopsFrm::PostLine(bool replace, const QString &purp, const QString &drawn)
{
    SetField(DopInf, "GROUP", GetGroupName(purp));
    SetField(DopInf, "TRANSOM", 0);
    // A replaced line keeps its TRANS value; a new one starts from 0.
    if (!replace)
        SetField(DopInf, "TRANS", 0);
    SetField(DopInf, "CHARACT", BuildCharact(-1, drawn));
    DopInf.post();
    // The text is read back from the posted row, so the position list gets what the line holds.
    EchoToPositionList(FieldText(DopInf, "CHARACT"));
    ShowCurrentLine();
}

// Asks for the shape of the drip when drawing is switched on by VDTV_SET and the drip belongs to a
// group. Otherwise it returns true with an empty text and a mark of 0, and the line is added
// without a drawing. False means the dialog was not confirmed, and the caller then has to stop
// before it touches DopInf.
bool TSelDopsFrm::DrawDrip(int32_t dripId, const QLineEdit *length, const QPushButton *add, QString &drawn,
                           int32_t &pictureMark)
{
    drawn.clear();
    pictureMark = 0;
    if (!VDTV_SET)
        return true;
    const int32_t group = FFur.FindDripGroup(dripId);
    if (group <= 0)
        return true;
    // The dialog owns its entries and their pictures: they go with it when the step ends.
    TVodImg dialog(this);
    // The dialog's button repeats the caption of the add button that led here, as confirming it
    // carries the same action through.
    dialog.btOk->setText(add->text());
    FFur.OpenDripPictures(group);
    // The pictures are read into the dialog before it is shown, so the data set can be closed and
    // does not stay open while the user chooses.
    for (FFur.Vod_pic.first(); !FFur.Vod_pic.eof(); FFur.Vod_pic.next())
        dialog.AddPicture(FieldText(FFur.Vod_pic, "DESCR"), FieldInt(FFur.Vod_pic, "ID"),
                          FFur.Vod_pic.fieldByName(QStringLiteral("PIC")).asBytes());
    FFur.Vod_pic.close();
    if (vh::ui::showModal(&dialog) != vh::ui::mrOk)
        return false;
    drawn = DrawnDripText(dialog.Texts(), length->text());
    const int32_t picture = dialog.PictureId().value_or(0);
    // A chosen picture gives its id, a typed size without a picture gives -1, and neither gives 0.
    // Picture 12 is stored as 12 whatever the text; "20x150x1200" without a picture is stored as
    // -1.
    pictureMark = picture != 0 ? picture : drawn.isEmpty() ? 0 : -1;
    return true;
}

void TSelDopsFrm::VZ_BAddClick()
{
    const TTabInput tab = DripBlankTabInput();
    // No blank of this type and colour is that wide and long: nothing to price or add.
    if (tab.ArticleId == 0) {
        MarkSizeRefused(VZ_W, true);
        ShowMsg(NoDrip, vh::ui::MbOk | vh::ui::MbIconWarning);
        VZ_W->setFocus();
        return;
    }
    double purchase = 0, sale = 0;
    bool ok = true;
    TTabEdit bad = TTabEdit::None;
    CalcDripBlankTabPrice(tab, purchase, ok, bad, sale);
    // Pricing names the field it could not use; the focus goes there and the lines are left
    // unchanged.
    if (QLineEdit *edit = bad == TTabEdit::Count    ? VZ_Num
                          : bad == TTabEdit::Length ? VZ_L
                          : bad == TTabEdit::Width  ? VZ_W
                                                    : nullptr) {
        edit->setFocus();
        return;
    }
    QString drawn;
    int32_t pictureMark = 0;
    // Giving up the drawing gives up the whole addition, before a row has been started.
    if (!DrawDrip(tab.ArticleId, VZ_L, VZ_BAdd, drawn, pictureMark))
        return;
    // A colour is stored only when one was given and pricing left ok set; otherwise KRAS is
    // emptied and KRSLMN is false, which also clears the colour of a line being replaced.
    const bool coloured = !tab.Colors.isEmpty() && ok;
    const bool replace = AppendOrEditLine();
    const int32_t count = EditNumber(VZ_Num);
    SetField(DopInf, "ID", tab.ArticleId);
    SetField(DopInf, "POS", FPos);
    SetField(DopInf, "PURP", QStringLiteral("OTLV"));
    SetField(DopInf, "CNT", count);
    SetField(DopInf, "CNT_SUMM", count);
    SetField(DopInf, "W", EditNumber(VZ_W));
    SetField(DopInf, "L", EditNumber(VZ_L));
    SetField(DopInf, "COST_PROD", sale);
    SetField(DopInf, "COST_ZCUP", purchase);
    SetField(DopInf, "DESCR", FieldText(FFur.Otliv, "DESCR"));
    SetField(DopInf, "COLOR", FieldText(FFur.OtlivColors, "COLOR"));
    SetField(DopInf, "KRAS", coloured ? tab.Colors : QString());
    SetField(DopInf, "KRSLMN", coloured);
    // The units come from OtlivFix, not from the lists on the page, and are 0 when it has no row.
    SetField(DopInf, "UNITS", HasRow(FFur.OtlivFix) ? FieldInt(FFur.OtlivFix, "UNITS") : 0);
    SetField(DopInf, "IS_SIZE_OTLV", pictureMark);
    PostLine(replace, QStringLiteral("OTLV"), drawn);
    VZ_GrT->setFocus();
    VZ_BAdd->setText(AddButtonCaption());
}

void TSelDopsFrm::VS_BAddClick()
{
    const TTabInput tab = StdDripTabInput();
    double purchase = 0, sale = 0;
    TTabEdit bad = TTabEdit::None;
    CalcStdDripTabPrice(tab, purchase, sale, bad);
    if (bad != TTabEdit::None) {
        (bad == TTabEdit::Count ? VS_Num : VS_L)->setFocus();
        return;
    }
    // From here the steps are those of a blank, but the article, name, colour and units are taken
    // from the current OtlivStd row.
    QString drawn;
    int32_t pictureMark = 0;
    if (!DrawDrip(tab.ArticleId, VS_L, VS_BAdd, drawn, pictureMark))
        return;
    const bool replace = AppendOrEditLine();
    const int32_t count = EditNumber(VS_Num);
    SetField(DopInf, "ID", tab.ArticleId);
    SetField(DopInf, "POS", FPos);
    SetField(DopInf, "PURP", QStringLiteral("OTLS"));
    SetField(DopInf, "CNT", count);
    SetField(DopInf, "CNT_SUMM", count);
    // A standard drip has no width field, so the width is the row's GABAR with the fraction cut
    // off, not rounded: 150.7 becomes 150.
    SetField(DopInf, "W", static_cast<int32_t>(FieldFloat(FFur.OtlivStd, "GABAR")));
    SetField(DopInf, "L", EditNumber(VS_L));
    SetField(DopInf, "COST_PROD", sale);
    SetField(DopInf, "COST_ZCUP", purchase);
    SetField(DopInf, "DESCR", tab.Descr);
    SetField(DopInf, "COLOR", FieldText(FFur.OtlivStd, "COLOR"));
    SetField(DopInf, "UNITS", FieldInt(FFur.OtlivStd, "UNITS"));
    SetField(DopInf, "IS_SIZE_OTLV", pictureMark);
    PostLine(replace, QStringLiteral("OTLS"), drawn);
    VS_Gr->setFocus();
    VS_BAdd->setText(AddButtonCaption());
}
