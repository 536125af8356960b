#pragma once
#include "platform/dataset/DbDataSet.h"
#include "platform/dataset/MemDataSet.h"

#include <QDialog>

class QProgressBar;
class QPushButton;
class QTreeView;
class TDM;

// "Экспорт XML -> <supplier>": the profile items grouped by type, of which the user marks those
// to export ("Исп."), and the supplier's XML catalogue written from them into K_STORAGE.REF_XML,
// merged with the one stored there.
class TfmExpVEZ : public QDialog {
    Q_OBJECT
public:
    TfmExpVEZ(TDM &dm, const QString &supplier, QWidget *parent = nullptr);
    ~TfmExpVEZ() override;

    // EX of every selected item row (group rows left out).
    void MarkSelected(int value);
    // The new catalogue stored in the supplier's row: in the replace mode every marked item is
    // written anew, otherwise items of the stored catalogue keep their stored texts.
    void SaveCatalogue(bool replace);

    QTreeView *tvItems;
    QPushButton *btSet, *btReset, *btOK, *btSaveNew, *btClose;
    QProgressBar *PB;
    // The items in memory with their marks, which live as long as the dialog.
    vh::db::MemDataSet Items;

private:
    void Save(bool replace);

    TDM &FDM;
    QString FSupplier;
};

// The export dialog for a supplier, shown modally.
void ExportSupplierCatalogue(TDM &dm, const QString &supplier, QWidget *parent);
