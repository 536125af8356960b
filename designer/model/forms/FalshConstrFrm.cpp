/*
 * Shows the state kept in the dialog's logic and passes the user's choices back to it. Each
 * control handler copies its control into Logic.View, calls the matching step of the logic and
 * then redraws everything through ShowView, because one choice can change other controls. Init has
 * to run before Show, which takes the window's place from the view. The colour button depends on a
 * chooser shared by all dialogs, and InstallFalshConstrDialog registers the factory that creates
 * them.
 */
#include "designer/model/forms/FalshConstrFrm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// The chooser is created on first use, so it can be set before any dialog exists. It stays empty
// until SetColorChooser is called.
TFalshConstrFrm::TColorChooser &ColorChooser()
{
    static TFalshConstrFrm::TColorChooser chooser;
    return chooser;
}

QLabel *MakeLabel(QWidget *parent, const QString &text, int x, int y, int width)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(x, y, width, 17);
    return label;
}

void ShowCombo(QComboBox *combo, const TProfileCombo &view)
{
    const QSignalBlocker blocker(combo);
    combo->clear();
    // An id missing from the list becomes an empty value instead of an out-of-range read.
    for (qsizetype i = 0; i < view.Items.size(); ++i)
        combo->addItem(view.Items[i], view.Ids.value(i));
    // Set after the items are in, because a combo box makes its first added item current by
    // itself. An index of -1 leaves nothing selected.
    combo->setCurrentIndex(view.Index);
    combo->setEnabled(view.Enabled);
}

} // namespace

void TFalshConstrFrm::SetColorChooser(TColorChooser chooser) { ColorChooser() = std::move(chooser); }

TFalshConstrFrm::TFalshConstrFrm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FalshConstrFrm"));
    setWindowTitle(QStringLiteral("Фальш накладки"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    resize(428, 119);

    lblIn = MakeLabel(this, QStringLiteral("Внутри"), 8, 8, 56);
    ProfTpIn = new QComboBox(this);
    ProfTpIn->setGeometry(64, 4, 196, 22);
    lblOut = MakeLabel(this, QStringLiteral("Снаружи"), 8, 34, 56);
    ProfTpOut = new QComboBox(this);
    ProfTpOut->setGeometry(64, 30, 196, 22);
    Label1 = MakeLabel(this, QStringLiteral("Внутри"), 8, 60, 56);
    InCol = MakeLabel(this, QString(), 64, 60, 96);
    InKrs = MakeLabel(this, QString(), 164, 60, 96);
    Label2 = MakeLabel(this, QStringLiteral("Снаружи"), 8, 78, 56);
    OutCol = MakeLabel(this, QString(), 64, 78, 96);
    OutKrs = MakeLabel(this, QString(), 164, 78, 96);
    btChColor = new QPushButton(QStringLiteral("..."), this);
    btChColor->setGeometry(8, 96, 25, 21);
    // Enter in the width field ends the entry; it must not open the colour dialog.
    btChColor->setAutoDefault(false);
    chUseWidth = new QCheckBox(QStringLiteral("ширина"), this);
    chUseWidth->setGeometry(268, 4, 72, 20);
    eWidth = new QLineEdit(this);
    eWidth->setGeometry(340, 4, 80, 21);
    eWidth->setEnabled(false);

    Sds = new QGroupBox(this);
    auto *column = new QVBoxLayout(Sds);
    SdsItems = new QButtonGroup(this);
    const QString captions[] = {QStringLiteral("двусторонний"), QStringLiteral("наружный"),
                                QStringLiteral("внутренний")};
    // The ids follow the order of the captions and are the values SdsIndex holds, so the captions
    // cannot be reordered alone.
    for (int i = 0; i < 3; ++i) {
        auto *item = new QRadioButton(captions[i], Sds);
        column->addWidget(item);
        SdsItems->addButton(item, i);
    }
    // This place overlaps the width controls at the top. The group is created after them and so
    // lies above them; Init moves it down to y 24 for wooden frames.
    Sds->setGeometry(264, 0, 164, 119);

    // These signals come from the user's actions, not from setters such as setCurrentIndex or
    // setChecked, so refreshing the view does not call the handlers again.
    connect(SdsItems, &QButtonGroup::idClicked, this, [this](int) { SdsClick(); });
    connect(ProfTpIn, &QComboBox::activated, this, [this](int) { ProfTpInClick(); });
    connect(ProfTpOut, &QComboBox::activated, this, [this](int) { ProfTpOutClick(); });
    connect(btChColor, &QPushButton::clicked, this, [this] { btChColorClick(); });
    connect(chUseWidth, &QCheckBox::clicked, this, [this] { chUseWidthClick(); });
    connect(eWidth, &QLineEdit::editingFinished, this, [this] { eWidthExit(); });
}

void TFalshConstrFrm::Init(TDImpost *bar, QList<TImpost *> *bars)
{
    Logic.Init(bar, bars);
    // Wooden frames show the width controls, with the sides below them.
    if (Logic.WoodMode)
        Sds->setGeometry(264, 24, 164, 95);
    else
        Sds->setGeometry(264, 0, 164, 119);
    ShowView();
}

void TFalshConstrFrm::Show()
{
    show();
    // The window is shown first because its frame size, title bar included, is reliable only then.
    // With the corner at (1000, 700) and a frame of 440 by 150 it moves to (560, 550). Without a
    // corner it stays where it opened.
    if (const auto &corner = Logic.View.BottomRight) {
        const QRect frame = frameGeometry();
        move(corner->X - frame.width(), corner->Y - frame.height());
    }
}

void TFalshConstrFrm::SdsClick()
{
    Logic.View.SdsIndex = SdsItems->checkedId();
    Logic.SdsClick();
    ShowView();
}

void TFalshConstrFrm::ProfTpInClick()
{
    Logic.View.In.Index = ProfTpIn->currentIndex();
    Logic.ProfTpInClick();
    ShowView();
}

void TFalshConstrFrm::ProfTpOutClick()
{
    Logic.View.Out.Index = ProfTpOut->currentIndex();
    Logic.ProfTpOutClick();
    ShowView();
}

void TFalshConstrFrm::btChColorClick()
{
    // Until a chooser is set, the button does nothing.
    if (!ColorChooser())
        return;
    // The colour dialog opens with its top-left corner at the button's lower left. A cancelled
    // dialog returns no colours, and the logic and view stay unchanged.
    const QPoint corner = btChColor->mapToGlobal(QPoint(0, btChColor->height()));
    if (const std::optional<TOverlayColors> colors = ColorChooser()({corner.x(), corner.y()})) {
        Logic.ApplyColors(*colors);
        ShowView();
    }
}

void TFalshConstrFrm::chUseWidthClick()
{
    Logic.View.UseWidthChecked = chUseWidth->isChecked();
    Logic.UseWidthClick();
    ShowView();
}

void TFalshConstrFrm::eWidthExit()
{
    // The text goes to the logic as typed, and ShowView then writes back whatever text the logic
    // left in the view.
    Logic.View.WidthText = eWidth->text();
    Logic.WidthExit();
    ShowView();
}

void TFalshConstrFrm::ShowView()
{
    const TFalshConstrView &v = Logic.View;
    ShowCombo(ProfTpIn, v.In);
    ShowCombo(ProfTpOut, v.Out);
    lblIn->setText(v.LblIn);
    lblOut->setText(v.LblOut);
    for (QLabel *label : {Label1, InCol, InKrs})
        label->setVisible(v.InRowVisible);
    for (QLabel *label : {Label2, OutCol, OutKrs})
        label->setVisible(v.OutRowVisible);
    InCol->setText(v.InCol);
    InKrs->setText(v.InKrs);
    OutCol->setText(v.OutCol);
    OutKrs->setText(v.OutKrs);
    {
        const QSignalBlocker blocker(chUseWidth);
        chUseWidth->setEnabled(v.UseWidthEnabled);
        chUseWidth->setChecked(v.UseWidthChecked);
    }
    {
        const QSignalBlocker blocker(eWidth);
        eWidth->setText(v.WidthText);
        eWidth->setEnabled(v.WidthEnabled);
    }
    // No side: no item is checked.
    const QSignalBlocker blocker(SdsItems);
    // An exclusive group does not let its checked button be cleared. With exclusivity off, an
    // SdsIndex of -1 matches no id and clears all three; it is turned on again for the user's
    // clicks.
    SdsItems->setExclusive(false);
    for (QAbstractButton *item : SdsItems->buttons())
        item->setChecked(SdsItems->id(item) == v.SdsIndex);
    SdsItems->setExclusive(true);
}

void InstallFalshConstrDialog()
{
    // Every call of the factory makes a new dialog without a parent, so its lifetime rests with
    // whoever holds the returned pointer.
    SetDecorDialogFactory([] { return std::make_unique<TFalshConstrFrm>(); });
}
