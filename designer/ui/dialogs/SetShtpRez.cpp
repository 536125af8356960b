/*
 * Offers a choice of bead style and gasket colour, where the gasket can follow the style.
 * FillStyles loads the styles together with the gasket paired to each, and FillSeals loads the
 * colours and picks one by the default box. While that box is ticked, a change of style moves the
 * gasket selection too. The pairs and the selected style decide the default, so the styles have to
 * be filled before the gasket colours.
 */
#include "designer/ui/dialogs/SetShtpRez.h"

#include "designer/data/OVBase.h"
#include "designer/hardware/FurDM.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

// Null until it is assigned; the constructor does not register itself here.
TfmSetShtpRez *fmSetShtpRez = nullptr;

namespace {

constexpr int FullHeight = 140;
constexpr int ShortHeight = 80;

} // namespace

TfmSetShtpRez::TfmSetShtpRez(TFurDM &furDM, TOVBase &base, TShtpRezDefaults *defaults, QWidget *parent)
    : QDialog(parent), FFurDM(furDM), FBase(base)
{
    setObjectName(QStringLiteral("fmSetShtpRez"));
    setWindowTitle(QStringLiteral("Штапик и уплотнение"));
    lbShtpStyle = new QLabel(QStringLiteral("Стиль штапиков"), this);
    lbShtpStyle->setGeometry(8, 4, 240, 16);
    cbShtp = new QComboBox(this);
    cbShtp->setObjectName(QStringLiteral("cbShtp"));
    cbShtp->setGeometry(8, 20, 240, 22);
    lbUplt = new QLabel(QStringLiteral("Уплотнение"), this);
    lbUplt->setGeometry(8, 48, 160, 16);
    cbUplt = new QComboBox(this);
    cbUplt->setObjectName(QStringLiteral("cbUplt"));
    cbUplt->setGeometry(8, 64, 150, 22);
    cbUplt->setEnabled(false);
    cbUpltDef = new QCheckBox(QStringLiteral("по умолчанию"), this);
    cbUpltDef->setObjectName(QStringLiteral("cbUpltDef"));
    cbUpltDef->setGeometry(164, 66, 100, 18);
    cbUpltDef->setChecked(true);
    btOK = new QPushButton(QStringLiteral("OK"), this);
    btOK->setObjectName(QStringLiteral("btOK"));
    btCancel = new QPushButton(QStringLiteral("Отмена"), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    connect(btOK, &QPushButton::clicked, this, [this] { done(vh::ui::mrOk); });
    connect(btCancel, &QPushButton::clicked, this, [this] { done(vh::ui::mrCancel); });
    // This signal also comes when code changes the index, so a page that selects a style moves the
    // default gasket as well. The check box uses clicked, which setChecked does not emit, so
    // FillSeals sets the enabled state itself.
    connect(cbShtp, &QComboBox::currentIndexChanged, this, [this] { cbShtpPropertiesChange(); });
    connect(cbUpltDef, &QCheckBox::clicked, this, [this] { cbUpltDefClick(); });
    ShowSealRow(true);
    FormCreate(defaults);
}

// Each default is handed over just when its box ends up with a selection; an empty list leaves
// that default untouched.
void TfmSetShtpRez::FormCreate(TShtpRezDefaults *defaults)
{
    FillStyles(1, -1);
    if (cbShtp->count() > 0) {
        cbShtp->setCurrentIndex(0);
        if (defaults)
            defaults->SetDefaultShtapStyle(cbShtp->currentData().toInt());
    }
    FillSeals(1, -1, true);
    if (defaults && cbUplt->currentIndex() >= 0)
        defaults->SetDefaultUpltColor(cbUplt->currentData().toInt());
}

void TfmSetShtpRez::ShowSealRow(bool visible)
{
    for (QWidget *w :
         {static_cast<QWidget *>(lbUplt), static_cast<QWidget *>(cbUplt), static_cast<QWidget *>(cbUpltDef)})
        w->setVisible(visible);
    // The buttons hang 30 pixels above the bottom edge: at y 110 with the gasket row and at y 50
    // without it.
    const int height = visible ? FullHeight : ShortHeight;
    setFixedSize(256, height);
    btOK->setGeometry(92, height - 30, 75, 25);
    btCancel->setGeometry(173, height - 30, 75, 25);
}

void TfmSetShtpRez::FillStyles(int32_t profSys, int32_t style)
{
    // Muted while the box is rebuilt, or a change would look up the default gasket from
    // half-filled pairs. The gasket box stays as it was, so where the gasket matters FillSeals has
    // to follow.
    FLoading = true;
    cbShtp->clear();
    FFurDM.OpenShtapStyles(profSys);
    vh::db::QueryDataSet &styles = FFurDM.ShtapStyles;
    FPairs.Clear();
    for (styles.first(); !styles.eof(); styles.next()) {
        const int32_t id = styles.fieldByName(QStringLiteral("ID")).asInteger();
        cbShtp->addItem(styles.fieldByName(QStringLiteral("DESCR")).asString(), id);
        FPairs.Add(id, styles.fieldByName(QStringLiteral("UPLT")).asInteger());
    }
    // A filled box selects nothing of itself.
    cbShtp->setCurrentIndex(style == -1 ? -1 : cbShtp->findData(style));
    FLoading = false;
}

void TfmSetShtpRez::FillSeals(int32_t profSys, int32_t seal, bool defaultFlag)
{
    cbUplt->clear();
    vh::db::QueryDataSet &seals = FBase.qrUplt2;
    // The query belongs to the shared data module and may still be open for another system; it is
    // closed before the parameter changes and again after reading.
    seals.close();
    seals.setParam(QStringLiteral("SYS"), profSys);
    seals.open();
    for (seals.first(); !seals.eof(); seals.next())
        cbUplt->addItem(seals.fieldByName(QStringLiteral("DESCR")).asString(),
                        seals.fieldByName(QStringLiteral("ID")).asInteger());
    seals.close();
    cbUplt->setCurrentIndex(-1);
    cbUpltDef->setChecked(defaultFlag);
    cbUplt->setEnabled(!defaultFlag);
    // SelectDefaultSeal falls back to the first colour, so the code goes on past this block with
    // the box ticked just when the list is empty, and then nothing ends up selected.
    if (defaultFlag) {
        SelectDefaultSeal();
        if (cbUplt->currentIndex() >= 0)
            return;
    }
    const int given = cbUplt->findData(seal);
    if (given >= 0)
        cbUplt->setCurrentIndex(given);
    else
        SelectDefaultSeal();
}

// Reads the text from the box, so the answer depends on the system last passed to FillStyles.
void TfmSetShtpRez::GetStyleName(int32_t mode, int32_t style, QString &text) const
{
    text.clear();
    if (mode != 0)
        return;
    const int index = cbShtp->findData(style);
    text = index >= 0 ? cbShtp->itemText(index) : QStringLiteral("не выбран");
}

int TfmSetShtpRez::DefaultSealIndex() const
{
    // Stays empty when no style is selected, which keeps that case apart from a style whose id is
    // 0.
    std::optional<int32_t> style;
    if (cbShtp->currentIndex() >= 0)
        style = cbShtp->currentData().toInt();
    // Collected in box order, so the position found in this list is also the index in cbUplt.
    QList<int32_t> seals;
    for (int i = 0; i < cbUplt->count(); ++i)
        seals << cbUplt->itemData(i).toInt();
    return FPairs.DefaultSealIndex(style, seals);
}

void TfmSetShtpRez::SelectDefaultSeal()
{
    const int index = DefaultSealIndex();
    cbUplt->setCurrentIndex(index >= 0 ? index : (cbUplt->count() > 0 ? 0 : -1));
}

void TfmSetShtpRez::cbShtpPropertiesChange()
{
    if (!FLoading && cbUpltDef->isChecked())
        SelectDefaultSeal();
}

// Unticking keeps the current gasket and just unlocks the box; ticking replaces a hand-picked
// gasket with the default one.
void TfmSetShtpRez::cbUpltDefClick()
{
    cbUplt->setEnabled(!cbUpltDef->isChecked());
    if (cbUpltDef->isChecked())
        SelectDefaultSeal();
}
