/*
 * Loads shape plug-ins and runs their dialogs. Loading checks the exports and fills a table slot;
 * running asks the module for a nominal count, then lets it build the contour through the
 * callbacks of a TShapeHost that lives for that one call. The host records the size of each block
 * it hands out, so the answer can be copied out by its real size and checked by ReadShapeContour
 * before the host frees the memory.
 */
#include "designer/util/ShapePlugIn.h"

#include "designer/util/MessageUtils.h"
#include "libs/buttonpicture/ButtonImage.h"
#include "platform/text/Numbers.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QFileInfo>
#include <QObject>
#include <cstdlib>

namespace {

// Far beyond any contour a dialog can describe; a larger request is refused, not granted.
constexpr std::int64_t MaxBlockBytes = 1 << 20;

const QString NotUsableText = QStringLiteral("Вы не можете использовать данный шаблон!");

} // namespace

// The host passes its own address as the callbacks' context, so it must stay where it is while a
// plug-in holds the table; copying is deleted for that reason.
TShapeHost::TShapeHost()
    : m_host{this, &TShapeHost::Allocate, &TShapeHost::Release, &TShapeHost::MessageBox, &TShapeHost::ShowModal,
             vh::text::decimalSeparator().unicode()}
{
}

TShapeHost::~TShapeHost()
{
    // Frees whatever the plug-in did not release itself, including the arrays of its answer.
    for (const auto &[block, size] : m_blocks)
        std::free(const_cast<void *>(block));
}

std::optional<QByteArray> TShapeHost::Block(const void *block) const
{
    // A block is found by its start address alone; a pointer into its middle, or null, gives none.
    const auto found = m_blocks.find(block);
    if (found == m_blocks.end())
        return std::nullopt;
    // This is a deep copy, so the bytes remain valid after the host has freed the block.
    return QByteArray(static_cast<const char *>(block), static_cast<qsizetype>(found->second));
}

void *TShapeHost::Allocate(void *context, std::int64_t size)
{
    // The callbacks are called from the plug-in, so an exception is turned into a plain failure
    // value instead of passing through the module's code.
    try {
        if (size <= 0 || size > MaxBlockBytes)
            return nullptr;
        void *block = std::malloc(static_cast<size_t>(size));
        if (block)
            static_cast<TShapeHost *>(context)->m_blocks.emplace(block, size);
        return block;
    } catch (...) {
        return nullptr;
    }
}

void TShapeHost::Release(void *context, void *block)
{
    auto &blocks = static_cast<TShapeHost *>(context)->m_blocks;
    // Only blocks this host gave out are freed; anything else is not ours to touch.
    if (blocks.erase(block) > 0)
        std::free(block);
}

std::int32_t TShapeHost::MessageBox(void *, const char *text, const char *caption, std::int32_t flags)
{
    try {
        const QString title = caption ? QString::fromUtf8(caption) : vh::ui::applicationTitle();
        return vh::ui::messageBox(QString::fromUtf8(text ? text : ""), title, flags);
    } catch (...) {
        return vh::ui::IdCancel;
    }
}

std::int32_t TShapeHost::ShowModal(void *, void *form)
{
    try {
        // A missing form, like a failed dialog, is reported as cancelled.
        return form ? vh::ui::showModal(static_cast<QObject *>(form)) : vh::ui::mrCancel;
    } catch (...) {
        return vh::ui::mrCancel;
    }
}

bool LoadShapePlugIn(const QString &path, TGmtPlugin &slot, QString &reason)
{
    // The library stays in a local until all checks pass; an early return unloads it and leaves
    // the slot as it was.
    vh::win::DynamicLibrary module;
    if (!module.load(path)) {
        reason = module.errorString();
        return false;
    }
    for (const char *name : ShapeExportNames)
        if (!module.symbol(name)) {
            reason = QStringLiteral("В модуле формы «%1» нет %2").arg(QFileInfo(path).fileName(), QLatin1String(name));
            return false;
        }
    // The picture is drawn while the local still holds the library, before it is moved into the
    // slot.
    slot.Button = vh::plugin::drawnButtonPicture(module.function<ShapeGetPictButtFunction>(SHAPE_GET_PICT_BUTT_EXPORT));
    slot.FileName = path;
    slot.Module = std::move(module);
    return true;
}

std::optional<TShapeContour> RunShapePlugIn(const TGmtPlugin &slot)
{
    const auto getNumPnt = slot.Module.function<ShapeGetNumPntFunction>(SHAPE_GET_NUM_PNT_EXPORT);
    const auto getGmtr = slot.Module.function<ShapeGetGmtrFunction>(SHAPE_GET_GMTR_EXPORT);
    std::int32_t count = getNumPnt ? getNumPnt() : 0;
    if (!getGmtr || count < 1) {
        ShowMsg(NotUsableText, vh::ui::MbIconWarning);
        return std::nullopt;
    }
    TShapeHost host;
    std::int32_t *flags = nullptr;
    std::uint8_t *points = nullptr;
    // Count goes in as the nominal number and comes back as the real one. A zero result means the
    // user cancelled, so no message is shown.
    if (!getGmtr(&flags, &points, &count, host.Host()))
        return std::nullopt;
    // Pointers that did not come from this host give none here and end in the warning below,
    // without being read.
    const std::optional<QByteArray> flagBytes = host.Block(flags);
    const std::optional<QByteArray> pointBytes = host.Block(points);
    std::optional<TShapeContour> contour;
    if (flagBytes && pointBytes)
        contour = ReadShapeContour(*flagBytes, *pointBytes, count);
    if (!contour)
        ShowMsg(QStringLiteral("Модуль формы «%1» вернул неверные данные. Конструкция не создана.")
                    .arg(QFileInfo(slot.FileName).fileName()),
                vh::ui::MbIconWarning);
    return contour;
}
