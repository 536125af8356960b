/*
 * Edits one profile element in a modal dialog, working on a private copy of its record, FDescr.
 * SetDescr loads the copy and fills the lists that depend on purpose and construction type; the
 * handlers then keep lists, arc fields and paint boxes consistent while the user works. Some
 * choices, such as end millings and wood colours, go into FDescr at once, while the edits are read
 * only in Apply, which also derives the wooden cuts and arc blanks before closing. FLoaded and
 * FArmed silence the handlers while code, not the user, changes the controls. The arithmetic and
 * code tables come from UnprojImpRules.
 */
#include "designer/ui/dialogs/unproj/UnprojImp.h"

#include "designer/core/SystemParams.h"
#include "designer/data/OVBase.h"
#include "designer/hardware/WoodDM.h"
#include "designer/ui/dialogs/RalRenFram.h"
#include "designer/ui/dialogs/unproj/SetWDUnprCol.h"
#include "designer/ui/dialogs/unproj/UnprojImpRules.h"
#include "designer/ui/dialogs/unproj/WDImpTorzPrm.h"
#include "designer/ui/dialogs/unproj/WoodElementPictures.h"
#include "designer/util/DescrUtils.h"
#include "designer/util/MessageUtils.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ObjectName.h"
#include "platform/ui/UiHandler.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using vh::ui::named;

namespace {

// The end milling records follow the two longitudinal ones.
constexpr int LongMilling1 = 0, LongMilling2 = 1, EndMilling1 = 2, EndMilling2 = 3;
// Apply writes these into the Tp field of the milling records, the first for records 0 and 1, the
// second for records 2 and 3.
constexpr int LongitudinalKind = 1, EndKind = 2;
constexpr int32_t BlankProfileType = 22;

const QString DepthCaption = QStringLiteral("Глубина, мм = ");

// Makes indexes 0 to 3 valid for the code that addresses the records by position. A longer list
// keeps its extra records, and existing ones are not touched.
void EnsureFourMillings(QList<TMillingEntry> &millings)
{
    while (millings.size() < 4)
        millings.append(TMillingEntry{});
}

// The id stored with the selected item, or 0 when nothing is selected, as in an empty list.
int32_t ChosenId(const QComboBox *box) { return box->currentIndex() < 0 ? 0 : box->currentData().toInt(); }

// An id that is not in the list leaves the current selection alone. For the milling lists that is
// the first item, which FillMillingLists has selected.
void SelectId(QComboBox *box, int32_t id)
{
    const int index = box->findData(id);
    if (index >= 0)
        box->setCurrentIndex(index);
}

// The compatible profile type of a purpose: impost 4, sash 3, frame (or none) 1.
int32_t CompatProfileType(uint8_t purposeType) { return purposeType == 0 ? 4 : purposeType == 1 ? 3 : 1; }

} // namespace

// The order matters: the controls must exist before anything is shown, and the material must be
// known before a panel is chosen, so SetDescr, which relies on both, comes last.
TfmUnprojImp::TfmUnprojImp(QWidget *owner, const TUnprojImpostDescr &descr, int32_t colorId, int32_t profSys,
                           const TUnprojImpLinks &links)
    : QDialog(owner), FLinks(links), FProfSys(profSys), FColorId(colorId)
{
    BuildControls();
    for (TRAL_REN_Fram *picker : {OutColor, InColor, FalcKras})
        picker->ShowPicker(false);
    // From here on a toggled paint box counts as the user's act. ShowPainting and PaintBoxChanged
    // lower the flag again while they set boxes themselves.
    FArmed = true;
    OutColor->OnColorSelect = [this](const QString &code) { FOutCode = code; };
    InColor->OnColorSelect = [this](const QString &code) { FInCode = code; };
    FalcKras->OnColorSelect = [this](const QString &code) { FFalcCode = code; };
    // This call is handed FMaterial, which nothing else here sets, so IsWood() gives a meaningful
    // answer only after it.
    lbProf->setText(FLinks.Base.GetProfSysName(profSys, FMaterial));
    pnWood->setVisible(IsWood());
    pnPVX->setVisible(!IsWood());
    // The application-wide signal delivers both the widget that loses the focus and the one that
    // gains it. LeaveEdit needs the second to let Cancel through without a question.
    connect(qApp, &QApplication::focusChanged, this, &TfmUnprojImp::FocusChanged);
    SetDescr(descr);
}

// The children go after this body, and their focus moves must not reach a half-destroyed form.
TfmUnprojImp::~TfmUnprojImp() { disconnect(qApp, &QApplication::focusChanged, this, nullptr); }

// Both letters select the wooden branch everywhere in the dialog, and Apply stores either of them
// as 'W' in Mat.
bool TfmUnprojImp::IsWood() const { return FMaterial == QLatin1String("W") || FMaterial == QLatin1String("V"); }

// Creates the widgets first, then the layouts, then the connections. Most widgets start as
// children of the dialog and move into a group box when its layout takes them, which is why hiding
// pnWood or pnPVX hides the fields inside as well.
void TfmUnprojImp::BuildControls()
{
    setObjectName(QStringLiteral("fmUnprojImp"));
    setWindowTitle(QStringLiteral("Непроектируемый профильный элемент"));
    const auto edit = [this](const char *name, const QString &text = QStringLiteral("0")) {
        auto *e = named(new QLineEdit(text, this), name);
        e->setAlignment(Qt::AlignRight);
        return e;
    };
    const auto combo = [this](const char *name) { return named(new QComboBox(this), name); };
    const auto label = [this](const char *name, const QString &text = QString()) {
        return named(new QLabel(text, this), name);
    };
    const auto button = [this](const char *name, const QString &text) {
        return named(new QPushButton(text, this), name);
    };
    eL = edit("eL");
    eAng1 = edit("eAng1", QStringLiteral("90"));
    eAng2 = edit("eAng2", QStringLiteral("90"));
    cbPType = combo("cbPType");
    // The item order is a contract with PurposeType and PurposeIndex: 0 is stored as 3, 1 as 1 and
    // 2 as 0. Reordering the texts without those tables would change what is saved.
    cbPType->addItems({QStringLiteral("Рама"), QStringLiteral("Створка"), QStringLiteral("Импост")});
    cbProf = combo("cbProf");
    cbPosType = combo("cbPosType");
    lbProf = label("lbProf");
    cbConstrTp = combo("cbConstrTp");
    // ConstrTp is the item index plus 1, so the third item is stored as 3. MillingOperationMask
    // tests for 3 and 4, which are the last two items.
    cbConstrTp->addItems({QStringLiteral("Оконный блок"), QStringLiteral("Балконная дверь"),
                          QStringLiteral("Легкая дверь"), QStringLiteral("Входная дверь")});

    gbArc = named(new QGroupBox(QStringLiteral("Арка"), this), "gbArc");
    eR = edit("eR");
    eH = edit("eH");
    eHord = edit("eHord");
    auto *arc = new QFormLayout(gbArc);
    arc->addRow(QStringLiteral("R,мм ="), eR);
    arc->addRow(QStringLiteral("H,мм ="), eH);
    arc->addRow(QStringLiteral("Хорда,мм ="), eHord);

    pnWood = named(new QGroupBox(QStringLiteral("Дерево"), this), "pnWood");
    eW = edit("eW");
    cbWdProd1 = combo("cbWdProd1");
    cbWdProd2 = combo("cbWdProd2");
    btGetTorzFrez1 = button("btGetTorzFrez1", QStringLiteral("..."));
    btGetTorzFrez2 = button("btGetTorzFrez2", QStringLiteral("..."));
    lbDepth1 = label("lbDepth1", DepthCaption + QStringLiteral("0.0"));
    lbDepth2 = label("lbDepth2", DepthCaption + QStringLiteral("0.0"));
    lbFrezTorz1 = label("lbFrezTorz1");
    lbFrezTorz2 = label("lbFrezTorz2");
    lbCol = label("lbCol");
    btSelWDCol = button("btSelWDCol", QStringLiteral("..."));
    auto *wood = new QGridLayout(pnWood);
    wood->addWidget(new QLabel(QStringLiteral("Ширина, мм="), pnWood), 0, 0);
    wood->addWidget(eW, 0, 1);
    wood->addWidget(new QLabel(QStringLiteral("Продольная1"), pnWood), 1, 0);
    wood->addWidget(cbWdProd1, 1, 1, 1, 2);
    wood->addWidget(new QLabel(QStringLiteral("Продольная2"), pnWood), 2, 0);
    wood->addWidget(cbWdProd2, 2, 1, 1, 2);
    wood->addWidget(new QLabel(QStringLiteral("Торцевая1"), pnWood), 3, 0);
    wood->addWidget(lbDepth1, 3, 1);
    wood->addWidget(btGetTorzFrez1, 3, 2);
    wood->addWidget(lbFrezTorz1, 4, 1, 1, 2);
    wood->addWidget(new QLabel(QStringLiteral("Торцевая2"), pnWood), 5, 0);
    wood->addWidget(lbDepth2, 5, 1);
    wood->addWidget(btGetTorzFrez2, 5, 2);
    wood->addWidget(lbFrezTorz2, 6, 1, 1, 2);
    wood->addWidget(new QLabel(QStringLiteral("Цвет"), pnWood), 7, 0);
    wood->addWidget(lbCol, 7, 1);
    wood->addWidget(btSelWDCol, 7, 2);
    auto *picture = named(new QLabel(pnWood), "imgWood");
    picture->setPixmap(WoodElementPicture());
    wood->addWidget(picture, 8, 0, 1, 3, Qt::AlignCenter);

    pnPVX = named(new QGroupBox(QStringLiteral("ПВХ"), this), "pnPVX");
    auto *paint = new QGroupBox(QStringLiteral("Покраска/ламинация"), pnPVX);
    const auto box = [this](const char *name, const QString &text) { return named(new QCheckBox(text, this), name); };
    ChOutKras = box("ChOutKras", QStringLiteral("Покраска"));
    ChOutLamin = box("ChOutLamin", QStringLiteral("Ламинация"));
    ChInKras = box("ChInKras", QStringLiteral("Покраска"));
    ChInLamin = box("ChInLamin", QStringLiteral("Ламинация"));
    ChFalc = box("ChFalc", QStringLiteral("Красить фальц"));
    cIsArm = box("cIsArm", QStringLiteral("Армирование"));
    OutColor = named(new TRAL_REN_Fram(FLinks.Fur, this), "OutColor");
    InColor = named(new TRAL_REN_Fram(FLinks.Fur, this), "InColor");
    FalcKras = named(new TRAL_REN_Fram(FLinks.Fur, this), "FalcKras");
    eArm = edit("eArm");
    // The box starts unticked and toggled fires only on a change, so the edit has to be disabled
    // here to match it.
    eArm->setEnabled(false);
    auto *rows = new QGridLayout(paint);
    rows->addWidget(new QLabel(QStringLiteral("Наруж"), paint), 0, 0);
    rows->addWidget(ChOutKras, 0, 1);
    rows->addWidget(ChOutLamin, 0, 2);
    rows->addWidget(OutColor, 0, 3);
    rows->addWidget(new QLabel(QStringLiteral("Внутр"), paint), 1, 0);
    rows->addWidget(ChInKras, 1, 1);
    rows->addWidget(ChInLamin, 1, 2);
    rows->addWidget(InColor, 1, 3);
    rows->addWidget(ChFalc, 2, 1, 1, 2);
    rows->addWidget(FalcKras, 2, 3);
    auto *pvc = new QGridLayout(pnPVX);
    pvc->addWidget(paint, 0, 0, 1, 3);
    pvc->addWidget(cIsArm, 1, 0);
    pvc->addWidget(eArm, 1, 1);
    pvc->addWidget(new QLabel(QStringLiteral("мм"), pnPVX), 1, 2);

    btApply = button("btApply", QStringLiteral("Применить"));
    btApply->setDefault(true);
    btCancel = button("btCancel", QStringLiteral("Отмена"));

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("L,мм = "), eL);
    fields->addRow(QStringLiteral("Угол1,грд ="), eAng1);
    fields->addRow(QStringLiteral("Угол2,грд ="), eAng2);
    fields->addRow(QStringLiteral("Назначение"), cbPType);
    fields->addRow(QStringLiteral("Профиль"), cbProf);
    fields->addRow(QStringLiteral("Положение в окне"), cbPosType);
    fields->addRow(QStringLiteral("Система профиля"), lbProf);
    fields->addRow(QStringLiteral("Тип конструкции"), cbConstrTp);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btApply);
    buttons->addWidget(btCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(gbArc);
    layout->addWidget(pnWood);
    layout->addWidget(pnPVX);
    layout->addLayout(buttons);

    // activated fires only for a choice by the user, unlike currentIndexChanged. SetDescr can
    // therefore set both boxes without running the handlers, which would reset the loaded
    // position.
    connect(cbPType, &QComboBox::activated, this, &TfmUnprojImp::PurposeCloseUp);
    connect(cbConstrTp, &QComboBox::activated, this, &TfmUnprojImp::ConstrTpCloseUp);
    connect(btGetTorzFrez1, &QPushButton::clicked, this, [this] { EditEnd(EndMilling1); });
    connect(btGetTorzFrez2, &QPushButton::clicked, this, [this] { EditEnd(EndMilling2); });
    connect(btSelWDCol, &QPushButton::clicked, this, &TfmUnprojImp::SelectWoodColors);
    // textChanged also fires for setText, so ArcChanged runs when SetDescr loads the fields and
    // when it fills a field itself. FLoaded stops the first case, and CompleteArc finding no empty
    // field ends the second.
    connect(eR, &QLineEdit::textChanged, this, [this] { ArcChanged(int(TArcField::Radius)); });
    connect(eH, &QLineEdit::textChanged, this, [this] { ArcChanged(int(TArcField::Height)); });
    connect(eHord, &QLineEdit::textChanged, this, [this] { ArcChanged(int(TArcField::Chord)); });
    // toggled fires for setChecked too, so PaintBoxChanged needs the FArmed guard against changes
    // made by code.
    for (QCheckBox *paintBox : {ChOutKras, ChOutLamin, ChInKras, ChInLamin, ChFalc})
        connect(paintBox, &QCheckBox::toggled, this, [this, paintBox] { PaintBoxChanged(paintBox); });
    connect(cIsArm, &QCheckBox::toggled, eArm, &QWidget::setEnabled);
    connect(btApply, &QPushButton::clicked, this, &TfmUnprojImp::Apply);
    connect(btCancel, &QPushButton::clicked, this, [this] { done(vh::ui::mrCancel); });
}

// Replaces the whole working copy and shows it. The steps depend on each other: the lists are
// chosen by PType and ConstrTp of the new record, and the milling lists must be filled before
// ShowWood can select in them.
void TfmUnprojImp::SetDescr(const TUnprojImpostDescr &descr)
{
    // While the flag is down, ArcChanged ignores the three arc edits. Otherwise a half-loaded arc
    // could be completed from one new value and one old one.
    FLoaded = false;
    FDescr = descr;
    EnsureFourMillings(FDescr.Millings);
    eL->setText(WriteEditNumber(FDescr.L));
    eR->setText(WriteEditNumber(FDescr.R));
    eH->setText(WriteEditNumber(FDescr.H));
    eAng1->setText(WriteEditNumber(FDescr.Ang1));
    eAng2->setText(WriteEditNumber(FDescr.Ang2));
    eHord->setText(WriteEditNumber(FDescr.Hord));
    // The stored type counts from 1, so 1 selects item 0, and a stored 0 gives -1, which selects
    // nothing.
    cbConstrTp->setCurrentIndex(FDescr.ConstrTp - 1);
    cbPType->setCurrentIndex(PurposeIndex(FDescr.PType));
    FillPositions();
    FillProfiles();
    // "@@" is what JoinPaintCodes yields for three empty codes, so a record without painting is
    // split in the same way as one with it.
    SplitDescr3(FDescr.Kras.isEmpty() ? QStringLiteral("@@") : FDescr.Kras, FOutCode, FInCode, FFalcCode);
    ShowPainting();
    cIsArm->setChecked(FDescr.IsArm != 0);
    eArm->setText(WriteEditNumber(FDescr.Arm));
    FillMillingLists();
    ShowWood();
    FLoaded = true;
}

// Rebuilds the position list for the current purpose. PositionList replaces a position of 0 by the
// default of that purpose, and the result is written back so that the record agrees with the
// selected item.
void TfmUnprojImp::FillPositions()
{
    const TUnprojPositionChoices list = PositionList(FDescr.PType, FDescr.PosType);
    cbPosType->clear();
    cbPosType->addItems(list.Items.split(QLatin1Char(';')));
    cbPosType->setCurrentIndex(list.Index);
    FDescr.PosType = list.PosType;
}

// Lists the profiles compatible with the system, purpose, colour and construction type. The
// profile in the record stays selected if it is still listed, otherwise the first one takes its
// place, and ProfId follows the selection.
void TfmUnprojImp::FillProfiles()
{
    cbProf->clear();
    TOVBase &base = FLinks.Base;
    base.GetCompatProfile(FProfSys, CompatProfileType(FDescr.PType), false, true, 0, FColorId, FDescr.ConstrTp);
    for (base.LocCompat.first(); !base.LocCompat.eof(); base.LocCompat.next())
        cbProf->addItem(base.LocCompat.fieldByName(QStringLiteral("DESCR")).asString(),
                        base.LocCompat.fieldByName(QStringLiteral("COMP_ID")).asInteger());
    if (cbProf->count() == 0) {
        // With nothing to select, -1 marks the record as having no profile, and currentData()
        // below is not read.
        FDescr.ProfId = -1;
        return;
    }
    const int index = cbProf->findData(FDescr.ProfId);
    cbProf->setCurrentIndex(index >= 0 ? index : 0);
    FDescr.ProfId = cbProf->currentData().toInt();
}

// Shows the three codes without changing them. PaintRowOf derives the boxes of the outer and inner
// side from the code length; the rebate has a single box, ticked when its code is not empty.
void TfmUnprojImp::ShowPainting()
{
    // Each setChecked below can fire toggled, and PaintBoxChanged would then offer other colours
    // or clear a code that is only being displayed.
    FArmed = false;
    const TPaintRow outside = PaintRowOf(FOutCode), inside = PaintRowOf(FInCode);
    OutColor->SetColorText(outside.System, FOutCode);
    InColor->SetColorText(inside.System, FInCode);
    FalcKras->SetColorText(QStringLiteral("RAL"), FFalcCode);
    ChOutKras->setChecked(outside.Paint);
    ChOutLamin->setChecked(outside.Laminate);
    ChInKras->setChecked(inside.Paint);
    ChInLamin->setChecked(inside.Laminate);
    ChFalc->setChecked(!FFalcCode.isEmpty());
    OutColor->ShowPicker(outside.Paint || outside.Laminate);
    InColor->ShowPicker(inside.Paint || inside.Laminate);
    FalcKras->ShowPicker(!FFalcCode.isEmpty());
    FArmed = true;
}

// Keeps painting and lamination exclusive on each side, and shows a side's picker only while one
// of its two boxes is ticked. A code is cleared here only when its side, or the rebate, is
// switched off.
void TfmUnprojImp::PaintBoxChanged(QCheckBox *box)
{
    if (!FArmed)
        return;
    // Unticking the other box below fires toggled again, and the lowered flag makes that nested
    // call return at once.
    FArmed = false;
    if (box == ChFalc) {
        FalcKras->ShowPicker(box->isChecked());
        if (box->isChecked())
            FalcKras->SetColorSystem(QStringLiteral("RAL"), FalcKras->GetColor());
        else
            FFalcCode.clear();
        FArmed = true;
        return;
    }
    const bool outside = box == ChOutKras || box == ChOutLamin;
    const bool paint = box == ChOutKras || box == ChInKras;
    // The other box of the same side: for ChOutKras it is ChOutLamin, for ChInLamin it is
    // ChInKras.
    QCheckBox *other = outside ? (paint ? ChOutLamin : ChOutKras) : (paint ? ChInLamin : ChInKras);
    TRAL_REN_Fram *picker = outside ? OutColor : InColor;
    if (box->isChecked()) {
        picker->ShowPicker(true);
        other->setChecked(false);
        // The inner side is offered the outer colour when there is one, so that both sides match
        // by default. The outer side, or an inner side without an outer colour, keeps what its own
        // picker holds.
        const QString offered = outside || OutColor->GetColor().isEmpty() ? picker->GetColor() : OutColor->GetColor();
        picker->SetColorSystem(paint ? QStringLiteral("RAL") : QStringLiteral("REN"), offered);
    } else if (!other->isChecked()) {
        picker->ShowPicker(false);
        (outside ? FOutCode : FInCode).clear();
    }
    FArmed = true;
}

// Offers the same millings in both longitudinal lists, chosen by purpose and construction type. If
// the query fails or finds nothing, both lists stay empty and Apply stores milling 0.
void TfmUnprojImp::FillMillingLists()
{
    cbWdProd1->clear();
    cbWdProd2->clear();
    TIdTextList list;
    if (!FLinks.Wood.ListFrezByCompat(FProfSys, MillingOperationMask(FDescr.PType, FDescr.ConstrTp), list) ||
        list.isEmpty())
        return;
    for (QComboBox *box : {cbWdProd1, cbWdProd2}) {
        for (const TIdText &item : list)
            box->addItem(item.Text, item.Id);
        box->setCurrentIndex(0);
    }
}

// Relies on FillMillingLists having run and on the four records that SetDescr guarantees. The
// longitudinal millings are selections in lists, while the end millings are only shown as text,
// because EditEnd changes them.
void TfmUnprojImp::ShowWood()
{
    if (!IsWood())
        return;
    eW->setText(WriteEditNumber(FDescr.W));
    SelectId(cbWdProd1, FDescr.Millings[LongMilling1].FrezId);
    SelectId(cbWdProd2, FDescr.Millings[LongMilling2].FrezId);
    const TMillingEntry &end1 = FDescr.Millings[EndMilling1], &end2 = FDescr.Millings[EndMilling2];
    lbDepth1->setText(DepthCaption + vh::text::formatFloat(QStringLiteral("####.##"), end1.Depth));
    lbDepth2->setText(DepthCaption + vh::text::formatFloat(QStringLiteral("####.##"), end2.Depth));
    lbFrezTorz1->setText(FLinks.Wood.GetFrezDescr(end1.FrezId));
    lbFrezTorz2->setText(FLinks.Wood.GetFrezDescr(end2.FrezId));
    lbCol->setText(FLinks.Wood.GetColorsDescr(FDescr.WoodColors));
}

// A new purpose changes the positions, the compatible profiles and the milling operations, so all
// three lists are rebuilt from the new PType.
void TfmUnprojImp::PurposeCloseUp()
{
    FDescr.PType = PurposeType(cbPType->currentIndex());
    // The position bits of an impost differ from those of a frame or sash. An old 32 would be kept
    // by PositionList under a frame, where it names no side; 0 makes it choose the default, 8.
    FDescr.PosType = 0;
    FillPositions();
    FillProfiles();
    FillMillingLists();
}

// The position list depends on the purpose alone, so only the profiles and millings are rebuilt
// here.
void TfmUnprojImp::ConstrTpCloseUp()
{
    FDescr.ConstrTp = cbConstrTp->currentIndex() + 1;
    FillProfiles();
    FillMillingLists();
}

// Opens the milling form for one end and, on mrOk, writes the milling and depth straight into
// FDescr. The angle and length of the cut wait for Apply, because they also depend on the length,
// angle and width edits.
void TfmUnprojImp::EditEnd(int end)
{
    // A reference into the list, used again after the modal form closes, so the list must not be
    // resized or replaced while the form is open.
    TMillingEntry &record = FDescr.Millings[end];
    TfmWDImpTorzPrm form(this, FProfSys, record, FLinks.Wood);
    if (vh::ui::showModal(&form) != vh::ui::mrOk)
        return;
    record.FrezId = form.FrezId();
    record.Depth = form.Depth();
    (end == EndMilling1 ? lbDepth1 : lbDepth2)
        ->setText(DepthCaption + vh::text::formatFloat(QStringLiteral("###0.0"), record.Depth));
    (end == EndMilling1 ? lbFrezTorz1 : lbFrezTorz2)->setText(form.FrezName());
}

void TfmUnprojImp::SelectWoodColors()
{
    TfmSetWDUnprCol form(this, FLinks.Wood, FDescr.WoodColors);
    if (vh::ui::showModal(&form) != vh::ui::mrOk)
        return;
    FDescr.WoodColors = form.Colors();
    lbCol->setText(form.Descr());
}

// Fills in the one arc value that is still 0 once the other two are usable. With R = 1000 and a
// chord of 1600, the height edit receives 400. A field that already holds a number is not
// overwritten.
void TfmUnprojImp::ArcChanged(int field)
{
    if (!FLoaded)
        return;
    const TArcValues arc{ReadEditNumber(eR->text()), ReadEditNumber(eH->text()), ReadEditNumber(eHord->text())};
    const std::optional<TArcCompletion> completion = CompleteArc(TArcField(field), arc);
    if (!completion)
        return;
    QLineEdit *target = completion->Field == TArcField::Radius   ? eR
                        : completion->Field == TArcField::Height ? eH
                                                                 : eHord;
    target->setText(WriteEditNumber(completion->Value));
}

// Only moves between two controls of this dialog count. Either pointer is null when the focus
// enters or leaves the application, and isAncestorOf rejects widgets of another window, so
// switching windows asks nothing.
void TfmUnprojImp::FocusChanged(QWidget *old, QWidget *now)
{
    if (!old || !now || !isAncestorOf(old) || !isAncestorOf(now))
        return;
    if (old == eL || old == eAng1 || old == eAng2)
        LeaveEdit(old, now);
}

// Runs after the focus has already moved, so a refusal has to set it back. FocusChanged ignores
// the result; Apply learns of a refusal by looking at where the focus ended up.
bool TfmUnprojImp::LeaveEdit(QWidget *edit, QWidget *towards)
{
    // Leaving by Cancel discards the values, so questions about them would only be in the way.
    if (towards == btCancel)
        return true;
    const auto ask = [edit](const QString &question) {
        if (ShowMsg(question, vh::ui::MbYesNo | vh::ui::MbIconWarning) == vh::ui::IdYes)
            return true;
        edit->setFocus();
        return false;
    };
    if (edit == eL) {
        if (IsWood())
            return true;
        // Without a profile there is no bar length to compare with, so the user is sent to the
        // profile list and no question is asked.
        if (cbProf->currentIndex() < 0) {
            cbProf->setFocus();
            return false;
        }
        vh::db::Statement query(FLinks.Base.Tr1, QStringLiteral("select ZAGLEN from PROFILE where ID = :ID"));
        query.setParam(QStringLiteral("ID"), cbProf->currentData().toInt());
        query.execute();
        // A profile without a bar length sets no bound.
        const bool bounded = query.fetch() && !query.isNull(QStringLiteral("ZAGLEN"));
        const double barLength = bounded ? query.value(QStringLiteral("ZAGLEN")).asInt() : 0;
        query.close();
        const double length = ReadEditNumber(eL->text());
        // A length equal to the bar length passes. With a bar of 6000, an entry of 6000 is
        // accepted silently, while 6001 or -1 asks for confirmation.
        if (bounded && (length < 0 || length > barLength))
            return ask(QStringLiteral("Вы действительно хотите установить длину элемента = ") + eL->text() +
                       QStringLiteral(" мм"));
        return true;
    }
    const double angle = ReadEditNumber(static_cast<QLineEdit *>(edit)->text());
    // The limits themselves ask too: 20 and 160 need confirmation, 21 and 159 do not.
    if (angle >= 160 || angle <= 20)
        return ask(QStringLiteral("Вы действительно хотите установить угол = ") +
                   static_cast<QLineEdit *>(edit)->text() + QStringLiteral(" грд"));
    return true;
}

// Collects the edits into FDescr, derives the wooden cuts and the arc blanks, and closes with
// mrOk. Each early return leaves the dialog open with FDescr partly updated, which the next Apply
// overwrites from the controls.
void TfmUnprojImp::Apply()
{
    // Pressing Enter triggers the default button without leaving the edit, so the focus is moved
    // here to make FocusChanged ask its questions. If the focus is no longer on the button
    // afterwards, a question was refused and nothing is stored.
    btApply->setFocus();
    QCoreApplication::processEvents();
    if (focusWidget() != btApply)
        return;
    FDescr.ProfId = cbProf->currentIndex() < 0 ? 0 : cbProf->currentData().toInt();
    FDescr.L = ReadEditNumber(eL->text());
    FDescr.R = ReadEditNumber(eR->text());
    FDescr.H = ReadEditNumber(eH->text());
    FDescr.Hord = ReadEditNumber(eHord->text());
    FDescr.Ang1 = ReadEditNumber(eAng1->text());
    FDescr.Ang2 = ReadEditNumber(eAng2->text());
    FDescr.ConstrTp = cbConstrTp->currentIndex() + 1;
    FDescr.IsArm = cIsArm->isChecked() ? 1 : 0;
    // An unticked box stores 0, even if the disabled edit still shows a number.
    FDescr.Arm = cIsArm->isChecked() ? ReadEditNumber(eArm->text()) : 0;
    FDescr.Kras = JoinPaintCodes(FOutCode, ChOutKras->isChecked() || ChOutLamin->isChecked(), FInCode,
                                 ChInKras->isChecked() || ChInLamin->isChecked(), FFalcCode, ChFalc->isChecked());
    FDescr.PType = PurposeType(cbPType->currentIndex());
    // Must follow the PType line above, since the same item index means different position bits
    // for an impost and for the other purposes.
    FDescr.PosType = PositionType(FDescr.PType, cbPosType->currentIndex());
    FDescr.ProfText = cbProf->currentText();
    if (IsWood()) {
        // A wooden end's length divides by the sine of its angle: a flat end has none.
        for (QLineEdit *angle : {eAng1, eAng2})
            if (const double value = ReadEditNumber(angle->text()); value <= 0 || value >= 180) {
                ShowMsg(QStringLiteral("Угол торца должен быть больше 0 и меньше 180 грд"),
                        vh::ui::MbOk | vh::ui::MbIconError);
                angle->setFocus();
                return;
            }
        FDescr.W = ReadEditNumber(eW->text());
        // Both sides add W_FRZDPT3 to the width. This must be set before the loop below, because
        // WoodEndCut takes the full width.
        FDescr.WFull = FDescr.W + 2 * W_FRZDPT3;
        EnsureFourMillings(FDescr.Millings);
        // An empty longitudinal list stores milling 0.
        FDescr.Millings[LongMilling1] = TMillingEntry{.FrezId = ChosenId(cbWdProd1), .Tp = LongitudinalKind};
        // Both longitudinal records are replaced whole, so their other fields return to defaults.
        // The end records below are updated in place to keep the milling and depth set by EditEnd.
        FDescr.Millings[LongMilling2] = TMillingEntry{.FrezId = ChosenId(cbWdProd2), .Tp = LongitudinalKind};
        const TWoodEndParams params{W_FRZDPT1, W_AXR_W, W_AXR_H};
        for (const auto &[end, angle] : {std::pair{EndMilling1, FDescr.Ang1}, std::pair{EndMilling2, FDescr.Ang2}}) {
            TMillingEntry &record = FDescr.Millings[end];
            record.Tp = EndKind;
            const TWoodEndCut cut = WoodEndCut(angle, FDescr.L, FDescr.WFull, record.Depth, params);
            record.Angle = cut.Angle;
            record.Prizim = cut.Len;
        }
    }
    FDescr.Mat = IsWood() ? 'W' : 'P';
    // CheckArcBlanks stands before IsWood() on purpose: for a PVC arc it also has to run, to zero
    // the blank fields, and its false result must not raise the message. An arc with one of its
    // three values at 0 skips the check.
    if (FDescr.R != 0 && FDescr.H != 0 && FDescr.Hord != 0 && !CheckArcBlanks() && IsWood()) {
        ShowMsg(QStringLiteral("Не корректные параметры арки!"), vh::ui::MbOk | vh::ui::MbIconError);
        return;
    }
    done(vh::ui::mrOk);
}

// Works out the boards from which a wooden arc is made and stores them in FDescr. It returns true
// only with a complete layout; for wood a false result leaves the blank fields as they were.
bool TfmUnprojImp::CheckArcBlanks()
{
    if (!IsWood()) {
        FDescr.ArcZagCount = 0;
        FDescr.ArcZagAngle = 0;
        FDescr.ArcZagLen = 0;
        FDescr.ArcZagProf = 0;
        return false;
    }
    TOVBase &base = FLinks.Base;
    const int32_t blank = base.GetWidestCompatProfile(FProfSys, BlankProfileType, FDescr.ConstrTp, FColorId);
    TProfileRecord record;
    // The comma expression first fills the record and then takes GABAR from it. Without a blank
    // profile the size is 0 and the method gives up below.
    const double blankSize = blank ? (base.GetProfDescr(blank, record), record.GABAR) : 0;
    // The width a board must yield: the finished width, the milling allowance on both sides and
    // two further allowances. ArcBlankLayout refuses when this exceeds the blank size.
    const double needed = 2 * WARC_FREZ + FDescr.W + WARC_SHTP + WARC_TECH;
    const std::optional<TArcBlankLayout> layout =
        ArcBlankLayout({FDescr.R, FDescr.H, FDescr.Hord}, FDescr.Ang1, FDescr.Ang2, needed, blankSize);
    if (!blank || !layout)
        return false;
    FDescr.ArcZagCount = layout->Count;
    FDescr.ArcZagAngle = layout->Angle;
    FDescr.ArcZagLen = layout->Len;
    FDescr.ArcZagProf = blank;
    return true;
}
