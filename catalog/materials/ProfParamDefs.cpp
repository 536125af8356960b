/*
 * Turns a parameter definition into a list of choices, and a stored value into the text shown for
 * it, for either owner kind. Both directions first ask the definition for its kind. A reference
 * has its table and column names checked against the database before they go into a select; a pick
 * list is split by the same function both ways, so a number stored from the list finds its line
 * again. The statements run in the transaction the caller passes, and no rows are kept between
 * calls.
 */
#include "catalog/materials/ProfParamDefs.h"

#include "platform/db/DbError.h"
#include "platform/db/Metadata.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QRegularExpression>

namespace {

// Filled by position, so the order must follow the fields of TParamOwnerSql. The list procedure's
// parameter and the owner column are different names here, PROF_SYS_ID and PROF_SYS; swapping them
// breaks the statements built from them.
const TParamOwnerSql SystemSql{
    "PROF_SYS_PRM_NAMES", "PROF_SYS_PARAMS", "PROF_SYS_PARAMS_SEL",    "PROF_SYS_ID",
    "PROF_SYS_PARAMS_IU", "PROF_SYS",        "GEN_PROF_SYS_PARAMS_ID", "Параметры системы профиля"};
const TParamOwnerSql ProfileSql{"PROF_PRM_NAMES", "PROF_PARAMS", "PROF_PARAMS_SEL",    "PROF_ID_IN",
                                "PROF_PARAMS_IU", "PROF_ID",     "GEN_PROF_PARAMS_ID", "Параметры профиля"};

// A table or column name of a definition as the database holds it, when it names one that exists.
struct TCheckedName {
    QString Table, Key, Data;
};

// Names are compared as the system tables hold unquoted ones: in upper case.
bool CheckNames(vh::db::Transaction &tr, const TParamDef &def, TCheckedName &out)
{
    // The names are filled in even when the check fails, so callers use them only after a true
    // result.
    out = {def.RefTable.trimmed().toUpper(), def.RefId.trimmed().toUpper(), def.RefData.trimmed().toUpper()};
    return vh::db::tableExists(tr, out.Table) && vh::db::columnExists(tr, out.Table, out.Key) &&
           vh::db::columnExists(tr, out.Table, out.Data);
}

// A name that exists, quoted for the statement's text.
QString Quoted(const QString &name) { return QLatin1Char('"') + QString(name).replace('"', "\"\"") + QLatin1Char('"'); }

} // namespace

const TParamOwnerSql &OwnerSql(TParamOwner owner)
{
    return owner == TParamOwner::ProfileSystem ? SystemSql : ProfileSql;
}

QString ParamNamesSql(TParamOwner owner)
{
    // A TYPE outside 0 to 2 gets a null TYPE_NAME, as the case has no else.
    return QStringLiteral("select trim(PAR_NAME) as PAR_NAME, \"TYPE\",\n"
                          "  case \"TYPE\" when 0 then 'Целое' when 1 then 'Плав.точка' when 2 then 'Строка' end"
                          " as TYPE_NAME,\n"
                          "  DESCR, MESSAGE, REF_TABLE, REF_ID, REF_DATA, PICK_LIST\n"
                          "from %1 order by DESCR, PAR_NAME")
        .arg(QLatin1String(OwnerSql(owner).NamesTable));
}

TParamDef::Kind TParamDef::kind() const
{
    // Names made only of spaces count as unset, so a reference lacking one of its three parts
    // falls through to the pick list or to plain.
    if (!RefTable.trimmed().isEmpty() && !RefId.trimmed().isEmpty() && !RefData.trimmed().isEmpty())
        return Kind::Reference;
    return PickList.isEmpty() ? Kind::Plain : Kind::PickList;
}

std::vector<TParamChoice> PickListChoices(const QString &pickList)
{
    // A carriage return and line feed pair splits twice; the empty piece between them is skipped
    // below.
    static const QRegularExpression lineEnd(QStringLiteral("[\r\n]"));
    std::vector<TParamChoice> choices;
    // Only kept lines are counted: "Red", an empty line and "Blue" give 0 for Red and 1 for Blue.
    // These numbers are what gets stored, so inserting or removing a line shifts the meaning of
    // values saved for the lines after it.
    for (const QString &line : pickList.split(lineEnd, Qt::SkipEmptyParts))
        choices.push_back({QString::number(choices.size()), line});
    return choices;
}

std::vector<TParamChoice> ParamChoices(vh::db::Transaction &tr, const TParamDef &def)
{
    switch (def.kind()) {
    case TParamDef::Kind::PickList:
        return PickListChoices(def.PickList);
    case TParamDef::Kind::Plain:
        return {};
    case TParamDef::Kind::Reference:
        break;
    }
    TCheckedName names;
    if (!CheckNames(tr, def, names))
        return {};
    vh::db::Statement st(
        tr, QStringLiteral("select %1, %2 from %3").arg(Quoted(names.Key), Quoted(names.Data), Quoted(names.Table)));
    st.execute();
    std::vector<TParamChoice> choices;
    while (st.fetch())
        choices.push_back({st.value(0).asString(), st.value(1).asString()});
    return choices;
}

QString ParamDisplayText(vh::db::Transaction &tr, const TParamDef *def, const vh::db::Value &value)
{
    const QString text = value.asString();
    if (!def || value.isNull())
        return text;
    switch (def->kind()) {
    case TParamDef::Kind::Plain:
        return text;
    case TParamDef::Kind::PickList:
        // With the lines Red and Blue, a stored "1" shows Blue, while "7" matches no line and is
        // shown as it is.
        for (const TParamChoice &choice : PickListChoices(def->PickList))
            if (choice.Id == text.trimmed())
                return choice.Descr;
        return text;
    case TParamDef::Kind::Reference:
        break;
    }
    TCheckedName names;
    if (!CheckNames(tr, *def, names))
        return QString();
    // The value goes in as a parameter; one the key column cannot take matches no row.
    try {
        vh::db::Statement st(tr, QStringLiteral("select first 1 %1 from %2 where %3 = :VAL")
                                     .arg(Quoted(names.Data), Quoted(names.Table), Quoted(names.Key)));
        st.setParam(QStringLiteral("VAL"), value);
        st.execute();
        return st.fetch() ? st.value(0).asString() : QString();
    } catch (const vh::db::DbError &) {
        return QString();
    }
}
