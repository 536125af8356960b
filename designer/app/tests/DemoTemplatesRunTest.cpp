// The demo installation's template buttons as a new user meets them: every template under every
// demo profile system, colour and glass unit is chosen in the new-window dialog, gets its sizes
// typed in and is split by the impost tool.
#include "designer/app/tests/OfferAnswers.h"
#include "designer/app/tests/RunningDesigner.h"
#include "designer/model/dimension/SizeLine.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/orders/forms/CntWinFrm.h"
#include "designer/ui/ListFrm.h"
#include "designer/ui/NewWindowDialog.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/dialogs/buttons/GmtrFrame.h"
#include "designer/ui/dialogs/glass/GlassFrm.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QComboBox>
#include <QFile>
#include <QSet>
#include <QTabWidget>
#include <QToolButton>
#include <cmath>
#include <gtest/gtest.h>
#include <iterator>
#include <utility>

namespace {

using vh::ui::ScriptedUi;

// A choice of the dialog's pages: the material's page, its profile system and, on the PVC page,
// the colour (the wooden systems offer pine alone).
struct TDemoChoice {
    const char *Name;
    int32_t Material;
    int32_t ProfSys;
    int32_t Color;
};

const TDemoChoice Choices[] = {
    {"PVC white", 1, 1, 1},
    {"PVC golden oak", 1, 1, 2},
    {"PVC mahogany", 1, 1, 81},
    {"wood pine", 2, 2, 0},
    {"wood-aluminium pine", 3, 12, 0},
};
// The glass units of the demo settings: one and two chambers.
const int32_t PackTypes[] = {1, 2};
// The staged template buttons: a plain window, a vertical and a horizontal impost.
const int Templates[] = {1, 2, 3};
constexpr int32_t TypedWidth = 1300, TypedHeight = 1400;

// Answers the new-window dialog with the case's page, system, colour and unit, then the template
// button and the count of one item.
void answerNewWindow(ScriptedUi &ui, const TDemoChoice &c, int32_t packType, int slot, QString &seen)
{
    ui.answerModal(vh::ui::mrOk, [&ui, &c, packType, slot, &seen](QObject *object) {
        auto *dialog = qobject_cast<TForm3 *>(object);
        ASSERT_TRUE(dialog);
        dialog->MaterialSelect->setCurrentIndex(c.Material - 1);
        TfrTemplateProf *prof = dialog->GetProfFrame();
        ASSERT_TRUE(prof);
        prof->SetProfSys(c.ProfSys);
        if (c.Color)
            prof->SetColor(c.Color);
        TGlassFrm *glass = dialog->GetGlassFrame();
        ASSERT_TRUE(glass);
        glass->RadioGroup1->setCurrentIndex(packType + 2);
        seen = QStringLiteral("%1/%2/%3").arg(dialog->GetProfSys()).arg(dialog->GetColor()).arg(dialog->GetPackSize());
        ui.answerModal(vh::ui::mrOk, [](QObject *count) {
            auto *c = qobject_cast<TCntWinFrm *>(count);
            ASSERT_TRUE(c);
            c->WinCount = 1;
        });
        QToolButton *button = dialog->GmtrFrame1->SpeedButtons[size_t(slot - 1)];
        ASSERT_TRUE(button && !button->isHidden()) << "template " << slot;
        button->click();
    });
}

// "Ввести все новые размеры" as the user answers it: the overall width and height typed, the
// free parts left to share what the fixed ones leave, each row then taken as the guided entry
// takes it at its end. (The entry's own walk from line to line does not yet open the overall line
// of a template window, so the values go onto the lines here.)
QString typeSizes(TMainFrame &frame)
{
    for (const uint8_t row : {TSizeLine::Vertical, TSizeLine::Horizontal}) {
        for (TSizeLine *line : frame.SizeLines) {
            if (!(line->Flags & row))
                continue;
            if (line->IsOverall()) {
                line->Value = row == TSizeLine::Vertical ? TypedHeight : TypedWidth;
                line->HasValue = 1;
            } else if (!line->HasFixedRef) {
                line->HasValue = 0;
            }
        }
        frame.ApplyDimensionChange(row);
    }
    // The lines drawn again from the bars show what was typed.
    double width = 0, height = 0;
    for (const TSizeLine *line : frame.SizeLines)
        if (line->IsOverall())
            (line->IsVertical() ? height : width) = line->Value;
    // Every material keeps the typed sizes to a hundredth of a millimetre.
    if (!frame.HorzSizesKnown || !frame.VertSizesKnown || std::abs(width - TypedWidth) > 0.01 ||
        std::abs(height - TypedHeight) > 0.01)
        return QStringLiteral("typed %1 x %2, drawn %3 x %4").arg(TypedWidth).arg(TypedHeight).arg(width).arg(height);
    return {};
}

// The impost tool in the last opening: one opening more.
QString splitLastOpening(TMainFrame &frame)
{
    const qsizetype before = frame.Planes.size();
    frame.DeselectPlanesExcept(nullptr);
    frame.Planes.last()->Selected = 1;
    if (frame.StartVertImpost())
        frame.FinishImpostInsert();
    frame.DeselectPlanesExcept(nullptr);
    return frame.Planes.size() == before + 1
               ? QString()
               : QStringLiteral("the impost tool left %1 openings of %2").arg(frame.Planes.size()).arg(before);
}

class DemoTemplatesRunTest : public RunningDesigner {
protected:
    void SetUp() override
    {
        RunningDesigner::SetUp();
        // The installation as the build stages it: its settings and its template buttons.
        const QString stage = qEnvironmentVariable("ORV_STAGE_DIR");
        QFile::remove(installFolder + "/Glazier.ini");
        ASSERT_TRUE(QFile::copy(stage + "/Glazier.ini", installFolder + "/Glazier.ini"));
        ASSERT_TRUE(QFile::link(stage + "/Buttons", installFolder + "/Buttons"));
    }
};

} // namespace

TEST_F(DemoTemplatesRunTest, EveryTemplateIsDrawnSizedAndSplitOnEveryDemoChoice)
{
    ScriptedUi ui;
    QStringList failures;
    int positions = 0;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      // "Предложение" > "Создать" for the demo dealer: an offer takes every material.
                      bool markupBoxShown = false;
                      offer_answers::chooseCustomer(ui, QString(), markupBoxShown);
                      bool first = true;
                      QSet<TForm2 *> made;
                      for (const TDemoChoice &c : Choices)
                          for (const int32_t packType : PackTypes)
                              for (const int slot : Templates) {
                                  const QString name =
                                      QStringLiteral("%1, unit %2, template %3").arg(c.Name).arg(packType).arg(slot);
                                  QString seen;
                                  answerNewWindow(ui, c, packType, slot, seen);
                                  form.Action(QLatin1String(std::exchange(first, false) ? "CommProp" : "N9"))
                                      ->trigger();
                                  // The new position is the window the offer did not have.
                                  TForm2 *window = nullptr;
                                  for (TForm2 *w = form.ListFrm->First(); w; w = form.ListFrm->Next())
                                      if (!made.contains(w))
                                          window = w;
                                  if (!window || window->BlockManager->Frames().isEmpty()) {
                                      failures << name + ": no position made (" + seen + ")";
                                      continue;
                                  }
                                  ++positions;
                                  made.insert(window);
                                  TMainFrame &frame = *window->BlockManager->Frames().first();
                                  // Sized, split, and sized again for the next position.
                                  QString wrong = typeSizes(frame);
                                  if (wrong.isEmpty())
                                      wrong = splitLastOpening(frame);
                                  if (wrong.isEmpty())
                                      wrong = typeSizes(frame);
                                  if (!wrong.isEmpty())
                                      failures << name + ": " + wrong;
                              }
                  }),
              0);
    EXPECT_EQ(positions, int(std::size(Choices) * std::size(PackTypes) * std::size(Templates)));
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().value(0).text.toStdString();
}
