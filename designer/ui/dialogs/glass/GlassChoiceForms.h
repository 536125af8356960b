#pragma once
// The small dialogs of the glass unit frame: the chamber, the supplier and the comment.
#include <QDialog>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class TOVBase;

// "Выбор рамки и заполнения": a chamber's spacer width (GlassFrames) and its filling among those
// of that width (Fillers). The glass unit frame prepares both lists and on OK reads their
// current rows. One for the program.
class TFillerFrm : public QDialog {
    Q_OBJECT
public:
    explicit TFillerFrm(TOVBase &base, QWidget *parent = nullptr);

    QTableView *DBGridEh2; // GlassFrames: "Размер"
    QTableView *DBGridEh1; // Fillers: "Заполнитель"
    QPushButton *Button1;  // OK
    QPushButton *Button2;  // Отмена
};

// "Выбор поставщика стеклопакета": the suppliers that the glass unit frame's last supplier choice
// listed (text DESCR, data the id). One for the program.
class TGlassProvFrm : public QDialog {
    Q_OBJECT
public:
    explicit TGlassProvFrm(QWidget *parent = nullptr);

    QComboBox *ComboBox1;
    QPushButton *cxButton1; // Выбрать
    QPushButton *cxButton2; // Отмена
};

// "Коментарии к пакету": the comment a glass type asks for; made for each use.
class TGlassCmnt : public QDialog {
    Q_OBJECT
public:
    explicit TGlassCmnt(QWidget *parent = nullptr);

    QLabel *lbTitle;
    QPlainTextEdit *mmComment;
    QPushButton *btOk;
    QPushButton *btCancel;
};

// The program's spacer and supplier dialogs, made by the start-up loader; none before.
extern TFillerFrm *FillerFrm;
extern TGlassProvFrm *GlassProvFrm;
