/*
 * Edits how two bars meet at a node, with one page for wooden joints and one for the rest. Prepare
 * loads the joint into Joint, fills the lists and sets the controls from it. After that each radio
 * button changes Joint at once through ApplyChoice and the panel redraws the node. OK passes the
 * remaining inputs to Joint.Apply and keeps the result in Changed. Loading mutes the handlers
 * while Prepare sets the controls.
 */
#include "designer/ui/dialogs/NodeFrm.h"

#include "designer/core/IdTextList.h"
#include "designer/data/OVBase.h"
#include "designer/model/WoodLookup.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "platform/gdi/PaintDeviceContext.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ObjectName.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Side of the square panel in pixels; Joint.Prepare gets the same figure for the drawing.
constexpr int PanelSize = 209;

QWidget *Page(QStackedWidget *pages, const char *name)
{
    auto *page = vh::ui::named(new QWidget(pages), name);
    pages->addWidget(page);
    return page;
}

// Starts at "0", so a field the user never touches still holds a number.
QLineEdit *NumberEdit(QWidget *parent, const char *name)
{
    return vh::ui::named(new QLineEdit(QStringLiteral("0"), parent), name);
}

} // namespace

TDDPanel::TDDPanel(QWidget *parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setFixedSize(PanelSize, PanelSize);
    DirectionButton = vh::ui::named(new QToolButton(this), "SpeedButton1");
    DirectionButton->setToolTip(QStringLiteral("Изменение направления узла"));
    DirectionButton->setText(QStringLiteral("⇄"));
    DirectionButton->move(0, 0);
}

void TDDPanel::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    // The frame is a borrowed pointer that may be null; then only the box drawn by QFrame appears.
    if (!Frame)
        return;
    vh::gdi::PaintDeviceContext dc(this);
    Frame->Draw(&dc, nullptr, width(), height());
}

// Without a parent the dialog attaches to the window that is active now.
TNodeFrm::TNodeFrm(TOVBase *base, TWoodLookup *wood, QWidget *parent)
    : QDialog(parent ? parent : QApplication::activeWindow()), Base(base), Wood(wood)
{
    setObjectName(QStringLiteral("NodeFrm"));
    setWindowTitle(QStringLiteral("Установка свойств узла"));
    PageControl1 = vh::ui::named(new QStackedWidget(this), "PageControl1");

    tsPVC = Page(PageControl1, "tsPVC");
    Label1 = vh::ui::named(new QLabel(QStringLiteral("Тип соединителя:"), tsPVC), "Label1");
    RadioButton1 = vh::ui::named(new QRadioButton(QStringLiteral("Сварной"), tsPVC), "RadioButton1");
    RadioButton2 = vh::ui::named(new QRadioButton(QStringLiteral("Механический"), tsPVC), "RadioButton2");
    ComboBox1 = vh::ui::named(new QComboBox(tsPVC), "ComboBox1");
    auto *pvc = new QVBoxLayout(tsPVC);
    pvc->addWidget(RadioButton1);
    pvc->addWidget(RadioButton2);
    pvc->addWidget(Label1);
    pvc->addWidget(ComboBox1);
    pvc->addStretch();

    tsWood = Page(PageControl1, "tsWood");
    rbHand = vh::ui::named(new QRadioButton(QStringLiteral("Вручную"), tsWood), "rbHand");
    rbKontr = vh::ui::named(new QRadioButton(QStringLiteral("Контр-профиль"), tsWood), "rbKontr");
    rbUs = vh::ui::named(new QRadioButton(QStringLiteral("Соединение на \"ус\""), tsWood), "rbUs");
    rbPinLug = vh::ui::named(new QRadioButton(QStringLiteral("Шип-проушина"), tsWood), "rbPinLug");
    // Checked before the signals are connected, so this default does not reach ApplyChoice and
    // leaves Joint alone.
    rbPinLug->setChecked(true);
    PageControl2 = vh::ui::named(new QStackedWidget(tsWood), "PageControl2");
    tsHand = Page(PageControl2, "tsHand");
    edHand = NumberEdit(tsHand, "edHand");
    auto *hand = new QGridLayout(tsHand);
    hand->addWidget(new QLabel(QStringLiteral("Технологический припуск"), tsHand), 0, 0);
    hand->addWidget(edHand, 0, 1);
    hand->addWidget(new QLabel(QStringLiteral("Операции не назначаются!!!"), tsHand), 1, 0, 1, 2);
    tsKontr = Page(PageControl2, "tsKontr");
    edDelta = NumberEdit(tsKontr, "edDelta");
    // The delta can be typed only while cbKbez_obr is ticked; cbKbez_obrClick and Prepare both
    // keep to this.
    edDelta->setEnabled(false);
    cbKbez_obr = vh::ui::named(new QCheckBox(QStringLiteral("Без обработок"), tsKontr), "cbKbez_obr");
    auto *kontr = new QGridLayout(tsKontr);
    kontr->addWidget(new QLabel(QStringLiteral("Дельта"), tsKontr), 0, 0);
    kontr->addWidget(edDelta, 0, 1);
    kontr->addWidget(new QLabel(QStringLiteral("мм"), tsKontr), 0, 2);
    kontr->addWidget(cbKbez_obr, 1, 0, 1, 3);
    tsUs = Page(PageControl2, "tsUs");
    edPrip1 = NumberEdit(tsUs, "edPrip1");
    edPrip2 = NumberEdit(tsUs, "edPrip2");
    cbFrez = vh::ui::named(new QComboBox(tsUs), "cbFrez");
    cxButton1 = vh::ui::named(new QPushButton(QStringLiteral("X"), tsUs), "cxButton1");
    auto *us = new QGridLayout(tsUs);
    us->addWidget(new QLabel(QStringLiteral("Припуск1"), tsUs), 0, 0);
    us->addWidget(edPrip1, 0, 1);
    us->addWidget(new QLabel(QStringLiteral("Припуск 2"), tsUs), 1, 0);
    us->addWidget(edPrip2, 1, 1);
    us->addWidget(new QLabel(QStringLiteral("Обработка "), tsUs), 2, 0);
    us->addWidget(cbFrez, 2, 1);
    us->addWidget(cxButton1, 2, 2);
    // The tenon-and-lug joint has no options of its own.
    tsPinLug = Page(PageControl2, "tsPinLug");
    PageControl2->setCurrentWidget(tsPinLug);
    auto *woodLayout = new QVBoxLayout(tsWood);
    // The casts give the braced list one element type, which the loop needs.
    for (QWidget *w : {static_cast<QWidget *>(rbHand), static_cast<QWidget *>(rbKontr), static_cast<QWidget *>(rbUs),
                       static_cast<QWidget *>(rbPinLug), static_cast<QWidget *>(PageControl2)})
        woodLayout->addWidget(w);

    Button2 = vh::ui::named(new QPushButton(QStringLiteral("ОК"), this), "Button2");
    Button2->setDefault(true);
    Button3 = vh::ui::named(new QPushButton(QStringLiteral("Отмена"), this), "Button3");
    auto *layout = new QGridLayout(this);
    layout->addWidget(PageControl1, 0, 0, 1, 2);
    layout->addWidget(Button2, 1, 0);
    layout->addWidget(Button3, 1, 1);

    // toggled is emitted by the button that gains the check and by the one that loses it, and for
    // checks made by code as well. ApplyChoice sorts these out by testing Loading and isChecked.
    const auto onCheck = [this](QRadioButton *button, void (TNodeFrm::*handler)()) {
        connect(button, &QRadioButton::toggled, this, [this, handler] { (this->*handler)(); });
    };
    onCheck(RadioButton1, &TNodeFrm::RadioButton1Click);
    onCheck(RadioButton2, &TNodeFrm::RadioButton2Click);
    onCheck(rbHand, &TNodeFrm::rbHandClick);
    onCheck(rbKontr, &TNodeFrm::rbKontrClick);
    onCheck(rbUs, &TNodeFrm::rbUsClick);
    onCheck(rbPinLug, &TNodeFrm::rbPinLugClick);
    connect(cbKbez_obr, &QCheckBox::toggled, this, [this] { cbKbez_obrClick(); });
    connect(cxButton1, &QPushButton::clicked, this, [this] { cxButton1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { done(vh::ui::mrCancel); });
}

// Loads the node of the given frame and sets the controls to match. It returns false when the
// joint has no kind, and true once everything is shown. It may be called again for another frame,
// as the panel and the lists are built anew.
bool TNodeFrm::Prepare(TMainFrame &frame)
{
    Loading = true;
    // The panel draws through a raw pointer to Joint.Copy, so it goes before Joint.Prepare changes
    // the joint. It is also made anew because the next material may need it on the other page.
    delete Panel;
    Panel = nullptr;
    Joint.Prepare(frame, PanelSize, PanelSize);
    const bool wood = Joint.Material == 'W';
    QWidget *page = wood ? tsWood : tsPVC;
    PageControl1->setCurrentWidget(page);
    Panel = vh::ui::named(new TDDPanel(page), "DDPanel");
    page->layout()->addWidget(Panel);
    // This connection is made for each new panel, because the old button was deleted together with
    // its panel.
    connect(Panel->DirectionButton, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });

    if (Joint.CopyBar) {
        if (wood) {
            cbFrez->clear();
            TIdTextList operations;
            // Without a wood lookup the operations stay empty and the box ends with no choice.
            if (Wood)
                Wood->ListMitreFrez(Joint.CopyBar->ProfSys, operations);
            for (const TIdText &operation : operations)
                cbFrez->addItem(operation.Text, operation.Id);
            cbFrez->setCurrentIndex(cbFrez->count() > 0 ? 0 : -1);
        } else {
            FillConnectors(Joint.CopyBar->ProfId);
        }
    }
    // Set only now, after the lists are filled. A joint without a copy leaves it null and the
    // panel blank.
    Panel->Frame = Joint.Copy.get();

    const uint8_t kind = Joint.JointKind();
    if (kind == NoJointKind)
        return false;
    if (kind == uint8_t(TJointKind::Welded)) {
        RadioButton1->setChecked(true);
    } else if (kind == uint8_t(TJointKind::Mechanical)) {
        RadioButton2->setChecked(true);
        // FillConnectors has already chosen the first entry; it stays chosen when the joint's
        // connector is not in the list.
        const int index = ComboBox1->findData(Joint.JointRecord().ConnectorId);
        if (index >= 0)
            ComboBox1->setCurrentIndex(index);
    }

    if (wood)
        if (const std::optional<TEndMachining> own = Joint.JointWood()) {
            // A copy, so that the replacement kind chosen below changes only what is shown, not
            // the joint itself.
            TEndMachining shown = *own;
            // Tenon-and-lug and mitre are disabled when there is no second bar. A lone end of kind
            // 3, for example, is then shown as kind 2 with zero values, while kinds 1 and 2 stay
            // as they are.
            if (!Joint.OtherBar) {
                rbPinLug->setEnabled(false);
                rbUs->setEnabled(false);
                // A lone impost end takes the contra-profile joint; OK writes it.
                if (shown.Kind != 1 && shown.Kind != 2)
                    shown = {2, 0, 0};
            }
            // Kind 1 is by hand, 2 the contra-profile, 3 the mitre, and 0 and 4 both show
            // tenon-and-lug. Each case turns the page itself, because ApplyChoice returns early
            // while Loading is set.
            switch (shown.Kind) {
            case 1:
                rbHand->setChecked(true);
                ShowWoodPage(tsHand);
                edHand->setText(QString::number(shown.Allowance));
                break;
            case 2:
                rbKontr->setChecked(true);
                ShowWoodPage(tsKontr);
                cbKbez_obr->setChecked(shown.Param == 1);
                // The tick's own handler is muted during loading, so the edit is enabled here. The
                // stored allowance is shown only with the tick; otherwise the field keeps its
                // text.
                if (cbKbez_obr->isChecked()) {
                    edDelta->setEnabled(true);
                    edDelta->setText(QString::number(shown.Allowance));
                }
                break;
            case 3: {
                rbUs->setChecked(true);
                ShowWoodPage(tsUs);
                edPrip1->setText(QString::number(shown.Allowance));
                // The second allowance belongs to the other bar's end. If that end has no record,
                // the allowance of a default TEndMachining is shown.
                edPrip2->setText(QString::number(Joint.OtherWood().value_or(TEndMachining{}).Allowance));
                // findData gives -1 for an operation that is not listed, which leaves the box
                // without a choice, just as cxButton1 does.
                cbFrez->setCurrentIndex(cbFrez->findData(shown.Param));
                break;
            }
            case 0:
            case 4:
                rbPinLug->setChecked(true);
                ShowWoodPage(tsPinLug);
                break;
            default:
                break;
            }
        }
    // Cleared only after the last control is set; from here on a click by the user changes the
    // joint.
    Loading = false;
    Changed = false;
    return true;
}

void TNodeFrm::FillConnectors(int32_t profId)
{
    // Emptied first: each change of direction fills it again.
    ComboBox1->clear();
    // Entries of both purposes go into one list, those of "FERB" first. Without a base the list
    // stays empty.
    if (Base)
        for (const QString &purpose : {QStringLiteral("FERB"), QStringLiteral("UFRB")}) {
            if (Base->FindIron(profId, purpose, QString()) == 0)
                continue;
            // Both searches leave their rows in the same LocIron, so they are copied into the box
            // before the next purpose is looked up.
            vh::db::DataSet &rows = Base->LocIron;
            for (rows.first(); !rows.eof(); rows.next())
                ComboBox1->addItem(rows.fieldByName(QStringLiteral("ART")).asString() + QStringLiteral(" - ") +
                                       rows.fieldByName(QStringLiteral("DESCR")).asString(),
                                   rows.fieldByName(QStringLiteral("IRON_ID")).asInteger());
        }
    if (ComboBox1->count() > 0)
        ComboBox1->setCurrentIndex(0);
}

void TNodeFrm::ShowWoodPage(QWidget *page) { PageControl2->setCurrentWidget(page); }

// Shared by the radio buttons of both pages. A null woodPage marks a call from the page for
// non-wooden joints. Signals from loading or from a button losing its check are dropped, so one
// click changes the joint once.
void TNodeFrm::ApplyChoice(QRadioButton *choice, bool mechanical, QWidget *woodPage)
{
    if (Loading || !choice->isChecked())
        return;
    if (woodPage)
        ShowWoodPage(woodPage);
    // The joint changes before the panel's update below, so the repaint shows the new kind.
    if (mechanical)
        Joint.SetMechanical();
    else
        Joint.SetWelded();
    // The connector list is on the other page, so wooden choices leave it alone.
    if (!woodPage) {
        Label1->setEnabled(mechanical);
        ComboBox1->setEnabled(mechanical);
    }
    if (Panel) {
        // Disabling the panel also disables the direction button inside it, so the direction can
        // be swapped only for a mechanical joint.
        Panel->setEnabled(mechanical);
        Panel->update();
    }
}

void TNodeFrm::RadioButton1Click() { ApplyChoice(RadioButton1, false, nullptr); }

void TNodeFrm::RadioButton2Click() { ApplyChoice(RadioButton2, true, nullptr); }

void TNodeFrm::rbHandClick() { ApplyChoice(rbHand, true, tsHand); }

void TNodeFrm::rbKontrClick() { ApplyChoice(rbKontr, true, tsKontr); }

// The mitre is the one wooden choice that sets the joint as welded; the other three set it as
// mechanical.
void TNodeFrm::rbUsClick() { ApplyChoice(rbUs, false, tsUs); }

void TNodeFrm::rbPinLugClick() { ApplyChoice(rbPinLug, true, tsPinLug); }

void TNodeFrm::cbKbez_obrClick()
{
    if (Loading)
        return;
    // Removing the tick also puts the delta back to "0", so a value typed earlier is not passed on
    // by WoodInput.
    edDelta->setEnabled(cbKbez_obr->isChecked());
    if (!cbKbez_obr->isChecked())
        edDelta->setText(QStringLiteral("0"));
}

// Clears the milling operation; WoodInput then reports it as 0.
void TNodeFrm::cxButton1Click() { cbFrez->setCurrentIndex(-1); }

void TNodeFrm::SpeedButton1Click()
{
    // A refused swap leaves both the list and the drawing as they are.
    if (!Joint.SwapDirection())
        return;
    // After the swap another bar may be the abutting one, and the connectors depend on its
    // profile. Refilling puts the choice back on the first entry. Without such a bar the old list
    // stays.
    if (TImpost *bar = Joint.AbuttingCopyBar())
        FillConnectors(bar->ProfId);
    if (Panel)
        Panel->update();
}

// Collects the wooden page's state for Joint.Apply. The numbers go as the text typed, with no
// parsing or range check here, and fields of pages that are not showing are passed too, with
// Choice telling which kind was picked. If none of the first three buttons is checked, the choice
// is tenon-and-lug.
TWoodJointInput TNodeFrm::WoodInput() const
{
    TWoodJointInput input;
    input.Choice = rbHand->isChecked()    ? TWoodJointChoice::Hand
                   : rbKontr->isChecked() ? TWoodJointChoice::ContraProfile
                   : rbUs->isChecked()    ? TWoodJointChoice::Mitre
                                          : TWoodJointChoice::PinLug;
    input.HandAllowance = edHand->text();
    input.NoMachining = cbKbez_obr->isChecked();
    input.Delta = edDelta->text();
    input.Allowance1 = edPrip1->text();
    input.Allowance2 = edPrip2->text();
    input.MillingId = cbFrez->currentIndex() >= 0 ? cbFrez->currentData().toInt() : 0;
    return input;
}

void TNodeFrm::Button2Click()
{
    // Stays empty unless the mechanical button is checked and an entry is chosen, so that "no
    // connector picked" differs from a connector id of 0.
    std::optional<int32_t> connector;
    if (RadioButton2->isChecked() && ComboBox1->currentIndex() >= 0)
        connector = ComboBox1->currentData().toInt();
    const TWoodJointInput wood = WoodInput();
    // The wooden input is passed only for material 'W'; otherwise Apply gets null. The dialog
    // closes with mrOk whatever Apply returns, so Changed, not the dialog result, tells the
    // outcome.
    Changed = Joint.Apply(connector, Joint.Material == 'W' ? &wood : nullptr);
    done(vh::ui::mrOk);
}
