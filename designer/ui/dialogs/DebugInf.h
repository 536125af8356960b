#pragma once
#include <QWidget>

class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;
class TMainFrame;

// "DebugInf": a developer's tool window over one construction: the tree of its frames, sashes,
// bars, openings and outer axes, and the numbers of the node pressed. It only reads the model and
// keeps the frame without owning it; the owner must outlive it or free it first. Freed on close.
class TDebugInf : public QWidget {
    Q_OBJECT
public:
    explicit TDebugInf(TMainFrame &root, QWidget *owner = nullptr);
    ~TDebugInf() override;

    void BuildFrameTree(TMainFrame &frame, QTreeWidgetItem *parent);
    void ShowNodeInfo(QTreeWidgetItem *node);
    void ClearTree();
    void UpdtInfoClick();
    void UpdtFrameClick();

    QTreeWidget *FrameTree;
    QSplitter *Splitter1;
    QPlainTextEdit *mInf;
    QPushButton *UpdtFrame;
    QPushButton *UpdtInfo;

private:
    void ShowLines(const QStringList &lines);

    TMainFrame &FRoot;
};
