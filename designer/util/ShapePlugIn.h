#pragma once
#include "designer/util/PlugInTables.h"
#include "designer/util/ShapeContour.h"
#include "libs/shapes/ShapePlugIn.h"

#include <QString>
#include <map>
#include <optional>

// The designer's side of the shape plug-ins (libs/shapes/ShapePlugIn.h).

// Loads the plug-in at path into slot with its button picture. A file that does not load or lacks
// one of the five exports takes no slot: false, the reason names what is missing, slot unchanged.
bool LoadShapePlugIn(const QString &path, TGmtPlugin &slot, QString &reason);

// Runs the slot's dialog and returns its checked contour, for the frame's points constructor.
// None when the user cancels; also when an export is missing or the nominal count is below 1
// ("Вы не можете использовать данный шаблон!") or the answer is broken (a warning naming the
// file), both shown with the designer's message box.
std::optional<TShapeContour> RunShapePlugIn(const TGmtPlugin &slot);

// What the designer lends a plug-in for one call: allocation from a record of its own (so the
// answer's arrays are read within the blocks really given), the message box and modal run of the
// platform seam and the process-wide decimal separator. Frees every block it gave when it goes.
class TShapeHost {
public:
    TShapeHost();
    ~TShapeHost();
    TShapeHost(const TShapeHost &) = delete;
    TShapeHost &operator=(const TShapeHost &) = delete;

    const TGmtHost *Host() const { return &m_host; }
    // The bytes of a block this host gave out, or none for any other pointer.
    std::optional<QByteArray> Block(const void *block) const;
    int BlockCount() const { return static_cast<int>(m_blocks.size()); }

private:
    static void *Allocate(void *context, std::int64_t size);
    static void Release(void *context, void *block);
    static std::int32_t MessageBox(void *context, const char *text, const char *caption, std::int32_t flags);
    static std::int32_t ShowModal(void *context, void *form);

    TGmtHost m_host;
    std::map<const void *, std::int64_t> m_blocks;
};
