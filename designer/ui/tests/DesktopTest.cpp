#include "designer/ui/FileTypeRegistration.h"
#include "designer/ui/GridTexts.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(FileTypeRegistration, TheSwitchInAnyCaseWritesTheMimeTypeAndTheDesktopEntry)
{
    struct Case {
        QStringList args;
        bool registers;
    } cases[] = {{{"/reg"}, true},   {{"-reg"}, true},    {{"/REG"}, true},  {{"-Reg", "x"}, true},
                 {{"reg"}, false},   {{"/regx"}, false},  {{}, false},       {{"x", "/reg"}, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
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
            EXPECT_TRUE(text.contains("Exec=\"/opt/with \\\"quote\\\"/designer\" %f\n")) << text.toStdString();
            EXPECT_TRUE(text.contains(QString("MimeType=") + OfferMimeType + ";"));
        }
        qunsetenv("XDG_DATA_HOME");
    }
}

TEST(FileTypeRegistration, AnUnwritableDataFolderIsIgnored)
{
    qputenv("XDG_DATA_HOME", "/proc/no-such-folder");
    EXPECT_NO_THROW(RegisterOfferFileType("/opt/designer", "Vozovadiduv"));
    qunsetenv("XDG_DATA_HOME");
}

TEST(GridTexts, StandardCaptionsBecomeRussian)
{
    ASSERT_TRUE(SetGridTexts());
    EXPECT_TRUE(SetGridTexts());
    QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Yes);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), "Отмена");
    EXPECT_EQ(box.button(QDialogButtonBox::Yes)->text().remove('&'), "Да");
}
