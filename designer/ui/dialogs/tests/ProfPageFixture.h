#pragma once
// The fixture of the profile-system setting pages and of the dialogs that host them.
#include "designer/ui/dialogs/SetProfFrame.h"
#include "designer/ui/dialogs/SetWoodProfFrame.h"

#include "designer/data/ColorDM.h"
#include "designer/data/OVBaseCaches.h"
#include "designer/data/ProfSysPrm.h"
#include "designer/hardware/forms/SetDopParFrm.h"
#include "designer/hardware/forms/tests/HardwareChoiceRows.h"
#include "designer/hardware/WoodCaches.h"
#include "designer/hardware/WoodDM.h"
#include "designer/hardware/tests/FurDMFixture.h"
#include "designer/model/frame/ConstructionCheck.h"
#include "designer/ui/dialogs/SetShtpRez.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QComboBox>
#include <array>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

using Change = std::array<int32_t, 4>; // profile system, colour, bead style, sides mode

// The demo database with a second PVC system 5000 "Лайт 60", on which painting and lamination
// are forbidden (PROF_LAMIN_KRAS 1), whose main colours are white (1) in mode 0, golden oak/white
// (2) and mahogany/white (81) in mode 1 and two-sided golden oak (80) in mode 2; a
// wood-aluminium system 5001; the hardware systems of HardwareChoiceRows. Demo system 1 has white
// (mode 0), golden oak/white and mahogany/white (mode 1), bead styles 1 "Прямой" (black gasket 3)
// and 2 "Фигурный", gaskets 3 and 4, and allows hardware system 1 only.
class ProfFrameTest : public vh::test::FurDMFixture {
protected:
    void SetUp() override
    {
        FurDMFixture::SetUp();
        QStringList rows = HardwareChoiceRows();
        rows << "INSERT INTO PROF_SYSTM (ID, COMPANY, DESCR, MATERIAL, UN_USE) VALUES (5000, 'Варнхольт', 'Лайт 60', "
                "'P', 0)"
             << "INSERT INTO PROF_SYSTM (ID, COMPANY, DESCR, MATERIAL, UN_USE) VALUES (5001, 'Лесхоз', 'Алюм 78', "
                "'V', 0)"
             << "INSERT INTO PROF_SYS_PARAMS (ID, PROF_SYS, PAR_NAME, VAL_I) VALUES (5000, 5000, 'PROF_LAMIN_KRAS', 1)";
        const int colors[] = {1, 2, 81, 80};
        for (int i = 0; i < 4; ++i)
            rows << QString("INSERT INTO PROF_SYS_COLORS (ID, PROF_SYS_ID, COLOR_ID, MAIN, USED) "
                            "VALUES (%1, 5000, %2, 'Y', 'Y')")
                        .arg(5000 + i)
                        .arg(colors[i]);
        prepare(rows);
    }
    void TearDown() override
    {
        pvcPage.reset();
        woodPage.reset();
        woodModule.reset();
        woodCaches.reset();
        ChkConds = nullptr;
        conds.reset();
        prm.reset();
        furDialog.reset();
        shtpRez.reset();
        colorDM.reset();
        ColorHash = nullptr;
        colorHash.reset();
        FurDMFixture::TearDown();
    }

    TProfFrameLinks links()
    {
        TFurDM &fd = createFurDM();
        colorDM = std::make_unique<TColorDM>();
        colorDM->BindReferenceData(*base);
        base->SetDataModules({furDM.get(), colorDM.get()});
        colorHash = NewColorHash();
        ColorHash = colorHash.get();
        shtpRez = std::make_unique<TfmSetShtpRez>(fd, *base, nullptr);
        furDialog = std::make_unique<TSetDopParFrm>(fd, nullptr);
        prm = std::make_unique<TdmProfSysPrm>();
        prm->Connect(&base->IBDatabase1, &base->Tr1);
        conds = std::make_unique<TChkConds>(prm.get());
        ChkConds = conds.get();
        return {base.get(), colorDM.get(), &fd, shtpRez.get(), furDialog.get()};
    }
    // The links with the wood module over the demo colour catalogue.
    TProfFrameLinks woodLinks()
    {
        TProfFrameLinks l = links();
        woodCaches = std::make_unique<TWoodCaches>();
        woodModule = std::make_unique<TWoodDM>();
        woodModule->BindReferenceData(base.get());
        woodModule->BindPrices(furDM.get());
        woodModule->Caches = woodCaches.get();
        l.Wood = woodModule.get();
        return l;
    }
    TSetProfFrame &pvc()
    {
        pvcPage = std::make_unique<TSetProfFrame>(links());
        return *pvcPage;
    }
    TSetWoodProfFrame &wood()
    {
        woodPage = std::make_unique<TSetWoodProfFrame>(links());
        return *woodPage;
    }
    // Setup of the PVC page with the values that matter here.
    void setup(TSetProfFrame &f, int32_t profSys, int32_t color, int32_t sides, int32_t shtap = 1, int32_t furSys = 0)
    {
        f.Setup(profSys, color, sides, shtap, furSys, 0, 0, record(), QString(), 0, 0, true);
    }
    TProfChangeCallback record()
    {
        return [this](int32_t profSys, int32_t color, int32_t shtap, int32_t sides) {
            changes.push_back({profSys, color, shtap, sides});
        };
    }
    // The user's choice of an entry by its id.
    static void choose(QComboBox *box, int32_t id)
    {
        box->setCurrentIndex(box->findData(id));
        ASSERT_GE(box->currentIndex(), 0) << id;
        emit box->activated(box->currentIndex());
    }
    static QList<int> ids(const QComboBox *box)
    {
        QList<int> list;
        for (int i = 0; i < box->count(); ++i)
            list << box->itemData(i).toInt();
        return list;
    }
    bool shown(const QWidget *widget) const { return widget->isVisibleTo(pvcPage.get()); }

    std::unique_ptr<TColorDM> colorDM;
    std::unique_ptr<TColorHash> colorHash; // the systems' colour lists
    std::unique_ptr<TfmSetShtpRez> shtpRez;
    std::unique_ptr<TSetDopParFrm> furDialog;
    std::unique_ptr<TdmProfSysPrm> prm;
    std::unique_ptr<TChkConds> conds;
    std::unique_ptr<TWoodCaches> woodCaches;
    std::unique_ptr<TWoodDM> woodModule;
    std::unique_ptr<TSetProfFrame> pvcPage;
    std::unique_ptr<TSetWoodProfFrame> woodPage;
    std::vector<Change> changes;
};
