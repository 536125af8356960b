// The hand colour and price view of additional items over the demo catalogue.
#include "designer/ui/dialogs/ItemColourPriceFrm.h"

#include "designer/data/OVBaseCaches.h"
#include "designer/data/ColorDM.h"
#include "designer/hardware/tests/FurDMFixture.h"
#include "platform/ui/DataSetModel.h"

#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

using vh::db::FieldType;

constexpr int32_t WhiteProfile = 7001; // "Отлив тест" in white
constexpr int32_t OakProfile = 7002;   // the same in golden oak
// Both texts have to match the catalogue's names for colours 1 and 2, because the form finds a
// profile by the colour text of the row.
const QString White = QStringLiteral("Белый");
const QString Oak = QStringLiteral("Золотой дуб/белый");

// Sets up the form over Items, which plays the caller's data. The form edits its own copy, AddInf,
// so the tests look at AddInf for the effect of an edit and at Items for what OK hands back.
class SpecFrmTest : public vh::test::FurDMFixture {
protected:
    void SetUp() override
    {
        FurDMFixture::SetUp();
        QStringList rows;
        // The two profiles share a description and differ in colour, so description and colour
        // together pick one of them.
        for (const auto &[id, color] : {std::pair{WhiteProfile, 1}, std::pair{OakProfile, 2}})
            rows << QString("INSERT INTO PROFILE (ID, GABAR, DESCR, COLOR_ID, SYS, COST_GROUP, UNITS, PURP, UN_USE) "
                            "VALUES (%1, 1, 'Отлив тест', %2, 1, 1, 1000, 'PROF', 0)")
                        .arg(id)
                        .arg(color);
        prepare(rows);
        createFurDM();
        colorDM = std::make_unique<TColorDM>();
        colorDM->BindReferenceData(*base);
        base->SetDataModules({furDM.get(), colorDM.get()});
        const TFurBinding binding{base.get(), colorDM.get()};
        furDM->BindReferenceData(&binding);
        // The profile description is read through the program's reference caches.
        profHash = NewProfHash();
        // The program reads the caches through these plain pointers while the fixture owns the
        // objects, so TearDown has to clear them.
        ProfHash = profHash.get();
        colorHash = NewColorHash();
        ColorHash = colorHash.get();
        // The caller's item data: ten rows numbered 1 to 10, white profile, settled colours.
        const std::pair<const char *, FieldType> fields[] = {
            {"ID", FieldType::Integer},         {"POS", FieldType::Integer},       {"PURP", FieldType::VarChar},
            {"CNT", FieldType::Integer},        {"COST_ZCUP", FieldType::Double},  {"COST_PROD", FieldType::Double},
            {"DESCR", FieldType::VarChar},      {"COLOR", FieldType::VarChar},     {"USE", FieldType::Boolean},
            {"KRAS", FieldType::VarChar},       {"KRS_POSIB", FieldType::Integer}, {"IRON_ID", FieldType::Integer},
            {"KRS_CHECK", FieldType::SmallInt}, {"NUM_ELEM", FieldType::Integer},  {"HAND_PRICE", FieldType::Boolean},
            {"HAND_ID", FieldType::Boolean}};
        for (const auto &[name, type] : fields)
            Items.addFieldDef(QLatin1String(name), type, type == FieldType::VarChar ? 256 : 0);
        Items.createDataSet();
        // The rows differ only in NUM_ELEM and price: row 7 costs 107. NUM_ELEM is what the tests
        // select and locate by.
        for (int n = 1; n <= 10; ++n) {
            Items.append();
            Set(Items, "ID", WhiteProfile);
            Set(Items, "POS", 1);
            Set(Items, "CNT", 2);
            Items.fieldByName(QStringLiteral("COST_PROD")).setAsFloat(100 + n);
            Items.fieldByName(QStringLiteral("DESCR")).setAsString(QStringLiteral("Отлив тест"));
            Items.fieldByName(QStringLiteral("COLOR")).setAsString(White);
            // Starts at 1 so that a test can see the handler drop it to 0.
            Set(Items, "KRS_CHECK", 1);
            Set(Items, "NUM_ELEM", n);
            Items.fieldByName(QStringLiteral("HAND_PRICE")).setAsBoolean(false);
            Items.fieldByName(QStringLiteral("HAND_ID")).setAsBoolean(false);
            Items.post();
        }
        Form = std::make_unique<TSpecFrm>(Items, *base);
    }
    void TearDown() override
    {
        // The form goes first, while the database and colour data it was built over still exist.
        Form.reset();
        ProfHash = nullptr;
        ColorHash = nullptr;
        colorDM.reset();
        FurDMFixture::TearDown();
    }
    static void Set(vh::db::DataSet &rows, const char *name, int value)
    {
        rows.fieldByName(QLatin1String(name)).setAsInteger(value);
    }
    // Reads the current record, so the caller must first move the dataset to the row it means.
    static QVariant Get(vh::db::DataSet &rows, const char *name)
    {
        return rows.fieldByName(QLatin1String(name)).value().toVariant();
    }
    // Types the value into the grid cell of the shown row, as the user does, and posts the row.
    void Type(int row, const char *caption, const QVariant &value)
    {
        auto *model = static_cast<vh::ui::DataSetModel *>(Form->cxGrid1->model());
        // The column is looked up by its caption, so the tests do not depend on the order of
        // columns.
        for (int c = 0; c < model->columnCount(); ++c)
            if (model->headerData(c, Qt::Horizontal).toString() == QString::fromUtf8(caption)) {
                QString failure;
                QObject::connect(model, &vh::ui::DataSetModel::editFailed, [&failure](const QString &m) { failure = m; });
                ASSERT_TRUE(model->setData(model->index(row, c), value)) << caption;
                // Submitting posts the row, and that runs the form's AfterPost handler, the code
                // under test.
                ASSERT_TRUE(model->submit()) << qPrintable(failure);
                return;
            }
        // FAIL and the ASSERTs above leave this helper alone; the calling test carries on after
        // them.
        FAIL() << caption;
    }

    std::unique_ptr<TColorDM> colorDM;
    std::unique_ptr<TProfHash> profHash;
    std::unique_ptr<TColorHash> colorHash;
    vh::db::MemDataSet Items;
    std::unique_ptr<TSpecFrm> Form;
};

} // namespace

TEST_F(SpecFrmTest, ShowsTheNamedElementsOnly)
{
    Form->SetElements({7});
    EXPECT_EQ(Form->AddInf.filter(), QStringLiteral("NUM_ELEM = 7"));
    ASSERT_EQ(Form->AddInf.recordCount(), 1);
    EXPECT_EQ(Get(Form->AddInf, "NUM_ELEM").toInt(), 7);

    // A second call replaces the filter instead of narrowing it: rows 3 and 9 come back although 7
    // alone was shown before.
    Form->SetElements({3, 7, 9});
    EXPECT_EQ(Form->AddInf.filter(), QStringLiteral("NUM_ELEM = 3 or NUM_ELEM = 7 or NUM_ELEM = 9"));
    EXPECT_EQ(Form->AddInf.recordCount(), 3);
    EXPECT_EQ(Form->cxGrid1->model()->rowCount(), 3);
    EXPECT_EQ(Items.recordCount(), 10) << "the caller's data is copied, not moved";
}

// Each case edits one of rows 3, 7 and 9 through the grid; the handler re-arms after each, so the
// cases run one after another on one view.
TEST_F(SpecFrmTest, PostedRowIsMarkedByWhatTheUserChanged)
{
    // A typed colour sets HAND_ID and leaves the profile id alone. A typed price makes the handler
    // look for the profile in the row's colour: Oak gives 7002 and sets HAND_PRICE, while "Синий"
    // has none, so the id stays 7001, both marks stay off and KRS_CHECK falls to 0.
    struct Case {
        const char *name;
        int row;
        QString colorBefore; // the row's colour text before the edit (set without the handler)
        QString colorTyped;  // empty: the colour is not typed
        double priceTyped;   // 0: the price is not typed
        int32_t id;
        bool handId, handPrice;
        int krsCheck;
    } cases[] = {
        {"colour only", 0, White, Oak, 0, WhiteProfile, true, false, 1},
        {"price with a profile in the row's colour", 1, Oak, QString(), 250, OakProfile, false, true, 1},
        {"price without such a profile", 2, QStringLiteral("Синий"), QString(), 260, WhiteProfile, false, false, 0},
    };
    // Elements 3, 7 and 9 become grid rows 0, 1 and 2, which are records 1, 2 and 3.
    Form->SetElements({3, 7, 9});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Form->AddInf.setRecNo(c.row + 1);
        // The handler is taken off while the starting colour is written; otherwise this post would
        // count as the user's own change.
        Form->AddInf.afterPost = nullptr;
        Form->AddInf.edit();
        Form->AddInf.fieldByName(QStringLiteral("COLOR")).setAsString(c.colorBefore);
        Form->AddInf.post();
        // Put back only after the post above, so that the next post is the one judged.
        Form->AddInf.afterPost = [this](vh::db::DataSet &rows) { Form->AddInfAfterPost(rows); };
        if (!c.colorTyped.isEmpty())
            Type(c.row, "Цвет", c.colorTyped);
        if (c.priceTyped != 0)
            Type(c.row, "Цена", c.priceTyped);
        // Selects the record again, because the checks below read whichever record is current.
        Form->AddInf.setRecNo(c.row + 1);
        EXPECT_EQ(Get(Form->AddInf, "ID").toInt(), c.id);
        EXPECT_EQ(Get(Form->AddInf, "HAND_ID").toBool(), c.handId);
        EXPECT_EQ(Get(Form->AddInf, "HAND_PRICE").toBool(), c.handPrice);
        EXPECT_EQ(Get(Form->AddInf, "KRS_CHECK").toInt(), c.krsCheck);
    }
}

TEST_F(SpecFrmTest, RepostingUnchangedValuesClearsTheColourCheck)
{
    Form->SetElements({4, 5});
    Form->AddInf.first();
    // A post with no field changed still runs the handler. It finds neither a new colour nor a new
    // price, so the check goes from 1 to 0 and no mark is set.
    Form->AddInf.edit();
    Form->AddInf.post();
    EXPECT_EQ(Get(Form->AddInf, "KRS_CHECK").toInt(), 0);
    EXPECT_FALSE(Get(Form->AddInf, "HAND_ID").toBool());
    // A row already marked by hand keeps its check.
    Form->AddInf.next();
    // HAND_ID is written without the handler, so the row looks marked beforehand; the second post,
    // with the handler back, is the one tested.
    Form->AddInf.afterPost = nullptr;
    Form->AddInf.edit();
    Form->AddInf.fieldByName(QStringLiteral("HAND_ID")).setAsBoolean(true);
    Form->AddInf.post();
    Form->AddInf.afterPost = [this](vh::db::DataSet &rows) { Form->AddInfAfterPost(rows); };
    Form->AddInf.edit();
    Form->AddInf.post();
    EXPECT_EQ(Get(Form->AddInf, "KRS_CHECK").toInt(), 1);
}

TEST_F(SpecFrmTest, OkCopiesEveryRowBackAndCancelNothing)
{
    Form->SetElements({2});
    Type(0, "Цвет", Oak);
    Form->btNo->click();
    EXPECT_EQ(Form->result(), vh::ui::mrCancel);
    // Cancel must leave the caller's row white although the form's copy already holds the typed
    // colour.
    ASSERT_TRUE(Items.locate(QStringLiteral("NUM_ELEM"), vh::db::Value(2)));
    EXPECT_EQ(Get(Items, "COLOR").toString(), White);

    // The same form is used again: Cancel did not discard its copy, so OK now hands back the
    // colour typed before.
    Form->btYes->click();
    EXPECT_EQ(Form->result(), vh::ui::mrOk);
    // With the filter still on, just the one shown row would be reached; it is lifted so that all
    // ten are copied.
    EXPECT_FALSE(Form->AddInf.filtered());
    // Still ten, so the rows were replaced and not added to the old ones.
    EXPECT_EQ(Items.recordCount(), 10);
    ASSERT_TRUE(Items.locate(QStringLiteral("NUM_ELEM"), vh::db::Value(2)));
    EXPECT_EQ(Get(Items, "COLOR").toString(), Oak);
    EXPECT_TRUE(Get(Items, "HAND_ID").toBool());
    // Element 3 was outside the filter and unedited, so it has to come back unchanged.
    ASSERT_TRUE(Items.locate(QStringLiteral("NUM_ELEM"), vh::db::Value(3)));
    EXPECT_EQ(Get(Items, "COLOR").toString(), White);
}
