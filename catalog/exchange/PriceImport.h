#pragma once
#include "platform/db/Value.h"
#include "platform/xlsx/Workbook.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace vh::db {
class Statement;
class Transaction;
} // namespace vh::db

// What an import shows while it runs: the label of the sheet kind being read, the progress (its
// maximum and position) and the workbook opened in the desktop's spreadsheet program for the user
// to correct a faulty row.
struct TImportView {
    std::function<void(const QString &label)> Label;
    std::function<void(int maximum)> ProgressMaximum;
    std::function<void(int position)> Progress;
    std::function<void(const QString &path)> OpenWorkbook;
};

// The import of a price workbook written by the export: each ticked sheet, by its position, goes to
// the reader that its A1 names ("Материалы", "Фурнитура", "Стеклопакеты", "Замена стекол", "Замена
// рамок", "Нестандартные пакеты", "Москитки", "Лакокрасочные (дерево)", "Покраска (дерево)"); any
// other A1 is passed over. Every write goes into tr2, which the caller commits at the end or rolls
// back on any error; lookups read in tr1, suppliers in tr2 so that one added by this import is found
// again. The workbook file is never written: a faulty row is offered to skip, to retry after the
// user corrected and saved the file (which is then read again) or to abort.
class TPriceImport {
public:
    TPriceImport(vh::db::Transaction &tr1, vh::db::Transaction &tr2, QString path, TImportView view);
    ~TPriceImport();

    // Reads the workbook and the sheets ticked (by position); throws on any error that ends it.
    void Run(const std::vector<bool> &ticked);

    // The row error dialog: skipped (the row counter advanced) or retried (the workbook read again,
    // the counter kept); an abort throws "Импорт отменен пользователем".
    void ReportRowError(const QString &text, int column, int &row);
    // "1 строка", "3 строки", "21 строк".
    static QString CountPhrase(int count);

    QString CurrentSheet;
    int CurrentRow = 0;
    int ErrorCount = 0;
    bool SkipAllErrors = false;

private:
    const vh::xlsx::Cell *At(int row, int column) const;
    QString Text(int row, int column) const;
    void Load();
    void Begin(const QString &label, int endColumn, bool trimmed = false);
    bool DataEnds(int row, int column, bool trimmed = false) const;
    vh::db::Statement &Prepared(const QString &sql, bool write);
    int NextId(const QString &generator);
    int LookupId(const QString &sql, const QString &param, const vh::db::Value &value, bool inWrite = false);

    // The statement that writes a sheet's rows by their ID: the rows it holds are updated or added,
    // every other row and every column the sheet does not carry are kept.
    vh::db::Statement &RowStatement(const QString &label, int endColumn, const QString &upsert);
    // The row's ID (a new one from the generator for 0) and its glass supplier.
    void SetRowKey(vh::db::Statement &st, int row, const QString &generator);
    void RowDone(int &row);

    void ImportMaterials();
    void ImportHardware();
    void ImportWoodPaintColumn(const QString &sql, const QString &param, const QString &label, int column);
    void ImportStdUnits();
    void ImportReplacement(const QString &label, bool glass);
    void ImportNonStdUnits();
    void ImportNets();

    int FindOrAddGlassProvider(const QString &name);
    static int PackTypeOfText(const QString &text);
    int CheckGlassSize(int row, int column);
    int FindGlassType(int row, int column);
    int FindFillerType(int row, int column);
    static bool ParseRange(const QString &label, int &low, int &high);

    vh::db::Transaction &FTr1, &FTr2;
    const QString FPath;
    TImportView FView;
    vh::xlsx::Workbook FBook;
    int FSheet = 0;
    bool FShown = false;
    std::vector<std::pair<QString, std::unique_ptr<vh::db::Statement>>> FStatements;
};
