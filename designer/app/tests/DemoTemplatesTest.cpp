// The template buttons the build stages for the demo installation, read back as the program reads
// them.
#include "designer/model/frame/FrameTemplateWriter.h"
#include "libs/designreader/SvFrame.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>

// Each slot's picture, data header and parsed frame are checked in turn: the plain window has four
// bars, and a slot with an impost has one bar more.
TEST(DemoTemplates, TheStagedSlotsHoldAPlainWindowAndOneImpostEachWay)
{
    const QString stage = qEnvironmentVariable("ORV_STAGE_DIR");
    ASSERT_FALSE(stage.isEmpty());
    const struct {
        int Slot;
        size_t Bars;
        int Impost; // 0 none, 1 vertical, 2 horizontal
    } cases[] = {{1, 4, 0}, {2, 5, 1}, {3, 5, 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Slot);
        const TTemplateFiles files = TemplateFilesOf(stage, c.Slot);
        EXPECT_EQ(QImage(files.Picture).size(), QSize(300, 75));
        QFile data(files.Data);
        ASSERT_TRUE(data.open(QIODevice::ReadOnly));
        EXPECT_EQ(data.read(8).toHex(), QByteArray("0900000001000000"));
        const std::optional<TSaveFrame> frame = ReadFrameTemplate(files.Data);
        ASSERT_TRUE(frame);
        EXPECT_TRUE(frame->Sashes.empty());
        ASSERT_EQ(frame->Imposts.size(), c.Bars);
        for (const TSaveImpost &bar : frame->Imposts) {
            // The extremes start beyond the 0 to 1 range that the points must keep to, so a bar's
            // first point within it replaces all four; the 1e-9 below then forgives rounding at
            // the edges.
            double left = 2, right = -1, top = 2, bottom = -1;
            for (const TGeoPoint &p : bar.Points) {
                left = std::min(left, double(p.X));
                right = std::max(right, double(p.X));
                top = std::min(top, double(p.Y));
                bottom = std::max(bottom, double(p.Y));
            }
            EXPECT_GE(left, -1e-9);
            EXPECT_LE(right, 1 + 1e-9);
            EXPECT_GE(top, -1e-9);
            EXPECT_LE(bottom, 1 + 1e-9);
            // A bar of kind 0 runs vertically when its box is taller than it is wide: slot 2
            // (Impost 1) needs that comparison true, slot 3 (Impost 2) needs it false.
            if (bar.Kind == 0) {
                EXPECT_EQ(right - left < bottom - top, c.Impost == 1) << "the impost's direction";
            }
        }
    }
}
