// Opening a line of the additional items in the page of its kind, for its add button to replace.
#include "designer/hardware/FurDM.h"
#include "designer/orders/forms/ItemPageParts.h"
#include "designer/orders/forms/SelDopsFrm.h"
#include "designer/orders/items/DopBlobs.h"
#include "designer/orders/items/RowValues.h"
#include "designer/ui/dialogs/RalRenFram.h"
#include "designer/ui/dialogs/SelRalFrm.h"
#include "designer/ui/dialogs/glass/GlassFrm.h"
#include "platform/ui/DataSetModel.h"

#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>

namespace {

// Loads the current row of DopInf back into the page where such a line is entered, so that the
// page's add button can replace it. LoadItemIntoTab picks the page by testing the purpose code,
// fills the edits, moves the lists to the line's rows through FocusGridRow and restores the colour
// or drawing. The buttons are first put back to their usual caption, and an opened page's button
// then gets the "change" caption. The stored price is shown as it is, without a new calculation.
QString ChangeButtonCaption() { return QStringLiteral("Изменить >>"); }

// A price as the edits show a number given as text: up to 15 significant digits.
QString PriceText(double price) { return QString::number(price, 'g', 15); }

} // namespace

// Searches the data set behind the grid from the top and makes the first match current. Values are
// compared as text, so the number 12 matches "12". If the grid has another kind of model, the set
// is closed, the field is unknown or nothing matches, it returns false and the current row stays.
bool TSelDopsFrm::FocusGridRow(QTableView *grid, const QString &field, const vh::db::Value &value)
{
    const auto *model = qobject_cast<const vh::ui::DataSetModel *>(grid->model());
    vh::db::DataSet *rows = model ? model->dataSet() : nullptr;
    if (!rows || !rows->active())
        return false;
    const vh::db::Field *column = rows->findField(field);
    if (!column)
        return false;
    for (int row = 0; row < rows->recordCount(); ++row)
        if (rows->valueAt(row, column->index()).asString() == value.asString()) {
            // Rows are counted from 0 in the loop but records from 1, so row 0 is record 1.
            rows->setRecNo(row + 1);
            return true;
        }
    return false;
}

void TSelDopsFrm::LoadLineColour(QCheckBox *box, TRAL_REN_Fram *picker)
{
    const QString colour = FieldText(DopInf, "KRAS");
    if (colour.isEmpty()) {
        box->setChecked(false);
        picker->SetColor(QString());
        return;
    }
    // Marks the tick as made by code, and only while it is being made. RefreshProfileTab tests the
    // same flag, and if it stayed true the next refresh would replace the profile's colours with
    // FOutColor and FInColor.
    FNoColorClick = true;
    box->setChecked(true);
    FNoColorClick = false;
    picker->ShowPicker(true);
    picker->SetColor(colour);
}

void TSelDopsFrm::LoadItemIntoTab(const QString &code)
{
    for (QPushButton *button : {P_BAdd, MN_BAdd, VS_BAdd, VZ_BAdd, D_BAdd, G_BAdd, btOtksAdd})
        button->setText(AddButtonCaption());
    const QString width = FieldText(DopInf, "W");
    const QString length = FieldText(DopInf, "L");
    const QString count = FieldText(DopInf, "CNT");
    const QString price = PriceText(FieldFloat(DopInf, "COST_PROD"));
    const vh::db::Value descr = DopInf.fieldByName(QStringLiteral("DESCR")).value();
    const vh::db::Value id = DopInf.fieldByName(QStringLiteral("ID")).value();
    const QString descrField = QStringLiteral("DESCR");
    const QString idField = QStringLiteral("ID");
    // Every row whose test holds is applied, in this order; the last decides the page.
    const auto opened = [this](QWidget *page, QPushButton *button, TNavGroup group) {
        PControl->setCurrentWidget(page);
        button->setText(ChangeButtonCaption());
        ActivateGroup(group, false);
    };
    if (code.contains(QLatin1String("PDK"))) {
        // There is one PanLink for several pages. Adding it to this layout takes it out of the
        // page that held it before.
        P_Pan->layout()->addWidget(PanLink);
        P_W->setText(width);
        P_L->setText(length);
        P_Num->setText(count);
        P_Cost->setText(price);
        FocusGridRow(P_GrT, descrField, descr);
        FocusGridRow(P_GrC, idField, id);
        LoadLineColour(P_ChCol, P_SelCol);
        opened(TS_Podok_All, P_BAdd, TNavGroup::Podok);
    }
    if (code == QLatin1String("OTLS")) {
        VS_L->setText(length);
        VS_Num->setText(count);
        VS_Cost->setText(price);
        FocusGridRow(VS_Gr, descrField, descr);
        opened(TS_Vod_Stnd, VS_BAdd, TNavGroup::Vodootliv);
    }
    if (code == QLatin1String("OTLV")) {
        VZ_W->setText(width);
        VZ_L->setText(length);
        VZ_Num->setText(count);
        VZ_Cost->setText(price);
        FocusGridRow(VZ_GrT, descrField, descr);
        LoadLineColour(VZ_ChCol, VZ_SelCol);
        opened(TS_Vod_Zag, VZ_BAdd, TNavGroup::Vodootliv);
    }
    if (code.contains(QLatin1String("MSK"))) {
        MN_W->setText(width);
        MN_H->setText(length);
        MN_Num->setText(count);
        MN_Cost->setText(price);
        FocusGridRow(MN_GrT, descrField, descr);
        // The colour row is found by Id because MN_BAddClick takes the line's ID from the colour
        // list; the type row can only be found by its name.
        FocusGridRow(MN_GrC, idField, id);
        opened(TS_Maskit_All, MN_BAdd, TNavGroup::MaskNet);
    }
    if (IsPurposeCode(code)) {
        D_Pan->layout()->addWidget(PanLink);
        D_L->setText(length);
        D_Num->setText(count);
        D_Cost->setText(price);
        // The name is looked up before the Id, since the colour list follows the current row of
        // the type list and must hold this profile's colours when it is searched.
        FocusGridRow(D_GrT, descrField, descr);
        FocusGridRow(D_GrC, idField, id);
        const QString colour = FieldText(DopInf, "KRAS");
        if (!colour.isEmpty()) {
            SelRALFrm->SetColors(colour);
            D_L_RAL->setText(SelRALFrm->ColorCaption);
            // Ticking it in code opens no dialog.
            D_ChCol->setChecked(true);
        }
        opened(TS_Dop_All, D_BAdd, TNavGroup::DopProf);
    }
    if (code.contains(QLatin1String("GLSP")) || code.contains(QLatin1String("SAND"))) {
        // The sizes are taken before the line's drawing holds them.
        FGlsPicture.clear();
        G_W->setText(width);
        G_H->setText(length);
        // setText alone would leave the previous accepted size in place. If the page last accepted
        // 0 and the line says 600, this records 600; otherwise, once the drawing is loaded,
        // finishing the edit would put 0 back.
        GlassSizeValidate(G_W);
        GlassSizeValidate(G_H);
        G_Num->setText(count);
        G_Cost->setText(price);
        // Kept in the member because G_BAddClick writes it back with the replaced line.
        FGlsGeo = FieldInt(DopInf, "GLS_GEO");
        Image1->clear();
        const vh::db::Value picture = DopInf.fieldByName(QStringLiteral("PIC_STM")).value();
        // A line without a drawing leaves FGlsPicture empty, so its sizes stay open to change.
        if (!picture.isNull()) {
            FGlsPicture = picture.asBytes();
            ShowGlassPicture();
        }
        const std::optional<TGlassDescr> glass =
            ReadGlassDescBlob(DopInf.fieldByName(QStringLiteral("GLS_DESC")).asBytes());
        // A description that cannot be read is replaced by a default one, so the frame does not
        // keep showing the glass of the line opened before.
        IGls->ShowSupplier(glass.value_or(TGlassDescr{}));
        IGls->SetGlassDescr(0, 0, 0, 0, QString(), 0, TWoodColors{});
        const QByteArray barsBlob = DopInf.fieldByName(QStringLiteral("SH_DESC")).asBytes();
        const std::optional<TShprDescr> bars = barsBlob.isEmpty() ? std::nullopt : ReadShprDescBlob(barsBlob);
        // Missing or unreadable bars are passed as a null pointer. Otherwise the pointer is to a
        // local that lives only until the end of this block.
        IGls->SetShprDescr(bars ? &*bars : nullptr);
        opened(TS_Gls, G_BAdd, TNavGroup::Gls);
    }
    if (code.contains(QLatin1String("OTKS"))) {
        // Has to come first: it reopens the slope list, which would undo a row chosen earlier. The
        // setText calls that follow do not emit editingFinished, so no pricing runs and the stored
        // price stays in the edit.
        niOtksAllClick();
        edOtksW->setText(width);
        edOtksH->setText(length);
        edOtksC->setText(count);
        edOtksPrice->setText(price);
        FocusGridRow(gdOtks, descrField, descr);
        opened(tbOtks, btOtksAdd, TNavGroup::ngOtks);
    }
}
