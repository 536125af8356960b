#pragma once
#include <QDialog>

class QCheckBox;
class QFrame;
class QLabel;

// A question in the manner of a task dialog: an icon, the main instruction, the content text and
// command panels that the caller places on it (each panel's "Tag" property is the result choosing it
// gives; BindCommandPanel hooks its mouse). The panel under the mouse is raised with blue labels.
class TXPTaskDialog : public QDialog {
    Q_OBJECT
public:
    explicit TXPTaskDialog(QWidget *owner = nullptr);

    QLabel *imIcon;
    QLabel *lblMainInstr;
    QLabel *lblContent;
    QLabel *imArrow;
    QFrame *pnFooter;
    QCheckBox *cbVerification;

    QFrame *HotItem = nullptr;
    int DefaultResult = 0;     // what Enter gives; 0 none
    bool EnterCancels = false; // Enter gives Cancel

    // Routes a command panel's mouse moves and clicks to pnItemMouseMove and pnItemClick.
    void BindCommandPanel(QFrame *panel);
    void pnItemMouseMove(QObject *Sender);
    void pnItemClick(QObject *Sender);
    void FormKeyDown(int key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormCreate();
    static void SetLabelsColor(QFrame *panel, const QColor &color);
};

// The task dialog that start-up creates, while it exists.
extern TXPTaskDialog *XPTaskDialog;
