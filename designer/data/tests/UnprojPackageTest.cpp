/*
 * Checks how the archive of an unprojected position is packed and read back. DescrXml builds the
 * description and packs it with the files through BuildFilesZip; ReadUnprojPackage takes the
 * archive apart into a list of files and, through its second parameter, optional settings. The
 * description decides which files come back, in which order and with which base mark, while the
 * archive supplies their bytes. Tests of malformed descriptions bypass DescrXml and store raw
 * bytes under the item name "UnprojDescr".
 */
#include "designer/data/OVBase.h"

#include "designer/data/tests/UnprojDescrXml.h"
#include "platform/zip/Archive.h"

#include <gtest/gtest.h>

using vh::test::DescrXml;

namespace {

// Drops the settings, for tests that look at the files alone.
QList<TUnprojFileItem> read(const QByteArray &archive)
{
    std::optional<TUnprojWinValues> settings;
    return TOVBase::ReadUnprojPackage(archive, settings);
}

QStringList namesOf(const QList<TUnprojFileItem> &items)
{
    QStringList names;
    for (const TUnprojFileItem &item : items)
        names << item.FileName;
    return names;
}

} // namespace

TEST(UnprojPackage, ListedFilesWithoutAnEntryAreSkippedAndTheRestComeInDocumentOrder)
{
    DescrXml xml;
    // The archive below holds its files in another order than this list, so the order of the
    // result shows which of the two decides.
    xml.file("схема.dxf", "y").file("фото.jpg", "Y").file("план.pdf", "Y").file("замер.txt", nullptr);
    // "фото.jpg" is listed but not archived; "прочее.doc" is archived but not listed.
    const QByteArray archive = xml.pack({{"план.pdf", "PDF-1"}, {"прочее.doc", "DOC"}, {"замер.txt", "1200x1400"},
                                         {"схема.dxf", "DXF"}});

    const QList<TUnprojFileItem> items = read(archive);
    // A fatal check, because the items are indexed below and a shorter list would be read out of
    // range.
    ASSERT_EQ(namesOf(items), QStringList({"схема.dxf", "план.pdf", "замер.txt"}));
    EXPECT_EQ(items[0].Data, QByteArray("DXF"));
    EXPECT_EQ(items[0].IsBase, 0) << "only an upper-case Y marks the base drawing";
    EXPECT_EQ(items[1].Data, QByteArray("PDF-1"));
    EXPECT_EQ(items[1].IsBase, 1);
    EXPECT_EQ(items[2].IsBase, 0) << "no IsBase attribute";
    for (const TUnprojFileItem &item : items)
        EXPECT_EQ(item.DesignedPart, 0);
}

TEST(UnprojPackage, WinValuesTakeTheirAttributesAndZeroOrEmptyForMissingOrNonNumericOnes)
{
    DescrXml xml;
    // Sides and AllKras are absent and IdClr holds words, so the checks below meet the fallbacks:
    // 0 for a number, an empty string for text. The quotes and the ampersand in DescrProfSys must
    // survive being escaped in the XML.
    xml.values = {{"IdProfSys", "12"},     {"IdFurSys", "7"},        {"PrmKras", "3"},
                  {"WnkColor", "Золотой дуб"}, {"IdClr", "ничего"},     {"IdShtp", "41"},
                  {"IdShtpStyle", "2"},    {"IdShtpRes", "44"},      {"IdSubFur", "-1"},
                  {"DescrProfSys", "Система \"Альфа\" & Ко"},        {"DecsrClr", "Белый"},
                  {"DescrShtpStyle", "Фигурный"}, {"DescrFurSys", "Поворотно-откидная"},
                  {"IdClr2", "9"},         {"IdClrDop", "10"},       {"Mat", "2"},
                  {"ColDopWOTL", "11"},    {"ColDopWOTLRal", "9016"}, {"ColDopWOTLZagl", "13"},
                  {"ColDopUplt", "14"}};
    std::optional<TUnprojWinValues> settings;
    // With no file listed or archived, the description is the only entry, and the settings are
    // still read from it.
    EXPECT_TRUE(TOVBase::ReadUnprojPackage(xml.pack({}), settings).isEmpty());
    ASSERT_TRUE(settings);
    const TUnprojWinValues &v = *settings;
    EXPECT_EQ(v.IdProfSys, 12);
    EXPECT_EQ(v.IdFurSys, 7);
    EXPECT_EQ(v.PrmKras, 3);
    EXPECT_EQ(v.IdClr, 0) << "not a number";
    EXPECT_EQ(v.IdShtp, 41);
    EXPECT_EQ(v.IdShtpStyle, 2);
    EXPECT_EQ(v.IdShtpRes, 44);
    EXPECT_EQ(v.IdSubFur, -1);
    EXPECT_EQ(v.IdClr2, 9);
    EXPECT_EQ(v.Sides, 0) << "missing";
    EXPECT_EQ(v.IdClrDop, 10);
    EXPECT_EQ(v.Mat, 2);
    EXPECT_EQ(v.ColDopWOTL, 11);
    EXPECT_EQ(v.ColDopWOTLRal, 9016);
    EXPECT_EQ(v.ColDopWOTLZagl, 13);
    EXPECT_EQ(v.ColDopUplt, 14);
    EXPECT_EQ(v.AllKras, QString()) << "missing";
    EXPECT_EQ(v.WnkColor, "Золотой дуб");
    EXPECT_EQ(v.DescrProfSys, "Система \"Альфа\" & Ко");
    EXPECT_EQ(v.DecsrClr, "Белый");
    EXPECT_EQ(v.DescrShtpStyle, "Фигурный");
    EXPECT_EQ(v.DescrFurSys, "Поворотно-откидная");
}

TEST(UnprojPackage, MissingPartsOfTheDescriptionGiveNoFilesOrNoSettings)
{
    struct Case {
        const char *what;
        bool files, values;
    };
    for (const Case &c : {Case{"without WinValues", true, false}, Case{"without Files", false, true},
                          Case{"root alone", false, false}}) {
        DescrXml xml;
        xml.withFiles = c.files;
        xml.withValues = c.values;
        xml.file("план.pdf", "Y");
        // Holds a value before the call, so an empty optional afterwards proves that the call
        // reset it.
        std::optional<TUnprojWinValues> settings = TUnprojWinValues{};
        // The archive contains "план.pdf" in each case; without "Files" in the description it is
        // not returned.
        const QList<TUnprojFileItem> items = TOVBase::ReadUnprojPackage(xml.pack({{"план.pdf", "PDF"}}), settings);
        EXPECT_EQ(items.size(), c.files ? 1 : 0) << c.what;
        EXPECT_EQ(settings.has_value(), c.values) << c.what;
    }

    // Not XML at all: no root, so neither.
    TUnprojFileItem descr{0, "UnprojDescr", "no xml here", 0};
    std::optional<TUnprojWinValues> settings = TUnprojWinValues{};
    EXPECT_TRUE(TOVBase::ReadUnprojPackage(TOVBase::BuildFilesZip({descr}), settings).isEmpty());
    EXPECT_FALSE(settings);
}

TEST(UnprojPackage, AnArchiveWithoutTheDescriptionFails)
{
    TUnprojFileItem file{1, "план.pdf", "PDF", 0};
    // The archive itself is valid and holds a file, yet reading throws rather than returning an
    // empty list.
    EXPECT_THROW(read(TOVBase::BuildFilesZip({file})), vh::zip::Error);
}

TEST(UnprojPackage, OversizedOrDeeplyNestedDescriptionsAreRefusedBeforeParsing)
{
    // TinyXML parses nested elements recursively, so nesting this deep could exhaust the stack if
    // it reached the parser.
    const QByteArray deep = QByteArray("<a>").repeated(100000) + QByteArray("</a>").repeated(100000);
    const QByteArray fileList = "<Varnholt.UnProjDescr><Files><File FileName=\"plan.pdf\"/></Files>";
    struct Case {
        const char *what;
        QByteArray descr;
        bool refused;
    };
    // The root counts as a level: with 63 elements inside it the depth is 64, which is still read,
    // while 65 is refused. In the last case the blanks alone fill 1 MiB and the markup takes it
    // over the limit; they sit in a comment, so the size is tested without any depth.
    const Case cases[] = {
        {"100 000 nested elements", deep, true},
        {"65 nested elements", QByteArray("<a>").repeated(65), true},
        {"64 nested elements", fileList + QByteArray("<a>").repeated(63) + QByteArray("</a>").repeated(63)
                                   + "</Varnholt.UnProjDescr>", false},
        {"over 1 MiB", fileList + "<!--" + QByteArray(1024 * 1024, ' ') + "--></Varnholt.UnProjDescr>", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const TUnprojFileItem file{0, "plan.pdf", "PDF", 0};
        const TUnprojFileItem descr{0, "UnprojDescr", c.descr, 0};
        std::optional<TUnprojWinValues> settings = TUnprojWinValues{};
        try {
            const QList<TUnprojFileItem> items =
                TOVBase::ReadUnprojPackage(TOVBase::BuildFilesZip({file, descr}), settings);
            // Reached only if nothing was thrown, so a case that should be refused fails here.
            EXPECT_FALSE(c.refused) << "read";
            EXPECT_EQ(namesOf(items), QStringList({"plan.pdf"}));
        } catch (const vh::zip::Error &e) {
            EXPECT_TRUE(c.refused) << e.what();
            EXPECT_NE(std::string(e.what()).find("Damaged package"), std::string::npos) << e.what();
            EXPECT_FALSE(settings) << "the settings are left reset";
        }
    }
}

TEST(UnprojPackage, StoredNamesNeverLeadOutOfAFolder)
{
    struct Case {
        const char *stored;
        const char *expected; // nullptr: the file is left out
    };
    // Both kinds of slash separate folders, and only the part after the last one is kept:
    // "C:\Windows\win.ini" becomes "win.ini". Where that part is empty, as in "dir/", or is "..",
    // no item is returned.
    const Case cases[] = {{"../../.bashrc", ".bashrc"},
                          {"/etc/cron.d/job", "job"},
                          {"C:\\Windows\\win.ini", "win.ini"},
                          {"..\\план.pdf", "план.pdf"},
                          {"..", nullptr},
                          {"dir/", nullptr}};
    for (const Case &c : cases) {
        DescrXml xml;
        // The same string is listed in the description and given to the archive, so the two agree
        // and only the returned name differs.
        xml.file(c.stored, "N");
        const QList<TUnprojFileItem> items = read(xml.pack({{c.stored, "data"}}));
        if (!c.expected) {
            EXPECT_TRUE(items.isEmpty()) << c.stored;
            // There is no item to look at, so the indexed checks below must be skipped.
            continue;
        }
        ASSERT_EQ(items.size(), 1) << c.stored;
        EXPECT_EQ(items[0].FileName, QString::fromUtf8(c.expected)) << c.stored;
        EXPECT_EQ(items[0].Data, QByteArray("data")) << c.stored;
    }
}

TEST(UnprojPackage, ArchiveHoldsOneFastDeflatedEntryPerFileInOrder)
{
    // A run of 4000 equal bytes shrinks under deflate at any compressing level, so a compressed
    // size below 4000 shows that the entry was not merely stored.
    const QByteArray text(4000, 'a');
    const QList<TUnprojFileItem> items{{1, "план.pdf", text, 0}, {0, "фото.jpg", "JPG", 0},
                                       {0, "UnprojDescr", "<x/>", 0}};
    // The Cyrillic names compare equal only when they are decoded with the code page they were
    // written in.
    vh::zip::Archive archive(TOVBase::BuildFilesZip(items), vh::zip::NameCodePage::Cp1251);
    const QList<vh::zip::EntryInfo> entries = archive.entries();
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].name, "план.pdf");
    EXPECT_EQ(entries[1].name, "фото.jpg");
    EXPECT_EQ(entries[2].name, "UnprojDescr");
    EXPECT_EQ(entries[0].size, text.size());
    EXPECT_LT(entries[0].compressedSize, text.size());
    EXPECT_EQ(archive.extract(0), text);

    // No items give an empty byte array, not a zip without entries, which would still have its end
    // record.
    EXPECT_TRUE(TOVBase::BuildFilesZip({}).isEmpty());
}

TEST(UnprojPackage, TwoFilesOfOneNameAreSavedAndBothReadAsTheFirst)
{
    DescrXml xml;
    xml.file("замер.txt", "N").file("замер.txt", "N");
    QByteArray archive;
    // A repeated name must not make saving fail; the second file gets no entry of its own.
    ASSERT_NO_THROW(archive = xml.pack({{"замер.txt", "first"}, {"замер.txt", "second"}}));
    EXPECT_EQ(vh::zip::Archive(archive, vh::zip::NameCodePage::Cp1251).count(), 2) << "one file and the description";

    // The description still lists the name twice, so two items come back, both filled from the
    // single entry that holds the first file's bytes.
    const QList<TUnprojFileItem> items = read(archive);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].Data, QByteArray("first"));
    EXPECT_EQ(items[1].Data, QByteArray("first"));
}
