#pragma once
#include "platform/dataset/Record.h"
#include "platform/db/Value.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace vh::db {

// A record filter text: comparisons (= <> < > <= >=), LIKE with % and _, IS [NOT] NULL,
// AND, OR, NOT, parentheses, the functions UPPER, LOWER, TRIM, TRIMLEFT and TRIMRIGHT,
// quoted texts ('it''s'), numbers and field names (plain or in [brackets]).
// A NULL compared with a text counts as an empty text; compared with anything else it makes
// the comparison false (two NULLs are equal).
class FilterExpression {
public:
    // Parentheses, NOT and function calls nested deeper than this are refused.
    static constexpr int kMaxDepth = 200;

    // Throws DbError for a text that does not parse.
    explicit FilterExpression(const QString &text);
    ~FilterExpression();

    // Resolves field names to indexes; throws DbError for a name that resolves to nothing.
    void bind(const std::function<int(const QString &)> &fieldIndex);
    bool accepts(const std::vector<Value> &values) const;
    bool accepts(const RecordValues &values) const;

    struct Node;

private:
    std::unique_ptr<Node> m_root;
};

} // namespace vh::db
