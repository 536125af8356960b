/*
 * Runs a dialog that pairs a filling frame with four construction variants and, on OK, asks the
 * main frame to split the prepared opening at the filling's height. Prepare has to succeed before
 * the dialog is run: it stores the frame, opening and glass, and loads the filling frame from
 * them. Button1Click then combines the filling frame's values with the checked variant and leaves
 * the outcome in Changed.
 */
#include "designer/ui/dialogs/glass/SetGluxFrm.h"

#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/ui/dialogs/glass/SelZapolnFram.h"
#include "designer/util/MessageUtils.h"
#include "platform/ui/MessageBox.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

TSetGluxFrm::TSetGluxFrm(TProfileLookup &lookup, THardwareLookup &hardware, TSetGlassFrm *glassDialog, QWidget *parent)
    : QDialog(parent), FInf(new TSelZapolnFram(lookup, hardware, glassDialog, this))
{
    setObjectName(QStringLiteral("SetGluxFrm"));
    setWindowTitle(QStringLiteral("Конструкция"));
    FInf->setObjectName(QStringLiteral("FInf"));
    cxRadioGroup1 = new QGroupBox(QStringLiteral("Варианты"), this);
    cxRadioGroup1->setObjectName(QStringLiteral("cxRadioGroup1"));
    Variants = new QButtonGroup(this);
    auto *columns = new QGridLayout(cxRadioGroup1);
    const char *const items[] = {"Окно", "Балконная дверь", "Облегченная входная дверь", "Входная дверь"};
    // The loop index becomes the button's id, and WindowType returns that id plus one, so the
    // order of the captions carries meaning: the last one has id 3 and gives type 4.
    for (int i = 0; i < 4; ++i) {
        auto *item = new QRadioButton(QString::fromUtf8(items[i]), cxRadioGroup1);
        Variants->addButton(item, i);
        columns->addWidget(item, 0, i);
    }
    // With a variant checked from the start, checkedId never gives -1 and WindowType stays within
    // 1 to 4.
    Variants->button(0)->setChecked(true);
    cxButton1 = new QPushButton(QStringLiteral("OK"), this);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    cxButton1->setDefault(true);
    cxButton2 = new QPushButton(QStringLiteral("Отмена"), this);
    cxButton2->setObjectName(QStringLiteral("cxButton2"));
    connect(cxButton1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(cxButton2, &QPushButton::clicked, this, [this] { done(vh::ui::mrCancel); });
    auto *grid = new QGridLayout(this);
    grid->addWidget(FInf, 0, 0, 1, 3);
    grid->addWidget(cxRadioGroup1, 1, 0, 1, 3);
    grid->addWidget(cxButton1, 2, 1);
    grid->addWidget(cxButton2, 2, 2);
    grid->setColumnStretch(0, 1);
}

bool TSetGluxFrm::Prepare(TMainFrame *frame, TPlane *plane)
{
    if (!frame || !plane || plane->Vertices.size() != 4)
        return false;
    TGlassDescr *glass = frame->GetPlaneGlass(plane->Vertices.first().Corner);
    if (!glass)
        return false;
    // Stored only once every check has passed, so a refused call leaves the earlier values in
    // place.
    GluxFrame = frame;
    GluxPlane = plane;
    GluxGlass = glass;
    const bool wooden = frame->WoodKind() != TWoodKind::None;
    FInf->Setup(*glass, frame->BeadStyleId, frame->ProfSysId, glass->IdShtpClr, wooden, frame->PaintText,
                wooden ? frame->GetWoodColors() : TWoodColors());
    return true;
}

int32_t TSetGluxFrm::WindowType() const { return Variants->checkedId() + 1; }

void TSetGluxFrm::Button1Click()
{
    // Reset on each press, because a refused height keeps the dialog open for another try.
    Changed = false;
    if (FInf->FillOn && GluxFrame) {
        const TMainFrame::TFillingSplit result =
            GluxFrame->SplitForFilling(GluxPlane, double(FInf->GetFillHeight()), WindowType(), FInf->CurFill);
        if (result == TMainFrame::TFillingSplit::HeightOutside) {
            ShowMsg(QStringLiteral("Высота заполнения должна быть больше нуля и меньше высоты проема!"),
                    vh::ui::MbOk | vh::ui::MbIconWarning);
            FInf->Edit2->setFocus();
            return;
        }
        // Any result other than HeightOutside closes with OK, but only Split counts as a change.
        Changed = result == TMainFrame::TFillingSplit::Split;
    }
    done(vh::ui::mrOk);
}
