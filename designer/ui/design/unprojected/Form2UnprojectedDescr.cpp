// The stored description of an unprojected position: the attached files and the XML document
// "UnprojDescr" (windows-1251) with the file list and the window's design parameters; reading them back.
#include "designer/data/OVBase.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/unprojected/UnprojPicList.h"

#include "platform/text/Encoding.h"
#include "platform/zip/ZipError.h"

#include <QTreeWidget>
#include <tinyxml.h>

namespace {

// Turns the attached files and design parameters of an unprojected position into a list of archive
// entries, and puts a stored position back into the window. SaveUnprojDescrXml walks the drawing
// list once, collecting files and describing them in XML, and GetUnprojDescrBlob has the result
// zipped. LoadStoredUnprojected takes glass units, profile elements, files and settings from the
// database and passes them to the methods that fill the window. Text attributes are converted to
// windows-1251 to match the encoding the document declares.
void SetText(TiXmlElement &element, const char *name, const QString &value)
{
    element.SetAttribute(name, vh::text::toCp1251(value).constData());
}

} // namespace

QList<TUnprojFileItem> TForm2::SaveUnprojDescrXml() const
{
    TiXmlDocument doc;
    // The declaration only names the encoding; TinyXML writes the bytes it is given. Text that may
    // hold Cyrillic must therefore go through SetText. LinkEndChild hands each node to its parent,
    // so nothing here is deleted by hand.
    doc.LinkEndChild(new TiXmlDeclaration("1.0", "windows-1251", ""));
    auto *root = new TiXmlElement("Varnholt.UnProjDescr");
    doc.LinkEndChild(root);
    auto *files = new TiXmlElement("Files");
    root->LinkEndChild(files);

    QList<TUnprojFileItem> result;
    for (int i = 0; i < DrawingCount(); ++i) {
        const TUnprojFileItem &descr = static_cast<const TPicListItem *>(lstPics->topLevelItem(i))->Descr;
        // The designed part has no name and no bytes, so it goes neither into the archive nor into
        // the XML.
        if (descr.DesignedPart)
            continue;
        // The file and its File element are added in the same pass, so both lists have the same
        // order.
        result.append(descr);
        auto *file = new TiXmlElement("File");
        file->SetAttribute("IsBase", descr.IsBase ? "Y" : "N");
        SetText(*file, "FileName", descr.FileName);
        files->LinkEndChild(file);
    }

    // These attribute names are part of the stored format, including the spelling of DecsrClr, so
    // renaming a field must not rename its attribute.
    auto *values = new TiXmlElement("WinValues");
    values->SetAttribute("IdProfSys", IdProfSys);
    values->SetAttribute("IdFurSys", IdFurSys);
    values->SetAttribute("PrmKras", PrmKras);
    SetText(*values, "AllKras", AllKras);
    SetText(*values, "WnkColor", WnkColor);
    values->SetAttribute("IdClr", IdClr);
    values->SetAttribute("IdShtp", IdShtp);
    values->SetAttribute("IdShtpStyle", IdShtpStyle);
    values->SetAttribute("IdShtpRes", IdShtpRes);
    values->SetAttribute("IdSubFur", IdSubFur);
    SetText(*values, "DescrProfSys", DescrProfSys);
    SetText(*values, "DecsrClr", DecsrClr);
    SetText(*values, "DescrShtpStyle", DescrShtpStyle);
    SetText(*values, "DescrFurSys", DescrFurSys);
    values->SetAttribute("IdClr2", IdClr2);
    values->SetAttribute("Sides", Sides);
    values->SetAttribute("IdClrDop", IdClrDop);
    values->SetAttribute("Mat", Mat);
    values->SetAttribute("ColDopWOTL", ColDopWOTL);
    values->SetAttribute("ColDopWOTLRal", ColDopWOTLRal);
    values->SetAttribute("ColDopWOTLZagl", ColDopWOTLZagl);
    values->SetAttribute("ColDopUplt", ColDopUplt);
    root->LinkEndChild(values);

    TiXmlPrinter printer;
    printer.SetIndent("  ");
    doc.Accept(&printer);
    // The description is the last entry, after the files it lists. QByteArray copies the text, so
    // the entry doesn't depend on the local printer.
    result.append(TUnprojFileItem{0, QStringLiteral("UnprojDescr"), QByteArray(printer.CStr()), 0});
    return result;
}

QByteArray TForm2::GetUnprojDescrBlob() const { return TOVBase::BuildFilesZip(SaveUnprojDescrXml()); }

bool TForm2::LoadStoredUnprojected(TOVBase &base)
{
    QList<TUnprojGlassItem> glasses;
    if (base.LoadUnprojGlasses(OrderId, PosNumber, glasses))
        AddUnprojGlassItems(glasses);
    QList<TUnprojImpostDescr> elements;
    if (base.LoadUnprojImposts(OrderId, PosNumber, elements))
        AddUnprojImpostItems(elements);
    try {
        std::optional<TUnprojWinValues> settings;
        const QList<TUnprojFileItem> files = base.LoadUnprojFiles(OrderId, PosNumber, settings);
        // AddPictureItems shows the panel even for an empty list, so it is called only when there
        // are files.
        if (!files.isEmpty())
            AddPictureItems(files);
        if (settings)
            ApplyStoredWinParams(&*settings);
    } catch (const vh::zip::Error &) {
        // Only archive errors are turned into false; other exceptions pass through. Glass units
        // and elements added before the failure stay in the window.
        return false;
    }
    return true;
}
