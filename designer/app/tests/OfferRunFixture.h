/*
 * Sets up what the offer tests share: a dealer chain of the window's own, an offer stream that
 * fits it, a stored database row and a snapshot of the main window. A test calls ownChain first,
 * then loads the stream built by offer, or a changed copy of it, and takes offerShown while the
 * window still runs. The snapshot holds plain values, so it can be checked after the run has
 * ended. The chain file and the stream both get their bytes from guidChain, which is why {1, 2}
 * matches on both sides.
 */
#pragma once
// The running designer with an own dealer chain and an offer stream of the logged-in user.
#include "designer/app/tests/RunningDesigner.h"
#include "designer/data/OVBase.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/orders/DilerGUID.h"
#include "designer/orders/forms/OpenProp.h"
#include "designer/orders/money/PackedPercent.h"
#include "designer/orders/offers/OfferStream.h"
#include "designer/ui/ListFrm.h"
#include "designer/ui/design/DesignParams.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/block/BlockManager.h"
#include "platform/binary/BinaryIO.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace offer_run {

// The tests compare these texts whole with the recorded messages, so a change of wording in the
// application has to be repeated here.
const QString DamagedOfferText = QStringLiteral("Файл коммерческого предложения поврежден. Предложение не открыто.");
const QString OtherUserText = QStringLiteral("Данный заказ создан другим пользователем.");

// Writes the guids one after another as 32-bit integers with no count in front: {1, 2} gives 8
// bytes, {1, 2, 77} gives 12.
inline QByteArray guidChain(std::initializer_list<int32_t> guids)
{
    QByteArray bytes;
    vh::bin::BinaryWriter out(&bytes);
    for (int32_t guid : guids)
        out.i32(guid);
    return bytes;
}

// What the main window shows of the open offer.
struct OfferShown {
    // The defaults describe a window with nothing open, so a snapshot that was never taken fails
    // the checks of an opened offer.
    bool offerOpen = false, noDocument = true;
    int32_t dealerId = -1, designed = 0;
    QList<int32_t> windows, frames, itemCounts;
    QStringList markings;
    double markup = 0, discount = 0;
    QString discountLabel, number;
    std::array<QString, 4> notes;
};

inline OfferShown offerShown(TForm1 &form)
{
    OfferShown s;
    s.offerOpen = form.State.OfferOpen;
    s.noDocument = form.State.NoDocument;
    s.dealerId = form.State.DealerId;
    s.designed = form.State.DesignedWindows;
    // One pass in number order fills all four lists, so the same index means the same position:
    // index 1 of the fixture's offer is number 3 with one frame and marking B.
    for (TForm2 *w = form.ListFrm->FirstByNumber(); w; w = form.ListFrm->NextByNumber()) {
        s.windows << w->PosNumber;
        s.frames << int32_t(w->BlockManager->Frames().size());
        s.itemCounts << w->GetCopyCount();
        s.markings << w->Edit2->text();
    }
    s.markup = form.State.Markup;
    s.discount = form.State.Discount;
    s.discountLabel = form.Label1->text();
    s.number = form.State.OrderNumber;
    s.notes = form.State.OfferNotes;
    return s;
}

class OfferRunFixture : public RunningDesigner {
protected:
    // An offer of the logged-in user at the level of guids {1, 2}: position 1 of two frames,
    // position 3 of one, markup 7.5 %, discount 2 %.
    static TOfferStream offer(TForm1 &form)
    {
        TDesignParams params;
        params.Mat = 1;
        params.IdProfSys = 1;
        params.IdShtpStyle = 1;
        // Needed only while the frames are built. It ends with this function, and the offer keeps
        // what SaveToSvFrame returned.
        TForm2 source(&form, params);
        // A glazing of the demo's: bead 7 with gasket 8, a 4-16-4 unit of supplier 1.
        TGlassDescr glass = demoPricedGlass();
        const auto frame = [&](double width) {
            return TMainFrame::CreateFromContour(width, 1200, 1, 0, 0, 1, &source, 1, 1, glass, 1)->SaveToSvFrame();
        };
        TOfferStream o;
        o.OfferRef = -1;
        o.Number = QStringLiteral("П-17");
        o.Address = QStringLiteral("ул. Лесная, 5");
        o.Chain = guidChain({1, 2});
        o.DealerId = 1;
        o.UserId = CurrentUserId;
        o.MarkupCode = PackPercent(PercentForm::ModeByte, 7.5, true);
        o.DiscountCode = PackPercent(PercentForm::Plain, 2, false);
        // The numbers 1 and 3 leave a gap, so renumbering on load or on writing back would show.
        o.Positions = {{.ItemCount = 2, .Number = 1, .Frames = {frame(1000), frame(600)}, .Price = 0, .Marking = "A"},
                       {.ItemCount = 1, .Number = 3, .Frames = {frame(800)}, .Price = 0, .Marking = "B"}};
        o.Notes = {QStringLiteral("первая"), QString(), QString(), QStringLiteral("этап")};
        return o;
    }

    // The own chain {1, 2} from a file of the test's folder.
    void ownChain(TForm1 &form)
    {
        const QString path = folder.filePath(QStringLiteral("guid.vhgd"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(guidChain({1, 2}));
        // Closing flushes the buffered bytes to disk before TDilerGUID is given the path.
        file.close();
        form.DilerGUID = std::make_unique<TDilerGUID>(path);
    }

    QTemporaryDir folder;
};

// An offer row of the database holding data, kept for long.
inline int32_t storeOfferRow(const QString &number, const QByteArray &data)
{
    TfmOpenProp list(*OVBase);
    // The id is taken from the appended record before its fields are set, and Save comes last.
    const int32_t id = list.AppendOffer();
    list.GetField(QStringLiteral("NUMBER")).setValue(vh::db::Value(number));
    list.GetField(QStringLiteral("CUST_NAME")).setValue(vh::db::Value(QStringLiteral("Петров")));
    list.GetField(QStringLiteral("DEALER")).setAsInteger(1);
    list.GetField(QStringLiteral("DELDATE")).setValue(vh::db::Value(QDateTime(QDate(2099, 12, 31), QTime(12, 0))));
    list.GetField(QStringLiteral("DATA")).setValue(vh::db::Value(data));
    list.Save();
    return id;
}

} // namespace offer_run
