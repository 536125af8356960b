/*
 * Reads a price workbook back and writes its cells into the price tables. Run loads the file and
 * picks an importer for each ticked sheet by the text in A1; the importer walks the rows until its
 * key column is empty, converts cells and executes statements kept by Prepared. Changes go through
 * FTr2; lookups and generators use FTr1 unless the write transaction is asked for. Neither is
 * committed here, so the caller must end both, also after an exception. FSheet, CurrentSheet and
 * CurrentRow hold the position that cell access and error messages share.
 */
#include "catalog/exchange/PriceImport.h"

#include "catalog/exchange/ImportCells.h"
#include "catalog/exchange/NetExport.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QCoreApplication>
#include <limits>
#include <optional>
#include <map>

using vh::db::Statement;
using vh::db::Value;

namespace {

const QString Aborted = QStringLiteral("Импорт отменен пользователем");

// Being noreturn, it lets callers such as PackTypeOfText go on without a value for the failed
// case. The message travels as UTF-8, which toStdString produces.
[[noreturn]] void Fail(const QString &text) { throw std::runtime_error(text.toStdString()); }

// The leading whole number of a text as a lenient reader takes it: blanks, a sign, digits.
int LeadingInt(const QString &text)
{
    // Whatever follows the digits is ignored, and a text without leading digits gives 0: " 600 mm"
    // gives 600, "abc" gives 0.
    int i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        negative = text[i++] == QLatin1Char('-');
    qint64 value = 0;
    for (; i < text.size() && text[i].isDigit() && value < 1000000000; ++i)
        value = value * 10 + text[i].digitValue();
    return static_cast<int>(negative ? -value : value);
}

} // namespace

TPriceImport::TPriceImport(vh::db::Transaction &tr1, vh::db::Transaction &tr2, QString path, TImportView view)
    : FTr1(tr1), FTr2(tr2), FPath(std::move(path)), FView(std::move(view))
{
}

// Defined here, where Statement.h is included, because destroying the statements held by
// unique_ptr needs the complete type.
TPriceImport::~TPriceImport() = default;

QString TPriceImport::CountPhrase(int count)
{
    if (count == 1)
        return QStringLiteral("1 строка");
    return QString::number(count) + (count < 5 ? QStringLiteral(" строки") : QStringLiteral(" строк"));
}

void TPriceImport::Load()
{
    // Replaces the whole book, so cell pointers and sheet references taken earlier must not be
    // used afterwards. The importers call At again after a retry instead of keeping them.
    FBook = vh::xlsx::readWorkbookFile(FPath);
}

void TPriceImport::Run(const std::vector<bool> &ticked)
{
    Load();
    // Both transactions are started up front, since even one row may look up an ID in the first
    // and write in the second.
    FTr1.startIfNotActive();
    FTr2.startIfNotActive();
    for (int i = 0; i < static_cast<int>(ticked.size()); ++i) {
        // Checked before the tick, so a list longer than the book ends the import even when the
        // surplus entries are not ticked: five entries for four sheets fail at the fifth, after
        // the ticked ones before it were imported.
        if (i >= static_cast<int>(FBook.sheets.size()))
            Fail(QStringLiteral("В книге нет листа %1").arg(i + 1));
        // Must be set before Text(1, 1), because At reads from the sheet FSheet points to.
        FSheet = i;
        // The line break is part of the value because ReportRowError puts the row number straight
        // after it.
        CurrentSheet = FBook.sheets[static_cast<size_t>(i)].name + QStringLiteral("\r\n");
        CurrentRow = 0;
        if (!ticked[static_cast<size_t>(i)])
            continue;
        // The kind comes from cell A1, not from the sheet's name, so sheets may be renamed or
        // reordered. A sheet whose A1 matches no branch is passed over without a message.
        const QString kind = Text(1, 1);
        if (kind == QStringLiteral("Материалы"))
            ImportMaterials();
        else if (kind == QStringLiteral("Фурнитура"))
            ImportHardware();
        else if (kind == QStringLiteral("Стеклопакеты"))
            ImportStdUnits();
        else if (kind == QStringLiteral("Замена стекол"))
            ImportReplacement(kind, true);
        else if (kind == QStringLiteral("Замена рамок"))
            ImportReplacement(kind, false);
        else if (kind == QStringLiteral("Нестандартные пакеты"))
            ImportNonStdUnits();
        else if (kind == QStringLiteral("Москитки"))
            ImportNets();
        else if (kind == QStringLiteral("Лакокрасочные (дерево)"))
            ImportWoodPaintColumn(QStringLiteral("update WD_CL_COMPON set ZCUP_COST = :ZCUP_COST where ID = :ID"),
                                  QStringLiteral("ZCUP_COST"), kind, 5);
        else if (kind == QStringLiteral("Покраска (дерево)"))
            ImportWoodPaintColumn(QStringLiteral("update WD_CL_COMP set PROD_COST = :PROD_COST where ID = :ID"),
                                  QStringLiteral("PROD_COST"), kind, 4);
    }
}

// The single way to a cell: a formula saved without its value throws here, whichever importer
// asks.
const vh::xlsx::Cell *TPriceImport::At(int row, int column) const
{
    // A reload after a retry can bring a book with fewer sheets; its cells then count as missing,
    // which ends the row loops.
    if (FSheet >= static_cast<int>(FBook.sheets.size()))
        return nullptr;
    const vh::xlsx::Sheet &sheet = FBook.sheets[static_cast<size_t>(FSheet)];
    const vh::xlsx::Cell *cell = sheet.find(row, column);
    CheckCellValue(cell, sheet.name, row, column);
    return cell;
}

QString TPriceImport::Text(int row, int column) const { return CellText(At(row, column)); }

// A key cell that holds only spaces ends the data when trimmed is set and counts as a row
// otherwise.
bool TPriceImport::DataEnds(int row, int column, bool trimmed) const
{
    const QString text = Text(row, column);
    return trimmed ? text.trimmed().isEmpty() : text.isEmpty();
}

void TPriceImport::Begin(const QString &label, int endColumn, bool trimmed)
{
    if (FView.Label)
        FView.Label(label);
    // Row 1 is the header. Data in rows 2 to 6 give last = 6, the same scale as the row numbers
    // later passed to Progress. The end column and trimming must be those of the caller's loop, or
    // the maximum will not fit.
    int last = 1;
    while (last < vh::xlsx::MaxRows && !DataEnds(last + 1, endColumn, trimmed))
        ++last;
    if (FView.ProgressMaximum)
        FView.ProgressMaximum(last);
    if (FView.Progress)
        FView.Progress(0);
}

Statement &TPriceImport::Prepared(const QString &sql, bool write)
{
    // The transaction is part of the key: the same text used for reading and for writing makes two
    // statements.
    for (auto &[text, statement] : FStatements)
        if (text == sql && &statement->transaction() == (write ? &FTr2 : &FTr1))
            return *statement;
    // The statement lives behind a unique_ptr, so references held by an importer stay valid when
    // later calls add entries.
    FStatements.emplace_back(sql, std::make_unique<Statement>(write ? FTr2 : FTr1, sql));
    return *FStatements.back().second;
}

// RDB$DATABASE has exactly one row, so the generator moves by one per call. Generators stand
// outside transaction control: after a rollback the number is not given back and a gap remains.
int TPriceImport::NextId(const QString &generator)
{
    Statement &st = Prepared(QStringLiteral("select gen_id(%1, 1) from RDB$DATABASE").arg(generator), false);
    st.execute();
    const int id = st.fetch() ? st.value(0).asInt() : 0;
    st.close();
    return id;
}

int TPriceImport::LookupId(const QString &sql, const QString &param, const Value &value, bool inWrite)
{
    // With inWrite the search runs in FTr2 and sees rows that this import has added but not
    // committed.
    Statement &st = Prepared(sql, inWrite);
    st.setParam(param, value);
    st.execute();
    // 0 stands for "not found", so callers can test the result directly; of several rows the first
    // one counts.
    const int id = st.fetch() ? st.value(0).asInt() : 0;
    st.close();
    return id;
}

// Tells the caller the outcome through row: a skip moves it to the next row, a retry leaves it
// where it was, and an abort leaves by exception. After it returns, the caller must start its loop
// again without calling RowDone or using cells read before.
void TPriceImport::ReportRowError(const QString &text, int column, int &row)
{
    ++ErrorCount;
    // The preset answer lets SkipAllErrors take the skip path below without a question; the error
    // is still counted.
    int answer = vh::ui::IdIgnore;
    if (!SkipAllErrors) {
        // The user corrects the row in the desktop's spreadsheet program and saves the file there.
        if (!FShown && FView.OpenWorkbook) {
            // The workbook is opened for the first error shown and not again for later ones or
            // repeated tries.
            FShown = true;
            FView.OpenWorkbook(FPath);
        }
        answer = vh::ui::messageBox(
            CurrentSheet + QStringLiteral("строка ") + QString::number(CurrentRow) + QStringLiteral(", ячейка ") +
                vh::xlsx::cellName(row, column) + QStringLiteral(":\r\n\r\n") + text +
                QStringLiteral("\r\n\r\nВы можете пропустить ошибочную строку(и), исправить ошибку и повторить импорт "
                               "строки, или прервать импорт и восстановить исходное состояние базы."),
            QStringLiteral("Ошибка импорта"), vh::ui::MbAbortRetryIgnore | vh::ui::MbIconWarning);
        // Asked only after a skip, so choosing a retry never switches the later questions off.
        if (answer == vh::ui::IdIgnore &&
            vh::ui::messageBox(QStringLiteral("Пропускать все ошибочные строки?"), QStringLiteral("Ошибка импорта"),
                               vh::ui::MbYesNo | vh::ui::MbIconQuestion) == vh::ui::IdYes)
            SkipAllErrors = true;
    }
    // The exception leaves the importer and Run at once; what was written so far stays uncommitted
    // in FTr2.
    if (answer == vh::ui::IdAbort)
        Fail(Aborted);
    // The count is taken back because the same row runs again. The file is read anew to pick up
    // the user's saved change; if the fault is still there, it is reported and counted once more.
    if (answer == vh::ui::IdRetry) {
        --ErrorCount;
        Load();
        return;
    }
    ++row;
    // row already points to the next line, so row - 1 is the line just passed.
    if (FView.Progress)
        FView.Progress(row - 1);
}

void TPriceImport::ImportMaterials()
{
    // Column 5, trimmed, must match the condition of the row loop below.
    Begin(QStringLiteral("Материалы"), 5, true);
    // The order is that of the sheet: entry k is read from column 11 + k, so KRAS_NARUZ_ZKUP comes
    // from column 11 and LAMIN_VNUT_PROD from column 21.
    static const char *const paints[] = {"KRAS_NARUZ_ZKUP", "KRAS_NARUZ_PROD", "KRAS_VNUT_ZKUP", "KRAS_VNUT_PROD",
                                         "KRAS_FALC_ZKUP",  "KRAS_FALC_PROD",  "KRAS_RAZN",      "LAMIN_ZKUP",
                                         "LAMIN_PROD",      "LAMIN_VNUT_ZKUP", "LAMIN_VNUT_PROD"};
    // Fragments for the update's assignments and for the insert's column and parameter lists, all
    // from one array so that they cannot drift apart.
    QStringList paintSets, paintNames, paintParams;
    for (const char *name : paints) {
        paintSets << QStringLiteral("%1 = :%1").arg(QLatin1String(name));
        paintNames << QLatin1String(name);
        paintParams << QLatin1Char(':') + QLatin1String(name);
    }
    Statement &profU = Prepared(QStringLiteral("update PROFILE set COST_ZKUP = :COST_ZKUP, COST_PROD = :COST_PROD, "
                                               "COST_PROD_DOP = :COST_PROD_DOP where ID = :ID"),
                                true);
    Statement &krasU = Prepared(
        QStringLiteral("update S_KRAS_LAMIN set %1 where ID = :ID").arg(paintSets.join(QStringLiteral(", "))), true);
    // Colour, system and purpose are found by name inside the insert; a name without a match gives
    // NULL rather than an error.
    Statement &profI = Prepared(
        QStringLiteral("insert into PROFILE (ID, ART, DESCR, GABAR, COLOR_ID, SYS, PURP, COST_ZKUP, COST_PROD, "
                       "COST_PROD_DOP)\n"
                       "values (:ID, :ART, :DESCR, :GABAR, (select first 1 ID from COLORS where DESCR = :COLOR),\n"
                       "  (select first 1 ID from PROF_SYSTM where DESCR = :SYS),\n"
                       "  (select first 1 ID from DOP_ELEM_PURPS where DESCR = :PURP), :COST_ZKUP, :COST_PROD, "
                       ":COST_PROD_DOP)"),
        true);
    Statement &krasI = Prepared(QStringLiteral("insert into S_KRAS_LAMIN (ID, %1) values (:ID, %2)")
                                    .arg(paintNames.join(QStringLiteral(", ")), paintParams.join(QStringLiteral(", "))),
                                true);
    // Cell errors are not caught in this loop: a text where a number is needed ends the import
    // instead of offering a skip.
    for (int row = 2; !DataEnds(row, 5, true); ++row) {
        CurrentRow = row;
        // An empty or zero ID marks a new profile; any other number updates the stored one.
        const int id = CellInt(At(row, 1));
        const auto money = [&](Statement &st, const char *name, int column) {
            st.setParam(QLatin1String(name), CellMoney(At(row, column)));
        };
        bool painted = false;
        // Binds the paint prices and notes on the way whether one of them is filled in, so painted
        // is meaningful only after this call.
        const auto setPaints = [&](Statement &st) {
            for (int k = 0; k < 11; ++k) {
                money(st, paints[k], 11 + k);
                painted = painted || !CellEmpty(At(row, 11 + k));
            }
        };
        // Prices are written as the sheet has them: clearing a cell sets its column to NULL. The
        // descriptive columns of an existing profile are not touched.
        if (id != 0) {
            money(profU, "COST_ZKUP", 9);
            money(profU, "COST_PROD", 10);
            money(profU, "COST_PROD_DOP", 22);
            profU.setParam(QStringLiteral("ID"), id);
            profU.execute();
            setPaints(krasU);
            krasU.setParam(QStringLiteral("ID"), id);
            krasU.execute();
        } else {
            // Taken before the inserts because the profile and its paint row share the ID.
            const int newId = NextId(QStringLiteral("GEN_PROFILE_ID"));
            // The article is bound as text even when the cell holds a number: 1234 becomes "1234".
            // An empty cell becomes NULL.
            profI.setParam(QStringLiteral("ART"), CellValue(At(row, 4)).isNull() ? Value() : Value(Text(row, 4)));
            profI.setParam(QStringLiteral("DESCR"), Text(row, 5));
            profI.setParam(QStringLiteral("GABAR"), CellEmpty(At(row, 6)) ? Value() : Value(CellDouble(At(row, 6))));
            profI.setParam(QStringLiteral("SYS"), Text(row, 2));
            profI.setParam(QStringLiteral("PURP"), Text(row, 3));
            profI.setParam(QStringLiteral("COLOR"), Text(row, 8));
            money(profI, "COST_ZKUP", 9);
            money(profI, "COST_PROD", 10);
            money(profI, "COST_PROD_DOP", 22);
            profI.setParam(QStringLiteral("ID"), newId);
            profI.execute();
            setPaints(krasI);
            // Without a paint price no row is added, which avoids one made up of NULLs.
            if (painted) {
                krasI.setParam(QStringLiteral("ID"), newId);
                krasI.execute();
            }
        }
        if (FView.Progress)
            FView.Progress(row);
        // Lets the window repaint and react while the loop holds the main thread.
        QCoreApplication::processEvents();
    }
}

void TPriceImport::ImportHardware()
{
    // Ends at the first empty ID, so a row without one also cuts off the rows below it.
    Begin(QStringLiteral("Фурнитура"), 1);
    Statement &furU =
        Prepared(QStringLiteral("update FUR_COMPONENTS set COST_ZKUP = :COST_ZKUP, COST_PROD = :COST_PROD where ID = :ID"),
                 true);
    for (int row = 2; !DataEnds(row, 1); ++row) {
        CurrentRow = row;
        // Hardware is only updated: an ID the table does not know changes nothing and adds no row.
        furU.setParam(QStringLiteral("ID"), CellInt(At(row, 1)));
        furU.setParam(QStringLiteral("COST_ZKUP"), CellMoney(At(row, 7)));
        furU.setParam(QStringLiteral("COST_PROD"), CellMoney(At(row, 8)));
        furU.execute();
        if (FView.Progress)
            FView.Progress(row);
        QCoreApplication::processEvents();
    }
}

// param must be the parameter named in sql, since the two arrive separately. Progress is not moved
// here, only the label is set.
void TPriceImport::ImportWoodPaintColumn(const QString &sql, const QString &param, const QString &label, int column)
{
    if (FView.Label)
        FView.Label(label);
    Statement &st = Prepared(sql, true);
    for (int row = 2; !DataEnds(row, 1); ++row) {
        CurrentRow = row;
        st.setParam(QStringLiteral("ID"), CellInt(At(row, 1)));
        // An empty price is written as 0, because CellDouble reads it so; CellMoney, used by the
        // other importers, would give NULL.
        st.setParam(param, Value(vh::Currency::fromDouble(CellDouble(At(row, column)))));
        st.execute();
        QCoreApplication::processEvents();
    }
}

int TPriceImport::FindOrAddGlassProvider(const QString &name)
{
    // In the write transaction: a supplier added by this import is found by its later rows.
    const int id = LookupId(QStringLiteral("select first 1 ID from GLASS_PROVIDERS where DESCR = :DESCR order by ID"),
                            QStringLiteral("DESCR"), name, true);
    // A known supplier returns here without a question.
    if (id != 0)
        return id;
    // Declining ends the whole import, not just the row.
    if (vh::ui::messageBox(QStringLiteral("Неизвестный поставщик: ") + name +
                               QStringLiteral(" Добавить нового поставщика?"),
                           QStringLiteral("Импорт"), vh::ui::MbYesNo | vh::ui::MbIconWarning) != vh::ui::IdYes)
        Fail(QStringLiteral("Неизвестный поставщик: ") + name);
    // The new supplier is inserted in the write transaction, so it disappears with the prices if
    // the caller rolls back.
    const int newId = NextId(QStringLiteral("GEN_GLASS_PROVIDERS_ID"));
    Statement &add = Prepared(QStringLiteral("insert into GLASS_PROVIDERS (ID, DESCR) values (:ID, :DESCR)"), true);
    add.setParam(QStringLiteral("ID"), newId);
    add.setParam(QStringLiteral("DESCR"), name);
    add.execute();
    return newId;
}

int TPriceImport::PackTypeOfText(const QString &text)
{
    // The match is exact, including case, and both spellings of the sandwich give -1.
    // ImportStdUnits derives the number of panes from these values, so they are more than labels.
    static const std::map<QString, int> types{{QStringLiteral("Без пакета"), -2}, {QStringLiteral("Сэндвич"), -1},
                                              {QStringLiteral("Сендвич"), -1},    {QStringLiteral("Стекло"), 0},
                                              {QStringLiteral("Однокамерный"), 1}, {QStringLiteral("Двухкамерный"), 2}};
    const auto found = types.find(text);
    // An unknown text ends the import; there is no skip for it here.
    if (found == types.end())
        Fail(QStringLiteral("Неизвестный тип пакета: ") + text);
    return found->second;
}

int TPriceImport::CheckGlassSize(int row, int column)
{
    // A failed read or lookup counts as an unknown size, so the caller can report the cell and
    // offer a skip.
    try {
        const int size = CellInt(At(row, column));
        // The smallest int is excluded because std::abs cannot represent its positive counterpart.
        if (size == 0 || size == std::numeric_limits<int>::min())
            return 0;
        // The sign is ignored for the search but kept in the result: -4 is looked up as 4 and
        // returned as -4.
        return LookupId(QStringLiteral("select SZ from GLASS_SIZES where SZ = :SZ"), QStringLiteral("SZ"),
                        std::abs(size)) != 0
                   ? size
                   : 0;
    } catch (const std::exception &) {
        return 0;
    }
}

int TPriceImport::FindGlassType(int row, int column)
{
    try {
        // When several types share an abbreviation, the one with the lowest ID is taken. An
        // exception is turned into 0, the same answer as for an unknown type.
        return LookupId(QStringLiteral("select first 1 ID from GLASS_TYPES where coalesce(ABR, '') = :ABR order by ID"),
                        QStringLiteral("ABR"), Text(row, column));
    } catch (const std::exception &) {
        return 0;
    }
}

int TPriceImport::FindFillerType(int row, int column)
{
    // An empty cell names no filler, so the caller gets 0 without a query and reports the cell.
    if (CellEmpty(At(row, column)))
        return 0;
    try {
        return LookupId(QStringLiteral("select first 1 ID from GLASS_FILLERS where coalesce(ABR, '') = :ABR order by ID"),
                        QStringLiteral("ABR"), Text(row, column));
    } catch (const std::exception &) {
        return 0;
    }
}

bool TPriceImport::ParseRange(const QString &label, int &low, int &high)
{
    // "600 - 800" gives low 600 and high 800. Without the separator the result is false and both
    // outputs keep the caller's values.
    const int at = label.indexOf(QStringLiteral(" - "));
    if (at < 0)
        return false;
    low = LeadingInt(label.left(at));
    // Skips the three characters of the separator.
    high = LeadingInt(label.mid(at + 3, 100));
    return true;
}

Statement &TPriceImport::RowStatement(const QString &label, int endColumn, const QString &upsert)
{
    // Counts by the same end column that the caller's loop must use.
    Begin(label, endColumn);
    return Prepared(upsert, true);
}

void TPriceImport::SetRowKey(Statement &st, int row, const QString &generator)
{
    // Set before the first conversion, so that a message names this row.
    CurrentRow = row;
    // With an empty or zero ID a generated one is used, which the "matching (ID)" statement then
    // inserts; a given ID updates its row or adds it under that number.
    int id = CellInt(At(row, 1));
    if (id == 0)
        id = NextId(generator);
    st.setParam(QStringLiteral("ID"), id);
    // Runs before the caller's other checks, so a supplier the user agreed to add stays in the
    // write transaction even if this row is skipped afterwards.
    st.setParam(QStringLiteral("PROV"), FindOrAddGlassProvider(Text(row, 2).trimmed()));
}

void TPriceImport::RowDone(int &row)
{
    // Reports the finished row before moving on, for rows that were written; skipped rows are
    // advanced by ReportRowError.
    if (FView.Progress)
        FView.Progress(row);
    ++row;
    QCoreApplication::processEvents();
}

void TPriceImport::ImportStdUnits()
{
    Statement &upd = RowStatement(
        QStringLiteral("Стеклопакеты стд."), 2,
        QStringLiteral("update or insert into GLASS_STD_COST (ID, G1, G2, G3, F1, F2, PROV, COST_ZKUP, COST_PROD, S1, "
                       "S2, GT1, GT2, GT3, FT1, FT2, PACK_TYPE, PRIO)\n"
                       "values (:ID, :G1, :G2, :G3, :F1, :F2, :PROV, :COST_ZKUP, :COST_PROD, :S1, :S2, :GT1, :GT2, "
                       ":GT3, :FT1, :FT2, :PACK_TYPE, :PRIO) matching (ID)"));
    // No increment in the loop head: RowDone or ReportRowError moves row, so that a retry can stay
    // on the same one.
    int row = 2;
    while (!DataEnds(row, 2)) {
        SetRowKey(upd, row, QStringLiteral("GEN_GLASS_STD_COST_ID"));
        const int pack = PackTypeOfText(Text(row, 3).trimmed());
        upd.setParam(QStringLiteral("PACK_TYPE"), pack);
        // The pack types up to 0 have one pane; type 1 has two panes and type 2 has three.
        const int glasses = pack <= 0 ? 1 : pack + 1;
        bool faulty = false;
        // Pane g has its size in column 4g and its type in 4g + 1, so 4 and 5, 8 and 9, 12 and 13;
        // the frames lie between them.
        for (int g = 1; g <= 3 && !faulty; ++g) {
            const QString n = QString::number(g);
            // Panes beyond the pack type are set to NULL, so a row changed to a smaller pack loses
            // its old ones whatever the sheet still shows.
            if (g > glasses) {
                upd.setParam(QStringLiteral("G") + n, Value());
                upd.setParam(QStringLiteral("GT") + n, Value());
                continue;
            }
            const int size = CheckGlassSize(row, 4 * g);
            // The type is looked up only for a valid size, so the report names the first faulty
            // cell of the pair.
            const int type = size == 0 ? 0 : FindGlassType(row, 4 * g + 1);
            if (size == 0 || type == 0) {
                ReportRowError(size == 0 ? QStringLiteral("Не существующий размер стекла")
                                         : QStringLiteral("Не существующий тип стекла"),
                               size == 0 ? 4 * g : 4 * g + 1, row);
                // row may already have moved or the book been reloaded, so nothing more of this
                // row may be read.
                faulty = true;
                break;
            }
            upd.setParam(QStringLiteral("G") + n, size);
            upd.setParam(QStringLiteral("GT") + n, type);
        }
        for (int f = 1; f <= 2 && !faulty; ++f) {
            const QString n = QString::number(f);
            // There is one frame fewer than panes: three panes take the frames in columns 6 and 7
            // and in 10 and 11, a single pane none.
            if (f > glasses - 1) {
                upd.setParam(QStringLiteral("F") + n, Value());
                upd.setParam(QStringLiteral("FT") + n, Value());
                continue;
            }
            // An unreadable size stays 0 and is reported like a missing one. Frame sizes are not
            // checked against a table, unlike pane sizes.
            int size = 0;
            try {
                size = CellInt(At(row, 4 * f + 2));
            } catch (const TCellError &) {
            }
            const int type = size == 0 ? 0 : FindFillerType(row, 4 * f + 3);
            if (size == 0 || type == 0) {
                ReportRowError(size == 0 ? QStringLiteral("Не существующий размер рамки")
                                         : QStringLiteral("Не существующий тип рамки"),
                               size == 0 ? 4 * f + 2 : 4 * f + 3, row);
                faulty = true;
                break;
            }
            upd.setParam(QStringLiteral("F") + n, size);
            upd.setParam(QStringLiteral("FT") + n, type);
        }
        if (faulty)
            continue;
        // Empty areas are stored as 0, while the empty prices below become NULL.
        upd.setParam(QStringLiteral("S1"), CellDouble(At(row, 14)));
        upd.setParam(QStringLiteral("S2"), CellDouble(At(row, 15)));
        upd.setParam(QStringLiteral("COST_ZKUP"), CellMoney(At(row, 16)));
        upd.setParam(QStringLiteral("COST_PROD"), CellMoney(At(row, 17)));
        upd.setParam(QStringLiteral("PRIO"), CellInt(At(row, 18)));
        upd.execute();
        RowDone(row);
    }
}

void TPriceImport::ImportReplacement(const QString &label, bool glass)
{
    // Both kinds share one sheet layout; the flag selects the table, its type columns and the
    // lookups.
    const QString table = glass ? QStringLiteral("GLASS_COST_CHG") : QStringLiteral("FRAME_COST_CHG");
    const QString type = glass ? QStringLiteral("GL_TYPE") : QStringLiteral("FR_TYPE");
    // The order is that of the sheet's columns 7 to 16, so moving an entry would write a price
    // into another column.
    static const char *const prices[] = {"PER_ELEM_ZKUP",  "PER_ELEM_PROD", "PER_S_ZKUP",   "PER_S_PROD",
                                         "PER_PERIM_ZKUP", "PER_PERIM_PROD", "PERCENT_ZKUP", "PERCENT_PROD",
                                         "PER_PACK_ZKUP",  "PER_PACK_PROD"};
    QStringList names, params;
    for (const char *p : prices) {
        names << QLatin1String(p);
        params << QLatin1Char(':') + QLatin1String(p);
    }
    // The old and new type keep the parameter names TP_OLD and TP for both tables, although the
    // columns behind them differ.
    Statement &upd = RowStatement(label, 1,
                                  QStringLiteral("update or insert into %1 (ID, PROV, SZ_OLD, %2_OLD, SZ, %2, %3)\n"
                                                 "values (:ID, :PROV, :SZ_OLD, :TP_OLD, :SZ, :TP, %4) matching (ID)")
                                      .arg(table, type, names.join(QStringLiteral(", ")),
                                           params.join(QStringLiteral(", "))));
    // Glass sizes must exist in GLASS_SIZES; a frame size only has to be a number other than 0.
    const auto size = [&](int row, int column) {
        if (glass)
            return CheckGlassSize(row, column);
        try {
            return CellInt(At(row, column));
        } catch (const TCellError &) {
            return 0;
        }
    };
    const auto typeOf = [&](int row, int column) {
        return glass ? FindGlassType(row, column) : FindFillerType(row, column);
    };
    int row = 2;
    while (!DataEnds(row, 1)) {
        SetRowKey(upd, row, QStringLiteral("GEN_%1_ID").arg(table));
        // Each step runs only if the one before succeeded, so the first zero marks the faulty
        // cell: with a good old size and an unknown old type, column 4 is reported.
        const int oldSize = size(row, 3);
        const int oldType = oldSize ? typeOf(row, 4) : 0;
        const int newSize = oldType ? size(row, 5) : 0;
        const int newType = newSize ? typeOf(row, 6) : 0;
        if (!oldSize || !oldType || !newSize || !newType) {
            const int column = !oldSize ? 3 : !oldType ? 4 : !newSize ? 5 : 6;
            ReportRowError(column == 3   ? QStringLiteral("Не существующий размер")
                           : column == 5 ? QStringLiteral("Не существующий размер стекла")
                                         : QStringLiteral("Не существующий тип стекла"),
                           column, row);
            // ReportRowError has set row, either to the next line or to the same one for a retry.
            continue;
        }
        upd.setParam(QStringLiteral("SZ_OLD"), oldSize);
        upd.setParam(QStringLiteral("TP_OLD"), oldType);
        upd.setParam(QStringLiteral("SZ"), newSize);
        upd.setParam(QStringLiteral("TP"), newType);
        for (int k = 0; k < 10; ++k)
            upd.setParam(QLatin1String(prices[k]), CellMoney(At(row, 7 + k)));
        upd.execute();
        RowDone(row);
    }
}

void TPriceImport::ImportNonStdUnits()
{
    Statement &upd = RowStatement(QStringLiteral("Нестандартные пакеты"), 2,
                                  QStringLiteral("update or insert into GLASS_NOSTAND (ID, S1, S2, K, B, G_TYPE, "
                                                 "WIN_TP, GLASS_GEO, PROV)\n"
                                                 "values (:ID, :S1, :S2, :K, :B, :G_TYPE, :WIN_TP, :GLASS_GEO, :PROV) "
                                                 "matching (ID)"));
    int row = 2;
    while (!DataEnds(row, 2)) {
        SetRowKey(upd, row, QStringLiteral("GEN_GLASS_NOSTAND_ID"));
        // An empty type or geometry is a row for any (NULL); a name must be known.
        const auto named = [&](const char *table, int column, const QString &fault) -> std::optional<Value> {
            // An empty cell yields a NULL value, which differs from the nullopt returned after a
            // fault.
            if (CellEmpty(At(row, column)))
                return Value();
            const int id = LookupId(
                QStringLiteral("select first 1 ID from %1 where DESCR = :DESCR order by ID").arg(QLatin1String(table)),
                QStringLiteral("DESCR"), Text(row, column));
            if (id != 0)
                return Value(id);
            // After this call row may have changed, so the caller must leave the row at once when
            // it gets nullopt.
            ReportRowError(fault + Text(row, column), column, row);
            return std::nullopt;
        };
        const std::optional<Value> winType = named("WIN_TYPES", 3, QStringLiteral("Неизвестный тип изделия - "));
        if (!winType)
            continue;
        upd.setParam(QStringLiteral("WIN_TP"), *winType);
        // An unknown pack text throws and ends the import, while the names before and after it can
        // be skipped or retried.
        upd.setParam(QStringLiteral("G_TYPE"), PackTypeOfText(Text(row, 4)));
        const std::optional<Value> geo = named("FUR_GEOMETR", 5, QStringLiteral("Неизвестный тип геометрии - "));
        if (!geo)
            continue;
        upd.setParam(QStringLiteral("GLASS_GEO"), *geo);
        // Columns 6 to 9 in the order S1, S2, K, B. Empty becomes NULL and not 0; a text that is
        // no number ends the import.
        for (const auto &[name, column] : {std::pair{"S1", 6}, {"S2", 7}, {"K", 8}, {"B", 9}})
            upd.setParam(QLatin1String(name), CellEmpty(At(row, column)) ? Value() : Value(CellDouble(At(row, column))));
        upd.execute();
        RowDone(row);
    }
}

void TPriceImport::ImportNets()
{
    if (FView.Label)
        FView.Label(QStringLiteral("Москитки: ") + Text(2, 1) + QLatin1Char(' ') + Text(3, 1));
    // The supplier and the net type: a skip leaves the sheet, a retry looks again.
    const auto find = [&](int at, const QString &sql, const QString &fault) {
        // Runs until the name is found or the user gives up; after a retry the cell is read again
        // from the reloaded book.
        for (;;) {
            CurrentRow = at;
            const int id = LookupId(sql, QStringLiteral("DESCR"), Text(at, 1), true);
            if (id != 0)
                return id;
            // A copy is passed so that the answer can be told apart: still equal to at means a
            // retry, moved on means a skip.
            int row = at;
            ReportRowError(fault, 1, row);
            if (row != at)
                return 0;
        }
    };
    const int prov = find(2, QStringLiteral("select first 1 ID from MOSKIT_PROV where DESCR = :DESCR order by ID"),
                          QStringLiteral("Не найден поставщик москиток"));
    // Only this sheet is left; Run goes on with the next one.
    if (prov == 0)
        return;
    const int type = find(3, QStringLiteral("select first 1 ID from MOSKIT_TYPES where DESCR = :DESCR order by ID"),
                          QStringLiteral("Не найден тип москиток"));
    if (type == 0)
        return;
    const auto &captions = NetCostColumns();
    // Range labels such as "600 - 800" match no caption and give an empty name, so the search
    // below passes over them.
    const auto columnOf = [&](const QString &caption) {
        for (const auto &[text, column] : captions)
            if (text == caption)
                return column;
        return QString();
    };
    std::vector<std::pair<int, QString>> tables; // header row, MOSKIT_COSTS column
    // Tables are found by caption, not by fixed rows, so a sheet may leave some out. One blank row
    // separates tables, and two in a row end the search: with three heights the headers are met at
    // rows 4, 9, 14 and so on.
    for (int row = 4; row < vh::xlsx::MaxRows && !(DataEnds(row, 1) && DataEnds(row + 1, 1)); ++row) {
        const QString column = columnOf(Text(row, 1));
        if (!column.isEmpty())
            tables.emplace_back(row, column);
    }
    if (tables.empty())
        Fail(QStringLiteral("Не найдено ни одной ценовой таблицы"));
    // Only the tables the sheet holds are written: the other prices and the coefficient stay.
    QStringList names, params, sets;
    for (const auto &[header, column] : tables) {
        names << column;
        params << QLatin1Char(':') + column;
        sets << column + QStringLiteral(" = :") + column;
    }
    const QString range = QStringLiteral("MOS_PROV = :MOS_PROV and MOS_TP = :MOS_TP and W1 = :W1 and W2 = :W2 and "
                                         "H1 = :H1 and H2 = :H2");
    // The text depends on the tables found, so sheets with the same set share one prepared
    // statement and others get their own.
    Statement &update = Prepared(
        QStringLiteral("update MOSKIT_COSTS set %1 where %2").arg(sets.join(QStringLiteral(", ")), range), true);
    Statement &insert =
        Prepared(QStringLiteral("insert into MOSKIT_COSTS (ID, MOS_PROV, MOS_TP, W1, W2, H1, H2, %1)\n"
                                "values (gen_id(GEN_MOSKIT_COSTS_ID, 1), :MOS_PROV, :MOS_TP, :W1, :W2, :H1, :H2, %2)")
                     .arg(names.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))),
                 true);
    // Height and width labels are read from the first table alone and applied to the others by
    // offset, so all tables of a sheet must have the same ranges in the same order.
    const int top = tables.front().first;
    int step = 0;
    const auto advance = [&] {
        // The number of cells is not counted beforehand, so the bar runs from 0 to 100 and starts
        // over.
        step = step >= 100 ? 0 : step + 1;
        if (FView.Progress)
            FView.Progress(step);
        QCoreApplication::processEvents();
    };
    if (FView.ProgressMaximum)
        FView.ProgressMaximum(100);
    // The blank row after the first table ends the heights.
    for (int i = 1; top + i < vh::xlsx::MaxRows && !DataEnds(top + i, 1); ++i) {
        // The first empty header cell ends the widths, so prices to the right of a gap are not
        // read.
        for (int c = 2; c <= vh::xlsx::MaxColumns && !DataEnds(top, c); ++c) {
            int h1 = 0, h2 = 0, w1 = 0, w2 = 0;
            ParseRange(Text(top + i, 1), h1, h2);
            ParseRange(Text(top, c), w1, w2);
            // One filled cell among the tables is enough. With headers at rows 4 and 9, height 2
            // in column 3 looks at rows 6 and 11 of that column.
            bool priced = false;
            for (const auto &[header, column] : tables)
                priced = priced || !CellEmpty(At(header + i, c));
            // A range pair with no price in the sheet is none of its rows.
            for (Statement *st : {&update, &insert}) {
                if (!priced)
                    break;
                // Drops the values of the previous range pair before this one is bound.
                st->clearParams();
                st->setParam(QStringLiteral("MOS_PROV"), prov);
                st->setParam(QStringLiteral("MOS_TP"), type);
                st->setParam(QStringLiteral("W1"), w1);
                st->setParam(QStringLiteral("W2"), w2);
                st->setParam(QStringLiteral("H1"), h1);
                st->setParam(QStringLiteral("H2"), h2);
                // Once a pair is priced, an empty cell in one of the tables writes NULL to its
                // column.
                for (const auto &[header, column] : tables)
                    st->setParam(column, CellCents(At(header + i, c)));
                st->execute();
                // The update runs first; if it changed a row the insert is left out, so importing
                // the same sheet again does not duplicate ranges.
                if (st->rowsAffected() > 0)
                    break;
            }
            advance();
        }
        // One more step per height row, so the bar moves even for a row without widths.
        advance();
    }
}
