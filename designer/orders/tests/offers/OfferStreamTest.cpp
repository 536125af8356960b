#include "designer/model/stream/DesignStreamWriter.h"
#include "designer/orders/money/PackedPercent.h"
#include "designer/orders/offers/OfferStream.h"
#include "platform/binary/BinaryIO.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using vh::bin::BinaryWriter;

QByteArray le32(int32_t v) { return QByteArray(reinterpret_cast<const char *>(&v), 4); }
QByteArray leDouble(double v) { return QByteArray(reinterpret_cast<const char *>(&v), 8); }
QByteArray leFloat(float v) { return QByteArray(reinterpret_cast<const char *>(&v), 4); }
QByteArray fixedField(const QByteArray &s, int size) { return s + QByteArray(size - s.size(), '\0'); }
QByteArray sizedText(const QByteArray &s) { return le32(int32_t(s.size())) + s; }

QByteArray emptyFrameRecord()
{
    BinaryWriter out;
    WriteEmptySvFrame(out);
    return out.take();
}

// A frame with two bars, told apart from another by its scale and profile system.
TSaveFrame barFrame(double scale, int32_t profSys)
{
    TSaveFrame f;
    f.Imposts.resize(2);
    f.Imposts[0].NbB = f.Imposts[0].NbE = f.Imposts[1].NbB = f.Imposts[1].NbE = -1;
    f.Imposts[1].ProfId = profSys + 1;
    f.Scale = scale;
    f.ProfSys = profSys;
    f.ParentPlane = -1;
    return f;
}

// The offer of the golden bytes: one position without a construction, two items and a net.
TOfferStream smallOffer()
{
    TOfferStream o;
    o.OfferRef = -1;
    o.Address = QStringLiteral("Адрес");
    o.Phone = QStringLiteral("12");
    o.Contact = QStringLiteral("Петров");
    o.Number = QStringLiteral("7");
    o.ItemTotal = 2;
    o.DealerId = 5;
    o.UserId = 3;
    o.MarkupCode = PackPercent(PercentForm::ModeByte, 7.5, true);
    o.DiscountCode = PackPercent(PercentForm::Plain, 2, false);
    o.OrderTotal = 150.5;
    o.ItemsTotal = 50.5;
    o.CalcDate = 46000;
    o.Positions = {{.ItemCount = 2, .Number = 1, .Frames = {}, .Price = 100, .Marking = QStringLiteral("М1")}};
    o.Items = {{0, 1, 900, 10, 20, "KONS", "", false, {}, {}}, {1, 2, 901, 0, 0, "OTLV", "", false, {}, {}}};
    o.Nets = {{1, 1, 2, 14, 600, 1400, "MSKP", "", false}};
    return o;
}

// Every section filled; F and the frames of the positions as asked.
TOfferStream fullOffer(int32_t fullInfo)
{
    TOfferStream o = smallOffer();
    o.Chain = le32(11) + le32(12);
    o.Positions = {
        {.ItemCount = 3, .Number = 1, .Frames = {barFrame(1.5, 7), barFrame(2.5, 8), barFrame(3.5, 9)}, .Price = 10,
         .Marking = "a"},
        {.ItemCount = 1, .Number = 4, .Frames = {barFrame(0.5, 2)}, .Price = 20, .Marking = ""},
        {.ItemCount = 1, .Number = 5, .Frames = {}, .Price = 0, .Marking = "c"},
    };
    o.Notes = {QStringLiteral("первая"), "2", "", QStringLiteral("этап")};
    o.ReadyDate = 46010.25;
    o.ReadyTimeId = 3;
    o.DeliveryTime = QStringLiteral("утро");
    o.Montage = le32(4) + le32(2) + sizedText("pos") + sizedText("") + sizedText("operations");
    o.OwnCar = 1;
    o.RegionId = 8;
    o.Charge = 9;
    o.Floor = 10;
    o.Discharge = 11;
    o.FullInfo = fullInfo;
    if (fullInfo) {
        o.White = 1;
        o.PriceBlock = QByteArray(TOfferStream::PriceBlockSize, '\x5a');
        o.WorkshopId = 44;
    }
    o.Exchange = 1;
    o.PlugInData = le32(1) + sizedText("module") + sizedText("data");
    o.Unprojected = {{4, "PK-archive"}, {5, ""}};
    o.Files = "files archive";
    return o;
}

// The bytes before the optional sections of smallOffer, spelled out field by field.
QByteArray smallOfferMandatoryBytes()
{
    QByteArray b = "KSPF" + le32(1) + le32(-1) + leDouble(0);
    b += fixedField("\xc0\xe4\xf0\xe5\xf1", 256) + fixedField("12", 100) + fixedField("\xcf\xe5\xf2\xf0\xee\xe2", 100) + fixedField("7", 20);
    b += le32(0); // no chain
    b += le32(2) + le32(5) + le32(3) + le32(7 | 50 << 8) + le32(2) + le32(1);
    b += leDouble(150.5) + leFloat(100) + leDouble(50.5) + leDouble(46000);
    b += le32(10) + le32(1) + le32(2) + le32(1) + emptyFrameRecord();
    b += sizedText("\xcc\x31");
    b += le32(2);
    for (const auto &[head, purp] : {std::pair{std::array{0, 1, 900, 10, 20}, "KONS"}, {{1, 2, 901, 0, 0}, "OTLV"}}) {
        for (int32_t v : head)
            b += le32(v);
        b += fixedField(purp, 5) + fixedField("", 31) + '\0' + QByteArray(48, '\0') + le32(0);
    }
    b += le32(1) + le32(1) + le32(1) + le32(2) + le32(14) + le32(600) + le32(1400) + fixedField("MSKP", 5) + fixedField("", 31) + '\0';
    return b;
}

TOfferStream readBack(const QByteArray &bytes)
{
    TOfferStream o;
    EXPECT_EQ(ReadOfferStream(bytes, o), TOfferRead::Read);
    return o;
}

} // namespace

// A small offer with F = 0, byte for byte, its optional sections at their empty values.
TEST(OfferStream, SmallOfferGoldenBytes)
{
    QByteArray expected = smallOfferMandatoryBytes();
    expected += sizedText("") + sizedText("") + sizedText("") + sizedText("");
    expected += leDouble(0) + QByteArray(2, '\0') + sizedText("");
    expected += le32(-1);                                   // no installation provider
    expected += '\0' + le32(0) + le32(0) + le32(0) + le32(0);  // delivery conditions
    expected += le32(0) + le32(0) + le32(-1) + le32(0);        // F, exchange, price period, no module
    expected += "unproj_begunproj_end";
    EXPECT_EQ(WriteOfferStream(smallOffer()), expected);
}

// Written and read back with F = 0 and F = 1: every field, the frames of a three-frame position
// among single-frame and empty ones, the installation, module, unprojected and files blocks.
TEST(OfferStream, RoundTrips)
{
    for (int32_t fullInfo : {0, 1}) {
        SCOPED_TRACE(fullInfo);
        const TOfferStream offer = fullOffer(fullInfo);
        const QByteArray bytes = WriteOfferStream(offer);
        const TOfferStream back = readBack(bytes);
        EXPECT_EQ(WriteOfferStream(back), bytes);
        EXPECT_EQ(back.Present, (1u << int(TOfferSection::Count)) - 1) << "every optional section read";
        ASSERT_EQ(back.Positions.size(), 3);
        EXPECT_EQ(back.Positions[0].Frames.size(), 3u);
        EXPECT_EQ(back.Positions[0].Frames[2].Scale, 3.5);
        EXPECT_EQ(back.Positions[0].Frames[1].Imposts[1].ProfId, 9);
        EXPECT_EQ(back.Positions[1].Number, 4);
        EXPECT_EQ(back.Positions[1].Frames.size(), 1u);
        EXPECT_TRUE(back.Positions[2].Frames.empty()) << "a position without frames comes back empty";
        EXPECT_EQ(back.Positions[2].Marking, "c");
        EXPECT_EQ(back.Chain, offer.Chain);
        EXPECT_EQ(back.Notes, offer.Notes);
        EXPECT_EQ(back.DeliveryTime, offer.DeliveryTime);
        EXPECT_EQ(back.Montage, offer.Montage);
        EXPECT_EQ(back.PlugInData, offer.PlugInData);
        EXPECT_EQ(back.Unprojected, offer.Unprojected);
        EXPECT_EQ(back.Files, offer.Files);
        EXPECT_EQ(back.PriceBlock, offer.PriceBlock);
        EXPECT_EQ(back.WorkshopId, fullInfo ? 44 : 0);
        EXPECT_EQ(back.Items, offer.Items);
        EXPECT_EQ(back.Nets, offer.Nets);
    }
}

// Counted texts end at their first zero byte, and what follows it is not written back; a module
// entry without a name carries no data, whatever its data length: the sections after it read.
TEST(OfferStream, TextsEndAtTheirZeroAndUnnamedModulesCarryNoData)
{
    TOfferStream offer = fullOffer(0);
    const QString junk = QChar(0) + QStringLiteral("старое");
    offer.Positions[0].Marking = "a" + junk;
    offer.Notes[1] = "2" + junk;
    offer.DeliveryTime = QStringLiteral("утро") + junk;
    offer.PlugInData = le32(2) + le32(0) + le32(7) + sizedText("module") + sizedText("data");
    const TOfferStream back = readBack(WriteOfferStream(offer));
    EXPECT_EQ(back.Positions[0].Marking, "a");
    EXPECT_EQ(back.Notes[1], "2");
    EXPECT_EQ(back.DeliveryTime, QStringLiteral("утро"));
    EXPECT_EQ(back.PlugInData, offer.PlugInData);
    EXPECT_EQ(back.Unprojected, fullOffer(0).Unprojected);
    EXPECT_EQ(back.Files, fullOffer(0).Files);
    EXPECT_FALSE(WriteOfferStream(back).contains("\xf1\xf2\xe0\xf0\xee\xe5")) << "the text after the zero is gone";
}

// A stream cut anywhere before the end of its items is damaged and leaves the target as it was;
// one that ends right after them opens with every optional section at its default.
TEST(OfferStream, CutStreams)
{
    const QByteArray mandatory = smallOfferMandatoryBytes();
    const QByteArray whole = WriteOfferStream(fullOffer(1));
    ASSERT_TRUE(whole.startsWith(mandatory.left(496)));
    TOfferStream target;
    target.Number = "kept";
    for (int size = 4; size < mandatory.size(); ++size) {
        SCOPED_TRACE(size);
        ASSERT_EQ(ReadOfferStream(mandatory.left(size), target), TOfferRead::Damaged);
        ASSERT_EQ(target.Number, "kept");
    }

    const TOfferStream shortOne = readBack(mandatory);
    EXPECT_EQ(shortOne.Present, 0u);
    EXPECT_EQ(shortOne.Notes, (std::array<QString, 4>{}));
    EXPECT_EQ(shortOne.ReadyDate, 0.0);
    EXPECT_TRUE(shortOne.Montage.isEmpty());
    EXPECT_TRUE(shortOne.PlugInData.isEmpty());
    EXPECT_EQ(shortOne.PricePeriodId, -1);
    EXPECT_EQ(shortOne.Positions.size(), 1);

    // Inside an optional section, or with a count that runs past the end, the stream is damaged too.
    QByteArray bigFiles = WriteOfferStream(fullOffer(0));
    bigFiles.chop(int(fullOffer(0).Files.size()) + 4);
    const QByteArray noFiles = bigFiles;
    bigFiles += le32(1000) + "abc";
    struct Case {
        const char *name;
        QByteArray bytes;
        TOfferRead result;
    } cases[] = {
        {"inside the notes", mandatory + le32(5) + "ab", TOfferRead::Damaged},
        {"a files count beyond the end", bigFiles, TOfferRead::Damaged},
        {"without the files", noFiles, TOfferRead::Read},
        {"one byte short of the whole", whole.left(whole.size() - 1), TOfferRead::Damaged},
        {"another magic", "XSPF" + whole.mid(4), TOfferRead::NotAnOffer},
        {"shorter than a magic", "KSP", TOfferRead::NotAnOffer},
        {"a chain length beyond the end", whole.left(496) + le32(0x7fffffff) + whole.mid(500), TOfferRead::Damaged},
        {"a negative chain length", whole.left(496) + le32(-4) + whole.mid(500), TOfferRead::Damaged},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TOfferStream o;
        o.Number = "kept";
        EXPECT_EQ(ReadOfferStream(c.bytes, o), c.result);
        if (c.result != TOfferRead::Read) {
            EXPECT_EQ(o.Number, "kept");
        }
    }
}

// The position count and the position list must agree: a list of more numbers than positions,
// or a position count the stream cannot hold, is damaged.
TEST(OfferStream, PositionCountAgreesWithTheList)
{
    TOfferStream two = smallOffer();
    two.Positions.append({.ItemCount = 1, .Number = 2, .Frames = {}, .Price = 1, .Marking = ""});
    QByteArray bytes = WriteOfferStream(two);
    const int countAt = 500 + 5 * 4;
    ASSERT_EQ(bytes.mid(countAt, 4), le32(2));
    struct Case {
        const char *name;
        int32_t count;
    } cases[] = {{"fewer positions than the list", 1}, {"more than the list", 3}, {"beyond the stream", 0x10000000},
                 {"negative", -1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray changed = bytes;
        changed.replace(countAt, 4, le32(c.count));
        TOfferStream o;
        EXPECT_EQ(ReadOfferStream(changed, o), TOfferRead::Damaged);
    }
}

// Fixed texts keep a zero at their end; percentages are packed within 0..255.
TEST(OfferStream, TextsAndPercentagesWithinTheirFields)
{
    TOfferStream o = smallOffer();
    o.Address = QString(300, 'a');
    o.Number = QString(25, '9');
    o.Phone = QString(100, 'p');
    const TOfferStream back = readBack(WriteOfferStream(o));
    EXPECT_EQ(back.Address, QString(255, 'a'));
    EXPECT_EQ(back.Number, QString(19, '9'));
    EXPECT_EQ(back.Phone, QString(99, 'p'));

    struct Case {
        double markup;
        uint8_t whole, hundredths;
        double readBack;
    } cases[] = {{7.5, 7, 50, 7.5}, {300, 255, 0, 255}, {-3, 0, 0, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.markup);
        o.MarkupCode = PackPercent(PercentForm::ModeByte, c.markup, true);
        const QByteArray bytes = WriteOfferStream(o);
        EXPECT_EQ(uint8_t(bytes[512]), c.whole);
        EXPECT_EQ(uint8_t(bytes[513]), c.hundredths);
        bool mode = true;
        EXPECT_DOUBLE_EQ(UnpackPercent(readBack(bytes).MarkupCode, PercentForm::ModeByte, mode, true), c.readBack);
    }
}

// Without unprojected positions the marks stand side by side; a stream without the opening mark
// reads its attached files straight after the module data.
TEST(OfferStream, UnprojectedMarks)
{
    TOfferStream o = smallOffer();
    o.Files = "zip";
    const QByteArray bytes = WriteOfferStream(o);
    EXPECT_TRUE(bytes.endsWith("unproj_begunproj_end" + le32(3) + "zip"));
    QByteArray withoutMarks = bytes;
    withoutMarks.replace("unproj_begunproj_end", "");
    const TOfferStream back = readBack(withoutMarks);
    EXPECT_FALSE(back.Has(TOfferSection::Unprojected));
    EXPECT_EQ(back.Files, "zip");
}

// Arbitrary changes to a whole stream never read past it, and what reads is written again in a
// form that reads too.
TEST(OfferStream, DamagedBytesAreRefusedSafely)
{
    const QByteArray whole = WriteOfferStream(fullOffer(1));
    std::mt19937 random(42);
    for (int round = 0; round < 2000; ++round) {
        QByteArray bytes = whole;
        for (int k = 0; k < 4; ++k)
            bytes[int(random() % uint32_t(bytes.size()))] = char(random());
        bytes.truncate(int(random() % uint32_t(bytes.size() + 1)));
        TOfferStream o;
        if (ReadOfferStream(bytes, o) == TOfferRead::Read) {
            TOfferStream again;
            ASSERT_EQ(ReadOfferStream(WriteOfferStream(o), again), TOfferRead::Read) << round;
        }
    }
}

// A construction whose stored extras cannot be read (a record of no known kind, one that ends
// inside itself, on the frame, a bar or a sash) makes the whole offer damaged.
TEST(OfferStream, ConstructionsWithUnreadableExtrasAreDamaged)
{
    const QByteArray unknownKind = le32(1) + le32(9) + le32(0);
    const QByteArray cutInt = le32(1) + le32(1) + QByteArray(2, '\0');
    const QByteArray longBlob = le32(1) + le32(5) + le32(1000) + "abc";
    enum class Where { Frame, Bar, Sash };
    const struct {
        const char *name;
        Where where;
        QByteArray extras;
    } cases[] = {{"frame: a record of no known kind", Where::Frame, unknownKind},
                 {"frame: an int cut short", Where::Frame, cutInt},
                 {"frame: a blob longer than the bytes", Where::Frame, longBlob},
                 {"bar: a record of no known kind", Where::Bar, unknownKind},
                 {"sash: a blob longer than the bytes", Where::Sash, longBlob}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TOfferStream o = fullOffer(0);
        TSaveFrame &frame = o.Positions[1].Frames.front();
        switch (c.where) {
        case Where::Frame:
            frame.Extras = c.extras;
            break;
        case Where::Bar:
            frame.Imposts.front().Extras = c.extras;
            break;
        case Where::Sash:
            frame.Sashes.push_back(barFrame(0.5, 3));
            frame.Sashes.back().Extras = c.extras;
            break;
        }
        TOfferStream read;
        read.Number = QStringLiteral("kept");
        EXPECT_EQ(ReadOfferStream(WriteOfferStream(o), read), TOfferRead::Damaged);
        EXPECT_EQ(read.Number, QStringLiteral("kept"));
    }
}
