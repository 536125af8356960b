#pragma once
#include "platform/dataset/DbDataSet.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// A node of the customer category tree: the root "Заказчики" carries no id.
struct TCategoryNode {
    QString Text;
    std::optional<int32_t> Id;
    bool Inactive = false; // shown dimmed: disabled, or not matching the search
    bool Expanded = false;
    int Image = 0; // 0 without children, 1 with
    TCategoryNode *Parent = nullptr;
    std::vector<std::unique_ptr<TCategoryNode>> Children;
};

// One category's details as the customer dialog shows them.
struct TCategoryDetails {
    int32_t Id = -1;
    QString Descr;
    QString Address;
    QString Phone;
    QString Person;
    bool Active = false;
};

// The customer categories (S_CUSTOMERS with their COMPANY row) as a tree: children by LINK in
// "SORT" order. Only the columns the dialog shows are read.
class TCustomerCategories {
public:
    explicit TCustomerCategories(vh::db::Transaction &read);

    // The tree for a search text (empty for all): categories without children that are disabled
    // or do not contain the text (ignoring case) are left out; such categories with children stay
    // dimmed. A category met again below itself is not entered again. The root is expanded, and
    // with a search text so is the parent of every category that stays active.
    std::unique_ptr<TCategoryNode> BuildTree(const QString &search);
    // None when the category does not exist.
    std::optional<TCategoryDetails> Details(int32_t id);

    // The first category in tree order whose text contains text, ignoring case.
    static TCategoryNode *FindFirst(TCategoryNode &root, const QString &text);
    static TCategoryNode *FindId(TCategoryNode &root, int32_t id);

    vh::db::QueryDataSet qChildren;
    vh::db::QueryDataSet qDetails;

private:
    void AddChildren(TCategoryNode &node, const QString &search, std::vector<int32_t> &path);
};
