#pragma once
#include "designer/reports/export/ReportExports.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QRadioButton;

// "Экспорт в Word": which pages, with pictures and page breaks, and whether the document opens
// once written.
class TWordExportDialog : public QDialog {
    Q_OBJECT
public:
    TWordExportDialog(int currentPage, QWidget *parent = nullptr);

    QRadioButton *rbAll, *rbCurrent, *rbNumbers;
    QLineEdit *edPages;
    QCheckBox *cbPictures, *cbPageBreaks, *cbOpenAfter;

    TWordExportOptions Options() const;
    bool OpenAfter() const;

private:
    int FCurrentPage;
};

// Page numbers as typed: "1,3-5"; what is no number or range is passed over.
std::vector<int> ParsePageNumbers(const QString &text);
