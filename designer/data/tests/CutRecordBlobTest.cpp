/*
 * Pins the whole binary output of BuildHolesBlob for one bar that the fixture's own fill step has
 * prepared, so a change in either shows up as a differing byte.
 */
#include "designer/data/HolesBlob.h"
#include "designer/model/tests/CutRecordTestSupport.h"

#include <gtest/gtest.h>

// The blob of a mullion record that the first cutting pass filled, byte for byte.
TEST(CutRecordBlob, MullionOfTheFirstPass)
{
    CutFixture f;
    // The lookup's answer 950 is 0x3B6 and stands in the blob as b6030000, straight after the
    // reinforcement length.
    f.Lookup.Irons[{f.Mullion->ProfId, QStringLiteral("IRON"), QString()}] = 950;
    const QByteArray golden = QByteArray::fromHex("480000000000c082400000000000000000730000008300000000000000000000"
                                                  "0003000000000000000000003cc00000000000805640020000000000e0724000"
                                                  "00000000005940020000000000e0814000000000008056400000000000507d40"
                                                  "b603000000000000000000000000000000000000000000000021030000220300"
                                                  "002303000001000000000000e0604000000000008056400000000000e0604000"
                                                  "010000000000000000806f4001000000590200005a0200000000000000000000"
                                                  "00000000000000000000ffffffff000000000000000001000000010000000000"
                                                  "00000000000000000000");
    // Both sides are compared as hex text so that a mismatch prints as readable digits.
    EXPECT_EQ(BuildHolesBlob(f.Fill(f.Mullion)).toHex(), golden.toHex());
}
