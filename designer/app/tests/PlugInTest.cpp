/*
 * Runs TPlugIn against real shared libraries and judges it by the text log each library keeps of
 * the calls it received. Modules are copied into a temporary folder first, because the manager
 * reads that folder while it is constructed; after that a test binds forms, sends events or passes
 * property streams. The expected logs are built from the very addresses that were handed over, so
 * a wrong or swapped pointer shows as a different number. Message boxes are answered in advance by
 * a ScriptedUi, which has to exist before the call that shows them.
 */
#include "designer/app/PlugIn.h"
#include "designer/util/PublishedMethods.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <map>

// The class name the order form's modules register for.
class TOrderForm : public QObject {
    Q_OBJECT
};

namespace {

using vh::ui::ScriptedUi;

// The decimal form has to match what the modules write in their logs. A null pointer becomes "0",
// as in the "Panel 0 000000;" of a released module.
QString Number(const void *p) { return QString::number(reinterpret_cast<quintptr>(p)); }

// A PlugIns folder of test modules (built beside the tests), a manager over it and the call log
// of each module, read through the test's own handle on the same library.
class PlugInTest : public ::testing::Test {
protected:
    QString folder() const { return dir.filePath("PlugIns"); }

    // Has to run before manager(), and at most once for each module in a test, since QFile::copy
    // refuses to overwrite an existing file. A failed ASSERT_TRUE ends this helper but not the
    // calling test, which then goes on with fewer modules.
    void install(const QStringList &modules)
    {
        QDir().mkpath(folder());
        for (const QString &module : modules)
            ASSERT_TRUE(QFile::copy(TEST_MODULE_DIR "/" + module + ".so", folder() + "/" + module + ".so"))
                << module.toStdString();
    }

    std::unique_ptr<TPlugIn> manager()
    {
        return std::make_unique<TPlugIn>(folder(), &application, database, readOnly, writing);
    }

    // The calls the module has seen, from the copy in the folder.
    QString calls(const QString &module)
    {
        // The system loader gives a second handle on an already loaded file the same image and
        // static data, so this is the log the manager's calls fill. The handle in the map also
        // keeps the image loaded once the manager has gone. A test that reads a log after
        // plugIn.reset() must have read it before the reset too; otherwise the log may be lost
        // with the library.
        vh::win::DynamicLibrary &library = logs[module];
        if (!library.isLoaded()) {
            EXPECT_TRUE(library.load(folder() + "/" + module + ".so")) << library.errorString().toStdString();
        }
        auto get = library.function<const char *(*)()>("_TestCalls");
        return get ? QString::fromLatin1(get()) : QString("no log");
    }

    // The text a module logs for its initialisation: the four constructor values in the order
    // application, database, readOnly, writing. The last three are fixed, so the entry ends in
    // "4096 8192 12288;".
    QString initCall() const
    {
        return "Init " + Number(&application) + " " + Number(database) + " " + Number(readOnly) + " " +
               Number(writing) + ";";
    }

    // Declared first and so destroyed last: the handles in logs are closed before the temporary
    // folder is deleted with the libraries in it.
    QTemporaryDir dir;
    QObject application;
    // Made-up addresses with no objects behind them: they may be passed on and printed but not
    // dereferenced. They differ so that swapped arguments show in the log.
    vh::db::Database *database = reinterpret_cast<vh::db::Database *>(0x1000);
    vh::db::Transaction *readOnly = reinterpret_cast<vh::db::Transaction *>(0x2000);
    vh::db::Transaction *writing = reinterpret_cast<vh::db::Transaction *>(0x3000);
    std::map<QString, vh::win::DynamicLibrary> logs;
};

// A form with a panel "pnAddress" one level down, as the customer form holds it.
struct TestForm {
    explicit TestForm(bool withAddress = true, const QString &panel = "pnAddress")
    {
        auto *inner = new QObject(&form);
        inner->setObjectName("pnMain");
        if (withAddress) {
            address = new QObject(inner);
            address->setObjectName(panel);
        }
    }
    TOrderForm form;
    QObject *address = nullptr;
};

} // namespace

TEST_F(PlugInTest, OnlyModulesAnsweringTheExactIdentifierRegisterAndFailuresAreNamedOnce)
{
    install({"module_shared", "module_lower", "module_anonymous", "module_formless"});
    QFile broken(folder() + "/broken.so");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a library");
    broken.close();
    QDir(folder()).mkdir("folder.so");

    ScriptedUi ui;
    ui.answer(vh::ui::IdOk);
    auto plugIn = manager();
    ASSERT_EQ(plugIn->Registered().size(), 1u);
    const TPlugInModuleInfo &info = plugIn->Registered()[0];
    EXPECT_EQ(info.Name, "Shared");
    EXPECT_EQ(info.ModuleType, 1);
    EXPECT_EQ(info.InstanceType, 1);
    EXPECT_EQ(info.FormName, "TOrderForm");
    EXPECT_EQ(info.ComponentName, "");
    EXPECT_EQ(info.Path, folder() + "/module_shared.so");

    // "varnholt" and a library without an identifier are no modules: not named.
    ASSERT_EQ(ui.messages().size(), 1);
    // A heading and one line for each failure: broken.so and module_formless.so make 1 + 2 = 3
    // lines. A line for the directory named folder.so or for one of the two silent libraries would
    // raise the count.
    const QStringList lines = ui.messages()[0].text.split('\n');
    ASSERT_EQ(lines.size(), 3) << ui.messages()[0].text.toStdString();
    EXPECT_EQ(lines[0], "Модули расширения не подключены:");
    EXPECT_TRUE(lines[1].startsWith("broken.so: библиотека не загружается (")) << lines[1].toStdString();
    EXPECT_EQ(lines[2], "module_formless.so: нет функции _GetFormName");
    EXPECT_EQ(ui.messages()[0].flags, vh::ui::MbIconWarning);
}

TEST_F(PlugInTest, AMissingOrUnnamedFolderRegistersNothingSilently)
{
    for (const QString &folderName : {QString(), dir.filePath("none")}) {
        ScriptedUi ui;
        TPlugIn plugIn(folderName, &application, database, readOnly, writing);
        EXPECT_TRUE(plugIn.Registered().empty());
        EXPECT_TRUE(plugIn.Loaded().empty());
        EXPECT_TRUE(ui.messages().isEmpty());
    }
}

TEST_F(PlugInTest, ASharedModuleLoadsOnceAndMovesBetweenForms)
{
    install({"module_shared"});
    auto plugIn = manager();
    const QString start = initCall() + "Bk " + Number(plugIn.get()) + ";";
    EXPECT_EQ(calls("module_shared"), start);

    TestForm first, second;
    EXPECT_TRUE(plugIn->AttachToOrderForm(&first.form));
    // Already bound: left alone.
    EXPECT_FALSE(plugIn->AttachToForm(&second.form, "TOrderForm", "", ""));
    // Detaching a form the module is not on changes nothing. Detaching the right one logs "Panel 0
    // 000000;" and frees the module for the second form.
    plugIn->DetachFromForm(&second.form);
    plugIn->DetachFromForm(&first.form);
    EXPECT_TRUE(plugIn->AttachToForm(&second.form, "TOrderForm", "", ""));
    EXPECT_FALSE(plugIn->AttachToForm(&second.form, "TOtherForm", "", ""));
    ASSERT_EQ(plugIn->Loaded().size(), 1u);
    EXPECT_TRUE(plugIn->Loaded()[0]->Bound);
    // Three entries for six calls: first bound, first released, second bound. The two refused
    // bindings and the detaching of the wrong form send the module nothing.
    EXPECT_EQ(calls("module_shared"), start + "Panel " + Number(&first.form) + " 100000;Panel 0 000000;Panel " +
                                          Number(&second.form) + " 100000;");
    plugIn.reset();
    // UnInit follows the last binding directly: the manager does not take the module off its form
    // before closing it.
    EXPECT_TRUE(calls("module_shared").endsWith("100000;UnInit;"));
}

TEST_F(PlugInTest, APerFormModuleLoadsAnewForEachFormAndStaysUntilTheEnd)
{
    install({"module_perform"});
    auto plugIn = manager();
    EXPECT_TRUE(plugIn->Loaded().empty());
    TestForm first, second;
    const QString bk = "Bk " + Number(plugIn.get()) + ";";
    EXPECT_TRUE(plugIn->AttachToForm(&first.form, "TOrderForm", "", ""));
    plugIn->DetachFromForm(&first.form);
    EXPECT_TRUE(plugIn->AttachToForm(&second.form, "TOrderForm", "", ""));
    // Detaching the first form left its instance loaded, so the second binding adds another one.
    // Both come from the same library file and write to one log.
    EXPECT_EQ(plugIn->Loaded().size(), 2u);
    // A per-form module is initialised, placed on its panel and then given the manager's address,
    // while a shared one gets that address before any panel. No "Panel 0" stands between the two
    // blocks, so detaching sends such a module nothing.
    EXPECT_EQ(calls("module_perform"), initCall() + "Panel " + Number(first.address) + " 100000;" + bk + initCall() +
                                           "Panel " + Number(second.address) + " 100000;" + bk);
    plugIn.reset();
    EXPECT_TRUE(calls("module_perform").endsWith(bk + "UnInit;UnInit;"));
}

// The customer form binds the order form's modules with override and filter "pnAddress".
TEST_F(PlugInTest, TheAddressFilterPlacesOnlyTheAddressModuleOnItsPanel)
{
    install({"module_shared", "module_perform"});
    struct Case {
        const char *name;
        bool withAddress;
        QString filter;
    } cases[] = {{"address panel present", true, "pnAddress"},
                 {"no address panel", false, "pnAddress"},
                 {"no filter, panel present", true, ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto plugIn = manager();
        TestForm form(c.withAddress);
        EXPECT_TRUE(plugIn->AttachToForm(&form.form, "TOrderForm", c.filter, c.filter));
        // The shared module's component differs from the filter: it goes on the form itself.
        EXPECT_TRUE(calls("module_shared").endsWith("Panel " + Number(&form.form) + " 100000;"));
        // The shared module is loaded from the start and counts as one; a second entry appears
        // when the per-form module has found its panel. With the filter "pnAddress" and no such
        // panel the count stays 1.
        const bool addressBound = plugIn->Loaded().size() == 2;
        EXPECT_EQ(addressBound, c.withAddress);
        if (addressBound) {
            EXPECT_TRUE(calls("module_perform")
                            .endsWith("Panel " + Number(form.address) + " 100000;Bk " + Number(plugIn.get()) + ";"));
        }
        plugIn->DetachFromForm(&form.form);
    }
}

TEST_F(PlugInTest, TwoModulesOfOneFormAreBothBound)
{
    install({"module_shared", "module_second", "module_other"});
    auto plugIn = manager();
    TestForm form(true, "pnSide");
    EXPECT_TRUE(plugIn->AttachToForm(&form.form, "TOrderForm", "", ""));
    EXPECT_TRUE(calls("module_shared").endsWith("Panel " + Number(&form.form) + " 100000;"));
    EXPECT_TRUE(calls("module_second").endsWith("Panel " + Number(form.address) + " 100000;"));
    EXPECT_FALSE(calls("module_other").contains("Panel"));
    for (const auto &module : plugIn->Loaded())
        EXPECT_EQ(module->Bound, module->Name != "Other") << module->Name.toStdString();
}

TEST_F(PlugInTest, EventsReachTheModulesOfTheirType)
{
    install({"module_shared", "module_second", "module_other"});
    auto plugIn = manager();
    // Apply takes a module type, and 1 is the type module_shared registers with. Opening and
    // saving a stage carry a value, which each of the three modules logs, 0 included.
    plugIn->Apply(1);
    plugIn->OpenStageData(42);
    plugIn->SaveStageData(0);
    EXPECT_TRUE(calls("module_shared").endsWith(";Apply;Open 42;Save 0;"));
    EXPECT_TRUE(calls("module_second").endsWith(";Open 42;Save 0;"));
    EXPECT_TRUE(calls("module_other").endsWith(";Open 42;Save 0;"));
}

TEST_F(PlugInTest, PriceItemsAddUpBySupplier)
{
    // The pairs in added give the id first, those in expected the amount first, as TPriceItem's
    // own braces do. In the second case {5, 2} finds no supplier 5 and is appended, then {7, 1}
    // raises the existing {1, 7} to {2, 7} in its place.
    struct Case {
        const char *name;
        QVector<TPriceItem> start;
        std::vector<std::pair<int32_t, double>> added; // id, amount
        QVector<std::pair<double, int32_t>> expected;
    } cases[] = {
        {"two amounts of one supplier", {}, {{5, 10}, {5, 2.5}}, {{12.5, 5}}},
        {"a new supplier goes last", {{1, 7}}, {{5, 2}, {7, 1}}, {{2, 7}, {2, 5}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QVector<TPriceItem> list = c.start;
        for (const auto &[id, amount] : c.added)
            AddPriceItem(id, list, amount);
        QVector<std::pair<double, int32_t>> got;
        for (const TPriceItem &item : list)
            got.append({item.amount, item.id});
        EXPECT_EQ(got, c.expected);
    }
    // Through the modules: each gives {10, 5}, {3, its type}, {2.5, 5}.
    install({"module_shared", "module_second"});
    auto plugIn = manager();
    QVector<TPriceItem> list{{1, 9}};
    plugIn->GetPriceData(list);
    QVector<std::pair<double, int32_t>> got;
    for (const TPriceItem &item : list)
        got.append({item.amount, item.id});
    // Supplier 5 gets 10 + 2.5 from each of the two modules, 25 in all, in one entry. The type
    // entries follow the order in which the modules are asked, "Second" with type 3 before
    // "Shared" with type 1, and the caller's {1, 9} stays first and unchanged.
    EXPECT_EQ(got, (QVector<std::pair<double, int32_t>>{{1, 9}, {25, 5}, {3, 3}, {3, 1}}));
}

TEST_F(PlugInTest, PropertyStreamGoldenBytes)
{
    {
        auto plugIn = manager();
        vh::bin::BinaryWriter out;
        plugIn->GetPropData(out);
        EXPECT_EQ(out.buffer(), QByteArray(4, '\0'));
    }
    // "Other" has no property data; the per-form module is not loaded.
    install({"module_shared", "module_second", "module_other", "module_perform"});
    auto plugIn = manager();
    vh::bin::BinaryWriter out;
    plugIn->GetPropData(out);
    // The layout is the one Entry and Stream write further down: a count, then for each loaded
    // module its name and its data, each behind a four-byte length. Modules come in the order of
    // their names, not in that of install(), and one without data keeps its entry with length 0.
    EXPECT_EQ(out.buffer().toHex(), QByteArray("03000000"
                                               "05000000"
                                               "4f74686572"
                                               "00000000"
                                               "06000000"
                                               "5365636f6e64"
                                               "02000000"
                                               "7879"
                                               "06000000"
                                               "536861726564"
                                               "03000000"
                                               "616263"));
}

TEST_F(PlugInTest, AModuleReportingASizeOutsideTheBufferWritesNoDataAndIsNamed)
{
    install({"module_oversize", "module_negative"});
    ScriptedUi ui;
    ui.answer(vh::ui::IdOk).answer(vh::ui::IdOk);
    auto plugIn = manager();
    vh::bin::BinaryWriter out;
    plugIn->GetPropData(out);
    // A refused size is written as length 0 and the entry stays in the count, so a reader of this
    // stream keeps in step. Each of the two modules causes a message of its own, which is why two
    // answers are queued.
    EXPECT_EQ(out.buffer().toHex(), QByteArray("02000000"
                                               "08000000"
                                               "4e65676174697665"
                                               "00000000"
                                               "08000000"
                                               "4f76657273697a65"
                                               "00000000"));
    ASSERT_EQ(ui.messages().size(), 2);
    EXPECT_TRUE(ui.messages()[0].text.contains("\"Negative\"")) << ui.messages()[0].text.toStdString();
    EXPECT_TRUE(ui.messages()[1].text.contains("\"Oversize\"")) << ui.messages()[1].text.toStdString();
}

namespace {

// Lengths are taken from the byte arrays, not from a terminating zero, so a name may hold a zero
// byte: the nine-byte "sEcOnD" name below is written with length 9. Entry("SHARED", "def") makes 4
// + 6 + 4 + 3 = 17 bytes.
QByteArray Entry(const QByteArray &name, const QByteArray &data)
{
    vh::bin::BinaryWriter out;
    out.i32(name.size());
    out.bytes(name);
    out.i32(data.size());
    out.bytes(data);
    return out.take();
}

QByteArray Stream(const QList<QByteArray> &entries)
{
    vh::bin::BinaryWriter out;
    out.i32(entries.size());
    for (const QByteArray &entry : entries)
        out.bytes(entry);
    return out.take();
}

} // namespace

TEST_F(PlugInTest, PropertyStreamEntriesGoToTheModuleOfTheirNameInAnyLetterCase)
{
    install({"module_shared", "module_second", "module_other"});
    auto plugIn = manager();
    const QString sharedStart = calls("module_shared");
    const QString secondStart = calls("module_second");

    // Count 0 calls no module.
    vh::bin::BinaryReader empty(QByteArray(4, '\0'));
    EXPECT_TRUE(plugIn->SetPropData(empty));
    EXPECT_TRUE(empty.atEnd());
    EXPECT_EQ(calls("module_shared"), sharedStart);

    // After the stream, the reader goes on with what follows it. An entry without a name carries
    // no data whatever its data length says; a name ends at its first zero byte.
    const QByteArray unnamedWithLength = QByteArray::fromHex("00000000 03000000");
    // Six entries for three modules. The unnamed one claims 3 data bytes that do not follow; a
    // reader that skipped them would lose step and misread "sEcOnD". "Unknown" is passed over
    // without the stream being refused.
    const QByteArray stream = Stream({Entry("SHARED", "def"), Entry("Unknown", "zz"), Entry("", ""),
                                      unnamedWithLength, Entry(QByteArray("sEcOnD\0xy", 9), "q"),
                                      Entry("Other", "o")}) +
                              "tail";
    vh::bin::BinaryReader in(stream);
    EXPECT_TRUE(plugIn->SetPropData(in));
    EXPECT_EQ(in.bytes(4), "tail");
    EXPECT_EQ(calls("module_shared"), sharedStart + "Set def;");
    EXPECT_EQ(calls("module_second"), secondStart + "Set q;");
}

TEST_F(PlugInTest, ADamagedPropertyStreamIsRefusedWhole)
{
    install({"module_shared"});
    auto plugIn = manager();
    const QString start = calls("module_shared");
    // 4 + 17 + 18 = 39 bytes. Cut to 21, the first entry is complete and the second missing; the
    // unchanged log at the end shows that even then no module was called, so the stream has to be
    // checked in full before data is handed out.
    const QByteArray whole = Stream({Entry("Shared", "abc"), Entry("Shared", "defg")});
    QByteArray negativeName = whole;
    // Offset 4 is the first name length, right after the count; the new bytes read as -1.
    negativeName.replace(4, 4, QByteArray::fromHex("ffffffff"));
    QByteArray hugeCount = whole;
    hugeCount.replace(0, 4, QByteArray::fromHex("ffffff7f"));
    struct Case {
        std::string name;
        QByteArray bytes;
    };
    std::vector<Case> cases = {{"negative name length", negativeName}, {"huge count", hugeCount}};
    // Size 0 is refused as well: a stream without modules still needs its four-byte count.
    for (int size = 0; size < whole.size(); ++size)
        cases.push_back({"cut to " + std::to_string(size), whole.left(size)});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedUi ui;
        ui.answer(vh::ui::IdOk);
        vh::bin::BinaryReader in(c.bytes);
        EXPECT_FALSE(plugIn->SetPropData(in));
        EXPECT_EQ(in.pos(), 0);
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.messages()[0].text, "Данные модулей расширения повреждены и не прочитаны.");
    }
    EXPECT_EQ(calls("module_shared"), start);
}

namespace {

void GetPriceStruct(QObject *) {}
void GetPriceCurrentSkidki(QObject *) {}

} // namespace

// A module asks for a method by class and name through the reference it was given.
TEST_F(PlugInTest, TheCallBackAnswersFromThePublishedMethods)
{
    install({"module_shared"});
    auto plugIn = manager();
    vh::win::DynamicLibrary module;
    ASSERT_TRUE(module.load(folder() + "/module_shared.so"));
    auto ask = module.function<void (*)(const char *, const char *, void **, PlugInMethodCode *)>("_TestCallBack");
    ASSERT_NE(ask, nullptr);

    QTimer first, last;
    auto stray = std::make_unique<QTimer>();
    const auto code = [](void (*f)(QObject *)) { return reinterpret_cast<PlugInMethodCode>(f); };
    PublishMethod(&first, "GetPriceStruct", code(GetPriceStruct));
    PublishMethod(&last, "GetPriceCurrentSkidki", code(GetPriceCurrentSkidki));
    PublishMethod(stray.get(), "GetPriceCurrentSkidki", code(GetPriceCurrentSkidki));
    stray.reset(); // gone objects are not offered

    // Component and code are looked up apart from each other. GetPriceStruct was published on
    // first, yet the component is last, the newest living QTimer; an unknown method still yields
    // the component, with a null code. Class names match in exact letter case.
    struct Case {
        const char *className;
        const char *method;
        QObject *component;
        PlugInMethodCode code;
    } cases[] = {
        {"QTimer", "GetPriceStruct", &last, code(GetPriceStruct)},
        {"QTimer", "GetPriceCurrentSkidki", &last, code(GetPriceCurrentSkidki)},
        {"QTimer", "GetPriceCustomerSkidki", &last, nullptr},
        {"qtimer", "GetPriceStruct", nullptr, nullptr},
        {"TForm1", "GetPriceStruct", nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.className) + "." + c.method);
        void *component = nullptr;
        PlugInMethodCode found = nullptr;
        ask(c.className, c.method, &component, &found);
        EXPECT_EQ(component, c.component);
        EXPECT_EQ(found, c.code);
    }
}

#include "PlugInTest.moc"
