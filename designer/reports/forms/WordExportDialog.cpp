/*
 * Builds a modal form for the Word export and turns its widgets into export options. The caller
 * runs the dialog, then reads Options() and OpenAfter(), which take their values from the widgets
 * at that moment. Page numbers typed by hand go through ParsePageNumbers, a free function that
 * needs no dialog and so can be tested alone.
 */
#include "designer/reports/forms/WordExportDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Ranges longer than this are a typing slip, not a document.
constexpr int MaxPageNumber = 100000;

} // namespace

TWordExportDialog::TWordExportDialog(int currentPage, QWidget *parent) : QDialog(parent), FCurrentPage(currentPage)
{
    setObjectName(QStringLiteral("WordExportDialog"));
    setWindowTitle(QStringLiteral("Экспорт в Word"));
    auto *layout = new QVBoxLayout(this);
    auto *pages = new QGroupBox(QStringLiteral("Страницы"), this);
    auto *pagesLayout = new QVBoxLayout(pages);
    // The three buttons exclude one another because they share the parent group box.
    rbAll = new QRadioButton(QStringLiteral("Все"), pages);
    rbCurrent = new QRadioButton(QStringLiteral("Текущая"), pages);
    rbNumbers = new QRadioButton(QStringLiteral("Номера:"), pages);
    edPages = new QLineEdit(pages);
    rbAll->setChecked(true);
    // The list type is spelled out because the pointers differ in class and a bare brace list
    // would not deduce.
    for (QWidget *w : std::initializer_list<QWidget *>{rbAll, rbCurrent, rbNumbers, edPages})
        pagesLayout->addWidget(w);
    layout->addWidget(pages);
    cbPictures = new QCheckBox(QStringLiteral("Картинки"), this);
    cbPageBreaks = new QCheckBox(QStringLiteral("Разрывы страниц"), this);
    cbOpenAfter = new QCheckBox(QStringLiteral("Открыть после экспорта"), this);
    cbPictures->setChecked(true);
    cbPageBreaks->setChecked(true);
    for (QWidget *w : std::initializer_list<QWidget *>{cbPictures, cbPageBreaks, cbOpenAfter})
        layout->addWidget(w);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// With rbAll checked, Pages stays as TWordExportOptions constructs it.
TWordExportOptions TWordExportDialog::Options() const
{
    TWordExportOptions options;
    if (rbCurrent->isChecked())
        options.Pages = {FCurrentPage};
    else if (rbNumbers->isChecked())
        options.Pages = ParsePageNumbers(edPages->text());
    options.Pictures = cbPictures->isChecked();
    options.PageBreaks = cbPageBreaks->isChecked();
    return options;
}

bool TWordExportDialog::OpenAfter() const { return cbOpenAfter->isChecked(); }

// Keeps the typed order and repeats: "5,1-2,1" gives 5, 1, 2, 1.
std::vector<int> ParsePageNumbers(const QString &text)
{
    std::vector<int> pages;
    for (const QString &part : text.split(u',', Qt::SkipEmptyParts)) {
        // A leading minus splits too: "-5" becomes "" and "5", and the empty first end fails to
        // parse.
        const QStringList ends = part.split(u'-');
        bool okFirst = false;
        bool okLast = false;
        const int first = ends.value(0).trimmed().toInt(&okFirst);
        const int last = ends.size() == 2 ? ends[1].trimmed().toInt(&okLast) : first;
        // A single number has no second end, so it borrows the first one's success.
        okLast = ends.size() == 1 ? okFirst : okLast;
        // The bound is tested before the loop, so a huge range is dropped whole and never
        // expanded.
        if (!okFirst || !okLast || ends.size() > 2 || first < 1 || last < first || last > MaxPageNumber)
            continue;
        for (int p = first; p <= last; ++p)
            pages.push_back(p);
    }
    return pages;
}
