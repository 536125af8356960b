// The modules' purchase-price items and their property-data stream.
#include "designer/app/PlugIn.h"

#include "designer/util/MessageUtils.h"
#include "platform/ui/MessageBox.h"

namespace {

// One stream entry, held between reading and hand-over; Data stays empty when the entry has no
// name.
struct TPropEntry {
    QString Name;
    QByteArray Data;
};

} // namespace

void TPlugIn::GetPriceData(QVector<TPriceItem> &list)
{
    for (const std::unique_ptr<TPlugInModule> &module : FLoaded) {
        if (!module->GetPriceData)
            continue;
        // Both start empty, so a module that sets neither adds no items.
        const TZcupProv *items = nullptr;
        int32_t count = 0;
        module->GetPriceData(&items, &count);
        for (int32_t i = 0; items && i < count; ++i)
            AddPriceItem(items[i].id, list, items[i].amount);
    }
}

void TPlugIn::GetPropData(vh::bin::BinaryWriter &stream)
{
    // The count covers all loaded instances, so one with no data or no name still writes its
    // entry, with size 0; otherwise the reader would lose its place.
    stream.i32(static_cast<int32_t>(FLoaded.size()));
    QByteArray buffer(ModulePropDataCapacity, '\0');
    for (const std::unique_ptr<TPlugInModule> &module : FLoaded) {
        stream.countedText(module->Name);
        int32_t size = 0;
        if (module->GetPropData && !module->Name.isEmpty()) {
            // The buffer is shared by all modules; clearing it keeps one module's bytes out of the
            // next one's data when that module reports more than it wrote.
            buffer.fill('\0');
            module->GetPropData(reinterpret_cast<uint8_t *>(buffer.data()), ModulePropDataCapacity, &size);
            // Checked before the copy below, which would read past the buffer for a larger size. A
            // size equal to the capacity is accepted.
            if (size < 0 || size > ModulePropDataCapacity) {
                ShowMsg(QStringLiteral("Модуль расширения \"%1\" сообщил неверный размер своих данных (%2 байт); "
                                       "они не сохранены.")
                            .arg(module->Name)
                            .arg(size),
                        vh::ui::MbIconWarning);
                size = 0;
            }
        }
        stream.i32(size);
        stream.bytes(buffer.constData(), size);
    }
}

bool TPlugIn::SetPropData(vh::bin::BinaryReader &stream)
{
    // Read whole before any module sees a byte of it.
    const int start = stream.pos();
    std::vector<TPropEntry> entries;
    try {
        // Each entry takes at least its two lengths; the data length of one without a name is
        // no count of bytes that follow.
        const int32_t count = stream.count(stream.remaining() / 8);
        for (int32_t i = 0; i < count; ++i) {
            TPropEntry entry;
            const int start = stream.pos();
            // Peeks at the name's length, then steps back because countedText reads that length
            // itself.
            const bool named = stream.i32() != 0;
            stream.seek(start);
            entry.Name = stream.countedText();
            if (named)
                entry.Data = stream.bytes(stream.count(stream.remaining()));
            else
                stream.i32();
            entries.push_back(std::move(entry));
        }
    } catch (const vh::bin::FormatError &) {
        // This is the outer start, so the reader returns to the beginning of the whole block, not
        // of the broken entry.
        stream.seek(start);
        ShowMsg(QStringLiteral("Данные модулей расширения повреждены и не прочитаны."), vh::ui::MbIconError);
        return false;
    }
    for (const TPropEntry &entry : entries) {
        if (entry.Name.isEmpty() || entry.Data.isEmpty())
            continue;
        // Names match regardless of letter case. Data for a module that is not loaded is dropped,
        // and the result is still true.
        TPlugInModule *module = FindModule(entry.Name);
        // QByteArray keeps a zero byte after its data.
        if (module && module->SetPropData)
            module->SetPropData(reinterpret_cast<const uint8_t *>(entry.Data.constData()),
                                static_cast<int32_t>(entry.Data.size()));
    }
    return true;
}
