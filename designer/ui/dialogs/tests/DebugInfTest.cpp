// The structure view of a construction: its tree and the numbers of the node pressed.
#include "designer/ui/dialogs/DebugInf.h"
#include "designer/geometry/Points.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/bar/SideSeg.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "platform/text/Numbers.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Takes the direct children in tree order; a sash's own parts are read by passing the sash node.
QStringList Labels(QTreeWidgetItem *node)
{
    QStringList labels;
    for (int i = 0; i < node->childCount(); ++i)
        labels << node->child(i)->text(0);
    return labels;
}

// With several children of the same label the first one wins; nullptr means there is none.
QTreeWidgetItem *Child(QTreeWidgetItem *node, const QString &label)
{
    for (int i = 0; i < node->childCount(); ++i)
        if (node->child(i)->text(0) == label)
            return node->child(i);
    return nullptr;
}

// A 1000 × 800 frame with a sash in its opening; numbers written under a comma locale.
struct DebugInfTest : testing::Test {
    DebugInfTest()
    {
        Profiles.Lookup.Profiles[0] = Profile(0, 70, 8, 'L');
        Frame = TMainFrame::CreateFromContour(1000, 800, 1, 0, 0, 1, nullptr, 1, 1, TGlassDescr{}, 1);
        // Sash is a plain pointer to the sash held in Frame->Sashes, so it is valid while the
        // frame keeps it.
        Sash = Frame->Sashes.append(TMainFrame::CreateSash(TFrameKind::TurnL, Frame->Planes[0], nullptr, Frame.get(), 1,
                                                           1, 0, TOpeningType::WindowSash, QString()));
        // German writes a decimal comma, so a full stop in the memo shows that the view does not
        // follow the locale.
        QLocale::setDefault(QLocale(QLocale::German));
        vh::text::setDecimalSeparator(u',');
    }
    // The default locale is shared by the whole process, so it goes back to C for the tests that
    // follow.
    ~DebugInfTest() override { QLocale::setDefault(QLocale::c()); }
    // An empty memo gives a list of one empty string, not an empty list.
    QStringList Memo() const { return View->mInf->toPlainText().split(QLatin1Char('\n')); }
    // Selects the node and calls the handler directly, then reads what it wrote. The node must
    // come from the present tree: UpdtFrameClick builds a new one, so nodes fetched before it
    // can't be passed.
    QStringList Press(QTreeWidgetItem *node)
    {
        View->FrameTree->setCurrentItem(node);
        View->UpdtInfoClick();
        return Memo();
    }

    // Declared before Frame, so it is destroyed after it.
    GlobalProfiles Profiles;
    std::unique_ptr<TMainFrame> Frame;
    TMainFrame *Sash = nullptr;
    // Does not own the view, so a test deletes it itself unless closing does. It turns null once
    // the view is gone, which is how the last test sees the deletion.
    QPointer<TDebugInf> View;
};

// Lists the labels in tree order: bars, outer planes, inner planes, the axes, then sashes. It
// tells arcs from other bars but knows no roles, so it fits a frame only while no bar has ProfType
// 4 or 2.
QStringList Expected(const TMainFrame &frame)
{
    QStringList labels;
    for (const TImpost *bar : frame.Bars)
        labels << (bar->IsArc() ? QStringLiteral("Импост арка") : QStringLiteral("Импост"));
    for (qsizetype i = 0; i < frame.OuterPlanes.size(); ++i)
        labels << QStringLiteral("Plane внешний");
    for (qsizetype i = 0; i < frame.Planes.size(); ++i)
        labels << QStringLiteral("Plane");
    labels << QStringLiteral("AxesArea");
    for (qsizetype i = 0; i < frame.Sashes.size(); ++i)
        labels << QStringLiteral("Створка");
    return labels;
}

} // namespace

TEST_F(DebugInfTest, TreeHoldsTheFrameItsPartsAndItsSashBelowIt)
{
    View = new TDebugInf(*Frame);
    EXPECT_EQ(View->windowTitle(), QStringLiteral("DebugInf"));
    EXPECT_EQ(View->pos(), QPoint(0, 0));
    EXPECT_TRUE(View->windowFlags() & Qt::WindowStaysOnTopHint);
    ASSERT_EQ(View->FrameTree->topLevelItemCount(), 1);
    QTreeWidgetItem *root = View->FrameTree->topLevelItem(0);
    EXPECT_EQ(root->text(0), QStringLiteral("Рама"));
    // These minimums keep the comparison below from passing on two nearly empty lists.
    ASSERT_GE(Frame->Bars.size(), 4);
    ASSERT_GE(Frame->Planes.size() + Frame->OuterPlanes.size(), 1);
    EXPECT_EQ(Labels(root), Expected(*Frame));
    QTreeWidgetItem *sash = Child(root, QStringLiteral("Створка"));
    ASSERT_TRUE(sash);
    ASSERT_GE(Sash->Bars.size(), 4);
    EXPECT_EQ(Labels(sash), Expected(*Sash));

    // A role of 4 or 2 and an arc are named once the tree is built again.
    Frame->Bars[0]->ProfType = 4;
    Frame->Bars[1]->ProfType = 2;
    Frame->Bars[2]->Shape = TBarShape::Arc;
    View->mInf->setPlainText(QStringLiteral("old"));
    View->UpdtFrameClick();
    EXPECT_TRUE(View->mInf->toPlainText().isEmpty());
    // The root is fetched again because the rebuild replaced the old nodes.
    root = View->FrameTree->topLevelItem(0);
    EXPECT_EQ(root->child(0)->text(0), QStringLiteral("Импост внутр."));
    EXPECT_EQ(root->child(1)->text(0), QStringLiteral("Импост порог"));
    EXPECT_EQ(root->child(2)->text(0), QStringLiteral("Импост арка"));
    Frame->Bars[2]->Shape = TBarShape::Straight;
    delete View;
}

TEST_F(DebugInfTest, BarNumbersUseTwoDecimalsAndAFullStop)
{
    TImpost *bar = Frame->Bars[0];
    // Covers rounding and padding: 12.345 is shown as 12.35 and -3 as -3.00.
    bar->b = {12.345, -3};
    bar->Ends.JointKindB = TJointKind::Mechanical;
    bar->Ends.JointKindE = TJointKind(7); // no line for an unknown kind
    View = new TDebugInf(*Frame);
    const QStringList lines = Press(View->FrameTree->topLevelItem(0)->child(0));
    // Eight point lines, four lines of joints and headings, and at least one segment make 13.
    ASSERT_GE(lines.size(), 13);
    EXPECT_EQ(lines[0], QStringLiteral("pnt_b.x=12.35\tpnt_b.y=-3.00"));
    const char *names[] = {"pnt_b", "pnt_e", "pnt_bs", "pnt_es", "pnt_b1", "pnt_b2", "pnt_e1", "pnt_e2"};
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(lines[i].startsWith(QString::fromLatin1(names[i]) + QStringLiteral(".x="))) << i;
    // The mechanical joint at the B end gives "b TNC_ASSEM". Kind 7 at the other end adds no line,
    // so the plain "b" follows at once.
    EXPECT_EQ(lines.mid(8, 4), (QStringList{"b TNC_ASSEM", "b", "e", "Отрезки"}));
    for (const QString &line : lines.mid(12)) {
        EXPECT_TRUE(line.startsWith(QStringLiteral("v1-v2\tx"))) << qPrintable(line);
        // The two commas separate x from y in the two points. Decimal commas in the four numbers
        // would bring the count to 6.
        EXPECT_EQ(line.count(QLatin1Char(',')), 2) << qPrintable(line);
    }
    delete View;
}

TEST_F(DebugInfTest, AZeroLengthSideSegmentIsLeftOut)
{
    TImpost *bar = Frame->Bars[0];
    // The vector is a copy, but its PStart and PEnd point at the bar's own points, so writing
    // through them changes what the view reads.
    std::vector<TSideSeg> segs = bar->GetSideSegments();
    ASSERT_GE(segs.size(), 2u);
    View = new TDebugInf(*Frame);
    QTreeWidgetItem *node = View->FrameTree->topLevelItem(0)->child(0);
    const qsizetype before = Press(node).filter(QStringLiteral("v1-v2")).size();
    EXPECT_EQ(before, qsizetype(segs.size()));
    // The first segment's end moved onto its start: it has no length now.
    const TGeoPoint end = *segs[0].PEnd;
    *segs[0].PEnd = *segs[0].PStart;
    // The memo must be read while both points coincide; the end is put back straight after, so the
    // frame is whole again.
    const QStringList lines = Press(node);
    *segs[0].PEnd = end;
    EXPECT_EQ(lines.filter(QStringLiteral("v1-v2")).size(), before - 1);
    // PEnd is restored by now, so both halves of the unwanted line are built from PStart.
    EXPECT_FALSE(lines.contains(QString::asprintf("v1-v2\tx%.2f,y%.2f-x%.2f,y%.2f", double(segs[0].PStart->X),
                                                  double(segs[0].PStart->Y), double(segs[0].PStart->X),
                                                  double(segs[0].PStart->Y))));
    delete View;
}

TEST_F(DebugInfTest, OpeningAndAxesShowTheirPointsAndAFrameKeepsTheMemo)
{
    View = new TDebugInf(*Frame);
    QTreeWidgetItem *root = View->FrameTree->topLevelItem(0);
    TPlane *plane = Frame->Planes[0];
    // Bars and outer planes come before the inner planes, so their counts add up to the index of
    // the first inner plane: with 4 bars and no outer plane it is child 4.
    QTreeWidgetItem *planeNode = root->child(int(Frame->Bars.size() + Frame->OuterPlanes.size()));
    const QStringList planeLines = Press(planeNode);
    ASSERT_EQ(planeLines.size(), plane->Vertices.size());
    EXPECT_EQ(planeLines[0], QString::asprintf("x=%.2f\ty=%.2f", double(plane->Vertices[0].Corner->X),
                                               double(plane->Vertices[0].Corner->Y)));

    const TContour axes = Frame->CollectOuterPoints();
    ASSERT_GT(axes.Count(), 0);
    const QStringList axesLines = Press(Child(root, QStringLiteral("AxesArea")));
    ASSERT_EQ(axesLines.size(), axes.Count() + 1);
    EXPECT_EQ(axesLines[0], QString());
    EXPECT_EQ(axesLines[1],
              QString::asprintf("bx=%.2f\tby=%.2f\tex=%.2f\tey=%.2f", double(axes.Segs[0].Start.X),
                                double(axes.Segs[0].Start.Y), double(axes.Segs[0].End.X), double(axes.Segs[0].End.Y)));

    // A frame node and, for a frame of imposts only, its empty axes leave the memo as it was.
    EXPECT_EQ(Press(root), axesLines);
    for (TImpost *bar : Frame->Bars)
        bar->Kind = TBarKind::Impost;
    View->UpdtFrameClick();
    // Set after UpdtFrameClick, which clears the memo; the other order would lose the text.
    View->mInf->setPlainText(QStringLiteral("kept"));
    EXPECT_EQ(Press(Child(View->FrameTree->topLevelItem(0), QStringLiteral("AxesArea"))), QStringList{"kept"});
    delete View;
}

TEST_F(DebugInfTest, ClosingFreesTheView)
{
    View = new TDebugInf(*Frame);
    View->show();
    View->close();
    // Closing posts a deferred delete, and no event loop runs here to carry it out, so it is
    // delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(View.isNull());
}
