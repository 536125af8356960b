/*
 * Decodes an 8-bit text file into a read-only view and runs the dialog modally. ShowFile returns
 * before touching the text, the title or the modal loop when the file cannot be opened.
 */
#include "common/forms/WhatsNewFrm.h"

#include "platform/text/Encoding.h"
#include "platform/ui/UiHandler.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextBrowser>
#include <QVBoxLayout>

TfrmWhatsNew::TfrmWhatsNew(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmWhatsNew"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(640, 480);
    Memo = new QTextBrowser(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    // Without wrapping, the lines of the list keep the breaks of the file and a long one scrolls
    // sideways.
    Memo->setLineWrapMode(QTextEdit::NoWrap);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Memo);
}

void TfrmWhatsNew::ShowFile(const QString &path, const QString &caption)
{
    const QString name =
        path.isEmpty() ? QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("WhatsNew.txt")) : path;
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // The lists are kept in the programs' 8-bit code page.
    Memo->setPlainText(vh::text::fromCp1251(file.readAll()));
    setWindowTitle(caption.isEmpty() ? QStringLiteral("Что нового...") : caption);
    vh::ui::showModal(this);
}
