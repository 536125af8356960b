/*
 * Checks four separate pieces of the desktop interface: registering the offer file type, Russian
 * captions on standard buttons, the progress window's click filter and the about box. The
 * registration tests point XDG_DATA_HOME at a folder of their own and unset it afterwards. The
 * others call the code directly or through a scripted modal answer. No state is handed from one
 * test to the next, though the caption texts are set for the whole process.
 */
#include "platform/win/FileTypeRegistration.h"
#include "common/forms/GridTexts.h"
#include "designer/ui/PrgrFrm.h"
#include "designer/ui/StartFrm.h"
#include "designer/util/FileVersion.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(FileTypeRegistration, TheSwitchInAnyCaseWritesTheMimeTypeAndTheDesktopEntry)
{
    // The switch counts only as the first argument, after a slash or a dash and as the whole word:
    // "/regx" and a "/reg" in second place register nothing.
    struct Case {
        QStringList args;
        bool registers;
    } cases[] = {{{"/reg"}, true}, {{"-reg"}, true},   {{"/REG"}, true}, {{"-Reg", "x"}, true},
                 {{"reg"}, false}, {{"/regx"}, false}, {{}, false},      {{"x", "/reg"}, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        // A fresh folder for each case keeps files written by an earlier one from satisfying the
        // exists() checks.
        QTemporaryDir data;
        qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
        if (IsRegistrationSwitch(c.args))
            RegisterOfferFileType("/opt/with \"quote\"/designer", "Vozovadiduv");
        QFile mime(data.filePath("mime/packages/varnholt-ovdesigner.xml"));
        QFile entry(data.filePath("applications/varnholt-ovdesigner.desktop"));
        EXPECT_EQ(mime.exists(), c.registers);
        EXPECT_EQ(entry.exists(), c.registers);
        if (c.registers) {
            ASSERT_TRUE(mime.open(QIODevice::ReadOnly));
            EXPECT_TRUE(mime.readAll().contains("<glob pattern=\"*.vhobp\"/>"));
            ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(entry.readAll());
            // The quotes inside the path must arrive escaped by a backslash within the quoted Exec
            // argument, or the desktop entry would split the path.
            EXPECT_TRUE(text.contains("Exec=\"/opt/with \\\"quote\\\"/designer\" %f\n")) << text.toStdString();
            EXPECT_TRUE(text.contains(QString("MimeType=") + OfferMimeType + ";"));
        }
        qunsetenv("XDG_DATA_HOME");
    }
}

TEST(FileTypeRegistration, AnUnwritableDataFolderIsIgnored)
{
    // Nothing can be created under /proc, so writing fails even for a privileged user.
    qputenv("XDG_DATA_HOME", "/proc/no-such-folder");
    EXPECT_NO_THROW(RegisterOfferFileType("/opt/designer", "Vozovadiduv"));
    qunsetenv("XDG_DATA_HOME");
}

TEST(GridTexts, StandardCaptionsBecomeRussian)
{
    ASSERT_TRUE(SetGridTexts());
    // A repeated call must succeed too.
    EXPECT_TRUE(SetGridTexts());
    QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Yes);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), "Отмена");
    EXPECT_EQ(box.button(QDialogButtonBox::Yes)->text().remove('&'), "Да");
}

TEST(PrgrFrm, SwallowsLeftClicksOnly)
{
    struct Case {
        QEvent::Type type;
        Qt::MouseButton button;
        bool swallowed;
    } cases[] = {{QEvent::MouseButtonPress, Qt::LeftButton, true},
                 {QEvent::MouseButtonRelease, Qt::LeftButton, true},
                 {QEvent::MouseButtonDblClick, Qt::LeftButton, true},
                 {QEvent::MouseButtonPress, Qt::RightButton, false},
                 {QEvent::MouseMove, Qt::NoButton, false}};
    TPrgrFrm progress;
    QWidget target;
    for (const Case &c : cases) {
        // The filter is called directly, so its return value is the whole check: true stops the
        // event before it reaches the target.
        QMouseEvent event(c.type, QPointF(1, 1), QPointF(1, 1), c.button, c.button, Qt::NoModifier);
        EXPECT_EQ(progress.eventFilter(&target, &event), c.swallowed) << c.type;
    }
}

TEST(StartFrm, TheAboutBoxShowsTheVersionAndOnlyItsOkButton)
{
    vh::ui::ScriptedUi ui;
    bool gaugeHidden = false;
    bool okShown = false;
    QString version;
    ui.answerModal(vh::ui::mrOk, [&](QObject *form) {
        auto *about = qobject_cast<TStartFrm *>(form);
        // A failed ASSERT leaves only this lambda; the flags then keep their false defaults and
        // the checks after ShowAboutBox fail as well.
        ASSERT_NE(about, nullptr);
        gaugeHidden = about->prgr->isHidden();
        okShown = !about->sbOK->isHidden();
        version = about->lbVersion->text();
    });
    ShowAboutBox();
    EXPECT_TRUE(gaugeHidden);
    EXPECT_TRUE(okShown);
    EXPECT_EQ(version, "Версия " + GetFileVersionText());
    EXPECT_TRUE(GetFileVersionText().contains(QRegularExpression("^\\d+\\.\\d+\\.\\d+\\.\\d+$")));
    TStartFrm splash;
    // isHidden() is true for a child only when it was hidden explicitly, so this holds although
    // the splash is never shown.
    EXPECT_TRUE(splash.sbOK->isHidden());
}
