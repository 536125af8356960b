// The settings dialog "Настройки" in the running designer: its fill from the user's file, its
// buttons, the default customers and the default-value pages.
#include "designer/app/tests/RunningDesigner.h"
#include "designer/hardware/FurDM.h"
#include "designer/orders/forms/CustCreate.h"
#include "designer/ui/PropFrm.h"
#include "designer/ui/dialogs/SelectColorFrame.h"
#include "designer/ui/dialogs/SetProfFrame.h"
#include "designer/ui/dialogs/glass/GlassFrm.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

using vh::ui::ScriptedUi;
using Attributes = QMap<QString, QString>;

// Each case writes a settings file, lets the dialog fill itself from it and reads the file back
// with a plain XML reader, so a value is checked both as shown and as stored. The dialog exists
// while the designer runs, so values are collected inside the function passed to run() and
// compared after it returns.
class SettingsDialogTest : public RunningDesigner {
protected:
    // The user's own file.
    static QString userFile() { return PropFrm->Settings.GetSettingsFileName(true); }

    // Writes the user's file with these sections inside "prop" and fills the dialog from it.
    static void readFrom(const QString &sections)
    {
        // Truncate replaces the whole file, so a section not named in the call is absent from it
        // and not left from the fill before. The assertions here leave only this helper; the
        // calling case goes on.
        QFile file(userFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(("<?xml version=\"1.0\" encoding=\"utf-8\"?><prop>" + sections + "</prop>").toUtf8());
        // Closing writes out what QFile still buffers; ReadSettings opens the file by itself and
        // would otherwise see an empty or cut one.
        file.close();
        PropFrm->ReadSettings();
    }

    // The attributes of every element of that name in the user's file, read apart from the
    // program's own reader.
    static QList<Attributes> stored(const QString &element, const QString &path = userFile())
    {
        // The default path is worked out anew at each call, so it follows the user file in force
        // at that moment. A case passes a path of its own to read another file with the same code,
        // as the shipped-units case does.
        QFile file(path);
        // EXPECT and not ASSERT, because a fatal gtest assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QList<Attributes> found;
        QXmlStreamReader xml(&file);
        // atEnd() also turns true on a parse error, so a malformed file ends the loop; the
        // hasError() check below then makes it a failure instead of a short list. Elements are
        // found at any depth and kept in document order.
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == element) {
                Attributes attributes;
                for (const QXmlStreamAttribute &a : xml.attributes())
                    attributes[a.name().toString()] = a.value().toString();
                found << attributes;
            }
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        return found;
    }
    static Attributes storedFirst(const QString &element)
    {
        // With no such element the result is an empty map, whose value() gives an empty string, so
        // a missing section shows up as a failed comparison and not as a crash.
        const QList<Attributes> all = stored(element);
        return all.isEmpty() ? Attributes() : all.first();
    }

    // The main window's quick-calculation buttons, handed to the dialog.
    void giveCalcButtons(TForm1 &form)
    {
        for (size_t i = 0; i < 3; ++i) {
            // The main window is the parent and deletes the buttons; the dialog and calc hold
            // plain pointers, good only while that window lives. The starting captions РАСЧЕТ1 to
            // РАСЧЕТ3 match no expected text, so a button that was not renamed is noticed.
            calc[i] = new QPushButton(QStringLiteral("РАСЧЕТ%1").arg(i + 1), &form);
            PropFrm->CalcButtons[i] = calc[i];
        }
    }
    // Needs giveCalcButtons() first, since calc starts as null pointers, and has to be called
    // while the main window is alive.
    QStringList captions() const { return {calc[0]->text(), calc[1]->text(), calc[2]->text()}; }

    std::array<QPushButton *, 3> calc{};
};

// Each fill reads the file after the one before: a missing attribute keeps what that left.
TEST_F(SettingsDialogTest, TheGeneralPageTakesTheUserSectionAndKeepsWhatIsMissingOrUnknown)
{
    // One fill: the attributes of "usrs" and what the page shows after it.
    struct Case {
        const char *usrs;
        int tone;
        bool blackWhite;
        const char *currency; // the chosen id, also what the fill's apply stores
    };
    // The order of the rows matters. A tone outside the list or not a number gives 1 (7, x and
    // -1), while a missing one keeps the 2 of the third row. Only a capital "Y" ticks the box: "y"
    // and an empty value clear it. An unknown or empty currency keeps the last good one, USD for
    // XXX and EUR for the empty value.
    const std::vector<Case> cases{
        {R"(GlassTone="0" BlackWhite="Y" Currency="USD")", 0, true, "USD"},
        {R"(GlassTone="7" BlackWhite="y" Currency="XXX")", 1, false, "USD"},
        {R"(GlassTone="2" BlackWhite="Y" Currency="EUR")", 2, true, "EUR"},
        {R"(Currency="")", 2, true, "EUR"},
        {R"(GlassTone="x" BlackWhite="")", 1, false, "EUR"},
        {R"(GlassTone="-1")", 1, false, "EUR"},
    };
    ScriptedUi ui;
    std::vector<std::tuple<int, bool, QString, QString, bool>> seen;
    // Both start at values that show whether the call did its work: true has to become false, and
    // the 7 has to survive a call that finds no rate.
    bool rateForStu = true;
    double rate = 7;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &) {
                      for (const Case &c : cases) {
                          readFrom(QStringLiteral("<usrs %1/>").arg(QString::fromUtf8(c.usrs)));
                          // Taken right after each fill, as the next one overwrites dialog and
                          // file. The stored currency is read from the file again: the second row
                          // wrote XXX there, and finding USD proves that the fill stored its own
                          // result.
                          seen.emplace_back(PropFrm->cxComboBox7->currentIndex(), PropFrm->BlackWhite->isChecked(),
                                            PropFrm->GetCurrencyId(), storedFirst("usrs").value("Currency"),
                                            PropFrm->cxButton4->isEnabled());
                      }
                      QString name;
                      rateForStu = PropFrm->GetCurrencyRate("STU", name, rate);
                  }),
              0);
    // Stops here on a wrong count, since the loop below indexes seen by the number of cases.
    ASSERT_EQ(seen.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].usrs);
        const auto &[tone, blackWhite, currency, storedCurrency, applyEnabled] = seen[i];
        EXPECT_EQ(tone, cases[i].tone);
        EXPECT_EQ(blackWhite, cases[i].blackWhite);
        EXPECT_EQ(currency, cases[i].currency);
        EXPECT_EQ(storedCurrency, cases[i].currency);
        EXPECT_FALSE(applyEnabled) << "every fill ends with an apply";
    }
    EXPECT_FALSE(rateForStu);
    EXPECT_EQ(rate, 7) << "untouched";
    EXPECT_TRUE(ui.messages().isEmpty()) << "no message for the conventional unit";
}

// The same broken picture is met on two ways. A fill from the file only leaves the logo empty,
// while choosing it with the button also gives one message that names the file; the path field
// takes the chosen file in both picks, picture or not.
TEST_F(SettingsDialogTest, TheLogoIsShownWhenItsFileIsAPictureAndThePickerSaysWhenItIsNot)
{
    const QString picture = dir.filePath("logo.png");
    const QString broken = dir.filePath("broken.png");
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(picture));
    QFile bad(broken);
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a picture");
    bad.close();
    // Makes the function that plays the user in the file dialog. The path is captured by value
    // because the function runs later, when the dialog is open. The folder is set first, so that
    // the bare file name is looked up in it.
    const auto pick = [](const QString &file) {
        return [file](QObject *form) {
            auto *dialog = qobject_cast<QFileDialog *>(form);
            ASSERT_TRUE(dialog);
            dialog->setDirectory(QFileInfo(file).absolutePath());
            dialog->selectFile(QFileInfo(file).fileName());
        };
    };
    ScriptedUi ui;
    std::vector<bool> shown;
    QStringList paths;
    bool applyAfterPick = false;
    int messagesOfFill = -1;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &) {
                      // The good picture comes first, so the broken and the missing file must each
                      // clear or leave empty a logo that has been shown before.
                      for (const QString &file : {picture, broken, dir.filePath("missing.png")}) {
                          readFrom(QStringLiteral(R"(<usrs LogoPath="%1"/>)").arg(file));
                          shown.push_back(!PropFrm->imLogo->pixmap().isNull());
                      }
                      messagesOfFill = ui.messages().size();
                      // The answer is queued before the click, because the click does not return
                      // until the dialog it opens has been answered.
                      ui.answerModal(vh::ui::mrOk, pick(picture));
                      PropFrm->btLogo->click();
                      paths << PropFrm->LogoPath->text();
                      shown.push_back(!PropFrm->imLogo->pixmap().isNull());
                      applyAfterPick = PropFrm->cxButton4->isEnabled();
                      // Two answers in the order they are used up: the file dialog, then the
                      // message about the unreadable picture.
                      ui.answerModal(vh::ui::mrOk, pick(broken)).answer(vh::ui::IdOk);
                      PropFrm->btLogo->click();
                      paths << PropFrm->LogoPath->text();
                      shown.push_back(!PropFrm->imLogo->pixmap().isNull());
                  }),
              0);
    EXPECT_EQ(shown, std::vector<bool>({true, false, false, true, false}));
    EXPECT_EQ(messagesOfFill, 0) << "a fill says nothing of a broken picture";
    EXPECT_EQ(paths, QStringList({picture, broken}));
    EXPECT_TRUE(applyAfterPick);
    // Exactly one message for the whole case, and it comes from the second pick; the count is
    // asserted before the first entry is read.
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages()[0].text.contains(broken));
}

// Each of the three customer places drives a label in the dialog and a button of the main window.
// A place without a usable customer has an empty label, "не настроен" on its button and 0 in the
// file.
TEST_F(SettingsDialogTest, DefaultCustomersNameTheirLabelsAndTheQuickCalculationButtons)
{
    ScriptedUi ui;
    QStringList labels, buttons;
    Attributes usrs;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      // The buttons have to be there before the first fill, as it is the fill that
                      // writes the customers' names on them.
                      giveCalcButtons(form);
                      // 22 has no company of its own, so it is no enabled customer.
                      readFrom(R"(<usrs Dil1="21" Dil2="0" Dil3="22"/>)");
                      for (QLabel *label : PropFrm->lbDil)
                          labels << label->text();
                      buttons = captions();
                      // An empty value clears the first place. "1x" is read as customer 1 and
                      // stored back as plain 1. The third attribute is missing, so that place
                      // keeps the empty state the rejected 22 left.
                      readFrom(R"(<usrs Dil1="" Dil2="1x"/>)");
                      for (QLabel *label : PropFrm->lbDil)
                          labels << label->text();
                      buttons << captions();
                      usrs = storedFirst("usrs");
                  }),
              0);
    // Three labels of the first fill, then three of the second; the buttons below are listed the
    // same way.
    EXPECT_EQ(labels, QStringList({"Розница «Клён»", "", "", "", "ООО «Окна-Сервис»", ""}));
    EXPECT_EQ(buttons, QStringList({"Розница «Клён»", "не настроен", "не настроен", "не настроен", "ООО «Окна-Сервис»",
                                    "не настроен"}));
    EXPECT_EQ(usrs.value("Dil1"), "0");
    EXPECT_EQ(usrs.value("Dil2"), "1");
    EXPECT_EQ(usrs.value("Dil3"), "0");
}

// The menu command refills the dialog from the file each time it opens it.
TEST_F(SettingsDialogTest, TheMenuCommandShowsStoredValuesOkStoresAndCancelDiscards)
{
    ScriptedUi ui;
    // Each flag starts as the opposite of what is expected, so a dialog function that never ran
    // fails the case.
    bool applyAfterPhone = true, applyAfterFirm = false, applyAfterCustomer = false;
    QString phoneStored, firmShown, phoneShown, buttonAfterPick, buttonReopened, labelReopened;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      giveCalcButtons(form);
                      QAction *command = form.Action(QStringLiteral("N70"));
                      ASSERT_TRUE(command->isEnabled());
                      // The function works on the dialog while it is open, and the dialog then
                      // closes with the given result. Here it applies the firm, then changes the
                      // telephone and presses cxButton2.
                      ui.answerModal(vh::ui::mrOk, [&](QObject *dialog) {
                          auto *settings = qobject_cast<TPropFrm *>(dialog);
                          ASSERT_EQ(settings, PropFrm);
                          settings->Firm->setText(QStringLiteral("Окна Плюс"));
                          // The apply stores the firm and disables its button again; only so does
                          // the next reading show what the telephone edit does by itself.
                          settings->cxButton4->click();
                          settings->Phone->setText(QStringLiteral("555-01-02"));
                          applyAfterPhone = settings->cxButton4->isEnabled();
                          // Stores the telephone although the apply button is disabled, so storing
                          // here does not depend on that button. The file is read while the dialog
                          // function is still running.
                          settings->cxButton2->click();
                          phoneStored = storedFirst("usrs").value("Phone");
                      });
                      command->trigger();
                      // Edits, a default customer, and "Отмена".
                      ui.answerModal(vh::ui::mrCancel, [&](QObject *dialog) {
                          auto *settings = qobject_cast<TPropFrm *>(dialog);
                          settings->Firm->setText(QStringLiteral("Другая"));
                          settings->Phone->setText(QStringLiteral("000"));
                          applyAfterFirm = settings->cxButton4->isEnabled();
                          // Queued from within the open dialog, for the customer window that the
                          // btDil click below opens on top of it.
                          ui.answerModal(vh::ui::mrOk, [](QObject *customers) {
                              qobject_cast<TfmCustCreate *>(customers)->SelectCategory(21);
                          });
                          // The firm edit has enabled the button already. It is switched off by
                          // hand so that the choice of the customer alone has to enable it.
                          settings->cxButton4->setEnabled(false);
                          settings->btDil[1]->click();
                          applyAfterCustomer = settings->cxButton4->isEnabled();
                          // Read before "Отмена" takes effect: the main window's button changes
                          // with the choice. The third opening below shows that the name is gone
                          // again once the dialog has been cancelled and refilled.
                          buttonAfterPick = calc[1]->text();
                      });
                      command->trigger();
                      // This opening changes nothing and only reads. It finds the firm and
                      // telephone of the first opening, not "Другая" and "000" of the cancelled
                      // one.
                      ui.answerModal(vh::ui::mrCancel, [&](QObject *dialog) {
                          auto *settings = qobject_cast<TPropFrm *>(dialog);
                          firmShown = settings->Firm->text();
                          phoneShown = settings->Phone->text();
                          labelReopened = settings->lbDil[1]->text();
                          buttonReopened = calc[1]->text();
                      });
                      command->trigger();
                  }),
              0);
    EXPECT_FALSE(applyAfterPhone) << "the telephone alone enables nothing";
    EXPECT_EQ(phoneStored, "555-01-02");
    EXPECT_TRUE(applyAfterFirm);
    EXPECT_TRUE(applyAfterCustomer);
    EXPECT_EQ(buttonAfterPick, "Розница «Клён»") << "renamed at once";
    EXPECT_EQ(firmShown, "Окна Плюс");
    EXPECT_EQ(phoneShown, "555-01-02");
    EXPECT_EQ(labelReopened, "");
    EXPECT_EQ(buttonReopened, "не настроен");
}

// The stored colour is for system 1 with s="0". It is shown only when the defaults name that
// system and an "sds" equal to that s: without "sds" or with 1 the page shows system 0.
TEST_F(SettingsDialogTest, TheColourAndGlassPagesShowTheStoredDefaultsOfTheNewWindowDefaults)
{
    ScriptedUi ui;
    struct Seen {
        int32_t profSys, color;
        QString state;
    };
    std::vector<Seen> colours;
    int32_t shownPane = 0, shownType = 0;
    QStringList typeStates;
    QList<bool> typeApply;
    QString glassState;
    QList<Attributes> units;
    EXPECT_EQ(
        run(ui,
            [&](TForm1 &) {
                ASSERT_TRUE(PropFrm->PInf && PropFrm->GInf);
                const QString clrs = R"(<clrs><i_p p="1" s="0" c="1" u="3"/></clrs>)";
                // Without "sds" the stored colour of the system is not looked for.
                for (const char *defs :
                     {R"(<defs prof="1"/>)", R"(<defs prof="1" sds="0"/>)", R"(<defs prof="1" sds="1"/>)"}) {
                    // The colour is written again with each set of defaults, because readFrom
                    // replaces the whole file.
                    readFrom(clrs + QString::fromUtf8(defs));
                    colours.push_back(
                        {PropFrm->PInf->GetProfSys(), PropFrm->PInf->GetColor(), PropFrm->lbColorState->text()});
                }
                // Two units of one type: the first is shown, and stored back.
                readFrom(
                    R"(<defs pckTp="2"/><glss>)"
                    R"(<i_g gls1="1" gls2="1" gls3="2" sz1="4" sz2="4" sz3="4" flr1="1" flr2="1" flrSz1="10" flrSz2="10" pckTp="2" prov="1"/>)"
                    R"(<i_g gls1="1" gls2="1" gls3="1" sz1="4" sz2="4" sz3="4" flr1="1" flr2="1" flrSz1="10" flrSz2="10" pckTp="2" prov="1"/>)"
                    R"(</glss>)");
                // The third glass tells the two units apart: gls3 is 2 in the first and 1 in the
                // second, so a 2 here means the first was taken.
                shownType = PropFrm->GInf->PaneType[2];
                shownPane = PropFrm->GInf->PaneSz[0];
                glassState = PropFrm->lbGlassState->text();
                // The user's unit type: a single glass has no stored unit, the two-chamber one has
                // (and takes it).
                for (int layout : {0, 2}) {
                    // The list row is the layout plus 2: layout 0 is row 2, layout 2 is row 4.
                    // Layout 2 has to come last, since the edit and apply below go to the unit of
                    // the type chosen then. Either change of type enables the apply button.
                    PropFrm->GInf->RadioGroup1->setCurrentIndex(layout + 2);
                    typeStates << PropFrm->lbGlassState->text();
                    typeApply << PropFrm->cxButton4->isEnabled();
                }
                // Only the shown unit may change: after the apply the first has sz1 8, while the
                // second of the same type keeps sz1 4 and gls3 1.
                PropFrm->GInf->PaneSz[0] = 8;
                PropFrm->ApplySettings();
                units = stored("i_g");
            }),
        0);
    ASSERT_EQ(colours.size(), 3u);
    EXPECT_EQ(colours[0].profSys, 0);
    EXPECT_EQ(colours[0].state, "Не настраивался");
    EXPECT_EQ(colours[1].profSys, 1);
    EXPECT_EQ(colours[1].color, 1);
    EXPECT_EQ(colours[1].state, "Настроен");
    EXPECT_EQ(colours[2].profSys, 0) << "no stored colour for sides mode 1";
    EXPECT_EQ(shownType, 2);
    EXPECT_EQ(shownPane, 4);
    EXPECT_EQ(glassState, "Настроен");
    ASSERT_EQ(units.size(), 2);
    EXPECT_EQ(units[0].value("sz1"), "8");
    EXPECT_EQ(units[1].value("sz1"), "4");
    EXPECT_EQ(units[1].value("gls3"), "1");
    EXPECT_EQ(typeStates, QStringList({"Не настраивался", "Настроен"}));
    EXPECT_EQ(typeApply, QList<bool>({true, true}));
}

// With neither a user file nor a shipped one, the fill has only its built-in values, and its
// closing apply writes them to a new user file. That file gets one glass unit, the accessories and
// the wood colours, but no "i_p" element.
TEST_F(SettingsDialogTest, TheFirstStartStoresTheBuiltInUnitButNoColour)
{
    ScriptedUi ui;
    QList<Attributes> units, colours;
    Attributes nets, drips;
    QStringList woodModes;
    bool woodApply = false;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &) {
                      // Both files are removed once the designer is running, and ReadSettings is
                      // then called by hand. Were the shipped file left, the fill could take its
                      // values from there.
                      QFile::remove(userFile());
                      QFile::remove(installFolder + "/Glazier.ini");
                      PropFrm->ReadSettings();
                      units = stored("i_g");
                      colours = stored("i_p");
                      nets = storedFirst("mnets");
                      drips = storedFirst("otlv");
                      woodModes << storedFirst("wood_defs").value("cl_mode");
                      // A wood colour choice is an edit, stored by the apply.
                      PropFrm->frSelectCol1->rbNone->click();
                      woodApply = PropFrm->cxButton4->isEnabled();
                      PropFrm->ApplySettings();
                      woodModes << storedFirst("wood_defs").value("cl_mode");
                  }),
              0);
    ASSERT_EQ(units.size(), 1);
    // Only the attributes listed here are compared; others in the stored element do not matter.
    const Attributes expected{{"gls1", "1"},    {"gls2", "1"},   {"gls3", "0"}, {"sz1", "4"},
                              {"sz2", "4"},     {"sz3", "0"},    {"flr1", "1"}, {"flr2", "0"},
                              {"flrSz1", "16"}, {"flrSz2", "0"}, {"pckTp", "1"}};
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(units[0].value(it.key()), it.value()) << it.key().toStdString();
    EXPECT_TRUE(colours.isEmpty());
    // The first rows of the lists become the accessory defaults.
    EXPECT_EQ(nets.value("id"), "1");
    EXPECT_EQ(drips.value("descr"), "Отлив 150 мм");
    EXPECT_EQ(drips.value("id"), "1");
    EXPECT_EQ(woodModes, QStringList({"1", "0"})) << "the built-in wood colours, then the choice";
    EXPECT_TRUE(woodApply);
}

// The first login of a user copies the settings shipped beside the program into the user's own
// file: the default glass units stay as shipped, though the new-window defaults name no unit type.
TEST_F(SettingsDialogTest, TheFirstLoginKeepsTheShippedGlassUnits)
{
    const QString shipped = installFolder + "/Glazier.ini";
    // QFile::copy does not overwrite, so a file already at that place has to go first.
    QFile::remove(shipped);
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("ORV_STAGE_DIR") + "/Glazier.ini", shipped));
    ScriptedUi ui;
    QList<Attributes> units;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &) {
                      // Read without any fill by the case itself: what is in the file now was put
                      // there by the start and login alone.
                      units = stored("i_g");
                  }),
              0);
    const QList<Attributes> shippedUnits = stored("i_g", shipped);
    // The count is asserted first, because two empty lists would also be equal.
    ASSERT_EQ(shippedUnits.size(), 2);
    EXPECT_EQ(units, shippedUnits);
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(SettingsDialogTest, TheWorkshopMuntinAndAccessoryPagesChooseTheStoredDefaultsOrKeepTheirPlace)
{
    // The test's own fixture: a second colour of the drip cap; a second muntin profile of system 1
    // and a system 2.
    prepare({"INSERT INTO PROFILE (ID, GABAR, ART, DESCR, COLOR_ID, UNITS, PURP, UN_USE) "
             "VALUES (5001, 150, '301.151', 'Отлив 150 мм', 2, 1000, 'OTLV', 0)",
             "INSERT INTO SH_SYSTEM (ID, DESCR) VALUES (2, 'Шпросс 8 мм')",
             "INSERT INTO PROFILE (ID, GABAR, ART, DESCR, COLOR_ID, W1, UNITS, PURP, UN_USE) "
             "VALUES (5003, 8, '401.008', 'Шпросс 8 мм', 1, 2, 1000, 'SHPR', 0)",
             "INSERT INTO PROFILE (ID, GABAR, ART, DESCR, COLOR_ID, W1, UNITS, PURP, UN_USE) "
             "VALUES (5004, 26, '401.026', 'Шпросс 26 мм', 1, 1, 1000, 'SHPR', 0)"});
    // One fill: the attributes of "defs", the three lists as shown after it, and the two values
    // its apply leaves in the file.
    struct Case {
        const char *defs;
        const char *workshop, *system, *profile; // shown
        const char *storedWorkshop, *storedProfile;
    };
    // Each fill follows the one before: an unknown workshop keeps the previous choice.
    const std::vector<Case> cases{
        {R"(DopWShop="-1")", "Спрашивать пользователя", "Шпросс 18 мм", "Шпросс 18 мм (Белый)", "-1", "11"},
        {R"(DopWShop="0" shpross_profile="5004")", "Без цеха", "Шпросс 18 мм", "Шпросс 26 мм (Белый)", "0", "5004"},
        {R"(DopWShop="1" shpross_profile="5003")", "Цех ПВХ", "Шпросс 8 мм", "Шпросс 8 мм (Белый)", "1", "5003"},
        {R"(DopWShop="99" shpross_profile="999")", "Цех ПВХ", "", "", "1", "0"},
    };
    ScriptedUi ui;
    QList<QStringList> seen;
    QString dripLabel, dripDescr, goodLabel, appliedLabel;
    int dripColourRow = 0, goodRow = 0;
    Attributes otlv;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &) {
                      for (const Case &c : cases) {
                          // The muntin system follows the profile's W1: 5004 has 1 and stays in
                          // the 18 mm system, 5003 has 2 and switches to the 8 mm one. With no
                          // profile named, 11 is chosen and stored. An unknown profile, 999, is
                          // not treated like an unknown workshop: both muntin lists go empty and 0
                          // is stored, where workshop 99 leaves 1.
                          readFrom(QStringLiteral("<defs %1/>").arg(QString::fromUtf8(c.defs)));
                          const Attributes defs = storedFirst("defs");
                          seen << QStringList{PropFrm->cbWShop->currentText(), PropFrm->cbShSys->currentText(),
                                              PropFrm->cbShpros->currentText(), defs.value("DopWShop"),
                                              defs.value("shpross_profile")};
                      }
                      // The description names the drip cap and the id its colour: 2 is the colour
                      // of profile 5001 added above, found in the second row of the colours.
                      readFrom(R"(<otlv id="2" descr="Отлив 150 мм"/>)");
                      goodLabel = PropFrm->lbAccessory[1]->text();
                      goodRow = FurDM->OtlivColors.recNo();
                      // A colour the drip cap does not have: the drip cap, its first colour. The
                      // fill's own apply then stores that colour and names it.
                      readFrom(R"(<otlv id="99" descr="Отлив 150 мм"/>)");
                      appliedLabel = PropFrm->lbAccessory[1]->text();
                      otlv = storedFirst("otlv");
                      // The fill step alone, as the additional-items window runs it.
                      PropFrm->Settings.SetAccessoryDefault("otlv", 99, nullptr);
                      // Moves the colour list off its first row, so that finding row 1 afterwards
                      // proves ShowAccessoryDefaults went back to it. No apply follows this step,
                      // so the label stays "не определено" where the full fill above named the
                      // first colour.
                      FurDM->OtlivColors.setRecNo(2);
                      PropFrm->ShowAccessoryDefaults();
                      dripLabel = PropFrm->lbAccessory[1]->text();
                      dripDescr = FurDM->Otliv.fieldByName("DESCR").asString();
                      dripColourRow = FurDM->OtlivColors.recNo();
                  }),
              0);
    ASSERT_EQ(seen.size(), qsizetype(cases.size()));
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case &c = cases[i];
        EXPECT_EQ(seen[qsizetype(i)], QStringList({QString::fromUtf8(c.workshop), QString::fromUtf8(c.system),
                                                   QString::fromUtf8(c.profile), c.storedWorkshop, c.storedProfile}))
            << c.defs;
    }
    EXPECT_EQ(goodLabel, "Отлив 150 мм(Золотой дуб/белый)");
    EXPECT_EQ(goodRow, 2);
    EXPECT_EQ(appliedLabel, "Отлив 150 мм(Белый)");
    EXPECT_EQ(dripLabel, "не определено");
    EXPECT_EQ(dripDescr, "Отлив 150 мм");
    EXPECT_EQ(dripColourRow, 1);
    EXPECT_EQ(otlv.value("descr"), "Отлив 150 мм");
    EXPECT_EQ(otlv.value("id"), "1") << "the next apply stores the first colour";
}

// The menu's own shortcuts stay until the user changes them: on a fresh installation "Открыть"
// of "Заказ" answers F3 after the first fill, after the apply has saved the settings, after the
// dialog is opened again and at the next start. A stored command that holds the key already, or
// a shortcut the user removed, wins over the built-in one.
TEST_F(SettingsDialogTest, TheMenuKeepsItsOwnShortcutsUntilTheUserChangesThem)
{
    // The expected shortcuts of N10, "Открыть" of "Заказ", and N9, "Создать" of "Позиция", for
    // three contents of the shared file. An entry with an empty "sc" is a removed shortcut and
    // differs from no entry at all, which leaves the built-in F3.
    const struct {
        const char *name;
        const char *hkeys; // inside the shared file
        QString orderOpen, positionCreate;
    } cases[] = {
        {"fresh installation", "", "F3", ""},
        {"F3 held by another command",
         "<hkeys><Позиция fn=\"Позиция\"><Создать fn=\"Создать\" sc=\"F3\"/></Позиция></hkeys>", "", "F3"},
        {"removed by the user", "<hkeys><Заказ fn=\"Заказ\"><Открыть fn=\"Открыть\" sc=\"\"/></Заказ></hkeys>", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The starts of the case before leave a user file, and the shared file is copied only at a
        // user's first login. Without the removal the hot keys written below would not be taken
        // up.
        QFile::remove(dir.filePath(QStringLiteral("config/Orvell/Glazier_MANAGER.ini")));
        writeInstallFile("Glazier.ini",
                         QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?><prop>"
                                    "<clrs><i_p p=\"1\" s=\"0\" c=\"1\" u=\"0\"/></clrs>"
                                    "<glss><i_g pckTp=\"1\" prov=\"-1\"/></glss>"
                                    "<usrs Firm=\"\"/><mnets id=\"1\"/><otlv id=\"1\"/><pod id=\"1\"/>") +
                             c.hkeys + "</prop>");
        QStringList orderOpen, positionCreate;
        // The question mark stands for a command that is not stored. An empty string cannot, as it
        // is the expected value of a stored command without a shortcut.
        QString storedOrderOpen = QStringLiteral("?");
        // Adds one reading to both lists. It has the signature run() expects, so the second start
        // can take it as its whole task.
        const auto keys = [&](TForm1 &form) {
            orderOpen << form.Action(QStringLiteral("N10"))->shortcut().toString();
            positionCreate << form.Action(QStringLiteral("N9"))->shortcut().toString();
        };
        ScriptedUi ui;
        EXPECT_EQ(run(ui,
                      [&](TForm1 &form) {
                          keys(form);
                          PropFrm->ApplySettings();
                          keys(form);
                          // Cancelled at once: opening the dialog refills it from the file, and
                          // that refill is what the third reading is about.
                          ui.answerModal(vh::ui::mrCancel);
                          form.Action(QStringLiteral("N70"))->trigger();
                          keys(form);
                          storedOrderOpen =
                              PropFrm->Settings.FindHotKeyCommand(QStringLiteral("Заказ"), QStringLiteral("Открыть"))
                                  .value_or(QStringLiteral("?"));
                      }),
                  0);
        ScriptedUi next;
        // A second start on the files the first one left, with a script of its own; it gives the
        // fourth reading.
        EXPECT_EQ(run(next, keys), 0);
        // All four readings have to agree: after the start, the apply, the reopened dialog and the
        // next start. On the fresh installation F3 is also found stored, so the apply writes the
        // built-in shortcut out.
        EXPECT_EQ(orderOpen, QStringList(4, c.orderOpen));
        EXPECT_EQ(positionCreate, QStringList(4, c.positionCreate));
        EXPECT_EQ(storedOrderOpen, c.orderOpen);
        EXPECT_TRUE(ui.messages().isEmpty());
    }
}

} // namespace
