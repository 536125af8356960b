#pragma once
#include <QDialog>

class QPlainTextEdit;
class TReport;

// The template of a report as text: "Сохранить" writes it and loads it into the report only
// when it reads without error; otherwise the line and the reason are shown and nothing is
// written. A file that does not exist yet starts from a skeleton.
class TReportTemplateEditor : public QDialog {
    Q_OBJECT
public:
    TReportTemplateEditor(TReport &report, const QString &templateFile, QWidget *parent = nullptr);

    QPlainTextEdit *Memo;
    void btSaveClick();
    bool Saved() const { return FSaved; }

private:
    TReport &FReport;
    QString FFile;
    bool FSaved = false;
};
