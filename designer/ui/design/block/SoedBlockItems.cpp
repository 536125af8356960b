// A joint block's pieces in the position's additional items: the production check, taking the
// old items out and writing the current ones.
#include "designer/core/ProfileLookup.h"
#include "designer/model/DataModules.h"
#include "designer/model/MainWindowLink.h"
#include "designer/ui/design/SelDopsLink.h"
#include "designer/ui/design/block/SoedBlock.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

namespace {

// Changing items handed over to production needs this right of a user who confirms it.
constexpr int32_t RightChangeStoredItems = 57;

QString PurposeOf(int32_t profId)
{
    TProfileLookup *lookup = GlobalDataModules.OVBase;
    return lookup ? lookup->GetProfPurpose(profId) : QString();
}

} // namespace

bool TSoedBlock::CanChangeItems()
{
    if (!ItemsPending || !SelDopsFrm)
        return true;
    const int32_t length = CalcLength();
    for (const TDescrSoedBlock &piece : MergedPieces()) {
        if (SelDopsFrm->CanReduceItems(piece.ProfId, length, piece.Count))
            continue;
        if (vh::ui::messageBox(QStringLiteral("Изменяемые элементы находятся в производстве! Продолжить?"),
                               QStringLiteral("Предупреждение"),
                               vh::ui::MbYesNo | vh::ui::MbIconWarning) != vh::ui::IdYes)
            return false;
        return MainWindow && MainWindow->CheckUserRight(RightChangeStoredItems);
    }
    return true;
}

bool TSoedBlock::UpdateAdditionalItems(bool check)
{
    if (check && !CanChangeItems())
        return false;
    const int32_t oldLength = LengthChanged ? StoredLength : CalcLength();
    if (SelDopsFrm)
        for (const TDescrSoedBlock &piece : MergedPieces())
            SelDopsFrm->ReduceItems(piece.ProfId, oldLength, false, ItemsPending != 0, piece.Count);
    ItemsPending = 0;
    return true;
}

void TSoedBlock::AddToAdditionalItems()
{
    if (SelDopsFrm) {
        const int32_t length = CalcLength();
        for (const TDescrSoedBlock &piece : MergedPieces()) {
            const bool construct = piece.ConstrFlag != 0;
            SelDopsFrm->AddArticleItem(piece.ProfId, PurposeOf(piece.ProfId), length, piece.Count, construct);
            SelDopsFrm->LoadAccessories(piece.ProfId, QString(), construct);
            // A composite profile takes its accessories as its components, another as lines.
            SelDopsFrm->AppendAccessories(length, piece.Count, construct);
            SelDopsFrm->RepriceCurrentRow();
        }
    }
    LengthChanged = 0;
}
