#pragma once
#include "designer/reports/engine/PreparedReport.h"
#include "designer/reports/engine/ReportFunctions.h"
#include "designer/reports/engine/ReportTemplate.h"
#include "designer/reports/engine/TemplateReader.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace vh::db {
class DataSet;
}

// What a band's handlers do: before it is laid out (it may hide itself or change its objects),
// after it is placed, and for a data band without dataset, whether another record follows.
struct TBandEvents {
    std::function<void(TReportBand &)> BeforePrint;
    std::function<void(TReportBand &)> AfterPrint;
    std::function<bool(TReportBand &)> NeedData;
};

// A report: the datasets it reads by alias (not owned), its variables, its registered functions,
// the handlers of its bands by band name, and the template loaded into it. Preparing lays the
// template out over the data into pages.
class TReport : public TTemplateNames {
public:
    TReport();
    ~TReport() override;
    TReport(const TReport &) = delete;
    TReport &operator=(const TReport &) = delete;

    // A dataset under its alias; the same alias again replaces the first.
    void AddDataSet(const QString &alias, vh::db::DataSet *dataSet);
    vh::db::DataSet *DataSet(const QString &alias) const;
    QStringList DataSetAliases() const;

    // Variables the templates name bare ("Title"); names compare ignoring case. Beside them
    // "Page", "TotalPages", "Line" (the record of the data band being printed), "Date", "Time".
    void SetVariable(const QString &name, const QVariant &value);
    QVariant Variable(const QString &name) const;
    // Asked for a name that is neither a variable nor a system variable.
    std::function<QVariant(const QString &name)> OnGetValue;

    // Registers a function by its declaration; false for a declaration that cannot be read.
    // The same name again replaces the first.
    bool AddFunction(const QString &declaration, const QString &category, const QString &description,
                     TReportFunctionHandler handler);
    const TReportFunction *FindFunction(const QString &name) const;
    std::vector<const TReportFunction *> Functions(const QString &category) const;

    // The handlers of the band of that name, in whatever template is loaded.
    TBandEvents &BandEvents(const QString &bandName);

    // Loads a template; on an error (returned) the report keeps the template it had.
    std::optional<TTemplateError> LoadTemplate(const QString &path);
    std::optional<TTemplateError> LoadTemplateText(const QByteArray &text);
    const TReportTemplate *Template() const { return FTemplate.get(); }
    TReportObject *FindObject(const QString &name) const;
    template <class T>
    T *FindObject(const QString &name) const
    {
        return dynamic_cast<T *>(FindObject(name));
    }

    // The template file, or the name a prepared report was saved under.
    QString FileName;

    // Lays the template out over the datasets; an empty report without a template.
    TPreparedReport Prepare();

    // TTemplateNames
    bool HasDataSet(const QString &alias) const override;
    bool FunctionArity(const QString &name, int &minArgs, int &maxArgs) const override;

private:
    QHash<QString, vh::db::DataSet *> FDataSets;   // by alias in capitals
    QHash<QString, QString> FAliases;              // capitals -> as given
    QHash<QString, QVariant> FVariables;           // by name in capitals
    std::map<QString, TReportFunction> FFunctions; // by name in capitals
    QHash<QString, TBandEvents> FBandEvents;       // by name in capitals
    std::unique_ptr<TReportTemplate> FTemplate;
};
