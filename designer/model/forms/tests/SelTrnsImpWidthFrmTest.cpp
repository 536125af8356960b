// The sash choice of a wooden impost's alignment: its rows and the row it answers however it
// closes.
#include "designer/model/forms/SelTrnsImpWidthFrm.h"

#include "designer/model/frame/MainFrame.h"
#include "designer/model/wood/SashChoice.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QListWidget>
#include <gtest/gtest.h>

namespace {

// Two sashes of different opening types, the widths written with a point.
struct TwoSashes {
    // The member initialiser reads the separator before the constructor body sets the point, so it
    // holds the earlier setting for the destructor to put back.
    const QChar Separator = vh::text::decimalSeparator();
    TMainFrame Narrow, Wide;
    // Holds the addresses of the two members above, so a copied fixture would still point at the
    // original's sashes.
    const QList<TMainFrame *> Sashes{&Narrow, &Wide};
    // Runs parallel to Sashes: entry i is the width shown for sash i.
    const std::vector<double> Widths{600, 650.5};

    TwoSashes()
    {
        Narrow.KindCode = TFrameKind(1);
        Wide.KindCode = TFrameKind(3);
        vh::text::setDecimalSeparator(QLatin1Char('.'));
    }
    ~TwoSashes() { vh::text::setDecimalSeparator(Separator); }
};

} // namespace

TEST(SelTrnsImpWidthFrm, RowsNameEachSashAndItsWidthAndTheAnswerIsTheSelectedRow)
{
    TwoSashes t;
    struct Case {
        const char *name;
        int closedWith;
        int selectRow; // -1: the list left untouched
        int answer;
    } cases[] = {
        {"OK, untouched: the first row", vh::ui::mrOk, -1, 0},
        {"close box, untouched: the first row", vh::ui::mrCancel, -1, 0},
        {"close box after picking the second row", vh::ui::mrCancel, 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        vh::ui::ScriptedUi ui;
        QStringList shown;
        // The script runs while SelectSash has the dialog open, so it sees the rows as the user
        // would. The cast is unchecked: no other form may open here.
        ui.answerModal(c.closedWith, [&](QObject *form) {
            auto *list = static_cast<TSelTrnsImpWidthFrm *>(form)->TrnsLstMemo;
            for (int i = 0; i < list->count(); ++i)
                shown << list->item(i)->text();
            if (c.selectRow >= 0)
                list->setCurrentRow(c.selectRow);
        });
        TSelTrnsImpWidthFrm dialog;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Выбор створки для выравнивания"));
        EXPECT_EQ(dialog.SelectSash(t.Sashes, t.Widths), c.answer);
        // Filled by the script during SelectSash, so it can be compared only after that call. A
        // whole width shows no decimals, 600, while 650.5 keeps its point.
        EXPECT_EQ(shown, (QStringList{"Поворотная  600", "Поворотно-откидная  650.5"}));
        EXPECT_EQ(dialog.TrnsLstMemo->item(1)->data(Qt::UserRole).value<TMainFrame *>(), &t.Wide);
    }
}

// Installed, the dialog is the model's question; removed, the model takes no sash.
TEST(SelTrnsImpWidthFrm, InstalledItAnswersTheModelsQuestion)
{
    TwoSashes t;
    vh::ui::ScriptedUi ui;
    ui.answerModal(vh::ui::mrOk,
                   [](QObject *form) { static_cast<TSelTrnsImpWidthFrm *>(form)->TrnsLstMemo->setCurrentRow(1); });
    InstallSashChoiceDialog();
    EXPECT_EQ(ChooseAlignmentSash(t.Sashes, t.Widths), 1);
    // An empty function removes the installed dialog. The next call has no scripted answer left
    // and must return -1 without asking.
    SetSashChoiceDialog({});
    EXPECT_EQ(ChooseAlignmentSash(t.Sashes, t.Widths), -1);
}
