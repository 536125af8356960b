// The viewers of an unprojected position's attached files: pictures in PicsBox, any other file
// named in the document viewer, which hands it to the desktop's opener. The files are written
// into the user's temporary folder under their plain names.
#include "designer/ui/design/DesignDialogs.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/unprojected/UnprojPicList.h"
#include "designer/util/FileUtils.h"

#include "platform/ui/Application.h"
#include "platform/ui/UiHandler.h"
#include "platform/zip/EntryName.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QUrl>

QString TForm2::ShowAttachedFile(const TUnprojFileItem &item, bool destroy, bool deleteAfter)
{
    if (destroy)
        SetOleFile(QString());
    // The stored name comes from outside: only its plain file name is ever written.
    const std::optional<QString> name = vh::zip::safeFileName(item.FileName);
    const QString path = name ? WriteTempFile(*name, item.Data) : QString();
    if (path.isEmpty()) {
        PicsImg->clear();
        SetOleFile(QString());
        HideAttachedViewers();
        return QString();
    }
    if (IsPictureFile(*name)) {
        QImageReader reader(path);
        const QImage image = reader.read();
        PicsImg->setPixmap(QPixmap::fromImage(image));
        PicsImg->resize(image.size());
        oleOutViewer->hide();
        PicsBox->show();
        if (deleteAfter)
            QFile::remove(path);
    } else {
        // The viewer's button hands the file to the opener, which reads it after the call has
        // returned: it stays until the window is closed.
        SetOleFile(path);
        if (!m_keptTempFiles.contains(path))
            m_keptTempFiles.append(path);
        PicsBox->hide();
        oleOutViewer->show();
    }
    return path;
}

void TForm2::ShowUnprojFileDescr(const TUnprojFileItem &item)
{
    if (item.DesignedPart) {
        HideAttachedViewers();
        return;
    }
    const QString path = ShowAttachedFile(item, true, true);
    if (!path.isEmpty() && !IsPictureFile(path))
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void TForm2::SetOleFile(const QString &path)
{
    m_oleFile = path;
    // A viewer not made yet shows the file when it is made.
    if (OleFileLabel.ifBuilt())
        ShowOleFile();
}

void TForm2::ShowOleFile()
{
    OleFileLabel->setText(m_oleFile.isEmpty() ? QString() : QFileInfo(m_oleFile).fileName());
    OleOpenButton->setEnabled(!m_oleFile.isEmpty());
}

void TForm2::btOleViewerClick()
{
    const std::optional<QString> path = Dialogs ? Dialogs->ChooseFile(QString::fromUtf16(AllFilesFilter)) : std::nullopt;
    if (!path)
        return;
    SetOleFile(*path);
}

void TForm2::btClearOleClick()
{
    if (m_oleFile.isEmpty())
        return;
    if (vh::ui::messageBox(QStringLiteral("Вы действительно хотите удалить прикрепленный файл?"),
                           QStringLiteral("Предупреждение"), vh::ui::MbYesNo | vh::ui::MbIconWarning) == vh::ui::IdYes)
        SetOleFile(QString());
}

void TForm2::DeleteKeptTempFiles()
{
    for (const QString &path : std::as_const(m_keptTempFiles))
        QFile::remove(path);
    m_keptTempFiles.clear();
}
