/*
 * Stores the files attached to an order position as one zip package in WIN_FILES and reads them
 * back. Saving packs the items and then edits or adds the position's row. Loading fetches the
 * package and passes it to ReadUnprojPackage, which parses the XML description inside it and
 * returns the listed files together with the optional window settings. BuildFilesZip packs just
 * what it is given, so the description entry has to be among the items for a later load to find
 * it.
 */
#include "designer/data/OVBase.h"
#include "platform/text/XmlNesting.h"

#include "platform/text/Encoding.h"
#include "platform/zip/Archive.h"

#include <QSet>
#include <tinyxml.h>

using vh::db::Value;

namespace {

// Attached files are named as Windows names them.
constexpr vh::zip::NameCodePage FileNames = vh::zip::NameCodePage::Cp1251;
const QString DescrEntry = QStringLiteral("UnprojDescr");
// The description lists a position's files and settings: a few levels and kilobytes. TinyXML
// parses nested elements by recursion, so a deeper or larger one is refused before parsing.
constexpr qsizetype MaxDescrSize = 1024 * 1024;
constexpr int MaxDescrDepth = 64;

QString textAttribute(const TiXmlElement &element, const char *name)
{
    // A missing attribute and an empty one both give an empty string. Conversion happens here
    // because the parser hands over the file's raw Windows-1251 bytes.
    const char *text = element.Attribute(name);
    return text ? vh::text::fromCp1251(QByteArray(text)) : QString();
}

// 0 when the attribute is missing or no integer.
int32_t intAttribute(const TiXmlElement &element, const char *name)
{
    int value = 0;
    return element.QueryIntAttribute(name, &value) == TIXML_SUCCESS ? value : 0;
}

TUnprojWinValues readWinValues(const TiXmlElement &values)
{
    // Missing numbers become 0 and missing texts empty, so a description lacking some attributes
    // still gives a full set of values.
    TUnprojWinValues v;
    v.IdProfSys = intAttribute(values, "IdProfSys");
    v.IdFurSys = intAttribute(values, "IdFurSys");
    v.PrmKras = intAttribute(values, "PrmKras");
    v.IdClr = intAttribute(values, "IdClr");
    v.IdShtp = intAttribute(values, "IdShtp");
    v.IdShtpStyle = intAttribute(values, "IdShtpStyle");
    v.IdShtpRes = intAttribute(values, "IdShtpRes");
    v.IdSubFur = intAttribute(values, "IdSubFur");
    v.IdClr2 = intAttribute(values, "IdClr2");
    v.Sides = intAttribute(values, "Sides");
    v.IdClrDop = intAttribute(values, "IdClrDop");
    v.Mat = intAttribute(values, "Mat");
    v.ColDopWOTL = intAttribute(values, "ColDopWOTL");
    v.ColDopWOTLRal = intAttribute(values, "ColDopWOTLRal");
    v.ColDopWOTLZagl = intAttribute(values, "ColDopWOTLZagl");
    v.ColDopUplt = intAttribute(values, "ColDopUplt");
    v.AllKras = textAttribute(values, "AllKras");
    v.WnkColor = textAttribute(values, "WnkColor");
    v.DescrProfSys = textAttribute(values, "DescrProfSys");
    v.DecsrClr = textAttribute(values, "DecsrClr");
    v.DescrShtpStyle = textAttribute(values, "DescrShtpStyle");
    v.DescrFurSys = textAttribute(values, "DescrFurSys");
    return v;
}

QList<TUnprojFileItem> readListedFiles(const TiXmlElement &files, const vh::zip::Archive &archive)
{
    QList<TUnprojFileItem> result;
    // The description decides what is returned: an archive entry that it does not list is left
    // out, and a listed file that the archive lacks is skipped.
    for (const TiXmlElement *file = files.FirstChildElement(); file; file = file->NextSiblingElement()) {
        const QString name = textAttribute(*file, "FileName");
        // The lookup uses the name exactly as listed, since the archive stores it that way; the
        // shortened name is for the result alone.
        const int index = archive.indexOf(name);
        if (index < 0)
            continue;
        // The name comes from outside: the design window writes the file into its temporary
        // folder under this name, so only the plain file name is kept.
        const std::optional<QString> plainName = vh::zip::safeFileName(name);
        if (!plainName)
            continue;
        TUnprojFileItem item;
        // Just an exact capital "Y" marks a base file; any other text or a missing attribute gives
        // 0.
        item.IsBase = textAttribute(*file, "IsBase") == QLatin1String("Y") ? 1 : 0;
        item.FileName = *plainName;
        item.Data = archive.extract(index);
        result.append(item);
    }
    return result;
}

} // namespace

void TOVBase::SetUpUnprojDataSets()
{
    // Writes go through TrW. New rows take their ID from the generator, which is why SaveWinFiles
    // never fills it.
    WinsFilesForSave.setDatabase(&IBDatabase1);
    WinsFilesForSave.setTransaction(&TrW);
    WinsFilesForSave.setSelectSql(
        QStringLiteral("select * from WIN_FILES where ORDERS_ID = :ORDERS_ID and POS = :POS"));
    WinsFilesForSave.setInsertSql(
        QStringLiteral("insert into WIN_FILES (ID, ORDERS_ID, POS, FILES) values (:ID, :ORDERS_ID, :POS, :FILES)"));
    WinsFilesForSave.setModifySql(QStringLiteral(
        "update WIN_FILES set ORDERS_ID = :ORDERS_ID, POS = :POS, FILES = :FILES where ID = :OLD_ID"));
    WinsFilesForSave.setDeleteSql(QStringLiteral("delete from WIN_FILES where ID = :OLD_ID"));
    WinsFilesForSave.setGeneratorField(QStringLiteral("ID"), QStringLiteral("GEN_WIN_FILES_ID"));
}

QByteArray TOVBase::BuildFilesZip(const QList<TUnprojFileItem> &items)
{
    vh::zip::Archive archive(FileNames);
    QSet<QString> written;
    for (const TUnprojFileItem &item : items) {
        // The first item with a given name is packed and later ones are dropped, so the archive
        // has one entry per name. Names differing in case count as different.
        if (written.contains(item.FileName))
            continue;
        archive.add(item.FileName, item.Data, vh::zip::Fastest);
        written.insert(item.FileName);
    }
    return archive.bytes();
}

void TOVBase::SaveWinFiles(int32_t orderId, int32_t pos, const QList<TUnprojFileItem> &items)
{
    // Packed before the dataset is touched, so a failure while packing leaves the stored row as it
    // was.
    const QByteArray archive = BuildFilesZip(items);
    WinsFilesForSave.close();
    WinsFilesForSave.setParam(QStringLiteral("ORDERS_ID"), orderId);
    WinsFilesForSave.setParam(QStringLiteral("POS"), pos);
    WinsFilesForSave.open();
    // The query is already limited to this order and position, so finding the position means a row
    // exists and its package is replaced. No transaction is started or committed in this method.
    if (WinsFilesForSave.locate(QStringLiteral("POS"), Value(pos)))
        WinsFilesForSave.edit();
    else
        WinsFilesForSave.append();
    WinsFilesForSave.fieldByName(QStringLiteral("FILES")).setValue(Value(archive));
    WinsFilesForSave.fieldByName(QStringLiteral("POS")).setValue(Value(pos));
    WinsFilesForSave.fieldByName(QStringLiteral("ORDERS_ID")).setValue(Value(orderId));
    WinsFilesForSave.post();
    WinsFilesForSave.close();
}

QList<TUnprojFileItem> TOVBase::LoadUnprojFiles(int32_t orderId, int32_t pos,
                                                std::optional<TUnprojWinValues> &settings)
{
    qGetWinFiles.setParam(QStringLiteral("ORDERS_ID"), orderId);
    qGetWinFiles.setParam(QStringLiteral("POS"), pos);
    qGetWinFiles.execute();
    // With no stored row the list is empty and the settings stay as the caller passed them,
    // because the reset happens in ReadUnprojPackage.
    if (!qGetWinFiles.fetch())
        return {};
    // The bytes are copied out before the query is closed.
    const QByteArray archive = qGetWinFiles.value(QStringLiteral("FILES")).asBytes();
    qGetWinFiles.close();
    return ReadUnprojPackage(archive, settings);
}

QList<TUnprojFileItem> TOVBase::ReadUnprojPackage(const QByteArray &stream, std::optional<TUnprojWinValues> &settings)
{
    // Reset first, so a damaged package that throws, or one without settings, does not leave
    // values from an earlier load.
    settings.reset();
    const vh::zip::Archive archive(stream, FileNames);
    const QByteArray descr = archive.extract(DescrEntry);
    // A description of exactly 1048576 bytes still passes the size test; one byte more is refused.
    if (descr.size() > MaxDescrSize || !xmlNestingWithin(descr, MaxDescrDepth))
        throw vh::zip::Error(QStringLiteral("Damaged package: its description \"%1\" is too large or too deeply nested")
                                 .arg(DescrEntry).toStdString());

    // The description is windows-1251; its texts are converted attribute by attribute.
    TiXmlDocument doc;
    // Legacy mode stops TinyXML from treating the text as UTF-8, so textAttribute receives the
    // bytes it expects to convert.
    doc.Parse(descr.constData(), nullptr, TIXML_ENCODING_LEGACY);
    const TiXmlElement *root = doc.FirstChildElement();
    if (!root)
        return {};
    QList<TUnprojFileItem> result;
    // The two sections are independent: without "Files" the list is empty but settings can still
    // be returned, and without "WinValues" the settings stay unset.
    if (const TiXmlElement *files = root->FirstChildElement("Files"))
        result = readListedFiles(*files, archive);
    if (const TiXmlElement *values = root->FirstChildElement("WinValues"))
        settings = readWinValues(*values);
    return result;
}
