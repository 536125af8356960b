/*
 * Keeps one user's designer settings as a TinyXML document in memory and reads and writes the
 * default colours, glass and accessories in it. The constructor starts a fresh document,
 * OpenSettings or LoadSettings replaces it from a file, and SaveSettingsFile writes it to the
 * user's own file. Setters change only the memory copy, so a change is lost unless it is saved.
 * Accessors look their section up by name at each call and rely on its presence, which
 * BindSections and NewSettingsDocument ensure. Getters that return false leave the caller's values
 * as they were.
 */
#include "designer/core/LocalSettings.h"

#include "designer/util/InstallFolder.h"
#include "platform/text/XmlNesting.h"
#include "platform/text/Numbers.h"
#include "platform/ui/Application.h"
#include "platform/ui/UiHandler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <stdexcept>
#include <tinyxml.h>

TLocalSettings *LocalSettings = nullptr;

namespace {

// A new file's sections in their order.
const char *const SectionOrder[] = {"clrs",  "glss",           "pod",       "otlv", "prnt", "mnets",
                                    "hkeys", "wood_alum_defs", "wood_defs", "defs", "usrs"};

// The settings document nests four levels deep; anything far deeper is not one.
constexpr int MaxNesting = 32;

std::string utf8(const QString &text) { return text.toStdString(); }

QString text(const char *value) { return value ? QString::fromUtf8(value) : QString(); }

bool hasAttribute(const TiXmlElement *element, const QString &name)
{
    return element && element->FirstAttribute() && element->Attribute(utf8(name).c_str());
}

// The colour part of a section without one: mode 1, everything else 0 or empty.
TWoodColors BuiltInColors()
{
    TWoodColors colors;
    colors.Mode = 1;
    return colors;
}

int32_t intOf(const TiXmlElement *element, const char *name)
{
    // A missing attribute is passed on as empty text; callers that must tell it from a stored
    // value test for the attribute first.
    return static_cast<int32_t>(vh::text::leadingInt(text(element->Attribute(name))));
}

void setInt(TiXmlElement *element, const char *name, int32_t value)
{
    element->SetAttribute(name, utf8(QString::number(value)).c_str());
}

void showPlain(const QString &message) { vh::ui::messageBox(message, vh::ui::applicationTitle(), vh::ui::MbOk); }

// The first child of "clrs" for the pair, compared as texts as the file stores them.
TiXmlElement *findColor(TiXmlElement *clrs, int32_t profSys, int32_t sides)
{
    // A stored "07" therefore does not match 7, and the child's tag name plays no part.
    const std::string p = std::to_string(profSys);
    const std::string s = std::to_string(sides);
    for (TiXmlElement *child = clrs->FirstChildElement(); child; child = child->NextSiblingElement()) {
        const char *cp = child->Attribute("p");
        const char *cs = child->Attribute("s");
        if (cp && cs && p == cp && s == cs)
            return child;
    }
    return nullptr;
}

TiXmlElement *findGlass(TiXmlElement *glss, int32_t packType)
{
    // The first entry of a pack type wins; a sandwich panel is found under "-1".
    const std::string key = std::to_string(packType);
    for (TiXmlElement *child = glss->FirstChildElement(); child; child = child->NextSiblingElement()) {
        const char *tp = child->Attribute("pckTp");
        if (tp && key == tp)
            return child;
    }
    return nullptr;
}

// The glass attributes in their stored order.
const char *const PaneCodes[] = {"gls1", "gls2", "gls3"};
const char *const PaneSizes[] = {"sz1", "sz2", "sz3"};
const char *const SpacerKinds[] = {"flr1", "flr2"};
const char *const SpacerSizes[] = {"flrSz1", "flrSz2"};

} // namespace

// A complete document exists from the start, so getters and setters work even before a file is
// opened.
TLocalSettings::TLocalSettings(const QString &login) : FLogin(login) { NewSettingsDocument(); }

TLocalSettings::~TLocalSettings()
{
    // The global may refer to another instance, so it is cleared only when it points to this one.
    if (LocalSettings == this)
        LocalSettings = nullptr;
}

QString SafeFilePart(const QString &login)
{
    QString safe;
    // Letters of any alphabet and digits stay. "a.b/c" becomes "a_b_c", so a login cannot add a
    // folder or an extension to the file name.
    for (const QChar c : login)
        safe += (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-')) ? c : QLatin1Char('_');
    return safe;
}

QString TLocalSettings::GetSettingsFileName(bool forSave) const
{
    const QString own = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                        QStringLiteral("/Orvell/Glazier_") + SafeFilePart(FLogin) + QStringLiteral(".ini");
    // For saving, the user's own path is returned whether or not the file exists. For reading, the
    // shared file stands in until the user has a file, and an empty result means there is nothing
    // to read.
    if (forSave || QFileInfo::exists(own))
        return own;
    const std::optional<QString> shared = InstallPath(QStringLiteral("Glazier.ini"));
    return shared && QFileInfo::exists(*shared) ? *shared : QString();
}

bool TLocalSettings::OpenSettings()
{
    const QString name = GetSettingsFileName(false);
    if (name.isEmpty()) {
        // The document in memory is reset too, so values from an earlier load do not remain.
        NewSettingsDocument();
        return false;
    }
    QFile file(name);
    QByteArray bytes;
    bool readable = file.open(QIODevice::ReadOnly) && file.size() <= MaxFileSize;
    // One byte more than the limit is asked for, so a file that grew after the size test is still
    // noticed and refused below.
    if (readable)
        bytes = file.read(MaxFileSize + 1);
    file.close();
    // TinyXML parses nested elements by recursion, so the depth is tested on the raw bytes before
    // Parse could exhaust the stack.
    readable = readable && bytes.size() <= MaxFileSize && utf8XmlNestingWithin(bytes, MaxNesting);
    auto document = std::make_unique<TiXmlDocument>();
    if (readable) {
        document->Parse(bytes.constData(), nullptr, TIXML_ENCODING_UTF8);
        const TiXmlElement *root = document->RootElement();
        readable = !document->Error() && root && root->ValueStr() == "prop";
    }
    if (!readable) {
        // The user's own file would be overwritten at the next save: keep it beside. The shared
        // file is never written, so it stays where it is.
        if (name == GetSettingsFileName(true)) {
            const QString kept = name + QStringLiteral(".bad");
            // QFile::rename does not replace an existing file, so an earlier kept copy has to go
            // first.
            QFile::remove(kept);
            QFile::rename(name, kept);
            showPlain(QStringLiteral("Файл локальных настроек «%1» не удалось прочитать. Он сохранен как «%2», "
                                     "настройки начаты заново.")
                          .arg(QDir::toNativeSeparators(name), QDir::toNativeSeparators(kept)));
        }
        NewSettingsDocument();
        return false;
    }
    // Reached only after every check has passed. The old document is freed here, so section
    // pointers taken before are no longer valid. BindSections must follow, because the file may
    // lack sections that the accessors dereference.
    FDocument = std::move(document);
    BindSections();
    return true;
}

void TLocalSettings::BindSections()
{
    TiXmlElement *root = FDocument->RootElement();
    // Missing sections are appended after those in the file, whose own order stays. The document
    // takes ownership of each new element.
    for (const char *name : SectionOrder)
        if (!root->FirstChildElement(name))
            root->LinkEndChild(new TiXmlElement(name));
}

void TLocalSettings::NewSettingsDocument()
{
    FDocument = std::make_unique<TiXmlDocument>();
    FDocument->LinkEndChild(new TiXmlDeclaration("1.0", "utf-8", ""));
    auto *root = new TiXmlElement("prop");
    FDocument->LinkEndChild(root);
    for (const char *name : SectionOrder)
        root->LinkEndChild(new TiXmlElement(name));
    TiXmlElement *usrs = Section("usrs");
    for (const char *name : {"Adr", "Phone", "Firm", "Family", "LogoPath", "Currency"})
        usrs->SetAttribute(name, "");
    usrs->SetAttribute("BlackWhite", "N");
    usrs->SetAttribute("ShowStvorNum", "N");
    usrs->SetAttribute("RepGrouping", "Y");
    usrs->SetAttribute("GlassTone", "1");
    usrs->SetAttribute("HandPrice", "N");
    for (const char *name : {"Dil1", "Dil2", "Dil3"})
        usrs->SetAttribute(name, "0");
}

bool TLocalSettings::LoadSettings()
{
    // The result is not needed: after a failure a fresh document stands in, and the checks below
    // report what is not set up.
    OpenSettings();
    struct Check {
        const char *Section;
        bool Children;
        const char *Message;
    };
    static const Check checks[] = {
        {"clrs", true, "Не настроены цвета профилей использующиеся по умолчанию! См. локальные настройки конструктора"},
        {"glss", true, "Не настроены стеклопакеты использующиеся по умолчанию! См. локальные настройки конструктора"},
        {"usrs", false, "Не настроены сведения о пользователе! См. локальные настройки конструктора"},
        {"mnets", false,
         "Не настроен вид москитных сеток использующихся по умолчанию! См. локальные настройки конструктора"},
        {"otlv", false,
         "Не настроен вид водоотливов использующихся по умолчанию! См. локальные настройки конструктора"},
        {"pod", false,
         "Не настроен вид подоконников использующихся по умолчанию! См. локальные настройки конструктора"},
    };
    // Colours and glass units are child entries, while the other sections keep attributes on
    // themselves. A fresh document brings up five messages: only "usrs" passes, because
    // NewSettingsDocument presets its attributes.
    for (const Check &c : checks)
        if (!(c.Children ? SectionHasChildren(c.Section) : SectionHasAttributes(c.Section)))
            showPlain(QString::fromUtf8(c.Message));
    return true;
}

void TLocalSettings::SaveSettingsFile()
{
    const QString name = GetSettingsFileName(true);
    // The folder may not exist at the first save; if it cannot be made, opening the file fails and
    // raises the error below.
    QDir().mkpath(QFileInfo(name).absolutePath());
    TiXmlPrinter printer;
    printer.SetIndent("  ");
    FDocument->Accept(&printer);
    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failed
    // save keeps the previous settings.
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly) || file.write(printer.CStr(), static_cast<qint64>(printer.Size())) < 0 ||
        !file.commit())
        throw std::runtime_error(
            QStringLiteral("Не удалось сохранить локальные настройки в файл %1").arg(name).toStdString());
}

TiXmlElement *TLocalSettings::Section(const char *name) const
{
    // Not null for the names in SectionOrder. Another name gives null, which callers such as
    // WriteInt do not test for, so a new section must be added to SectionOrder first.
    return FDocument->RootElement()->FirstChildElement(name);
}

bool TLocalSettings::SectionHasAttributes(const char *section) const
{
    return Section(section)->FirstAttribute() != nullptr;
}

bool TLocalSettings::GetAccessoryDefault(const char *section, int32_t &id, QString &descr) const
{
    if (!SectionHasAttributes(section))
        return false;
    const TiXmlElement *element = Section(section);
    id = intOf(element, "id");
    descr = text(element->Attribute("descr"));
    return true;
}

void TLocalSettings::SetAccessoryDefault(const char *section, int32_t id, const QString *descr)
{
    TiXmlElement *element = Section(section);
    setInt(element, "id", id);
    // A null description keeps the name already stored, while an empty one overwrites it.
    if (descr)
        element->SetAttribute("descr", utf8(*descr).c_str());
}

bool TLocalSettings::SectionHasChildren(const char *section) const
{
    return Section(section)->FirstChildElement() != nullptr;
}

bool TLocalSettings::ReadInt(const char *section, const QString &name, int32_t &value) const
{
    const TiXmlElement *element = Section(section);
    if (!hasAttribute(element, name))
        return false;
    value = intOf(element, utf8(name).c_str());
    return true;
}

void TLocalSettings::WriteInt(const char *section, const QString &name, int32_t value)
{
    setInt(Section(section), utf8(name).c_str(), value);
}

bool TLocalSettings::GetDefsInt(const QString &name, int32_t &value) const { return ReadInt("defs", name, value); }

bool TLocalSettings::GetWoodDefsInt(const QString &name, int32_t &value) const
{
    return ReadInt("wood_defs", name, value);
}

bool TLocalSettings::GetWoodAlumDefsInt(const QString &name, int32_t &value) const
{
    return ReadInt("wood_alum_defs", name, value);
}

void TLocalSettings::SetDefsInt(const QString &name, int32_t value) { WriteInt("defs", name, value); }

void TLocalSettings::SetWoodDefsInt(const QString &name, int32_t value) { WriteInt("wood_defs", name, value); }

void TLocalSettings::SetWoodAlumDefsInt(const QString &name, int32_t value) { WriteInt("wood_alum_defs", name, value); }

bool TLocalSettings::GetUsrsText(const QString &name, QString &value) const
{
    const TiXmlElement *usrs = Section("usrs");
    if (!hasAttribute(usrs, name))
        return false;
    value = text(usrs->Attribute(utf8(name).c_str()));
    return true;
}

bool TLocalSettings::GetPropValue(const QString &name, QString &value) const { return GetUsrsText(name, value); }

void TLocalSettings::SetUsrsText(const QString &name, const QString &value)
{
    Section("usrs")->SetAttribute(utf8(name).c_str(), utf8(value).c_str());
}

bool TLocalSettings::GetHandPrice() const
{
    QString value;
    // Anything but exactly "Y", a missing attribute included, counts as no.
    return GetUsrsText(QStringLiteral("HandPrice"), value) && value == QLatin1String("Y");
}

bool TLocalSettings::ReadGlassDefaults(const char *section, TGlassDescr &glass) const
{
    const TiXmlElement *element = Section(section);
    // The "glassed" attribute marks that the section holds glass; without it the other glass
    // attributes are ignored.
    if (!hasAttribute(element, QStringLiteral("glassed")))
        return false;
    // A missing attribute keeps the caller's value, so a partial section is laid over the
    // descriptor instead of resetting it.
    auto read = [&](const char *name, int32_t &field) {
        if (element->Attribute(name))
            field = intOf(element, name);
    };
    int32_t glassed = glass.IsSet;
    read("glassed", glassed);
    glass.IsSet = static_cast<uint8_t>(glassed);
    for (int i = 0; i < 3; ++i) {
        read(PaneCodes[i], glass.GlsTp[i]);
        read(PaneSizes[i], glass.GlsSz[i]);
    }
    for (int i = 0; i < 2; ++i) {
        read(SpacerKinds[i], glass.FlrTp[i]);
        read(SpacerSizes[i], glass.FlrSz[i]);
    }
    read("pckTp", glass.PckTp);
    read("prov", glass.IdProv);
    return true;
}

bool TLocalSettings::GetGlassDefaults(TGlassDescr &glass) const { return ReadGlassDefaults("defs", glass); }

bool TLocalSettings::GetWoodGlassDefaults(TGlassDescr &glass) const { return ReadGlassDefaults("wood_defs", glass); }

bool TLocalSettings::GetWoodAlumGlassDefaults(TGlassDescr &glass) const
{
    return ReadGlassDefaults("wood_alum_defs", glass);
}

void TLocalSettings::ReadColorDefaults(const char *section, TWoodColors &colors)
{
    // Cleared first, so that an attribute missing below does not leave a value from the caller's
    // earlier colours.
    colors.Clear();
    TiXmlElement *element = Section(section);
    // "cl_mode" decides whether the section has colours. When it is missing, the built-in ones are
    // written into the document, which is why this getter is not const. They are then read back
    // like stored ones and reach the file at the next save.
    if (!element->Attribute("cl_mode"))
        WriteColorDefaults(section, BuiltInColors());
    auto read = [&](const std::string &name, int32_t &field) {
        if (element->Attribute(name.c_str()))
            field = intOf(element, name.c_str());
    };
    read("cl_mode", colors.Mode);
    read("cl_two_sided", colors.TwoColors);
    // Both sides share one set of names under different prefixes: "cl_i_" + "ral" gives the inner
    // side's "cl_i_ral". WriteColorDefaults must use the same names.
    for (auto [prefix, color] : {std::pair<std::string, TColorDef *>{"cl_i_", &colors.Inside},
                                 std::pair<std::string, TColorDef *>{"cl_o_", &colors.Outside}}) {
        read(prefix + "id", color->ColorId);
        read(prefix + "type", color->Type);
        read(prefix + "notstd", color->NotStd);
        read(prefix + "ral", color->RAL);
        read(prefix + "base", color->Base);
        read(prefix + "manual", color->Manual);
        color->SetDescription(text(element->Attribute((prefix + "m_descr").c_str())));
    }
}

void TLocalSettings::WriteColorDefaults(const char *section, const TWoodColors &colors)
{
    TiXmlElement *element = Section(section);
    // The presence of "cl_mode" is also what keeps ReadColorDefaults from putting the built-in
    // colours over these.
    setInt(element, "cl_mode", colors.Mode);
    setInt(element, "cl_two_sided", colors.TwoColors);
    for (auto [prefix, color] : {std::pair<std::string, const TColorDef *>{"cl_i_", &colors.Inside},
                                 std::pair<std::string, const TColorDef *>{"cl_o_", &colors.Outside}}) {
        setInt(element, (prefix + "id").c_str(), color->ColorId);
        setInt(element, (prefix + "type").c_str(), color->Type);
        setInt(element, (prefix + "notstd").c_str(), color->NotStd);
        setInt(element, (prefix + "ral").c_str(), color->RAL);
        setInt(element, (prefix + "base").c_str(), color->Base);
        setInt(element, (prefix + "manual").c_str(), color->Manual);
        element->SetAttribute((prefix + "m_descr").c_str(), utf8(color->Description).c_str());
    }
}

void TLocalSettings::GetWoodColorDefaults(TWoodColors &colors) { ReadColorDefaults("wood_defs", colors); }

void TLocalSettings::GetWoodAlumColorDefaults(TWoodColors &colors) { ReadColorDefaults("wood_alum_defs", colors); }

void TLocalSettings::SaveWoodColorDefaults(const TWoodColors &colors) { WriteColorDefaults("wood_defs", colors); }

void TLocalSettings::SaveWoodAlumColorDefaults(const TWoodColors &colors)
{
    WriteColorDefaults("wood_alum_defs", colors);
}

void TLocalSettings::SetWoodColorDefaults() { WriteColorDefaults("wood_defs", BuiltInColors()); }

void TLocalSettings::SetWoodAlumColorDefaults() { WriteColorDefaults("wood_alum_defs", BuiltInColors()); }

bool TLocalSettings::FindColorDefault(int32_t profSys, int32_t sides, int32_t &color, int32_t &seal) const
{
    const TiXmlElement *match = findColor(Section("clrs"), profSys, sides);
    if (!match)
        return false;
    color = intOf(match, "c");
    // An entry without "u" is still a match; the caller's seal then stays.
    if (match->Attribute("u"))
        seal = intOf(match, "u");
    return true;
}

void TLocalSettings::SaveColorDefault(int32_t profSys, int32_t sides, int32_t color, int32_t seal)
{
    // Profile system 0 gets no entry; the call changes nothing.
    if (profSys == 0)
        return;
    TiXmlElement *clrs = Section("clrs");
    TiXmlElement *match = findColor(clrs, profSys, sides);
    if (!match) {
        // LinkEndChild returns the node, now owned by "clrs". The key pair is set at once, so the
        // next findColor meets this entry and no second one is added for the pair.
        match = clrs->LinkEndChild(new TiXmlElement("i_p"))->ToElement();
        setInt(match, "p", profSys);
        setInt(match, "s", sides);
    }
    setInt(match, "c", color);
    setInt(match, "u", seal);
}

bool TLocalSettings::FindGlassDefault(int32_t packType, TGlassDescr &glass)
{
    TiXmlElement *match = findGlass(Section("glss"), packType);
    if (!match)
        return false;
    // Must run before "prov" is read below, so that an entry without a supplier yields -1. It
    // changes the document, so this lookup cannot be const.
    EnsureProvAttribute(match);
    // Unlike ReadGlassDefaults, every layer is taken without testing for its attribute, so the
    // caller's layers are fully replaced. Bead, costs, comment and the set flag stay as they were.
    for (int i = 0; i < 3; ++i) {
        glass.GlsTp[i] = intOf(match, PaneCodes[i]);
        glass.GlsSz[i] = intOf(match, PaneSizes[i]);
    }
    for (int i = 0; i < 2; ++i) {
        glass.FlrTp[i] = intOf(match, SpacerKinds[i]);
        glass.FlrSz[i] = intOf(match, SpacerSizes[i]);
    }
    glass.PckTp = intOf(match, "pckTp");
    glass.IdProv = intOf(match, "prov");
    return true;
}

void TLocalSettings::SaveGlassDefault(const TGlassDescr &glass)
{
    TiXmlElement *glss = Section("glss");
    TiXmlElement *match = findGlass(glss, glass.PckTp);
    if (!match)
        match = glss->LinkEndChild(new TiXmlElement("i_g"))->ToElement();
    // TinyXML keeps attributes in the order they are first set, so types and sizes go in separate
    // loops to give a new entry gls1, gls2, gls3, sz1, sz2, sz3.
    for (int i = 0; i < 3; ++i)
        setInt(match, PaneCodes[i], glass.GlsTp[i]);
    for (int i = 0; i < 3; ++i)
        setInt(match, PaneSizes[i], glass.GlsSz[i]);
    for (int i = 0; i < 2; ++i)
        setInt(match, SpacerKinds[i], glass.FlrTp[i]);
    for (int i = 0; i < 2; ++i)
        setInt(match, SpacerSizes[i], glass.FlrSz[i]);
    // The pack type is the key findGlass searches by, so saving the same type again overwrites its
    // entry.
    setInt(match, "pckTp", glass.PckTp);
    setInt(match, "prov", glass.IdProv);
}

void EnsureProvAttribute(TiXmlElement *element)
{
    if (element && !element->Attribute("prov"))
        element->SetAttribute("prov", "-1");
}

QString MakeNodeName(const QString &value)
{
    QString name = value;
    // Blanks and slashes cannot stand in an XML name. "Ab 70/1.5" becomes "Ab7015".
    name.remove(QLatin1Char(' ')).remove(QLatin1Char('/')).remove(QLatin1Char('.'));
    return name;
}
