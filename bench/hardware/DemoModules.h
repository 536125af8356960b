/*
 * Moves a fresh demo database into a temporary folder, opens the reference module and then the
 * hardware module on it, and publishes the first through the global OVBase, so two instances must
 * not be alive together.
 */
#pragma once
#include "designer/data/OVBase.h"
#include "designer/hardware/FurCaches.h"
#include "designer/hardware/FurDM.h"
#include "testsupport/DbFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <stdexcept>

// The demo database with the reference data module and the hardware module on it.
struct DemoModules {
    DemoModules()
    {
        qputenv("ORV_REGISTRY_FILE", QFile::encodeName(dir.filePath(QStringLiteral("registry.ini"))));
        const QString path = dir.filePath(QStringLiteral("demo.fdb"));
        if (!QFile::rename(vh::test::freshDatabaseCopy(), path))
            throw std::runtime_error("cannot place the demo database");
        base = std::make_unique<TOVBase>();
        base->DataModuleCreate(TDbLogin{path, QStringLiteral("sysdba"), QStringLiteral("masterkey")});
        OVBase = base.get();
        furDM = std::make_unique<TFurDM>();
        furDM->DataModuleCreate();
        furDM->Caches = &caches;
    }
    ~DemoModules()
    {
        // The hardware module goes first, while OVBase, base and the caches it points to still
        // exist.
        furDM.reset();
        OVBase = nullptr;
    }

    // Declared first and so destroyed last: the folder with the database outlives the modules.
    QTemporaryDir dir;
    std::unique_ptr<TOVBase> base;
    TFurCaches caches;
    std::unique_ptr<TFurDM> furDM;
};
