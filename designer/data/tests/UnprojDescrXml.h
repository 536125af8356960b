#pragma once
#include "designer/data/OVBase.h"

#include "platform/text/Encoding.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <tinyxml.h>
#include <utility>

namespace vh::test {

// The stored description of an unprojected position as the design window writes it: a
// windows-1251 XML document "Varnholt.UnProjDescr" with "Files" (one "File" per attached file)
// and "WinValues", packed with the files into the position's archive.
struct DescrXml {
    struct Listed {
        QString name;
        const char *isBase; // nullptr: no attribute
    };
    QList<Listed> files;
    QList<std::pair<const char *, QString>> values; // attributes of "WinValues", in order
    bool withFiles = true;
    bool withValues = true;

    DescrXml &file(const QString &name, const char *isBase)
    {
        files.append({name, isBase});
        return *this;
    }

    QByteArray text() const
    {
        TiXmlDocument doc;
        doc.LinkEndChild(new TiXmlDeclaration("1.0", "windows-1251", ""));
        auto *root = new TiXmlElement("Varnholt.UnProjDescr");
        doc.LinkEndChild(root);
        if (withFiles) {
            auto *list = new TiXmlElement("Files");
            root->LinkEndChild(list);
            for (const Listed &listed : files) {
                auto *file = new TiXmlElement("File");
                if (listed.isBase)
                    file->SetAttribute("IsBase", listed.isBase);
                file->SetAttribute("FileName", vh::text::toCp1251(listed.name).constData());
                list->LinkEndChild(file);
            }
        }
        if (withValues) {
            auto *winValues = new TiXmlElement("WinValues");
            for (const auto &[name, value] : values)
                winValues->SetAttribute(name, vh::text::toCp1251(value).constData());
            root->LinkEndChild(winValues);
        }
        TiXmlPrinter printer;
        printer.SetIndent("  ");
        doc.Accept(&printer);
        return QByteArray(printer.CStr());
    }

    // What the design window hands over for storing: the archived files, then the description
    // as the item "UnprojDescr".
    QList<TUnprojFileItem> items(const QList<std::pair<QString, QByteArray>> &archived) const
    {
        QList<TUnprojFileItem> result;
        for (const auto &[name, data] : archived)
            result.append(TUnprojFileItem{0, name, data, 0});
        result.append(TUnprojFileItem{0, QStringLiteral("UnprojDescr"), text(), 0});
        return result;
    }

    QByteArray pack(const QList<std::pair<QString, QByteArray>> &archived) const
    {
        return TOVBase::BuildFilesZip(items(archived));
    }
};

} // namespace vh::test
