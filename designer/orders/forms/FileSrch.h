#pragma once
#include "designer/orders/offers/OfferFileSearch.h"

#include <QDialog>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class TDilerGUID;
class TOrderHost;
namespace vh::db {
class Transaction;
}

// "Открытие предложения": the offer files of a folder and its subfolders down to a depth, one row
// per file read from its head; the chosen file's full name for the main window to load.
class TFileSrch : public QDialog {
    Q_OBJECT
public:
    // read looks up the dealers' and users' names; ownChain tells foreign dealers' files; the host
    // answers whether the user may see other users' offers.
    TFileSrch(vh::db::Transaction &read, const TDilerGUID &ownChain, TOrderHost &host, QWidget *parent = nullptr);

    QLineEdit *DirInfo = nullptr;
    QSpinBox *spIncl = nullptr;
    QTableWidget *tvFiles = nullptr;
    QLabel *lbTotals = nullptr; // the count of the files and the sum of their windows
    QPushButton *cxButton1 = nullptr;
    QPushButton *cxButton2 = nullptr;

    // The folder browser; tests answer in its place. Empty: cancelled.
    std::function<QString(QWidget *parent, const QString &caption, const QString &start)> ChooseFolder;

    // Shows the dialog modally with the stored settings; true on OK. The settings are stored again
    // when it closes.
    bool Execute();
    // The full name of the one selected file, empty unless exactly one row is selected.
    QString GetFileName() const;
    // Lists the files below root (the designer folder when empty) down to depth levels.
    void Search(const QString &root, int32_t depth);

    void FormShow();
    void FormClose();
    void DirInfoClick();
    void cxButton1Click();

    // The settings file of the current user.
    static QString SettingsFile();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void AddRow(int index);
    QString DealerName(int32_t id);
    QString UserName(int32_t id);
    bool OneRowSelected() const;
    void RestoreSettings();
    void StoreSettings() const;

    vh::db::Transaction &FRead;
    const TDilerGUID &FOwnChain;
    TOrderHost &FHost;
    QString FRoot;
    std::vector<TOfferFileRow> FRows;
    std::map<int32_t, QString> FDealers, FUsers;
};
