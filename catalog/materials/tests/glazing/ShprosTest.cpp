/*
 * Checks how glazing bars, their connectors, the junction geometries and the bar systems are
 * edited and stored. Two plain tests work on the angle functions and the junction picture alone,
 * with no catalog started. The rest run on a fixture that sets a comma separator, adds a three-ray
 * geometry and starts the catalog. They drive the frame and dialogs through their click handlers
 * and compare the committed rows. Answers to messages and modal dialogs are queued before the
 * click that opens them.
 */
#include "catalog/materials/glazing/EditShpros.h"
#include "catalog/materials/glazing/JunctionDialogs.h"
#include "catalog/materials/glazing/JunctionGeometry.h"
#include "catalog/materials/glazing/ShprosSys.h"

#include "platform/text/Numbers.h"
#include "testsupport/CatalogTest.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

using namespace vh::ui;

// Scans pixel by pixel and stops at the first that is not opaque white. An image without pixels
// also counts as white, so a true result alone does not prove that a picture was made.
bool AllWhite(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != Qt::white)
                return false;
    return true;
}

QString Angles(const TJunctionAngles &a) { return a.Text(); }

} // namespace

// ANGLES is read from the leading digits of its pieces, at most the ray count and 20 of them.
TEST(JunctionGeometryTest, AnglesTextAndCaption)
{
    struct Read {
        const char *text;
        int count;
        QVector<int> angles;
    };
    // The count decides the length of the result: missing pieces are filled with 0, as in 120,120
    // for three rays, and surplus ones are dropped. A piece without leading digits reads as 0, a
    // minus sign is kept, and a negative count gives an empty list. The last case asks for 22 and
    // gets 20.
    const Read reads[] = {
        {"90,90,180", 3, {90, 90, 180}},
        {"120,120", 3, {120, 120, 0}},
        {"90x,abc,-5", 3, {90, 0, -5}},
        {"90,270", 1, {90}},
        {"", 0, {}},
        {"1,2,3", -4, {}},
        {"10,10,10,10,10,10,10,10,10,10,10,10,10,10,10,10,10,10,10,10,10,10", 22, QVector<int>(20, 10)},
    };
    for (const Read &r : reads)
        EXPECT_EQ(ReadJunctionAngles(r.text, r.count), r.angles) << r.text << " / " << r.count;

    struct Caption {
        int count;
        bool border;
        const char *text;
    };
    // The word form follows the whole count: one form for 1, one for 2 and 4, and another for 5.
    // 21 takes the same form as 5, so its last digit plays no part.
    const Caption captions[] = {{0, false, "Т (нет лучей)"}, {1, true, "Т (1 луч, граничный)"},
                                {2, false, "Т (2 луча)"},    {4, false, "Т (4 луча)"},
                                {5, false, "Т (5 лучей)"},   {21, false, "Т (21 лучей)"}};
    for (const Caption &c : captions)
        EXPECT_EQ(JunctionCaption("Т", c.count, c.border), QString::fromUtf8(c.text)) << c.count;
}

// A count the user sets keeps at most four rays, all right angles but the closing one; "Задать"
// changes one line and the last closes the sum, refusing what would leave it below 0.
TEST(JunctionGeometryTest, EditorAngles)
{
    // A new object already holds two rays, 90 and the 270 that closes the circle.
    TJunctionAngles a;
    EXPECT_EQ(Angles(a), "90,270");
    // Each count rebuilds the angles from scratch, whatever was there before. The last ray takes
    // what is left of 360: for 3 it is 360 - 90 - 90 = 180, and a single ray gets the full 360.
    const std::pair<int, const char *> counts[] = {{6, "90,90,90,90"}, {3, "90,90,180"}, {1, "360"}, {0, ""}};
    for (auto [count, text] : counts) {
        a.SetCount(count);
        EXPECT_EQ(Angles(a), text) << count;
    }
    // The return value is the count actually kept, which can be lower than the one asked for.
    EXPECT_EQ(a.SetCount(6), 4);
    a.SetCount(3);
    // Indexes start at 0 while the lines shown to the user start at 1. Setting the first ray to
    // 100 moves the closing one to 360 - 100 - 90 = 170.
    EXPECT_TRUE(a.SetAngle(0, 100));
    EXPECT_EQ(Angles(a), "100,90,170");
    // 360 - 100 - 300 = -40, so the call returns false and leaves the angles as they were, which
    // the text compared below confirms.
    EXPECT_FALSE(a.SetAngle(1, 300)) << "the last would be -40";
    EXPECT_FALSE(a.SetAngle(2, 10)) << "the last line closes the sum";
    EXPECT_EQ(Angles(a), "100,90,170");
    EXPECT_EQ(a.Lines(), QStringList({"1 - 100", "2 - 90", "3 - 170"}));
    a.Load(6, "60,60,60,60,60,60");
    EXPECT_EQ(a.Count(), 6) << "a stored count is not capped";

    EXPECT_TRUE(AllWhite(JunctionPicture(120, 120, {})));
    EXPECT_FALSE(AllWhite(JunctionPicture(120, 120, {360})));
}

namespace {

// The glazing-bar frame and its dialogs on the demo, in a comma locale: system 1, cost group 1, colour 1, the sale
// coefficient set 1 and the geometries 1 (4 rays) and 2 (3 rays).
class ShprosTest : public vh::test::CatalogTest {
protected:
    // The separator is global state, so the earlier one is saved here and put back in TearDown;
    // otherwise later tests would run with the comma.
    void SetUp() override
    {
        CatalogTest::SetUp();
        saved = vh::text::decimalSeparator();
        vh::text::setDecimalSeparator(u',');
        prepare({"insert into SH_TYPES (ID, DESCR, JUNC_COUNT, ANGLES) values (9701, 'Звезда', 3, '120,120,120')"});
        start();
    }

    // The frame was built on the data module, so it goes before the base fixture is torn down.
    // Left to the destructor, it would outlive that step.
    void TearDown() override
    {
        editor.reset();
        vh::text::setDecimalSeparator(saved);
        CatalogTest::TearDown();
    }

    // Builds the frame on first use, so tests that need only the dialogs never create it. The data
    // is read just once here; a test that changes the tables behind the frame must call
    // RefreshData itself.
    TfrEditShpros &frame()
    {
        if (!editor) {
            editor = std::make_unique<TfrEditShpros>(*dm);
            editor->RefreshData();
        }
        return *editor;
    }

    // Empties the panel and fills it as a user would, with numbers as text in the comma form. A
    // geometry or colour of 0 leaves that box without a choice. The coefficient box is not set
    // here, so a test that needs one chooses it afterwards.
    void fill(const char *name, const char *width, bool connector, int geometry, int color)
    {
        TfrEditShpros &f = frame();
        f.ClearEdit();
        f.edName->setText(name);
        f.edCostZkup->setText("10,5");
        f.edCostProd->setText("20");
        f.edWidth->setText(width);
        f.cbSystem->setCurrentIndex(f.cbSystem->findData(1));
        f.cbCostGroup->setCurrentIndex(f.cbCostGroup->findData(1));
        f.cbColor->setCurrentIndex(color ? f.cbColor->findData(color) : -1);
        (connector ? f.rbShjn : f.rbShpr)->setChecked(true);
        f.cbGeometry->setCurrentIndex(geometry ? f.cbGeometry->findData(geometry) : -1);
    }

    QChar saved;
    std::unique_ptr<TfrEditShpros> editor;
};

} // namespace

// The completeness rule, the stored columns and the names the list shows.
TEST_F(ShprosTest, GlazingBarsStored)
{
    TfrEditShpros &f = frame();
    // A connector without a geometry is incomplete. The missing colour is no obstacle: the same
    // panel is accepted below without one.
    fill("Коннектор", "12", true, 0, 0);
    ui.answer(IdOk);
    f.btAddClick();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "Данные заполнены не полностью");
    EXPECT_EQ(f.edName->text(), "Коннектор") << "a refused panel stays";

    f.cbGeometry->setCurrentIndex(f.cbGeometry->findData(2));
    EXPECT_EQ(f.cbGeometry->currentText(), "Т-соединитель (3 луча)");
    // The geometry chosen for the connector is still in the box when the kind changes, so the 0
    // stored in GEOM_ID shows that saving goes by the kind and not by the box.
    f.rbShpr->setChecked(true);
    f.btAddClick();
    EXPECT_TRUE(f.edName->text().isEmpty()) << "the panel is emptied";
    EXPECT_EQ(committed("select W1, PURP, GEOM_ID, COLOR_ID, K_ID, GABAR, COST_ZKUP, COST_GROUP from PROFILE "
                        "where DESCR = 'Коннектор'"),
              QStringList({"1|SHPR|0|0||12|10,5|1"}))
        << "a glazing bar keeps no geometry";
    ASSERT_TRUE(f.List.locate("DESCR", vh::db::Value("Коннектор")));
    EXPECT_EQ(f.List.fieldByName("FULL_NAME").asString(), "Коннектор (без цвета)");

    fill("Крест", "12", true, 1, 1);
    f.cbKoef->setCurrentIndex(0);
    f.btAddClick();
    // A connector does keep its geometry. The expected K_ID comes from the first coefficient row,
    // matching index 0 chosen in the box.
    EXPECT_EQ(committed("select PURP, GEOM_ID, COLOR_ID, K_ID from PROFILE where DESCR = 'Крест'"),
              QStringList({"SHJN|1|1|" + f.Koef.valueAt(0, 0).asString()}));
    ASSERT_TRUE(f.List.locate("DESCR", vh::db::Value("Крест")));
    EXPECT_EQ(f.List.fieldByName("FULL_NAME").asString(), "Крест (Белый)");

    // Widths: typed 12 comes back as 12, a stored 12.7 as 12.
    const std::pair<const char *, const char *> widths[] = {{"12", "12"}, {"12.7", "12"}};
    // The fraction is cut, not rounded: 12.7 shows as 12. The values go into the SQL text, hence
    // the point despite the comma locale.
    for (auto [stored, shown] : widths) {
        prepare({QString("update PROFILE set GABAR = %1 where DESCR = 'Крест'").arg(stored)});
        // The row was changed past the frame, so the list has to be read again and placed on the
        // row before LoadCurrent fills the panel from it.
        f.RefreshData();
        ASSERT_TRUE(f.List.locate("DESCR", vh::db::Value("Крест")));
        f.LoadCurrent();
        EXPECT_EQ(f.edWidth->text(), shown) << stored;
        EXPECT_TRUE(f.rbShjn->isChecked());
        EXPECT_EQ(f.edCostZkup->text(), "10,50");
    }
    f.edName->setText("Крест 2");
    f.btUpdClick();
    // The last pass left 12.7 in the table and 12 in the panel. Saving writes what the panel
    // shows, so GABAR becomes 12 even though only the name was edited.
    EXPECT_EQ(committed("select GABAR, GEOM_ID from PROFILE where DESCR = 'Крест 2'"), QStringList({"12|1"}));
    ASSERT_TRUE(f.List.locate("DESCR", vh::db::Value("Крест 2")));
    f.btDelClick();
    EXPECT_TRUE(committed("select ID from PROFILE where DESCR = 'Крест 2'").isEmpty());
}

// The geometry editor opens on the stored rays and angles; OK without changes stores them as they
// were, and zero rays store an empty text and draw nothing.
TEST_F(ShprosTest, GeometriesStored)
{
    TfmShprossJuncSelect select(*dm);
    ASSERT_TRUE(select.Types.locate("ID", vh::db::Value(9701)));
    // The callback works on the open dialog before it is closed with OK. Its cast is unchecked, so
    // it must be queued for the click that opens this very editor.
    ui.answerModal(mrOk, [](QObject *form) {
        auto *e = static_cast<TfmShprossJuncEdit *>(form);
        EXPECT_EQ(e->seCount->value(), 3);
        EXPECT_EQ(e->lbAngles->count(), 3);
        EXPECT_EQ(e->lbAngles->item(0)->text(), "1 - 120");
    });
    select.btUpdClick();
    EXPECT_EQ(committed("select JUNC_COUNT, ANGLES from SH_TYPES where ID = 9701"), QStringList({"3|120,120,120"}));

    ui.answerModal(mrOk, [](QObject *form) {
        auto *e = static_cast<TfmShprossJuncEdit *>(form);
        // The cap is written back to the spin box, so the user sees 4 after entering 6.
        e->seCount->setValue(6);
        EXPECT_EQ(e->seCount->value(), 4);
        e->seCount->setValue(3);
        // Row 1 is the second ray. With 100 there, the closing ray becomes 360 - 90 - 100 = 170,
        // as the stored text shows.
        e->lbAngles->setCurrentRow(1);
        e->edAngle->setText("100");
        e->btSetClick();
        // The query below finds the name without the blanks, so they are trimmed on saving.
        e->edDescr->setText("  Угол  ");
    });
    select.btAddClick();
    EXPECT_EQ(committed("select JUNC_COUNT, ANGLES, BORDER from SH_TYPES where DESCR = 'Угол'"),
              QStringList({"3|90,100,170|0"}));

    ui.answerModal(mrOk, [](QObject *form) {
        auto *e = static_cast<TfmShprossJuncEdit *>(form);
        e->seCount->setValue(0);
        e->edDescr->setText("Пусто");
        EXPECT_TRUE(AllWhite(e->pbPicture->pixmap().toImage()));
    });
    select.btAddClick();
    // The brackets tell an empty text from NULL: joining NULL would make the whole expression NULL
    // instead of [].
    EXPECT_EQ(committed("select JUNC_COUNT, '[' || ANGLES || ']' from SH_TYPES where DESCR = 'Пусто'"),
              QStringList({"0|[]"}));
    ASSERT_TRUE(select.Types.locate("DESCR", vh::db::Value("Пусто")));
    select.btDelClick();
    EXPECT_TRUE(committed("select ID from SH_TYPES where DESCR = 'Пусто'").isEmpty());
}

// Systems: an empty name is refused; deleting a system takes its mark-up rows first.
TEST_F(ShprosTest, SystemsAndTheirMarkUp)
{
    TfmShprosSys dialog(*dm);
    ui.answer(IdOk);
    dialog.edName->setText("   ");
    dialog.btAddClick();
    EXPECT_EQ(ui.messages().constLast().text, "Поля ввода не заполнены!");
    dialog.edName->setText(" Шпросс 26 ");
    dialog.btAddClick();
    const QStringList id = committed("select ID from SH_SYSTEM where DESCR = 'Шпросс 26'");
    ASSERT_EQ(id.size(), 1);
    // New coefficient rows belong to the current system. SH_SYS is not set below, yet the stored
    // row carries this ID, so the position must be right before the append.
    ASSERT_TRUE(dialog.Systems.locate("ID", vh::db::Value(id[0].toInt())));
    dialog.Koef.append();
    dialog.Koef.fieldByName("CNT_FROM").setValue(vh::db::Value(1));
    dialog.Koef.fieldByName("CNT_TO").setValue(vh::db::Value(3));
    dialog.Koef.fieldByName("KOEF_NAC").setValue(vh::db::Value(1.5));
    dialog.Koef.post();
    EXPECT_EQ(committed("select SH_SYS, KOEF_NAC from SH_KOEF_CNT where SH_SYS = " + id[0]),
              QStringList({id[0] + "|1,5"}));

    ASSERT_TRUE(dialog.Systems.locate("ID", vh::db::Value(1)));
    // Deleting a system asks first, so a Yes is queued; the deletes of a bar and of a geometry
    // above run without one.
    ui.answer(IdYes);
    dialog.btDelClick();
    EXPECT_EQ(ui.messages().constLast().text, "Вы действительно хотите удалить запись?");
    EXPECT_TRUE(committed("select ID from SH_SYSTEM where ID = 1").isEmpty());
    EXPECT_TRUE(committed("select ID from SH_KOEF_CNT where SH_SYS = 1").isEmpty());
    // The coefficient row of the other system survives, so the delete is limited to the system
    // being removed.
    EXPECT_EQ(committed("select count(*) from SH_KOEF_CNT where SH_SYS = " + id[0]), QStringList({"1"}));
}
