/*
 * Prices labour: LoadWorkCosts fills the PVC and wood rates from parameters, and CalcWorkCost,
 * which needs them loaded, turns a work input into sale and dealer amounts.
 */
#include "designer/hardware/FurDM.h"

#include "designer/data/OVBase.h"
#include "designer/data/SystemParamDefs.h"
#include "platform/db/DbError.h"

QString TFurDM::ReadParamText(const QString &name)
{
    // Only a database error becomes an empty text; other exceptions pass through.
    try {
        return BaseRef->GetParam(name, true);
    } catch (const vh::db::DbError &) {
        return QString();
    }
}

double TFurDM::ReadParamFloat(const QString &name) { return ParamToReal(ReadParamText(name)); }

void TFurDM::LoadWorkCosts()
{
    ReadWorkCosts([this](const QString &name) { return ReadParamFloat(name); },
                  [this](const QString &name) { return ReadParamText(name); }, WorkPvc, WorkWood);
}

void TFurDM::CalcWorkCost(const TWorkInput &input, char material, double &salePrice, double &dealerPrice)
{
    // Materials other than 'W' and 'V' fall to the PVC rates.
    const TWorkCosts &rates = material == 'W' || material == 'V' ? WorkWood : WorkPvc;
    const double sum = WorkCostSum(rates, input) * rates.Coefficient;
    const TPricePair base = BasePair(), current = CurrentPair();
    dealerPrice = sum * base.K + base.B;
    salePrice = sum * current.K + current.B;
}
