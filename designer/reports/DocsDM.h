#pragma once
#include "designer/reports/WinData.h"
#include "designer/reports/engine/Report.h"
#include "platform/dataset/MemDataSet.h"

#include <QObject>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace vh::db {
class Database;
}

// The data module behind every document: the report DocsRep, the datasets the document run
// fills, each under its report alias, and the report functions of the templates in "Varnholt":
// InitDatabase, GetReportParam and GetPictureEx.
class TDocsDM : public QObject {
    Q_OBJECT
public:
    explicit TDocsDM(QObject *owner = nullptr);
    ~TDocsDM() override;

    void DataModuleCreate();
    void DataModuleDestroy();

    TReport DocsRep;
    vh::db::MemDataSet DocsCDS, WinsCDS, WinsPackCDS, WinsComplCDS, TrnsCDS, MskCDS, WinsDekCDS, DekorCDS, ShprosCDS,
        DopsCDS, LstWinCDS, LstPckCDS, LstMntgGrpCDS, MntgPosCDS, FurCDS, HandlesCDS, BlkCDS, cdsAll, WinsLineCDS;

    // The window-picture jobs of GetPictureEx, owned; a picture's tag (index + 1) names its job.
    std::vector<std::unique_ptr<WIN_DATA>> PictureJobs;

    // The report parameter hook: the value of a named parameter. The default answerer is set at
    // creation; without a hook GetReportParam asks the user.
    std::function<void(const QString &name, QVariant &value)> OnReportParam;
    // The designer's own connection, whose name and parameters the default answerer gives.
    const vh::db::Database *DesignerConnection = nullptr;

    // The functions' one handler by the called name in capitals; an unknown name or any error: 0.
    QVariant DoUserFunction(const QString &name, const QVariantList &params);
    QVariant GetReportParam(const QString &name);
    // "DATABASE": the designer's database name; "DBPARAMS": its connection parameters, the
    // password left out; "ORD_ID": the open order's id; anything else the empty text.
    void DefaultReportParam(const QString &name, QVariant &value);
    // Connects the template's database object as the designer's current user, read-only; false
    // without a hook or on any failure.
    bool InitDatabase(TReportDatabase *database);
    // The stored window of the query's blob field drawn into the picture by a second designer
    // process; false, with an empty picture of the size, on any failure.
    bool GetPictureEx(vh::db::DataSet *query, const QString &fieldName, TReportPicture *picture, int width, int height,
                      int mode, int element, int elemId, int param, const QString &options, int ordId, int ordPos);

private:
    void DefineDataSets();
};

// The open order's id for the default answerer, which the main window supplies; -1 without it.
void SetDocsOrderSource(std::function<int32_t()> source);

// The datasets of the module: alias, fields ("NAME T256", "NAME I", ...) and the fields that bind
// a detail to WinsCDS; the tests read the table.
struct TDocsDataSetDef {
    const char *Name;
    const char *Alias;
    const char *Fields;
    const char *KeyFields; // detail fields taking WNUM_POS and STAGE_ID; empty for none
};
const std::vector<TDocsDataSetDef> &DocsDataSetDefs();
// A field of a report dataset from its text "NAME T<width>" (I, S, F, C, D, B, G, L for the
// other types, as the module's definitions write them).
vh::db::FieldDef DocsFieldDef(const QString &text);
