#pragma once
#include "platform/db/Value.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace vh::db {
class Transaction;
}

// The extra parameters of profile systems and profiles: whose they are, how a definition offers
// its values and how a stored value is shown. No widgets.

enum class TParamOwner { ProfileSystem, Profile };

// What differs between the two owner kinds: tables, procedures and the owner's column.
struct TParamOwnerSql {
    const char *NamesTable;  // the definitions
    const char *ValuesTable; // the stored values
    const char *ListProc;    // (owner) -> ID, owner column, PAR_NAME, VAL
    const char *ListParam;   // the list procedure's owner parameter
    const char *SaveProc;    // (ID, owner, PAR_NAME, DESCR, MESSAGE, VAL)
    const char *OwnerColumn; // PROF_SYS or PROF_ID
    const char *Generator;
    const char *NameCaption; // the grid's parameter column
};
const TParamOwnerSql &OwnerSql(TParamOwner owner);

// The select of an owner kind's definitions with the caption of TYPE.
QString ParamNamesSql(TParamOwner owner);

// One definition row.
struct TParamDef {
    enum class Kind { Reference, PickList, Plain };

    QString ParName;
    QString Descr;
    QString RefTable, RefId, RefData;
    QString PickList;

    // Reference when table, key and shown column are all set, else a pick list when it has one.
    Kind kind() const;
};

// One entry of a value's choice list: the value stored and the text shown.
struct TParamChoice {
    QString Id;
    QString Descr;
};

// The non-empty lines of a pick list (a line ends at a carriage return or a line feed), each
// numbered by its position among them.
std::vector<TParamChoice> PickListChoices(const QString &pickList);

// The choices of a definition: the rows of its reference table, the lines of its pick list, or none
// for a plain parameter. Table and columns must exist in the database (they go into the statement's
// text, quoted); when one does not, there is no choice.
std::vector<TParamChoice> ParamChoices(vh::db::Transaction &tr, const TParamDef &def);

// The text a stored value shows: a reference's row text (empty when the row is gone or the
// reference names what does not exist), a pick-list line (the value itself when none has its
// number), otherwise the value. Without definition, or with no name or value, the value itself.
QString ParamDisplayText(vh::db::Transaction &tr, const TParamDef *def, const vh::db::Value &value);
