// The print lists of the local settings: the section "prnt" and its three children.
#include "designer/core/LocalSettings.h"

#include <QRegularExpression>
#include <tinyxml.h>

namespace {

// InsertEndChild returns the stored copy, not the temporary, so what the caller sets on the result
// lands in the document.
TiXmlElement *ChildOrNew(TiXmlElement &parent, const char *name)
{
    if (TiXmlElement *child = parent.FirstChildElement(name))
        return child;
    return parent.InsertEndChild(TiXmlElement(name))->ToElement();
}

// The element name a document is stored under.
std::string DocElementName(const QString &name)
{
    const QString node = MakeNodeName(name);
    // An XML name as the settings file keeps it: a letter or "_" first, then letters, digits,
    // "_" and "-".
    static const QRegularExpression xmlName(QStringLiteral("^[\\p{L}_][\\p{L}\\p{N}_-]*$"));
    // "Offer 1.html" becomes "Offer1html" and passes; "2 copies" becomes "2copies", starts with a
    // digit and is stored as "doc". Several documents may share a name, since reading goes by "fn"
    // alone.
    return (xmlName.match(node).hasMatch() ? node : QStringLiteral("doc")).toStdString();
}

// Keeps a missing "fn" (none) apart from an empty one (empty text).
std::optional<QString> FileNameOf(const TiXmlElement &element)
{
    const char *fn = element.Attribute("fn");
    return fn ? std::optional<QString>(QString::fromUtf8(fn)) : std::nullopt;
}

} // namespace

void TLocalSettings::EnsurePrintSections()
{
    TiXmlElement *prnt = Section("prnt");
    // One child element is enough to stop here; a partly filled section is completed by ChildOrNew
    // in the callers.
    if (prnt->FirstChildElement())
        return;
    prnt->InsertEndChild(TiXmlElement("prn_docs"));
    for (const char *name : {"prn_all_wins", "prn_comm_prop"}) {
        TiXmlElement single(name);
        single.SetAttribute("fn", "");
        prnt->InsertEndChild(single);
    }
}

TLocalSettings::TPrintLists TLocalSettings::ReadPrintLists()
{
    // Must come before the ChildOrNew calls: those create a single document without "fn", which
    // reads as none, while this gives it an empty one.
    EnsurePrintSections();
    TiXmlElement &prnt = *Section("prnt");
    TPrintLists lists;
    for (const TiXmlElement *doc = ChildOrNew(prnt, "prn_docs")->FirstChildElement(); doc;
         doc = doc->NextSiblingElement())
        if (const std::optional<QString> fn = FileNameOf(*doc))
            lists.Docs << *fn;
    lists.AllWins = FileNameOf(*ChildOrNew(prnt, "prn_all_wins"));
    lists.CommProp = FileNameOf(*ChildOrNew(prnt, "prn_comm_prop"));
    return lists;
}

void TLocalSettings::SavePrintLists(const TPrintLists &lists)
{
    TiXmlElement &prnt = *Section("prnt");
    // The given lists are not stored in this case, so a caller that needs them kept has to run
    // EnsurePrintSections or ReadPrintLists first.
    if (!prnt.FirstChildElement()) {
        EnsurePrintSections();
        return;
    }
    TiXmlElement *docs = ChildOrNew(prnt, "prn_docs");
    // Drops the old entries; otherwise each save would append the list to the previous one.
    docs->Clear();
    for (const QString &name : lists.Docs) {
        TiXmlElement doc(DocElementName(name));
        doc.SetAttribute("fn", name.toStdString());
        docs->InsertEndChild(doc);
    }
    // None and an empty name are both written as "", so none comes back as an empty text on the
    // next read.
    ChildOrNew(prnt, "prn_all_wins")->SetAttribute("fn", lists.AllWins.value_or(QString()).toStdString());
    ChildOrNew(prnt, "prn_comm_prop")->SetAttribute("fn", lists.CommProp.value_or(QString()).toStdString());
}
