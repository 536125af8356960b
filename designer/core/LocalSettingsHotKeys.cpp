// The hot keys of the local settings: the section "hkeys", its categories and their commands.
#include "designer/core/LocalSettings.h"

#include <tinyxml.h>

namespace {

QString TextOf(const TiXmlElement &element, const char *attribute)
{
    const char *text = element.Attribute(attribute);
    return text ? QString::fromUtf8(text) : QString();
}

// The cast lets the const lookups and the methods that change the document share this helper; the
// element stays owned by the tree, and null means no child of that name.
TiXmlElement *ChildNamed(const TiXmlElement &parent, const QString &name)
{
    return const_cast<TiXmlElement *>(parent.FirstChildElement(name.toStdString().c_str()));
}

} // namespace

// Compares element names, so pass a MakeNodeName result, not a caption.
bool TLocalSettings::HotKeyCategoryExists(const QString &name) const
{
    return ChildNamed(*Section("hkeys"), name) != nullptr;
}

// Captions that differ only in characters MakeNodeName drops count as one: after "Save As", the
// caption "SaveAs" adds nothing.
void TLocalSettings::AddHotKeyCategory(const QString &caption)
{
    const QString name = MakeNodeName(caption);
    if (HotKeyCategoryExists(name))
        return;
    TiXmlElement category(name.toStdString());
    category.SetAttribute("fn", caption.toStdString());
    // InsertEndChild stores a copy, which is why a local element can be handed over.
    Section("hkeys")->InsertEndChild(category);
}

std::optional<QString> TLocalSettings::FindHotKeyCommand(const QString &category, const QString &caption) const
{
    const TiXmlElement *parent = ChildNamed(*Section("hkeys"), category);
    const TiXmlElement *command = parent ? ChildNamed(*parent, MakeNodeName(caption)) : nullptr;
    // A command without "sc" still counts as found and gives an empty text; nullopt is kept for a
    // missing category or command.
    return command ? std::optional<QString>(TextOf(*command, "sc")) : std::nullopt;
}

void TLocalSettings::AddHotKeyCommand(const QString &category, const QString &caption, const QString &shortCut)
{
    TiXmlElement *parent = ChildNamed(*Section("hkeys"), category);
    // An existing command keeps its shortcut here; changing it is the job of SetHotKey.
    if (!parent || ChildNamed(*parent, MakeNodeName(caption)))
        return;
    TiXmlElement command(MakeNodeName(caption).toStdString());
    command.SetAttribute("fn", caption.toStdString());
    command.SetAttribute("sc", shortCut.toStdString());
    parent->InsertEndChild(command);
}

bool TLocalSettings::SetHotKey(const QString &category, const QString &caption, const QString &shortCut)
{
    TiXmlElement *parent = ChildNamed(*Section("hkeys"), category);
    TiXmlElement *command = parent ? ChildNamed(*parent, MakeNodeName(caption)) : nullptr;
    if (!command)
        return false;
    // An empty text clears the shortcut but leaves the command in its category.
    command->SetAttribute("sc", shortCut.toStdString());
    return true;
}

std::optional<std::pair<QString, QString>> TLocalSettings::FindHotKeyByShortCut(const QString &shortCut) const
{
    // Commands without a shortcut hold an empty text, so without this check the first of them
    // would be reported as a match.
    if (shortCut.isEmpty())
        return std::nullopt;
    // The comparison is exact, case included: "ctrl+s" does not find "Ctrl+S". The pair holds the
    // category's element name, not its caption, so it can be passed on to SetHotKey.
    for (const THotKeyCategory &category : ReadHotKeys())
        for (const THotKeyCommand &command : category.Commands)
            if (command.ShortCut == shortCut)
                return std::make_pair(category.Name, command.Caption);
    return std::nullopt;
}

// Builds a detached copy in file order; changing the list does not change the document.
QList<TLocalSettings::THotKeyCategory> TLocalSettings::ReadHotKeys() const
{
    QList<THotKeyCategory> categories;
    for (const TiXmlElement *c = Section("hkeys")->FirstChildElement(); c; c = c->NextSiblingElement()) {
        THotKeyCategory category{QString::fromUtf8(c->Value()), TextOf(*c, "fn"), {}};
        for (const TiXmlElement *k = c->FirstChildElement(); k; k = k->NextSiblingElement())
            category.Commands.append({TextOf(*k, "fn"), TextOf(*k, "sc")});
        categories.append(category);
    }
    return categories;
}
