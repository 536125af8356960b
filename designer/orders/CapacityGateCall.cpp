/*
 * Puts one yes-or-no question about a date to a library loaded for the purpose, and turns the
 * outcome into a bool and a message for the user. The three exports are looked up first; only then
 * is the library connected, asked and disconnected. A failure before the connect returns at once,
 * while one during the connect or the question still reaches the disconnect. The library object is
 * local and outlives the calls made through its function pointers.
 */
#include "designer/orders/CapacityGateCall.h"

#include "libs/capacitygate/CapacityGate.h"
#include "libs/capacitygate/ConnectParams.h"
#include "platform/db/Database.h"
#include "platform/win/DynamicLibrary.h"

#include <cstdlib>
#include <exception>

namespace {

const QString NotChecked = QStringLiteral("Дата не проверена!");

QString missingExportText(const char *name)
{
    return QStringLiteral("В библиотеке %1 нет функции %2! ").arg(QStringLiteral(CAPACITYGATE_FILE_NAME),
                                                                   QString::fromLatin1(name)) +
           NotChecked;
}

QString checkFailedText(const QString &details)
{
    QString text = QStringLiteral("Ошибка проверки даты! ") + NotChecked;
    return details.isEmpty() ? text : text + QLatin1Char('\n') + details;
}

} // namespace

bool AskCapacityGate(const QString &libraryFolder, const vh::db::Database *mainConnection,
                     const DateOpenQuestion &question, QString &message)
{
    message.clear();
    if (!mainConnection) {
        message = QStringLiteral("Нет соединения с базой данных! ") + NotChecked;
        return false;
    }
    vh::win::DynamicLibrary library;
    if (!library.load(libraryFolder + QStringLiteral("/" CAPACITYGATE_FILE_NAME))) {
        message = QStringLiteral("Не удалось загрузить библиотеку %1! ").arg(QStringLiteral(CAPACITYGATE_FILE_NAME)) +
                  NotChecked + QLatin1Char('\n') + library.errorString();
        return false;
    }
    auto connect = library.function<SetDataBaseConnectFunction>(CAPACITYGATE_CONNECT_EXPORT);
    auto disConnect = library.function<DisConnectFunction>(CAPACITYGATE_DISCONNECT_EXPORT);
    auto dateIsOpen = library.function<DateIsOpenFunction>(CAPACITYGATE_DATE_IS_OPEN_EXPORT);
    // All three exports are tested before the first call, so a library that could not be
    // disconnected is never connected; the message names the first one missing.
    for (auto [found, name] : {std::pair{connect != nullptr, CAPACITYGATE_CONNECT_EXPORT},
                               {disConnect != nullptr, CAPACITYGATE_DISCONNECT_EXPORT},
                               {dateIsOpen != nullptr, CAPACITYGATE_DATE_IS_OPEN_EXPORT}}) {
        if (!found) {
            message = missingExportText(name);
            return false;
        }
    }

    bool open = false;
    try {
        // The UTF-8 temporaries live only until this call returns, and so do the pointers into
        // them.
        connect(mainConnection->databaseName().toUtf8().constData(),
                vh::capacitygate::JoinConnectParams(mainConnection->params()).toUtf8().constData());
        char *reason = nullptr;
        open = dateIsOpen(question.date, question.record, &reason, question.groups.data(),
                          static_cast<std::int32_t>(question.groups.size()), question.stageId,
                          question.materials.constData(), static_cast<std::int32_t>(question.materials.size()),
                          question.checkHandClosed);
        // Copied before the buffer is freed. A null reason gives an empty message and makes the
        // free a no-op; any other must come from the heap that std::free serves here.
        message = QString::fromUtf8(reason);
        std::free(reason);
    } catch (const std::exception &e) {
        open = false;
        message = checkFailedText(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        open = false;
        message = checkFailedText(QString());
    }
    // Runs after a failed connect or question too, since both handlers above fall through to here.
    try {
        disConnect();
    } catch (...) {
        // The answer stands; the library goes with its connection.
    }
    return open;
}
