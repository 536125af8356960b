#pragma once
#include "catalog/data/CatalogFrame.h"
#include "catalog/materials/ProfParamDefs.h"
#include "libs/ibapply/Vhibupdatesql.h"
#include "platform/dataset/DbDataSet.h"

#include <QWidget>
#include <map>

class QTreeView;
class TDM;
namespace vh::ui {
class DataSetGroupModel;
class DataSetModel;
} // namespace vh::ui

// The extra parameters of one owner, a profile system or a profile: a grid of the stored values
// (the parameter chosen among the owner kind's definitions, its type, its value with the choices
// of a reference or pick-list parameter), each change written at once through the update object,
// which commits the main write transaction.
class TProfParamsFrame : public QWidget, public TCatalogFrame {
    Q_OBJECT
public:
    TProfParamsFrame(TDM &dm, TParamOwner owner, QWidget *parent = nullptr);
    ~TProfParamsFrame() override;

    // The text a value row shows, and the choices of a parameter's value.
    QString ValueText(int row) const;
    std::vector<TParamChoice> Choices(const QString &parName) const;
    // The heading of the parameter column (the dialog's "Параметры").
    void SetNameCaption(const QString &caption);

    const TParamOwner Owner;
    vh::db::QueryDataSet Names;  // the definitions of the owner kind, with their type's caption
    vh::db::QueryDataSet Values; // the stored values of the current owner, cached updates
    TvhIBUpdateSQL ValuesU;
    QTreeView *tvValues;

protected:
    // The definitions again (the profile frame: once), then the owner's values.
    void ReloadNames();
    void ReloadValues(int32_t ownerId);
    virtual int32_t OwnerId() const = 0;
    TDM &FDM;

private:
    void NamesAfterOpen();
    void ValuesAfterPost(vh::db::DataSet &ds);
    // Drops the posted change and says why in a plain box.
    void Refuse(const QString &text);
    const TParamDef *Definition(const QString &parName) const;

    std::map<QString, TParamDef> FDefs;
    vh::ui::DataSetModel *FModel;
    vh::ui::DataSetGroupModel *FGroups;
};

// The parameters of the main data module's current profile system; any number of rows of one
// parameter, grouped by parameter.
class TfrmProfSysPrms : public TProfParamsFrame {
    Q_OBJECT
public:
    explicit TfrmProfSysPrms(TDM &dm, QWidget *parent = nullptr);
    void RefreshData() override;

protected:
    int32_t OwnerId() const override;
};

// The parameters of one profile: only those its purpose permits, each once.
class TfrmProfPrms : public TProfParamsFrame {
    Q_OBJECT
public:
    explicit TfrmProfPrms(TDM &dm, QWidget *parent = nullptr);
    // Makes the profile current and refreshes.
    void SetProfileId(int32_t profileId);
    void RefreshData() override;

protected:
    int32_t OwnerId() const override { return FProfileId; }

private:
    int32_t FProfileId = 0;
    bool FNamesLoaded = false;
};
