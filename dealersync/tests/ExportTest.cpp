/*
 * Writes dealer packages from a test database and reads them back to check their entries, rows and
 * directory lines. The fixture supplies a started transaction, a package path in a temporary
 * directory, and the settings and record filters an exporter works with. A typical test loads
 * settings from a small XML text, calls exportPackage, opens the result with OpenPackage and turns
 * entries into data sets with packetRows. One test carries a package on into a second database,
 * and the last suite needs no database and checks which bytes are refused as a package.
 */
#include "dealersync/DealerExport.h"
#include "dealersync/DealerLevel.h"
#include "dealersync/PackageContents.h"
#include "dealersync/PackageImport.h"
#include "platform/dataset/DbDataSet.h"
#include "platform/dataset/MemDataSet.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/text/Encoding.h"
#include "platform/zip/Archive.h"
#include "testsupport/DbFixture.h"

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

using namespace vh::dealersync;
using vh::db::MemDataSet;

namespace {

// The same text as TToolRegistry::DefaultPackagePassword; a change there does not reach this copy.
const QByteArray Password = "qmelwo47261850374128unxe";

// Takes UTF-8 fragments and gives the Windows-1251 bytes that Load is fed with. Both fragments go
// into a single arg() call, which fills the two places in one pass, so a percent sign with a digit
// inside the first is not taken for a place.
QByteArray settingsXml(const char *tables, const char *dealers = "")
{
    return vh::text::toCp1251(QStringLiteral("<Pack><Tables>%1</Tables><Dealers>%2</Dealers></Pack>")
                                  .arg(QString::fromUtf8(tables), QString::fromUtf8(dealers)));
}

// Gives no bytes when the file cannot be opened, which OpenPackage then refuses, so a package that
// was not written fails the test there.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::unique_ptr<MemDataSet> packetRows(const vh::zip::Archive &package, const QString &entry)
{
    auto rows = std::make_unique<MemDataSet>();
    rows->loadPacketAsIs(package.extract(entry));
    rows->open();
    return rows;
}

// Leaves the cursor behind the last row, so a caller that goes on to read fields has to position
// it again.
QStringList column(MemDataSet &rows, const char *field)
{
    QStringList values;
    for (rows.first(); !rows.eof(); rows.next())
        values << rows.fieldByName(field).asString();
    return values;
}

class ExportTest : public vh::test::DbTest {
protected:
    // The transaction is started here because the tests read dealer pairs and run the exporter on
    // it directly.
    void SetUp() override
    {
        DbTest::SetUp();
        tr.start();
        packagePath = dir.filePath("1_ООО.vhsnc");
    }
    // 1001 is the number expected in the GUID column of exported levels, and "ОС" the prefix
    // expected in the number template.
    TDealer dealer()
    {
        return TDealer{1, QStringLiteral("ООО «Окна-Сервис»"), 1001, QStringLiteral("ОС")};
    }
    // The two lists speak different names: checked holds display names such as "Уровни",
    // notExported holds table names such as S_GUIDS.
    void exportPackage(TDealerExport &exporter, const QStringList &checked, const TExportExtras &extras = {},
                       const QStringList &notExported = {})
    {
        exporter.ExportDealerPackage(packagePath, dealer(), ReadDealerPairs(tr, 21), checked, notExported, extras);
    }

    QTemporaryDir dir;
    QString packagePath;
    TDealerSettings settings;
    // Keyed by table name. The exporter leaves the record choices of a run here, where the tests
    // read them back.
    TFilterRecords filters;
};

// Index 1 is part 2, the one part whose discount counts. The parts without an allowed discount get
// the neutral pair 1 and 0.
TEST_F(ExportTest, DealerPairsComeFromTheAllowedDiscounts)
{
    const std::vector<TPricePair> pairs = ReadDealerPairs(tr, 21);
    ASSERT_EQ(pairs.size(), 9u);
    for (int part = 0; part < 9; ++part) {
        const std::pair<double, double> expected = part == 1 ? std::pair(0.9, 50.0) : std::pair(1.0, 0.0);
        EXPECT_EQ(std::pair(pairs[part].K, pairs[part].B), expected) << "part " << part + 1 << " (7 is not allowed)";
    }
}

TEST_F(ExportTest, PackageHoldsTheTablesInOrderThenTheDirectoryAndTheFilesEncrypted)
{
    // Four tables are configured but three are checked below. COLORS must therefore get a line in
    // tables.str and no entry of its own.
    settings.Load(settingsXml(R"(<Table Name="S_GUIDS" Descr="Уровни"/>
        <Table Name="NUMBER_TEMPLATE_DEALER" Descr="Шаблон номера заказа"/>
        <Table Name="S_CUSTOMERS" Descr="Заказчики"/>
        <Table Name="COLORS" Descr="Цвета"/>)"));
    QFile script(dir.filePath("обновление.sql"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("ALTER TABLE X ADD Y INTEGER;\n");
    // Closed before the export so that the buffered text is on disk when the file is packed.
    script.close();
    TExportExtras extras;
    extras.WithScripts = true;
    // The second file does not exist: it has to be reported through OnMissingFile without stopping
    // the export.
    extras.Scripts = {script.fileName(), dir.filePath("нет.sql")};
    QStringList missing;
    QStringList shown;
    TDealerExport exporter(tr, settings, filters, Password);
    exporter.OnMissingFile = [&](const QString &file) { missing << file; };
    exporter.OnTable = [&](const QString &descr) { shown << descr; };
    exportPackage(exporter, {"Уровни", "Шаблон номера заказа", "Заказчики"}, extras);
    EXPECT_EQ(missing, QStringList({dir.filePath("нет.sql")}));
    EXPECT_EQ(shown, QStringList({"Уровни", "Шаблон номера заказа", "Заказчики"}));

    const QByteArray bytes = readFile(packagePath);
    EXPECT_THROW(vh::zip::Archive(bytes, vh::zip::NameCodePage::Cp866), vh::zip::Error) << "not encrypted";
    const vh::zip::Archive package = OpenPackage(bytes, Password);
    QStringList names;
    for (const vh::zip::EntryInfo &entry : package.entries())
        names << entry.name;
    EXPECT_EQ(names, QStringList({"Уровни", "Шаблон номера заказа", "Заказчики", "tables.str", "обновление.sql"}));
    // The directory lists the configured tables, checked or not, and NUMBER_TEMPLATE_DEALER
    // appears under NUMBER_TEMPLATE, the name the receiving side writes to.
    EXPECT_EQ(package.extract("tables.str"),
              vh::text::toCp1251("Уровни=S_GUIDS\r\nШаблон номера заказа=NUMBER_TEMPLATE\r\nЗаказчики=S_CUSTOMERS\r\n"
                                 "Цвета=COLORS\r\n"));
    EXPECT_EQ(package.extract("обновление.sql"), "ALTER TABLE X ADD Y INTEGER;\n");

    // Row 2 at level 1 is the one added for the dealer. The row beneath it is at level 0, which
    // does not enter the composition, so part 2 keeps the dealer's own 0.9 and 50.
    auto guids = packetRows(package, "Уровни");
    EXPECT_EQ(column(*guids, "ID"), QStringList({"1", "2"}));
    EXPECT_EQ(column(*guids, "LVL"), QStringList({"0", "1"}));
    EXPECT_EQ(column(*guids, "GUID"), QStringList({"1001", "1001"}));
    guids->last();
    const std::vector<TPricePair> level = ReadKoeffPairs(guids->fieldByName("KOEFF").asBytes(), 9);
    EXPECT_EQ(std::pair(level[1].K, level[1].B), std::pair(0.9, 50.0));
    // The leading S is the dealer part after its rewrite, now holding the prefix as fixed text.
    auto templ = packetRows(package, "Шаблон номера заказа");
    EXPECT_EQ(column(*templ, "TYPE"), QStringList({"S", "N", "Y"}));
    EXPECT_EQ(column(*templ, "VALUE").value(0), "ОС");
    EXPECT_EQ(packetRows(package, "Заказчики")->recordCount(), 4);

    const TPackageContents contents = ReadPackageContents(package);
    EXPECT_EQ(contents.TableEntries, QStringList({"Уровни", "Шаблон номера заказа", "Заказчики"}));
    EXPECT_EQ(contents.Scripts, QStringList({"обновление.sql"}));
    // Four directory lines stand against three table entries, since the unchecked table is listed
    // too.
    ASSERT_EQ(contents.Tables.size(), 4);
    EXPECT_EQ(contents.Tables[1].Name, "NUMBER_TEMPLATE");

    // Debian's unzip, written apart from our archive layer, takes the package with the password.
    QProcess unzip;
    // The -p option writes the entry to standard output, so it can be compared byte for byte. The
    // program must be installed: if it cannot start, waitForFinished returns false and the test
    // stops there.
    unzip.start("unzip", {"-P", QString::fromLatin1(Password), "-p", packagePath, "tables.str"});
    ASSERT_TRUE(unzip.waitForFinished(10000));
    EXPECT_EQ(unzip.exitCode(), 0) << unzip.readAllStandardError().toStdString();
    EXPECT_EQ(unzip.readAllStandardOutput(), package.extract("tables.str"));
}

TEST_F(ExportTest, RecordChoicesRestrictTheTableAndTheTablesThatFollowIt)
{
    // The blanks around the column names are deliberate: the chooser must still be given DESCR and
    // ADDR. The second table has no FilterID, and ID is expected in its place. Its FilterTable and
    // FilterField tie it to the customers through the CUSTOMER column.
    settings.Load(settingsXml(R"(<Table Name="S_CUSTOMERS" Descr="Заказчики" FilterDescr=" DESCR , ADDR" FilterID="ID"/>
        <Table Name="S_CUST_SKIDKI" Descr="Скидки" FilterTable="S_CUSTOMERS" FilterField="CUSTOMER" FilterDescr="PART"/>)"));
    // The three discounts belong to customer 21, so choosing 22 alone leaves none of them. An
    // empty choice restricts nothing and exports the same rows as std::nullopt.
    const struct {
        const char *what;
        std::optional<QStringList> customers;
        QStringList customerIds;
        QStringList discountIds;
    } cases[] = {
        {"two chosen", QStringList{"21", "22"}, {"21", "22"}, {"1", "2", "3"}},
        {"one chosen", QStringList{"22"}, {"22"}, {}},
        {"none selected", QStringList{}, {"1", "21", "22", "23"}, {"1", "2", "3"}},
        {"Все", std::nullopt, {"1", "21", "22", "23"}, {"1", "2", "3"}},
    };
    for (const auto &c : cases) {
        // The choice of the previous case would otherwise still be in the map when the next
        // exporter starts.
        filters.clear();
        QStringList asked;
        TDealerExport exporter(tr, settings, filters, Password);
        exporter.OnChooseRecords = [&](const QString &descr, MemDataSet &rows, const QString &idField,
                                       const QStringList &columns) -> std::optional<QStringList> {
            // The row count is part of the record because it shows what was offered: 4 customers,
            // but with customer 22 chosen 0 discounts, so the second table is already narrowed
            // when the question comes.
            asked << descr + ":" + idField + ":" + columns.join('|') + ":" + QString::number(rows.recordCount());
            // Of the discounts, those of the chosen customers are offered; "Все" keeps them.
            return descr == "Заказчики" ? c.customers : std::nullopt;
        };
        exportPackage(exporter, {"Заказчики", "Скидки"});
        const vh::zip::Archive package = OpenPackage(readFile(packagePath), Password);
        auto customers = packetRows(package, "Заказчики");
        auto discounts = packetRows(package, "Скидки");
        EXPECT_EQ(column(*customers, "ID"), c.customerIds) << c.what;
        EXPECT_EQ(column(*discounts, "ID"), c.discountIds) << c.what;
        // A nullopt answer leaves no choice behind, which value() reports as an empty list.
        EXPECT_EQ(filters.value("S_CUSTOMERS"), c.customers.value_or(QStringList())) << c.what;
        EXPECT_EQ(asked.value(0), "Заказчики:ID:DESCR|ADDR:4") << c.what;
        EXPECT_EQ(asked.value(1), "Скидки:ID:PART:" + QString::number(c.discountIds.size())) << c.what;
    }
}

TEST_F(ExportTest, NamesOutsideTheDatabaseAreRefusedByNameAndWriteNothing)
{
    // The names come from the settings and end up in SQL. In the second case the XML reader turns
    // &quot; into a quote, and in the fourth the key column holds an expression; the error must
    // repeat such a name as a whole.
    const struct {
        const char *table;
        const char *needle;
    } cases[] = {
        {R"(<Table Name="NO_SUCH_TABLE" Descr="Нет"/>)", "NO_SUCH_TABLE"},
        {R"(<Table Name="COLORS&quot; where 1=1 --" Descr="Нет"/>)", "COLORS\" where 1=1 --"},
        {R"(<Table Name="S_CUSTOMERS" Descr="Нет" FilterDescr="DESCR, NOPE"/>)", "NOPE"},
        {R"(<Table Name="S_CUSTOMERS" Descr="Нет" FilterDescr="DESCR" FilterID="ID) or (1=1"/>)", "ID) or (1=1"},
    };
    for (const auto &c : cases) {
        settings.Load(settingsXml(c.table));
        filters.insert("COLORS", {"1"});
        TDealerExport exporter(tr, settings, filters, Password);
        // Accepts whatever arguments the exporter passes and answers without a restriction, so the
        // cases with FilterDescr are not held up by the question.
        exporter.OnChooseRecords = [](auto &&...) { return std::optional<QStringList>(); };
        try {
            exportPackage(exporter, {"Нет"});
            // Reached only when the export did not throw; without it a name that went through
            // would pass unnoticed.
            ADD_FAILURE() << c.needle << ": exported";
        } catch (const vh::db::DbError &e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(c.needle))) << e.what();
        }
        // The cases share one path, so a file left by any of them would also show up in those
        // after it.
        EXPECT_FALSE(QFile::exists(packagePath)) << c.needle;
    }
}

TEST_F(ExportTest, ADealerWithoutAnythingToReceiveGetsNoPackage)
{
    settings.Load(settingsXml(R"(<Table Name="S_GUIDS" Descr="Уровни"/><Table Name="COLORS" Descr="Цвета"/>)",
                              R"(<Dealer Name="ООО «Окна-Сервис»"><NotExpTbl Name="S_GUIDS"/><NotExpTbl Name="COLORS"/></Dealer>)"));
    const QStringList excluded = settings.NotExportedTables("ООО «Окна-Сервис»");
    TDealerExport exporter(tr, settings, filters, Password);
    // With both checked tables excluded there is nothing to send. The next check excludes just
    // COLORS, so S_GUIDS remains, and the last shows that the setup alone is enough.
    EXPECT_FALSE(exporter.HasWork({"Уровни", "Цвета"}, excluded, {}));
    EXPECT_TRUE(exporter.HasWork({"Уровни", "Цвета"}, {"COLORS"}, {}));
    TExportExtras extras;
    extras.WithSetup = true;
    EXPECT_TRUE(exporter.HasWork({"Уровни", "Цвета"}, excluded, extras));
    // Excluded tables are left out of a package written all the same, their lines kept.
    exportPackage(exporter, {"Уровни", "Цвета"}, extras, excluded);
    const TPackageContents contents = ReadPackageContents(OpenPackage(readFile(packagePath), Password));
    EXPECT_TRUE(contents.TableEntries.isEmpty());
    EXPECT_EQ(contents.Tables.size(), 2);
}

TEST_F(ExportTest, EveryDemoTableRoundTripsThroughItsPacket)
{
    // The names are trimmed because the system tables pad them with blanks. A null RDB$SYSTEM_FLAG
    // counts as a user table, and a filled RDB$VIEW_BLR marks a view, which is left out.
    vh::db::Statement st(tr, "select trim(RDB$RELATION_NAME) from RDB$RELATIONS "
                             "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$VIEW_BLR is null order by 1");
    st.execute();
    QStringList tables;
    while (st.fetch())
        tables << st.value(0).asString();
    // Keeps the loop below from passing over an empty or nearly empty list; the row count at the
    // end does the same for the rows.
    ASSERT_GT(tables.size(), 50);
    TDealerExport exporter(tr, settings, filters, Password);
    int rowsSeen = 0;
    for (const QString &table : tables) {
        SCOPED_TRACE(table.toStdString());
        // The nine pairs are placeholders, since the comparison is between the rows before and
        // after the packet, not of prices.
        std::unique_ptr<MemDataSet> rows = exporter.ExportTable(table, table, dealer(), std::vector<TPricePair>(9));
        MemDataSet read;
        read.loadPacketAsIs(rows->saveToPacket());
        read.open();
        ASSERT_EQ(read.recordCount(), rows->recordCount());
        ASSERT_EQ(read.fieldCount(), rows->fieldCount());
        // The two cursors have to move together, as field values belong to the current row. The
        // equal counts asserted above let the loop test just one of them for its end.
        for (rows->first(), read.first(); !rows->eof(); rows->next(), read.next(), ++rowsSeen)
            for (int i = 0; i < rows->fieldCount(); ++i)
                ASSERT_EQ(read.field(i).value(), rows->field(i).value()) << rows->field(i).fieldName().toStdString();
    }
    EXPECT_GT(rowsSeen, 100);
}

// Every NUMERIC and DECIMAL value of the demo tables that hold them (and reference no other table)
// travels through a package into a database of the schema alone and arrives to its last decimal.
TEST_F(ExportTest, NumericColumnsArriveExactlyInASecondDatabase)
{
    // A negative RDB$FIELD_SCALE marks a column with decimals. Tables with a foreign key are left
    // out because the rows they refer to would be missing in the second database.
    vh::db::Statement st(tr, "select trim(RF.RDB$RELATION_NAME), trim(RF.RDB$FIELD_NAME) from RDB$RELATION_FIELDS RF "
                             "join RDB$FIELDS F on F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                             "join RDB$RELATIONS R on R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
                             "where F.RDB$FIELD_SCALE < 0 and coalesce(R.RDB$SYSTEM_FLAG, 0) = 0 "
                             "and R.RDB$VIEW_BLR is null and not exists (select 1 from RDB$RELATION_CONSTRAINTS C "
                             "where C.RDB$RELATION_NAME = R.RDB$RELATION_NAME and C.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY') "
                             "order by 1, RF.RDB$FIELD_POSITION");
    st.execute();
    QMap<QString, QStringList> numerics;
    while (st.fetch())
        numerics[st.value(0).asString()] << st.value(1).asString();
    st.close();
    ASSERT_GT(numerics.size(), 20);
    QString tables;
    // Name and Descr are the same text, so one list of keys can serve as checked names, entry
    // names and target tables.
    for (const QString &table : numerics.keys())
        tables += QStringLiteral("<Table Name=\"%1\" Descr=\"%1\"/>").arg(table);
    settings.Load(settingsXml(tables.toUtf8().constData()));
    TDealerExport exporter(tr, settings, filters, Password);
    exportPackage(exporter, numerics.keys());

    vh::db::Database second;
    second.setDatabaseName(vh::test::freshDatabaseCopy(false));
    second.setParams(vh::test::testConnectionParams());
    second.open();
    vh::db::Transaction tr2(second);
    QList<TImportTable> imported;
    // The false asks for the table's rows to be replaced, not merged with those already there.
    for (const QString &table : numerics.keys())
        imported.append({table, table, false});
    TPackageImport(tr2).ImportTables(OpenPackage(readFile(packagePath), Password), imported);

    // The values as the server spells them, which shows every decimal of the column.
    const auto values = [](vh::db::Transaction &t, const QString &table, const QStringList &columns) {
        // Compared as text, so no conversion to double can hide a lost decimal. The coalesce
        // spells NULL out, which keeps it distinct from an empty string.
        QStringList texts;
        for (const QString &c : columns)
            texts << QStringLiteral("coalesce(cast(\"%1\" as varchar(40)), 'NULL')").arg(c);
        // The first call may find the transaction still active, and the commit below ends it, so
        // calls for later tables have to start it again.
        t.startIfNotActive();
        // Place 1 occurs twice, so the rows are sorted by the full list of compared columns and
        // the order in which they were stored does not matter.
        vh::db::Statement q(t, QStringLiteral("select %1 from \"%2\" order by %1").arg(texts.join(','), table));
        q.execute();
        QStringList rows;
        while (q.fetch()) {
            QStringList row;
            for (int i = 0; i < q.columnCount(); ++i)
                row << q.value(i).asString();
            rows << row.join('|');
        }
        t.commit();
        return rows;
    };
    int seen = 0;
    for (auto it = numerics.cbegin(); it != numerics.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        const QStringList sent = values(tr, it.key(), it.value());
        EXPECT_EQ(values(tr2, it.key(), it.value()), sent);
        // Counts decimal points, a measure of how many non-null decimal values were compared.
        // Without the minimum below, tables of NULLs would satisfy the test.
        for (const QString &row : sent)
            seen += static_cast<int>(row.count('.'));
    }
    EXPECT_GT(seen, 500) << "numeric values compared";
}

TEST(PackageContentsTest, AnythingButAPackageWithItsPasswordIsTheWrongFormat)
{
    // Written like a package but lacking tables.str, which OpenPackage requires.
    vh::zip::Archive withoutDirectory(vh::zip::NameCodePage::Cp866, Password);
    withoutDirectory.add("Цвета", "x");
    vh::zip::Archive good(vh::zip::NameCodePage::Cp866, Password);
    good.add("tables.str", "A=B\r\n");
    const QByteArray goodBytes = good.bytes();
    // The byte changed below lies in the entry's data: a 30-byte local header, 10 bytes of name
    // and 12 of password check make 52, so index 53 is the second byte after them.
    QByteArray damaged = goodBytes;
    // Past the local header, its name and the 12 bytes that check the password: a damaged check
    // reads as another password.
    damaged[53] = static_cast<char>(damaged[53] ^ 0x55);
    // A wrong password has its own message, since the user can correct it in the settings; the
    // other cases share this one.
    const char *const format = "Ошибочный формат файла";
    const struct {
        const char *what;
        QByteArray bytes;
        QByteArray password;
        const char *told;
    } cases[] = {
        {"no bytes", QByteArray(), Password, format},
        {"text", "просто текст", Password, format},
        {"no tables.str", withoutDirectory.bytes(), Password, format},
        {"another password", goodBytes, "qmelwo47261850374128unxf",
         "Пакет записан с другим паролем: пароль пакетов в настройках не подходит к нему"},
        {"damaged data", damaged, Password, format},
        {"cut short", goodBytes.left(goodBytes.size() - 10), Password, format},
    };
    for (const auto &c : cases) {
        try {
            OpenPackage(c.bytes, c.password);
            ADD_FAILURE() << c.what << ": opened";
        } catch (const PackageError &e) {
            EXPECT_STREQ(e.what(), c.told) << c.what;
        }
    }
    // Proves that the bytes the cases start from do open, so the refusals come from what each case
    // changed.
    EXPECT_NO_THROW(OpenPackage(goodBytes, Password));
}

} // namespace
