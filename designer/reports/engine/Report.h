#pragma once
#include "designer/reports/engine/PreparedReport.h"
#include "designer/reports/engine/ReportFunctions.h"
#include "designer/reports/engine/ReportTemplate.h"
#include "designer/reports/engine/TemplateReader.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

#include <QHash>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace vh::db {
class DataSet;
class QueryDataSet;
} // namespace vh::db

// What a band's handlers do: before it is laid out (it may hide itself or change its objects),
// after it is placed, and for a data band without dataset, whether another record follows.
struct TBandEvents {
    std::function<void(TReportBand &)> BeforePrint;
    std::function<void(TReportBand &)> AfterPrint;
    std::function<bool(TReportBand &)> NeedData;
};

// A database object of the loaded template: a connection and a read-only transaction that the
// report's code connects (InitDatabase) and the template's queries read through.
class TReportDatabase {
public:
    explicit TReportDatabase(const QString &name);
    ~TReportDatabase();
    const QString Name;
    vh::db::Database Database;
    vh::db::Transaction Transaction{Database};
};

// A template's bare name of an object, a dataset alias or a database object: what a function
// such as GetPictureEx receives for it.
struct TReportReference {
    enum class Kind { Object, DataSet, Database };
    Kind RefKind = Kind::Object;
    QString Name;
};
Q_DECLARE_METATYPE(TReportReference)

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
    // Asked for a name that is neither a variable, a system variable nor a name of the template.
    std::function<QVariant(const QString &name)> OnGetValue;
    // The value of a query parameter (":NAME" of a template's query).
    std::function<QVariant(const QString &name)> OnQueryParam;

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
    TReportDatabase *FindDatabase(const QString &name) const;
    // What a reference value names; none for another value or an unknown name.
    TReportObject *ObjectOf(const QVariant &value) const;
    vh::db::DataSet *DataSetOf(const QVariant &value) const;
    TReportDatabase *DatabaseOf(const QVariant &value) const;
    // The template's queries opened on their connected databases with their parameters; queries
    // on a database not connected stay closed. CloseQueries ends them and their transactions.
    void OpenQueries();
    void CloseQueries();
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
    // The loaded template's database objects and query datasets (queries go first).
    std::vector<std::unique_ptr<TReportDatabase>> FDatabases;
    std::vector<std::pair<QString, std::unique_ptr<vh::db::QueryDataSet>>> FQueries;
};
