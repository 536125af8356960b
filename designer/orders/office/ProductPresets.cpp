/*
 * Converts product presets between the objects in List and a Windows-1251 XML document on disk.
 * Loading picks a file, checks its size and nesting, parses it and turns the children of the root
 * into products through readPreset; saving runs writePreset over the list and replaces the file in
 * one step. The two functions must agree on attribute names and on which parts depend on the
 * material, or a saved value is lost on the next load. Product comparison and copying sit here
 * too, and both treat the name and the Kras fields as the product's own.
 */
#include "designer/orders/office/ProductPresets.h"

#include "designer/core/LocalSettings.h"
#include "designer/util/InstallFolder.h"
#include "designer/util/MessageUtils.h"
#include "platform/text/XmlNesting.h"
#include "platform/text/Encoding.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>
#include <tinyxml.h>

namespace {

// A presets file nests three levels deep and holds a few hundred presets at most.
constexpr int MaxNesting = 16;
constexpr qint64 MaxFileSize = 8 * 1024 * 1024;

// A preset without a part it must have.
struct MissingPart {};

// Builds the string from pointer and size, so its length is that of the encoded bytes and needs no
// search for a terminating zero.
std::string cp1251(const QString &text)
{
    const QByteArray bytes = vh::text::toCp1251(text);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// An absent attribute reads as an empty string, so callers cannot tell it from one that is present
// but empty; readPreset relies on this for Material.
QString textOf(const TiXmlElement &element, const char *name)
{
    const char *value = element.Attribute(name);
    return value ? vh::text::fromCp1251(QByteArray(value)) : QString();
}

// Never throws for a bad number: the text goes through leadingInt and the result is narrowed to 32
// bits. An attribute missing from a file therefore does not cost the whole preset.
int32_t intOf(const TiXmlElement &element, const char *name)
{
    return static_cast<int32_t>(vh::text::leadingInt(textOf(element, name)));
}

// Marks the child elements a preset cannot do without. The reference points into the parsed
// document and is valid only as long as that document lives.
const TiXmlElement &partOf(const TiXmlElement &element, const char *name)
{
    const TiXmlElement *part = element.FirstChildElement(name);
    if (!part)
        throw MissingPart{};
    return *part;
}

void setInt(TiXmlElement &element, const char *name, int32_t value) { element.SetAttribute(name, value); }

// TinyXML keeps its own copy of the value, so the temporary string may end with the statement.
void setText(TiXmlElement &element, const char *name, const QString &value)
{
    element.SetAttribute(name, cp1251(value).c_str());
}

// Inverse of materialOf. A material outside the three gives an empty letter, and readPreset drops
// a preset whose Material is empty, so a new material needs a case both here and in materialOf.
QString materialLetter(int32_t material)
{
    switch (material) {
    case ProductMaterial::Pvc:
        return QStringLiteral("P");
    case ProductMaterial::Wood:
        return QStringLiteral("W");
    case ProductMaterial::WoodAlum:
        return QStringLiteral("V");
    default:
        return QString();
    }
}

// Compares case-sensitively: "W" gives Wood, "w" gives 0. An unknown letter is not an error here,
// so the preset is not dropped on that account.
int32_t materialOf(QChar letter)
{
    if (letter == QLatin1Char('P'))
        return ProductMaterial::Pvc;
    if (letter == QLatin1Char('W'))
        return ProductMaterial::Wood;
    if (letter == QLatin1Char('V'))
        return ProductMaterial::WoodAlum;
    return 0;
}

TColorDef readColor(const TiXmlElement &element)
{
    TColorDef color;
    color.ColorId = intOf(element, "Id");
    color.Type = intOf(element, "Type");
    color.NotStd = intOf(element, "NotStd");
    color.RAL = intOf(element, "RAL");
    color.Base = intOf(element, "Base");
    color.Manual = intOf(element, "Manual");
    // The description goes in through its setter, unlike the other fields, while writeColor takes
    // it straight from the field.
    color.SetDescription(textOf(element, "Descr"));
    return color;
}

// The new element belongs to the caller, who hands it on by linking it into a parent.
TiXmlElement *writeColor(const char *name, const TColorDef &color)
{
    auto *element = new TiXmlElement(name);
    setInt(*element, "Id", color.ColorId);
    setInt(*element, "Type", color.Type);
    setInt(*element, "NotStd", color.NotStd);
    setInt(*element, "RAL", color.RAL);
    setInt(*element, "Base", color.Base);
    setInt(*element, "Manual", color.Manual);
    setText(*element, "Descr", color.Description);
    return element;
}

// Throws MissingPart for an empty Material, for a missing "Glass" and, when the material is not
// PVC, for missing "WoodColors" or either of its two colours. Missing attributes other than
// Material merely give 0 or an empty text. LoadProducts catches the exception for each preset.
TProduct readPreset(const TiXmlElement &element)
{
    TProduct preset;
    preset.Name = textOf(element, "Name");
    const QString material = textOf(element, "Material");
    if (material.isEmpty())
        throw MissingPart{};
    // Only the first character counts, which is why the text must be known not to be empty before
    // front() is called.
    preset.Material = materialOf(material.front());
    preset.Color = intOf(element, "Color");
    preset.Color2 = intOf(element, "Color2");
    preset.ColorDop = intOf(element, "ColorDop");
    preset.ShtapikStyle = intOf(element, "ShtapikStyle");
    preset.ShtapikColor = intOf(element, "ShtapikColor");
    preset.FurSys = intOf(element, "FurSys");
    preset.SubFur = intOf(element, "SubFur");
    preset.ProfSys = intOf(element, "ProfSys");
    preset.Sides = intOf(element, "Sides");
    preset.PackSize = intOf(element, "PackSize");
    preset.Kras = textOf(element, "Kras");
    preset.KrasPrm = intOf(element, "KrasPrm");
    // The material decides which attributes exist, so it has to be set before this point. Fields
    // of the other branch keep the values a new TProduct has.
    if (preset.Material == ProductMaterial::Pvc) {
        preset.DefUplt = intOf(element, "DefUplt") != 0;
        preset.UplColor = intOf(element, "UplColor");
    } else {
        preset.WankColor = textOf(element, "WankColor");
    }
    const TiXmlElement &glass = partOf(element, "Glass");
    preset.Glass.ProvSet = intOf(glass, "UseProvider") != 0;
    preset.Glass.IdProv = intOf(glass, "Provider");
    preset.Glass.PckTp = intOf(glass, "Pack");
    // The file counts from 1 and the arrays from 0: "Size1" and "Glass1" fill GlsSz[0] and
    // GlsTp[0], "Size3" and "Glass3" fill index 2.
    const char *const sizes[] = {"Size1", "Size2", "Size3"};
    const char *const panes[] = {"Glass1", "Glass2", "Glass3"};
    for (int i = 0; i < 3; ++i) {
        preset.Glass.GlsSz[i] = intOf(glass, sizes[i]);
        preset.Glass.GlsTp[i] = intOf(glass, panes[i]);
    }
    // Three panes have two gaps between them, hence two entries here: "FSize2" and "Filler2" fill
    // index 1.
    const char *const spacerSizes[] = {"FSize1", "FSize2"};
    const char *const spacers[] = {"Filler1", "Filler2"};
    for (int i = 0; i < 2; ++i) {
        preset.Glass.FlrSz[i] = intOf(glass, spacerSizes[i]);
        preset.Glass.FlrTp[i] = intOf(glass, spacers[i]);
    }
    if (preset.Material != ProductMaterial::Pvc) {
        const TiXmlElement &colors = partOf(element, "WoodColors");
        preset.WoodColors.Mode = intOf(colors, "Mode");
        preset.WoodColors.TwoColors = intOf(colors, "TwoSides");
        preset.WoodColors.Description = textOf(colors, "Descr");
        preset.WoodColors.Inside = readColor(partOf(colors, "InnerColor"));
        preset.WoodColors.Outside = readColor(partOf(colors, "OuterColor"));
    }
    return preset;
}

// Writes what readPreset reads, with the same split between PVC and other materials. The caller
// owns the returned element until it links it into a document.
TiXmlElement *writePreset(const TProduct &preset, std::size_t place)
{
    // With place 1 the element is called "prod1". Loading takes the child elements in file order
    // whatever their names, so the number carries no meaning there.
    auto *element = new TiXmlElement("prod" + std::to_string(place));
    setText(*element, "Name", preset.Name);
    setText(*element, "Material", materialLetter(preset.Material));
    setInt(*element, "Color", preset.Color);
    setInt(*element, "Color2", preset.Color2);
    setInt(*element, "ColorDop", preset.ColorDop);
    setInt(*element, "ShtapikStyle", preset.ShtapikStyle);
    setInt(*element, "ShtapikColor", preset.ShtapikColor);
    setInt(*element, "FurSys", preset.FurSys);
    setInt(*element, "SubFur", preset.SubFur);
    setInt(*element, "ProfSys", preset.ProfSys);
    setInt(*element, "Sides", preset.Sides);
    setInt(*element, "PackSize", preset.PackSize);
    setText(*element, "Kras", preset.Kras);
    setInt(*element, "KrasPrm", preset.KrasPrm);
    const bool pvc = preset.Material == ProductMaterial::Pvc;
    if (pvc) {
        setInt(*element, "DefUplt", preset.DefUplt ? 1 : 0);
        setInt(*element, "UplColor", preset.UplColor);
    } else {
        setText(*element, "WankColor", preset.WankColor);
    }
    auto *glass = new TiXmlElement("Glass");
    setInt(*glass, "UseProvider", preset.Glass.ProvSet ? 1 : 0);
    setInt(*glass, "Provider", preset.Glass.IdProv);
    setInt(*glass, "Pack", preset.Glass.PckTp);
    // Computed from the glass when saving and not read back by readPreset. It is distinct from the
    // "PackSize" of the preset element itself, which holds a stored field.
    setInt(*glass, "PackSize", preset.Glass.GetThickness());
    setInt(*glass, "Size1", preset.Glass.GlsSz[0]);
    setInt(*glass, "Size2", preset.Glass.GlsSz[1]);
    setInt(*glass, "Size3", preset.Glass.GlsSz[2]);
    setInt(*glass, "FSize1", preset.Glass.FlrSz[0]);
    setInt(*glass, "FSize2", preset.Glass.FlrSz[1]);
    setInt(*glass, "Glass1", preset.Glass.GlsTp[0]);
    setInt(*glass, "Glass2", preset.Glass.GlsTp[1]);
    setInt(*glass, "Glass3", preset.Glass.GlsTp[2]);
    setInt(*glass, "Filler1", preset.Glass.FlrTp[0]);
    setInt(*glass, "Filler2", preset.Glass.FlrTp[1]);
    // LinkEndChild passes ownership to the parent, so nothing here deletes the children.
    element->LinkEndChild(glass);
    if (!pvc) {
        auto *colors = new TiXmlElement("WoodColors");
        setInt(*colors, "Mode", preset.WoodColors.Mode);
        setInt(*colors, "TwoSides", preset.WoodColors.TwoColors);
        setText(*colors, "Descr", preset.WoodColors.Description);
        colors->LinkEndChild(writeColor("InnerColor", preset.WoodColors.Inside));
        colors->LinkEndChild(writeColor("OuterColor", preset.WoodColors.Outside));
        element->LinkEndChild(colors);
    }
    return element;
}

} // namespace

// Leaves out Name, Kras and KrasPrm, the same three fields ApplyPreset keeps in its target. A
// product therefore still matches its preset after being renamed. A field added to TProduct has to
// be added here as well, or presets differing only in it count as the same.
bool TProduct::Equals(const TProduct &a, const TProduct &b)
{
    const TGlassDescr &g = a.Glass;
    const TGlassDescr &h = b.Glass;
    // The ranges are the fixed array lengths: three panes and two spacers, the counts that
    // readPreset fills.
    return a.Material == b.Material && a.Color == b.Color && a.Color2 == b.Color2 && a.ColorDop == b.ColorDop &&
           a.ShtapikStyle == b.ShtapikStyle && a.ShtapikColor == b.ShtapikColor && a.FurSys == b.FurSys &&
           a.SubFur == b.SubFur && a.ProfSys == b.ProfSys && a.Sides == b.Sides && a.DefUplt == b.DefUplt &&
           a.UplColor == b.UplColor && a.PackSize == b.PackSize && a.WankColor == b.WankColor &&
           TWoodColors::Equals(a.WoodColors, b.WoodColors) && g.IdProv == h.IdProv && g.ProvSet == h.ProvSet &&
           g.PckTp == h.PckTp && std::equal(g.GlsTp, g.GlsTp + 3, h.GlsTp) &&
           std::equal(g.GlsSz, g.GlsSz + 3, h.GlsSz) && std::equal(g.FlrTp, g.FlrTp + 2, h.FlrTp) &&
           std::equal(g.FlrSz, g.FlrSz + 2, h.FlrSz);
}

// Copies the whole product and then puts back the three fields that belong to the target, so a new
// field of TProduct is taken from the preset unless it is saved here too.
void TProduct::ApplyPreset(TProduct &target, const TProduct &preset)
{
    // Must be copied before the assignment below overwrites them.
    const QString name = target.Name;
    const QString kras = target.Kras;
    const int32_t krasPrm = target.KrasPrm;
    target = preset;
    target.Name = name;
    target.Kras = kras;
    target.KrasPrm = krasPrm;
}

TProductPresets::TProductPresets(const QString &login) : FLogin(login) {}

QString TProductPresets::ProductsFileName(bool forWriting) const
{
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Orvell/Products");
    // The folder is made for reading too. When that fails the result is empty in both modes, and
    // the shared file is not tried.
    if (!QDir().mkpath(folder))
        return QString();
    const QString own = folder + QStringLiteral("/Products_") + SafeFilePart(FLogin) + QStringLiteral(".xml");
    // For writing, the path is returned whether or not the file exists yet, which lets
    // SaveProducts create it.
    if (forWriting || QFileInfo::exists(own))
        return own;
    const std::optional<QString> shared = InstallPath(QStringLiteral("Products/Products.xml"));
    return shared && QFileInfo::exists(*shared) ? *shared : QString();
}

bool TProductPresets::LoadProducts()
{
    // With no own file this is the shared one, so the first SaveProducts afterwards writes the
    // shared presets into the user's own file.
    const QString name = ProductsFileName(false);
    if (name.isEmpty() || !QFileInfo(name).isFile())
        return false;
    // From here on the old presets are gone, and pointers got earlier from FindPreset dangle.
    List.clear();
    QFile file(name);
    QByteArray bytes;
    bool readable = file.open(QIODevice::ReadOnly) && file.size() <= MaxFileSize;
    // Asks for one byte more than allowed: should the file grow after the size check, the result
    // is longer than MaxFileSize and is refused below. A file of exactly 8388608 bytes still
    // passes.
    if (readable)
        bytes = file.read(MaxFileSize + 1);
    file.close();
    TiXmlDocument document;
    // The nesting is checked before parsing because TinyXML recurses into nested elements and a
    // very deep document could exhaust the stack.
    readable = readable && bytes.size() <= MaxFileSize && xmlNestingWithin(bytes, MaxNesting);
    if (readable) {
        // Legacy encoding makes TinyXML keep the bytes as they are; textOf does the conversion
        // from Windows-1251.
        document.Parse(bytes.constData(), nullptr, TIXML_ENCODING_LEGACY);
        readable = !document.Error();
    }
    if (!readable) {
        // The next save would overwrite or delete the user's own file unseen: keep it beside.
        if (name == ProductsFileName(true)) {
            const QString kept = name + QStringLiteral(".bad");
            // QFile::rename does not replace an existing file, so an older ".bad" has to go first.
            QFile::remove(kept);
            QFile::rename(name, kept);
            ShowMsg(QStringLiteral("Файл продуктов «%1» не удалось прочитать. Он сохранен как «%2».")
                        .arg(QDir::toNativeSeparators(name), QDir::toNativeSeparators(kept)),
                    vh::ui::MbIconWarning);
        }
        return true;
    }
    const TiXmlElement *root = document.FirstChildElement("products");
    if (!root)
        return false;
    for (const TiXmlElement *element = root->FirstChildElement(); element; element = element->NextSiblingElement()) {
        try {
            // Caught for each element, so one incomplete preset does not cost the ones after it.
            // The exception comes before push_back, so the list gets no empty entry.
            List.push_back(std::make_unique<TProduct>(readPreset(*element)));
        } catch (const MissingPart &) {
        }
    }
    return true;
}

// Writes the whole list each time; nothing is merged with what the file holds.
bool TProductPresets::SaveProducts()
{
    const QString name = ProductsFileName(true);
    // A file that is already absent counts as success. Once the own file is gone, the next
    // LoadProducts falls back to the shared presets if there are any.
    if (List.empty()) {
        if (name.isEmpty() || !QFileInfo::exists(name) || QFile::remove(name))
            return true;
        ShowMsg(QStringLiteral("Невозможно удалить файл:\n") + QDir::toNativeSeparators(name), vh::ui::MbIconError);
        return false;
    }
    TiXmlDocument document;
    document.LinkEndChild(new TiXmlDeclaration("1.0", "windows-1251", ""));
    auto *root = new TiXmlElement("products");
    // Informative only: LoadProducts walks the elements and does not look at the count.
    root->SetAttribute("Count", static_cast<int>(List.size()));
    document.LinkEndChild(root);
    for (std::size_t i = 0; i < List.size(); ++i)
        root->LinkEndChild(writePreset(*List[i], i + 1));
    TiXmlPrinter printer;
    document.Accept(&printer);
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failed write
    // leaves the previous presets intact.
    QSaveFile file(name);
    if (!name.isEmpty() && file.open(QIODevice::WriteOnly) &&
        file.write(printer.CStr(), static_cast<qint64>(printer.Size())) >= 0 && file.commit())
        return true;
    // An empty name means the folder could not be made; the message then shows "Products" in place
    // of a path.
    ShowMsg(QStringLiteral("Невозможно сохранить файл:\n") +
                QDir::toNativeSeparators(name.isEmpty() ? QStringLiteral("Products") : name),
            vh::ui::MbIconError);
    return false;
}

// The pointer stays owned by List and is valid until that entry is deleted or the list is loaded
// again. Names are not compared, so of two presets differing only by name the earlier one is
// found.
TProduct *TProductPresets::FindPreset(const TProduct &preset) const
{
    const auto found =
        std::find_if(List.begin(), List.end(), [&preset](const auto &item) { return TProduct::Equals(*item, preset); });
    return found == List.end() ? nullptr : found->get();
}

bool TProductPresets::DeletePreset(const TProduct &preset)
{
    const auto found =
        std::find_if(List.begin(), List.end(), [&preset](const auto &item) { return TProduct::Equals(*item, preset); });
    if (found == List.end())
        return false;
    // Destroys the product as well. The file keeps the preset until SaveProducts is called.
    List.erase(found);
    return true;
}
