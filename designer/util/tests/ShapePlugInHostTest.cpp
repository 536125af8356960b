/*
 * Loads shape plug-in modules into a TGmtPlugin slot with LoadShapePlugIn and runs them with
 * RunShapePlugIn, checking the button picture, the refusal texts and the returned contour. Three
 * tests let a ScriptedUi stand in for the user: answers are queued before the run, and the
 * messages and forms it recorded are read afterwards. One test drives real widgets instead, and
 * one starts a separate process. RunShapePlugIn returns after its dialog has been answered, so
 * answers and timers have to be in place before the call.
 */
#include "designer/util/ShapePlugIn.h"

#include "platform/binary/BinaryIO.h"
#include "platform/ui/Application.h"
#include "platform/ui/WidgetUi.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace vh::ui;

namespace {

const QString NotUsable = "Вы не можете использовать данный шаблон!";

QString stagedPath(const char *file)
{
    return QStringLiteral(SHAPE_PLUGIN_DIR "/%1.gmt").arg(QLatin1String(file));
}

// Finds the edits by object name, so the names here must match those in the plug-in's form. W1 is
// left untouched, which lets a test add a bad value there.
void typeLeftSlope(QObject *form)
{
    for (auto [field, text] : {std::pair{"W", "1000"}, {"W2", "300"}, {"H", "1500"}, {"H1", "400"}})
        form->findChild<QLineEdit *>(field)->setText(text);
}

// The ASSERT checks in here leave just this helper, not the calling test, so callers use it for
// checks that nothing later depends on.
void expectLeftSlopeContour(const std::optional<TShapeContour> &contour)
{
    ASSERT_TRUE(contour);
    EXPECT_EQ(contour->Flags, std::vector<std::int32_t>(5, 0));
    vh::bin::BinaryReader in(contour->Points);
    // The corners follow from typeLeftSlope: the top edge ends at 1000 - 300 = 700, and the slope
    // meets the right side at H1 = 400.
    const double corners[5][2] = {{0, 0}, {700, 0}, {1000, 400}, {1000, 1500}, {0, 1500}};
    // Five corners of two 10-byte Extended values make 5 * 2 * 10 = 100 bytes. Checking the size
    // first keeps the ten reads below within the data.
    ASSERT_EQ(contour->Points.size(), 100);
    for (const auto &corner : corners) {
        EXPECT_NEAR(static_cast<double>(in.extended()), corner[0], 1e-9);
        EXPECT_NEAR(static_cast<double>(in.extended()), corner[1], 1e-9);
    }
}

// sendEvent delivers at once and does not take ownership, so the event can live on the stack.
void press(QWidget *target, int key)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &down);
}

} // namespace

TEST(ShapePlugInHost, EveryStagedPlugInTakesASlotWithItsPicture)
{
    const QStringList files = QDir(SHAPE_PLUGIN_DIR).entryList({"*.gmt"}, QDir::Files);
    // Pins the number of staged modules; without it an empty folder would pass, since the loop
    // would have nothing to check. Adding or removing a plug-in means changing this number.
    EXPECT_EQ(files.size(), 11);
    for (const QString &file : files) {
        TGmtPlugin slot;
        QString reason;
        ASSERT_TRUE(LoadShapePlugIn(QDir(SHAPE_PLUGIN_DIR).filePath(file), slot, reason))
            << file.toStdString() << ": " << reason.toStdString();
        EXPECT_TRUE(slot.Module.isLoaded());
        EXPECT_EQ(slot.FileName, QDir(SHAPE_PLUGIN_DIR).filePath(file));
        // Has to hold before the pixel reads below, which go up to x = 299 and y = 74.
        ASSERT_EQ(slot.Button.size(), QSize(300, 75));
        EXPECT_EQ(slot.Button.pixel(0, 0), qRgb(255, 0, 0));
        // The outline is filled light cyan in the first cell and light pink in the other three.
        for (int cell = 0; cell < 4; ++cell) {
            // The colours are compared exactly, so an antialiased edge pixel does not count as
            // filled.
            const QRgb fill = cell == 0 ? qRgb(80, 255, 255) : qRgb(255, 180, 170);
            int filled = 0;
            for (int y = 0; y < 75; ++y)
                for (int x = cell * 75; x < cell * 75 + 75; ++x)
                    filled += slot.Button.pixel(x, y) == fill;
            // A cell has 75 * 75 = 5625 pixels; more than 500 in the fill colour shows that an
            // outline was really drawn there, without fixing its exact shape.
            EXPECT_GT(filled, 500) << file.toStdString() << " cell " << cell;
        }
    }
}

TEST(ShapePlugInHost, APlugInWithoutAnExportTakesNoSlot)
{
    TGmtPlugin slot;
    QString reason;
    EXPECT_FALSE(LoadShapePlugIn(NO_NUM_PNT_PLUGIN, slot, reason));
    EXPECT_TRUE(reason.contains("_GetNumPnt")) << reason.toStdString();
    // A refused load must leave the slot empty, because the same slot is tried again below.
    EXPECT_TRUE(slot.FileName.isEmpty());
    EXPECT_FALSE(slot.Module.isLoaded());
    // Emptied so that the text checked next can come only from the second attempt.
    reason.clear();
    EXPECT_FALSE(LoadShapePlugIn("/nonexistent/PlugIns/none.gmt", slot, reason));
    EXPECT_FALSE(reason.isEmpty());
}

TEST(ShapePlugInHost, UnusableAndBrokenPlugInsAreRefusedWithTheirMessages)
{
    struct Case {
        const char *path;
        QString message;
    };
    // The three cases are a module lacking one export, a slot with no module at all, and a module
    // that loads but answers with two arcs in a row. The first two share a message; the third
    // names the file.
    const Case cases[] = {
        {NO_NUM_PNT_PLUGIN, NotUsable},
        {"", NotUsable},
        {TWO_ARCS_PLUGIN, "Модуль формы «broken_twoArcs.gmt» вернул неверные данные. Конструкция не создана."},
    };
    for (const Case &c : cases) {
        ScriptedUi ui;
        ui.answer(IdOk);
        // Loaded by hand: the designer's loader would not take the one without _GetNumPnt.
        TGmtPlugin slot;
        slot.FileName = c.path;
        // The empty path skips loading, so RunShapePlugIn meets a slot whose module was never
        // loaded.
        if (*c.path) {
            ASSERT_TRUE(slot.Module.load(c.path));
        }
        EXPECT_FALSE(RunShapePlugIn(slot)) << c.path;
        ASSERT_EQ(ui.messages().size(), 1) << c.path;
        EXPECT_EQ(ui.messages()[0].text, c.message);
        EXPECT_EQ(ui.messages()[0].icon(), Icon::Warning);
    }
}

TEST(ShapePlugInHost, AConfirmedDialogGivesTheCheckedContourAndACancelNone)
{
    TGmtPlugin slot;
    QString reason;
    ASSERT_TRUE(LoadShapePlugIn(stagedPath("leftslope"), slot, reason));
    // The answers are used in the order they are asked for: the first dialog, the message box
    // raised inside it, then the dialog of the second run.
    ScriptedUi ui;
    // A refusal first: the dialog stays open for the corrected sizes.
    ui.answerModal(mrOk, [](QObject *form) {
          typeLeftSlope(form);
          // 1200 exceeds the whole width of 1000, so the first click brings the size message. With
          // W1 cleared, W2 = 300 describes the slope and the second click is accepted.
          form->findChild<QLineEdit *>("W1")->setText("1200");
          form->findChild<QPushButton *>("cxButton1")->click();
          form->findChild<QLineEdit *>("W1")->clear();
          form->findChild<QPushButton *>("cxButton1")->click();
      })
        .answer(IdOk)
        .answerModal(mrCancel);
    expectLeftSlopeContour(RunShapePlugIn(slot));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].caption, "Размеры???");
    EXPECT_EQ(ui.messages()[0].text, "Не правильно установлен горизонтальный размер");
    EXPECT_EQ(ui.forms()[0].formClass, "TGmtFrm");
    EXPECT_EQ(ui.forms()[0].title, "Правосторонняя трапеция");
    // The second run meets the queued mrCancel: it gives no contour, and the message count stays
    // at 1 because cancelling skips the size check's message.
    EXPECT_FALSE(RunShapePlugIn(slot));
    EXPECT_EQ(ui.messages().size(), 1);
}

TEST(ShapePlugInHost, UnderARealModalRunEnterAndEscapeCloseNothing)
{
    TGmtPlugin slot;
    QString reason;
    ASSERT_TRUE(LoadShapePlugIn(stagedPath("leftslope"), slot, reason));
    WidgetUi widgets;
    // The handler is a pointer to a local object, so the previous one is put back right after the
    // run, before any check.
    UiHandler *previous = setUiHandler(&widgets);
    QStringList focusPath;
    bool stillOpen = true;
    // RunShapePlugIn blocks in the dialog's own event loop; a zero timer fires inside that loop,
    // when the dialog is already the active modal widget.
    QTimer::singleShot(0, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        for (int key : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Enter}) {
            // The focus is noted before each key, so the expected H2, H1, H means that Return
            // moved it from H2 to H1 and Escape from H1 to H.
            focusPath << dialog->focusWidget()->objectName();
            press(dialog->focusWidget(), key);
            QApplication::processEvents();
            stillOpen = stillOpen && dialog->isVisible();
        }
        // Sent to the dialog itself this time, since a field could swallow the key before the
        // dialog's own Escape handling saw it.
        press(dialog, Qt::Key_Escape);
        QApplication::processEvents();
        stillOpen = stillOpen && dialog->isVisible();
        typeLeftSlope(dialog);
        dialog->findChild<QPushButton *>("cxButton1")->click();
    });
    // Should the dialog never show, the run still ends.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (QWidget *dialog = QApplication::activeModalWidget())
            dialog->close();
    });
    // Started before the blocking call; after 20 seconds it closes a dialog that is still open,
    // and the checks below then fail instead of the test hanging.
    guard.start(20000);
    const std::optional<TShapeContour> contour = RunShapePlugIn(slot);
    setUiHandler(previous);
    EXPECT_EQ(focusPath, (QStringList{"H2", "H1", "H"}));
    EXPECT_TRUE(stillOpen);
    expectLeftSlopeContour(contour);
}

TEST(ShapePlugInHost, WithoutAnApplicationObjectNoDialogRuns)
{
    // The missing application object needs a process of its own, as this one runs Qt widgets. The
    // probe's exit code 0 means the plug-in refused and left its outputs alone.
    QProcess probe;
    probe.start(SHAPE_NO_APP_PROBE, {stagedPath("leftslope")});
    ASSERT_TRUE(probe.waitForFinished(60000));
    EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
}

TEST(ShapePlugInHost, RefusalsComeInTheShapesBox)
{
    struct Case {
        const char *file;
        std::vector<std::pair<const char *, const char *>> refused;
        std::vector<std::pair<const char *, const char *>> corrected;
        QString text;
        QString caption;
    };
    // Each case is refused once and then corrected in the same dialog, and fields not named in the
    // correction keep their text. For lunette the limit is half the width: with W = 1000, H = 501
    // is refused while H = 500 passes.
    const Case cases[] = {
        {"lunette", {{"H", "501"}, {"W", "1000"}}, {{"H", "500"}},
         "Конструкции с высотой большей радиуса не поддерживаются!", "Конструктор"},
        {"round", {{"R", "-5"}}, {{"R", "5"}}, "Радиус должен быть больше нуля!", "Конструктор"},
        {"honeycomb", {{"W1", "200"}, {"W3", "200"}, {"H", "600"}, {"H1", "300"}}, {{"W2", "200"}, {"W", ""}},
         "Не правильно установлен горизонтальный размер", "Размеры???"},
    };
    // The plain box carries the application's title.
    const QString title = applicationTitle();
    // Set to a known text so that the captions of lunette and round can be compared; honeycomb
    // brings a caption of its own.
    setApplicationTitle("Конструктор");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        TGmtPlugin slot;
        QString reason;
        ASSERT_TRUE(LoadShapePlugIn(stagedPath(c.file), slot, reason));
        ScriptedUi ui;
        ui.answerModal(mrOk, [&c](QObject *form) {
              // The first pass clicks with the refused sizes and raises the message, the second
              // clicks with the corrected ones and closes the dialog.
              for (const auto &sizes : {c.refused, c.corrected}) {
                  for (const auto &[field, text] : sizes)
                      form->findChild<QLineEdit *>(field)->setText(text);
                  form->findChild<QPushButton *>("cxButton1")->click();
              }
          })
            .answer(IdOk);
        EXPECT_TRUE(RunShapePlugIn(slot));
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.messages()[0].text, c.text);
        EXPECT_EQ(ui.messages()[0].caption, c.caption);
        EXPECT_EQ(ui.messages()[0].flags, 0);
    }
    setApplicationTitle(title);
}
