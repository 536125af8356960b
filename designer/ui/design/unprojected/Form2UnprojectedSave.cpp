// What the position save writes of an unprojected position beside its window rows: the typed-in
// glass units and the cutting records of the typed-in profile elements.
#include "designer/core/CutRecord.h"
#include "designer/core/ProfileLookup.h"
#include "designer/data/ElemParam.h"
#include "designer/model/DataModules.h"
#include "designer/model/MainWindowLink.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/panel/PositionLists.h"
#include "designer/ui/design/block/SaveEffects.h"

#include <QComboBox>
#include <QTreeWidget>

// Produces what is saved for the typed-in glass units and profile elements of an unprojected
// position. SaveUnprojGlasses saves each described unit through the database module and reports
// the outcome to the TSaveEffects it was given, while AppendUnprojCutRecords adds one cutting bar
// for each described row of ListView1 to the caller's vector, with flags packed by UnprojCutParam.
// Without the database module no glass is saved, but the bars are still made. The workshop is 0
// when none is selected.
int32_t TForm2::GetWorkshopId() const { return WShop->currentIndex() < 0 ? 0 : WShop->currentData().toInt(); }

void TForm2::SaveUnprojGlasses(TSaveEffects &effects)
{
    TProfileLookup *lookup = GlobalDataModules.OVBase;
    if (!Unprojected || !lookup)
        return;
    for (const std::unique_ptr<TGlassListItem> &item : GlassItems) {
        TUnprojGlassDescr *descr = UnprojGlassDescrOf(item.get());
        if (!descr)
            continue;
        TGlassUnitSave unit;
        unit.Id = descr->Glass.IdGlass;
        unit.Glass = descr->Glass;
        // Cleared in the copy that is saved; the description in the list keeps its value.
        if (!descr->Glass.ProvSet)
            unit.Glass.IdProv = 0;
        // Square millimetres to square metres: 1200 by 800 gives 960000, saved as 0.96.
        unit.Square = descr->Width * descr->Height * 1e-6;
        unit.Geo = descr->Form;
        unit.Unproj = descr->Drawing;
        unit.WShop = GetWorkshopId();
        unit.Decor = QStringLiteral("N");
        unit.Width = descr->Width;
        unit.Height = descr->Height;
        unit.Count = Quantity();
        unit.Pos = GetPositionNumber();
        unit.OrderId = MainWindow ? MainWindow->OrderId() : 0;
        // The effects get the unit's present id together with the answer of SaveGlass; the
        // description itself is not changed here.
        effects.Change(descr->Glass.IdGlass, lookup->SaveGlass(unit));
    }
}

int32_t TForm2::UnprojCutParam(const TUnprojImpostDescr &descr)
{
    int32_t param = EncodeElemParam(descr.PType, descr.PosType);
    if (descr.R != 0)
        param |= TCutRecord::ArcFlag;
    // Bit 1 marks a right angle at the first end and bit 2 one at the second. Angles 90 and 90 add
    // 3, while 45 and 90 add 2. The comparison is exact.
    if (descr.Ang1 == 90)
        param |= 1;
    if (descr.Ang2 == 90)
        param |= 2;
    return param;
}

void TForm2::AppendUnprojCutRecords(QVector<TCutBar> &bars) const
{
    TProfileLookup *lookup = GlobalDataModules.OVBase;
    int32_t number = 0;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        const auto *item = dynamic_cast<const TImpListItem *>(ListView1->topLevelItem(i));
        // Rows of another type or without a description are passed over and use up no number.
        if (!item || !item->Record.Descr)
            continue;
        const TUnprojImpostDescr &d = *item->Record.Descr;
        TCutBar bar;
        TCutRecord &r = bar.Record;
        r.Length = d.L;
        r.ProfId = d.ProfId;
        r.Flags = UnprojCutParam(d);
        if (d.IsArm) {
            // IronId is 0 when there is no database module, but the length is still taken from the
            // description. Elements without IsArm skip both.
            r.IronId = lookup ? lookup->FindIron(d.ProfId, QStringLiteral("IRON"), QString()) : 0;
            r.IronLength = d.Arm;
        }
        // Numbers run downwards from -1 in list order, so the third described row gets -3.
        r.Number = -++number;
        r.FirstPass = 1;
        r.PaintFlags = PrmKras;
        r.WoodColorIn = d.WdColorIn;
        r.WoodColorOut = d.WdColorOut;
        r.WoodFrameWidth = d.WFull;
        r.WoodSashWidth = d.W;
        r.WinTp = d.ConstrTp;
        if (d.Mat == 'W')
            r.Millings = d.Millings;
        bar.Angle1 = d.Ang1;
        bar.Angle2 = d.Ang2;
        // The same test on R sets ArcFlag in UnprojCutParam, so a bar has arc data exactly when
        // its flags announce an arc. Change both together.
        if (d.R != 0)
            bar.Arc = {d.R, d.H, d.Hord, d.ArcZagCount, d.ArcZagAngle, d.ArcZagLen, d.ArcZagProf};
        bar.Kras = d.Kras;
        bar.Transom = -1;
        bars.append(bar);
    }
}
