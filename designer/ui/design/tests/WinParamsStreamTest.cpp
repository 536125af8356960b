/*
 * Pins the byte format of the window parameters from both sides: WriteWinParams is compared with
 * streams put together by hand, and ReadWinParams must return what was written or refuse the whole
 * stream. The layout is ten ids of four bytes, one material byte, four more ids, four captions
 * each led by its length, and the glass bytes at the end. Sample supplies the common input, whose
 * stream is 151 bytes long.
 */
#include "designer/ui/design/WinParamsStream.h"

#include <QByteArray>
#include <gtest/gtest.h>

namespace {

// The ids differ from each other and follow the order of writing, 1 to 10 and then 11 to 14, so
// two swapped fields cannot go unnoticed.
TWinParams Sample()
{
    TWinParams p;
    p.IdProfSys = 1;
    p.IdClr = 2;
    p.IdShtpStyle = 3;
    p.IdFurSys = 4;
    p.IdClrDop = 5;
    p.IdShtp = 6;
    p.IdShtpRes = 7;
    p.IdSubFur = 8;
    p.IdClr2 = 9;
    p.Sides = 10;
    p.Mat = 3;
    p.ColDopWOTL = 11;
    p.ColDopWOTLRal = 12;
    p.ColDopWOTLZagl = 13;
    p.ColDopUplt = 14;
    p.DescrProfSys = QStringLiteral("Система");
    p.DecsrClr = QStringLiteral("Белый");
    p.DescrShtpStyle = QString();
    p.DescrFurSys = QStringLiteral("F");
    p.GlassDescr.IsSet = 1;
    p.GlassDescr.IdGlass = 0x21;
    p.GlassDescr.IdProv = 0x22;
    p.GlassDescr.GlsSz[0] = 4;
    p.GlassDescr.PckTp = 1;
    p.GlassDescr.IdShtpClr = 0x7f;
    p.GlassDescr.CostZkup = 12.5; // past the stored bytes
    p.GlassDescr.CostProd = 20;
    return p;
}

// Copies the number as it lies in memory, so the expected bytes have the byte order of the
// machine.
QByteArray Int(int32_t v) { return QByteArray(reinterpret_cast<const char *>(&v), 4); }

} // namespace

// Empty captions: ten ids, the material byte, four extra colour ids, four zero lengths and the
// 65 glass bytes.
TEST(WinParamsStream, EmptyCaptionsAre138Bytes)
{
    TWinParams p;
    p.IdProfSys = 7;
    // The stored material byte is one less than Mat, so 1 is written as 0 and the sample's 3 as 2.
    p.Mat = 1;
    p.GlassDescr.IsSet = 1;
    p.GlassDescr.IdShtpClr = -1;
    const QByteArray bytes = WriteWinParams(p);
    QByteArray want = Int(7) + QByteArray(36, '\0') + QByteArray(1, '\0') + QByteArray(16, '\0') + QByteArray(16, '\0');
    want += QByteArray(1, '\1') + QByteArray(60, '\0') + Int(-1);
    ASSERT_EQ(bytes.size(), 138);
    EXPECT_EQ(bytes.toHex(), want.toHex());
}

TEST(WinParamsStream, CyrillicCaptionsInWindows1251AndTheGlassPrefix)
{
    const QByteArray bytes = WriteWinParams(Sample());
    QByteArray want;
    for (int32_t id = 1; id <= 10; ++id)
        want += Int(id);
    want += QByteArray(1, '\2'); // wood-aluminium
    for (int32_t id = 11; id <= 14; ++id)
        want += Int(id);
    // The length counts encoded bytes: seven letters take seven bytes here. An empty caption is a
    // zero length with nothing after it.
    want += Int(7) + QByteArray::fromHex("d1e8f1f2e5ece0");
    want += Int(5) + QByteArray::fromHex("c1e5ebfbe9");
    want += Int(0);
    want += Int(1) + QByteArray("F");
    want += QByteArray(1, '\1') + Int(0x21) + Int(0x22) + Int(0) + Int(0) + Int(0) + Int(4) + Int(0) + Int(0) +
            QByteArray(16, '\0') + Int(1) + Int(0) + Int(0) + Int(0x7f);
    EXPECT_EQ(bytes.toHex(), want.toHex());
}

TEST(WinParamsStream, RoundTripKeepsEveryFieldButTheGlassCosts)
{
    const TWinParams p = Sample();
    const std::optional<TWinParams> read = ReadWinParams(WriteWinParams(p));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->IdProfSys, 1);
    EXPECT_EQ(read->IdClr, 2);
    EXPECT_EQ(read->IdShtpStyle, 3);
    EXPECT_EQ(read->IdFurSys, 4);
    EXPECT_EQ(read->IdClrDop, 5);
    EXPECT_EQ(read->IdShtp, 6);
    EXPECT_EQ(read->IdShtpRes, 7);
    EXPECT_EQ(read->IdSubFur, 8);
    EXPECT_EQ(read->IdClr2, 9);
    EXPECT_EQ(read->Sides, 10);
    EXPECT_EQ(read->Mat, 3);
    EXPECT_EQ(read->ColDopWOTL, 11);
    EXPECT_EQ(read->ColDopWOTLRal, 12);
    EXPECT_EQ(read->ColDopWOTLZagl, 13);
    EXPECT_EQ(read->ColDopUplt, 14);
    EXPECT_EQ(read->DescrProfSys, p.DescrProfSys);
    EXPECT_EQ(read->DecsrClr, p.DecsrClr);
    EXPECT_EQ(read->DescrShtpStyle, QString());
    EXPECT_EQ(read->DescrFurSys, p.DescrFurSys);
    // Equals holds although p has costs of 12.5 and 20 and the value read has none, so it does not
    // compare them; the costs need checks of their own.
    EXPECT_TRUE(TGlassDescr::Equals(read->GlassDescr, p.GlassDescr));
    EXPECT_EQ(read->GlassDescr.IsSet, 1);
    EXPECT_EQ(read->GlassDescr.IdGlass, 0x21);
    EXPECT_EQ(read->GlassDescr.IdShtpClr, 0x7f);
    EXPECT_EQ(read->GlassDescr.CostZkup, 0);
    EXPECT_EQ(read->GlassDescr.CostProd, 0);
}

// Each damage of a good stream is refused whole.
TEST(WinParamsStream, DamagedStreamsAreRefused)
{
    const QByteArray good = WriteWinParams(Sample());
    const int material = 40;
    const int firstLength = 57; // after the four extra colour ids
    // Overwrites the first length in place and leaves the size at 151. Between that length and the
    // glass part lie 151 - 57 - 4 - 65 = 25 bytes, so 26 reaches one byte into the glass, and 25
    // makes the reader take its next length from there.
    const auto withLength = [&](int32_t length) {
        QByteArray b = good;
        b.replace(firstLength, 4, Int(length));
        return b;
    };
    const struct {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"ids only", good.left(material)},
        {"cut in the captions", good.left(firstLength + 6)},
        {"one glass byte short", good.left(good.size() - 1)},
        {"one byte too many", good + QByteArray(1, '\0')},
        {"material 3", QByteArray(good).replace(material, 1, QByteArray(1, '\3'))},
        {"material 255", QByteArray(good).replace(material, 1, QByteArray(1, '\xff'))},
        {"negative length", withLength(-1)},
        {"length into the glass bytes", withLength(good.size() - firstLength - 4 - WinParamsGlassBytes + 1)},
        {"huge length", withLength(0x7fffffff)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(ReadWinParams(c.bytes));
    }
    // A first caption that takes everything up to the glass bytes leaves the later lengths in them.
    EXPECT_FALSE(ReadWinParams(withLength(good.size() - firstLength - 4 - WinParamsGlassBytes)));
    // The unchanged stream still reads, so the refusals above come from the damage alone.
    EXPECT_TRUE(ReadWinParams(good));
}

// Every shorter prefix is refused; a stream with any one byte changed is either refused or read
// to what writes the same bytes again.
TEST(WinParamsStream, EveryPrefixRefusedAndEveryByteChangeReadsBackExactlyOrNotAtAll)
{
    const QByteArray good = WriteWinParams(Sample());
    for (int size = 0; size < good.size(); ++size)
        EXPECT_FALSE(ReadWinParams(good.left(size))) << size;
    for (int at = 0; at < good.size(); ++at)
        for (const char value : {'\x00', '\x01', '\x7f', '\x80', '\xff'}) {
            QByteArray changed = good;
            changed[at] = value;
            // A change may give another valid value, but none that the reader quietly corrects: a
            // byte of 0x7f has to be written back as 0x7f, or the stream refused.
            if (const std::optional<TWinParams> read = ReadWinParams(changed)) {
                EXPECT_EQ(WriteWinParams(*read).toHex(), changed.toHex()) << at << " " << int(value);
            }
        }
}
