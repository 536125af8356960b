/*
 * Lets the user build an ordered list of display name=table name lines from the tables of a
 * database, keep it in text files and hand it to a callback. The right-hand list widget is the
 * store of these lines: Lines() parses its items into records and SetLines() rebuilds the items
 * from records, and adding, loading, saving and applying go through that pair. A query fills the
 * left list when the dialog is first shown. LoadFile and SaveFile throw on failure, so the buttons
 * run them under ui::runGuarded.
 */
#include "dealersync/TablesForm.h"

#include "platform/db/Statement.h"
#include "platform/text/Encoding.h"
#include "platform/ui/Application.h"
#include "platform/ui/UiHandler.h"

#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>
#include <stdexcept>

namespace vh::dealersync {
namespace {

const QString StrFilter = QStringLiteral("Списки таблиц (*.str);;Все файлы (*)");
// A table list larger than this is no list of ours.
constexpr qint64 MaxListBytes = 1024 * 1024;

// The same text serves as list item and as file line. Readers split it at the first '=', so Name
// may hold that sign but Descr must not.
QString lineText(const TTableLine &line)
{
    return line.Descr + QLatin1Char('=') + line.Name;
}

// Gives an empty string when the user cancels, which the button handlers take as a request to do
// nothing.
QString fileDialog(QWidget *owner, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(owner);
    dialog.setAcceptMode(mode);
    dialog.setNameFilter(StrFilter);
    dialog.setDefaultSuffix(QStringLiteral("str"));
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

} // namespace

TForm4::TForm4(db::Transaction &tr, QWidget *parent) : QDialog(parent), m_tr(tr)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Таблицы"));
    resize(560, 420);
    lbTables = new QListWidget(this);
    lbChosen = new QListWidget(this);
    btAdd = new QPushButton(QStringLiteral(">"), this);
    btAdd->setToolTip(QStringLiteral("Добавить"));
    btRemove = new QPushButton(QStringLiteral("<"), this);
    btRemove->setToolTip(QStringLiteral("Удалить"));
    btLoad = new QPushButton(QStringLiteral("Загрузить"), this);
    btSave = new QPushButton(QStringLiteral("Сохранить"), this);
    btApply = new QPushButton(QStringLiteral("Применить сейчас"), this);
    auto *layout = new QGridLayout(this);
    layout->addWidget(lbTables, 0, 0, 4, 1);
    layout->addWidget(btAdd, 1, 1);
    layout->addWidget(btRemove, 2, 1);
    layout->addWidget(lbChosen, 0, 2, 4, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btLoad);
    buttons->addWidget(btSave);
    buttons->addStretch();
    buttons->addWidget(btApply);
    layout->addLayout(buttons, 4, 0, 1, 3);

    ChooseOpenFile = [](QWidget *owner) { return fileDialog(owner, QFileDialog::AcceptOpen); };
    ChooseSaveFile = [](QWidget *owner) { return fileDialog(owner, QFileDialog::AcceptSave); };
    auto addCurrent = [this] {
        if (lbTables->currentItem())
            AddTable(lbTables->currentItem()->text());
    };
    // Deleting an item takes it out of its list widget, and with no current item the delete of a
    // null pointer does nothing.
    auto removeCurrent = [this] { delete lbChosen->currentItem(); };
    connect(btAdd, &QPushButton::clicked, this, addCurrent);
    connect(lbTables, &QListWidget::itemDoubleClicked, this, addCurrent);
    connect(btRemove, &QPushButton::clicked, this, removeCurrent);
    connect(lbChosen, &QListWidget::itemDoubleClicked, this, removeCurrent);
    connect(btLoad, &QPushButton::clicked, this, [this] {
        const QString path = ChooseOpenFile(this);
        if (!path.isEmpty())
            ui::runGuarded([&] { LoadFile(path); });
    });
    connect(btSave, &QPushButton::clicked, this, [this] {
        const QString path = ChooseSaveFile(this);
        if (!path.isEmpty())
            ui::runGuarded([&] { SaveFile(path); });
    });
    connect(btApply, &QPushButton::clicked, this, [this] {
        if (OnApply)
            OnApply(Lines());
    });
}

void TForm4::showEvent(QShowEvent *event)
{
    if (!m_loaded)
        LoadTables();
    QDialog::showEvent(event);
}

void TForm4::LoadTables()
{
    // Set before the query, so a query that throws is not repeated by the next showing.
    m_loaded = true;
    lbTables->clear();
    // RDB$INDICES has a row per index: the GROUP BY folds a table with three indices into one
    // line, and a table without an index does not appear.
    db::Statement st(m_tr, QStringLiteral("SELECT RDB$RELATION_NAME NAME FROM RDB$INDICES "
                                          "WHERE RDB$RELATION_NAME NOT STARTING WITH 'RDB$' GROUP BY RDB$RELATION_NAME"));
    st.execute();
    while (st.fetch())
        lbTables->addItem(st.value(0).asString());
}

void TForm4::AddTable(const QString &table)
{
    QString descr = table.trimmed();
    if (!ui::inputQuery(table, QStringLiteral("Название"), descr))
        return;
    QList<TTableLine> lines = Lines();
    // Descr is the key of the list. With "Цвета=COLORS" present, giving "Цвета" for S_GUIDS turns
    // that line into "Цвета=S_GUIDS" in its old place, and a new name goes to the end. An empty
    // answer removes a line whose Descr is empty and otherwise changes nothing.
    const auto same = std::find_if(lines.begin(), lines.end(), [&](const TTableLine &l) { return l.Descr == descr; });
    if (same != lines.end() && descr.isEmpty())
        lines.erase(same);
    else if (same != lines.end())
        same->Name = table.trimmed();
    else if (!descr.isEmpty())
        lines.append({descr, table.trimmed()});
    SetLines(lines);
}

QList<TTableLine> TForm4::Lines() const
{
    QList<TTableLine> lines;
    for (int i = 0; i < lbChosen->count(); ++i) {
        const QString text = lbChosen->item(i)->text();
        // "A=B=C" gives Descr "A" and Name "B=C". Without the sign eq is -1, for which left()
        // returns the whole text, and Name stays empty.
        const qsizetype eq = text.indexOf(QLatin1Char('='));
        lines.append({text.left(eq), eq < 0 ? QString() : text.mid(eq + 1)});
    }
    return lines;
}

void TForm4::SetLines(const QList<TTableLine> &lines)
{
    lbChosen->clear();
    for (const TTableLine &line : lines)
        lbChosen->addItem(lineText(line));
}

void TForm4::LoadFile(const QString &path)
{
    QFile file(path);
    // The size is tested before readAll(), so an oversized file is never taken into memory.
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxListBytes)
        throw std::runtime_error(QStringLiteral("Не удалось прочитать файл %1").arg(path).toStdString());
    QList<TTableLine> lines;
    for (const QString &text : text::fromCp1251(file.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")))) {
        if (text.isEmpty())
            continue;
        const qsizetype eq = text.indexOf(QLatin1Char('='));
        lines.append({text.left(eq), eq < 0 ? QString() : text.mid(eq + 1)});
    }
    // The widget is touched last, so a file that cannot be opened or is too large leaves the
    // present list as it was.
    SetLines(lines);
}

void TForm4::SaveFile(const QString &path) const
{
    QString text;
    // The lines are parsed and put together again, so an item "A" without a sign is written as
    // "A=".
    for (const TTableLine &line : Lines())
        text += lineText(line) + QLatin1String("\r\n");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text::toCp1251(text)) < 0)
        throw std::runtime_error(QStringLiteral("Не удалось записать файл %1").arg(path).toStdString());
}

} // namespace vh::dealersync
