/*
 * Edits a report template as plain text. The constructor fills the memo from the file, or from a
 * skeleton when the file cannot be opened. Saving first loads the text into the report, which
 * serves as the syntax check, and then writes the file; only when both succeed is FSaved set and
 * the dialog accepted, otherwise it stays open with the text.
 */
#include "designer/reports/forms/TemplateEditor.h"

#include "designer/reports/engine/Report.h"
#include "platform/ui/UiHandler.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTextBlock>
#include <QVBoxLayout>

TReportTemplateEditor::TReportTemplateEditor(TReport &report, const QString &templateFile, QWidget *parent)
    : QDialog(parent), FReport(report), FFile(templateFile)
{
    setObjectName(QStringLiteral("ReportTemplateEditor"));
    setWindowTitle(QStringLiteral("Шаблон отчета - ") + QFileInfo(templateFile).fileName());
    resize(900, 700);
    auto *layout = new QVBoxLayout(this);
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(Memo);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *save = buttons->addButton(QStringLiteral("Сохранить"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    connect(save, &QPushButton::clicked, this, &TReportTemplateEditor::btSaveClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    QFile file(templateFile);
    // Shown as UTF-8, which is also how btSaveClick writes it back.
    if (file.open(QIODevice::ReadOnly))
        Memo->setPlainText(QString::fromUtf8(file.readAll()));
    else
        Memo->setPlainText(ReportTemplateSkeleton(QFileInfo(templateFile).completeBaseName()));
}

void TReportTemplateEditor::btSaveClick()
{
    const QByteArray text = Memo->toPlainText().toUtf8();
    if (const std::optional<TTemplateError> error = FReport.LoadTemplateText(text)) {
        if (error->Line > 0) {
            const QTextBlock block = Memo->document()->findBlockByNumber(error->Line - 1);
            if (block.isValid()) {
                QTextCursor cursor(block);
                Memo->setTextCursor(cursor);
            }
        }
        const QString where = error->Line > 0 ? QStringLiteral("Строка %1: ").arg(error->Line) : QString();
        vh::ui::messageBox(where + error->Message, windowTitle(), vh::ui::MbOk | vh::ui::MbIconError);
        return;
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old template whole.
    QSaveFile file(FFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        vh::ui::messageBox(QStringLiteral("Не удалось записать файл «%1».").arg(FFile), windowTitle(),
                           vh::ui::MbOk | vh::ui::MbIconError);
        return;
    }
    FReport.FileName = FFile;
    FSaved = true;
    accept();
}
