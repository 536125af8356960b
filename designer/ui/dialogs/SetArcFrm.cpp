/*
 * Lets the user set an arc by height or by radius, keeping the two fields in step through Params.
 * A change in one field goes to Params, which may return a text for the other; writing that text
 * fires the other field's handler in turn. The echo flags mark such a written change so that the
 * two handlers do not keep answering each other. Prepare fills the form from a bar, and
 * Button1Click applies the texts.
 */
#include "designer/ui/dialogs/SetArcFrm.h"

#include "designer/model/bar/Impost.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ObjectName.h"
#include "platform/ui/UiHandler.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

TSetArcFrm::TSetArcFrm(QWidget *parent) : QDialog(parent ? parent : QApplication::activeWindow())
{
    setObjectName(QStringLiteral("SetArcFrm"));
    setWindowTitle(QStringLiteral("Установка параметров арки"));
    RadioButton1 = vh::ui::named(new QRadioButton(QStringLiteral("Высота"), this), "RadioButton1");
    RadioButton1->setChecked(true);
    Edit1 = vh::ui::named(new QLineEdit(QStringLiteral("100"), this), "Edit1");
    RadioButton2 = vh::ui::named(new QRadioButton(QStringLiteral("Радиус"), this), "RadioButton2");
    Edit2 = vh::ui::named(new QLineEdit(QStringLiteral("100"), this), "Edit2");
    // Set by hand to match the checked height choice: the signals are connected further down, so
    // ChoiceChanged has not run.
    Edit2->setEnabled(false);
    CheckBox1 = vh::ui::named(new QCheckBox(QStringLiteral("Сохранить габариты"), this), "CheckBox1");
    CheckBox1->setChecked(true);
    Button1 = vh::ui::named(new QPushButton(QStringLiteral("OK"), this), "Button1");
    Button1->setDefault(true);
    Button2 = vh::ui::named(new QPushButton(QStringLiteral("Отмена"), this), "Button2");

    auto *grid = new QGridLayout(this);
    grid->addWidget(RadioButton1, 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("мм"), this), 0, 2);
    grid->addWidget(RadioButton2, 1, 0);
    grid->addWidget(Edit2, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("мм"), this), 1, 2);
    grid->addWidget(CheckBox1, 2, 0, 1, 3);
    grid->addWidget(Button1, 3, 1);
    grid->addWidget(Button2, 3, 2);

    connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    connect(Edit2, &QLineEdit::textChanged, this, [this] { Edit2Change(); });
    // One connection is enough, since the two radio buttons exclude each other and this one
    // toggles whenever the choice changes.
    connect(RadioButton1, &QRadioButton::toggled, this, [this] { ChoiceChanged(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { done(vh::ui::mrCancel); });
}

void TSetArcFrm::Prepare(TImpost &bar)
{
    const TArcParams::TShown shown = Params.Prepare(bar);
    CheckBox1->setChecked(Params.KeepSize);
    RadioButton1->setChecked(Params.ByHeight);
    // Qt does not let the checked button of an exclusive group be unchecked directly, so the
    // height choice goes off only when this line checks the radius. With neither flag set the
    // height stays chosen, and with both set the height wins.
    RadioButton2->setChecked(!Params.ByHeight && Params.ByRadius);
    QLineEdit *edit = shown.Edit == TArcParams::TEdit::Height ? Edit1 : Edit2;
    // For example, a shown text of "100" equals the initial text of the field, so setText would
    // not trigger the handler.
    if (edit->text() != shown.Text)
        edit->setText(shown.Text);
    else if (edit == Edit1) // the same text sends no change; run the handler as typing would
        Edit1Change();
    else
        Edit2Change();
    // Done last, because the handlers run above can leave an echo flag set, and the user's first
    // edit must not be taken for an echo.
    Params.ClearEchoes();
}

bool TSetArcFrm::IsByHeight() const { return RadioButton1->isChecked(); }

bool TSetArcFrm::IsByRadius() const { return RadioButton2->isChecked(); }

bool TSetArcFrm::GetKeepSize() const { return CheckBox1->isChecked(); }

// An unchanged text sends no change, so the handler that would clear the echo never runs: the
// echo is cleared here instead.
void TSetArcFrm::Edit1Change()
{
    if (const std::optional<QString> radius = Params.HeightChanged(Edit1->text())) {
        if (Edit2->text() == *radius)
            Params.RadiusEcho = false;
        else
            Edit2->setText(*radius);
    }
}

void TSetArcFrm::Edit2Change()
{
    // Mirror of Edit1Change: the typed radius yields the height text, and HeightEcho is the flag
    // to clear when that text is already there.
    if (const std::optional<QString> height = Params.RadiusChanged(Edit2->text())) {
        if (Edit1->text() == *height)
            Params.HeightEcho = false;
        else
            Edit1->setText(*height);
    }
}

void TSetArcFrm::ChoiceChanged()
{
    Edit1->setEnabled(RadioButton1->isChecked());
    Edit2->setEnabled(!RadioButton1->isChecked());
}

void TSetArcFrm::Button1Click()
{
    // Both texts are passed whichever choice is checked. On failure the form keeps its contents,
    // so the user can correct them and press OK again.
    if (!Params.Apply(Edit1->text(), Edit2->text(), CheckBox1->isChecked())) {
        vh::ui::messageBox(QStringLiteral("Неправильные параметры арки"), QStringLiteral("Арка"), vh::ui::MbIconError);
        return;
    }
    done(vh::ui::mrOk);
}
