/*
 * Takes the PROFILE table out to a workbook for editing and reads the changes back. Button1Click
 * drives the pages: with rbProfiles chosen, page 0 is left through ExportProfiles and page 1
 * through ImportProfiles, and a step that returns false keeps its page. The two steps share no
 * data in memory, only the file named by WorkbookPath and the column layout, which Fields sets for
 * writing and ProfileCells for reading. The import runs in TrW and is committed once at the end.
 */
#include "catalog/exchange/ImpWiz.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/data/CatalogRoutines.h"
#include "catalog/data/WaitCursor.h"
#include "catalog/exchange/ExportFile.h"
#include "catalog/exchange/ImportCells.h"
#include "designer/util/FileUtils.h"
#include "platform/dataset/ValueOrder.h"
#include "platform/db/Statement.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <vector>

namespace {

// The fields the sheet holds, one column each in this order.
const char *const Fields[] = {"ID",    "GABAR", "ART",        "DESCR", "COST_ZKUP", "COST_PROD", "LASTUPD",
                              "COLOR_ID", "W1", "W2",         "W3",    "ZAGLEN",    "ZT",        "BURN",
                              "TECHN", "SYS",   "COST_GROUP", "DORM",  "MILL",      "UNITS",     "NORM"};

// The cells the import reads back, with their field and how a cell becomes its value; an empty
// cell is NULL. The colour is each profile's own and never read.
struct TProfileCell {
    // Serves as the PROFILE column name and as the SQL parameter name.
    const char *Field;
    // Counted from 1 and fixed by the order of Fields: GABAR is second there and has 2, ZT is
    // thirteenth and has 13. Moving a field in that list means changing its number here.
    int Column;
    vh::db::Value (*Read)(const vh::xlsx::Cell *cell);
};

// The empty test comes first so that a cleared cell becomes NULL and not 0.
vh::db::Value NumberOrNull(const vh::xlsx::Cell *cell)
{
    return CellEmpty(cell) ? vh::db::Value() : vh::db::Value(CellDouble(cell));
}

vh::db::Value WholeOrNull(const vh::xlsx::Cell *cell)
{
    return CellEmpty(cell) ? vh::db::Value() : vh::db::Value(CellInt(cell));
}

vh::db::Value TextOrNull(const vh::xlsx::Cell *cell)
{
    return CellEmpty(cell) ? vh::db::Value() : vh::db::Value(CellText(cell));
}

// The order of the entries ties the import together: names, cell values and the columns of the
// stored row are matched by the same index. Columns 7, 8 and 14 to 21 are exported but have no
// entry, so edits made in them are ignored.
const std::vector<TProfileCell> &ProfileCells()
{
    static const std::vector<TProfileCell> cells{
        {"GABAR", 2, NumberOrNull}, {"ART", 3, TextOrNull},  {"DESCR", 4, TextOrNull},   {"COST_ZKUP", 5, CellMoney},
        {"COST_PROD", 6, CellMoney}, {"W1", 9, WholeOrNull}, {"W2", 10, WholeOrNull},    {"W3", 11, WholeOrNull},
        {"ZAGLEN", 12, WholeOrNull}, {"ZT", 13, TextOrNull},
    };
    return cells;
}

// A cell's value is the stored one: both NULL, or equal as numbers or as trimmed texts.
bool SameValue(const vh::db::Value &cell, const vh::db::Value &stored)
{
    // NULL equals only NULL, so clearing a filled cell counts as a change and so does filling an
    // empty one.
    if (cell.isNull() || stored.isNull())
        return cell.isNull() && stored.isNull();
    // The stored value's kind decides the comparison. Outer spaces don't count: "AB " and "AB" are
    // the same, and a change of such spaces alone is not written.
    if (stored.kind() == vh::db::Value::Kind::Text)
        return cell.asString().trimmed() == stored.asString().trimmed();
    return vh::db::compareValues(cell, stored) == 0;
}

// Adding the controls to the layout makes them children of the page, which is why the constructor
// creates them without a parent. The stretch keeps them at the top.
QWidget *Page(const QString &text, std::initializer_list<QWidget *> controls)
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *label = new QLabel(text, page);
    label->setWordWrap(true);
    layout->addWidget(label);
    for (QWidget *w : controls)
        layout->addWidget(w);
    layout->addStretch();
    return page;
}

} // namespace

TImpWiz::TImpWiz(TDM &dm, QWidget *parent) : QDialog(parent), FDM(dm)
{
    setObjectName(QStringLiteral("ImpWiz"));
    setWindowTitle(QStringLiteral("Мастер экспорта/импорта"));
    ProgressBar1 = new QProgressBar;
    rbProfiles = new QRadioButton(QStringLiteral("Профили"));
    rbProfiles->setChecked(true);
    rbSets = new QRadioButton(QStringLiteral("Комплекты"));
    auto *kinds = new QWidget;
    auto *kindRow = new QHBoxLayout(kinds);
    kindRow->addWidget(rbProfiles);
    kindRow->addWidget(rbSets);
    ProgressBar2 = new QProgressBar;
    cbSkipImport = new QCheckBox(QStringLiteral("Отменить импорт"));
    Pages = new QStackedWidget(this);
    Pages->addWidget(Page(QStringLiteral("Данный мастер позволит Вам  редактировать справочные таблицы, используя в "
                                         "качестве редактора Microsoft Excel. Выберите редактируемые данные из списка и "
                                         "нажмите \"Далее\". При этом данные будут экспортированы в MS ExcelВы сможете "
                                         "их отредактировать."),
                          {ProgressBar1, kinds}));
    Pages->addWidget(Page(QStringLiteral("Отредактируйте информацию,  в MS Excel, после чего, нажжммите \"Далее\", для "
                                         "импорта данных в базу. Если данные не менялись, отметьте флажком \"Отменить "
                                         "импорт\", это предотвратит возникновение лишнего мусора в базе данных."),
                          {ProgressBar2, cbSkipImport}));
    Pages->addWidget(Page(QStringLiteral("Обработка информации успешно завершена."), {}));
    Button2 = new QPushButton(QStringLiteral("<<Назад"), this);
    Button1 = new QPushButton(QStringLiteral("Далее>>"), this);
    connect(Button1, &QPushButton::clicked, this, &TImpWiz::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TImpWiz::Button2Click);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button2);
    buttons->addWidget(Button1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Pages);
    layout->addLayout(buttons);
    // Sets the buttons' text and visibility, so it has to come after Pages and both buttons exist.
    FirstPage();
}

// The name is fixed, so the import finds what the export wrote, and a new export replaces the
// previous file. Without a temporary folder the path is empty.
QString TImpWiz::WorkbookPath()
{
    const QString folder = TempFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("Профили.xlsx"));
}

void TImpWiz::FirstPage() { ShowPage(0); }

// Pages are switched only here, which keeps the buttons in step: no way back on page 0, "Финиш" on
// page 2.
void TImpWiz::ShowPage(int page)
{
    Pages->setCurrentIndex(page);
    Button2->setVisible(page > 0);
    Button1->setText(page == 2 ? QStringLiteral("Финиш") : QStringLiteral("Далее>>"));
}

// Does the current page's work first and moves on only if it succeeded, so after an error the user
// can correct the workbook and press the button again.
void TImpWiz::Button1Click()
{
    const int page = Pages->currentIndex();
    bool done = true;
    {
        // The block ends the wait cursor before the page changes.
        const TWaitCursor wait;
        if (page == 0 && rbProfiles->isChecked())
            done = ExportProfiles();
        else if (page == 1 && rbProfiles->isChecked() && !cbSkipImport->isChecked())
            done = ImportProfiles();
    }
    if (!done)
        return;
    if (page == 2) {
        // Back to page 0 before closing, so that a wizard shown again starts from the beginning.
        FirstPage();
        accept();
        return;
    }
    ShowPage(page + 1);
}

void TImpWiz::Button2Click()
{
    if (Pages->currentIndex() > 0)
        ShowPage(Pages->currentIndex() - 1);
}

bool TImpWiz::ExportProfiles()
{
    try {
        QStringList names;
        for (const char *field : Fields)
            names << QLatin1String(field);
        FDM.TrR.startIfNotActive();
        // The select list is built from Fields, so value c of a record belongs to Fields[c] and
        // goes to sheet column c + 1.
        vh::db::Statement st(FDM.TrR, QStringLiteral("select %1 from PROFILE order by ID").arg(names.join(", ")));
        st.execute();
        vh::xlsx::Workbook book;
        vh::xlsx::Sheet &sheet = book.addSheet(QStringLiteral("PROFILE"));
        // Row 1 holds the headings and the data start at row 2, where the import begins too.
        for (int c = 0; c < names.size(); ++c)
            sheet.setText(1, c + 1, names[c]);
        for (int row = 2; st.fetch(); ++row)
            for (int c = 0; c < names.size(); ++c) {
                const vh::db::Value &v = st.value(c);
                switch (v.kind()) {
                case vh::db::Value::Kind::Null:
                    break; // an empty cell, read back as NULL
                case vh::db::Value::Kind::Text:
                    // An empty text leaves no cell either, so it comes back as NULL just as a NULL
                    // does.
                    if (!v.asString().isEmpty())
                        sheet.setText(row, c + 1, v.asString());
                    break;
                case vh::db::Value::Kind::DateTime:
                case vh::db::Value::Kind::Date:
                case vh::db::Value::Kind::Time:
                    sheet.setText(row, c + 1, v.asDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
                    break;
                default:
                    sheet.setNumber(row, c + 1, v.asDouble());
                }
            }
        const QString path = WorkbookPath();
        if (path.isEmpty())
            throw vh::xlsx::Error("Нет временной папки для книги");
        vh::xlsx::writeWorkbook(book, path);
        // When no program can show the file, the user is told where it lies and the export still
        // counts as done.
        ShowWorkbook(path);
        return true;
    } catch (const std::exception &error) {
        AppMessageBox(QString::fromUtf8(error.what()), vh::ui::MbOk | vh::ui::MbIconError);
        return false;
    }
}

// One faulty row undoes the whole import: an error in row 5 rolls back what rows 2 to 4 wrote as
// well.
bool TImpWiz::ImportProfiles()
{
    // Declared outside the try so that the error message can name the row; 0 means the failure
    // came before the first one.
    int row = 0;
    try {
        // The spreadsheet program may have saved it in the old binary format under the same name.
        const vh::xlsx::Workbook book = vh::xlsx::readWorkbookFile(WorkbookPath());
        if (book.sheets.empty())
            throw vh::xlsx::Error("В книге нет листов");
        // Only the first sheet is read, whatever its name.
        const vh::xlsx::Sheet &sheet = book.sheets.front();
        // A range of 0 to 0 would turn the bar into a busy indicator, hence at least 1.
        ProgressBar2->setRange(0, std::max(1, sheet.lastRow()));
        FDM.TrW.startIfNotActive();
        vh::db::Statement insert(FDM.TrW,
                                 QStringLiteral("execute procedure PROFILE_IU(:ID, :GABAR, :ART, :DESCR, :COST_ZKUP, "
                                                ":COST_PROD, :LASTUPD, :COLOR_ID, :W1, :W2, :W3, :ZAGLEN, :ZT)"));
        QStringList names;
        for (const TProfileCell &cell : ProfileCells())
            names << QLatin1String(cell.Field);
        // Reads in the same transaction that writes, so when an ID appears twice in the sheet, the
        // later row is compared with what the earlier one stored.
        vh::db::Statement stored(FDM.TrW,
                                 QStringLiteral("select %1 from PROFILE where ID = :ID").arg(names.join(", ")));
        // The first row with an empty ID cell ends the reading; rows below it are ignored.
        for (row = 2; row <= vh::xlsx::MaxRows && !CellText(sheet.find(row, 1)).isEmpty(); ++row) {
            const vh::xlsx::Cell *idCell = sheet.find(row, 1);
            CheckCellValue(idCell, sheet.name, row, 1);
            const int id = CellInt(idCell);
            std::vector<vh::db::Value> values;
            for (const TProfileCell &cell : ProfileCells()) {
                const vh::xlsx::Cell *found = sheet.find(row, cell.Column);
                CheckCellValue(found, sheet.name, row, cell.Column);
                values.push_back(cell.Read(found));
            }
            stored.setParam(QStringLiteral("ID"), id);
            stored.execute();
            // An ID of 0 goes to the insert branch without a fetch, as does an ID that PROFILE
            // does not hold.
            if (id != 0 && stored.fetch()) {
                // Only the cells that differ from the stored row are written.
                QStringList sets;
                // The values wait here because the statement's text is known only after all
                // columns are compared.
                std::vector<std::pair<QString, vh::db::Value>> params;
                for (size_t k = 0; k < values.size(); ++k)
                    if (!SameValue(values[k], stored.value(static_cast<int>(k)))) {
                        sets << names[static_cast<qsizetype>(k)] + QStringLiteral(" = :") + names[static_cast<qsizetype>(k)];
                        params.emplace_back(names[static_cast<qsizetype>(k)], values[k]);
                    }
                // Closed only after the comparison, which still reads the fetched row, and before
                // the statement is executed again for the next one.
                stored.close();
                // A row without changes is not updated and so keeps its LASTUPD.
                if (!sets.isEmpty()) {
                    // If only COST_PROD differs, the text is "update PROFILE set COST_PROD =
                    // :COST_PROD, LASTUPD = current_timestamp where ID = :ID". Only names from
                    // ProfileCells enter the text; the cell values go as parameters.
                    vh::db::Statement update(
                        FDM.TrW, QStringLiteral("update PROFILE set %1, LASTUPD = current_timestamp where ID = :ID")
                                     .arg(sets.join(", ")));
                    for (const auto &[name, value] : params)
                        update.setParam(name, value);
                    update.setParam(QStringLiteral("ID"), id);
                    update.execute();
                }
            } else {
                stored.close();
                for (size_t k = 0; k < values.size(); ++k)
                    insert.setParam(names[static_cast<qsizetype>(k)], values[k]);
                insert.setParam(QStringLiteral("ID"), id);
                insert.setParam(QStringLiteral("LASTUPD"), QDateTime::currentDateTime());
                // A new profile gets colour 0, whatever stands in column 8 of its row.
                insert.setParam(QStringLiteral("COLOR_ID"), 0);
                insert.execute();
            }
            // The cap is for the last row: with 10 rows, row 10 would give 11.
            ProgressBar2->setValue(std::min(row + 1, ProgressBar2->maximum()));
        }
        FDM.TrW.commit();
    } catch (const std::exception &error) {
        // The failure may come before the transaction starts, for instance on an unreadable
        // workbook, so there may be nothing to roll back.
        FDM.TrW.rollbackIfActive();
        AppMessageBox(QStringLiteral("Строка %1:\n").arg(row) + QString::fromUtf8(error.what()),
                      vh::ui::MbOk | vh::ui::MbIconError);
        return false;
    }
    // Reopened after the commit so that the data set shows the imported values; a failed import
    // returns before this.
    FDM.Profs.close();
    FDM.Profs.open();
    return true;
}
