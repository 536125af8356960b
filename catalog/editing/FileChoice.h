#pragma once
#include <QFileDialog>
#include <QString>

// The file an editor's file dialog (named name, for tests to find) chooses with the filter and, when
// given, the default suffix: an existing file to open, any file to save. Empty when cancelled.
QString ChooseFile(QWidget *parent, const char *name, const QString &filter, QFileDialog::AcceptMode mode,
                   const QString &suffix = {});
