#pragma once
#include <QProcess>
#include <QStringList>

// Runs a step of the catalog (see CatalogStep.cpp) on the installation the test's environment
// names; its exit code, -1 when it did not end normally within two minutes.
inline int runCatalogStep(const QStringList &args)
{
    QProcess catalog;
    catalog.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    catalog.start(QStringLiteral(CATALOG_STEP), args);
    if (!catalog.waitForFinished(120000) || catalog.exitStatus() != QProcess::NormalExit)
        return -1;
    return catalog.exitCode();
}
