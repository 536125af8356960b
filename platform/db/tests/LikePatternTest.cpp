/*
 * Runs patterns built by likeStartsWith(), together with likeEscapeClause(), through the
 * database's own LIKE and compares which sample texts match. One prepared query serves every pair
 * of typed text and sample.
 */
#include "platform/db/LikePattern.h"
#include "platform/db/Statement.h"
#include "testsupport/DbFixture.h"

#include <gtest/gtest.h>

using namespace vh::db;

namespace {

class LikePatternTest : public vh::test::DbTest {
protected:
    bool withDemoData() const override { return false; }
};

// Typed text matches the start of a text, its wildcard and escape characters only themselves.
TEST_F(LikePatternTest, TypedTextMatchesItselfOnly)
{
    const QStringList texts = {"RAL9016", "RAL_016", "50% off", "50 off", "a\\b", "ab", "_", "x"};
    const std::pair<const char *, QStringList> cases[] = {
        {"RAL_", {"RAL_016"}},
        {"RAL", {"RAL9016", "RAL_016"}},
        {"50%", {"50% off"}},
        {"a\\", {"a\\b"}},
        {"_", {"_"}},
        {"", texts},
    };
    // RDB$DATABASE has a single row, so the query returns the sample text or nothing and needs no
    // test table. Typed "RAL_" must find "RAL_016" but not "RAL9016", which an unescaped
    // underscore would match too.
    Statement st(tr, "select T from (select cast(:T as varchar(20)) as T from RDB$DATABASE) where T like :P " +
                         likeEscapeClause());
    for (const auto &[typed, expected] : cases) {
        QStringList found;
        for (const QString &text : texts) {
            st.setParam("T", text);
            st.setParam("P", likeStartsWith(QString::fromUtf8(typed)));
            st.execute();
            if (st.fetch())
                found << st.value(0).asString();
            st.close();
        }
        EXPECT_EQ(found, expected) << typed;
    }
}

} // namespace
