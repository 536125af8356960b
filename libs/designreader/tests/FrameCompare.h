#pragma once
#include "libs/designreader/DesignReader.h"
#include "libs/designreader/tests/StreamBuilder.h"

#include <gtest/gtest.h>

namespace svtest {

// Two snapshots are equal when they write the same current-version bytes and their bars carry
// the same reader numbers and marks; the descriptor fields no stream holds must stay empty.
inline void expectSameFrame(const TSaveFrame &actual, const TSaveFrame &expected, const std::string &where = "")
{
    SCOPED_TRACE(where);
    vh::bin::BinaryWriter a, e;
    writeRecord(a, actual, 9);
    writeRecord(e, expected, 9);
    EXPECT_EQ(a.buffer().toHex(), e.buffer().toHex());
    ASSERT_EQ(actual.Imposts.size(), expected.Imposts.size());
    for (size_t i = 0; i < actual.Imposts.size(); ++i) {
        EXPECT_EQ(actual.Imposts[i].Number, expected.Imposts[i].Number) << "bar " << i;
        EXPECT_EQ(actual.Imposts[i].ReaderBytes, expected.Imposts[i].ReaderBytes) << "bar " << i;
        EXPECT_TRUE(actual.Imposts[i].Reserved.empty());
    }
    for (auto *group : {&actual.Planes, &actual.Planes2})
        for (const TSavePlane &plane : *group)
            for (const TSavePlane::TInfPnt &v : plane.Vertices) {
                EXPECT_EQ(v.Glass.Trans, 0);
                EXPECT_TRUE(v.Glass.Comment.isEmpty());
                EXPECT_EQ(v.Glass.ProvSet, 0);
            }
    ASSERT_EQ(actual.Sashes.size(), expected.Sashes.size());
    for (size_t i = 0; i < actual.Sashes.size(); ++i)
        expectSameFrame(actual.Sashes[i], expected.Sashes[i], where + " sash " + std::to_string(i));
}

// A read position over a stream held by the test.
inline TSvStream streamOver(const QByteArray &bytes, int32_t pos = 0)
{
    return TSvStream{bytes.constData(), static_cast<int32_t>(bytes.size()), pos};
}

} // namespace svtest
