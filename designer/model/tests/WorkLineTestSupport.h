#pragma once
#include "designer/model/price/PaintSurcharge.h"
#include "designer/model/tests/ModelTestSupport.h"

#include <set>
#include <string>
#include <vector>

// Prices by formula, so that every argument shows in the amounts: the sale amount of an element
// is its id + amount / 1000 + 100 x paint flags, plus 10000 for a wooden frame; the purchase
// amount is half of it. Elements of Missing have no price. The calls as asked.
class FormulaPrices : public FakeHardwareLookup {
public:
    struct Call {
        int32_t Id;
        int32_t Pos;
        QString Name;
        bool Additional;
        uint8_t Flags;
        char Material;
        double Amount;
    };
    std::vector<Call> PriceCalls;
    std::set<int32_t> Missing;

    static double Sale(int32_t id, double amount, uint8_t flags, char material = 'P')
    {
        return id + amount / 1000 + 100.0 * flags + (material == 'W' ? 10000 : 0);
    }
    bool CalcProfileCost(int32_t n, const int32_t *ids, int32_t pos, const QString &context, bool additional,
                         uint8_t flags, char material, double &salePrice, double &dealerPrice,
                         const double *lengths) override
    {
        salePrice = dealerPrice = 0;
        for (int32_t i = 0; i < n; ++i) {
            PriceCalls.push_back({ids[i], pos, context, additional, flags, material, lengths[i]});
            if (Missing.count(ids[i]))
                return false;
            salePrice += Sale(ids[i], lengths[i], flags, material);
        }
        dealerPrice = salePrice / 2;
        return true;
    }
};

// The painting surcharge seam while it lives: every surcharge as Surcharge gives it; the calls as
// asked.
struct FakePaintSurcharge {
    struct Call {
        int32_t ElemId;
        double Amount;
        uint8_t Flags;
        char Kind;
        bool Load;
        int32_t PricePart;
    };
    std::vector<Call> Calls;
    std::function<bool(const Call &, double &purchase, double &sale)> Surcharge = [](const Call &, double &, double &) {
        return true;
    };
    FakePaintSurcharge()
    {
        PaintSurcharge = [this](int32_t elemId, double amount, uint8_t flags, char kind, double &purchase,
                                double &sale, int32_t load, int32_t pricePart) {
            Calls.push_back({elemId, amount, flags, kind, load != 0, pricePart});
            return Surcharge(Calls.back(), purchase, sale);
        };
    }
    ~FakePaintSurcharge() { PaintSurcharge = nullptr; }
};

// "purpose id xquantity", then " /extra" for a line with a bar end and " g<group>" for a bead
// line: what a slot's lines are compared by.
inline std::vector<std::string> Describe(const std::vector<TWorkLine> &lines)
{
    std::vector<std::string> out;
    for (const TWorkLine &line : lines) {
        QString text = QStringLiteral("%1 %2 x%3").arg(line.Purpose).arg(line.ElemId).arg(line.Quantity);
        if (line.Extra)
            text += QStringLiteral(" /%1").arg(line.Extra);
        if (line.Group)
            text += QStringLiteral(" g%1").arg(line.Group);
        out.push_back(text.toStdString());
    }
    return out;
}
