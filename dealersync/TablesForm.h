#pragma once
#include "dealersync/DealerSettings.h"

#include <QDialog>
#include <functional>

class QListWidget;
class QPushButton;

namespace vh::db {
class Transaction;
}

namespace vh::dealersync {

// "Таблицы": edits the table list of this run from the database's indexed tables; the lists are
// kept as "*.str" files of Descr=Name lines in Windows-1251.
class TForm4 : public QDialog {
    Q_OBJECT
public:
    explicit TForm4(db::Transaction &tr, QWidget *parent = nullptr);

    // The left list, filled on the first showing.
    void LoadTables();
    // Puts the line of a display name for the table into the right list, asking for the name.
    void AddTable(const QString &table);
    QList<TTableLine> Lines() const;
    void SetLines(const QList<TTableLine> &lines);
    void LoadFile(const QString &path);
    void SaveFile(const QString &path) const;

    // "Применить сейчас".
    std::function<void(const QList<TTableLine> &)> OnApply;
    // The file dialogs; tests replace them.
    std::function<QString(QWidget *)> ChooseOpenFile;
    std::function<QString(QWidget *)> ChooseSaveFile;

    QListWidget *lbTables;
    QListWidget *lbChosen;
    QPushButton *btAdd;
    QPushButton *btRemove;
    QPushButton *btLoad;
    QPushButton *btSave;
    QPushButton *btApply;

protected:
    void showEvent(QShowEvent *event) override;

private:
    db::Transaction &m_tr;
    bool m_loaded = false;
};

} // namespace vh::dealersync
