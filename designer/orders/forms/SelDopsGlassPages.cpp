// The glass-unit page and the slope page of the additional-items window.
#include "designer/core/GlassDescr.h"
#include "designer/data/OVBase.h"
#include "designer/hardware/FurDM.h"
#include "designer/orders/forms/ItemPageParts.h"
#include "designer/orders/forms/SelDopsFrm.h"
#include "designer/orders/items/RowValues.h"
#include "designer/orders/money/PriceParts.h"
#include "designer/reports/picture/FramePicture.h"
#include "designer/ui/dialogs/ListGrid.h"
#include "designer/ui/dialogs/glass/GlassFrm.h"
#include "designer/util/MessageUtils.h"
#include "designer/util/MoneyText.h"
#include "platform/ui/MessageBox.h"

#include <QAction>
#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <cmath>
#include <optional>

namespace {

// Runs the glass-unit page and the slope page, turning what is typed there into rows of DopInf.
// Both take the same path: a pricing method reads the edits and refuses a zero, then the add
// button calls AppendOrEditLine, fills the fields and hands the row to PostLine. The glass page
// also holds a drawing in FGlsPicture and a shape number in FGlsGeo, which a paste sets and the
// add button stores; while a drawing is held the two sizes are locked. The slope page finds its
// article by name and size and may ask whether to take the nearest configured width.
constexpr int PictureSide = 140;
// The size an edit last took; a refused value goes back to it.
const char *const AcceptedSize = "acceptedSize";

// The number of a size edit when it holds a whole number.
std::optional<int32_t> WholeNumber(const QLineEdit *edit)
{
    // Empty text, a fraction such as "12.5" or a number too big for int leaves ok false. "-5" does
    // parse and is turned away by the sign test, while " 600 " gives 600.
    bool ok = false;
    const int value = edit->text().trimmed().toInt(&ok);
    return ok && value >= 0 ? std::optional<int32_t>(value) : std::nullopt;
}

// Text and accepted size change together. If only the text were set, GlassSizeValidate would
// compare against a stale size and could put that one back.
void SetSize(QLineEdit *edit, int32_t value)
{
    edit->setText(QString::number(value));
    edit->setProperty(AcceptedSize, value);
}

} // namespace

void TSelDopsFrm::BuildGlassPage()
{
    QWidget *page = TS_Gls;
    // Starts from the program-wide links and then points Base and FurDM at the ones this window
    // works with.
    TGlassFrmLinks links = TGlassFrmLinks::Program();
    links.Base = &FBase;
    links.FurDM = &FFur;
    IGls = new TGlassFrm(links, page);
    IGls->setObjectName(QStringLiteral("IGls"));
    // A unit sold on its own has no bead to fit.
    IGls->CheckBeads = false;
    G_W = NewPageEdit(page, "G_W", QString(), false);
    G_H = NewPageEdit(page, "G_H", QString(), false);
    SetSize(G_W, 0);
    SetSize(G_H, 0);
    G_Num = NewPageEdit(page, "G_Num", QStringLiteral("1"), true);
    G_Cost = NewPriceEdit(page, "G_Cost");
    G_BAdd = NewAddButton(page, "G_BAdd");
    Image1 = new QLabel(page);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(PictureSide, PictureSide);
    Image1->setFrameShape(QFrame::Box);
    // With this policy the label emits customContextMenuRequested, which the connection below
    // relies on. The signal gives a point inside the label, so it is mapped to the screen before
    // the menu pops up.
    Image1->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupMenu2 = new QMenu(this);
    N2 = PopupMenu2->addAction(QStringLiteral("Вставить"));
    N2->setObjectName(QStringLiteral("N2"));
    N4 = PopupMenu2->addAction(QStringLiteral("Удалить"));
    N4->setObjectName(QStringLiteral("N4"));
    connect(N2, &QAction::triggered, this, [this] { N2Click(); });
    connect(N4, &QAction::triggered, this, [this] { N4Click(); });
    connect(Image1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu2->popup(Image1->mapToGlobal(at)); });

    auto *grid = new QGridLayout(page);
    grid->addWidget(IGls, 0, 0, 1, 2);
    AddPageInputs(grid, page, 1, {{"Ширина, мм", G_W}, {"Высота, мм", G_H}, {"Кол-во", G_Num}, {"Цена", G_Cost}});
    // The row follows from the inputs above: four of them starting at row 1 leave row 5 for the
    // button. Another input would mean moving it.
    grid->addWidget(G_BAdd, 5, 1);
    auto *drawing = new QLabel(QStringLiteral("Чертеж"), page);
    grid->addWidget(drawing, 1, 2);
    grid->addWidget(Image1, 2, 2, 4, 1);

    for (QLineEdit *edit : {G_W, G_H})
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] { GlassSizeValidate(edit); });
    connect(G_W, &QLineEdit::returnPressed, this, [this] { G_H->setFocus(); });
    connect(G_H, &QLineEdit::returnPressed, this, [this] { G_Num->setFocus(); });
    connect(G_Num, &QLineEdit::returnPressed, this, [this] { G_NumEnter(); });
    connect(G_BAdd, &QPushButton::clicked, this, [this] { G_BAddClick(); });
}

void TSelDopsFrm::GlsClick()
{
    Image1->clear();
    PControl->setCurrentWidget(TS_Gls);
    G_W->setFocus();
}

TGlassDescr TSelDopsFrm::GetGlassTabDescr() const
{
    TGlassDescr descr;
    IGls->GetGlassDescr(descr);
    // Cleared in the one place from which both the pricing and the stored line take their glass,
    // so the two work with the same description.
    descr.ProvSet = 0;
    return descr;
}

// Returns the first edit that holds zero, or nullptr once the unit is priced. On an early return
// both sums are 0: with 600, 0 and 1 in the edits the result is G_H. The order of the list decides
// which edit the add button sends the user to.
QLineEdit *TSelDopsFrm::PriceGlassTab(double &purchase, double &sale)
{
    purchase = sale = 0;
    for (QLineEdit *edit : {G_W, G_H, G_Num})
        if (EditNumber(edit) == 0)
            return edit;
    TShprDescr bars;
    IGls->GetShprDescr(bars);
    PriceGlassItem(GetGlassTabDescr(), &bars, EditNumber(G_W), EditNumber(G_H), EditNumber(G_Num), FGlsGeo, FPos,
                   purchase, sale);
    return nullptr;
}

// Enter on the count only previews the price. The edit returned by PriceGlassTab is dropped, so
// unfinished input shows a zero price without complaint; G_BAddClick is the one that points at the
// empty edit.
void TSelDopsFrm::G_NumEnter()
{
    G_BAdd->setFocus();
    double purchase = 0, sale = 0;
    PriceGlassTab(purchase, sale);
    G_Cost->setText(FormatMoney(sale));
}

void TSelDopsFrm::G_BAddClick()
{
    // The price is worked out again instead of being read from G_Cost, since the sizes or the
    // glass may have changed after the last preview. Leaving here on a zero keeps DopInf
    // untouched, because no line has been opened yet.
    double purchase = 0, sale = 0;
    if (QLineEdit *empty = PriceGlassTab(purchase, sale)) {
        empty->setFocus();
        return;
    }
    // This call and PostLine are a pair: the SetField calls between them fill one row, and the
    // flag returned here has to be passed on to PostLine.
    const bool replace = AppendOrEditLine();
    const int32_t count = EditNumber(G_Num);
    SetField(DopInf, "CNT", count);
    SetField(DopInf, "CNT_SUMM", count);
    SetField(DopInf, "POS", FPos);
    SetField(DopInf, "COST_PROD", sale);
    SetField(DopInf, "COST_ZCUP", purchase);
    SetField(DopInf, "W", EditNumber(G_W));
    // The height is kept in L. LoadItemIntoTab reads it back from there into G_H.
    SetField(DopInf, "L", EditNumber(G_H));
    TShprDescr bars;
    IGls->GetShprDescr(bars);
    const TGlassDescr glass = GetGlassTabDescr();
    SetGlassLineFields(glass, bars);
    // Dropping the drawing once it is stored also unlocks the sizes for the next unit, as
    // GlassSizeValidate refuses a change while FGlsPicture is not empty.
    if (!FGlsPicture.isEmpty()) {
        SetField(DopInf, "PIC_STM", FGlsPicture);
        FGlsPicture.clear();
    }
    SetField(DopInf, "GLS_GEO", FGlsGeo);
    // No SetField call in this method writes PURP, so the purpose is read back from the row after
    // SetGlassLineFields has run.
    PostLine(replace, FieldText(DopInf, "PURP"));
    G_W->setFocus();
    // The button may still carry the "change" caption that LoadItemIntoTab gave it, so the usual
    // one is put back.
    G_BAdd->setText(AddButtonCaption());
}

void TSelDopsFrm::ShowGlassPicture()
{
    QImage bitmap(PictureSide, PictureSide, QImage::Format_RGB32);
    // A new QImage starts with undefined pixels, so it needs a background before the drawing goes
    // on it. The bitmap has the same side as Image1 and is shown without scaling.
    bitmap.fill(Qt::white);
    vh::gdi::Font font{.name = QStringLiteral("Arial"), .height = 15};
    DrawFramePicture(FGlsPicture, -1, false, true, &bitmap, 1, &font, false, false);
    Image1->setPixmap(QPixmap::fromImage(bitmap));
}

void TSelDopsFrm::N2Click()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasFormat(QLatin1String(GlassCopyMimeType)))
        return;
    // A block that does not read leaves the page as it was.
    const std::optional<TGlassCopy> copy = TGlassCopy::Read(data->data(QLatin1String(GlassCopyMimeType)));
    if (!copy)
        return;
    FGlsPicture = copy->Contour;
    FGlsGeo = copy->ShapeKind;
    IGls->ShowSupplier(copy->Glass);
    IGls->SetGlassDescr(0, 0, 0, 0, QString(), 0, TWoodColors{});
    IGls->SetShprDescr(&copy->Muntins);
    // Whole millimetres, halves to the even one.
    SetSize(G_W, static_cast<int32_t>(std::nearbyint(copy->Width)));
    // The sizes go in through SetSize and not through GlassSizeValidate, which would refuse them
    // because the drawing is already held. Under the default rounding mode 1200.5 becomes 1200 and
    // 1201.5 becomes 1202.
    SetSize(G_H, static_cast<int32_t>(std::nearbyint(copy->Height)));
    ShowGlassPicture();
}

// Removing the drawing leaves the sizes as they are but lets the user change them again.
void TSelDopsFrm::N4Click()
{
    FGlsPicture.clear();
    Image1->clear();
}

// Runs when a size edit is finished and ends in one of three ways. With 600 accepted, "abc" goes
// back to 600 with an error; 700 goes back to 600 with a notice if a drawing is held; otherwise
// 700 becomes the accepted size. Typing 600 again passes even with a drawing.
bool TSelDopsFrm::GlassSizeValidate(QLineEdit *edit)
{
    const int32_t accepted = edit->property(AcceptedSize).toInt();
    const std::optional<int32_t> value = WholeNumber(edit);
    if (!value) {
        // The old size is put back before the message opens, so the edit is valid again while the
        // dialog is up and a repeated editingFinished finds nothing to refuse.
        SetSize(edit, accepted);
        ShowMsg(QStringLiteral("Неверный размер"), vh::ui::MbIconError);
        return false;
    }
    if (!FGlsPicture.isEmpty() && *value != accepted) {
        // The sizes of a pasted unit belong to its drawing.
        SetSize(edit, accepted);
        ShowMsg(QStringLiteral("Размеры установлены при копировании"), vh::ui::MbIconInformation);
        return false;
    }
    // Also tidies the text: " 0600 " is rewritten as 600.
    SetSize(edit, *value);
    return true;
}

void TSelDopsFrm::ResetGlassPage()
{
    G_BAdd->setText(AddButtonCaption());
    FGlsPicture.clear();
    FGlsGeo = 1;
    Image1->clear();
    SetSize(G_W, 0);
    SetSize(G_H, 0);
    G_Num->setText(QStringLiteral("1"));
    G_Cost->setText(FormatMoney(0));
    IGls->ShowSupplier(TGlassDescr{});
    IGls->SetGlassDescr(0, 0, 0, 0, QString(), 0, TWoodColors{});
}

// ---- Slopes.

void TSelDopsFrm::BuildSlopePage()
{
    QWidget *page = tbOtks;
    gdOtks = NewListGrid(page, "gdOtks", FFur.qrOtks, QStringLiteral("DESCR"), QStringLiteral("Наименование"));
    edOtksW = NewPageEdit(page, "edOtksW", QStringLiteral("0"), true);
    edOtksH = NewPageEdit(page, "edOtksH", QStringLiteral("0"), true);
    edOtksC = NewPageEdit(page, "edOtksC", QStringLiteral("1"), true);
    edOtksPrice = NewPriceEdit(page, "edOtksPrice");
    btOtksAdd = NewAddButton(page, "btOtksAdd");
    auto *grid = new QGridLayout(page);
    grid->addWidget(gdOtks, 0, 0, 1, 2);
    AddPageInputs(grid, page, 1,
                  {{"Ширина, мм", edOtksW}, {"Длина, мм", edOtksH}, {"Кол-во", edOtksC}, {"Цена", edOtksPrice}});
    grid->addWidget(btOtksAdd, 5, 1);
    new TEnterKey(gdOtks, [this] { edOtksW->setFocus(); });
    connect(edOtksW, &QLineEdit::returnPressed, this, [this] { edOtksH->setFocus(); });
    connect(edOtksH, &QLineEdit::returnPressed, this, [this] { edOtksC->setFocus(); });
    connect(edOtksC, &QLineEdit::returnPressed, this, [this] { btOtksAdd->setFocus(); });
    // A new width may be asked about again.
    connect(edOtksW, &QLineEdit::textEdited, this, [this] { FSlopeWidthAsked = false; });
    // Leaving any of the three edits prices the slope again. The local result is thrown away; the
    // call is made for what it does to the price and width edits, and it can also move the focus
    // or show a message.
    for (QLineEdit *edit : {edOtksW, edOtksH, edOtksC})
        connect(edit, &QLineEdit::editingFinished, this, [this] {
            TSlopeInput slope;
            PriceSlopeTab(slope);
        });
    connect(btOtksAdd, &QPushButton::clicked, this, [this] { btOtksAddClick(); });
}

// The price part is set before the query is closed and opened, so that the reopened list is read
// with it. Reopening loses the current row, which is why LoadItemIntoTab calls this before it
// looks for the line's row.
void TSelDopsFrm::niOtksAllClick()
{
    FFur.SetPricePart(PricePart::Slopes - 1);
    FFur.qrOtks.close();
    FFur.qrOtks.open();
    PControl->setCurrentWidget(tbOtks);
    gdOtks->setFocus();
}

// Reads the edits, finds the profile, settles the width and prices the slope. On false the slope
// may be half filled, so a caller must not use it; the user has by then been shown a message or
// moved to the edit to correct.
bool TSelDopsFrm::PriceSlopeTab(TSlopeInput &slope)
{
    slope = TSlopeInput{};
    slope.Width = EditNumber(edOtksW);
    slope.Length = EditNumber(edOtksH);
    slope.Count = EditNumber(edOtksC);
    for (QLineEdit *edit : {edOtksW, edOtksH, edOtksC})
        if (EditNumber(edit) == 0) {
            edit->setFocus();
            return false;
        }
    const QString descr = FFur.qrOtks.active() && !FFur.qrOtks.isEmpty() ? FieldText(FFur.qrOtks, "DESCR") : QString();
    const std::optional<TRevealProfile> found = FFur.FindRevealProfile(descr, slope.Width, slope.Length);
    if (!found) {
        ShowMsg(QStringLiteral("Откосы, соответствующие введенным параметрам, не найдены."), vh::ui::MbIconError);
        return false;
    }
    slope.Id = found->Id;
    // The cast drops any fraction, so 250.7 is compared as 250. Say 240 was typed and 250 found:
    // Yes puts 250 in the slope and the edit, No keeps 240 with the found profile's Id, and Cancel
    // stops without a price.
    const auto gabar = static_cast<int32_t>(found->Width);
    if (gabar != slope.Width) {
        // After No the typed width still differs from the profile's, and without this flag each
        // finished edit would ask again. Cancel returns before the flag is set, so the question
        // comes back next time.
        if (!FSlopeWidthAsked) {
            const int answer = ShowMsg(QStringLiteral("Ширина откоса не соответствут настроенной в базе данных.\n"
                                                      "(введено: %1, ближайший из настроенных: %2)\n"
                                                      "Хотите взять ближайший из настроенных?.")
                                           .arg(slope.Width)
                                           .arg(gabar),
                                       vh::ui::MbYesNoCancel | vh::ui::MbIconQuestion);
            if (answer == vh::ui::IdCancel) {
                edOtksW->setFocus();
                return false;
            }
            if (answer == vh::ui::IdYes)
                slope.Width = gabar;
            FSlopeWidthAsked = true;
        }
        // setText does not emit textEdited, so this rewrite does not reset FSlopeWidthAsked as
        // typing would.
        edOtksW->setText(QString::number(slope.Width));
    }
    // The width is not passed on: it has done its work in choosing the profile whose Id is priced
    // here.
    CalcSlopePrice(slope.Id, slope.Count, slope.Sale, slope.Purchase, slope.Length);
    edOtksPrice->setText(FormatMoney(slope.Sale));
    return true;
}

void TSelDopsFrm::btOtksAddClick()
{
    TSlopeInput slope;
    if (!PriceSlopeTab(slope))
        return;
    const bool replace = AppendOrEditLine();
    const QString purp = FieldText(FFur.qrOtks, "PURP");
    SetField(DopInf, "CNT", slope.Count);
    SetField(DopInf, "COST_PROD", slope.Sale);
    SetField(DopInf, "COST_ZCUP", slope.Purchase);
    SetField(DopInf, "W", slope.Width);
    SetField(DopInf, "L", slope.Length);
    // The Id, and the colour name looked up by it, come from the profile found by size, while the
    // purpose, name and units come from the current row of the grid.
    SetField(DopInf, "ID", slope.Id);
    SetField(DopInf, "PURP", purp);
    SetField(DopInf, "CNT_SUMM", 0);
    SetField(DopInf, "POS", FPos);
    SetField(DopInf, "DESCR", FieldText(FFur.qrOtks, "DESCR"));
    SetField(DopInf, "COLOR", FBase.GetProfColorName(slope.Id));
    // Written even though it is empty, because the row may be an existing line that is being
    // replaced and could hold an older value.
    SetField(DopInf, "KRAS", QString());
    SetField(DopInf, "UNITS", FieldInt(FFur.qrOtks, "UNITS"));
    PostLine(replace, purp);
    gdOtks->setFocus();
    btOtksAdd->setText(AddButtonCaption());
}

// setText emits neither editingFinished nor textEdited, so a reset starts no pricing and shows no
// message.
void TSelDopsFrm::ResetSlopePage()
{
    btOtksAdd->setText(AddButtonCaption());
    edOtksW->setText(QStringLiteral("0"));
    edOtksH->setText(QStringLiteral("0"));
    edOtksC->setText(QStringLiteral("1"));
    edOtksPrice->setText(FormatMoney(0));
}
