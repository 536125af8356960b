#pragma once
#include "designer/ui/design/SelDopsLink.h"

#include <QList>
#include <QString>
#include <map>

// The additional-items window holding DopInf-like rows: LOC_ID, article, purpose, TRANS, and the
// colour text, length and width they were added with. A refused deletion is one that is not silent
// while Refuse is set.
class FakeSelDops final : public TSelDopsLink {
public:
    FakeSelDops() { SelDopsFrm = this; }
    ~FakeSelDops() override { SelDopsFrm = nullptr; }
    struct Row {
        int32_t Article;
        QString Purpose;
        int32_t Trans;
        QString ColorText = {};
        int32_t Length = 0;
        int32_t Width = 0;
    };
    bool DeleteItemByLocId(int32_t locId, bool force, bool) override
    {
        if (!force && Refuse)
            return false;
        Rows.erase(locId);
        ++Deletes;
        return true;
    }
    bool IsShown() const override { return false; }
    void ShowForPosition(int mode, int32_t, int32_t, QListWidget *, const QString &) override { Modes << mode; }
    void PlaceBottomRight(QPoint) override {}
    QString GetItemsDigest() override { return QString::number(Rows.size()).repeated(32); }
    void ShowModal() override
    {
        if (AddOnShow)
            Rows[NextId++] = {5, QStringLiteral("DOP"), 0};
    }
    int32_t AddItem(int32_t article, int32_t, int32_t, int32_t width, int32_t length, const QString &purpose,
                    const QString &colorText, int32_t, int32_t, QListWidget *, bool, int32_t, int32_t, int32_t,
                    const QString &) override
    {
        Rows[NextId] = {article, purpose, 0, colorText, length, width};
        return NextId++;
    }
    QString GetItemText(int32_t locId) override { return QStringLiteral("Сетка %1").arg(locId); }
    std::optional<int32_t> ItemTrans(int32_t locId) const override
    {
        const auto row = Rows.find(locId);
        return row == Rows.end() ? std::nullopt : std::optional<int32_t>(row->second.Trans);
    }
    void EditItem(int32_t) override {}
    vh::db::DataSet *ItemRows() override { return nullptr; }
    void SaveCurrentItem(int32_t, int32_t, uint8_t, int32_t, int32_t) override {}

    std::map<int32_t, Row> Rows;
    int32_t NextId = 100;
    bool Refuse = false;
    bool AddOnShow = false;
    int Deletes = 0;
    QList<int> Modes;
};
