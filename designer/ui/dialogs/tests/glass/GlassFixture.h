#pragma once
// The glass unit frame and its dialogs on a demo copy: the reference, hardware and colour
// modules, the profile-system conditions and the shared type, spacer and supplier dialogs.
#include "designer/core/SystemParams.h"
#include "designer/data/ColorDM.h"
#include "designer/data/GlassHash.h"
#include "designer/data/OVBaseCaches.h"
#include "designer/data/ProfSysPrm.h"
#include "designer/hardware/tests/FurDMFixture.h"
#include "designer/model/frame/ConstructionCheck.h"
#include "designer/ui/dialogs/glass/GlassChoiceForms.h"
#include "designer/ui/dialogs/glass/GlassFrm.h"
#include "designer/ui/dialogs/glass/GlassTpFrm.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <memory>

// Demo: supplier 1 "Стекольный завод" makes glass types 1 "Стекло М1" (4 and 6 mm), 2
// "Энергосберегающее" and 4 "Узорчатое" (4 mm, group "Декоративные", asks for a comment), spacers
// 10 to 16 mm of kinds 1 "Алюминиевая рамка" and 2 "Тёплая рамка"; profile system 1 has beads of
// style 1 for 24 and 32 mm.
class GlassFixture : public vh::test::FurDMFixture {
protected:
    void TearDown() override
    {
        frame.reset();
        typeDialog.reset();
        fillerDialog.reset();
        provDialog.reset();
        ChkConds = nullptr;
        conds.reset();
        prm.reset();
        colorDM.reset();
        ProfHash = nullptr;
        ProfSysHash = nullptr;
        ColorHash = nullptr;
        IrnHash = nullptr;
        GlHash = nullptr;
        profHash.reset();
        profSysHash.reset();
        colorHash.reset();
        irnHash.reset();
        glHash.reset();
        SV_GL_PROV = 0;
        FurDMFixture::TearDown();
    }

    // The modules and shared dialogs, as the start-up loader makes them.
    TGlassFrmLinks links()
    {
        if (!furDM) {
            createFurDM();
            profHash = NewProfHash();
            ProfHash = profHash.get();
            profSysHash = NewProfSysHash();
            ProfSysHash = profSysHash.get();
            colorHash = NewColorHash();
            ColorHash = colorHash.get();
            irnHash = NewIrnHash();
            IrnHash = irnHash.get();
            glHash = NewGlHash();
            GlHash = glHash.get();
            colorDM = std::make_unique<TColorDM>();
            colorDM->BindReferenceData(*base);
            base->SetDataModules({furDM.get(), colorDM.get()});
            const TFurBinding binding{base.get(), colorDM.get()};
            furDM->BindReferenceData(&binding);
            prm = std::make_unique<TdmProfSysPrm>();
            prm->Connect(&base->IBDatabase1, &base->Tr1);
            conds = std::make_unique<TChkConds>(prm.get());
            ChkConds = conds.get();
            typeDialog = std::make_unique<TGlassTpFrm>(*base);
            FollowGlassTypes(*base, typeDialog.get());
            fillerDialog = std::make_unique<TFillerFrm>(*base);
            provDialog = std::make_unique<TGlassProvFrm>();
        }
        return {base.get(), furDM.get(), colorDM.get(), typeDialog.get(), fillerDialog.get(), provDialog.get()};
    }

    // A frame of profile system 1, bead style 1, white PVC, showing the unit.
    TGlassFrm &show(const TGlassDescr &unit, int32_t profSys = 1, int32_t style = 1)
    {
        frame = std::make_unique<TGlassFrm>(links());
        frame->ShowSupplier(unit);
        frame->SetGlassDescr(style, profSys, 1, 1, QString(), 1, TWoodColors{});
        return *frame;
    }

    static TGlassDescr Unit(int32_t packType, std::array<int32_t, 3> sizes, std::array<int32_t, 2> spacers,
                            int32_t provider = 1)
    {
        TGlassDescr glass;
        glass.PckTp = packType;
        glass.IdProv = provider;
        for (int i = 0; i < 3; ++i) {
            glass.GlsSz[i] = sizes[size_t(i)];
            glass.GlsTp[i] = sizes[size_t(i)] ? 1 : 0;
        }
        for (int i = 0; i < 2; ++i) {
            glass.FlrSz[i] = spacers[size_t(i)];
            glass.FlrTp[i] = spacers[size_t(i)] ? 1 : 0;
        }
        return glass;
    }

    // The user's click on a visible layout button.
    static void choose(TGlassFrm &f, int32_t packType) { f.RadioButtons[size_t(packType + 2)]->click(); }
    bool shown(const QWidget *w) const { return w->isVisibleTo(frame.get()); }

    std::unique_ptr<TProfHash> profHash;
    std::unique_ptr<TProfSysHash> profSysHash;
    std::unique_ptr<TColorHash> colorHash;
    std::unique_ptr<TIrnHash> irnHash;
    std::unique_ptr<TGlHash> glHash;
    std::unique_ptr<TColorDM> colorDM;
    std::unique_ptr<TdmProfSysPrm> prm;
    std::unique_ptr<TChkConds> conds;
    std::unique_ptr<TGlassTpFrm> typeDialog;
    std::unique_ptr<TFillerFrm> fillerDialog;
    std::unique_ptr<TGlassProvFrm> provDialog;
    std::unique_ptr<TGlassFrm> frame;
};
