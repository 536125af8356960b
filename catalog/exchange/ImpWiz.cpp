#include "catalog/exchange/ImpWiz.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/data/CatalogRoutines.h"
#include "catalog/data/WaitCursor.h"
#include "catalog/exchange/ImportCells.h"
#include "common/files/ShellVerbs.h"
#include "designer/util/FileUtils.h"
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

namespace {

// The fields the sheet holds, one column each in this order.
const char *const Fields[] = {"ID",    "GABAR", "ART",        "DESCR", "COST_ZKUP", "COST_PROD", "LASTUPD",
                              "COLOR_ID", "W1", "W2",         "W3",    "ZAGLEN",    "ZT",        "BURN",
                              "TECHN", "SYS",   "COST_GROUP", "DORM",  "MILL",      "UNITS",     "NORM"};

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
    FirstPage();
}

QString TImpWiz::WorkbookPath()
{
    const QString folder = TempFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("Профили.xlsx"));
}

void TImpWiz::FirstPage() { ShowPage(0); }

void TImpWiz::ShowPage(int page)
{
    Pages->setCurrentIndex(page);
    Button2->setVisible(page > 0);
    Button1->setText(page == 2 ? QStringLiteral("Финиш") : QStringLiteral("Далее>>"));
}

void TImpWiz::Button1Click()
{
    const int page = Pages->currentIndex();
    bool done = true;
    {
        const TWaitCursor wait;
        if (page == 0 && rbProfiles->isChecked())
            done = ExportProfiles();
        else if (page == 1 && rbProfiles->isChecked() && !cbSkipImport->isChecked())
            done = ImportProfiles();
    }
    if (!done)
        return;
    if (page == 2) {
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
        vh::db::Statement st(FDM.TrR, QStringLiteral("select %1 from PROFILE order by ID").arg(names.join(", ")));
        st.execute();
        vh::xlsx::Workbook book;
        vh::xlsx::Sheet &sheet = book.addSheet(QStringLiteral("PROFILE"));
        for (int c = 0; c < names.size(); ++c)
            sheet.setText(1, c + 1, names[c]);
        for (int row = 2; st.fetch(); ++row)
            for (int c = 0; c < names.size(); ++c) {
                const vh::db::Value &v = st.value(c);
                switch (v.kind()) {
                case vh::db::Value::Kind::Text:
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
        FileOpener()(path);
        return true;
    } catch (const std::exception &error) {
        AppMessageBox(QString::fromUtf8(error.what()), vh::ui::MbOk | vh::ui::MbIconError);
        return false;
    }
}

bool TImpWiz::ImportProfiles()
{
    int row = 0;
    try {
        // The spreadsheet program may have saved it in the old binary format under the same name.
        const vh::xlsx::Workbook book = vh::xlsx::readWorkbookFile(WorkbookPath());
        if (book.sheets.empty())
            throw vh::xlsx::Error("В книге нет листов");
        const vh::xlsx::Sheet &sheet = book.sheets.front();
        ProgressBar2->setRange(0, std::max(1, sheet.lastRow()));
        FDM.TrW.startIfNotActive();
        vh::db::Statement st(FDM.TrW,
                             QStringLiteral("execute procedure PROFILE_IU(:ID, :GABAR, :ART, :DESCR, :COST_ZKUP, "
                                            ":COST_PROD, :LASTUPD, :COLOR_ID, :W1, :W2, :W3, :ZAGLEN, :ZT)"));
        for (row = 2; row <= vh::xlsx::MaxRows && !CellText(sheet.find(row, 1)).isEmpty(); ++row) {
            const auto cell = [&](int column) {
                const vh::xlsx::Cell *found = sheet.find(row, column);
                CheckCellValue(found, sheet.name, row, column);
                return found;
            };
            const auto text = [&](int column) {
                return CellEmpty(cell(column)) ? vh::db::Value() : vh::db::Value(CellText(cell(column)));
            };
            st.setParam(QStringLiteral("ID"), CellInt(cell(1)));
            st.setParam(QStringLiteral("GABAR"), CellDouble(cell(2)));
            st.setParam(QStringLiteral("ART"), text(3));
            st.setParam(QStringLiteral("DESCR"), text(4));
            st.setParam(QStringLiteral("COST_ZKUP"), CellMoney(cell(5)));
            st.setParam(QStringLiteral("COST_PROD"), CellMoney(cell(6)));
            st.setParam(QStringLiteral("LASTUPD"), QDateTime::currentDateTime());
            st.setParam(QStringLiteral("COLOR_ID"), 0); // keeps each profile's colour
            st.setParam(QStringLiteral("W1"), CellInt(cell(9)));
            st.setParam(QStringLiteral("W2"), CellInt(cell(10)));
            st.setParam(QStringLiteral("W3"), CellInt(cell(11)));
            st.setParam(QStringLiteral("ZAGLEN"), CellInt(cell(12)));
            st.setParam(QStringLiteral("ZT"), text(13));
            st.execute();
            ProgressBar2->setValue(std::min(row + 1, ProgressBar2->maximum()));
        }
        FDM.TrW.commit();
    } catch (const std::exception &error) {
        FDM.TrW.rollbackIfActive();
        AppMessageBox(QStringLiteral("Строка %1:\n").arg(row) + QString::fromUtf8(error.what()),
                      vh::ui::MbOk | vh::ui::MbIconError);
        return false;
    }
    FDM.Profs.close();
    FDM.Profs.open();
    return true;
}
