/*
 * Checks that the profile-system pages and the wood colour chooser get enough room in a host
 * window. Each case builds its page, puts it in a row beside a label, brings up its widest state
 * and shows the host; the page must then be no smaller than its minimum hint, and CrampedControls
 * must report nothing.
 */
#include "designer/ui/dialogs/SelectColorFrame.h"
#include "designer/ui/dialogs/tests/ProfPageFixture.h"
#include "platform/ui/testing/LaidOut.h"

#include <QBoxLayout>
#include <QLabel>
#include <QRadioButton>

namespace {

// The setting pages as their hosts hold them: in a box layout beside another panel, the window
// then shown at the size its layout asks for.
TEST_F(ProfFrameTest, SettingPagesTakeTheRoomTheirControlsNeedInAHostLayout)
{
    // Made once and shared by the cases, because another call would replace the fixture's modules
    // that these links point to.
    const TProfFrameLinks l = woodLinks();
    auto pvcPage = [&] {
        auto *page = new TSetProfFrame(l);
        page->Setup(1, 1, 0, 1, 0, 0, 0, record(), QString(), 0, 0, true);
        return page;
    };
    const struct {
        const char *name;
        std::function<QWidget *()> make;
        std::function<void(QWidget *)> show; // brings the page's widest state up
    } cases[] = {
        {"PVC white", pvcPage, [](QWidget *) {}},
        {"PVC non-standard", pvcPage, [](QWidget *page) { static_cast<TSetProfFrame *>(page)->rbNstd->click(); }},
        {"wood", [&] {
             auto *page = new TSetWoodProfFrame(l);
             page->Setup(2, 0, 0, 0, 0, 0, 0, record(), QString(), 0, nullptr,
                         TSetWoodProfFrame::WoodMaterialFlag | TSetWoodProfFrame::OverlaysShownFlag, "9016@@");
             return page;
         },
         [](QWidget *) {}},
        {"wood colours non-standard", [&] { return new TfrSelectCol(*l.Wood); },
         [](QWidget *page) { static_cast<TfrSelectCol *>(page)->rbNStd->click(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget host;
        auto *row = new QHBoxLayout(&host);
        row->addWidget(new QLabel(QStringLiteral("Соседняя панель"), &host), 1);
        QWidget *page = c.make();
        row->addWidget(page);
        // The state is switched before the host is shown, so the window's first size already
        // allows for it.
        c.show(page);
        host.show();
        host.layout()->activate();

        // A widget without a layout gives an invalid hint of -1, which the two checks below would
        // let through.
        EXPECT_GE(page->minimumSizeHint().width(), 200);
        EXPECT_GE(page->width(), page->minimumSizeHint().width());
        EXPECT_GE(page->height(), page->minimumSizeHint().height());
        EXPECT_EQ(vh::test::CrampedControls(&host).join(QLatin1Char('\n')).toStdString(), "");
    }
}

} // namespace
