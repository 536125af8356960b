/*
 * Loads customer categories into a tree, filtered by a search text, and looks up nodes and
 * details. BuildTree starts AddChildren at the root, and it works depth first with one query
 * shared by all levels: each call adds the children of its node, then descends, and an inactive
 * node without stored children removes itself. The parent pointers serve that removal, the path of
 * ids stops loops. The searches walk a finished tree and change nothing.
 */
#include "designer/orders/office/CustomerCategories.h"

#include "platform/db/Transaction.h"

#include <algorithm>

namespace {

// Every node below root, in tree order (each node before its children).
template <typename Visit>
TCategoryNode *FirstInTreeOrder(TCategoryNode &root, Visit matches)
{
    // A stack in place of recursion. Children go on in reverse, so the first comes off next: a
    // root with A (child A1) and B is visited as A, A1, B.
    std::vector<TCategoryNode *> pending{&root};
    while (!pending.empty()) {
        TCategoryNode *node = pending.back();
        pending.pop_back();
        // The root has no id and is never a match, but its children are still walked.
        if (node->Id && matches(*node))
            return node;
        for (auto child = node->Children.rbegin(); child != node->Children.rend(); ++child)
            pending.push_back(child->get());
    }
    return nullptr;
}

} // namespace

TCustomerCategories::TCustomerCategories(vh::db::Transaction &read)
{
    for (vh::db::QueryDataSet *query : {&qChildren, &qDetails}) {
        query->setDatabase(&read.database());
        query->setTransaction(&read);
    }
    // The inner join leaves out customers without a COMPANY row, while Details still finds them
    // and reports them as not active.
    qChildren.setSql(QStringLiteral("select C.ID, C.DESCR, C.\"SORT\", C.LINK, CO.ISENABLED\n"
                                    "from S_CUSTOMERS C inner join COMPANY CO on CO.ID = C.ID\n"
                                    "where C.LINK = :LINK order by C.\"SORT\""));
    qDetails.setSql(QStringLiteral("select C.ID, C.DESCR, C.ADDR, C.TEL, C.PERSON,\n"
                                   "  coalesce(CO.ISENABLED, 0) as ISENABLED\n"
                                   "from S_CUSTOMERS C left outer join COMPANY CO on CO.ID = C.ID\n"
                                   "where C.ID = :ID"));
}

std::unique_ptr<TCategoryNode> TCustomerCategories::BuildTree(const QString &search)
{
    auto root = std::make_unique<TCategoryNode>();
    root->Text = QStringLiteral("Заказчики");
    std::vector<int32_t> path;
    AddChildren(*root, search.toLower(), path);
    root->Expanded = true;
    return root;
}

void TCustomerCategories::AddChildren(TCategoryNode &node, const QString &search, std::vector<int32_t> &path)
{
    struct Row {
        int32_t Id;
        QString Descr;
        bool Enabled;
    };
    std::vector<Row> rows;
    // The rows are copied out and the query closed before descending, because the calls for the
    // children reuse the same query.
    qChildren.close();
    qChildren.setParam(QStringLiteral("LINK"), node.Id.value_or(0));
    qChildren.open();
    for (; !qChildren.eof(); qChildren.next())
        rows.push_back({qChildren.fieldByName(QStringLiteral("ID")).asInteger(),
                        qChildren.fieldByName(QStringLiteral("DESCR")).asString(),
                        qChildren.fieldByName(QStringLiteral("ISENABLED")).asInteger() != 0});
    qChildren.close();

    if (rows.empty()) {
        node.Image = 0;
        if (node.Inactive && node.Parent) {
            // The erase destroys node itself, so nothing may use it afterwards, here or in the
            // caller. The root has no parent and stays even when empty.
            auto &siblings = node.Parent->Children;
            siblings.erase(std::find_if(siblings.begin(), siblings.end(),
                                        [&node](const auto &sibling) { return sibling.get() == &node; }));
        }
        return;
    }
    // Decided by the stored rows: a category whose children are all removed later keeps this image
    // and stays in the tree.
    node.Image = 1;
    for (const Row &row : rows) {
        auto child = std::make_unique<TCategoryNode>();
        child->Text = row.Descr;
        child->Id = row.Id;
        child->Parent = &node;
        child->Inactive = !row.Enabled || (!search.isEmpty() && !row.Descr.toLower().contains(search));
        if (!search.isEmpty() && !child->Inactive)
            node.Expanded = true;
        node.Children.push_back(std::move(child));
    }
    // The root stands for LINK 0.
    path.push_back(node.Id.value_or(0));
    // The last child first, so that a child leaving the list moves none still to come.
    for (std::size_t i = node.Children.size(); i-- > 0;) {
        TCategoryNode &child = *node.Children[i];
        // The path holds the ids from the root down to node, so a match means a loop that would
        // never end. With row 5 under 0 and row 0 under 5, the path is 0, 5 when 0 turns up again;
        // it stays, without children, only if active.
        if (std::find(path.begin(), path.end(), *child.Id) != path.end()) {
            if (child.Inactive)
                node.Children.erase(node.Children.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        AddChildren(child, search, path);
    }
    // The branches beside this one must see only their own ancestors.
    path.pop_back();
}

std::optional<TCategoryDetails> TCustomerCategories::Details(int32_t id)
{
    qDetails.close();
    qDetails.setParam(QStringLiteral("ID"), id);
    qDetails.open();
    std::optional<TCategoryDetails> details;
    if (!qDetails.isEmpty())
        details = TCategoryDetails{id,
                                   qDetails.fieldByName(QStringLiteral("DESCR")).asString(),
                                   qDetails.fieldByName(QStringLiteral("ADDR")).asString(),
                                   qDetails.fieldByName(QStringLiteral("TEL")).asString(),
                                   qDetails.fieldByName(QStringLiteral("PERSON")).asString(),
                                   qDetails.fieldByName(QStringLiteral("ISENABLED")).asInteger() != 0};
    qDetails.close();
    return details;
}

TCategoryNode *TCustomerCategories::FindFirst(TCategoryNode &root, const QString &text)
{
    const QString lower = text.toLower();
    return FirstInTreeOrder(root, [&lower](const TCategoryNode &node) { return node.Text.toLower().contains(lower); });
}

TCategoryNode *TCustomerCategories::FindId(TCategoryNode &root, int32_t id)
{
    // A category that the search left out of the tree is not found here, and the result is null.
    return FirstInTreeOrder(root, [id](const TCategoryNode &node) { return node.Id == id; });
}
