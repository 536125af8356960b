// What the order side asks of the main window, and the price methods module plug-ins find by name.
#include "designer/core/MaterialLetters.h"
#include "designer/data/UserDM.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/orders/money/DopsDM.h"
#include "designer/ui/ConfirmByUserRight.h"
#include "designer/ui/ListFrm.h"
#include "designer/ui/MainForm.h"
#include "designer/ui/design/Form2.h"
#include "designer/util/ModulePlugIn.h"
#include "designer/util/PublishedMethods.h"

namespace {

// The pointer must have been a QObject pointer when it became void*, since the cast back is
// unchecked. Null, or an object of another class, gives null.
TForm1 *FormOf(void *component) { return qobject_cast<TForm1 *>(static_cast<QObject *>(component)); }

void *PublishedPriceStruct(void *component)
{
    TForm1 *form = FormOf(component);
    return form ? form->GetPriceStruct().Data() : nullptr;
}

// The values are gathered in locals first, so a plug-in may pass null for a result it does not
// want. Without a form both results are zero.
void PublishedPriceCurrentSkidki(void *component, double *markup, double *discount)
{
    double values[2] = {0, 0};
    if (const TForm1 *form = FormOf(component))
        form->GetPriceCurrentSkidki(values[0], values[1]);
    if (markup)
        *markup = values[0];
    if (discount)
        *discount = values[1];
}

void PublishedPriceCustomerSkidki(void *component, int32_t part, double *baseK, double *baseB, double *currentK,
                                  double *currentB)
{
    // Used when the component is not this form: K is 1 and B is 0 in both pairs. The slot order
    // must match outs below, as the two arrays are paired by index.
    double values[4] = {1, 0, 1, 0};
    if (const TForm1 *form = FormOf(component))
        form->GetPriceCustomerSkidki(part, values[0], values[1], values[2], values[3]);
    double *const outs[4] = {baseK, baseB, currentK, currentB};
    for (int i = 0; i < 4; ++i)
        if (outs[i])
            *outs[i] = values[i];
}

} // namespace

// Parts are numbered from 1 here and from 0 in DopsDM: part 1 reads pair 0, and PartCount reads
// the last one. Another number, or no DopsDM, gives default pairs.
void TForm1::GetPriceCustomerSkidki(int32_t part, double &baseK, double &baseB, double &currentK,
                                    double &currentB) const
{
    const bool known = DopsDM && part >= 1 && part <= TPricePairs::PartCount;
    const TPricePair base = known ? DopsDM->BasePair(part - 1) : TPricePair{};
    const TPricePair current = known ? DopsDM->CurrentPair(part - 1) : TPricePair{};
    baseK = base.K;
    baseB = base.B;
    currentK = current.K;
    currentB = current.B;
}

// Returns the values LoadOrderHeader took from the order, markup first and discount second.
void TForm1::GetPriceCurrentSkidki(double &markup, double &discount) const
{
    markup = State.Markup;
    discount = State.Discount;
}

// Plug-ins look the methods up by these strings, so a changed name or signature breaks them.
void TForm1::PublishPriceMethods()
{
    // Assigning to a typed pointer first makes the compiler check the signature, which the
    // reinterpret_cast below erases.
    const PriceStructMethod priceStruct = &PublishedPriceStruct;
    const PriceCustomerSkidkiMethod skidki = &PublishedPriceCustomerSkidki;
    PublishMethod(this, QStringLiteral("GetPriceStruct"), reinterpret_cast<PlugInMethodCode>(priceStruct));
    PublishMethod(this, QStringLiteral("GetPriceCustomerSkidki"), reinterpret_cast<PlugInMethodCode>(skidki));
    const PriceCurrentSkidkiMethod current = &PublishedPriceCurrentSkidki;
    PublishMethod(this, QStringLiteral("GetPriceCurrentSkidki"), reinterpret_cast<PlugInMethodCode>(current));
}

bool TForm1::CheckUserRight(int32_t right) { return ConfirmByUserRight(right); }

// Without the user module no right is granted.
bool TForm1::HasRight(int32_t right) { return UserDM && UserDM->HasRight(right); }

// The attached-files window of an order does not exist yet: a plug-in's request opens nothing.
char TForm1::GetPositionMaterialCode(int32_t position)
{
    // With no window list or an unknown position number the answer falls back to P.
    const TForm2 *window = ListFrm ? ListFrm->FindByNumber(position) : nullptr;
    if (!window)
        return 'P';
    // The first construction decides for the whole position; the window's own material serves when
    // it has none.
    const QList<TMainFrame *> frames = window->BlockFrames();
    if (!frames.isEmpty())
        return frames.first()->GetMaterialCode();
    return MaterialLetterCode(window->Mat);
}
