/*
 * Holds what a report template works with, namely datasets, variables, functions and band events,
 * and turns the loaded template into a prepared report. Names are looked up without regard to
 * case. Datasets and functions must be added before loading if the template reader is to see them,
 * because it is handed this report. Loading creates the template's databases afresh, so they can
 * be connected only afterwards; OpenQueries then runs the queries on the connected ones. Prepare
 * lays out the pages and closes the queries when it ends.
 */
#include "designer/reports/engine/Report.h"

#include "designer/reports/engine/ReportEngine.h"

#include "platform/dataset/DbDataSet.h"

#include <QFile>

namespace {

// The template's queries only read.
const QStringList ReadOnlyTransaction = {QStringLiteral("read"), QStringLiteral("read_committed"),
                                         QStringLiteral("rec_version"), QStringLiteral("nowait")};

} // namespace

TReportDatabase::TReportDatabase(const QString &name) : Name(name) { Transaction.setParams(ReadOnlyTransaction); }

TReportDatabase::~TReportDatabase() = default;

TReport::TReport() = default;

TReport::~TReport()
{
    // The queries hold pointers to the databases and their transactions, so they go first.
    FQueries.clear();
    FDatabases.clear();
}

// The report keeps the bare pointer and does not delete it, so the dataset must stay alive while
// the report uses it. Adding an alias again, in any case, replaces the earlier dataset.
void TReport::AddDataSet(const QString &alias, vh::db::DataSet *dataSet)
{
    FDataSets.insert(alias.toUpper(), dataSet);
    FAliases.insert(alias.toUpper(), alias);
}

// An added dataset wins over a template query of the same alias. Null when neither exists.
vh::db::DataSet *TReport::DataSet(const QString &alias) const
{
    if (vh::db::DataSet *set = FDataSets.value(alias.toUpper()))
        return set;
    for (const auto &[name, query] : FQueries)
        if (name.compare(alias, Qt::CaseInsensitive) == 0)
            return query.get();
    return nullptr;
}

QStringList TReport::DataSetAliases() const
{
    // Aliases as spelled when added; the template's own queries are not among them.
    QStringList aliases = FAliases.values();
    aliases.sort(Qt::CaseInsensitive);
    return aliases;
}

void TReport::SetVariable(const QString &name, const QVariant &value) { FVariables.insert(name.toUpper(), value); }

// An unknown name gives an invalid QVariant.
QVariant TReport::Variable(const QString &name) const { return FVariables.value(name.toUpper()); }

// False, with nothing registered, when the declaration cannot be parsed. A function of the same
// name is replaced.
bool TReport::AddFunction(const QString &declaration, const QString &category, const QString &description,
                          TReportFunctionHandler handler)
{
    std::optional<TReportFunction> function = ParseFunctionDeclaration(declaration);
    if (!function)
        return false;
    function->Category = category;
    function->Description = description;
    function->Handler = std::move(handler);
    // Taken before the function is moved from in the next statement.
    const QString key = function->Name.toUpper();
    FFunctions.insert_or_assign(key, std::move(*function));
    return true;
}

const TReportFunction *TReport::FindFunction(const QString &name) const
{
    const auto found = FFunctions.find(name.toUpper());
    return found == FFunctions.end() ? nullptr : &found->second;
}

std::vector<const TReportFunction *> TReport::Functions(const QString &category) const
{
    std::vector<const TReportFunction *> list;
    for (const auto &[key, function] : FFunctions)
        if (function.Category == category)
            list.push_back(&function);
    return list;
}

// The first call for a band creates an empty entry, which the caller fills in.
TBandEvents &TReport::BandEvents(const QString &bandName) { return FBandEvents[bandName.toUpper()]; }

std::optional<TTemplateError> TReport::LoadTemplate(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return TTemplateError(0, QStringLiteral("файл «%1» не открывается").arg(path));
    std::optional<TTemplateError> error = LoadTemplateText(file.readAll());
    // Set only on success, so after a failed load it still names the earlier file.
    if (!error)
        FileName = path;
    return error;
}

// The new template is read completely before anything is replaced: on a template error the
// previous template, its queries and its databases stay in use.
std::optional<TTemplateError> TReport::LoadTemplateText(const QByteArray &text)
{
    std::unique_ptr<TReportTemplate> read;
    try {
        read = ReadReportTemplate(text, *this);
    } catch (const TTemplateError &error) {
        return error;
    }
    FQueries.clear();
    FDatabases.clear();
    FTemplate = std::move(read);
    for (const TReportDatabaseDef &def : FTemplate->Databases)
        FDatabases.push_back(std::make_unique<TReportDatabase>(def.Name));
    // Keeps FQueries in the order of the template's queries; OpenQueries pairs the two by index.
    for (const TReportQueryDef &def : FTemplate->Queries) {
        auto query = std::make_unique<vh::db::QueryDataSet>();
        query->setSql(def.Sql);
        FQueries.emplace_back(def.Alias, std::move(query));
    }
    return std::nullopt;
}

TReportObject *TReport::FindObject(const QString &name) const
{
    return FTemplate ? FTemplate->FindObject(name) : nullptr;
}

TReportDatabase *TReport::FindDatabase(const QString &name) const
{
    for (const auto &database : FDatabases)
        if (database->Name.compare(name, Qt::CaseInsensitive) == 0)
            return database.get();
    return nullptr;
}

namespace {

std::optional<TReportReference> referenceOf(const QVariant &value, TReportReference::Kind kind)
{
    // Reading another type as a reference would give a default one, whose kind might happen to
    // match.
    if (value.typeId() != qMetaTypeId<TReportReference>())
        return std::nullopt;
    const TReportReference reference = value.value<TReportReference>();
    return reference.RefKind == kind ? std::optional(reference) : std::nullopt;
}

} // namespace

// Null when the value is no reference, refers to another kind of thing, or names an unknown
// object.
TReportObject *TReport::ObjectOf(const QVariant &value) const
{
    const auto reference = referenceOf(value, TReportReference::Kind::Object);
    return reference ? FindObject(reference->Name) : nullptr;
}

vh::db::DataSet *TReport::DataSetOf(const QVariant &value) const
{
    const auto reference = referenceOf(value, TReportReference::Kind::DataSet);
    return reference ? DataSet(reference->Name) : nullptr;
}

TReportDatabase *TReport::DatabaseOf(const QVariant &value) const
{
    const auto reference = referenceOf(value, TReportReference::Kind::Database);
    return reference ? FindDatabase(reference->Name) : nullptr;
}

// Can be called again to rerun the queries: each is closed first and asks for its parameters anew.
void TReport::OpenQueries()
{
    if (!FTemplate)
        return;
    for (size_t i = 0; i < FQueries.size(); ++i) {
        vh::db::QueryDataSet &query = *FQueries[i].second;
        TReportDatabase *database = FindDatabase(FTemplate->Queries[i].Database);
        query.close();
        // A query without a connected database stays closed, and the others still run.
        if (!database || !database->Database.isConnected())
            continue;
        query.setDatabase(&database->Database);
        query.setTransaction(&database->Transaction);
        // Without a handler each parameter is set from an invalid QVariant.
        for (const QString &name : query.paramNames())
            query.setParam(name, vh::db::Value::fromVariant(OnQueryParam ? OnQueryParam(name) : QVariant()));
        // Queries on the same database share one transaction, which the first of them starts.
        database->Transaction.startIfNotActive();
        query.open();
    }
}

void TReport::CloseQueries()
{
    for (const auto &[alias, query] : FQueries)
        query->close();
    for (const auto &database : FDatabases)
        if (database->Database.isConnected())
            database->Transaction.rollbackIfActive();
}

TPreparedReport TReport::Prepare()
{
    TPreparedReport prepared;
    if (!FTemplate)
        return prepared;
    auto events = [this](const QString &band) -> const TBandEvents * {
        const auto found = FBandEvents.constFind(band.toUpper());
        // Looks up without inserting, so a band without events adds no entry.
        return found == FBandEvents.constEnd() ? nullptr : &*found;
    };
    TReportEngine engine(*FTemplate, *this, events);
    // The queries close however the layout ends.
    struct Closing {
        TReport &Report;
        ~Closing() { Report.CloseQueries(); }
    } closing{*this};
    // The total is not known yet, hence -1. If the template prints it, a second pass gets the
    // count of the first: 7 pages lead to Run(7). The queries stay open between the passes, as the
    // guard acts only on leaving the method.
    prepared = engine.Run(-1);
    if (FTemplate->UsesTotalPages)
        prepared = engine.Run(prepared.PageCount());
    prepared.Name = FTemplate->Name;
    return prepared;
}

// Counts added datasets only, whereas DataSet also finds template queries. While a new template is
// being read, the existing queries still belong to the previous one.
bool TReport::HasDataSet(const QString &alias) const { return FDataSets.contains(alias.toUpper()); }

// The two outputs are left untouched when the function is unknown.
bool TReport::FunctionArity(const QString &name, int &minArgs, int &maxArgs) const
{
    const TReportFunction *function = FindFunction(name);
    if (!function)
        return false;
    minArgs = function->MinArgs();
    maxArgs = function->MaxArgs();
    return true;
}
