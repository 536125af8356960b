// The detail builders of a document: hardware and handles, the sashes' kits, handles and nets,
// the installation operations and the block pictures.
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/reports/DocsDM.h"
#include "designer/reports/documents/DocumentBuilders.h"
#include "platform/binary/Types.h"
#include "platform/dataset/Field.h"

#include <algorithm>
#include <cmath>

namespace {

QString HandleTypeText(int32_t type)
{
    // An unlisted type gives an empty text, which FillFurRows also takes as the sign to leave out
    // the side suffix.
    switch (type) {
    case 0:
        return QStringLiteral("Постоянное");
    case 1:
        return QStringLiteral("Произвольное");
    case 2:
        return QStringLiteral("Среднее");
    case 3:
        return QStringLiteral("Балконая ручка");
    default:
        return {};
    }
}

// The length of the sash bar that carries the handle, whole millimetres; 0 without a handle.
int32_t HandleBarLength(const TMainFrame &sash)
{
    // The first handle marker in bar order decides. The length is truncated, not rounded: 899.9
    // gives 899.
    for (const TImpost *bar : sash.Bars)
        for (const TFittings *marker : bar->Fittings)
            if (marker->MarkerKind == TFittings::Handle)
                return static_cast<int32_t>(std::trunc(bar->GetStoredLength()));
    return 0;
}

QString HandleText(TMainFrame &sash)
{
    // Tested before the mode, so a sash of this kind shows a dash whatever its HandleMode says.
    if (IsStulpKind(sash.KindCode))
        return QStringLiteral("-");
    switch (sash.HandleMode) {
    case TFittings::ModeFixed:
        return QStringLiteral("П");
    case TFittings::ModeFree: {
        TSashExtents extents;
        // Only the free mode shows a measured height, and it is rounded: 1049.6 gives "1050".
        sash.GetExtents(extents, 0);
        return QString::number(std::lround(extents.HandleHeight));
    }
    case TFittings::ModeMiddle:
        return QStringLiteral("C");
    case TFittings::ModeBalcony:
        return QStringLiteral("Б");
    default:
        return {};
    }
}

// The result points into the vector, so it holds only while the items are not changed. With
// duplicate ids the first one wins; no match gives null.
const TDocAdditionalItem *FindItem(const std::vector<TDocAdditionalItem> &items, int32_t locId)
{
    const auto found =
        std::find_if(items.begin(), items.end(), [&](const TDocAdditionalItem &item) { return item.LocId == locId; });
    return found == items.end() ? nullptr : &*found;
}

// The position parameter an operation's unit reads: units 1 to 4 parameters 1 to 4, unit 5 the
// fifth in hundredths.
double UnitParameter(const TDocMountingPosition &position, int32_t unit)
{
    // Units count from 1 and the array from 0, so unit 3 reads Params[2].
    if (unit >= 1 && unit <= 4)
        return position.Params[size_t(unit - 1)];
    // A stored 250 is returned as 2.5.
    if (unit == 5)
        return position.Params[4] * 0.01;
    return 0;
}

} // namespace

void FillFurRows(TDocumentContext &context, THardwareSummary &&summary)
{
    // Moved into a local so that it can be sorted in place; the caller must not use its summary
    // afterwards.
    THardwareSummary lines = std::move(summary);
    // The comparison is three-way, hence the "< 0". The stable sort keeps lines that compare equal
    // in the order they were collected.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const THardwareLine &a, const THardwareLine &b) { return CompareHardwareLines(a, b) < 0; });
    vh::db::DataSet &fur = context.DM.FurCDS;
    vh::db::DataSet &handles = context.DM.HandlesCDS;
    for (const THardwareLine &line : lines) {
        fur.append();
        SetField(fur, "CNT", line.Count);
        SetField(fur, "DESCR", line.Name);
        SetField(fur, "FUR_SYS_DESCR", line.SystemName);
        SetField(fur, "Price", MoneyValue(line.Price));
        SetField(fur, "PriceCnt", MoneyValue(line.Amount));
        SetField(fur, "ID", line.Item);
        fur.post();
        // A mark of -1 means the line gets its hardware row only; any other mark adds a row to
        // HandlesCDS with the same ID and count.
        if (line.HandleMark == -1)
            continue;
        QString type = HandleTypeText(line.HandleType);
        if (!type.isEmpty() && line.Side != 0)
            type += QStringLiteral("(обр)");
        handles.append();
        SetField(handles, "ID", line.Item);
        SetField(handles, "TYPE", line.HandleType);
        SetField(handles, "SIDE", line.Side);
        SetField(handles, "HEIGHT", line.Height);
        SetField(handles, "CNT", line.Count);
        SetField(handles, "DESCR", line.Name + QLatin1Char(' ') + type);
        handles.post();
    }
}

void FillComplRows(TDocumentContext &context, const TMainFrame &frame, int32_t &sashNumber)
{
    vh::db::DataSet &rows = context.DM.WinsComplCDS;
    // Captures sashNumber by reference, so each row gets the number current at the moment of the
    // call.
    const auto add = [&](const QString &text) {
        rows.append();
        SetField(rows, "DESCR", text);
        SetField(rows, "NUM", sashNumber);
        rows.post();
    };
    for (const TMainFrame *sash : frame.Sashes) {
        // KitText is a list of kit ids parted by blanks; repeated blanks yield no empty ids.
        for (const QString &kitId : sash->KitText.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            add(context.Lookup.DopKitName(kitId));
        // The two lists run in parallel: the handle's place among the components is the place of
        // its text. The index is -1 when the handle is not listed, and the text list may be
        // shorter.
        const qsizetype handle = sash->InfoLineComponents.indexOf(sash->HandleId);
        if (handle >= 0 && handle < sash->InfoLines.size())
            add(sash->InfoLines[handle]);
        // Written without a condition, so every sash has at least this row.
        add(QStringLiteral("Цвет накл./петель ") + context.Lookup.ColorName(sash->OverlayColorId));
        // The number grows before the descent, so a sash comes before those nested in it. Starting
        // at 1, a first sash with one nested sash and then a second sash get 1, 2 and 3.
        ++sashNumber;
        FillComplRows(context, *sash, sashNumber);
    }
}

// Walks the sashes in the same order as FillComplRows and counts the same way. NUM joins the rows
// of both only if the caller starts both from the same number.
void FillSashRows(TDocumentContext &context, TMainFrame &frame, int32_t &sashNumber)
{
    vh::db::DataSet &trns = context.DM.TrnsCDS;
    vh::db::DataSet &nets = context.DM.MskCDS;
    for (TMainFrame *sash : frame.Sashes) {
        trns.append();
        SetField(trns, "NUM", sashNumber);
        SetField(trns, "HANDLE", HandleText(*sash));
        SetField(trns, "OPENTP", sash->GetOpeningTypeName());
        SetField(trns, "FURTP", context.Lookup.FurSystemDescr(sash->FurSysId));
        // HEIGHT holds the length of the bar carrying the handle, not the height of the handle on
        // it.
        SetField(trns, "HEIGHT", HandleBarLength(*sash));
        trns.post();

        // A sash without a net still gets a net row, with an empty text and zeros, so TrnsCDS and
        // MskCDS gain one row each per sash.
        const TDocAdditionalItem *net = FindItem(context.Items, sash->MosNetItemId);
        nets.append();
        SetField(nets, "NUM", sashNumber);
        SetField(nets, "DESCR", net ? net->Charact : QString());
        // Square millimetres to square metres: 600 by 1400 gives 0.84. The cast makes the whole
        // product a double.
        SetField(nets, "S", net ? double(net->Width) * net->Length / 1000000 : 0.0);
        SetField(nets, "COST", MoneyValue(net ? net->SalePrice * context.Factor : 0.0));
        nets.post();
        ++sashNumber;
        FillSashRows(context, *sash, sashNumber);
    }
}

void FillMountingRows(TDocumentContext &context, TDocumentMounting &mounting)
{
    vh::db::DataSet &rows = context.DM.MntgPosCDS;
    const double factor = context.Factor;
    const QString houseType = mounting.HouseType();
    for (const TDocMountingPosition &position : mounting.Positions()) {
        // Starts a row and leaves it open; each use must set the remaining fields and post. COST
        // is the whole position's cost, repeated on every operation row, so adding up the rows
        // would count it several times.
        const auto head = [&](int32_t windows) {
            rows.append();
            SetField(rows, "POS", position.Number);
            SetField(rows, "POS_DESCR", position.Descr);
            SetField(rows, "WIN_CNT", windows);
            SetField(rows, "COST", MoneyValue(position.Cost * factor));
        };
        for (const TDocMountingOperation &operation : position.Operations) {
            if (!operation.Used)
                continue;
            head(position.WindowCount);
            SetField(rows, "MNTG_HOUSE", houseType);
            SetField(rows, "MNTG_USLUGA_ID", operation.ServiceId);
            SetField(rows, "MNTG_USLUGA", mounting.ServiceDescr(operation.ServiceId));
            SetField(rows, "MNTG_GRP", operation.Group);
            SetField(rows, "MNTG_OPER", operation.Descr);
            SetField(rows, "MNTG_ZCUP_PRICE", MoneyValue(float(operation.PurchaseCost * factor)));
            SetField(rows, "MNTG_PROD_PRICE", MoneyValue(float(operation.Cost * factor)));
            SetField(rows, "MNTG_PRM", mounting.UnitDescr(operation.Unit));
            SetField(rows, "MNTG_PRM_VAL", UnitParameter(position, operation.Unit));
            rows.post();
        }
        // The substitute row below is for a position with no operations at all and a cost above
        // 0.1 either way. A position whose operations are all unused gets no row.
        if (!position.Operations.empty() || std::abs(position.Cost) <= 0.1)
            continue;
        // Without operations the parameters have another meaning: Params[1] carries the service
        // id, stored as a double, and Params[0] the purchase price.
        const int32_t service = static_cast<int32_t>(std::trunc(position.Params[1]));
        const QString serviceText = mounting.ServiceDescr(service);
        head(1);
        SetField(rows, "MNTG_HOUSE", QString());
        SetField(rows, "MNTG_USLUGA_ID", service);
        SetField(rows, "MNTG_USLUGA", serviceText);
        SetField(rows, "MNTG_GRP", serviceText);
        SetField(rows, "MNTG_OPER", QString());
        SetField(rows, "MNTG_ZCUP_PRICE", MoneyValue(position.Params[0] * factor));
        SetField(rows, "MNTG_PROD_PRICE", MoneyValue(position.Cost * factor));
        SetField(rows, "MNTG_PRM_VAL", 0.0);
        SetField(rows, "MNTG_PRM", QString());
        rows.post();
    }
}

void FillBlockPictures(TDocumentContext &context, int width, int height)
{
    vh::db::DataSet &blocks = context.DM.BlkCDS;
    for (TDocumentPosition *window : context.Source.BlockWindows()) {
        // A new QImage holds uninitialised pixels, so it is filled white before the window draws
        // on it.
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(Qt::white);
        window->DrawBlock(picture);
        blocks.append();
        SetField(blocks, "Pic", BitmapStream(picture));
        SetField(blocks, "Pos", window->ButtonCaption());
        blocks.post();
    }
    // Runs once after all the windows are drawn, also when there were none.
    context.Source.ReturnToActivePosition();
}
