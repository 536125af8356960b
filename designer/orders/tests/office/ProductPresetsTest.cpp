/*
 * Checks how lists of product presets are saved to and loaded from a user's XML file, with a
 * shared file in the installation folder as the fallback. The fixture points both folders into a
 * temporary one, and a scripted UI answers and records the message boxes. Most tests save or write
 * a file, load it through a TProductPresets and compare names, fields or raw bytes. The last one
 * covers equality, applying a preset to a product, and finding and deleting by equality.
 */
#include "designer/orders/office/ProductPresets.h"

#include "designer/util/InstallFolder.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <tinyxml.h>

namespace {

// Builds a two-sided PVC preset with related fields set apart, such as Color 3, Color2 4 and
// ColorDop 5, so that a mix-up between them in the file shows up when the preset is read back and
// compared.
TProduct pvcPreset(const QString &name)
{
    TProduct p;
    p.Name = name;
    p.Material = ProductMaterial::Pvc;
    p.Color = 3;
    p.Color2 = 4;
    p.ColorDop = 5;
    p.ShtapikStyle = 2;
    p.ShtapikColor = 7;
    p.FurSys = 11;
    p.SubFur = 12;
    p.ProfSys = 1;
    p.Sides = 2;
    p.PackSize = 32;
    p.DefUplt = 1;
    p.UplColor = 9;
    p.Kras = "9016@7016@";
    p.KrasPrm = 0x03;
    p.Glass.ProvSet = 1;
    p.Glass.IdProv = 2;
    p.Glass.PckTp = 2;
    p.Glass.GlsSz[0] = 4, p.Glass.GlsSz[1] = 4, p.Glass.GlsSz[2] = 4;
    p.Glass.GlsTp[0] = 1, p.Glass.GlsTp[1] = 2, p.Glass.GlsTp[2] = 1;
    p.Glass.FlrSz[0] = 10, p.Glass.FlrSz[1] = 10;
    p.Glass.FlrTp[0] = 1, p.Glass.FlrTp[1] = 1;
    return p;
}

// Starts from the PVC preset and replaces what depends on the material. DefUplt and UplColor go to
// 0 and -1 because wood presets are expected to be saved without these attributes, so other values
// could not come back from the file.
TProduct woodPreset(const QString &name, int32_t material = ProductMaterial::Wood)
{
    TProduct p = pvcPreset(name);
    p.Material = material;
    p.DefUplt = 0;
    p.UplColor = -1;
    p.WankColor = "Дуб";
    p.WoodColors.Mode = 2;
    p.WoodColors.TwoColors = 1;
    p.WoodColors.Description = "Орех@Сосна@";
    p.WoodColors.Inside.ColorId = 21;
    p.WoodColors.Inside.Type = 1;
    p.WoodColors.Inside.SetDescription("Сосна");
    p.WoodColors.Outside.ColorId = 22;
    p.WoodColors.Outside.RAL = 8017;
    p.WoodColors.Outside.Manual = 1;
    p.WoodColors.Outside.SetDescription("Орех");
    return p;
}

// The user's configuration folder and the installation folder in a temporary folder; the user
// is "ivan.petrov", whose file is "Products_ivan_petrov.xml".
class ProductPresetsTest : public ::testing::Test {
protected:
    // ConstrPath is a global that outlives the test, so its value is kept for TearDown to restore.
    // Only the installation's Products folder is created here; the user's own folder is left to
    // the saving code, and a test that writes the user's file directly has to make it first.
    void SetUp() override
    {
        qputenv("XDG_CONFIG_HOME", dir.filePath("config").toLocal8Bit());
        savedConstrPath = ConstrPath;
        ConstrPath = dir.filePath("install");
        QDir().mkpath(ConstrPath + "/Products");
    }
    void TearDown() override
    {
        ConstrPath = savedConstrPath;
        qunsetenv("XDG_CONFIG_HOME");
    }

    QString ownFile() const { return dir.filePath("config/Orvell/Products/Products_ivan_petrov.xml"); }
    QString sharedFile() const { return ConstrPath + "/Products/Products.xml"; }
    static void write(const QString &path, const QByteArray &bytes)
    {
        // A failed ASSERT leaves only this helper, not the test that called it, so the caller
        // continues without the file.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray read(const QString &path)
    {
        QFile file(path);
        // A file that cannot be opened reads as empty bytes, the same as an empty file; tests that
        // need the difference ask QFile::exists.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static QStringList names(const TProductPresets &presets)
    {
        QStringList result;
        for (const auto &p : presets.List)
            result << p->Name;
        return result;
    }
    // The file the list saves as, through a fresh list of the same user.
    static TProductPresets saved(std::vector<TProduct> presets)
    {
        TProductPresets list("ivan.petrov");
        for (TProduct &p : presets)
            list.List.push_back(std::make_unique<TProduct>(p));
        // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a
        // value; the list is returned even when saving failed.
        EXPECT_TRUE(list.SaveProducts());
        return list;
    }

    QTemporaryDir dir;
    QString savedConstrPath;
    // Answers are queued before the call that shows a box, and messages() keeps the boxes shown,
    // in order.
    vh::ui::ScriptedUi ui;
};

// Follows one user through the fallback: he reads the shared file, saves and from then on reads
// his own, then saves an empty list, which deletes his file and brings the shared presets back.
TEST_F(ProductPresetsTest, TheSharedFileIsReadUntilTheUserSavesAndAgainWhenHisFileIsDeleted)
{
    // The shared file is produced by saving as another user and moving that user's file into
    // place, so it has exactly the format that LoadProducts reads.
    TProductPresets shared("other");
    shared.List.push_back(std::make_unique<TProduct>(pvcPreset("Общий")));
    ASSERT_TRUE(shared.SaveProducts());
    ASSERT_TRUE(QFile::rename(shared.ProductsFileName(true), sharedFile()));
    const QByteArray sharedBytes = read(sharedFile());

    TProductPresets presets("ivan.petrov");
    // With false, ProductsFileName names the file to read: the user's own if there is one,
    // otherwise the shared one.
    EXPECT_EQ(presets.ProductsFileName(false), sharedFile());
    ASSERT_TRUE(presets.LoadProducts());
    EXPECT_EQ(names(presets), QStringList{"Общий"});
    // The list already holds the shared preset, so saving copies it into the user's file along
    // with the new one. That is why the next load gives both names from a single file.
    presets.List.push_back(std::make_unique<TProduct>(woodPreset("Свой")));
    ASSERT_TRUE(presets.SaveProducts());
    EXPECT_EQ(presets.ProductsFileName(false), ownFile());
    EXPECT_EQ(read(sharedFile()), sharedBytes) << "the shared file is never written";

    ASSERT_TRUE(presets.LoadProducts());
    EXPECT_EQ(names(presets), QStringList({"Общий", "Свой"}));
    presets.List.clear();
    ASSERT_TRUE(presets.SaveProducts());
    EXPECT_FALSE(QFile::exists(ownFile()));
    ASSERT_TRUE(presets.LoadProducts());
    EXPECT_EQ(names(presets), QStringList{"Общий"});
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(ProductPresetsTest, PresetsReadBackEqualWithTheAttributesOfTheirMaterial)
{
    struct Case {
        TProduct preset;
        // A name counts as present when it is either an attribute or a child element, since
        // "WoodColors" and "DefUplt" need not be stored the same way.
        QStringList present, absent; // attributes and elements of its "prod" element
    };
    const std::vector<Case> cases{
        {pvcPreset("ПВХ"), {"DefUplt", "UplColor"}, {"WankColor", "WoodColors"}},
        {woodPreset("Дерево"), {"WankColor", "WoodColors"}, {"DefUplt", "UplColor"}},
        {woodPreset("Дерево-алюминий", ProductMaterial::WoodAlum),
         {"WankColor", "WoodColors"},
         {"DefUplt", "UplColor"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.preset.Name.toStdString());
        saved({c.preset});
        TiXmlDocument document;
        const QByteArray bytes = read(ownFile());
        ASSERT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"windows-1251\" ?>"));
        // The legacy encoding makes TinyXML take the windows-1251 bytes as they are instead of
        // decoding them as UTF-8.
        document.Parse(bytes.constData(), nullptr, TIXML_ENCODING_LEGACY);
        const TiXmlElement *prod = document.FirstChildElement("products")->FirstChildElement("prod1");
        ASSERT_TRUE(prod);
        EXPECT_STREQ(document.FirstChildElement("products")->Attribute("Count"), "1");
        for (const QString &name : c.present)
            EXPECT_TRUE(prod->Attribute(name.toStdString().c_str()) ||
                        prod->FirstChildElement(name.toStdString().c_str()))
                << name.toStdString();
        for (const QString &name : c.absent)
            EXPECT_FALSE(prod->Attribute(name.toStdString().c_str()) ||
                         prod->FirstChildElement(name.toStdString().c_str()))
                << name.toStdString();
        // PackSize is a field of TProduct itself, but in the file it belongs to the "Glass"
        // element.
        EXPECT_STREQ(prod->FirstChildElement("Glass")->Attribute("PackSize"), "32");

        TProductPresets presets("ivan.petrov");
        ASSERT_TRUE(presets.LoadProducts());
        ASSERT_EQ(presets.List.size(), 1u);
        const TProduct &back = *presets.List[0];
        // Equals passes over the name and the paint, so these three fields need checks of their
        // own below.
        EXPECT_TRUE(TProduct::Equals(back, c.preset));
        EXPECT_EQ(back.Name, c.preset.Name);
        EXPECT_EQ(back.Kras, c.preset.Kras);
        EXPECT_EQ(back.KrasPrm, c.preset.KrasPrm);
    }
}

// Damage is met in three ways: unusable presets are dropped and the rest loaded; a document
// without "products" makes the load fail but stays in place; one that cannot be parsed is renamed
// to ".bad" with a message, and the load succeeds with an empty list.
TEST_F(ProductPresetsTest, DamagedOrPartialFilesNeverLoseTheUsersPresetsUnseen)
{
    QDir().mkpath(QFileInfo(ownFile()).absolutePath());
    struct Case {
        const char *name;
        QByteArray file;
        bool loaded;
        QStringList names;
        bool keptAsBad;
    };
    const QByteArray prod = "<prod1 Name=\"A\" Material=\"P\" Color=\"1\"><Glass Pack=\"1\"/></prod1>";
    // Presets are taken by their content: the element called "x" loads like "prod1", and Count 7
    // with two presets inside changes nothing. In the deep case each "<" becomes one "<a>" tag,
    // giving 5000 elements opened and never closed.
    const std::vector<Case> cases{
        {"a wrong Count does not matter",
         "<products Count=\"7\">" + prod + "<x Name=\"B\" Material=\"P\"><Glass/></x></products>",
         true,
         {"A", "B"},
         false},
        {"presets without a material or their glass are dropped",
         "<products>" + prod +
             "<prod2 Name=\"C\" Material=\"\"><Glass/></prod2><prod3 Name=\"D\" Material=\"P\"/>"
             "<prod4 Name=\"E\" Material=\"W\"><Glass/></prod4></products>",
         true,
         {"A"},
         false},
        {"no products element", "<other/>", false, {}, false},
        {"a document that does not parse", "<products><prod1 Name=\"A\"", true, {}, true},
        {"nesting far too deep",
         "<products>" + QByteArray(5000, '<').replace("<", "<a>") + "</products>",
         true,
         {},
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A ".bad" file left by the preceding case would satisfy or spoil the existence check
        // below.
        QFile::remove(ownFile() + ".bad");
        write(ownFile(), c.file);
        TProductPresets presets("ivan.petrov");
        // This preset must be gone after every load, including the one that returns false, so old
        // contents never mix with those of the file.
        presets.List.push_back(std::make_unique<TProduct>(pvcPreset("в памяти")));
        if (c.keptAsBad)
            ui.answer(vh::ui::IdOk);
        EXPECT_EQ(presets.LoadProducts(), c.loaded);
        EXPECT_EQ(names(presets), c.names);
        EXPECT_EQ(QFile::exists(ownFile() + ".bad"), c.keptAsBad);
        if (c.keptAsBad) {
            // The renamed file has to keep the original bytes, so that the user's presets can
            // still be recovered from it.
            EXPECT_EQ(read(ownFile() + ".bad"), c.file);
            EXPECT_FALSE(QFile::exists(ownFile()));
            EXPECT_TRUE(ui.messages().back().text.contains("Products_ivan_petrov.xml.bad"));
        }
    }
}

TEST_F(ProductPresetsTest, FailedWritesAreReportedWithThePath)
{
    // A folder where the user's file belongs can be neither replaced nor deleted.
    ASSERT_TRUE(QDir().mkpath(ownFile()));
    TProductPresets presets("ivan.petrov");
    // Two boxes are expected, one for each failing save: a list with a preset tries to write the
    // file, an empty one tries to delete it.
    ui.answer(vh::ui::IdOk).answer(vh::ui::IdOk);
    presets.List.push_back(std::make_unique<TProduct>(pvcPreset("B")));
    EXPECT_FALSE(presets.SaveProducts());
    presets.List.clear();
    EXPECT_FALSE(presets.SaveProducts());
    ASSERT_EQ(ui.messages().size(), 2);
    EXPECT_EQ(ui.messages()[0].text, "Невозможно сохранить файл:\n" + QDir::toNativeSeparators(ownFile()));
    EXPECT_EQ(ui.messages()[0].icon(), vh::ui::Icon::Error);
    EXPECT_EQ(ui.messages()[1].text, "Невозможно удалить файл:\n" + QDir::toNativeSeparators(ownFile()));
}

TEST_F(ProductPresetsTest, EqualityAndApplyingLeaveNameAndPaintAside)
{
    const TProduct base = woodPreset("Основа");
    struct Case {
        const char *change;
        std::function<void(TProduct &)> apply;
        bool equal;
    };
    // Each case changes one aspect of a fresh copy. Besides the name and the paint, the glass
    // comment does not count for equality, while nested values such as the inner wood colour and
    // the spacer width do.
    const std::vector<Case> cases{
        {"name", [](TProduct &p) { p.Name = "Другое"; }, true},
        {"paint colours and flags", [](TProduct &p) { p.Kras = "1@2@", p.KrasPrm = 0x30; }, true},
        {"glass comment", [](TProduct &p) { p.Glass.Comment = "x"; }, true},
        {"colour", [](TProduct &p) { p.Color = 99; }, false},
        {"sub-kit", [](TProduct &p) { p.SubFur = 1; }, false},
        {"overlay colour", [](TProduct &p) { p.WankColor = "Бук"; }, false},
        {"inner wood colour", [](TProduct &p) { p.WoodColors.Inside.ColorId = 1; }, false},
        {"spacer width", [](TProduct &p) { p.Glass.FlrSz[1] = 12; }, false},
        {"supplier flag", [](TProduct &p) { p.Glass.ProvSet = 0; }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.change);
        TProduct other = base;
        c.apply(other);
        EXPECT_EQ(TProduct::Equals(base, other), c.equal);
    }
    // The target has its own name and paint before the preset is applied. Afterwards it equals the
    // preset, yet these three values are still the target's own.
    TProduct target;
    target.Name = "Позиция 1";
    target.Kras = "5@5@";
    target.KrasPrm = 0x20;
    TProduct::ApplyPreset(target, base);
    EXPECT_TRUE(TProduct::Equals(target, base));
    EXPECT_EQ(target.Name, "Позиция 1");
    EXPECT_EQ(target.Kras, "5@5@");
    EXPECT_EQ(target.KrasPrm, 0x20);

    TProductPresets presets("ivan.petrov");
    presets.List.push_back(std::make_unique<TProduct>(pvcPreset("A")));
    presets.List.push_back(std::make_unique<TProduct>(base));
    TProduct renamed = base;
    renamed.Name = "Копия";
    // The search goes by equality, so the renamed copy leads to the list's own second element.
    // Deleting works the same way, and a second attempt finds no match and returns false.
    EXPECT_EQ(presets.FindPreset(renamed), presets.List[1].get());
    EXPECT_TRUE(presets.DeletePreset(renamed));
    EXPECT_EQ(names(presets), QStringList{"A"});
    EXPECT_FALSE(presets.DeletePreset(renamed));
}

} // namespace
