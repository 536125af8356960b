/*
 * Shows the angle between two bars in degrees and turns the second bar to the angle typed. Prepare
 * must succeed first: it stores the bars and their points and fills the field, whose change signal
 * runs Edit1Change and so enables the apply button. Angle keeps the last valid value in radians,
 * and Button1Click hands it to TurnSecondBar.
 */
#include "designer/ui/dialogs/SetAngleFrm.h"

#include "designer/model/DesignWindow.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/util/MessageUtils.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <numbers>

namespace {

QString Degrees(double radians) { return vh::text::floatToStr(radians * 180 / std::numbers::pi); }

} // namespace

TSetAngleFrm::TSetAngleFrm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SetAngleFrm"));
    setWindowTitle(QStringLiteral("Угол между импостами"));
    auto *label = new QLabel(QStringLiteral("Угол:"), this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Button1 = new QPushButton(QStringLiteral("Применить"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button1->setEnabled(false);
    Button2 = new QPushButton(QStringLiteral("назад"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { done(vh::ui::mrCancel); });
    auto *grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(Edit1, 0, 1, 1, 2);
    grid->addWidget(Button1, 1, 1);
    grid->addWidget(Button2, 1, 2);
}

bool TSetAngleFrm::Prepare(TImpost &first, TImpost &second)
{
    const std::optional<TAnglePoints> points = AnglePointsOf(first, second);
    if (!points)
        return false;
    Points = *points;
    FirstBar = &first;
    SecondBar = &second;
    // Set before the text, because Edit1Change falls back on Angle when a text is no number.
    Angle = MeasuredAngle(Points);
    Edit1->setText(Degrees(Angle)); // read back as a typed angle would be
    return true;
}

void TSetAngleFrm::Edit1Change()
{
    long double degrees = 0;
    if (vh::text::tryStrToFloat(Edit1->text(), degrees)) {
        // A typed 90 is kept as about 1.5708.
        Angle = double(degrees) * std::numbers::pi / 180;
        Button1->setEnabled(true);
        return;
    }
    // Unblocked, setText would send textChanged and run this handler again from inside itself.
    const QSignalBlocker quiet(Edit1);
    Edit1->setText(Degrees(Angle));
    ShowMsg(QStringLiteral("Величина угла должна быть числом"), vh::ui::MbOk);
}

void TSetAngleFrm::Button1Click()
{
    if (!SecondBar)
        return;
    // The dialog closes with OK whether or not the bar could turn, so the outcome has to be read
    // from Turned.
    Turned = TurnSecondBar(*SecondBar, Points, Angle);
    Button1->setEnabled(false);
    if (TMainFrame *frame = SecondBar->Owner)
        if (TDesignWindow *window = frame->GetActiveForm()) {
            // Bars are recalculated before the redraw; a frame without an active form gets
            // neither.
            frame->RecalcBars();
            window->RedrawConstruction();
        }
    done(vh::ui::mrOk);
}
