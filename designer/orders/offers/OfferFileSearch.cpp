/*
 * Walks the folders below a root and collects a row for each offer file whose head can be read and
 * whose owner passes the filter. ScanOfferFiles runs a TOfferScan, which gathers Rows as it
 * recurses, and OfferFilePath turns a row back into a full name.
 */
#include "designer/orders/offers/OfferFileSearch.h"

#include <QDir>
#include <QFile>

namespace {

class TOfferScan {
public:
    TOfferScan(const QString &root, int32_t depth, const TOfferFileFilter &filter)
        : FRoot(QDir::cleanPath(root)), FDepth(depth), FFilter(filter)
    {}

    void Folder(const QString &folder, int32_t level)
    {
        // The root is level 0, so a depth of 0 lists only its own files and 1 adds its direct
        // subfolders.
        if (level < FDepth) {
            const QDir dir(folder);
            for (const QString &sub : dir.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name))
                if (!sub.startsWith(QLatin1Char('.')))
                    Folder(dir.filePath(sub), level + 1);
        }
        Files(folder);
    }

    std::vector<TOfferFileRow> Rows;

private:
    void Files(const QString &folder)
    {
        const QDir dir(folder);
        // Works because every folder name is built from FRoot: "/data/a" below "/data" gives "/a".
        const QString relative = folder.mid(FRoot.size());
        // Regular files only, links followed: opening a named pipe waits for a writer.
        for (const QFileInfo &entry :
             dir.entryInfoList({QLatin1Char('*') + OfferFileSuffix}, QDir::Files | QDir::Hidden, QDir::Name)) {
            if (!entry.isFile())
                continue;
            const QString name = entry.fileName();
            QFile file(entry.filePath());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            std::optional<TOfferFileHead> head = ReadOfferFileHead(file);
            if (!head || !Visible(*head))
                continue;
            Rows.push_back({name.chopped(OfferFileSuffix.size()), relative, std::move(*head)});
        }
    }

    bool Visible(const TOfferFileHead &head) const
    {
        // A foreign chain is refused first, so OtherUsers can't bring such a file back.
        if (FFilter.CompareChain && FFilter.CompareChain(head.Chain) == -1)
            return false;
        return FFilter.OtherUsers || head.UserId == FFilter.UserId;
    }

    QString FRoot;
    int32_t FDepth;
    // Held by reference, so the filter must outlive the scan.
    const TOfferFileFilter &FFilter;
};

} // namespace

std::vector<TOfferFileRow> ScanOfferFiles(const QString &root, int32_t depth, const TOfferFileFilter &filter)
{
    TOfferScan scan(root, depth, filter);
    scan.Folder(QDir::cleanPath(root), 0);
    return std::move(scan.Rows);
}

QString OfferFilePath(const QString &root, const TOfferFileRow &row)
{
    // The root is cleaned as in the scan, so that Path joins it correctly.
    return QDir::cleanPath(root) + row.Path + QLatin1Char('/') + row.FileName + OfferFileSuffix;
}
