#pragma once
#include "designer/util/ModulePlugIn.h"

#include <QObject>
#include <QString>

// The designer's methods that module plug-ins may call back (designer/util/ModulePlugIn.h): each
// object publishes methods under its class name (its meta-object's class name). Main thread only.

// Publishes component's method methodName; a later publication of the same name replaces it.
void PublishMethod(QObject *component, const QString &methodName, PlugInMethodCode code);

// The last published object of className (case-sensitive) that still lives, and the method of that
// class named methodName (cut to 255 characters); each none when missing.
void FindPublishedMethod(const QString &className, const QString &methodName, QObject *&component,
                         PlugInMethodCode &code);
