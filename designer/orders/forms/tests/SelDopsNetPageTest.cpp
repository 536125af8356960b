/*
 * Checks how the net page of the extra-items window adds nets, first to the order and then to a
 * position. A test calls open to show the window in the wanted mode, then sizes to fill the three
 * edits, then the add handler, and reads the new line from the current row of DopInf. That order
 * matters, because showing the window for a position puts its count into the edit.
 */
#include "designer/orders/forms/SelDopsFrm.h"
#include "designer/orders/tests/items/SelDopsFixture.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <gtest/gtest.h>

namespace {

// The demo's net type 1 of supplier 1: a net of 800 × 1200 mm costs 129.
class NetPageTest : public vh::test::SelDopsFixtureOf<TSelDopsFrm> {
protected:
    void SetUp() override
    {
        SelDopsFixtureOf::SetUp();
        createStore();
    }
    void TearDown() override
    {
        if (store)
            store->hide();
        SelDopsFixtureOf::TearDown();
    }
    void open(int mode, QListWidget *list)
    {
        // Mode 0 is the order itself: position 0, count -1. Otherwise position 3 with count 2 is
        // used, which the test meets again as POS 3 and as the preset text "2".
        store->ShowForPosition(mode, mode == 0 ? 0 : 3, mode == 0 ? -1 : 2, list, QString());
        store->show();
        store->ActivateGroup(TSelDopsFrm::TNavGroup::MaskNet, true);
    }
    void sizes(const char *width, const char *height, const char *count)
    {
        store->MN_W->setText(QLatin1String(width));
        store->MN_H->setText(QLatin1String(height));
        store->MN_Num->setText(QLatin1String(count));
    }
};

} // namespace

// A net for the order is "MSKO", one for a position with its item list "MSKP" and echoed into the
// list; an empty size or count is refused with the focus on it.
TEST_F(NetPageTest, AddingNets)
{
    TSelDopsFrm &w = *store;
    open(0, nullptr);
    EXPECT_EQ(w.PControl->currentWidget(), w.TS_Maskit_All);
    struct Case {
        const char *width, *height, *count;
        QLineEdit *TSelDopsFrm::*focused;
    };
    // Each case has exactly one zero, so the focused edit shows which check refused it.
    const Case refused[] = {{"0", "1200", "1", &TSelDopsFrm::MN_W},
                            {"800", "0", "1", &TSelDopsFrm::MN_H},
                            {"800", "1200", "0", &TSelDopsFrm::MN_Num}};
    for (const Case &c : refused) {
        sizes(c.width, c.height, c.count);
        w.MN_BAddClick();
        EXPECT_EQ(w.focusWidget(), w.*c.focused) << c.width << "x" << c.height << "x" << c.count;
        EXPECT_TRUE(w.DopInf.isEmpty());
    }
    sizes("800", "1200", "1");
    w.MN_BAddClick();
    ASSERT_EQ(w.DopInf.recordCount(), 1);
    EXPECT_EQ(w.DopInf.fieldByName("PURP").asString(), "MSKO");
    EXPECT_EQ(w.DopInf.fieldByName("ID").asInteger(), 1);
    EXPECT_EQ(w.DopInf.fieldByName("W").asInteger(), 800);
    EXPECT_EQ(w.DopInf.fieldByName("L").asInteger(), 1200);
    EXPECT_DOUBLE_EQ(w.DopInf.fieldByName("COST_PROD").asFloat(), 129);

    // The same window is shown again, and the order's net stays in DopInf, so the next add makes
    // two records.
    QListWidget list;
    open(1, &list);
    EXPECT_EQ(w.MN_Num->text(), "2") << "the position's count";
    sizes("800", "1200", "2");
    w.MN_BAddClick();
    ASSERT_EQ(w.DopInf.recordCount(), 2);
    EXPECT_EQ(w.DopInf.fieldByName("PURP").asString(), "MSKP");
    EXPECT_EQ(w.DopInf.fieldByName("POS").asInteger(), 3);
    // Two nets at 129 make 258: the line holds the price of the whole count, not of one net.
    EXPECT_DOUBLE_EQ(w.DopInf.fieldByName("COST_PROD").asFloat(), 2 * 129);
    // Only the position's net is in the list, since the order's net was added with no list given.
    EXPECT_EQ(list.count(), 1);
}
