#pragma once
#include "designer/core/GlassDescr.h"
#include "designer/core/WoodColors.h"

#include <QString>
#include <cstdint>
#include <memory>

class TiXmlDocument;
#include <QList>
#include <QStringList>
#include <optional>
#include <utility>
class TiXmlElement;

// The local settings of the user: one XML document ("prop" with eleven sections) in the file
// "Glazier_<login>.ini" of the user's configuration folder, started from the shared
// "Glazier.ini" of the installation folder while the user has none (the shared file is never
// written). Every value is an attribute. The operations keep their changes in memory until
// SaveSettingsFile.
class TLocalSettings {
public:
    // login names the user's own file; it is made a safe file name (anything but letters,
    // digits, "_" and "-" becomes "_"), so no login leads out of the folder.
    explicit TLocalSettings(const QString &login);
    ~TLocalSettings();
    TLocalSettings(const TLocalSettings &) = delete;
    TLocalSettings &operator=(const TLocalSettings &) = delete;

    // forSave: the user's own file. Otherwise the file to read: the user's own when it exists,
    // else the shared one when it exists, else empty.
    QString GetSettingsFileName(bool forSave) const;

    // Reads the file to read into a new document, or makes a new one without a file. A file
    // that does not parse (or has no "prop" root) is kept beside as "<name>.bad", which is said
    // once, and a new document starts, so the next save cannot overwrite it unseen. Missing
    // sections are made empty. True when a file was read.
    bool OpenSettings();
    // A new document: the sections in the order of a new file and the "usrs" values of a new
    // file.
    void NewSettingsDocument();
    // The start-up check: opens the file and names each part that is not set up yet, one plain
    // message each. Returns true.
    bool LoadSettings();
    // Writes the document to the user's own file, whole or not at all; a failure is thrown.
    void SaveSettingsFile();

    // Integer attributes of the new-window defaults ("defs" PVC, "wood_defs", "wood_alum_defs"):
    // false and value untouched when missing; a text is read as its leading number.
    bool GetDefsInt(const QString &name, int32_t &value) const;
    bool GetWoodDefsInt(const QString &name, int32_t &value) const;
    bool GetWoodAlumDefsInt(const QString &name, int32_t &value) const;
    void SetDefsInt(const QString &name, int32_t value);
    void SetWoodDefsInt(const QString &name, int32_t value);
    void SetWoodAlumDefsInt(const QString &name, int32_t value);

    // "usrs" attributes (user data, report options, currency, default customers).
    bool GetUsrsText(const QString &name, QString &text) const;
    bool GetPropValue(const QString &name, QString &text) const;
    void SetUsrsText(const QString &name, const QString &text);
    // Manual prices: "HandPrice" exactly "Y".
    bool GetHandPrice() const;

    // The glass part of the new-window defaults: false and glass untouched without "glassed";
    // otherwise the attributes that exist are read.
    bool GetGlassDefaults(TGlassDescr &glass) const;
    bool GetWoodGlassDefaults(TGlassDescr &glass) const;
    bool GetWoodAlumGlassDefaults(TGlassDescr &glass) const;

    // The colour part of the wood and wood-aluminium defaults (the "cl_" attributes): mode, the
    // two-sided value, and of each definition id, type, non-standard, RAL, base, manual and
    // description (at most 50 characters read); a section without "cl_mode" gets the built-in
    // values first.
    void GetWoodColorDefaults(TWoodColors &colors);
    void GetWoodAlumColorDefaults(TWoodColors &colors);
    void SaveWoodColorDefaults(const TWoodColors &colors);
    void SaveWoodAlumColorDefaults(const TWoodColors &colors);
    void SetWoodColorDefaults();
    void SetWoodAlumColorDefaults();

    // The default colour and seal of a profile system and sides mode ("clrs"); the first match
    // counts. Profile system 0 is never stored.
    bool FindColorDefault(int32_t profSys, int32_t sides, int32_t &color, int32_t &seal) const;
    void SaveColorDefault(int32_t profSys, int32_t sides, int32_t color, int32_t seal);

    // The default glass unit of a unit type ("glss", keyed by "pckTp").
    bool FindGlassDefault(int32_t packType, TGlassDescr &glass);
    void SaveGlassDefault(const TGlassDescr &glass);

    // The default article of an accessory ("mnets" nets, "otlv" drip caps, "pod" sills): false
    // when the section has no attribute; else its "id" (0 when missing) and "descr".
    bool GetAccessoryDefault(const char *section, int32_t &id, QString &descr) const;
    // Stores the "id" of a default article and, when given, its "descr" (nets have none).
    void SetAccessoryDefault(const char *section, int32_t id, const QString *descr);

    // ---- The print lists ("prnt"): the document set, the drawings document and the offer document
    // of the main window's three print buttons.
    struct TPrintLists {
        QStringList Docs;                 // "prn_docs", in list order
        std::optional<QString> AllWins;   // "fn" of "prn_all_wins"; none when missing
        std::optional<QString> CommProp;  // "fn" of "prn_comm_prop"
    };
    // An empty "prnt" gets its three children, the two single documents with an empty "fn".
    void EnsurePrintSections();
    // The lists as "prnt" holds them, its children made first when it has none.
    TPrintLists ReadPrintLists();
    // Writes the lists into "prnt"; an empty "prnt" only gets its children. A missing single
    // document is written as an empty "fn". A document's element is named by MakeNodeName, or
    // "doc" when that is no XML name; "fn" keeps the name.
    void SavePrintLists(const TPrintLists &lists);

    // ---- The hot keys ("hkeys"): one element per category of the main menu, one child per command,
    // both named by MakeNodeName of their caption, the caption in "fn", the shortcut text in "sc".
    struct THotKeyCommand {
        QString Caption;
        QString ShortCut; // empty for none
    };
    struct THotKeyCategory {
        QString Name;
        QString Caption;
        QList<THotKeyCommand> Commands;
    };
    bool HotKeyCategoryExists(const QString &name) const;
    // Appends a category for the caption unless its name is there already.
    void AddHotKeyCategory(const QString &caption);
    // The command's shortcut text; none when the category holds no command of that caption.
    std::optional<QString> FindHotKeyCommand(const QString &category, const QString &caption) const;
    // Appends the command with that shortcut text to an existing category.
    void AddHotKeyCommand(const QString &category, const QString &caption, const QString &shortCut);
    // Sets an existing command's shortcut text; false when there is no such command.
    bool SetHotKey(const QString &category, const QString &caption, const QString &shortCut);
    // The first command in file order whose shortcut text is that one, as its category name and
    // caption; none for an empty text.
    std::optional<std::pair<QString, QString>> FindHotKeyByShortCut(const QString &shortCut) const;
    QList<THotKeyCategory> ReadHotKeys() const;

    // Whether a section has any attribute, and any child element.
    bool SectionHasAttributes(const char *section) const;
    bool SectionHasChildren(const char *section) const;

    // The largest settings file read: far beyond any real one.
    static constexpr qint64 MaxFileSize = 4 * 1024 * 1024;

private:
    TiXmlElement *Section(const char *name) const;
    bool ReadInt(const char *section, const QString &name, int32_t &value) const;
    void WriteInt(const char *section, const QString &name, int32_t value);
    bool ReadGlassDefaults(const char *section, TGlassDescr &glass) const;
    void ReadColorDefaults(const char *section, TWoodColors &colors);
    void WriteColorDefaults(const char *section, const TWoodColors &colors);
    void BindSections();

    QString FLogin;
    std::unique_ptr<TiXmlDocument> FDocument;
};

// Gives the element "prov" = "-1" when it has no "prov".
void EnsureProvAttribute(TiXmlElement *element);
// The text without spaces, "/" and ".": element names of hot keys and print lists.
QString MakeNodeName(const QString &text);

// The settings the program works with (owned by the settings form), or none.
extern TLocalSettings *LocalSettings;

// A login as part of a file or folder name: letters, digits, "_" and "-" kept, anything else
// "_", so that no login leads out of the folder it names a file in.
QString SafeFilePart(const QString &login);
