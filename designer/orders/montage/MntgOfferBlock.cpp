// The installation as the block of offer files: provider, house type and the three datasets as
// client-dataset packets.
#include "designer/orders/montage/MntgStore.h"

#include "designer/model/price/WorkQuantity.h"
#include "platform/binary/BinaryIO.h"
#include "platform/dataset/ClientDataSetPacket.h"

#include <algorithm>
#include <memory>

namespace {

using vh::db::MemDataSet;

// An empty dataset with the fields of the model.
std::unique_ptr<MemDataSet> SameFields(const MemDataSet &model)
{
    // The field definitions must be in place before createDataSet builds the dataset from them; no
    // rows are copied.
    auto rows = std::make_unique<MemDataSet>();
    for (const vh::db::FieldDef &def : model.fieldDefs())
        rows->addFieldDef(def);
    rows->createDataSet();
    return rows;
}

} // namespace

// The layout is the provider, the house type, then positions, groups and operations, each packet
// preceded by its byte count. A provider or house type below 1 ends the block right after that
// number. ReadStreamBlock makes the same tests in the same order, so a change here must be
// mirrored there, or the reader takes the wrong bytes for what follows.
void TMntgStore::SaveToStream(vh::bin::BinaryWriter &out)
{
    out.i32(FProvider);
    if (FProvider < 1)
        return;
    out.i32(FHouseTp);
    if (FHouseTp < 1)
        return;
    for (MemDataSet *rows : {&PosDS, &GrpDS, &OperDS}) {
        // The positions' local key is their auto-increment field.
        const QByteArray packet = rows->saveToPacket(rows == &PosDS ? QStringLiteral("LOC_ID") : QString());
        out.i32(static_cast<int32_t>(packet.size()));
        out.bytes(packet);
    }
}

std::unique_ptr<MemDataSet> TMntgStore::ReadBlockPacket(vh::bin::BinaryReader &in, const MemDataSet &model,
                                                        MemDataSet *older, const char *added,
                                                        const vh::db::Value &fallback)
{
    const vh::db::ClientPacket packet = vh::db::readClientPacket(in.bytes(in.count(in.remaining())));
    std::unique_ptr<MemDataSet> rows = SameFields(model);
    // The test for a missing older dataset comes first because the groups pass null for both it
    // and the added field's name.
    if (!older || packet.fieldIndex(QLatin1String(added)) >= 0) {
        rows->loadFromPacket(packet);
        return rows;
    }
    // A packet written before the field existed: its rows with the field's default.
    older->loadFromPacket(packet);
    // Values are matched by field name, so the two datasets may order their fields differently.
    // The added field is set last in each row, before the post.
    for (older->first(); !older->eof(); older->next()) {
        rows->append();
        for (int i = 0; i < older->fieldCount(); ++i) {
            const vh::db::Field &from = older->field(i);
            rows->fieldByName(from.fieldName()).setValue(from.value());
        }
        rows->fieldByName(QLatin1String(added)).setValue(fallback);
        rows->post();
    }
    // The older dataset is a member reused by later reads, so its rows are dropped once copied.
    older->emptyDataSet();
    return rows;
}

// Reads everything into a separate block and leaves the store's provider, house type and three
// main datasets alone; those serve only as field models. ApplyStreamBlock makes the change
// afterwards.
TMntgStore::TStreamBlock TMntgStore::ReadStreamBlock(vh::bin::BinaryReader &in)
{
    TStreamBlock block;
    const int32_t provider = in.i32();
    if (provider < 1)
        return block;
    block.Provider = provider;
    block.HouseTp = in.i32();
    // Without a house type no packets follow, and the three dataset pointers stay null.
    if (block.HouseTp >= 1) {
        block.Positions = ReadBlockPacket(in, PosDS, &PosDSOld, "DATE", vh::db::Value(DefaultMntgDate));
        block.Groups = ReadBlockPacket(in, GrpDS, nullptr, nullptr, vh::db::Value());
        block.Operations = ReadBlockPacket(in, OperDS, &OperDSOld, "Hand", vh::db::Value(0));
    }
    return block;
}

void TMntgStore::ApplyStreamBlock(TStreamBlock block)
{
    FProvider = block.Provider;
    FHouseTp = block.HouseTp;
    FHasOrderRow = false;
    // This return must precede the copies below, since a block without a provider or house type
    // has no datasets to dereference.
    if (FProvider < 1 || FHouseTp < 1)
        return;

    AttachChoiceHandlers(false);
    OpenHouseTypes(FProvider);
    ShowChoices();
    AttachChoiceHandlers(true);

    PosDS.copyFrom(*block.Positions);
    GrpDS.copyFrom(*block.Groups);
    OperDS.copyFrom(*block.Operations);
    RebuildObjects();
}

// Drops all objects and builds one for each position record. WriteObjectValues reads the record
// PosDS stands on, so the loop's cursor decides which object is filled. MON_GROUP selects the
// object's name and the values it gets.
void TMntgStore::RebuildObjects()
{
    FHasOrderRow = false;
    ClearObjects();
    for (PosDS.first(); !PosDS.eof(); PosDS.next()) {
        const int32_t locId = Fd(PosDS, "LOC_ID").asInteger();
        // New positions come after the ones read.
        FNextLocId = std::max(FNextLocId, locId);
        switch (Fd(PosDS, "MON_GROUP").asInteger()) {
        case 1:
            WriteObjectValues("ORD", {"M_GROUP", "DESCR", "COUNT", "HouseTp", "prm1", "prm2", "prm3", "prm4", "prm5",
                                      "Provider", "DATE"});
            FHasOrderRow = true;
            break;
        case 2:
            WriteObjectValues("WIN", {"M_GROUP", "prm1", "prm2", "prm3", "prm4", "prm5", "COUNT", "NumPos", "WinTp",
                                      "GeoTp", "DESCR", "HouseTp", "Provider", "DATE"});
            break;
        case 3:
            WriteObjectValues("DOP", {"M_GROUP", "COUNT", "DESCR", "HouseTp", "W", "L", "ELEM_ID", "TABLE_ID",
                                      "ELEM_TP", "Provider", "DATE"});
            break;
        case 4:
            WriteObjectValues("WRK", {"M_GROUP", "DESCR", "Cost", "CostZc", "DATE"});
            // Set outside the list because the name table would store prm2 as a double, while here
            // it becomes a whole number.
            GetPositionObject(locId).SetParam(QStringLiteral("Usluga"),
                                              TObjValue::Integer(WholeQuantity(Fd(PosDS, "prm2").asFloat())));
            break;
        // A position of another group still gets an object, with an empty name and its group
        // alone.
        default:
            WriteObjectValues("", {"M_GROUP"});
            break;
        }
    }
    // A block without positions stays empty: the order position is added only beside others.
    if (FHasOrderRow || FObjects.empty())
        return;
    // An order position, after the others and without a date.
    PosDS.append();
    Fd(PosDS, "Descr").setAsString(QStringLiteral("Заказ"));
    for (const char *name : {"NumPos", "WinTp", "GeoTp"})
        Fd(PosDS, name).setAsInteger(0);
    Fd(PosDS, "WinCnt").setAsInteger(1);
    Fd(PosDS, "MON_GROUP").setAsInteger(1);
    for (const char *name : {"prm1", "prm2", "prm3", "prm5"})
        Fd(PosDS, name).setAsFloat(0);
    // Of the five parameters only prm4 is 1, the same values AddPosition gives an order position.
    Fd(PosDS, "prm4").setAsFloat(1);
    PosDS.post();
    WriteObjectValues("ORD", {"M_GROUP", "DESCR", "COUNT", "HouseTp", "prm1", "prm2", "prm3", "prm4", "prm5",
                              "Provider"});
    // DATE is left out of the list above because the new record has none; the object gets day 0
    // instead. LOC_ID can be read here because PosDS still stands on the posted record.
    GetPositionObject(Fd(PosDS, "LOC_ID").asInteger()).SetParam(QStringLiteral("DATE"), TObjValue::Integer(0));
    FHasOrderRow = true;
}
