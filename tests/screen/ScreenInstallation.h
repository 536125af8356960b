#pragma once
#include "testsupport/DesignerInstallation.h"

#include <QDir>
#include <QFile>

// The user's starting point: a fresh copy of the demo database as dbcreate makes it, the staged
// installation folder (templates, reports, plug-ins, shared settings), and no settings of the
// user's own.
class ScreenInstallation : public vh::test::DesignerInstallation {
protected:
    void SetUp() override
    {
        DesignerInstallation::SetUp();
        const QDir stage(qEnvironmentVariable("ORV_STAGE_DIR"));
        for (const QString &entry : stage.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            if (entry != QLatin1String("registry.ini") && !entry.endsWith(QLatin1String(".fdb")))
                QFile::link(stage.filePath(entry), installFolder + u'/' + entry);
    }
};
