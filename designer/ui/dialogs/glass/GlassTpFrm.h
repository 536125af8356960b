#pragma once
#include <QDialog>
#include <cstdint>

class QPushButton;
class QTableView;
class QTreeWidget;
class TOVBase;

// "Выбор типа стекла": a pane's thickness in the reference module's sizes (GlassSz) and its type
// in a tree over the types of that size and supplier (GlassTp), the ten most used types first.
// The glass unit frame sets PresetType, the states of OK and of the tree and the lists, runs it
// and on OK reads the current rows of GlassTp and GlassSz. One for the program.
class TGlassTpFrm : public QDialog {
    Q_OBJECT
public:
    // Opens the often-used types.
    explicit TGlassTpFrm(TOVBase &base, QWidget *parent = nullptr);

    int32_t PresetType = 0; // the type to highlight

    // Rebuilds the tree and highlights the preset type, GlassTp standing on it.
    void FormShow();
    // GlassTp on the selected node's type; OK only when it is one of the list.
    void TreeView1Click();

    QTableView *DBGridEh1; // GlassSz: "Размер"
    QTreeWidget *TreeView1;
    QPushButton *Button1; // OK
    QPushButton *Button2; // Отмена

protected:
    void showEvent(QShowEvent *event) override;

private:
    TOVBase &FBase;
};

// Every reopening of the module's GlassTp rebuilds the dialog's tree while the dialog lives.
void FollowGlassTypes(TOVBase &base, TGlassTpFrm *dialog);

// The program's glass-type dialog, made by the start-up loader; none before.
extern TGlassTpFrm *GlassTpFrm;
