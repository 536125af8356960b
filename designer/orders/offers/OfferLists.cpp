#include "designer/orders/offers/OfferLists.h"

#include <algorithm>

namespace {

void FillNode(TCategoryNode &node, const TCategoryChildren &children, std::vector<int32_t> &path)
{
    for (const TCustomerCategory &category : children(node.Id.value_or(0))) {
        if (std::find(path.begin(), path.end(), category.Id) != path.end())
            continue;
        node.Children.push_back({category.Id, category.Descr, category.Enabled, 0, {}});
    }
    node.Picture = node.Children.empty() ? 0 : 1;
    for (auto child = node.Children.rbegin(); child != node.Children.rend(); ++child) {
        path.push_back(*child->Id);
        FillNode(*child, children, path);
        path.pop_back();
    }
    // A childless inactive category goes.
    std::erase_if(node.Children, [](const TCategoryNode &child) { return child.Children.empty() && !child.Active; });
}

} // namespace

TCategoryNode BuildCategoryTree(const TCategoryChildren &children)
{
    TCategoryNode top{std::nullopt, QStringLiteral("Заказчики"), false, 0, {}};
    std::vector<int32_t> path{0};
    FillNode(top, children, path);
    return top;
}

double ClampMarkup(double markup, int32_t minimum, int32_t maximum)
{
    if (markup < minimum)
        return minimum;
    if (markup > maximum)
        return maximum;
    return markup;
}

const std::vector<TStoragePeriod> &StoragePeriods()
{
    // Three months are 91 days (the old list said 61 and deleted offers a month early).
    static const std::vector<TStoragePeriod> periods{
        {QStringLiteral("1 неделя"), 7},  {QStringLiteral("2 недели"), 14}, {QStringLiteral("1 месяц"), 30},
        {QStringLiteral("3 месяца"), 91}, {QStringLiteral("Полгода"), 182}, {QStringLiteral("1 год"), 365},
    };
    return periods;
}

QString DelDateText(const QDateTime &delDate)
{
    if (delDate.date() >= QDate(2100, 1, 1))
        return QStringLiteral("-");
    return delDate.date().toString(QStringLiteral("dd.MM.yyyy"));
}

bool GroupFilterPasses(bool filterOn, int32_t filterGroup, std::optional<int32_t> rowGroup)
{
    return !filterOn || filterGroup == 0 || rowGroup.value_or(0) == filterGroup;
}
