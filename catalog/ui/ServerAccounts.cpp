#include "catalog/ui/ServerAccounts.h"

#include "platform/db/DbError.h"
#include "platform/db/Statement.h"

#include <QRandomGenerator>

namespace {

QString Identifier(const QString &name)
{
    QString quoted = name;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString Literal(const QString &text)
{
    QString quoted = text;
    quoted.replace(u'\'', QStringLiteral("''"));
    return u'\'' + quoted + u'\'';
}

// User management statements take no parameters: the texts are in the statement, quoted, and the
// statement goes to the server as it is (a ':' in a password is no parameter).
void Run(vh::db::Transaction &tr, const QString &sql)
{
    vh::db::Statement st(tr);
    st.setParamCheck(false);
    st.setSql(sql);
    st.execute();
}

QString RandomPassword()
{
    static const QString alphabet = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789");
    QString password;
    for (int i = 0; i < 24; ++i)
        password += alphabet[QRandomGenerator::system()->bounded(static_cast<int>(alphabet.size()))];
    return password;
}

} // namespace

bool ServerAccountExists(vh::db::Transaction &tr, const QString &login)
{
    vh::db::Statement st(tr, QStringLiteral("select 1 from SEC$USERS where SEC$USER_NAME = :NAME"));
    st.setParam(QStringLiteral("NAME"), login);
    try {
        st.execute();
    } catch (const vh::db::DbError &) {
        // A security database that never held an account cannot be listed yet; creating the account
        // makes it, or the server refuses the creation and says why.
        return false;
    }
    const bool found = st.fetch();
    st.close();
    return found;
}

void SetServerPassword(vh::db::Transaction &tr, const TServerAccount &account, const QString &password)
{
    Run(tr, QStringLiteral("create or alter user %1 password %2 firstname %3 middlename %4 lastname %5 active")
                .arg(Identifier(account.Login), Literal(password), Literal(account.FirstName),
                     Literal(account.MiddleName), Literal(account.LastName)));
}

void CreateInactiveServerAccount(vh::db::Transaction &tr, const QString &login)
{
    Run(tr, QStringLiteral("create user %1 password %2 inactive").arg(Identifier(login), Literal(RandomPassword())));
}
