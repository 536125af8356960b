#include "designer/model/frame/DesignParamLines.h"

#include "designer/core/ColorLookup.h"
#include "designer/core/ProfileLookup.h"
#include "designer/model/DataModules.h"
#include "designer/model/HardwareLookup.h"
#include "designer/util/BufData.h"
#include "designer/util/MessageUtils.h"
#include "libs/designreader/SvFrame.h"
#include "platform/binary/BinaryIO.h"
#include "platform/ui/MessageBox.h"

#include <stdexcept>

namespace {

// Paint flag bits of a stored design: painted, laminated.
constexpr int32_t PaintBits = 1 | 2 | 16;
constexpr int32_t LaminationBits = 4 | 8;
// The extras key of the design's extra text.
constexpr int32_t ExtraTextKey = 10;

// The colour line. A colour that is missing or cannot be read is replaced in the record by the
// default colour, after a warning that names the replacement.
QString ColorLine(TSaveFrame &saved, TProfileLookup *lookup, TColorLookup *colors)
{
    const auto describe = [lookup](int32_t colorId, QString &error) {
        int32_t rgb = 0;
        try {
            return lookup ? lookup->GetColorDescr(colorId, rgb) : QString();
        } catch (const std::runtime_error &e) {
            error = QString::fromStdString(e.what());
            return QString();
        }
    };
    QString message;
    QString line;
    if (saved.FrameColorId == 0)
        message = QStringLiteral("Не существующий цвет (0)");
    else
        line = describe(saved.FrameColorId, message);
    if (!message.isEmpty()) {
        saved.FrameColorId = colors ? colors->GetWhiteColor() : -1;
        QString ignored;
        line = describe(saved.FrameColorId, ignored);
        ShowMsg(message + QStringLiteral(".\nБудет подставлен цвет: ") + line, vh::ui::MbOk | vh::ui::MbIconWarning);
    }
    if (saved.PaintParam & PaintBits)
        line += QStringLiteral("(покраска)");
    if (saved.PaintParam & LaminationBits)
        line += QStringLiteral("(ламинация)");
    return line;
}

// "-", or the text under the extras key; damaged extras give "-" as well.
QString ExtraLine(const TSaveFrame &saved)
{
    QString text = QStringLiteral("-");
    if (saved.Extras.isEmpty())
        return text;
    try {
        TBufData(saved.Extras).GetString(ExtraTextKey, text);
    } catch (const vh::bin::FormatError &) {
        return QStringLiteral("-");
    }
    return text;
}

} // namespace

void GetDesignParamLines(TSaveFrame &saved, QStringList &lines, const QString &material, const TDataModuleSet *modules)
{
    const auto pick = [modules](auto member) {
        return modules && modules->*member ? modules->*member : GlobalDataModules.*member;
    };
    TProfileLookup *lookup = pick(&TDataModuleSet::OVBase);
    THardwareLookup *hardware = pick(&TDataModuleSet::FurDM);
    TColorLookup *colors = pick(&TDataModuleSet::ColorDM);

    lines.append(lookup ? lookup->GetProfSysNameOf(material, saved.ProfSys) : QString());
    lines.append(ColorLine(saved, lookup, colors));
    lines.append(hardware ? hardware->GetFurSystemDescr(saved.FurSys) : QString());
    lines.append(hardware ? hardware->GetShtapStyleDescr(saved.ProfSys, saved.BeadStyle) : QString());
    lines.append(ExtraLine(saved));
}
