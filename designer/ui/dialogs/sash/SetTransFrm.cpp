/*
 * Builds and runs the dialog that turns a sash into a window sash, a balcony door or a door.
 * Prepare binds a sash and fills the three tabs from the state PrepareSashDialog returns;
 * SetNewSashDefaults and ReadLowerFilling can then overwrite parts of it. Choice reads the active
 * tab back into one struct, and Button1Click checks the input, hands the struct to the builder and
 * keeps the leaf for TakeResult. FSash ties these together: the door type and direction handlers
 * and OK do nothing while it is null, and a successful OK clears it, so the next use needs another
 * Prepare. FOther, the custom threshold, outlives a Prepare.
 */
#include "designer/ui/dialogs/sash/SetTransFrm.h"

#include "designer/core/SystemParams.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/hardware/forms/SetFurFrame.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/opening/Plane.h"
#include "designer/ui/dialogs/glass/SelZapolnFram.h"
#include "designer/ui/dialogs/sash/SashDialogRules.h"
#include "designer/ui/dialogs/sash/SelPrgGbr.h"
#include "designer/util/MessageUtils.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>
#include <tuple>

TSetTransFrm *SetTransFrm = nullptr;

namespace {

// The group, not the shared parent, decides which buttons exclude one another: the door type and
// direction buttons sit in one box but form two groups. The parent owns the button, the group only
// refers to it.
QRadioButton *Radio(const char *name, const QString &caption, QWidget *parent, QButtonGroup *group)
{
    auto *button = new QRadioButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    group->addButton(button);
    return button;
}

// The four threshold buttons of a page (Низкий, Рама, Высокий, Без порога, named prefix1 to
// prefix4) in the grid's first column, the gap edit ("8") and "мм" beside the last.
std::array<QRadioButton *, 4> ThresholdRows(QGridLayout *grid, QButtonGroup *group, const char *prefix,
                                            QLineEdit *&edit, const char *editName)
{
    // The grid must already be installed on a widget, as both callers do by constructing it with
    // the group box; otherwise the parent is null and the controls belong to nobody.
    QWidget *parent = grid->parentWidget();
    const char *captions[] = {"Низкий", "Рама", "Высокий", "Без порога"};
    std::array<QRadioButton *, 4> buttons{};
    for (int i = 0; i < 4; ++i) {
        // Names count from 1 while the array counts from 0: with the prefix "RadioButton", i = 0
        // gives RadioButton1 and i = 3 gives RadioButton4. The callers unpack the array by the
        // same positions.
        const QByteArray name = QByteArray(prefix) + QByteArray::number(i + 1);
        buttons[size_t(i)] = Radio(name.constData(), QString::fromUtf8(captions[i]), parent, group);
        grid->addWidget(buttons[size_t(i)], i, 0);
    }
    // Assigned through the reference, so the caller's own member (cxTextEdit1 or Edit1) points to
    // this edit from here on. Prepare and SetNewSashDefaults may replace the "8".
    edit = new QLineEdit(QStringLiteral("8"), parent);
    edit->setObjectName(QLatin1String(editName));
    grid->addWidget(edit, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("мм"), parent), 3, 2);
    return buttons;
}

void ShowMessage(const QString &text) { ShowMsg(text, vh::ui::MbOk); }

// A lower filling whose panes have a thickness but no pane chosen.
bool FillingIncomplete(const TSelZapolnFram &frame)
{
    if (!frame.FillOn)
        return false;
    // A slot with size 0 is passed over whatever its type. Sizes {4, 0, 0} with types {0, 0, 0}
    // are incomplete because of slot 0; sizes {0, 0, 0} never are.
    for (int i = 0; i < 3; ++i)
        if (frame.CurFill.GlsSz[i] != 0 && frame.CurFill.GlsTp[i] == 0)
            return true;
    return false;
}

} // namespace

// Creates the hardware and filling frames first, because the page builders put them straight into
// their layouts and would otherwise use uninitialised pointers. The layouts then move each frame
// from the dialog to its page.
TSetTransFrm::TSetTransFrm(TFurDM &furDM, TProfileLookup &lookup, THardwareLookup &hardware, TSetGlassFrm *glassDialog,
                           QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), FLookup(lookup)
{
    setObjectName(QStringLiteral("SetTransFrm"));
    setWindowTitle(QStringLiteral("Конструкция створок"));
    WindFur = new TSetFurFrame(furDM, this);
    BalkFur = new TSetFurFrame(furDM, this);
    DoorFur = new TSetFurFrame(furDM, this);
    SelZapolnFram1 = new TSelZapolnFram(lookup, hardware, glassDialog, this);
    SelZapolnFram2 = new TSelZapolnFram(lookup, hardware, glassDialog, this);
    WindFur->setObjectName(QStringLiteral("WindFur"));
    BalkFur->setObjectName(QStringLiteral("BalkFur"));
    DoorFur->setObjectName(QStringLiteral("DoorFur"));
    SelZapolnFram1->setObjectName(QStringLiteral("SelZapolnFram1"));
    SelZapolnFram2->setObjectName(QStringLiteral("SelZapolnFram2"));

    auto *root = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = BuildWindowPage();
    TabSheet2 = BuildBalconyPage();
    TabSheet3 = BuildDoorPage();
    PageControl1->addTab(TabSheet1, QStringLiteral("Окно"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Балкон"));
    PageControl1->addTab(TabSheet3, QStringLiteral("Двери"));
    // Only a starting tab; Prepare selects the page that fits the sash.
    PageControl1->setCurrentWidget(TabSheet3);
    root->addWidget(PageControl1);

    auto *buttons = new QHBoxLayout;
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button2 = new QPushButton(QStringLiteral("Отмена"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2->setObjectName(QStringLiteral("Button2"));
    Button1->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    root->addLayout(buttons);
    // OK goes through Button1Click and not straight to accept(), so the dialog closes only after
    // the checks pass and the builder succeeds.
    connect(Button1, &QPushButton::clicked, this, &TSetTransFrm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

// The child widgets go with their Qt parents. A leaf still in FResult, built but not fetched with
// TakeResult, is destroyed here.
TSetTransFrm::~TSetTransFrm() = default;

// Holds hardware only. With no threshold or filling controls on this page, Choice and Button1Click
// have to test for it before they use such values.
QWidget *TSetTransFrm::BuildWindowPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(WindFur);
    layout->addStretch();
    return page;
}

QWidget *TSetTransFrm::BuildBalconyPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QHBoxLayout(page);
    auto *left = new QVBoxLayout;
    left->addWidget(SelZapolnFram1);
    auto *group = new QGroupBox(QStringLiteral("Порог"), page);
    auto *grid = new QGridLayout(group);
    FBalconyThresholds = new QButtonGroup(group);
    const std::array<QRadioButton *, 4> buttons =
        ThresholdRows(grid, FBalconyThresholds, "cxRadioButton", cxTextEdit1, "cxTextEdit1");
    // Relies on the row order of ThresholdRows: low, frame, high, none. Reordering the captions
    // there without changing this would give ThresholdButton the wrong buttons.
    std::tie(cxRadioButton1, cxRadioButton2, cxRadioButton3, cxRadioButton4) =
        std::tuple(buttons[0], buttons[1], buttons[2], buttons[3]);
    // A new exclusive group has nothing marked, so one button is marked here to give the page a
    // definite threshold.
    cxRadioButton2->setChecked(true);
    left->addWidget(group);
    left->addStretch();
    layout->addLayout(left);
    layout->addWidget(BalkFur);
    return page;
}

QWidget *TSetTransFrm::BuildDoorPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QHBoxLayout(page);
    auto *left = new QVBoxLayout;
    left->addWidget(SelZapolnFram2);

    auto *type = new QGroupBox(QStringLiteral("Тип двери"), page);
    auto *typeLayout = new QGridLayout(type);
    auto *types = new QButtonGroup(type);
    RadioButton8 = Radio("RadioButton8", QStringLiteral("Облегченная"), type, types);
    RadioButton7 = Radio("RadioButton7", QStringLiteral("Входная"), type, types);
    RadioButton7->setChecked(true);
    auto *directions = new QButtonGroup(type);
    RadioButton5 = Radio("RadioButton5", QStringLiteral("На улицу"), type, directions);
    RadioButton6 = Radio("RadioButton6", QStringLiteral("В помещение"), type, directions);
    RadioButton5->setChecked(true);
    typeLayout->addWidget(RadioButton8, 0, 0);
    typeLayout->addWidget(RadioButton7, 1, 0);
    typeLayout->addWidget(RadioButton5, 0, 1);
    typeLayout->addWidget(RadioButton6, 1, 1);
    left->addWidget(type);

    auto *threshold = new QGroupBox(QStringLiteral("Порог"), page);
    auto *grid = new QGridLayout(threshold);
    FDoorThresholds = new QButtonGroup(threshold);
    const std::array<QRadioButton *, 4> buttons = ThresholdRows(grid, FDoorThresholds, "RadioButton", Edit1, "Edit1");
    std::tie(RadioButton1, RadioButton2, RadioButton3, RadioButton4) =
        std::tuple(buttons[0], buttons[1], buttons[2], buttons[3]);
    // Joins the group of the four standard buttons, so marking it clears them and marking one of
    // them clears it. Only the door page has this fifth choice.
    rbOtherPrg = Radio("rbOtherPrg", QStringLiteral("другой"), threshold, FDoorThresholds);
    RadioButton1->setChecked(true);
    btOtherPrg = new QPushButton(QStringLiteral("выбрать"), threshold);
    btOtherPrg->setObjectName(QStringLiteral("btOtherPrg"));
    // Starts disabled to match the unmarked rbOtherPrg; rbOtherPrgClick keeps the two in step
    // afterwards.
    btOtherPrg->setEnabled(false);
    PrgDescr = new QLabel(threshold);
    PrgDescr->setObjectName(QStringLiteral("PrgDescr"));
    PrgDescr->hide();
    grid->addWidget(rbOtherPrg, 4, 0);
    grid->addWidget(btOtherPrg, 4, 1);
    grid->addWidget(PrgDescr, 5, 0, 1, 3);
    left->addWidget(threshold);
    left->addStretch();
    layout->addLayout(left);
    layout->addWidget(DoorFur);

    // A change within an exclusive group toggles two buttons, one off and one on. Passing on only
    // the "on" signal keeps one user choice from rebinding the hardware twice. The connections
    // come after the initial setChecked calls, so building the page runs no handler.
    const auto onChecked = [this](QRadioButton *button, void (TSetTransFrm::*handler)()) {
        connect(button, &QRadioButton::toggled, this, [this, handler](bool on) {
            if (on)
                (this->*handler)();
        });
    };
    onChecked(RadioButton8, &TSetTransFrm::RadioButton8Click);
    onChecked(RadioButton7, &TSetTransFrm::RadioButton7Click);
    onChecked(RadioButton5, &TSetTransFrm::RadioButton5Click);
    onChecked(RadioButton6, &TSetTransFrm::RadioButton6Click);
    // Unlike the buttons above, this one needs both directions: switching it off must disable
    // btOtherPrg again.
    connect(rbOtherPrg, &QRadioButton::toggled, this, [this] { rbOtherPrgClick(); });
    connect(btOtherPrg, &QPushButton::clicked, this, &TSetTransFrm::btOtherPrgClick);
    return page;
}

void TSetTransFrm::ClearHandles()
{
    for (TSetFurFrame *frame : {WindFur, BalkFur, DoorFur})
        frame->ClearHandle();
}

// The reverse of ActivePage. The door case leaves the switch and shares the final return, which
// keeps a result for a value outside the enumeration too.
QWidget *TSetTransFrm::PageWidget(TSashPage page) const
{
    switch (page) {
    case TSashPage::Window:
        return TabSheet1;
    case TSashPage::Balcony:
        return TabSheet2;
    case TSashPage::Door:
        break;
    }
    return TabSheet3;
}

// Whatever is neither of the first two tabs counts as the door page, including a null current
// widget.
TSashPage TSetTransFrm::ActivePage() const
{
    QWidget *page = PageControl1->currentWidget();
    return page == TabSheet1 ? TSashPage::Window : page == TabSheet2 ? TSashPage::Balcony : TSashPage::Door;
}

// Every page but the balcony gets the door page's buttons, the window page included, so a window's
// threshold means nothing and OK ignores it. Balcony with Other gives null, since that page has no
// such button, and the caller must not dereference it.
QRadioButton *TSetTransFrm::ThresholdButton(TSashPage page, TThresholdChoice choice) const
{
    const bool balcony = page == TSashPage::Balcony;
    switch (choice) {
    case TThresholdChoice::Low:
        return balcony ? cxRadioButton1 : RadioButton1;
    case TThresholdChoice::Frame:
        return balcony ? cxRadioButton2 : RadioButton2;
    case TThresholdChoice::High:
        return balcony ? cxRadioButton3 : RadioButton3;
    case TThresholdChoice::Gap:
        return balcony ? cxRadioButton4 : RadioButton4;
    case TThresholdChoice::Other:
        break;
    }
    return balcony ? nullptr : rbOtherPrg;
}

// The order matters: tabs and buttons first, then the hardware frames with the final kind and
// letter, then the fillings, which take their colour from the hardware frames. A null sash only
// resets the stored fields and leaves the controls as they were.
void TSetTransFrm::Prepare(TMainFrame *sash, uint8_t productKind, TFrameKind kind, int32_t shape, int32_t handleMode,
                           bool isNew)
{
    FSash = sash;
    FParent = sash ? sash->ParentFrame : nullptr;
    FProductKind = productKind;
    FKind = kind;
    FShape = shape;
    FHandleMode = handleMode;
    FIsNew = isNew;
    // Destroys a leaf from an earlier OK that was not fetched, so TakeResult cannot return it for
    // the new sash.
    FResult.reset();
    if (!sash)
        return;
    // The dialog rules come from the root frame's profile system, while the fillings below are
    // given the sash's own ProfSysId.
    const TMainFrame *root = GetRootFrame(sash);
    const TSashDialogState state =
        PrepareSashDialog(*sash, productKind, kind, isNew, ReadSashSystemRules(root->ProfSysId));

    const std::pair<QWidget *, TSashPageState> pages[] = {
        {TabSheet1, state.Window}, {TabSheet2, state.Balcony}, {TabSheet3, state.Door}};
    // Shown and Enabled are independent: a tab may be visible but disabled, and OK then refuses
    // it.
    for (const auto &[widget, page] : pages) {
        const int index = PageControl1->indexOf(widget);
        PageControl1->setTabVisible(index, page.Shown);
        PageControl1->setTabEnabled(index, page.Enabled);
    }
    const std::pair<TSashPage, const TThresholdButtons *> thresholds[] = {{TSashPage::Balcony, &state.BalconyThreshold},
                                                                          {TSashPage::Door, &state.DoorThreshold}};
    for (const auto &[page, buttons] : thresholds) {
        for (const TThresholdChoice choice :
             {TThresholdChoice::Frame, TThresholdChoice::Low, TThresholdChoice::High, TThresholdChoice::Gap})
            ThresholdButton(page, choice)->setEnabled(buttons->Enabled[static_cast<size_t>(choice)]);
        // An empty Checked or GapText leaves the mark or text of the previous use. Marking a
        // standard door button also clears rbOtherPrg, and its handler then disables btOtherPrg.
        if (buttons->Checked)
            ThresholdButton(page, *buttons->Checked)->setChecked(true);
        if (buttons->GapText)
            (page == TSashPage::Balcony ? cxTextEdit1 : Edit1)->setText(*buttons->GapText);
    }
    RadioButton8->setEnabled(state.LightEnabled);
    RadioButton7->setEnabled(state.EntranceEnabled);
    {
        // The door frame is bound once below, with the final kind and letter.
        const QSignalBlocker blockLight(RadioButton8), blockEntrance(RadioButton7);
        const QSignalBlocker blockOut(RadioButton5), blockIn(RadioButton6);
        // An empty Entrance or Inward keeps the present mark, and the binding below goes by the
        // state, not by these buttons.
        if (state.Entrance)
            (*state.Entrance ? RadioButton7 : RadioButton8)->setChecked(true);
        if (state.Inward)
            (*state.Inward ? RadioButton6 : RadioButton5)->setChecked(true);
    }
    RadioButton5->setEnabled(state.OutwardEnabled);
    RadioButton6->setEnabled(state.InwardEnabled);
    // For wood-aluminium just one direction button stays visible, captioned "В помещение". It is
    // still RadioButton5, so its handler binds with 'T' and Choice reports Inward as false while
    // it is marked.
    RadioButton6->setVisible(!state.WoodAluminium);
    RadioButton5->setText(state.WoodAluminium ? QStringLiteral("В помещение") : QStringLiteral("На улицу"));

    // The window frame is bound even when its tab is hidden; the other two only when theirs is
    // shown. The second argument tells the uses apart: 1 window, 2 balcony door, and 3 or 4 for a
    // door, as in RebindDoorHardware.
    WindFur->SetSash(sash, 1, state.WindowLetter);
    if (state.Balcony.Shown)
        BalkFur->SetSash(sash, 2, state.BalconyLetter);
    if (state.Door.Shown)
        DoorFur->SetSash(sash, state.DoorKind, state.DoorLetter);
    // Goes to all three frames, including one whose page is hidden and which was not bound just
    // above.
    if (state.PartnerKit)
        for (TSetFurFrame *frame : {WindFur, BalkFur, DoorFur})
            frame->SelectKit(*state.PartnerKit);

    // value(0) gives null for a sash without planes, where indexing would be out of range. The
    // fillings then start from a default glass description.
    TPlane *first = sash->Planes.value(0);
    const TGlassDescr *glass = first ? first->GetGlassDescr() : nullptr;
    const TGlassDescr main = glass ? *glass : TGlassDescr();
    const bool wooden = sash->WoodKind() != TWoodKind::None;
    // GetProfileColor must be read after the SetSash calls above, or the filling would get the
    // colour of the previous binding.
    if (state.Balcony.Shown)
        SelZapolnFram1->Setup(main, sash->BeadStyleId, sash->ProfSysId, BalkFur->GetProfileColor(), wooden,
                              sash->PaintText, sash->GetWoodColors());
    if (state.Door.Shown)
        SelZapolnFram2->Setup(main, sash->BeadStyleId, sash->ProfSysId, DoorFur->GetProfileColor(), wooden,
                              sash->PaintText, sash->GetWoodColors());
    // Comes last because hiding or disabling a tab can make QTabWidget move to another one.
    PageControl1->setCurrentWidget(PageWidget(state.ActivePage));
}

void TSetTransFrm::SetNewSashDefaults()
{
    const QString gap = QString::number(LN_DWOPRGH);
    // Goes by the tab visibility that Prepare sets, so Prepare has to run first; a hidden page
    // keeps its values.
    if (PageControl1->isTabVisible(PageControl1->indexOf(TabSheet2))) {
        SelZapolnFram1->Edit2->setText(QStringLiteral("800"));
        SelZapolnFram1->RadioButton1->setChecked(true);
        // setChecked does not emit clicked(), so the click handler is called by hand to make its
        // effect follow the mark.
        SelZapolnFram1->SpeedButton3->setChecked(true);
        SelZapolnFram1->SpeedButton3Click();
        cxRadioButton2->setChecked(true);
        cxTextEdit1->setText(gap);
    }
    if (PageControl1->isTabVisible(PageControl1->indexOf(TabSheet3))) {
        SelZapolnFram2->Edit2->setText(QStringLiteral("800"));
        SelZapolnFram2->RadioButton1->setChecked(true);
        SelZapolnFram2->SpeedButton3->setChecked(true);
        SelZapolnFram2->SpeedButton3Click();
        RadioButton1->setChecked(true);
        // These two can run their handlers, because toggled is connected. From a light inward
        // door, marking RadioButton5 binds kind 3 with 'T', then RadioButton7 binds kind 4 with
        // 'T'. If both are already marked nothing is emitted.
        RadioButton5->setChecked(true);
        RadioButton7->setChecked(true);
        Edit1->setText(gap);
    }
}

void TSetTransFrm::ReadLowerFilling(TMainFrame *sash)
{
    // An outer frame or a sash without planes leaves both fillings untouched, unlike a wrong
    // number of imposts, which switches them off below.
    if (!sash || sash->KindCode == TFrameKind::Outer || sash->Planes.isEmpty())
        return;
    TImpost *impost = nullptr;
    int imposts = 0;
    // Keeps the last impost found; the pointer is used only when the count ends at exactly 1, so
    // it is then the only one.
    for (TImpost *bar : sash->Bars)
        if (bar->Kind == TBarKind::Impost) {
            impost = bar;
            ++imposts;
        }
    TImpost *side1 = nullptr, *side2 = nullptr, *under = nullptr;
    // Only the third result is used; side1 and side2 are there because the call fills all three.
    sash->GetOuterSides(side1, side2, under);
    // The height is measured to the first parent of the lower bar if it has one, otherwise to the
    // bar itself.
    if (under && !under->ParentBars.isEmpty())
        under = under->ParentBars.first();
    for (TSelZapolnFram *frame : {SelZapolnFram1, SelZapolnFram2}) {
        if (imposts != 1 || !under) {
            frame->SpeedButton1->setChecked(true);
            frame->SpeedButton1Click();
            continue;
        }
        // To an impost's axis, or to a frame bar's side that faces the opening.
        const TGeoLine line =
            under->Kind == TBarKind::Impost ? LineByPoints(under->b, under->e) : LineByPoints(under->b1, under->e2);
        const TGeoPoint mid = PntMidpoint(impost->b, impost->e);
        // The line value may be negative, depending on which side of the line the midpoint lies,
        // so its absolute value is scaled: -40 at a Scale of 20 gives 800.
        const double height = static_cast<double>(GeoAbs(LineValueAt(mid, line)) * sash->Scale);
        frame->SpeedButton3->setChecked(true);
        frame->SpeedButton3Click();
        frame->Edit2->setText(vh::text::formatFloat(QStringLiteral("####0"), height));
    }
}

// Only reads the controls and needs no bound sash. It checks nothing: the gap is passed on as raw
// text, and Button1Click does the validation.
TSashBuildChoice TSetTransFrm::Choice() const
{
    TSashBuildChoice choice;
    choice.Page = ActivePage();
    const TSetFurFrame *hardware = choice.Page == TSashPage::Window    ? WindFur
                                   : choice.Page == TSashPage::Balcony ? BalkFur
                                                                       : DoorFur;
    choice.Hardware = {hardware->GetKit(),    hardware->GetSubKits(),   hardware->GetFurSystem(),
                       hardware->GetHandle(), hardware->GetRevHandle(), hardware->GetOverlayColor()};
    choice.EntranceDoor = RadioButton7->isChecked();
    choice.Inward = RadioButton6->isChecked();
    const bool balcony = choice.Page == TSashPage::Balcony;
    // Frame remains when none of the four is marked, which is the case while "другой" is. The
    // buttons exclude one another, so at most one option matches and the loop order does not
    // matter.
    choice.Threshold = TThresholdChoice::Frame;
    for (const TThresholdChoice option :
         {TThresholdChoice::Low, TThresholdChoice::High, TThresholdChoice::Gap, TThresholdChoice::Frame})
        if (ThresholdButton(choice.Page, option)->isChecked())
            choice.Threshold = option;
    // "другой" counts only once its sizes were confirmed. If the size dialog was cancelled the
    // first time, FOther is empty and the threshold stays Frame. Of the stored sizes only X goes
    // to the builder.
    if (!balcony && rbOtherPrg->isChecked() && FOther) {
        choice.Threshold = TThresholdChoice::Other;
        choice.OtherHeight = FOther->X;
    }
    choice.GapText = (balcony ? cxTextEdit1 : Edit1)->text();
    const TSelZapolnFram *filling = balcony ? SelZapolnFram1 : SelZapolnFram2;
    // The page test is needed because on the window page `filling` points to the door's frame,
    // whose FillOn may be set.
    choice.FillOn = choice.Page != TSashPage::Window && filling->FillOn;
    choice.FillHeight = static_cast<double>(filling->GetFillHeight());
    choice.Fill = filling->CurFill;
    return choice;
}

// Checks a bound sash, the filling, the tab and the gap in that order. The first failure returns
// and leaves the dialog open with the input intact, and so does a builder that returns false, for
// which no message is shown here.
void TSetTransFrm::Button1Click()
{
    if (!FSash)
        return;
    const TSashPage page = ActivePage();
    const TSelZapolnFram *filling = page == TSashPage::Balcony ? SelZapolnFram1 : SelZapolnFram2;
    if (page != TSashPage::Window && FillingIncomplete(*filling)) {
        ShowMessage(QStringLiteral("Не выбрано заполнение!"));
        return;
    }
    // Prepare selects the active page whatever its Enabled flag, so a disabled tab can be the
    // current one.
    if (!PageControl1->isTabEnabled(PageControl1->currentIndex())) {
        ShowMessage(QStringLiteral("Данная конфигурация не возможна"));
        return;
    }
    const TSashBuildChoice choice = Choice();
    // The gap text matters only for "Без порога"; with another threshold it is passed on
    // unchecked. The parsed number is used for this check alone, since the builder receives the
    // text.
    if (page != TSashPage::Window && choice.Threshold == TThresholdChoice::Gap) {
        QLineEdit *edit = page == TSashPage::Balcony ? cxTextEdit1 : Edit1;
        double gap = 0;
        switch (CheckGapText(edit->text(), gap)) {
        case TGapCheck::Ok:
            break;
        case TGapCheck::NotNumber:
            ShowMessage(QStringLiteral("Значение высоты порога должно быть цифровым!!!"));
            edit->setFocus();
            return;
        case TGapCheck::NotPositive:
            ShowMessage(QStringLiteral("Расстояние между фальцем двери и срезом рамы не должно быть меньшим или "
                                       "равным нулю!"));
            edit->setFocus();
            return;
        }
    }
    TSashConstructionBuilder builder({FSash, FProductKind, FKind, FShape, FHandleMode, FIsNew});
    if (!builder.Build(choice))
        return;
    // The build may settle on another product kind and handle mode, so both are read back.
    // TakeLeaf passes ownership of the leaf to FResult.
    FProductKind = builder.ProductKind();
    FHandleMode = builder.HandleMode();
    FResult = builder.TakeLeaf();
    // The new leaf takes the place of the prepared sash, so the old pointer must not be used
    // again. Handlers and a second OK now return at once until the next Prepare.
    FSash = nullptr;
    accept();
}

// Kind 4 is an entrance door and 3 a light one; 'T' is outward and 'Z' inward. An entrance door
// opening inward is thus bound as 4 and 'Z'. Callers check FSash first.
void TSetTransFrm::RebindDoorHardware(bool outward)
{
    DoorFur->SetSash(FSash, RadioButton7->isChecked() ? 4 : 3, outward ? QLatin1Char('T') : QLatin1Char('Z'));
}

// Binds kind 3 with the letter of the marked direction. It runs on toggled, so a mark set from
// code triggers it too, unless signals are blocked as in Prepare.
void TSetTransFrm::RadioButton8Click()
{
    if (FSash)
        DoorFur->SetSash(FSash, 3, RadioButton5->isChecked() ? QLatin1Char('T') : QLatin1Char('Z'));
}

// The counterpart for an entrance door: kind 4, with the direction left as it is.
void TSetTransFrm::RadioButton7Click()
{
    if (FSash)
        DoorFur->SetSash(FSash, 4, RadioButton5->isChecked() ? QLatin1Char('T') : QLatin1Char('Z'));
}

void TSetTransFrm::RadioButton5Click()
{
    if (!FSash)
        return;
    RebindDoorHardware(true);
    // The colour is read after the rebind, so the lower filling follows the hardware just bound.
    SelZapolnFram2->ChangeColor(DoorFur->GetProfileColor());
}

// Same steps as RadioButton5Click with 'Z'; the door type is read from RadioButton7 and does not
// change.
void TSetTransFrm::RadioButton6Click()
{
    if (!FSash)
        return;
    RebindDoorHardware(false);
    SelZapolnFram2->ChangeColor(DoorFur->GetProfileColor());
}

// Opens the size dialog by itself only while no sizes are stored; later changes go through
// btOtherPrg. isEnabled() is also false while a parent widget is disabled, and then no dialog
// opens.
void TSetTransFrm::rbOtherPrgClick()
{
    btOtherPrg->setEnabled(rbOtherPrg->isChecked());
    if (btOtherPrg->isEnabled() && !FOther)
        btOtherPrgClick();
}

void TSetTransFrm::btOtherPrgClick()
{
    TSelPrgGbr dialog(this);
    // Offers the sizes confirmed last, or zeros the first time.
    const TOtherThreshold kept = FOther.value_or(TOtherThreshold());
    dialog.SetValues(kept.Placement, kept.X, kept.Y, kept.Z);
    // Cancelling leaves the label, the marks and FOther as they were.
    if (vh::ui::showModal(&dialog) != vh::ui::mrOk)
        return;
    // The four standard choices lose their mark; "другой" keeps it.
    for (QRadioButton *button : {RadioButton1, RadioButton2, RadioButton3, RadioButton4})
        if (button->isChecked()) {
            // Qt ignores setChecked(false) on the marked button of an exclusive group, so
            // exclusivity is lifted for this one call and restored straight after.
            FDoorThresholds->setExclusive(false);
            button->setChecked(false);
            FDoorThresholds->setExclusive(true);
        }
    PrgDescr->setText(dialog.GetText());
    PrgDescr->show();
    TOtherThreshold chosen;
    chosen.X = dialog.GetX();
    chosen.Y = dialog.GetY();
    chosen.Z = dialog.GetZ();
    chosen.Placement = dialog.GetPlacement();
    // Longer text is cut and shorter text kept whole: an article of 35 characters keeps its first
    // 30.
    chosen.Description = dialog.GetDescr().left(256);
    chosen.Article = dialog.GetArticle().left(30);
    chosen.Price = dialog.GetPrice();
    // Stored only after every value is read, so Choice sees either the old threshold or the
    // complete new one.
    FOther = chosen;
}
