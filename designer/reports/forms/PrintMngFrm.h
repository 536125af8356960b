#pragma once
#include <QDialog>
#include <QList>
#include <QStringList>
#include <vector>

class QAction;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class TDocumentItem;

// "Менеджер печати": the documents of the "Документы" menu with check boxes. Mode 0 prints the
// ticked ones in one go without previews; mode 1 chooses exactly one and mode 2 several.
class TPrintMngFrm : public QDialog {
    Q_OBJECT
public:
    // menuItems: the documents menu's actions in menu order (only document items are listed);
    // outputPreview: the main window's output mode, cleared while mode 0 prints.
    TPrintMngFrm(QWidget *owner, int mode, const QList<QAction *> &menuItems, bool *outputPreview = nullptr);

    struct TCheckedDoc {
        QString Name;
        TDocumentItem *Item;
    };

    QListWidget *chLstDoc;
    QLabel *Label1;
    QPushButton *btPrint;
    QPushButton *btClose;

    void FormCreate(const QList<QAction *> &menuItems);
    void btPrintClick();
    void chLstDocClickCheck(QListWidgetItem *item);
    // The ticked lines, in list order.
    std::vector<TCheckedDoc> GetCheckedDocs() const;
    QStringList GetCheckedNames() const;
    // Ticks every line named; names without a line are passed over.
    void CheckDocs(const QStringList &names);
    int Mode() const { return FMode; }

private:
    void PrintChecked();

    const int FMode;
    bool *FOutputPreview;
};
