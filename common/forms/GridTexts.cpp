/*
 * Loads Qt's Russian translation and installs it in the application at most once.
 */
#include "common/forms/GridTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

bool SetGridTexts()
{
    static QTranslator *installed = nullptr;
    // Set only after success, so a failed load is tried again on the next call. The application
    // must exist before this.
    if (installed)
        return true;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    // The application owns it from here on.
    translator->setParent(QCoreApplication::instance());
    QCoreApplication::installTranslator(translator.get());
    installed = translator.release();
    return true;
}
