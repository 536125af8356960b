/*
 * Lets the user swap a bar's profile for a compatible one, picked in the grid or found by a typed
 * width. Setup must run before the dialog is shown: it stores the bar's system, role and product
 * kind, opens the grid and prepares the width fields. Both ways of choosing meet in the current
 * row of FBase.LocCompat, which Button1Click reads into the result fields just before it closes
 * the dialog with mrOk.
 */
#include "designer/ui/dialogs/Form4.h"
#include "designer/ui/dialogs/CompatGrid.h"

#include "designer/data/OVBase.h"
#include "designer/model/WoodLookup.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/wood/WAImpost.h"
#include "designer/model/wood/WImpost.h"
#include "designer/util/MessageUtils.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TForm4::TForm4(TOVBase &base, QWidget *parent) : QDialog(parent), FBase(base)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Выбор профиля"));
    CompatGrid1 = new TCompatGrid(base, this);
    CompatGrid1->setObjectName(QStringLiteral("CompatGrid1"));
    cxCheckBox1 = new QCheckBox(QStringLiteral("использовать ширину"), this);
    cxCheckBox1->setObjectName(QStringLiteral("cxCheckBox1"));
    cxTextEdit1 = new QLineEdit(this);
    cxTextEdit1->setObjectName(QStringLiteral("cxTextEdit1"));
    auto *mm = new QLabel(QStringLiteral("мм"), this);
    lbWDRanges = new QLabel(this);
    lbWDRanges->setObjectName(QStringLiteral("lbWDRanges"));
    Button1 = new QPushButton(QStringLiteral("Выбрать"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Отмена"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    // toggled is also emitted when Setup changes the tick by code, so the handler runs then too.
    connect(cxCheckBox1, &QCheckBox::toggled, this, [this] { cxCheckBox1Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { done(vh::ui::mrCancel); });

    auto *layout = new QGridLayout(this);
    layout->addWidget(CompatGrid1, 0, 0, 1, 4);
    layout->addWidget(cxCheckBox1, 1, 0);
    layout->addWidget(cxTextEdit1, 1, 1);
    layout->addWidget(mm, 1, 2);
    layout->addWidget(lbWDRanges, 2, 0, 1, 4);
    layout->addWidget(Button1, 3, 2);
    layout->addWidget(Button2, 3, 3);
}

void TForm4::Setup(TImpost &bar)
{
    FProfSys = bar.ProfSys;
    FProfType = bar.ProfType == 12 ? 6 : bar.ProfType;
    const TMainFrame *root = bar.Owner ? GetRootFrame(bar.Owner) : nullptr;
    // The product kind comes from the root frame, not from the frame the bar sits in; a bar
    // without an owner gets 0.
    FWinType = root ? static_cast<int32_t>(root->OpeningType) : 0;
    CompatGrid1->SetParams(FProfSys, FProfType, FWinType, bar.ProfColor, bar.ProfId);
    CompatGrid1->Open(bar.ProfColor, false);
    // A wooden bar may be chosen by width: its own flag and width, looked up in its wood module.
    if (const TWImpost *wood = AsWooden(&bar)) {
        cxCheckBox1->setChecked(wood->SizeFixed != 0);
        // Set here as well as in cxCheckBox1Click, because toggled is not emitted when the tick
        // already has the wanted state.
        cxTextEdit1->setEnabled(wood->SizeFixed != 0);
        if (wood->SizeFixed)
            cxTextEdit1->setText(vh::text::floatToStr(wood->BaseSize));
        // A lookup that is already set stays, whether the caller gave it or an earlier Setup did.
        // The lambda holds the wood module's pointer and not the bar.
        if (!ProfForSize && wood->WoodDM)
            ProfForSize = [lookup = wood->WoodDM](int32_t profSys, int32_t winType, int32_t profType, double width) {
                return lookup->GetProfForSize(profSys, winType, profType, static_cast<float>(width));
            };
    } else {
        cxCheckBox1->setChecked(false);
        cxTextEdit1->setEnabled(false);
    }
    lbWDRanges->clear();
    if (const TWAImpost *alu = AsWoodAlu(&bar); alu && alu->WoodDM) {
        // The bar's sizes that an overlay of its kind fits: overlay widths and both sides' depths.
        TSizeRanges ranges;
        // ListOverlays fills this text with the sizes; it is shown only when the call reports that
        // there are some.
        QString text;
        const bool any = alu->WoodDM->ListOverlays(alu->GetOverlayCase(), alu->GetElementType(), true, 10000,
                                                   alu->SideAlDepth1 + alu->SideAlDepth2, &ranges, nullptr, text);
        lbWDRanges->setText(any ? QStringLiteral("Допустимые размеры: ") + text
                                : QStringLiteral("Нет допустимых размеров!"));
    }
    CompatGrid1->CheckBox1->setChecked(false);
}

bool TForm4::UseWidth() const
{
    return cxCheckBox1->isChecked();
}

void TForm4::cxCheckBox1Click()
{
    cxTextEdit1->setEnabled(cxCheckBox1->isChecked());
    if (cxCheckBox1->isChecked()) {
        cxTextEdit1->setFocus();
        cxTextEdit1->selectAll();
    }
}

bool TForm4::LocateByWidth()
{
    long double width = 0;
    // Spaces around the number are ignored for parsing, while the message quotes the text just as
    // it was typed.
    if (!vh::text::tryStrToFloat(cxTextEdit1->text().trimmed(), width)) {
        ShowMsg(QStringLiteral("«%1» не является числом.").arg(cxTextEdit1->text()), vh::ui::MbIconError);
        return false;
    }
    // Stored before the lookup, so Width() gives the last number that could be read even if no
    // profile was found for it.
    FWidth = static_cast<double>(width);
    // Without a lookup the result is 0, which is handled like a width that no profile fits.
    const int32_t profId = ProfForSize ? ProfForSize(FProfSys, FWinType, FProfType, FWidth) : 0;
    if (profId == 0) {
        ShowMsg(QStringLiteral("Нет бруса для такой ширины профиля!"), vh::ui::MbIconError);
        return false;
    }
    if (!FBase.LocCompat.locate(QStringLiteral("COMP_ID"), vh::db::Value(profId)))
        ShowMsg(QStringLiteral("Профиль не найден"), vh::ui::MbIconError);
    return true;
}

void TForm4::Button1Click()
{
    // The width search comes first because it moves LocCompat, and the lines below read the row it
    // stands on. A refused width leaves the dialog open with the earlier result fields unchanged.
    if (UseWidth() && !LocateByWidth())
        return;
    // With no compatible profile there is no row to take, so the button does nothing.
    if (FBase.LocCompat.isEmpty())
        return;
    TProfileRecord record;
    FBase.GetProfileParamsShort(record);
    FProfId = record.ID;
    FProfTypeId = FBase.LocCompat.fieldByName(QStringLiteral("PROF_TP_ID")).asInteger();
    FColorId = record.COLOR_ID;
    FDescr = FBase.LocCompat.fieldByName(QStringLiteral("DESCR")).asString();
    done(vh::ui::mrOk);
}
