/*
 * Puts the modal TSetProf form behind the TGeneralSettingsDialog interface, so that a caller
 * exchanges one TGeneralSettings record instead of dealing with controls. Setup has to come first:
 * it keeps the record and spreads its fields over the form. Execute then reports whether the user
 * accepted, and Values lays the form's answers over a copy of the kept record.
 */
#include "designer/ui/design/SetProfSettings.h"

#include "designer/ui/dialogs/SetProf.h"
#include "designer/ui/dialogs/SetProfFrame.h"
#include "platform/ui/UiHandler.h"

#include <QComboBox>

namespace {

class TSetProfSettings final : public TGeneralSettingsDialog {
public:
    TSetProfSettings(const TProfFrameLinks &links, QWidget *owner) : m_form(links, owner) {}

    void Setup(TMainFrame *first, const TGeneralSettings &v) override
    {
        m_setup = v;
        m_form.Setup(first, v.Mat, v.IdProfSys, v.IdClr, v.Sides, v.IdShtpStyle, v.IdFurSys, v.IdSubFur, v.IdClrDop,
                     v.AllKras, v.PrmKras, v.Mat == TSetProf::PvcMaterial ? nullptr : &v.WoodColors, v.ColDopUplt,
                     v.SealDefault != 0, v.WnkColor);
    }
    void LockProfileSystem() override { m_form.PInf->ComboBox1->setEnabled(false); }
    bool Execute() override { return vh::ui::showModal(&m_form) == vh::ui::mrOk; }
    TGeneralSettings Values() override
    {
        // Starting from the kept record carries over the fields the form gives no answer for, such
        // as Mat and IdSubFur.
        TGeneralSettings v = m_setup;
        v.IdProfSys = m_form.GetProfSys();
        v.IdClr = m_form.GetColor();
        v.Sides = m_form.GetSides();
        v.IdShtpStyle = m_form.GetShtap();
        v.IdFurSys = m_form.GetFurSys();
        v.IdClrDop = m_form.GetAddColor();
        v.AllKras = m_form.GetPaintColors();
        v.PrmKras = m_form.GetPaintFlags();
        // For PVC, Setup handed the form no wood colours, so the record's own WoodColors go back
        // unchanged.
        if (v.Mat != TSetProf::PvcMaterial)
            m_form.GetWoodColors(v.WoodColors);
        v.ColDopUplt = m_form.GetSeal();
        v.SealDefault = uint8_t(m_form.GetDefaultSealFlag());
        v.WnkColor = m_form.GetWoodColorText();
        v.DescrProfSys = m_form.GetProfSysDescr();
        v.DecsrClr = m_form.GetPaintDescr();
        v.DescrFurSys = m_form.GetFurSysDescr();
        v.DescrShtpStyle = m_form.GetShtapDescr();
        v.Reserved = m_form.GetReservedParam();
        v.ShtpColor = m_form.GetShtapColor();
        return v;
    }

private:
    TSetProf m_form;
    TGeneralSettings m_setup;
};

} // namespace

std::unique_ptr<TGeneralSettingsDialog> CreateSetProfSettings(const TProfFrameLinks &links, QWidget *owner)
{
    return std::make_unique<TSetProfSettings>(links, owner);
}
