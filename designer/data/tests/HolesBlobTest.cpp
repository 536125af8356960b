#include "designer/data/HolesBlob.h"

#include "designer/core/CutRecord.h"

#include <gtest/gtest.h>

namespace {

// A bar with one entry in every list; values chosen so the bytes read easily.
TCutBar smallBar()
{
    TCutBar bar;
    TCutRecord &r = bar.Record;
    r.Length = 1.0;
    r.ProfId = 7;
    r.Flags = TCutRecord::ArcFlag | 0x41;
    r.HandleOffset = 2.0;
    r.Holes = {{5, 0.5, 2.0, 3, 2.0}};
    r.IronLength = 1.0;
    r.IronId = 9;
    r.FreeHandles = {{0.5, 1.0, 2}};
    r.DrainageMode = 4;
    r.FrameOption = 6;
    r.FirstPass = 1;
    r.ZT = 'L';
    r.PaintFlags = 0x7F;  // priced, not stored
    r.ConnectorB = 0x11;
    r.ConnectorE = 0x12;
    r.CoverStrip = 1;
    r.FreeSpanSet = 1;
    r.FreeSpanStart = 0.5;
    r.FreeSpanEnd = 1.0;
    r.WinTp = 3;          // a column of its own, not stored here
    r.LockElemId = -1;
    r.SashBarMeasure = 2.0;
    r.Valves = {{5, 0.5}};
    r.Operations = {{1.0, "DUB"}};
    r.HandleHeight = 1000;
    PosListAdd(&bar.Handles, 1.0, 8);
    PosListAdd(&bar.Sashes, 4.0, 2);
    return bar;
}

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

} // namespace

TEST(HolesBlob, SmallRecordGivesTheStoredLayout)
{
    const QByteArray expected = hex(
        "48"                                         // "H"
        "000000000000F03F 0000000000000000"          // length, wood frame width
        "07000000 41020000 0000000000000040 01000000" // profile, flags, handle offset, N
        "05 000000000000E03F 0000000000000040"       // hole: marks, position, width
        "000000000000F03F 09000000"                  // reinforcement length and id
        "01000000 000000000000E03F 000000000000F03F 02" // M, near and far limits, sash side
        "03000000"                                   // hole connectors
        "04 06"                                      // drainage mode, frame option
        "0000000000000040"                           // hole angles
        "00"                                         // filled by the first pass
        "01000000 000000000000F03F 08000000"         // handle positions and sash numbers
        "11000000 12000000 01 01 000000000000E03F 000000000000F03F FFFFFFFF 0000000000000040"
        "01000000 02000000"                          // sash numbers
        "01000000 05000000 000000000000E03F"         // valves
        "01000000 000000000000F03F 4455420000000000000000" // operations
        "E8030000");                                 // handle height
    EXPECT_EQ(BuildHolesBlob(smallBar()).toHex(' '), expected.toHex(' '));
}

TEST(HolesBlob, AbsentListsStandAsZerosAndTheLayoutStaysReadable)
{
    TCutBar bar;
    bar.Record.ProfId = 7;
    // Holes whose connectors and angles the cutting pass never filled.
    bar.Record.Holes = {TCutHole{1, 1.0, 1.0, 0, 0}, TCutHole{2, 2.0, 2.0, 0, 0}};
    const QByteArray blob = BuildHolesBlob(bar);

    const int holes = 1 + 36;
    const int freeHandles = holes + 2 * 17 + 12;
    EXPECT_EQ(blob.mid(freeHandles, 4), hex("00000000"));
    EXPECT_EQ(blob.mid(freeHandles + 4, 17), QByteArray(17, '\0')) << "one zero entry per list";
    const int connectors = freeHandles + 4 + 17;
    EXPECT_EQ(blob.mid(connectors, 2 * 4), QByteArray(8, '\0'));
    EXPECT_EQ(blob.mid(connectors + 8 + 2, 2 * 8), QByteArray(16, '\0'));
    EXPECT_EQ(blob.at(connectors + 8 + 2 + 16), '\1') << "not filled by the first pass";
    EXPECT_EQ(blob.size(), connectors + 8 + 2 + 16 + 1 + 4 + 38 + 4 + 4 + 4 + 4);
}

TEST(HolesBlob, ShortPerBarListsArePaddedAndLongCodesCut)
{
    TCutBar bar = smallBar();
    bar.Handles = {{1.0, 2.0}, {8}};     // one sash number for two positions
    bar.Sashes = {{4.0, 5.0}, {}};
    bar.Record.Operations = {{1.0, "ABCDEFGHIJKL"}};
    const QByteArray blob = BuildHolesBlob(bar);
    const QByteArray handles = hex("02000000 000000000000F03F 0000000000000040 08000000 00000000");
    EXPECT_TRUE(blob.contains(handles));
    const QByteArray tail = hex("02000000 00000000 00000000"  // sash numbers
                                "01000000 05000000 000000000000E03F"
                                "01000000 000000000000F03F 4142434445464748494A00"
                                "E8030000");
    EXPECT_TRUE(blob.endsWith(tail)) << blob.right(tail.size()).toHex(' ').toStdString();
}
