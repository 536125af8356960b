#include "designer/reports/engine/Report.h"

#include "designer/reports/engine/ReportEngine.h"

#include <QFile>

TReport::TReport() = default;
TReport::~TReport() = default;

void TReport::AddDataSet(const QString &alias, vh::db::DataSet *dataSet)
{
    FDataSets.insert(alias.toUpper(), dataSet);
    FAliases.insert(alias.toUpper(), alias);
}

vh::db::DataSet *TReport::DataSet(const QString &alias) const { return FDataSets.value(alias.toUpper()); }

QStringList TReport::DataSetAliases() const
{
    QStringList aliases = FAliases.values();
    aliases.sort(Qt::CaseInsensitive);
    return aliases;
}

void TReport::SetVariable(const QString &name, const QVariant &value) { FVariables.insert(name.toUpper(), value); }

QVariant TReport::Variable(const QString &name) const { return FVariables.value(name.toUpper()); }

bool TReport::AddFunction(const QString &declaration, const QString &category, const QString &description,
                          TReportFunctionHandler handler)
{
    std::optional<TReportFunction> function = ParseFunctionDeclaration(declaration);
    if (!function)
        return false;
    function->Category = category;
    function->Description = description;
    function->Handler = std::move(handler);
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

TBandEvents &TReport::BandEvents(const QString &bandName) { return FBandEvents[bandName.toUpper()]; }

std::optional<TTemplateError> TReport::LoadTemplate(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return TTemplateError(0, QStringLiteral("файл «%1» не открывается").arg(path));
    std::optional<TTemplateError> error = LoadTemplateText(file.readAll());
    if (!error)
        FileName = path;
    return error;
}

std::optional<TTemplateError> TReport::LoadTemplateText(const QByteArray &text)
{
    try {
        FTemplate = ReadReportTemplate(text, *this);
        return std::nullopt;
    } catch (const TTemplateError &error) {
        return error;
    }
}

TReportObject *TReport::FindObject(const QString &name) const
{
    return FTemplate ? FTemplate->FindObject(name) : nullptr;
}

TPreparedReport TReport::Prepare()
{
    TPreparedReport prepared;
    if (!FTemplate)
        return prepared;
    auto events = [this](const QString &band) -> const TBandEvents * {
        const auto found = FBandEvents.constFind(band.toUpper());
        return found == FBandEvents.constEnd() ? nullptr : &*found;
    };
    TReportEngine engine(*FTemplate, *this, events);
    prepared = engine.Run(-1);
    if (FTemplate->UsesTotalPages)
        prepared = engine.Run(prepared.PageCount());
    prepared.Name = FTemplate->Name;
    return prepared;
}

bool TReport::HasDataSet(const QString &alias) const { return FDataSets.contains(alias.toUpper()); }

bool TReport::FunctionArity(const QString &name, int &minArgs, int &maxArgs) const
{
    const TReportFunction *function = FindFunction(name);
    if (!function)
        return false;
    minArgs = function->MinArgs();
    maxArgs = function->MaxArgs();
    return true;
}
