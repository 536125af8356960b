/*
 * Switches LC_NUMERIC for the life of an object and puts the former locale back at its end. If the
 * Russian locale cannot be set, localedef builds it into a temporary folder and LOCPATH points the
 * second attempt there.
 */
#include "testsupport/NumericLocale.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <clocale>
#include <cstring>

namespace vh::test {

namespace {

constexpr const char *LocaleName = "ru_RU.UTF-8";

// The generated locale lasts as long as the test program.
bool generateLocale()
{
    static QTemporaryDir folder;
    // Being static, this runs localedef at most once per program; a failed attempt is not
    // repeated.
    static const bool made = [] {
        if (!folder.isValid())
            return false;
        const int code = QProcess::execute(QStringLiteral("localedef"),
                                           {QStringLiteral("-i"), QStringLiteral("ru_RU"), QStringLiteral("-f"),
                                            QStringLiteral("UTF-8"), folder.filePath(QString::fromLatin1(LocaleName))});
        // localedef answers 1 for warnings it still wrote the locale through.
        return code == 0 || code == 1;
    }();
    if (made)
        qputenv("LOCPATH", QFile::encodeName(folder.path()));
    return made;
}

} // namespace

// A null locale only asks for the current name, which is copied because a later setlocale may
// overwrite the returned string.
RussianNumericLocale::RussianNumericLocale() : m_previous(std::setlocale(LC_NUMERIC, nullptr))
{
    if (!std::setlocale(LC_NUMERIC, LocaleName) && generateLocale())
        std::setlocale(LC_NUMERIC, LocaleName);
}

RussianNumericLocale::~RussianNumericLocale() { std::setlocale(LC_NUMERIC, m_previous.c_str()); }

bool RussianNumericLocale::active() const { return std::strcmp(std::localeconv()->decimal_point, ",") == 0; }

} // namespace vh::test
