#include "catalog/hardware/HanDM.h"
#include "catalog/hardware/HandleWindows.h"

#include "designer/data/DataSetSetup.h"
#include "testsupport/CatalogTest.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using vh::db::Value;

// The handle component 9201 without handle data, beside the demo's handle 1 and its profiles.
class HandleTest : public vh::test::CatalogTest {
protected:
    void SetUp() override
    {
        CatalogTest::SetUp();
        prepare({"insert into FUR_COMPONENTS (ID, DESCR, SYST_ID, PURP, ART) values (9201, 'Ручка 9201', 1, 'HNDL', "
                 "'H-9201')"});
        start();
        han = std::make_unique<THanDM>(*dm);
    }

    void TearDown() override
    {
        han.reset();
        CatalogTest::TearDown();
    }

    // The handle's row, made as the main window makes it before it opens the handle windows.
    void addHandle()
    {
        ASSERT_FALSE(han->HasHandle(9201));
        dm->TrW.startIfNotActive();
        han->AddHandle(9201);
        dm->TrW.commit();
        ASSERT_TRUE(han->HasHandle(9201));
        han->OpenHandle(9201);
    }

    static QByteArray encoded(const QImage &image, const char *format)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        return bytes;
    }

    QByteArray stored(const char *column)
    {
        Reopen(han->Handles);
        return han->Handles.fieldByName(QLatin1String(column)).value().asBytes();
    }

    std::unique_ptr<THanDM> han;
};

// A handle's new row carries only its ID (twice); a profile ticked for it, and made its default,
// is what the designer's handle query joins; unticking takes it off again.
TEST_F(HandleTest, ANewHandleFitsTheProfilesTickedForIt)
{
    addHandle();
    EXPECT_EQ(committed("select ID, COMPON_ID, TYP, DBLSIDE from HANDLES where ID = 9201"), QStringList{"9201|9201||"});
    EXPECT_EQ(han->HandProf.recordCount(),
              committed("select count(*) from PROFILE where PURP = 'PROF'").value(0).toInt());
    ASSERT_TRUE(han->HandProf.locate("ID", Value(3)));
    EXPECT_EQ(han->HandProf.fieldByName("COMPAT").asString(), "N");
    han->HandProf.edit();
    han->HandProf.fieldByName("COMPAT").setAsString("Y");
    han->HandProf.fieldByName("DEF").setAsString("Y");
    han->HandProf.post();
    dm->TrW.commitIfActive();
    prepare({"insert into FUR_EDGES (ID, GROUP_ID, ZONE, COMPON_ID, PURP) values (7401, 1, 10, 9201, 'Ручка')"});
    EXPECT_EQ(committed("select HANDLES.ID from FUR_EDGES join HANDLES on HANDLES.COMPON_ID = FUR_EDGES.COMPON_ID "
                        "join HANDLE_PROF on HANDLE_PROF.HANDLE_ID = HANDLES.ID "
                        "where FUR_EDGES.ID = 7401 and FUR_EDGES.PURP like 'Ручк%' and HANDLE_PROF.PROF = 3 and "
                        "HANDLE_PROF.DEF = 1"),
              QStringList{"9201"});

    ASSERT_TRUE(han->HandProf.locate("ID", Value(3)));
    han->HandProf.edit();
    han->HandProf.fieldByName("COMPAT").setAsString("N");
    han->HandProf.post();
    dm->TrW.commitIfActive();
    EXPECT_EQ(committed("select count(*) from HANDLE_PROF where HANDLE_ID = 9201"), QStringList{"0"});

    han->OpenOverlay(9201);
    ASSERT_FALSE(han->NaklColors.isEmpty());
    const QString colour = han->NaklColors.fieldByName("ID").asString();
    han->NaklColors.edit();
    han->NaklColors.fieldByName("COMPAT").setAsString("Y");
    han->NaklColors.post();
    dm->TrW.commitIfActive();
    EXPECT_EQ(committed("select COLOR, COMPAT from NAKLAD_COLORS where NAKLAD = 9201"), QStringList{colour + "|Y"});
}

// The drawing picture must be 32 wide, 96 high and one bit deep; a misfit is refused with its
// message and stores nothing, a fit is stored as a one-bit bitmap.
TEST_F(HandleTest, TheDrawingPictureIsCheckedBeforeItIsStored)
{
    addHandle();
    THandlePict window(*han);
    struct Case {
        QImage image;
        QString message; // empty: stored
    };
    QImage colour(32, 96, QImage::Format_RGB32);
    colour.fill(Qt::red);
    QImage wide(96, 32, QImage::Format_Mono);
    wide.fill(1);
    QImage fit(32, 96, QImage::Format_Mono);
    fit.fill(0);
    fit.setPixel(3, 5, 1);
    const Case cases[] = {{colour, "Требуется черно-белый монохромный рисунок"},
                          {wide, "Требуется размер рисунка 32x96 пикселей"},
                          {fit, ""}};
    for (const Case &c : cases) {
        if (!c.message.isEmpty())
            ui.answer(vh::ui::IdOk);
        const qsizetype shown = ui.messages().size();
        window.LoadImage(c.image);
        if (c.message.isEmpty()) {
            EXPECT_EQ(ui.messages().size(), shown);
            const QImage back = QImage::fromData(stored("ICO"), "BMP");
            EXPECT_EQ(back.size(), QSize(32, 96));
            EXPECT_EQ(back.depth(), 1);
            EXPECT_EQ(QImage::fromData(stored("ICO"), "BMP").pixelIndex(3, 5), back.pixelIndex(0, 0) == 0 ? 1 : 0);
        } else {
            ASSERT_EQ(ui.messages().size(), shown + 1);
            EXPECT_EQ(ui.messages().back().text, c.message);
            EXPECT_TRUE(stored("ICO").isEmpty());
        }
    }
}

// Whatever file is loaded is stored as the handle's picture; bytes that are no picture leave the
// window showing the previous one.
TEST_F(HandleTest, AnyPictureFileIsStoredAndShownWhenReadable)
{
    addHandle();
    THandleFrm window(*han);
    window.ShowPicture();
    QTemporaryDir folder;
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QByteArray jpeg = encoded(image, "JPG");
    const QByteArray junk("no picture at all");
    for (auto [name, bytes] : {std::pair{"a.jpg", jpeg}, std::pair{"b.dat", junk}}) {
        QFile file(folder.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        window.LoadFile(file.fileName());
        EXPECT_EQ(stored("PIC"), bytes) << name;
        EXPECT_TRUE(window.imPicture->HasPicture()) << name;
        EXPECT_EQ(window.imPicture->pixmap().size(), QSize(20, 10)) << name;
    }
    EXPECT_TRUE(ui.messages().isEmpty());
}

} // namespace
