/*
 * Asks for the outside and inside colours of a construction, each either painted (RAL) or
 * laminated (REN). Each side has two check boxes that exclude one another and one picker that is
 * visible while a box is ticked. Ticking opens the matching colour system in the picker, and
 * clearing both boxes empties and hides it. The widgets themselves hold the choice: SetColors
 * fills them, Choice reads them back, and ChooseAt runs the dialog and returns the colour text and
 * flags after OK.
 */
#include "designer/ui/dialogs/SelRalFrm.h"

#include "designer/ui/dialogs/RalRenFram.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

TSelRALFrm::TSelRALFrm(TFurDM &furDM, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SelRALFrm"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    const auto label = [this](const char *name, const QString &text) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    const auto box = [this](const char *name, const QString &text) {
        auto *b = new QCheckBox(text, this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    const auto picker = [this, &furDM](const char *name) {
        auto *p = new TRAL_REN_Fram(furDM, this);
        p->setObjectName(QLatin1String(name));
        // Hidden until a box of its side is ticked or SetColors brings a colour.
        p->hide();
        return p;
    };
    Label8 = label("Label8", QStringLiteral("Наруж"));
    OutColor = picker("OutColor");
    ChOutKras = box("ChOutKras", QStringLiteral("Покраска"));
    ChOutLamin = box("ChOutLamin", QStringLiteral("Ламинация"));
    Label9 = label("Label9", QStringLiteral("Внутр"));
    InColor = picker("InColor");
    ChInKras = box("ChInKras", QStringLiteral("Покраска"));
    ChInLamin = box("ChInLamin", QStringLiteral("Ламинация"));
    const std::pair<QCheckBox *, void (TSelRALFrm::*)()> handlers[] = {{ChOutKras, &TSelRALFrm::ChOutKrasClick},
                                                                       {ChOutLamin, &TSelRALFrm::ChOutLaminClick},
                                                                       {ChInKras, &TSelRALFrm::ChInKrasClick},
                                                                       {ChInLamin, &TSelRALFrm::ChInLaminClick}};
    // The toggled signal also fires for setChecked, which BoxClicked and the empty case of
    // SetColors rely on. The handler is copied into the lambda because the table is gone once the
    // constructor returns.
    for (const auto &[checkBox, handler] : handlers)
        connect(checkBox, &QCheckBox::toggled, this, [this, handler = handler] { (this->*handler)(); });

    cxButton1 = new QPushButton(QStringLiteral("Ок"), this);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    cxButton1->setDefault(true);
    cxButton2 = new QPushButton(QStringLiteral("Отмена"), this);
    cxButton2->setObjectName(QStringLiteral("cxButton2"));
    connect(cxButton1, &QPushButton::clicked, this, [this] { cxButton1Click(); });
    connect(cxButton2, &QPushButton::clicked, this, [this] { done(vh::ui::mrCancel); });

    auto *grid = new QGridLayout(this);
    grid->addWidget(Label8, 0, 0);
    grid->addWidget(OutColor, 0, 1);
    grid->addWidget(ChOutKras, 0, 2);
    grid->addWidget(ChOutLamin, 0, 3);
    grid->addWidget(Label9, 1, 0);
    grid->addWidget(InColor, 1, 1);
    grid->addWidget(ChInKras, 1, 2);
    grid->addWidget(ChInLamin, 1, 3);
    grid->addWidget(cxButton1, 2, 2);
    grid->addWidget(cxButton2, 2, 3);
    grid->setColumnMinimumWidth(1, 110);
}

TColorChoice TSelRALFrm::Choice() const
{
    TColorChoice choice;
    choice.OutColor = OutColor->GetColor();
    choice.InColor = InColor->GetColor();
    choice.OutKras = ChOutKras->isChecked();
    choice.OutLamin = ChOutLamin->isChecked();
    choice.InKras = ChInKras->isChecked();
    choice.InLamin = ChInLamin->isChecked();
    return choice;
}

void TSelRALFrm::SetColors(const QString &text)
{
    // The handlers stay active in this case: clearing the last ticked box of a side makes
    // BoxClicked hide its picker.
    if (text.isEmpty()) {
        OutColor->SetColor(QString());
        InColor->SetColor(QString());
        for (QCheckBox *b : {ChOutKras, ChOutLamin, ChInKras, ChInLamin})
            b->setChecked(false);
    } else {
        const TColorChoice choice = TColorChoice::FromText(text);
        // Keeps BoxClicked out while the boxes are set. Otherwise each tick would open a colour
        // system, drop its list down and perhaps empty the colour just written.
        FUpdating = true;
        OutColor->SetColor(choice.OutColor);
        ChOutKras->setChecked(choice.OutKras);
        ChOutLamin->setChecked(choice.OutLamin);
        InColor->SetColor(choice.InColor);
        ChInKras->setChecked(choice.InKras);
        ChInLamin->setChecked(choice.InLamin);
        FUpdating = false;
        // With the handlers held back, the visibility of the pickers has to be set here.
        OutColor->ShowPicker(choice.HasOut());
        InColor->ShowPicker(choice.HasIn());
    }
    // Built from the widgets once both branches have filled them, so it matches what the dialog
    // shows.
    ColorCaption = Choice().Caption();
}

void TSelRALFrm::BoxClicked(QCheckBox *box, QCheckBox *other, TRAL_REN_Fram *picker, const QString &system,
                            const QString &code)
{
    if (FUpdating)
        return;
    if (box->isChecked()) {
        // Shown before the system is opened, since a hidden picker does not drop its list down.
        picker->ShowPicker(true);
        // This runs BoxClicked again for the other box. That call finds its own box cleared and
        // this one ticked, takes neither branch, and so leaves the picker visible with its colour.
        other->setChecked(false);
        // Changing from painting to lamination tries the same code in the new system; the picker
        // empties itself when the code is not there.
        picker->SetColorSystem(system, code);
    } else if (!other->isChecked()) {
        // Reached when neither box of the side is ticked. The colour is emptied as well, because
        // Choice reads the picker whether it is visible or not.
        picker->ShowPicker(false);
        picker->SetColor(QString());
    }
}

void TSelRALFrm::ChOutKrasClick()
{
    BoxClicked(ChOutKras, ChOutLamin, OutColor, QStringLiteral("RAL"), OutColor->GetColor());
}

void TSelRALFrm::ChOutLaminClick()
{
    BoxClicked(ChOutLamin, ChOutKras, OutColor, QStringLiteral("REN"), OutColor->GetColor());
}

// The inside list opens at the outside colour when there is one: both sides alike is the rule.
void TSelRALFrm::ChInKrasClick()
{
    const QString outer = OutColor->GetColor();
    BoxClicked(ChInKras, ChInLamin, InColor, QStringLiteral("RAL"), outer.isEmpty() ? InColor->GetColor() : outer);
}

void TSelRALFrm::ChInLaminClick()
{
    // The outside handlers pass their own picker's text and do not look at the inside, so the
    // preference runs in one direction.
    const QString outer = OutColor->GetColor();
    BoxClicked(ChInLamin, ChInKras, InColor, QStringLiteral("REN"), outer.isEmpty() ? InColor->GetColor() : outer);
}

void TSelRALFrm::cxButton1Click()
{
    ColorCaption = Choice().Caption();
    done(vh::ui::mrOk);
}

std::optional<std::pair<QString, int32_t>> TSelRALFrm::ChooseAt(QPoint topLeft)
{
    move(topLeft);
    // Closing the window counts as cancel. The widgets keep what the user changed, so call
    // SetColors before showing the dialog again if it should start from a given text.
    if (vh::ui::showModal(this) != vh::ui::mrOk)
        return std::nullopt;
    // The dialog is closed by now, but its widgets still hold the choice and can be read.
    ColorCaption = Choice().Caption();
    return std::make_pair(GetColorString(), GetColorFlags());
}
