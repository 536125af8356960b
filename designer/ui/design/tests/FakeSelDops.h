/*
 * Stands in for the additional-items window in tests by keeping its lines in memory. Constructing
 * it registers it in the global SelDopsFrm and destroying it clears that pointer, so one instance
 * should live at a time. Lines added through the interface go into Rows, lines the design window
 * writes itself go into DopInf, and both draw their numbers from NextId, so a LOC_ID names one
 * line across the two. Counters and lists record calls for the tests to check.
 */
#pragma once
#include "designer/ui/design/SelDopsLink.h"
#include "platform/dataset/MemDataSet.h"

#include <QList>
#include <QString>
#include <map>

// The additional-items window holding DopInf-like rows: LOC_ID, article, purpose, TRANS, and the
// colour text, length and width they were added with. A refused deletion is one that is not silent
// while Refuse is set. The lines the design window writes itself (vent valves) go into DopInf, an
// in-memory list numbering LOC_ID on its first post.
class FakeSelDops final : public TSelDopsLink {
public:
    FakeSelDops()
    {
        SelDopsFrm = this;
        using vh::db::FieldType;
        // The columns have to be defined before createDataSet builds the table from them.
        for (const char *name : {"LOC_ID", "CNT", "CNT_SUMM", "W", "L", "ID", "POS", "UNITS",
                                 "VENT_VALVE_INSTALLED_PROFILE_ID", "VENT_VALVE_FROM", "VENT_VALVE_TRNS"})
            DopInf.addFieldDef(QLatin1String(name), FieldType::Integer);
        for (const char *name : {"COST_PROD", "COST_ZCUP"})
            DopInf.addFieldDef(QLatin1String(name), FieldType::Double);
        for (const char *name : {"PURP", "GROUP", "DESCR", "CHARACT", "COLOR"})
            DopInf.addFieldDef(QLatin1String(name), FieldType::VarChar, 100);
        DopInf.createDataSet();
        DopInf.beforePost = [this](vh::db::DataSet &rows) {
            vh::db::Field &key = rows.fieldByName(QStringLiteral("LOC_ID"));
            // A row that already has its key keeps it, so posting an edit does not renumber the
            // line. The handler captures this, which ties it to the object's address.
            if (key.isNull())
                key.setAsInteger(NextId++);
        };
    }
    ~FakeSelDops() override { SelDopsFrm = nullptr; }
    struct Row {
        int32_t Article;
        QString Purpose;
        int32_t Trans;
        QString ColorText = {};
        int32_t Length = 0;
        int32_t Width = 0;
        int32_t Count = 0;
        bool Construct = false;
    };
    bool DeleteItemByLocId(int32_t locId, bool force, bool) override
    {
        if (!force && Refuse)
            return false;
        // The number may be in either store, so both are tried. An unknown one is no failure: it
        // still counts in Deletes and returns true.
        if (DopInf.locate(QStringLiteral("LOC_ID"), locId))
            DopInf.deleteRecord();
        Rows.erase(locId);
        ++Deletes;
        return true;
    }
    bool IsShown() const override { return false; }
    void ShowForPosition(int mode, int32_t, int32_t, QListWidget *, const QString &) override { Modes << mode; }
    void PlaceBottomRight(QPoint) override {}
    // The digest depends on the number of Rows alone: 3 rows give "3" 32 times, and replacing one
    // row by another leaves it unchanged.
    QString GetItemsDigest() override { return QString::number(Rows.size()).repeated(32); }
    void ShowModal() override
    {
        // Acts as a user who adds one line while the dialog is open.
        if (AddOnShow)
            Rows[NextId++] = {5, QStringLiteral("DOP"), 0};
    }
    int32_t AddItem(int32_t article, int32_t, int32_t, int32_t width, int32_t length, const QString &purpose,
                    const QString &colorText, int32_t, int32_t, QListWidget *, bool, int32_t, int32_t, int32_t,
                    const QString &) override
    {
        // Width comes before length in the parameters but after it in Row, so mind the order here.
        // Count stays 0 for these lines.
        Rows[NextId] = {article, purpose, 0, colorText, length, width};
        return NextId++;
    }
    QString GetGroupName(const QString &purpose) const override { return QStringLiteral("Группа ") + purpose; }
    QString GetItemText(int32_t locId) override { return QStringLiteral("Сетка %1").arg(locId); }
    std::optional<int32_t> ItemTrans(int32_t locId) const override
    {
        const auto row = Rows.find(locId);
        // An empty result means no such line in Rows, which differs from a line whose Trans is 0.
        return row == Rows.end() ? std::nullopt : std::optional<int32_t>(row->second.Trans);
    }
    void EditItem(int32_t) override {}
    vh::db::DataSet *ItemRows() override { return &DopInf; }
    void SaveCurrentItem(int32_t, int32_t, uint8_t, int32_t, int32_t) override {}
    // Joint blocks' lines: order lines of the article and length; those in production (TRANS)
    // cannot be given up.
    int32_t AddArticleItem(int32_t article, const QString &purpose, int32_t length, int32_t count,
                           bool construct) override
    {
        Rows[NextId] = {article, purpose, 0, {}, length, 0, count, construct};
        return NextId++;
    }
    bool CanReduceItems(int32_t article, int32_t length, int32_t count) override
    {
        // Lines in production do not lower the count. With free lines of 2 and 3, asking for 4
        // leaves -1 and is allowed; if the 3 is in production, 2 remain and it is refused. No
        // matching line at all also allows it.
        bool any = false;
        for (const auto &[id, row] : Rows)
            if (row.Article == article && row.Length == length) {
                any = true;
                if (!row.Trans)
                    count -= row.Count;
            }
        return !any || count <= 0;
    }
    bool ReduceItems(int32_t article, int32_t length, bool, bool, int32_t count) override
    {
        // Takes from the lowest number upwards. With lines of 2 and 3 and a count of 4, the first
        // is erased and the second drops to 1. Trans is not looked at here, only in
        // CanReduceItems. The iterator moves on by erase or by ++it, and a partial cut ends the
        // loop.
        for (auto it = Rows.begin(); it != Rows.end() && count > 0;) {
            Row &row = it->second;
            if (row.Article != article || row.Length != length) {
                ++it;
            } else if (count < row.Count) {
                row.Count -= count;
                count = 0;
            } else {
                count -= row.Count;
                it = Rows.erase(it);
            }
        }
        return count <= 0;
    }
    void LoadAccessories(int32_t article, const QString &, bool) override { Accessories << article; }
    void AppendAccessories(int32_t, int32_t, bool) override {}
    void RepriceCurrentRow() override {}
    void RepriceAll() override { ++RepricedAll; }

    vh::db::MemDataSet DopInf;
    std::map<int32_t, Row> Rows;
    int32_t NextId = 100;
    int RepricedAll = 0; // calls of RepriceAll
    bool Refuse = false;
    bool AddOnShow = false;
    int Deletes = 0;
    QList<int> Modes;
    QList<int32_t> Accessories; // the articles whose accessories were loaded
};
