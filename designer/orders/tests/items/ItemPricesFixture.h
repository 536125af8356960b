#pragma once
#include "designer/orders/items/PositionList.h"
#include "designer/orders/tests/items/SelDopsFixture.h"

#include <QList>
#include <QPair>

namespace vh::test {

// A design window's item list: the entries echoed into it.
struct PositionEntries : TPositionList {
    void AddEntry(const QString &text, int32_t locId) override { Added << qMakePair(text, locId); }
    std::optional<int32_t> SelectedLocId() const override { return std::nullopt; }
    void SetSelectedText(const QString &) override {}
    QList<QPair<QString, int32_t>> Added;
};

// The item store over articles priced per metre, per piece and per square metre, with neutral
// price pairs: the purchase comes from COST_PROD, the sale from COST_PROD_DOP, no waste.
//  9101 sill PDKM 200/240 a metre, ZAGLEN 0       9106 profile PROF 50/60 a metre, ZAGLEN 6000
//  9102 sill PDK1 500/600 a piece                 9107 panel PROF 1000 a square metre
//  9103 cap ZPDK 40 a piece                       9108 valve VEVA 50 sale, 30 purchase
//  9104 drip blank OTLV 150 a metre, no paint     9109 slope OTKS 80 a metre
//  9105 standard drip OTLS 100/120 a metre, ZAGLEN 2000, colour 1
// Painting rates of 9101, 9102, 9103 and 9106: outside 10, inside 8, rebate 3, film 20 and 16,
// one factor for faces alike, none for faces apart.
class ItemPricesFixture : public SelDopsFixture {
protected:
    void SetUp() override
    {
        SelDopsFixture::SetUp();
        struct Article {
            int id;
            const char *descr, *purp;
            double prod, prodDop;
            int units, zaglen;
        };
        const Article articles[] = {
            {9101, "Подоконник 300", "PDKM", 200, 240, 1000, 0},
            {9102, "Подоконник штучный", "PDK1", 500, 600, 1, 0},
            {9103, "Заглушка", "ZPDK", 40, 40, 1, 0},
            {9104, "Отлив заготовка", "OTLV", 150, 150, 1000, 0},
            {9105, "Отлив фабричный", "OTLS", 100, 120, 1000, 2000},
            {9106, "Расширитель", "PROF", 50, 60, 1000, 6000},
            {9107, "Панель", "PROF", 1000, 1000, 1000000, 0},
            {9108, "Клапан", "VEVA", 50, 50, 1, 0},
            {9109, "Откос", "OTKS", 80, 80, 1000, 0},
        };
        QStringList rows;
        for (const Article &a : articles)
            rows << QStringLiteral(
                        "insert into PROFILE (ID, DESCR, PURP, COST_PROD, COST_PROD_DOP, COST_ZKUP, COST_GROUP, "
                        "UNITS, NORM, COLOR_ID, ZAGLEN) values (%1, '%2', '%3', %4, %5, 30, 1, %6, 0, 1, %7)")
                        .arg(a.id)
                        .arg(QString::fromUtf8(a.descr), QString::fromLatin1(a.purp))
                        .arg(a.prod)
                        .arg(a.prodDop)
                        .arg(a.units)
                        .arg(a.zaglen);
        for (int id : {9101, 9102, 9103, 9106})
            rows << QStringLiteral(
                        "insert into S_KRAS_LAMIN (ID, KRAS_NARUZ_ZKUP, KRAS_NARUZ_PROD, KRAS_VNUT_ZKUP, "
                        "KRAS_VNUT_PROD, KRAS_FALC_ZKUP, KRAS_FALC_PROD, KRAS_RAZN, KRAS_SAMPLE, KL_DIFF, "
                        "LAMIN_ZKUP, LAMIN_PROD, LAMIN_VNUT_ZKUP, LAMIN_VNUT_PROD, LAMIN_RAZN, LAMIN_SAMPLE) "
                        "values (%1, 1, 10, 1, 8, 1, 3, 0, 1, 0, 1, 20, 1, 16, 1, 1)")
                        .arg(id);
        prepare(rows);
        createStore();
    }

    static TTabInput Tab(const char *count, const char *length, const char *width = "0", int32_t article = 0,
                         const char *colors = "", const char *purp = "")
    {
        TTabInput tab;
        tab.Count = QLatin1String(count);
        tab.Length = QLatin1String(length);
        tab.Width = QLatin1String(width);
        tab.ArticleId = article;
        tab.Colors = QLatin1String(colors);
        tab.Purp = QLatin1String(purp);
        return tab;
    }

    // A line of the order through AddItem, without a list and valve arguments.
    int32_t add(int32_t article, int32_t count, int32_t width, int32_t length, const QString &purp,
                const QString &colors = {}, const QString &dripText = {})
    {
        return store->AddItem(article, 0, count, width, length, purp, colors, 0, 0, nullptr, false, -1, 0, 0, dripText);
    }
    double value(const char *field) const { return store->DopInf.fieldByName(QLatin1String(field)).asFloat(); }
    QString text(const char *field) const { return store->DopInf.fieldByName(QLatin1String(field)).asString(); }
};

} // namespace vh::test
