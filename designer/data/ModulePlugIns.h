#pragma once
#include "designer/data/OrderRecords.h"
#include "platform/binary/BinaryIO.h"

#include <QObject>
#include <QString>
#include <QVector>
#include <cstdint>

// The module plug-in manager as the main window and the order forms call it; the designer
// program implements it (designer/app/PlugIn.h) and the main window owns it.
class TModulePlugIns {
public:
    virtual ~TModulePlugIns() = default;

    // Binds the modules registered for formClass to form; componentOverride names the component
    // to look for instead of the module's own, and a non-empty componentFilter limits the search
    // to modules registered for that component. True when at least one module was bound.
    virtual bool AttachToForm(QObject *form, const QString &formClass, const QString &componentOverride,
                              const QString &componentFilter) = 0;
    // AttachToForm with the form's own class name.
    virtual bool AttachToOrderForm(QObject *form) = 0;
    // Takes the shared modules' panels off form.
    virtual void DetachFromForm(QObject *form) = 0;
    virtual void Apply(int32_t moduleType) = 0;
    virtual void OpenStageData(int32_t stageId) = 0;
    virtual void SaveStageData(int32_t stageId) = 0;
    // Adds every module's purchase-price items into list (AddPriceItem).
    virtual void GetPriceData(QVector<TPriceItem> &list) = 0;
    // The modules' property-data stream: int32 count, then per loaded module its name (int32
    // length and Windows-1251 bytes) and its data (int32 length and bytes).
    virtual void GetPropData(vh::bin::BinaryWriter &stream) = 0;
    // Reads such a stream from the reader's position and hands each entry to the module of that
    // name. A damaged stream is refused whole with a message: false, no module called and the
    // reader where it was.
    virtual bool SetPropData(vh::bin::BinaryReader &stream) = 0;
};

// Adds amount to the first item of supplier id; without one, appends {amount, id}.
void AddPriceItem(int32_t id, QVector<TPriceItem> &list, double amount);
