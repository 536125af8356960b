/*
 * Turns the engine's list of error clauses into the text shown to the user. EngineMessage() walks
 * the clauses in order and asks Wording() for each line, which prefers the system's reason, then a
 * special case for NULL, then the table, and last the engine's own text. Some clauses are read
 * together with those after them, so the loop looks ahead and skips what it has used. The engine's
 * texts are gathered alongside, as a fallback when no line remains.
 */
#include "platform/db/EngineMessage.h"

#include <ibase.h>

#include <QHash>

#include <cerrno>

namespace vh::db {
namespace {

// The engine's wording of a NULL value in a validation error.
const QLatin1String NullValue("*** null ***");

// Russian wordings by error code; @1, @2... are the clause's arguments. An empty wording drops
// the clause: it adds nothing a user can act on.
const QHash<long, QString> &Wordings()
{
    // Built at the first call and kept for the life of the process, so the returned reference
    // stays valid.
    static const QHash<long, QString> wordings{
        {isc_arith_except, QStringLiteral("Число или строка не умещается в поле (переполнение или усечение)")},
        {isc_string_truncation, QStringLiteral("Строка длиннее, чем допускает поле")},
        {isc_trunc_limits, QStringLiteral("Допустимая длина @1, получено @2")},
        {isc_numeric_out_of_range, QStringLiteral("Число вне допустимого диапазона")},
        {isc_exception_integer_overflow, QStringLiteral("Целочисленное переполнение")},
        {isc_exception_integer_divide_by_zero, QStringLiteral("Деление на ноль")},
        {isc_exception_float_overflow, QStringLiteral("Переполнение числа с плавающей точкой")},
        {isc_convert_error, QStringLiteral("Строку \"@1\" нельзя преобразовать в значение нужного типа")},
        {isc_not_valid, QStringLiteral("Недопустимое значение поля @1: \"@2\"")},
        {isc_not_valid_for, QStringLiteral("Недопустимое значение (@1): \"@2\"")},
        {isc_no_dup, QStringLiteral("Попытка записать повторяющееся значение в уникальный индекс \"@1\"")},
        {isc_unique_key_violation,
         QStringLiteral("Нарушено ограничение первичного или уникального ключа \"@1\" таблицы \"@2\"")},
        {isc_foreign_key, QStringLiteral("Нарушено ограничение внешнего ключа \"@1\" таблицы \"@2\"")},
        {isc_foreign_key_target_doesnt_exist, QStringLiteral("Запись, на которую указывает ссылка, не существует")},
        {isc_foreign_key_references_present, QStringLiteral("На запись ссылаются другие записи")},
        {isc_idx_key_value, QStringLiteral("Значение ключа: @1")},
        {isc_check_constraint, QStringLiteral("Нарушено условие проверки @1 таблицы @2")},
        {isc_integ_fail, QStringLiteral("Триггер (@1) отменил действие, чтобы сохранить целостность данных")},
        {isc_primary_key_ref, QStringLiteral("Нельзя удалить первичный ключ, на который ссылается внешний ключ")},
        {isc_deadlock, QStringLiteral("Конфликт блокировок")},
        {isc_lock_conflict, QStringLiteral("Запись занята транзакцией другого пользователя")},
        {isc_update_conflict, QStringLiteral("Запись одновременно изменена другим пользователем")},
        {isc_concurrent_transaction, QStringLiteral("Номер другой транзакции: @1")},
        {isc_lock_timeout, QStringLiteral("Истекло время ожидания снятия блокировки")},
        {isc_no_priv, QStringLiteral("Нет прав на @1 (@2 @3)")},
        {isc_dyn_no_priv, QStringLiteral("Нет прав на эту операцию")},
        {isc_no_meta_update, QStringLiteral("Не удалось изменить метаданные")},
        {isc_obj_in_use, QStringLiteral("Объект @1 используется")},
        {isc_dsql_error, QStringLiteral("Ошибка в тексте SQL")},
        {isc_sqlerr, QStringLiteral("Код ошибки SQL = @1")},
        {isc_dsql_command_err, QStringLiteral("Неверная команда")},
        {isc_dsql_token_unk_err, QStringLiteral("Неизвестное слово - строка @1, позиция @2")},
        {isc_dsql_field_err, QStringLiteral("Неизвестное поле")},
        {isc_dsql_relation_err, QStringLiteral("Неизвестная таблица")},
        {isc_dsql_procedure_err, QStringLiteral("Неизвестная процедура")},
        {isc_dsql_function_err, QStringLiteral("Неизвестная функция")},
        {isc_dsql_table_not_found, QStringLiteral("Таблица @1 не существует")},
        {isc_dsql_line_col_error, QStringLiteral("Строка @1, позиция @2")},
        {isc_dsql_unknown_pos, QStringLiteral("Место в тексте неизвестно")},
        {isc_login, QStringLiteral("Неверное имя пользователя или пароль")},
        {isc_io_error, QStringLiteral("Ошибка ввода-вывода (\"@1\") с файлом \"@2\"")},
        {isc_io_create_err, QStringLiteral("Файл не создается")},
        {isc_io_open_err, QStringLiteral("Файл не открывается")},
        {isc_io_close_err, QStringLiteral("Файл не закрывается")},
        {isc_io_read_err, QStringLiteral("Файл не читается")},
        {isc_io_write_err, QStringLiteral("Файл не записывается")},
        {isc_io_access_err, QStringLiteral("Нет доступа к файлу")},
        {isc_unavailable, QStringLiteral("База данных недоступна")},
        {isc_network_error, QStringLiteral("Не удалось выполнить сетевой запрос к серверу \"@1\"")},
        {isc_conn_lost, QStringLiteral("Соединение с сервером потеряно")},
        {isc_shutdown, QStringLiteral("База данных @1 остановлена")},
        // A custom exception: its number and name tell the user nothing, its text (isc_random) does.
        {isc_except, QString()},
        {isc_except2, QString()},
        {isc_random, QStringLiteral("@1")},
        {isc_stack_trace, QString()},
    };
    return wordings;
}

// A wording with the clause's arguments in place of @1, @2...; read once, so that an argument
// holding "@2" stays as it is.
QString Fill(const QString &wording, const QStringList &args)
{
    // With the arguments 10 and 12, "Допустимая длина @1, получено @2" becomes "Допустимая длина
    // 10, получено 12". Only one digit is read after the @, so a wording can address at most nine
    // arguments; "@10" would give the first argument followed by a 0.
    QString text;
    for (qsizetype i = 0; i < wording.size(); ++i) {
        if (wording[i] == u'@' && i + 1 < wording.size() && wording[i + 1].isDigit()) {
            const qsizetype index = wording[i + 1].digitValue() - 1;
            // A wording may name more arguments than the engine sent; the missing ones become
            // empty text.
            text += index < args.size() ? args[index] : QString();
            ++i;
        } else {
            text += wording[i];
        }
    }
    return text;
}

// The system's reason for a failed file or network call, by its errno; others keep the system's text.
QString SystemReason(const EngineClause &clause)
{
    // The constants are errno values of the platform this is built for, so a number that has
    // another meaning elsewhere would get the wrong words.
    switch (clause.systemError) {
    case ENOENT:
        return QStringLiteral("Нет такого файла или папки");
    case EACCES:
    case EPERM:
        return QStringLiteral("Нет прав доступа");
    case ENOSPC:
        return QStringLiteral("На диске нет места");
    case EROFS:
        return QStringLiteral("Файловая система только для чтения");
    case ECONNREFUSED:
        return QStringLiteral("Сервер отказал в соединении");
    case ETIMEDOUT:
        return QStringLiteral("Истекло время ожидания ответа");
    default:
        return clause.text;
    }
}

QString Wording(const EngineClause &clause)
{
    // Comes before the table: a clause with an errno is worded by that number, whatever its code.
    if (clause.systemError != 0)
        return SystemReason(clause);
    // Must precede the lookup, which also knows isc_not_valid and would show the engine's NULL
    // marker as if it were a typed value. For the field NAME the user reads "Поле NAME должно быть
    // заполнено".
    if (clause.code == isc_not_valid && clause.args.size() == 2 && clause.args[1] == NullValue)
        return Fill(QStringLiteral("Поле @1 должно быть заполнено"), clause.args);
    // An unknown code and an empty wording differ here: the first falls back to the engine's text,
    // the second returns an empty line that EngineMessage() drops. Hence the test on the iterator
    // and not on the text.
    const auto found = Wordings().constFind(clause.code);
    return found == Wordings().constEnd() ? clause.text : Fill(*found, clause.args);
}

// A clause the engine follows with the unknown name or word itself.
bool NamesItsSubject(long code)
{
    // A code belongs here only if the isc_random clause after it holds the name; EngineMessage()
    // then joins the two on one line, and otherwise the name would stand on a line of its own.
    return code == isc_dsql_relation_err || code == isc_dsql_field_err || code == isc_dsql_procedure_err ||
           code == isc_dsql_function_err || code == isc_dsql_token_unk_err;
}

} // namespace

// An empty list gives an empty string. Each clause adds its text to engineLines, including those
// that are skipped or merged, so the fallback is complete.
QString EngineMessage(const QList<EngineClause> &clauses)
{
    QStringList lines;
    QStringList engineLines;
    for (qsizetype i = 0; i < clauses.size(); ++i) {
        const EngineClause &clause = clauses[i];
        engineLines << clause.text;
        // Looks one clause ahead; the bound is tested first, so the last clause is never taken as
        // named.
        const bool named = i + 1 < clauses.size() && clauses[i + 1].code == isc_random;
        // Takes three clauses: the exception, its name and its text. With isc_except at 0, the
        // name at 1 and the text at 2, the step below moves i to 1 and the loop moves it to 2,
        // where the text is worded as an ordinary "@1" line. If just one isc_random follows, this
        // branch is passed over: the exception's empty wording is dropped and that single clause
        // is shown.
        if (named && (clause.code == isc_except || clause.code == isc_except2) && i + 2 < clauses.size() &&
            clauses[i + 2].code == isc_random) {
            // The exception's name, then its text.
            engineLines << clauses[++i].text;
            continue;
        }
        QString line = Wording(clause);
        // An unknown table ORDERS gives "Неизвестная таблица: ORDERS". Advancing i keeps the name
        // from being printed again as the next line; value(0) yields an empty string if the clause
        // has no arguments.
        if (named && NamesItsSubject(clause.code)) {
            line += QStringLiteral(": ") + clauses[i + 1].args.value(0);
            engineLines << clauses[++i].text;
        }
        if (!line.isEmpty())
            lines << line;
    }
    // When every wording was empty, as for a lone isc_stack_trace, the engine's own texts are
    // shown so that the failure does not end in a blank message.
    return (lines.isEmpty() ? engineLines : lines).join(u'\n');
}

} // namespace vh::db
