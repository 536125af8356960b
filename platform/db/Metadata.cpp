/*
 * Answers whether a table or column exists by selecting its row from Firebird's system tables in
 * the caller's transaction; a fetched row means yes.
 */
#include "platform/db/Metadata.h"

#include "platform/db/Statement.h"

namespace vh::db {
namespace {

// Longer names cannot be one of the database's; the engine would refuse the comparison.
bool fitsMetadataName(const QString &name)
{
    constexpr qsizetype MaxNameBytes = 31;
    // The limit is in UTF-8 bytes, not characters: 16 letters of two bytes each make 32 and do not
    // fit.
    return name.toUtf8().size() <= MaxNameBytes;
}

} // namespace

bool tableExists(Transaction &tr, const QString &table)
{
    if (!fitsMetadataName(table))
        return false;
    Statement st(tr, QStringLiteral("select RDB$RELATION_NAME from RDB$RELATIONS "
                                    "where RDB$SYSTEM_FLAG = 0 and RDB$VIEW_SOURCE is null "
                                    "and RDB$RELATION_NAME = :TABLE_NAME"));
    st.setParam(QStringLiteral("TABLE_NAME"), table);
    st.execute();
    bool found = st.fetch();
    st.close();
    return found;
}

// Unlike tableExists, this has no filter on system flag or view source, so columns of views and
// system tables are found too.
bool columnExists(Transaction &tr, const QString &table, const QString &column)
{
    if (!fitsMetadataName(table) || !fitsMetadataName(column))
        return false;
    Statement st(tr, QStringLiteral("select RDB$FIELD_NAME from RDB$RELATION_FIELDS "
                                    "where RDB$RELATION_NAME = :TABLE_NAME and RDB$FIELD_NAME = :FIELD_NAME"));
    st.setParam(QStringLiteral("TABLE_NAME"), table);
    st.setParam(QStringLiteral("FIELD_NAME"), column);
    st.execute();
    bool found = st.fetch();
    st.close();
    return found;
}

} // namespace vh::db
