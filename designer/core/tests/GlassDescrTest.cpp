/*
 * Checks the glass unit record: its two binary forms, clearing and copying, equality, and total
 * thickness. Most tests start from the unit of twoChamberUnit. Literal hex strings fix the byte
 * layout, so a writer and a reader that are wrong in the same way still fail. expectSameFields
 * compares units through WriteStream, which makes the stream test the one to look at first when
 * several fail together.
 */
#include "designer/core/GlassDescr.h"

#include <functional>
#include <gtest/gtest.h>

using vh::bin::BinaryReader;
using vh::bin::BinaryWriter;
using vh::bin::FormatError;

namespace {
// A stored two-chamber unit whose every field has its own value, so a field in the wrong place
// shows in the bytes.
TGlassDescr twoChamberUnit()
{
    TGlassDescr d;
    d.IsSet = 1;
    d.IdGlass = 0x1234;
    d.IdProv = 7;
    d.GlsTp[0] = 11, d.GlsTp[1] = 12, d.GlsTp[2] = 13;
    d.GlsSz[0] = 4, d.GlsSz[1] = 6, d.GlsSz[2] = 8;
    d.FlrTp[0] = 21, d.FlrTp[1] = 22;
    d.FlrSz[0] = 16, d.FlrSz[1] = 14;
    d.PckTp = 2;
    d.IdShtpRes = 301;
    d.IdShtp = 302;
    // Four different bytes make the byte order visible: the value is stored as 04 03 02 01.
    d.IdShtpClr = 0x01020304;
    // Both costs are exact in binary floating point, so their eight bytes can be compared without
    // rounding.
    d.CostZkup = 1250.5;
    d.CostProd = 1875.75;
    d.Trans = 9;
    d.Comment = QStringLiteral("Триплекс");
    d.ProvSet = 1;
    return d;
}

// The 56 bytes that both stored forms share, as little-endian 32-bit integers. It has to stand
// above the two strings built from it, since globals of one source file are initialised in the
// order of their definitions.
const QByteArray LayersHex = "0b0000000c0000000d000000" // GlsTp
                             "040000000600000008000000" // GlsSz
                             "1500000016000000"         // FlrTp
                             "100000000e000000"         // FlrSz
                             "02000000"                 // PckTp
                             "2d0100002e01000004030201"; // IdShtpRes, IdShtp, IdShtpClr

// 81 bytes: IsSet in 1, IdGlass and IdProv in 4 each, the shared 56, then the two costs as 8-byte
// doubles.
const QByteArray StreamHex = "01" "34120000" "07000000" + LayersHex + "00000000008a9340" "00000000004f9d40";
// 62 bytes: a flag byte, IdProv, the shared 56 and a closing flag byte. IdGlass and the costs are
// left out.
const QByteArray CompactHex = "01" "07000000" + LayersHex + "01";

// The stream bytes cover all fields but Trans, Comment and ProvSet, which are therefore compared
// one by one. A new field that the stream does not carry needs its own line here, or a difference
// in it goes unnoticed.
void expectSameFields(const TGlassDescr &a, const TGlassDescr &b)
{
    BinaryWriter wa, wb;
    a.WriteStream(wa);
    b.WriteStream(wb);
    EXPECT_EQ(wa.buffer().toHex(), wb.buffer().toHex());
    EXPECT_EQ(a.Trans, b.Trans);
    EXPECT_EQ(a.Comment, b.Comment);
    EXPECT_EQ(a.ProvSet, b.ProvSet);
}
} // namespace

TEST(GlassDescr, StreamFormIsTheLeading81Bytes)
{
    BinaryWriter out;
    twoChamberUnit().WriteStream(out);
    ASSERT_EQ(out.size(), TGlassDescr::StreamSize);
    EXPECT_EQ(out.buffer().toHex(), StreamHex);

    // The extra bytes stand for whatever follows the record. The reader has to stop at byte 81 and
    // leave them unread.
    const QByteArray bytes = QByteArray::fromHex(StreamHex) + "tail";
    BinaryReader in(bytes);
    const TGlassDescr d = TGlassDescr::ReadStream(in);
    EXPECT_EQ(in.pos(), TGlassDescr::StreamSize);
    TGlassDescr expected = twoChamberUnit();
    expected.Trans = 0; // not in the stream
    expected.Comment.clear();
    expected.ProvSet = 0;
    expectSameFields(d, expected);
}

TEST(GlassDescr, CompactFormKeepsLayersBeadAndSupplierFlag)
{
    BinaryWriter out;
    twoChamberUnit().WriteCompact(out);
    ASSERT_EQ(out.size(), TGlassDescr::CompactSize);
    EXPECT_EQ(out.buffer().toHex(), CompactHex);

    const QByteArray bytes = QByteArray::fromHex(CompactHex);
    BinaryReader in(bytes);
    const TGlassDescr d = TGlassDescr::ReadCompact(in);
    EXPECT_TRUE(in.atEnd());
    TGlassDescr expected = twoChamberUnit();
    // What the compact form does not store comes back as zero or empty, not as leftovers.
    expected.IdGlass = 0;
    expected.CostZkup = expected.CostProd = 0;
    expected.Trans = 0;
    expected.Comment.clear();
    expectSameFields(d, expected);

    // Equals ignores the unit id, the costs and Trans, so of the dropped fields the comment alone
    // has to be cleared before a unit read back counts as the same.
    TGlassDescr uncommented = twoChamberUnit();
    uncommented.Comment.clear();
    EXPECT_TRUE(TGlassDescr::Equals(d, uncommented));
}

TEST(GlassDescr, ShortInputIsRefused)
{
    // One byte short, 80 here and 61 below, is the tightest case: every field but the last is
    // complete, and reading must still throw instead of returning a partly filled unit.
    const QByteArray streamBytes = QByteArray::fromHex(StreamHex).left(TGlassDescr::StreamSize - 1);
    BinaryReader stream(streamBytes);
    EXPECT_THROW(TGlassDescr::ReadStream(stream), FormatError);
    const QByteArray compactBytes = QByteArray::fromHex(CompactHex).left(TGlassDescr::CompactSize - 1);
    BinaryReader compact(compactBytes);
    EXPECT_THROW(TGlassDescr::ReadCompact(compact), FormatError);
}

TEST(GlassDescr, ClearAndAssign)
{
    TGlassDescr d = twoChamberUnit();
    d.Clear();
    // A cleared unit must match a newly constructed one field by field, so a default other than
    // zero would have to be set in Clear as well.
    expectSameFields(d, TGlassDescr());
    EXPECT_TRUE(TGlassDescr::Equals(d, d));

    TGlassDescr source = twoChamberUnit();
    TGlassDescr &target = d.Assign(source);
    // Assign returns the object it was called on, so it can be used like an assignment operator.
    EXPECT_EQ(&target, &d);
    expectSameFields(d, twoChamberUnit());
    // The source is changed after the copy, once in its string and once in its array, to show that
    // neither is shared with d.
    source.Comment = QStringLiteral("другой");
    source.GlsSz[0] = 5;
    expectSameFields(d, twoChamberUnit()); // a copy, not a view
}

TEST(GlassDescr, EqualsComparesTheUnitNotItsStorage)
{
    struct Case {
        const char *change;
        std::function<void(TGlassDescr &)> apply;
        bool equal;
    };
    // Each entry changes a copy of base and says whether the two still count as one unit. Ids of
    // storage, costs and flags do not matter; supplier, layers, bead fields and the exact case of
    // the comment do.
    const Case cases[] = {
        {"unit id", [](TGlassDescr &d) { d.IdGlass = 99; }, true},
        {"costs", [](TGlassDescr &d) { d.CostZkup = 1, d.CostProd = 2; }, true},
        {"trans", [](TGlassDescr &d) { d.Trans = 1; }, true},
        {"set flag", [](TGlassDescr &d) { d.IsSet = 0; }, true},
        {"supplier flag", [](TGlassDescr &d) { d.ProvSet = 0; }, true},
        {"supplier", [](TGlassDescr &d) { d.IdProv = 8; }, false},
        {"unused third pane", [](TGlassDescr &d) { d.PckTp = 1, d.GlsTp[2] = 0; }, false},
        {"third pane size", [](TGlassDescr &d) { d.GlsSz[2] = 10; }, false},
        {"first spacer type", [](TGlassDescr &d) { d.FlrTp[0] = 0; }, false},
        {"second spacer width", [](TGlassDescr &d) { d.FlrSz[1] = 16; }, false},
        {"bead gasket", [](TGlassDescr &d) { d.IdShtpRes = 0; }, false},
        {"bead", [](TGlassDescr &d) { d.IdShtp = 0; }, false},
        {"bead colour", [](TGlassDescr &d) { d.IdShtpClr = 0; }, false},
        {"comment case", [](TGlassDescr &d) { d.Comment = QStringLiteral("триплекс"); }, false},
    };
    TGlassDescr base = twoChamberUnit();
    // With one chamber the third pane and the second spacer are no part of the unit, yet the cases
    // that change them expect a difference: Equals compares the stored layers in full, whatever
    // the pack type.
    base.PckTp = 1;
    for (const Case &c : cases) {
        TGlassDescr changed = base;
        c.apply(changed);
        // Compared in both directions, since the result must not depend on which unit comes first.
        EXPECT_EQ(TGlassDescr::Equals(base, changed), c.equal) << c.change;
        EXPECT_EQ(TGlassDescr::Equals(changed, base), c.equal) << c.change;
    }

    // A null QString and an empty one are different states to isNull, but a unit without a comment
    // must be equal in either.
    TGlassDescr missing = base, empty = base;
    missing.Comment = QString();
    empty.Comment = QStringLiteral("");
    EXPECT_TRUE(TGlassDescr::Equals(missing, empty));
}

TEST(GlassDescr, ThicknessSumsTheLayersOfThePackType)
{
    struct Case {
        int32_t pack;
        int32_t panes[3];
        int32_t spacers[2];
        int32_t thickness;
    };
    // The 50s sit in layers that must not be added. One chamber gives 4 + 12 + 6 = 22, two give 4
    // + 16 + 4 + 16 + 4 = 44. In 32 bits the first oversized case would wrap round to 34 and the
    // second would come to 17, both believable sizes, so the layers have to be checked before or
    // apart from such a sum. 400 + 50 + 400 + 50 + 100 reaches MaxThickness exactly and is still
    // accepted; one more gives 0.
    const Case cases[] = {
        {2, {4, 4, 4}, {16, 16}, 44},
        {1, {4, 6, 50}, {12, 50}, 22},
        {0, {4, 50, 50}, {50, 50}, 4},
        {-1, {24, 50, 50}, {50, 50}, 24}, // sandwich: the panel alone
        {-2, {10, 50, 50}, {50, 50}, 10},
        {3, {4, 4, 4}, {16, 16}, 44}, // invalid pack type: no layers beyond the record
        // Stored sizes no unit can have give 0, like no glass; layers the pack type leaves out do not count.
        {2, {INT32_MAX, INT32_MAX, 4}, {16, 16}, 0}, // wrapped to a small sum in 32 bits
        {2, {INT32_MAX, 1, 1}, {INT32_MIN, 16}, 0},   // huge layers cancelling out
        {1, {4, -4, 50}, {12, 50}, 0},
        {-1, {-24, 50, 50}, {50, 50}, 0},
        {-2, {TGlassDescr::MaxThickness + 1, 0, 0}, {0, 0}, 0},
        {2, {400, 400, 100}, {50, 50}, TGlassDescr::MaxThickness},
        {0, {4, INT32_MAX, -1}, {INT32_MIN, -1}, 4},
    };
    for (const Case &c : cases) {
        TGlassDescr d;
        d.PckTp = c.pack;
        std::copy(c.panes, c.panes + 3, d.GlsSz);
        std::copy(c.spacers, c.spacers + 2, d.FlrSz);
        EXPECT_EQ(d.GetThickness(), c.thickness) << "pack type " << c.pack;
        // The free function must agree with the method; it also takes a null pointer, which has
        // thickness 0.
        EXPECT_EQ(GetThickness(&d), c.thickness) << "pack type " << c.pack;
    }
    EXPECT_EQ(GetThickness(nullptr), 0);
}
