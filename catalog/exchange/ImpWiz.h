#pragma once
#include <QDialog>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class TDM;

// "Мастер экспорта/импорта": the profile table edited in the desktop's spreadsheet program. Page 1
// writes the profiles' 21 main fields into a workbook in the user's temporary folder and opens it
// (or names it when the desktop has no program to open it); page 2 reads that file back once the
// user saved it and writes, in one write transaction, only the cells that differ from the stored
// row (an empty cell is NULL) and adds the new rows through PROFILE_IU: an error rolls it back, is
// shown with its row and keeps the wizard on page 2.
// "Комплекты" writes and reads nothing.
class TImpWiz : public QDialog {
    Q_OBJECT
public:
    explicit TImpWiz(TDM &dm, QWidget *parent = nullptr);

    // Back on the first page, "Далее>>" as its caption.
    void FirstPage();
    // "Далее>>" / "Финиш" and "<<Назад".
    void Button1Click();
    void Button2Click();

    // The workbook the first page writes and the second reads.
    static QString WorkbookPath();

    QStackedWidget *Pages;
    QRadioButton *rbProfiles, *rbSets;
    QCheckBox *cbSkipImport;
    QProgressBar *ProgressBar1, *ProgressBar2;
    QPushButton *Button1, *Button2;

private:
    // True when the page's work is done and the wizard may go on.
    bool ExportProfiles();
    bool ImportProfiles();
    void ShowPage(int page);

    TDM &FDM;
};
