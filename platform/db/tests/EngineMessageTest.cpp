/*
 * Checks that errors of the Firebird engine come out as Russian messages with the names the engine
 * supplied. The first test hands made-up clause lists straight to EngineMessage and needs no
 * database. The fixture tests provoke real failures instead: a statement goes through run(),
 * failure() catches its DbError and rolls back, and the test compares the error's code and text.
 * The last test opens a missing file, where the reason comes from the operating system.
 */
#include <gtest/gtest.h>

#include <ibase.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include <cerrno>

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/EngineMessage.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "testsupport/DbFixture.h"

using namespace vh::db;

namespace {

TEST(EngineMessage, EachClauseIsWordedInRussianWithItsNames)
{
    // Clauses that carry only the number, name or place of a custom exception are dropped, leaving
    // its own text. If that would leave nothing, as in the last case, the engine's texts are all
    // kept, the empty one included: "exception 3", "E", an empty line, "At block".
    struct Case {
        const char *what;
        // A clause holds the engine code, its arguments, the engine's own text and, for a system
        // error, the errno value under code 0. The engine's text is the fallback for a code
        // without a wording, as with isc_bad_db_format or EMFILE.
        QList<EngineClause> clauses;
        // Clauses are joined by line breaks, and arguments fill the wording in order: "10" and
        // "12" give length 10, got 12, while "10" alone leaves the second place empty. Some
        // clauses share a line: the isc_random after an unknown token or column is appended to it
        // after a colon.
        QString message;
    } cases[] = {
        {"a NULL where the column needs a value",
         {{isc_not_valid, {"\"ORDERS\".\"NAME\"", "*** null ***"}, "validation error"}},
         "Поле \"ORDERS\".\"NAME\" должно быть заполнено"},
        {"a value a domain check refuses",
         {{isc_not_valid, {"\"T\".\"QTY\"", "-1"}, "validation error"}},
         "Недопустимое значение поля \"T\".\"QTY\": \"-1\""},
        {"a duplicate key",
         {{isc_unique_key_violation, {"PK_USERS", "USERS"}, "violation of PRIMARY or UNIQUE KEY"},
          {isc_idx_key_value, {"(\"ID\" = 3)"}, "Problematic key value"}},
         "Нарушено ограничение первичного или уникального ключа \"PK_USERS\" таблицы \"USERS\"\n"
         "Значение ключа: (\"ID\" = 3)"},
        {"a duplicate in a unique index",
         {{isc_no_dup, {"UNQ_NAME"}, "attempt to store duplicate value"}},
         "Попытка записать повторяющееся значение в уникальный индекс \"UNQ_NAME\""},
        {"a reference to nothing",
         {{isc_foreign_key, {"FK_PROF", "PROF"}, "violation of FOREIGN KEY"},
          {isc_foreign_key_target_doesnt_exist, {}, "Foreign key reference target does not exist"}},
         "Нарушено ограничение внешнего ключа \"FK_PROF\" таблицы \"PROF\"\n"
         "Запись, на которую указывает ссылка, не существует"},
        {"a deletion of a referenced row",
         {{isc_foreign_key, {"FK_PROF", "PROF"}, "violation of FOREIGN KEY"},
          {isc_foreign_key_references_present, {}, "Foreign key references are present"}},
         "Нарушено ограничение внешнего ключа \"FK_PROF\" таблицы \"PROF\"\nНа запись ссылаются другие записи"},
        {"an over-long text",
         {{isc_arith_except, {}, "arithmetic exception"},
          {isc_string_truncation, {}, "string right truncation"},
          {isc_trunc_limits, {"10", "12"}, "expected length 10, actual 12"}},
         "Число или строка не умещается в поле (переполнение или усечение)\n"
         "Строка длиннее, чем допускает поле\nДопустимая длина 10, получено 12"},
        {"a row another transaction holds",
         {{isc_lock_conflict, {}, "lock conflict on no wait transaction"},
          {isc_update_conflict, {}, "update conflicts with concurrent update"},
          {isc_concurrent_transaction, {"117"}, "concurrent transaction number is 117"}},
         "Запись занята транзакцией другого пользователя\nЗапись одновременно изменена другим пользователем\n"
         "Номер другой транзакции: 117"},
        {"a custom exception reads as its own text, without its name or where it was raised",
         {{isc_except, {"1"}, "exception 1"},
          {isc_random, {"NO_RIGHTS"}, "NO_RIGHTS"},
          {isc_random, {"Нет прав на выполнение операции."}, "Нет прав на выполнение операции."},
          {isc_stack_trace, {"At procedure 'CHECK_RIGHT' line: 5, col: 3"}, "At procedure 'CHECK_RIGHT'"}},
         "Нет прав на выполнение операции."},
        {"a mistyped statement",
         {{isc_dsql_error, {}, "Dynamic SQL Error"},
          {isc_sqlerr, {"-104"}, "SQL error code = -104"},
          {isc_dsql_token_unk_err, {"1", "8"}, "Token unknown - line 1, column 8"},
          {isc_random, {"FORM"}, "FORM"}},
         "Ошибка в тексте SQL\nКод ошибки SQL = -104\nНеизвестное слово - строка 1, позиция 8: FORM"},
        {"an unknown column",
         {{isc_dsql_field_err, {}, "Column unknown"}, {isc_random, {"T.NAME"}, "T.NAME"},
          {isc_dsql_line_col_error, {"1", "8"}, "At line 1, column 8"}},
         "Неизвестное поле: T.NAME\nСтрока 1, позиция 8"},
        {"a code without a wording keeps the engine's text",
         {{isc_no_meta_update, {}, "unsuccessful metadata update"},
          {isc_bad_db_format, {"x.fdb"}, "file x.fdb is not a valid database"}},
         "Не удалось изменить метаданные\nfile x.fdb is not a valid database"},
        {"an argument is put in once, a mark inside it stays",
         {{isc_foreign_key, {"FK_@2", "T"}, ""}},
         "Нарушено ограничение внешнего ключа \"FK_@2\" таблицы \"T\""},
        {"a missing argument leaves its place empty",
         {{isc_trunc_limits, {"10"}, ""}},
         "Допустимая длина 10, получено "},
        {"a missing file, with the system's reason",
         {{isc_io_error, {"open", "/srv/base.fdb"}, "I/O error"},
          {isc_io_open_err, {}, "Error while trying to open file"},
          {0, {}, "No such file or directory", ENOENT}},
         "Ошибка ввода-вывода (\"open\") с файлом \"/srv/base.fdb\"\nФайл не открывается\n"
         "Нет такого файла или папки"},
        {"a system reason without a wording keeps the system's text",
         {{0, {}, "Too many open files", EMFILE}},
         "Too many open files"},
        {"a vector of dropped clauses alone says what the engine said",
         {{isc_except, {"3"}, "exception 3"}, {isc_random, {"E"}, "E"}, {isc_random, {""}, ""},
          {isc_stack_trace, {"At block line: 1, col: 1"}, "At block"}},
         "exception 3\nE\n\nAt block"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Compared as UTF-8 std::string so that a failing case prints readable Russian text.
        EXPECT_EQ(EngineMessage(c.clauses).toStdString(), c.message.toStdString());
    }
}

// Gives each test a table T_KIT on which one short statement is enough to break a primary, unique
// or foreign key, a NOT NULL column or a length limit, or to raise a custom exception from a
// trigger.
class EngineMessageDbTest : public vh::test::DbTest {
protected:
    bool withDemoData() const override { return false; }

    void SetUp() override
    {
        // Comes first because the statements below already use the fixture's transaction.
        vh::test::DbTest::SetUp();
        for (const char *sql : {"create table T_KIT (ID integer not null primary key, NAME varchar(5) not null, "
                                "PARENT integer references T_KIT (ID), constraint UNQ_T_KIT_NAME unique (NAME))",
                                "create exception E_KIT 'Комплект закрыт'",
                                "create trigger T_KIT_BD for T_KIT before delete as begin "
                                "if (old.ID = 2) then exception E_KIT; end"}) {
            Statement(tr, sql).execute();
            // Each definition is committed by itself: the table has to be committed before rows
            // can be stored in it.
            tr.commit();
        }
        run("insert into T_KIT (ID, NAME) values (1, 'A')");
        // Row 2 refers to row 1, so changing the ID of row 1 breaks the foreign key. Row 2 is also
        // the one whose deletion the trigger refuses.
        run("insert into T_KIT (ID, NAME, PARENT) values (2, 'B', 1)");
        // Committed so that the rollbacks in failure() return to these two rows instead of
        // removing them.
        tr.commit();
    }

    // The Statement is a temporary and is gone at the end of the line, before the caller commits
    // or rolls back.
    void run(const QString &sql) { Statement(tr, sql).execute(); }

    // The error the statement fails with, with its engine codes.
    DbError failure(const QString &sql)
    {
        try {
            run(sql);
        } catch (const DbError &e) {
            // Ends the transaction the failed statement left behind, so that the next case starts
            // from the committed rows.
            tr.rollbackIfActive();
            return e;
        }
        // A statement that unexpectedly succeeds is undone as well, or its change would disturb
        // the cases after it.
        tr.rollbackIfActive();
        // Returned when nothing failed; its text matches none of the expected messages, so the
        // case is reported as failed.
        return DbError("no failure");
    }
};

// The engine's vector is read clause by clause: each has its Russian wording and the names the engine
// gave it, and no English engine text is left.
TEST_F(EngineMessageDbTest, TheEnginesFailuresReadInRussianWithTheirNames)
{
    struct Case {
        const char *sql;
        // Looked up with reports(), apart from the comparison of the text.
        long code;
        // A regular expression, so literal parentheses are escaped. The engine numbers unnamed
        // constraints itself, hence INTEG_\d+, while UNQ_T_KIT_NAME is matched as written. Lengths
        // and positions follow from the statement: 'ABCDEFG' has 7 characters for a varchar(5),
        // and in "select * form T_KIT" the word form starts at column 10.
        QString message;
    } cases[] = {
        {"insert into T_KIT (ID, NAME) values (1, 'C')", isc_unique_key_violation,
         "Нарушено ограничение первичного или уникального ключа \"INTEG_\\d+\" таблицы \"T_KIT\"\n"
         "Значение ключа: \\(\"ID\" = 1\\)"},
        {"insert into T_KIT (ID, NAME) values (3, 'A')", isc_unique_key_violation,
         "Нарушено ограничение первичного или уникального ключа \"UNQ_T_KIT_NAME\" таблицы \"T_KIT\"\n"
         "Значение ключа: \\(\"NAME\" = 'A'\\)"},
        {"insert into T_KIT (ID, NAME, PARENT) values (3, 'C', 9)", isc_foreign_key,
         "Нарушено ограничение внешнего ключа \"INTEG_\\d+\" таблицы \"T_KIT\"\n"
         "Запись, на которую указывает ссылка, не существует\nЗначение ключа: \\(\"PARENT\" = 9\\)"},
        {"update T_KIT set ID = 5 where ID = 1", isc_foreign_key,
         "Нарушено ограничение внешнего ключа \"INTEG_\\d+\" таблицы \"T_KIT\"\n"
         "На запись ссылаются другие записи\nЗначение ключа: \\(\"ID\" = 1\\)"},
        {"insert into T_KIT (ID) values (3)", isc_not_valid, "Поле \"T_KIT\".\"NAME\" должно быть заполнено"},
        {"insert into T_KIT (ID, NAME) values (3, 'ABCDEFG')", isc_arith_except,
         "Число или строка не умещается в поле \\(переполнение или усечение\\)\n"
         "Строка длиннее, чем допускает поле\nДопустимая длина 5, получено 7"},
        {"delete from T_KIT where ID = 2", isc_except, "Комплект закрыт"},
        {"select * form T_KIT", isc_dsql_error,
         "Ошибка в тексте SQL\nКод ошибки SQL = -104\nНеизвестное слово - строка 1, позиция 10: form"},
        {"select * from T_NONE", isc_dsql_error,
         "Ошибка в тексте SQL\nКод ошибки SQL = -204\nНеизвестная таблица: T_NONE\nСтрока 1, позиция 15"},
        {"select SUBSTR(NAME, 1, 2) from T_KIT", isc_dsql_error,
         "Ошибка в тексте SQL\nКод ошибки SQL = -804\nНеизвестная функция: SUBSTR"},
        {"select NAMES from T_KIT", isc_dsql_error,
         "Ошибка в тексте SQL\nКод ошибки SQL = -206\nНеизвестное поле: NAMES\nСтрока 1, позиция 8"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        const DbError e = failure(c.sql);
        EXPECT_TRUE(e.reports(c.code)) << e.engineCode();
        // Anchored at both ends, so an extra clause left in English fails the case even when the
        // Russian part is right.
        const QRegularExpression expected(QRegularExpression::anchoredPattern(c.message));
        EXPECT_TRUE(expected.match(e.message()).hasMatch()) << e.message().toStdString();
    }
}

} // namespace

namespace {

// The embedded engine's refusal of a missing file, with the system's reason in Russian.
TEST(EngineMessageFile, AMissingDatabaseFileIsSaidInRussian)
{
    // The folder exists and is empty, so the file is the one thing missing.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("missing.fdb"));
    Database db;
    db.setDatabaseName(file);
    // Valid parameters, since a bad line among them would be refused with a different message.
    db.setParams(vh::test::testConnectionParams());
    try {
        db.open();
        FAIL() << "opened a missing file";
    } catch (const DbError &e) {
        // Three clauses, three lines: the failed operation with the file name, the failed opening,
        // and the wording for the system's error number.
        EXPECT_EQ(e.message().toStdString(),
                  QStringLiteral("Ошибка ввода-вывода (\"open\") с файлом \"%1\"\nФайл не открывается\n"
                                 "Нет такого файла или папки")
                      .arg(file)
                      .toStdString());
    }
}

} // namespace
