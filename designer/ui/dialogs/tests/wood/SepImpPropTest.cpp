// The split impost's and the wooden bar's property dialogs over the demo database, with two joint
// millings of 10 and 8 mm that are each other's counter-milling and a third without one; wooden
// system 2 has one timber profile of role 1, 78 mm wide.
#include "designer/data/OVBaseCaches.h"
#include "designer/data/ColorDM.h"
#include "designer/hardware/WoodCaches.h"
#include "designer/hardware/WoodDM.h"
#include "designer/hardware/tests/FurDMFixture.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/model/wood/WAImpost.h"
#include "designer/model/wood/WFrame.h"
#include "designer/model/wood/WSepImpost.h"
#include "designer/ui/dialogs/wood/PropImp.h"
#include "designer/ui/dialogs/wood/SepImpPropRules.h"
#include "designer/ui/dialogs/wood/SetSepImpProp.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using TRow = TSepImpPropRules::TRow;
constexpr int32_t WoodSystem = 2;
const QString JointA = QStringLiteral("Разъем 10"), JointB = QStringLiteral("Разъем 8");
// A milling drawing of three LINE entities: a step 20 wide.
const QString StepDrawing = QStringLiteral("  0\r\nSECTION\r\n  2\r\nENTITIES\r\n"
                                           "  0\r\nLINE\r\n 10\r\n0\r\n 20\r\n0\r\n 11\r\n10\r\n 21\r\n0\r\n"
                                           "  0\r\nLINE\r\n 10\r\n10\r\n 20\r\n0\r\n 11\r\n10\r\n 21\r\n5\r\n"
                                           "  0\r\nLINE\r\n 10\r\n10\r\n 20\r\n5\r\n 11\r\n20\r\n 21\r\n5\r\n"
                                           "  0\r\nENDSEC\r\n  0\r\nEOF\r\n");

// Pixels of the colour in the image.
int Pixels(const QImage &image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return count;
}

// Wood-aluminium milling 904 leaves a 5 mm aluminium side (type 2) on both sides of a bar, so a
// 68 mm bar has 58 mm for an overlay of exactly that width. Overlays of profile type 1 for
// imposts: 9901 and 9902 are 58 wide, 30 and 20 deep; 9903 is 48 wide and 10 deep.
QStringList OverlayRows()
{
    QStringList rows{QStringLiteral(
        "INSERT INTO WD_FREZ (ID, DESCR, DEPTH, CONTR, PURP, DPTH_GLASS, DPTH_TRANS, DPTH_IMPOST, SYS, VOD_BORT, "
        "DPTH_AL_WD, TYPE_WANK_SIDE) VALUES (904, 'Под накладку', 12, NULL, 0, 0, 0, 0, 12, 0, 5, 2)")};
    const struct {
        int id;
        const char *descr;
        int gabar;
        double depth;
    } overlays[] = {
        {9901, "Накладка 58 глубокая", 58, 30}, {9902, "Накладка 58", 58, 20}, {9903, "Накладка 48", 48, 10}};
    int param = 99001;
    for (const auto &o : overlays) {
        rows << QStringLiteral("INSERT INTO PROFILE (ID, GABAR, ART, DESCR, COST_ZKUP, COST_PROD, W1, W2, W3, BURN, "
                               "TECHN, SYS, COST_GROUP, MILL, UNITS, PURP, UN_USE) "
                               "VALUES (%1, %2, 'АН%1', '%3', 100, 200, 0, 0, 0, 0, 0, 12, 1, 'N', 1000, 'WANK', 0)")
                    .arg(o.id)
                    .arg(o.gabar)
                    .arg(QString::fromUtf8(o.descr));
        const QString params = QStringLiteral("INSERT INTO PROF_PARAMS (ID, PROF_ID, PAR_NAME, VAL_I, VAL_F) VALUES ");
        rows << params + QStringLiteral("(%1, %2, 'WDAL_PROF_TYPE', 1, NULL)").arg(param).arg(o.id);
        rows << params + QStringLiteral("(%1, %2, 'WDAL_DEF_TYPE', 3, NULL)").arg(param + 1).arg(o.id);
        rows << params + QStringLiteral("(%1, %2, 'WDAL_DEPTH', NULL, %3)").arg(param + 2).arg(o.id).arg(o.depth);
        param += 3;
    }
    return rows;
}

class SepImpPropTest : public vh::test::FurDMFixture {
protected:
    void SetUp() override
    {
        FurDMFixture::SetUp();
        Frame.ProfSysId = WoodSystem;
        Frame.OpeningType = TOpeningType::WindowSash;
        Frame.OwnerForm = &Window;
        // Made without a frame: no compatibility lookup asks anything.
        Bar = TWSepImpost::CreateCopy(*TWImpost::CreateByProfile(nullptr, 0, WoodSystem, 0));
        Bar->Owner = &Frame;
        Bar->ProfSys = WoodSystem;
        Bar->BaseSize = 68;
        // The operation of the bar's side 2 offers millings 901 (its default) and 902.
        const QString side2 = QString::number(Bar->GetSideOper(false));
        const QString columns = QStringLiteral(
            "INSERT INTO WD_FREZ (ID, DESCR, DEPTH, CONTR, PURP, DPTH_GLASS, DPTH_TRANS, DPTH_IMPOST, SYS, VOD_BORT) ");
        prepare({columns + "VALUES (901, 'Разъем 10', 10, 902, 0, 0, 10, 0, 2, 0)",
                 columns + "VALUES (902, 'Разъем 8', 8, 901, 0, 0, 8, 0, 2, 0)",
                 columns + "VALUES (903, 'Разъем без пары', 6, 999, 0, 0, 6, 0, 2, 0)",
                 "UPDATE OR INSERT INTO WD_OPERATIONS (ID, DESCR) VALUES (" + side2 + ", 'Сторона 2') MATCHING (ID)",
                 "INSERT INTO WD_FREZ_COMPAT (ID, OPER, FREZ, DEF) VALUES (9001, " + side2 + ", 901, 'D')",
                 "INSERT INTO WD_FREZ_COMPAT (ID, OPER, FREZ, DEF) VALUES (9002, " + side2 + ", 902, NULL)",
                 "UPDATE WD_FREZ SET PIC = '" + StepDrawing + "' WHERE ID IN (901, 902)"});
        prepare(OverlayRows());
        createFurDM();
        colorDM = std::make_unique<TColorDM>();
        colorDM->BindReferenceData(*base);
        base->SetDataModules({furDM.get(), colorDM.get()});
        wood = std::make_unique<TWoodDM>();
        wood->BindReferenceData(base.get());
        wood->Caches = &woodCaches;
        TWoodDM &woodDM = *wood;
        profHash = NewProfHash();
        ProfHash = profHash.get();
        Bar->WoodDM = &woodDM;
        Bar->OVBase = base.get();
    }
    void TearDown() override
    {
        Bar.reset();
        Frame.OwnerForm = nullptr;
        ProfHash = nullptr;
        profHash.reset();
        wood.reset();
        colorDM.reset();
        FurDMFixture::TearDown();
    }
    TSepImpPropRules Loaded()
    {
        TSepImpPropRules rules(*Bar);
        rules.Load(ListJointMillings(*wood, WoodSystem));
        return rules;
    }
    // Joint milling A, the total and part 1's distance typed in.
    void Enter(TSepImpPropRules &rules, const QString &total, const QString &distance1)
    {
        ASSERT_TRUE(rules.Choose(TRow::Joint, JointA));
        rules.SetText(TRow::Total, total);
        rules.Edited(TRow::Total);
        rules.SetText(TRow::Part1Distance, distance1);
        rules.Edited(TRow::Part1Distance);
    }

    TWoodCaches woodCaches;
    std::unique_ptr<TWoodDM> wood;
    std::unique_ptr<TColorDM> colorDM;
    std::unique_ptr<TProfHash> profHash;
    FakeDesignWindow Window;
    TWFrame Frame;
    std::unique_ptr<TWSepImpost> Bar;
};

} // namespace

// The joint list holds the millings with a counter-milling; choosing one gives both parts its
// pair, part 1 the joint and part 2 its counter-milling; one whose pair does not exist empties
// the milling rows and is refused.
TEST_F(SepImpPropTest, JointMillingGivesThePartsItsPair)
{
    TSepImpPropRules rules = Loaded();
    QStringList joints;
    for (const TIdText &item : rules.Items(TRow::Joint))
        joints << item.Text;
    EXPECT_TRUE(joints.contains(JointA) && joints.contains(JointB));
    EXPECT_TRUE(joints.contains(QStringLiteral("Разъем без пары")));
    EXPECT_EQ(rules.Text(TRow::Total), QStringLiteral("68")) << "no side millings yet";

    EXPECT_TRUE(rules.Choose(TRow::Joint, JointA));
    EXPECT_EQ(rules.Text(TRow::Part1Milling), JointA);
    EXPECT_EQ(rules.Text(TRow::Part2Milling), JointB);
    EXPECT_EQ(rules.Items(TRow::Part1Milling).size(), 2);

    EXPECT_FALSE(rules.Choose(TRow::Joint, QStringLiteral("Разъем без пары")));
    EXPECT_TRUE(rules.Text(TRow::Joint).isEmpty());
    EXPECT_TRUE(rules.Text(TRow::Part1Milling).isEmpty());
    EXPECT_FALSE(rules.Choose(TRow::Joint, QStringLiteral("нет такой")));
}

// Total 92 and part 1 at 50 give part 2 42 and widths 60 and 50, written into the bar with the
// ids; a new total keeps part 2's distance; choosing part 1's milling to be the counter-milling
// gives part 2 the joint milling.
TEST_F(SepImpPropTest, DistancesGiveThePartWidths)
{
    TSepImpPropRules rules = Loaded();
    Enter(rules, QStringLiteral("92"), QStringLiteral("50"));
    EXPECT_EQ(rules.Text(TRow::Part2Distance), QStringLiteral("42"));
    EXPECT_EQ(rules.Text(TRow::Part1Width), QStringLiteral("60"));
    EXPECT_EQ(rules.Text(TRow::Part2Width), QStringLiteral("50"));
    EXPECT_DOUBLE_EQ(Bar->Part1Width, 60);
    EXPECT_DOUBLE_EQ(Bar->Part2Width, 50);
    EXPECT_EQ(Bar->Part1Milling.Id, 901);
    EXPECT_EQ(Bar->Part2Milling.Id, 902);
    EXPECT_EQ(Bar->JointMilling, 901);
    EXPECT_EQ(Bar->Part1Profile.ID, 604);

    rules.SetText(TRow::Total, QStringLiteral("100"));
    rules.Edited(TRow::Total);
    EXPECT_EQ(rules.Text(TRow::Part2Distance), QStringLiteral("42"));
    EXPECT_EQ(rules.Text(TRow::Part1Distance), QStringLiteral("58"));
    EXPECT_DOUBLE_EQ(Bar->Part1Width, 68);

    EXPECT_TRUE(rules.Choose(TRow::Part1Milling, JointB));
    EXPECT_EQ(rules.Text(TRow::Part2Milling), JointA);
    EXPECT_EQ(Bar->Part1Milling.Id, 902);
    EXPECT_EQ(Bar->Part2Milling.Id, 901);
    EXPECT_FALSE(rules.Choose(TRow::Part1Milling, QStringLiteral("нет такой")));
    EXPECT_EQ(rules.Text(TRow::Part1Milling), JointB);
}

// A part width without timber is named in its row and keeps the bar's width; OK refuses.
TEST_F(SepImpPropTest, AWidthWithoutTimber)
{
    TSepImpPropRules rules = Loaded();
    Enter(rules, QStringLiteral("92"), QStringLiteral("50"));
    rules.SetText(TRow::Part1Distance, QStringLiteral("120"));
    rules.Edited(TRow::Part1Distance);
    EXPECT_EQ(rules.Text(TRow::Part1Width), QStringLiteral("Нет бруса 130 мм"));
    EXPECT_DOUBLE_EQ(Bar->Part1Width, 60);
    EXPECT_FALSE(rules.CanClose());
}

// A distance edited while the total is empty sends the focus to the total; editing a part's row
// hatches that part only, redrawing the window; closing clears the hatching.
TEST_F(SepImpPropTest, EditingAPartHighlightsIt)
{
    TSepImpPropRules rules = Loaded();
    rules.SetText(TRow::Total, {});
    EXPECT_EQ(rules.BeforeEditing(TRow::Part2Distance), TRow::Total);
    struct Case {
        TRow Row;
        uint8_t Part1, Part2;
    };
    for (const Case c : {Case{TRow::Part1Milling, 1, 0}, Case{TRow::Part2Width, 0, 1}, Case{TRow::Part1Distance, 1, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.Row));
        rules.SetText(TRow::Total, QStringLiteral("92"));
        const int redraws = Window.Redraws;
        EXPECT_EQ(rules.BeforeEditing(c.Row), std::nullopt);
        EXPECT_EQ(Bar->Part1Highlight, c.Part1);
        EXPECT_EQ(Bar->Part2Highlight, c.Part2);
        EXPECT_GT(Window.Redraws, redraws);
    }
    rules.Close();
    EXPECT_EQ(Bar->Part1Highlight, 0);
    EXPECT_EQ(Bar->Part2Highlight, 0);
}

// Only digits and the editing keys reach a row's text: Backspace corrects a typed digit.
TEST_F(SepImpPropTest, KeysOfTheInspector)
{
    const struct {
        QChar Key;
        bool Accepted;
    } cases[] = {{u'7', true}, {u'\b', true}, {u'-', false}, {u',', false}, {u'.', false}, {u'a', false}};
    for (const auto &c : cases)
        EXPECT_EQ(TSepImpPropRules::KeyAccepted(c.Key), c.Accepted) << int(c.Key.unicode());

    TfmSetSepImpProp form(nullptr, *Bar, wood.get());
    form.show();
    QLineEdit *editor = qobject_cast<QLineEdit *>(form.CreateRowEditor(form.Insp, TRow::Total));
    ASSERT_NE(editor, nullptr);
    editor->clear();
    for (const auto &[key, text] : {std::pair{Qt::Key_9, "9"}, std::pair{Qt::Key_3, "3"}, std::pair{Qt::Key_Minus, "-"},
                                    std::pair{Qt::Key_Backspace, "\b"}, std::pair{Qt::Key_2, "2"}}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString::fromLatin1(text));
        QApplication::sendEvent(editor, &press);
    }
    EXPECT_EQ(editor->text(), QStringLiteral("92"));
    delete editor;
}

// The dialog's captions and rows; OK with a part width that has no timber shows the message and
// stays open; closing clears the highlights.
TEST_F(SepImpPropTest, TheDialog)
{
    vh::ui::ScriptedUi ui;
    ui.answer(vh::ui::mrOk);
    TfmSetSepImpProp form(nullptr, *Bar, wood.get());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Свойства разделенного импоста"));
    EXPECT_EQ(form.Row(TRow::Joint)->text(0), QStringLiteral("Фрезеровка разъема"));
    EXPECT_EQ(form.Row(TRow::Part1Distance)->parent()->text(0), QStringLiteral("Часть №1"));
    EXPECT_FALSE(form.Row(TRow::Part1Width)->flags() & Qt::ItemIsEditable);
    // A distance while the total is empty: no editor, the total row takes the focus.
    form.Rules.SetText(TRow::Total, {});
    EXPECT_EQ(form.CreateRowEditor(form.Insp, TRow::Part2Distance), nullptr);
    EXPECT_EQ(form.Insp->currentItem(), form.Row(TRow::Total));
    EXPECT_EQ(form.FocusedPart(), 0);
    Enter(form.Rules, QStringLiteral("140"), QStringLiteral("120"));
    form.ShowTexts();
    EXPECT_EQ(form.Row(TRow::Part1Width)->text(1), QStringLiteral("Нет бруса 130 мм"));
    form.cxButton1Click();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Заданы не правильные параметры! Проверьте размеры"));
    EXPECT_EQ(form.result(), 0);
    Bar->Part1Highlight = 1;
    form.reject();
    EXPECT_EQ(Bar->Part1Highlight, 0);
}

// The wooden bar's form shows a side's first milling, the default, unless one was kept by hand;
// a non-default choice is kept, the default one is not; a wooden bar has no "Накладка" row.
TEST_F(SepImpPropTest, WoodenBarProperties)
{
    TWImpost &bar = *Bar;
    bar.MillSide2 = {};
    bar.MillSide2.Id = 902;
    for (const bool kept : {false, true}) {
        SCOPED_TRACE(kept);
        bar.MillSide2.Kept = kept;
        TPropImpRules rules(bar);
        rules.Load();
        ASSERT_GE(rules.Side2.Items.size(), 2);
        EXPECT_TRUE(rules.Side2.Choice);
        EXPECT_EQ(rules.Side2.Description, QStringLiteral("Сторона 2"));
        EXPECT_EQ(rules.Side2.Milling, kept ? JointB : rules.Side2.Items.front().Text);
    }
    TfmPropImp form(nullptr, bar);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Свойства"));
    EXPECT_TRUE(form.Insp->findItems(QStringLiteral("Накладка"), Qt::MatchRecursive).isEmpty());
    EXPECT_EQ(form.Side2Milling->parent()->text(0), QStringLiteral("Сторона №2"));
    ASSERT_TRUE(form.Rules.ChooseMilling(false, JointB));
    EXPECT_EQ(bar.MillSide2.Id, 902);
    EXPECT_EQ(bar.MillSide2.Kept, 1);
    ASSERT_TRUE(form.Rules.ChooseMilling(false, JointA));
    EXPECT_EQ(bar.MillSide2.Id, 901);
    EXPECT_EQ(bar.MillSide2.Kept, 0);
    EXPECT_FALSE(form.Rules.ChooseMilling(false, QStringLiteral("нет такой")));
    EXPECT_EQ(form.Rules.Side2.Milling, JointA);
}

// Editing through the inspector's editors: the joint picked in its box and part 1's distance typed
// give the section both parts, hatched black, and part 1 red while one of its rows is current.
TEST_F(SepImpPropTest, TheSectionIsDrawnAndTheEditedPartIsRed)
{
    Bar->MillSide1.Id = 901;
    Bar->MillSide2.Id = 902;
    Bar->MillSide1.DepthTrans = 10;
    Bar->MillSide2.DepthTrans = 8;
    Bar->b = {0, 0};
    Bar->e = {0, 1000};
    Bar->b1 = {34, 0};
    Bar->b2 = {-34, 0};
    TfmSetSepImpProp form(nullptr, *Bar, wood.get());
    form.resize(936, 791);
    form.show();
    ASSERT_TRUE(form.Section.Side1 && form.Section.Side2);
    auto *joint = qobject_cast<QComboBox *>(form.CreateRowEditor(form.Insp, TRow::Joint));
    ASSERT_NE(joint, nullptr);
    joint->setCurrentIndex(joint->findText(JointA));
    form.RowEdited(joint, TRow::Joint);
    delete joint;
    auto *distance = qobject_cast<QLineEdit *>(form.CreateRowEditor(form.Insp, TRow::Part1Distance));
    ASSERT_NE(distance, nullptr);
    distance->setText(QStringLiteral("40"));
    form.RowEdited(distance, TRow::Part1Distance);
    delete distance;
    EXPECT_EQ(form.Row(TRow::Part2Distance)->text(1), QStringLiteral("46"));
    EXPECT_TRUE(form.Section.Part1 && form.Section.Part2);

    form.Insp->setCurrentItem(form.Row(TRow::Joint));
    const QImage plain = form.PaintBox->grab().toImage();
    EXPECT_GT(Pixels(plain, qRgb(0, 0, 0)), 0);
    EXPECT_EQ(Pixels(plain, qRgb(255, 0, 0)), 0);
    form.Insp->setCurrentItem(form.Row(TRow::Part1Milling));
    EXPECT_EQ(form.FocusedPart(), 1);
    EXPECT_GT(Pixels(form.PaintBox->grab().toImage(), qRgb(255, 0, 0)), 0);
}

namespace {

// A vertical wood-aluminium impost, 68 mm, milled for an overlay on both sides, in the fixture's
// frame, with its overlay chosen. Its profile system offers its operations no millings, so the
// form's milling rows leave the bar's own.
std::unique_ptr<TWAImpost> AluImpost(TWoodDM &wood, TOVBase &base, TMainFrame &frame, TImpost *neighbourB,
                                     TImpost *neighbourE)
{
    constexpr int32_t SystemWithoutMillings = 99;
    std::unique_ptr<TWAImpost> bar = TWAImpost::CreateByProfile(nullptr, 0, SystemWithoutMillings, 0);
    bar->Owner = &frame;
    bar->ProfSys = SystemWithoutMillings;
    bar->BaseSize = 68;
    bar->PosFlags = PosFlag::Vertical;
    bar->WoodDM = &wood;
    bar->OVBase = &base;
    bar->MillSide1.Id = bar->MillSide2.Id = 904;
    bar->Links.NeighbourB = neighbourB;
    bar->Links.NeighbourE = neighbourE;
    bar->SelectOverlay();
    return bar;
}

} // namespace

// The overlays listed are those of the impost's element type shallower than the overlay of the
// bar it starts on, or ends on when it starts on none; a neighbour that carries no overlay, or
// none at all, sets no limit.
TEST_F(SepImpPropTest, AnImpostListsOverlaysShallowerThanItsNeighbours)
{
    std::unique_ptr<TWAImpost> deep = TWAImpost::CreateByProfile(nullptr, 2, 12, 0);
    deep->OverlayDepth = 25;
    std::unique_ptr<TWAImpost> shallow = TWAImpost::CreateByProfile(nullptr, 2, 12, 0);
    shallow->OverlayDepth = 15;
    std::unique_ptr<TWImpost> wooden = TWImpost::CreateByProfile(nullptr, 2, WoodSystem, 0);
    const struct {
        const char *name;
        TImpost *begin, *end;
        QList<int32_t> listed;
        QString shown;
    } cases[] = {
        {"begin neighbour 25 deep", deep.get(), deep.get(), {9902, 9903}, QStringLiteral("Накладка 58")},
        {"begin neighbour 15 deep", shallow.get(), deep.get(), {9903}, QString()},
        {"end neighbour only, 25 deep", nullptr, deep.get(), {9902, 9903}, QStringLiteral("Накладка 58")},
        {"a wooden begin neighbour", wooden.get(), shallow.get(), {9901, 9902, 9903}, QString()},
        {"no neighbours", nullptr, nullptr, {9901, 9902, 9903}, QStringLiteral("Накладка 58 глубокая")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TWAImpost> bar = AluImpost(*wood, *base, Frame, c.begin, c.end);
        ASSERT_EQ(bar->Kind, TBarKind::Impost);
        TPropImpRules rules(*bar);
        rules.Load();
        ASSERT_TRUE(rules.HasOverlayRow());
        QList<int32_t> listed;
        for (const TIdText &item : rules.Overlays)
            listed << item.Id;
        EXPECT_EQ(listed, c.listed);
        EXPECT_EQ(rules.Overlay, c.shown);
    }
}

// An overlay the bar does not accept (48 mm where 58 are left) is replaced by the deepest that
// fits, the user told its id, and the row returns to the previous overlay, which the bar takes
// again; an accepted one stays. In the form
// the row stands at the top level after the sizes.
TEST_F(SepImpPropTest, ARefusedOverlayIsReplacedAndTheRowReturns)
{
    vh::ui::ScriptedUi ui;
    ui.answer(vh::ui::IdOk);
    std::unique_ptr<TWAImpost> bar = AluImpost(*wood, *base, Frame, nullptr, nullptr);
    ASSERT_EQ(bar->OverlayId, 9901);
    TfmPropImp form(nullptr, *bar);
    ASSERT_NE(form.OverlayRow, nullptr);
    EXPECT_EQ(form.OverlayRow->parent(), nullptr);
    EXPECT_EQ(form.Insp->indexOfTopLevelItem(form.OverlayRow), 3);
    EXPECT_EQ(form.OverlayRow->text(0), QStringLiteral("Накладка"));
    EXPECT_TRUE(form.OverlayRow->flags() & Qt::ItemIsEditable);

    const auto pick = [&form](const QString &text) {
        auto *box = qobject_cast<QComboBox *>(form.CreateOverlayEditor(form.Insp));
        ASSERT_NE(box, nullptr);
        box->setCurrentIndex(box->findText(text));
        ASSERT_EQ(box->currentText(), text);
        form.OverlayEdited(box);
        delete box;
    };
    pick(QStringLiteral("Накладка 58"));
    EXPECT_EQ(bar->OverlayId, 9902);
    EXPECT_EQ(form.OverlayRow->text(1), QStringLiteral("Накладка 58"));
    EXPECT_TRUE(ui.messages().isEmpty());

    pick(QStringLiteral("Накладка 48"));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text.toStdString(),
              "Выбранная накладка заменена из-за несовместимости на накладку с ID=9901");
    EXPECT_EQ(bar->OverlayId, 9902);
    EXPECT_EQ(form.OverlayRow->text(1), QStringLiteral("Накладка 58"));
    EXPECT_FALSE(form.Rules.ChooseOverlay(QStringLiteral("нет такой")));
    EXPECT_EQ(form.Rules.Overlay, QStringLiteral("Накладка 58"));
}
