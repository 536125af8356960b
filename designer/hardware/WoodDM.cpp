/*
 * Creates the wood data module and decides on which connection and transaction each of its queries
 * runs. The reference queries are bound as soon as a base is known, while the price-base queries
 * wait for the first PriceModule() call. Any change of base or price module drops that second
 * binding, so the next colour lookup makes it again.
 */
#include "designer/hardware/WoodDM.h"

#include "designer/data/DataSetSetup.h"
#include "designer/data/OVBase.h"
#include "designer/hardware/FurDM.h"
#include "designer/hardware/WoodCaches.h"

#include <stdexcept>

TWoodDM *WoodDM = nullptr;

TWoodDM::TWoodDM(QObject *parent) : QObject(parent)
{
    SetUpMillingQueries();
    SetUpProfileQueries();
    SetUpColorQueries();
    if (OVBase)
        BindReferenceData(OVBase);
}

TWoodDM::~TWoodDM() = default;

void TWoodDM::DataModuleCreate()
{
    BindReferenceData();
    if (!BaseRef)
        throw std::logic_error("the wood module needs the reference data module");
}

void TWoodDM::BindReferenceData(TOVBase *base)
{
    BaseRef = base ? base : OVBase;
    if (!BaseRef)
        return;
    // Closed before being moved to another transaction. The price-base queries are missing from
    // these lists because PriceModule() binds them.
    for (vh::db::QueryDataSet *query :
         {&Frez,       &Frez_ID,     &ContrFrez,     &PinLug,       &FrezLn_ID,          &ObgonFrez,
          &PurpFrez,   &FrezDscr,    &OperDscr,      &qGetFrezDXF,  &qGetLstFrzByCompat, &qGetLstFrzForSys,
          &LstAllFrez, &ProfForSize, &LstProfCompat, &qGetListWank, &SavedColorIn,       &SavedColorOut,
          &qrGetColor, &qrCl,        &qrClRAL,       &qrRal}) {
        query->close();
        UseTransaction(*query, BaseRef->Tr1);
    }
    for (vh::db::QueryDataSet *query : {&qrDelColComp, &qrSaveColComp}) {
        query->close();
        UseTransaction(*query, BaseRef->TrW);
    }
    FPricesBound = false;
}

void TWoodDM::BindPrices(TFurDM *prices)
{
    FPrices = prices;
    FPricesBound = false;
}

TFurDM *TWoodDM::PriceModule()
{
    // An explicitly bound module wins over the program-wide one. With neither, the queries use the
    // reference read transaction and the caller gets null, which it must handle.
    TFurDM *prices = FPrices ? FPrices : FurDM;
    if (!FPricesBound) {
        vh::db::Transaction *tr = prices ? &prices->OldCostTr : BaseRef ? &BaseRef->Tr1 : nullptr;
        if (!tr)
            throw std::logic_error("the wood module needs the reference data module");
        for (vh::db::QueryDataSet *query :
             {&qrClProd, &qrClZcup, &qrClTypes, &sqlGetCol, &qrClrGet, &qGetColorCompName, &qrClr, &qrUsedRals}) {
            query->close();
            UseTransaction(*query, *tr);
        }
        FPricesBound = true;
    }
    return prices;
}

TWoodCaches &TWoodDM::CheckedCaches() const
{
    // Caches are linked from outside after construction, so a lookup made too early throws here
    // instead of dereferencing null.
    if (!Caches)
        throw std::logic_error("the wood module's caches are not linked");
    return *Caches;
}

void TWoodDM::ClearCaches()
{
    if (Caches)
        Caches->Clear();
}
