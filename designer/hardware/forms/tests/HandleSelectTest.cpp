/*
 * Runs the handle chooser over handles inserted into the fixture's database and checks its tree,
 * its picture buttons and the choice it hands back. SetUp inserts the rows first, then creates the
 * data module and stores the pictures through bound parameters. open() builds a new dialog over
 * that data, and tree(), shown() and current() read whichever dialog was opened last. The tests at
 * the end need no database: they call the button layout and the photo decoder directly.
 */
#include "designer/hardware/forms/HandleSelect.h"

#include "designer/hardware/tests/FurDMFixture.h"
#include "platform/db/Statement.h"

#include <QBuffer>
#include <QComboBox>
#include <QFontMetrics>
#include <QScrollArea>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <random>

namespace {

// The buffer writes straight into the byte array, so the result is what a picture file would hold,
// without touching the disk.
QByteArray Encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Wider than high on purpose: scaled in proportion to a width of 150 it is about 112 high, so a
// square glyph keeps empty bands above and below.
QImage Photo(QColor color)
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// Must be wider than the 150 pixels a button's line is measured against, or the shortening test
// has nothing to cut.
const QString LongName = QStringLiteral("Ручка оконная с очень длинным названием, которое не помещается");

// Handles of hardware group 90 for the sash profile 3, in the dataset's order (the default one
// first, on both its edges, then by edge): "Ручка Hoppe" white with a photo and a drawing, twice,
// "ручка hoppe" golden oak without a photo, a white handle of a long Russian name with a photo
// and "Ручка Atlanta" golden oak whose photo is no JPEG. In Russian order Cyrillic letters come
// before Latin ones.
class HandleSelectTest : public vh::test::FurDMFixture {
protected:
    // The rows are in place before createFurDM, so whatever the module reads at creation includes
    // them. The pictures follow as updates of rows that must already exist.
    void SetUp() override
    {
        FurDMFixture::SetUp();
        QStringList rows;
        const struct {
            int Id;
            const char *Name;
            int Color;
        } handles[] = {
            {9001, "Ручка Hoppe", 1}, {9002, "ручка hoppe", 2}, {9003, nullptr, 1}, {9004, "Ручка Atlanta", 2}};
        for (const auto &h : handles) {
            // A null name in the table stands for LongName, which is a QString and does not fit
            // among the C strings.
            const QString name = h.Name ? QString::fromUtf8(h.Name) : LongName;
            // One id serves the component, the handle and its profile row, so the tests can
            // compare Handles[i].Id with these numbers directly. QString::arg replaces every "%1"
            // at once, so a single arg(h.Id) fills both places in the later inserts.
            rows << QString("insert into FUR_COMPONENTS (ID, DESCR, SYST_ID, PURP, COLOR) values (%1, '%2', 1, 'HNDL', "
                            "%3)")
                        .arg(h.Id)
                        .arg(name)
                        .arg(h.Color)
                 << QString("insert into HANDLES (ID, COMPON_ID, TYP, DBLSIDE) values (%1, %1, 'STD', 0)").arg(h.Id)
                 << QString("insert into HANDLE_PROF (ID, HANDLE_ID, PROF, DEF) values (%1, %1, 3, %2)")
                        .arg(h.Id)
                        .arg(h.Id == 9001 ? 1 : 0);
        }
        // Edge 9105 repeats component 9001. The dialog therefore holds Handles as 9001, 9001,
        // 9002, 9003, 9004, and the indexes 0 to 4 used in the tests refer to that order.
        for (const auto &[edge, component] : {std::pair{9101, 9001}, std::pair{9102, 9002}, std::pair{9103, 9003},
                                              std::pair{9104, 9004}, std::pair{9105, 9001}})
            rows << QString("insert into FUR_EDGES (ID, GROUP_ID, ZONE, COMPON_ID, PURP) values (%1, 90, 10, %2, "
                            "'Ручка')")
                        .arg(edge)
                        .arg(component);
        prepare(rows);
        createFurDM();
        blob(9001, "PIC", Encoded(Photo(Qt::red), "JPEG"));
        blob(9001, "ICO", Encoded(QImage(20, 60, QImage::Format_RGB32), "BMP"));
        blob(9003, "PIC", Encoded(Photo(Qt::blue), "JPEG"));
        // These bytes are stored but cannot be decoded, so 9004 has to look like 9002, which has
        // no photo at all.
        blob(9004, "PIC", QByteArray("no picture at all"));
        group.Condition = QStringLiteral("WIN RTFL CNS BOX STD WD=800 HD=1200");
        // Matches the GROUP_ID of the edges inserted above; another value would leave the chooser
        // without them.
        group.Groups = QStringLiteral("90");
    }
    void TearDown() override
    {
        // The dialog works on *furDM, so it has to go before the base fixture cleans up.
        dialog.reset();
        FurDMFixture::TearDown();
    }
    void blob(int id, const char *column, const QByteArray &bytes)
    {
        // A column name cannot be bound as a parameter, so it is put into the text; the callers
        // pass literals only. The bytes and the id are bound.
        vh::db::Statement st(base->TrW, QString("update HANDLES set %1 = :B where ID = :ID").arg(column));
        st.setParam("B", bytes);
        st.setParam("ID", id);
        st.execute();
        // Committed at once so that other transactions can see the picture.
        base->TrW.commit();
    }
    // Each call destroys the dialog of the call before, and references to it die with it. That is
    // why a test that opens several dialogs goes on through the member and not through its first
    // reference.
    TfmHandleSelect &open(int32_t current, int32_t profId = 3, int grouping = 0)
    {
        dialog = std::make_unique<TfmHandleSelect>(*furDM);
        // Done before Setup, which places the buttons by the width of this box. At 400 two buttons
        // of 160 fit beside each other, while a third would end at 492.
        dialog->scPics->resize(400, 400);
        dialog->Setup(current, &group, profId, grouping);
        return *dialog;
    }
    QStringList tree() const
    {
        QStringList lines;
        for (QTreeWidgetItemIterator it(dialog->tvHand); *it; ++it)
            lines << ((*it)->parent() ? "  " : "") + (*it)->text(0);
        return lines;
    }
    // The ids of the handles whose buttons show, by their place: rows top down, left to right.
    QList<int32_t> shown() const
    {
        // Buttons and Handles run in parallel, in the dataset's order and not in that of the
        // screen, so the places are collected and sorted afterwards.
        std::vector<std::pair<QPoint, int32_t>> placed;
        // The dialog is never shown, so isVisible() would be false for every button; isVisibleTo()
        // tells which ones would show if Pictures did.
        for (size_t i = 0; i < dialog->Buttons.size(); ++i)
            if (dialog->Buttons[i]->isVisibleTo(dialog->Pictures))
                placed.emplace_back(dialog->Buttons[i]->pos(), dialog->Handles[i].Id);
        std::sort(placed.begin(), placed.end(), [](const auto &a, const auto &b) {
            return a.first.y() != b.first.y() ? a.first.y() < b.first.y() : a.first.x() < b.first.x();
        });
        QList<int32_t> ids;
        for (const auto &p : placed)
            ids << p.second;
        return ids;
    }
    // Needs a current item, so it must not be called after the selection has been cleared.
    QString current() const { return dialog->tvHand->currentItem()->text(0); }

    TFurGrpHE group;
    std::unique_ptr<TfmHandleSelect> dialog;
};

TEST_F(HandleSelectTest, TheHandlesOfferedGroupedByNameAndTheCurrentOneSelected)
{
    TfmHandleSelect &d = open(9004);
    ASSERT_EQ(d.Handles.size(), 5u) << "a handle on two edges is listed twice";
    EXPECT_EQ(tree(), (QStringList{"Все", LongName, "  Белый", "Ручка Atlanta", "  Золотой дуб/белый", "Ручка Hoppe",
                                   "  Белый", "  Белый", "ручка hoppe", "  Золотой дуб/белый"}))
        << "names that differ in case alone are two groups, side by side";
    EXPECT_EQ(current(), "Золотой дуб/белый");
    EXPECT_EQ(shown(), QList<int32_t>{9004});
    // Index 4 is 9004. In the full list it stands second, but as the one button left it moves up
    // to the first place.
    EXPECT_EQ(d.Buttons[4]->pos(), QPoint(4, 4));

    // A handle on two rows: its first node in the tree.
    open(9001);
    QTreeWidgetItem *node = dialog->tvHand->currentItem();
    EXPECT_EQ(node->parent()->text(0), "Ручка Hoppe");
    EXPECT_EQ(node->parent()->indexOfChild(node), 0);
    EXPECT_EQ(dialog->Drawing.size(), QSize(20, 60)) << "the handle's own drawing";

    // None listed, or 0: "Все" and every button, in name order, with the default drawing.
    for (int32_t id : {0, 777}) {
        open(id);
        EXPECT_EQ(current(), "Все");
        // After the common first word the long name goes on in Cyrillic, so 9003 comes before
        // Atlanta and Hoppe. 9002 differs from 9001 in case alone and follows both its entries.
        EXPECT_EQ(shown(), (QList<int32_t>{9003, 9004, 9001, 9001, 9002}));
        EXPECT_EQ(dialog->Drawing, dialog->Image1);
    }
}

TEST_F(HandleSelectTest, WithoutHandlesOnlyAllRemains)
{
    // HANDLE_PROF ties the inserted handles to profile 3, so profile 1 gets none, even with 9001
    // asked for as the current one.
    TfmHandleSelect &d = open(9001, 1); // none on the frame profile
    EXPECT_TRUE(d.Handles.empty());
    EXPECT_EQ(tree(), QStringList{"Все"});
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_EQ(d.Drawing, d.Image1);
}

TEST_F(HandleSelectTest, ButtonsShowPhotoAndFittedLines)
{
    TfmHandleSelect &d = open(0);
    // Taken from the dialog's own font, so the expected cut holds with whatever font the machine
    // provides.
    const QFontMetrics metrics(d.btTest->font());
    // Indexes 0 and 1 are the two entries of 9001, and 3 is 9003. Index 2 has no picture stored
    // and index 4 has one that does not decode; both must fall back to text alone.
    struct Case {
        size_t Handle;
        bool Photo;
    } cases[] = {{0, true}, {1, true}, {2, false}, {3, true}, {4, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Handle);
        const QToolButton &b = *d.Buttons[c.Handle];
        EXPECT_EQ(b.size(), QSize(160, 188));
        EXPECT_EQ(!b.icon().isNull(), c.Photo);
        EXPECT_EQ(b.toolButtonStyle(), c.Photo ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextOnly)
            << "without a photo the two lines stand centred";
        EXPECT_EQ(b.toolTip(), d.Handles[c.Handle].Name + "\n" + d.Handles[c.Handle].Color);
    }
    // The long name: "..." after a prefix two characters shorter than the longest that fits.
    const QString line = d.Buttons[3]->text().section('\n', 0, 0);
    ASSERT_TRUE(line.endsWith("..."));
    const QString prefix = line.chopped(3);
    // Finds the longest prefix that fits by dropping one character at a time. If 20 characters fit
    // into 150 pixels, the button has to show the first 18 and then the dots.
    QString longest = LongName;
    while (metrics.horizontalAdvance(longest) > 150)
        longest.chop(1);
    EXPECT_EQ(prefix, longest.chopped(2));
    EXPECT_EQ(d.Buttons[0]->text(), "Ручка Hoppe\nБелый") << "a text that fits stays";
}

TEST_F(HandleSelectTest, GroupingByColourListsNamesInNameOrderAndSelectsAll)
{
    TfmHandleSelect &d = open(9001);
    // Changing the box regroups the open dialog. The selection of 9001 is not carried over: "Все"
    // becomes current and every button shows again.
    d.edGroup->setCurrentIndex(1);
    EXPECT_EQ(tree(), (QStringList{"Все", "Белый", "  " + LongName, "  Ручка Hoppe", "  Ручка Hoppe",
                                   "Золотой дуб/белый", "  Ручка Atlanta", "  ручка hoppe"}));
    EXPECT_EQ(current(), "Все");
    EXPECT_EQ(shown(), (QList<int32_t>{9003, 9001, 9001, 9004, 9002}));
    // A group node shows its children in their order.
    d.tvHand->setCurrentItem(d.tvHand->topLevelItem(2));
    // Top-level item 2 is the golden oak group, after "Все" and "Белый".
    EXPECT_EQ(shown(), (QList<int32_t>{9004, 9002}));
}

TEST_F(HandleSelectTest, ANarrowBoxPutsEachButtonOnARowOfItsOwn)
{
    TfmHandleSelect &d = open(0);
    d.scPics->resize(120, 400);
    // "Все" is already current after open(0), and setting it again would signal no change.
    // Clearing it first makes the next line a real change, which lays the buttons out for the new
    // width.
    d.tvHand->setCurrentItem(nullptr);
    d.tvHand->setCurrentItem(d.tvHand->topLevelItem(0));
    std::vector<QPoint> places;
    for (const auto &b : d.Buttons)
        places.push_back(b->pos());
    // Comparing y is enough, as each button is expected at x = 4. The step is 188 of height plus a
    // gap of 4, so the third button lies at 4 + 2 * 192 = 388.
    std::sort(places.begin(), places.end(), [](QPoint a, QPoint b) { return a.y() < b.y(); });
    for (size_t i = 0; i < places.size(); ++i)
        EXPECT_EQ(places[i], QPoint(4, 4 + int(i) * 192));
}

TEST_F(HandleSelectTest, APictureChoosesAGroupNodeDoesNot)
{
    TfmHandleSelect &d = open(0);
    // Item 1 is a name group with a handle below it, so the double click meets a node that stands
    // for no single handle.
    d.tvHand->setCurrentItem(d.tvHand->topLevelItem(1));
    d.tvHandDblClick();
    EXPECT_EQ(d.result(), 0);
    EXPECT_EQ(d.ChosenId, 0);
    // The tree is still on the other group and hides this button, but click() works on a hidden
    // widget. The choice comes from the button, not from the current node.
    d.Buttons[4]->click();
    EXPECT_EQ(d.result(), vh::ui::mrOk);
    EXPECT_EQ(d.ChosenId, 9004);
    EXPECT_EQ(d.ChosenName, "Ручка Atlanta");
    EXPECT_EQ(d.ChosenColor, "Золотой дуб/белый");
}

TEST(HandleSelectRulesTest, RowsOfButtons)
{
    // Places step by 164 across and 192 down, which is the size plus a gap of 4. Two buttons end
    // at 328, yet a width of 330 still gives one column and 360 gives two. A width of 100, less
    // than one button, still gets one per row.
    const std::vector<QSize> three(3, QSize(160, 188));
    struct Case {
        int Width;
        std::vector<QPoint> Places;
    } cases[] = {{1000, {{4, 4}, {168, 4}, {332, 4}}},
                 {330, {{4, 4}, {4, 196}, {4, 388}}},
                 {360, {{4, 4}, {168, 4}, {4, 196}}},
                 {100, {{4, 4}, {4, 196}, {4, 388}}}};
    for (const Case &c : cases)
        EXPECT_EQ(ArrangeButtons(three, c.Width), c.Places) << c.Width;
}

// The photo decoder takes any bytes: garbage, a cut JPEG and a header claiming a huge picture
// give no picture, never a crash or an allocation of that size.
TEST(HandleSelectRulesTest, PhotosThatAreNoPictureGiveNone)
{
    const QByteArray good = Encoded(Photo(Qt::green), "JPEG");
    const std::optional<QImage> glyph = HandlePhotoGlyph(good, 150);
    ASSERT_TRUE(glyph);
    EXPECT_EQ(glyph->size(), QSize(150, 150));
    // The corners lie in the empty bands around the photo and the middle lies on it, so alpha
    // tells the padding from the picture.
    EXPECT_EQ(qAlpha(glyph->pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(glyph->pixel(149, 149)), 0);
    EXPECT_EQ(qAlpha(glyph->pixel(75, 75)), 255);

    QByteArray huge = good;
    // The SOF0 frame's height and width, both 65000.
    const int sof = huge.indexOf(QByteArray("\xFF\xC0", 2));
    // Without the marker indexOf gives -1, and the writes below would change unrelated bytes.
    ASSERT_GT(sof, 0);
    // After the two marker bytes come two of length and one of precision, so the height starts at
    // offset 5 and the width at 7, high byte first: 0xFD * 256 + 0xE8 = 65000.
    huge[sof + 5] = char(0xFD);
    huge[sof + 6] = char(0xE8);
    huge[sof + 7] = char(0xFD);
    huge[sof + 8] = char(0xE8);
    // The fixed seed gives the same noise on every run, so a failure can be repeated.
    std::mt19937 random(7);
    QByteArray noise(4000, '\0');
    for (char &c : noise)
        c = char(random());
    // The PNG is a valid picture and must be refused all the same: only JPEG counts as a photo.
    for (const QByteArray &bytes :
         {QByteArray(), QByteArray("not a picture"), good.left(20), huge, noise, Encoded(Photo(Qt::red), "PNG")})
        EXPECT_FALSE(HandlePhotoGlyph(bytes, 150)) << bytes.size();
    // A cut photo may decode as far as it goes; it never reads beyond its bytes.
    for (qsizetype size = 0; size < good.size(); size += 37)
        if (const std::optional<QImage> part = HandlePhotoGlyph(good.left(size), 150)) {
            // Either outcome of a cut is accepted, but a photo that decodes in part must still
            // fill the whole square.
            EXPECT_EQ(part->size(), QSize(150, 150));
        }
}

} // namespace
