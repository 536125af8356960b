/*
 * Drives the window TFileCont against a test database, with scripted answers in place of a user. A
 * typical test stores an archive, builds the window with window(), queues the answers in ui and
 * then calls EditFiles, during which the queued lambda acts on the open window. What was saved is
 * read back afterwards in a separate transaction, so those checks see committed data and not the
 * window's own state. The cases run from adding, renaming and dragging to a damaged archive, a
 * failing save and an archive held only in memory.
 */
#include "common/files/FileCont.h"
#include "common/files/FileMime.h"
#include "common/files/ShellVerbs.h"
#include "designer/util/FileUtils.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Numbers.h"
#include "platform/ui/testing/ScriptedUi.h"
#include "testsupport/DbFixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

using vh::ui::IdOk;
using vh::ui::IdYes;
using vh::ui::mrOk;
using vh::zip::Archive;
using vh::zip::NameCodePage;

// The same id is written out as 9001 in the SQL texts below, so the two must change together.
constexpr int PeriodId = 9001;

// Builds the archive bytes in memory with CP866 names, the code page the tests also use to read
// saved archives back.
QByteArray archiveOf(const std::vector<std::pair<QString, QByteArray>> &entries)
{
    Archive archive(NameCodePage::Cp866);
    for (const auto &[name, data] : entries)
        archive.add(name, data);
    return archive.bytes();
}

class FileContTest : public vh::test::DbTest {
protected:
    // The base class goes first because run() needs its database. Both rows are inserted without
    // FILES or HAV_FIL, so a test starts from a record that has no archive yet.
    void SetUp() override
    {
        DbTest::SetUp();
        run("insert into S_COST_HYST (ID, DESCR) values (9001, 'Период')");
        run("insert into ORDERS (ID, NUMBER) values (9002, '9002')");
        ASSERT_TRUE(source.isValid());
    }

    // Executes one statement and commits it, so that other transactions can see the result. The
    // parameter B is bound only for a non-null blob: a default QByteArray() means the statement
    // has no such parameter, while an empty but non-null one would still be bound.
    void run(const QString &sql, const QByteArray &blob = {})
    {
        vh::db::Transaction t(db);
        vh::db::Statement st(t, sql);
        if (!blob.isNull())
            st.setParam(QStringLiteral("B"), blob);
        st.execute();
        t.commit();
    }

    // Gives the first column of the first row, read in a fresh transaction. Without a row the
    // result is an invalid QVariant, whose isNull() is also true, so the checks for null columns
    // depend on the rows inserted by SetUp.
    QVariant stored(const QString &sql)
    {
        vh::db::Transaction t(db);
        vh::db::Statement st(t, sql);
        st.execute();
        const QVariant value = st.fetch() ? st.value(0).toVariant() : QVariant();
        t.commit();
        return value;
    }

    // Writes FILES alone; HAV_FIL keeps its value, and a test that needs the flag sets it itself.
    void storeFiles(const QByteArray &bytes) { run("update S_COST_HYST set FILES = :B where ID = 9001", bytes); }
    QByteArray storedFiles() { return stored("select FILES from S_COST_HYST where ID = 9001").toByteArray(); }

    // A file of the outside world to add.
    QString file(const QString &name, const QByteArray &data)
    {
        const QString path = source.filePath(name);
        EXPECT_TRUE(WriteWholeFile(path, data));
        return path;
    }

    // Builds a new window and destroys the previous one, so a reference from an earlier call must
    // not be used after this. The window gets pointers to two transactions: tr from the base class
    // and write from this fixture.
    TFileCont &window(TFileHolder holder = TFileHolder::PricePeriod)
    {
        form = std::make_unique<TFileCont>(TFileContSetup{holder, &tr, &write, {}});
        return *form;
    }

    static void selectAll(TFileCont &f) { f.ListView1->selectAll(); }
    // Adds the row to the selection instead of replacing it, so calls for "a.txt" and "c.txt"
    // leave both selected. The position in EntryNames() is used as the row in Items, so both must
    // keep the same order.
    static void select(TFileCont &f, const QString &name)
    {
        const int row = static_cast<int>(f.EntryNames().indexOf(name));
        f.ListView1->selectionModel()->select(f.Items->index(row, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // Plays a drop as Qt delivers it, the enter event first and then the drop itself. The events
    // only point to the mime data, so the unique_ptr must outlive both.
    static void drop(TFileCont &f, const QStringList &paths)
    {
        std::unique_ptr<QMimeData> data(FileListMimeData(paths, TFileTransfer::Drag));
        // Straight to the window: outside a drag session the application drops drop events.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        // QWidget narrows event() to protected, while it is public in QObject; the call through
        // the base still reaches the window's override.
        static_cast<QObject &>(f).event(&enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent event(QPointF(10, 10), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        static_cast<QObject &>(f).event(&event);
        EXPECT_TRUE(event.isAccepted());
    }

    // Members are destroyed in reverse order, so form goes before the transaction it points to.
    // Keep write declared above form.
    vh::db::Transaction write{db};
    vh::ui::ScriptedUi ui;
    QTemporaryDir source;
    std::unique_ptr<TFileCont> form;
};

TEST_F(FileContTest, EmptyRecordOpensAnEmptyArchiveAndClosingUnchangedAsksNothing)
{
    TFileCont &f = window();
    // The answer has to be queued before EditFiles, since the lambda runs while that call has the
    // window open.
    ui.answerModal(mrOk, [&](QObject *) {
        EXPECT_TRUE(f.EntryNames().isEmpty());
        EXPECT_EQ(f.windowTitle(), "Файлы");
        EXPECT_FALSE(f.miDelete->isEnabled());
        // Walks all actions of the window: one that is enabled, and neither a separator nor a
        // submenu, must be a Command with a handler, so no menu entry can be clicked without
        // effect.
        for (QAction *entry : f.findChildren<QAction *>()) {
            const auto *command = qobject_cast<vh::ui::Command *>(entry);
            if (entry->isEnabled() && !entry->isSeparator() && !entry->menu()) {
                EXPECT_TRUE(command && command->handled()) << entry->text().toStdString();
            }
        }
    });
    f.EditFiles(PeriodId, QStringList());
    // No message means that the save question was not asked, and the flag still being null shows
    // that closing wrote nothing.
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_TRUE(stored("select HAV_FIL from S_COST_HYST where ID = 9001").isNull());
}

// Both programs keep their entries under CP866 names; the flag says so in the holder's way.
TEST_F(FileContTest, AddedFilesSavedWithYesAreStoredWithTheFlag)
{
    const struct {
        TFileHolder holder;
        int id;
        const char *table;
        const char *flag;
    } cases[] = {{TFileHolder::PricePeriod, 9001, "S_COST_HYST", "1"}, {TFileHolder::Order, 9002, "ORDERS", "Y"}};
    for (const auto &c : cases) {
        const QStringList paths{file("plan.txt", "plan"), file("Смета.txt", "смета")};
        TFileCont &f = window(c.holder);
        // The first answer closes the window, the second says yes to the save question that the
        // added files cause.
        ui.answerModal(mrOk, [&](QObject *) { f.AddFiles(paths); }).answer(IdYes);
        f.EditFiles(c.id, QStringList());
        const QString where = QStringLiteral(" from %1 where ID = %2").arg(c.table).arg(c.id);
        EXPECT_EQ(stored("select HAV_FIL" + where).toString(), c.flag);
        const QByteArray bytes = stored("select FILES" + where).toByteArray();
        // Looks for the encoded name in the raw bytes, which proves the stored encoding without
        // relying on Archive to decode it.
        EXPECT_TRUE(bytes.contains(vh::zip::encodeEntryName("Смета.txt", NameCodePage::Cp866)));
        const Archive back(bytes, NameCodePage::Cp866);
        ASSERT_EQ(back.count(), 2);
        EXPECT_EQ(back.extract("plan.txt"), "plan");
        EXPECT_EQ(back.extract("Смета.txt"), QByteArray("смета"));
        // ui collects messages over both passes of the loop, so last() is the one of the current
        // holder.
        EXPECT_EQ(ui.messages().last().text, "Сохранить изменения?");
        EXPECT_EQ(ui.messages().last().caption, "Выход");
    }
}

TEST_F(FileContTest, DeletingTheLastEntryClearsBothColumns)
{
    storeFiles(archiveOf({{"a.txt", "a"}}));
    // Without a flag set here, the null check at the end would pass even if the save left HAV_FIL
    // alone.
    run("update S_COST_HYST set HAV_FIL = 1 where ID = 9001");
    TFileCont &f = window();
    ui.answerModal(mrOk, [&](QObject *) {
          selectAll(f);
          f.DeleteClick();
          EXPECT_TRUE(f.EntryNames().isEmpty());
      }).answer(IdYes);
    f.EditFiles(PeriodId, QStringList());
    EXPECT_TRUE(stored("select FILES from S_COST_HYST where ID = 9001").isNull());
    EXPECT_TRUE(stored("select HAV_FIL from S_COST_HYST where ID = 9001").isNull());
}

// A dropped or pasted file named like an entry leaves the entry as it was; the others come in.
TEST_F(FileContTest, IncomingFileNamedLikeAnEntryIsSkipped)
{
    const QStringList paths{file("a.txt", "new"), file("b.txt", "b")};
    // Two ways in, dropping and pasting, must treat a taken name alike. Each starts from an
    // archive holding "a.txt" with "old" and brings "a.txt" with "new" and "b.txt", so finding
    // "old" afterwards shows that nothing was replaced.
    const std::function<void(TFileCont &)> ways[] = {
        [&](TFileCont &f) {
            QMimeData text;
            text.setText(paths.join('\n'));
            QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
            static_cast<QObject &>(f).event(&enter);
            EXPECT_FALSE(enter.isAccepted()); // no file list, nothing to take
            drop(f, paths);
        },
        [&](TFileCont &f) {
            // The clipboard takes ownership of the mime data, so it is not held in a unique_ptr as
            // in drop().
            QApplication::clipboard()->setMimeData(FileListMimeData(paths, TFileTransfer::Copy));
            // The state of the paste command is brought up to date with the new clipboard before
            // it is checked.
            f.UpdateCommands();
            EXPECT_TRUE(f.miPaste->isEnabled());
            f.PasteClick();
        },
    };
    for (const auto &bring : ways) {
        storeFiles(archiveOf({{"a.txt", "old"}}));
        // The window reads what is stored now, not the snapshot of the way before.
        tr.commitIfActive();
        TFileCont &f = window();
        ui.answerModal(mrOk, [&](QObject *) {
              bring(f);
              EXPECT_EQ(f.EntryNames(), QStringList({"a.txt", "b.txt"}));
          }).answer(IdYes);
        f.EditFiles(PeriodId, QStringList());
        const Archive back(storedFiles(), NameCodePage::Cp866);
        EXPECT_EQ(back.extract("a.txt"), "old");
        EXPECT_EQ(back.extract("b.txt"), "b");
    }
}

TEST_F(FileContTest, RenameToATakenNameKeepsTheOldCaption)
{
    storeFiles(archiveOf({{"a.txt", "a"}, {"b.txt", "b"}}));
    TFileCont &f = window();
    ui.answerModal(mrOk, [&](QObject *) {
          // Setting the item's text stands for the user's edit in the list. A refused name is put
          // back at once and does not count as a change.
          f.Items->item(0, 0)->setText("b.txt");
          EXPECT_EQ(f.Items->item(0, 0)->text(), "a.txt");
          EXPECT_FALSE(f.Changed());
          // A name with a path in it is refused just like a taken one; the plain, free "c.txt"
          // then goes through.
          f.Items->item(0, 0)->setText("../c.txt");
          EXPECT_EQ(f.Items->item(0, 0)->text(), "a.txt");
          f.Items->item(0, 0)->setText("c.txt");
          EXPECT_TRUE(f.Changed());
      }).answer(IdYes);
    f.EditFiles(PeriodId, QStringList());
    const Archive back(storedFiles(), NameCodePage::Cp866);
    EXPECT_EQ(back.extract("c.txt"), "a");
    EXPECT_FALSE(back.contains("a.txt"));
}

TEST_F(FileContTest, DragStartsFarEnoughWithASelectionAndOffersExtractedFiles)
{
    storeFiles(archiveOf({{"a.txt", "a"}, {"b.txt", "b"}, {"c.txt", "c"}}));
    TFileCont &f = window();
    QStringList offered;
    int drags = 0;
    // Replaces the real drag, which would need a mouse session. The function owns the mime data it
    // gets, so it reads the list first and then deletes it.
    f.RunDrag = [&](QMimeData *data) {
        ++drags;
        offered = FileListFromMime(data);
        delete data;
    };
    // Hands press, move and release straight to the window's event filter. The move carries
    // NoButton as its cause but LeftButton as held, as Qt reports a drag.
    auto press = [&](QPoint at, QPoint to) {
        QWidget *viewport = f.ListView1->viewport();
        QMouseEvent down(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                         Qt::NoModifier);
        QMouseEvent move(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QMouseEvent up(QEvent::MouseButtonRelease, to, viewport->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
        f.eventFilter(viewport, &down);
        f.eventFilter(viewport, &move);
        f.eventFilter(viewport, &up);
    };
    ui.answerModal(mrOk, [&](QObject *) {
        // Far enough, but with nothing selected there is nothing to drag.
        press({300, 300}, {330, 300});
        EXPECT_EQ(drags, 0);
        select(f, "a.txt");
        select(f, "c.txt");
        // A move by (5, 4) has a Manhattan length of 9 and starts nothing, while (11, 0) below has
        // 11 and does; Qt's default drag distance of 10 lies between them.
        press({300, 300}, {305, 304});
        EXPECT_EQ(drags, 0);
        press({300, 300}, {311, 300});
        ASSERT_EQ(drags, 1);
        ASSERT_EQ(offered.size(), 2);
        EXPECT_EQ(QFileInfo(offered[0]).fileName(), "a.txt");
        EXPECT_EQ(QFileInfo(offered[1]).fileName(), "c.txt");
        // Read while the window is still open, because the extracted files are gone once EditFiles
        // returns.
        EXPECT_EQ(ReadWholeFile(offered[1]), QByteArray("c"));
    });
    f.EditFiles(PeriodId, QStringList());
    // The visit's folder went with it.
    EXPECT_FALSE(QFileInfo::exists(offered[0]));
}

TEST_F(FileContTest, OpenAsksAndOkUpdatesTheEntry)
{
    storeFiles(archiveOf({{"a.txt", "before"}}));
    QString opened;
    // Plays the program that edits the file: it notes the path and overwrites the content before
    // returning, so the change is there when the user's OK is answered.
    const TFileOpener previous = SetFileOpener([&](const QString &path) {
        opened = path;
        return WriteWholeFile(path, "after");
    });
    TFileCont &f = window();
    // Three answers in the order they are needed: the window, the OK of the "Редактировать"
    // message and the yes to saving.
    ui.answerModal(mrOk,
                   [&](QObject *) {
                       select(f, "a.txt");
                       f.OpenClick();
                   })
        .answer(IdOk)
        .answer(IdYes);
    f.EditFiles(PeriodId, QStringList());
    // The opener is process-wide and the lambda refers to locals of this test, so the old one must
    // be back before they go.
    SetFileOpener(previous);
    EXPECT_EQ(QFileInfo(opened).fileName(), "a.txt");
    EXPECT_EQ(ui.messages().first().caption, "Редактировать");
    EXPECT_TRUE(ui.messages().first().text.startsWith("Нажмите \"OK\""));
    EXPECT_EQ(Archive(storedFiles(), NameCodePage::Cp866).extract("a.txt"), "after");
}

TEST_F(FileContTest, DamagedBlobIsSaidAndNothingIsWritten)
{
    storeFiles("PK\x03\x04 no archive at all");
    TFileCont &f = window();
    // Only the message gets an answer and no window is scripted, since none may open. The file
    // passed to EditFiles must not be added to the damaged archive either.
    ui.answer(IdOk);
    f.EditFiles(PeriodId, QStringList{file("x.txt", "x")});
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "Архив файлов поврежден.");
    EXPECT_TRUE(ui.forms().isEmpty());
    EXPECT_EQ(storedFiles(), "PK\x03\x04 no archive at all");
}

TEST_F(FileContTest, OnlyTheVisitsOwnFolderIsRemoved)
{
    // Lies in the shared temporary folder beside the visit's own one, so a cleanup that took too
    // much would delete it.
    const QString others = QDir(TempFolder()).filePath("other-program.txt");
    ASSERT_TRUE(WriteWholeFile(others, "keep"));
    storeFiles(archiveOf({{"a.txt", "a"}}));
    TFileCont &f = window();
    QString extracted;
    ui.answerModal(mrOk, [&](QObject *) { extracted = f.ExtractToTemp("a.txt"); });
    f.EditFiles(PeriodId, QStringList());
    EXPECT_TRUE(QFileInfo::exists(others));
    EXPECT_FALSE(QFileInfo::exists(extracted));
    // The folder that held the extracted file must go too, not just the file.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(extracted).path()));
    QFile::remove(others);
}

TEST_F(FileContTest, FailingSaveIsSaidAndKeepsTheStoredArchive)
{
    const QByteArray before = archiveOf({{"a.txt", "a"}});
    storeFiles(before);
    // Comes after storeFiles, which the trigger would otherwise refuse. The exception is committed
    // by its own run() before the trigger names it.
    run("create exception E_NO_FILES 'files are locked'");
    run("create trigger S_COST_HYST_NO_FILES for S_COST_HYST before update as begin "
        "if (new.FILES is distinct from old.FILES) then exception E_NO_FILES; end");
    TFileCont &f = window();
    const QStringList paths{file("b.txt", "b")};
    // The last answer is for the error message that follows the yes to saving, hence two messages
    // in all.
    ui.answerModal(mrOk, [&](QObject *) { f.AddFiles(paths); }).answer(IdYes).answer(IdOk);
    f.EditFiles(PeriodId, QStringList());
    ASSERT_EQ(ui.messages().size(), 2);
    EXPECT_TRUE(ui.messages()[1].text.startsWith("Файлы не сохранены: ")) << ui.messages()[1].text.toStdString();
    EXPECT_EQ(storedFiles(), before);
}

TEST_F(FileContTest, DesignerStreamIsReadAndWrittenWithTheChangingCommandsHidden)
{
    QByteArray stream = archiveOf({{"a.txt", "a"}});
    TFileCont &f = window(TFileHolder::Order);
    const QStringList paths{file("b.txt", "b")};
    ui.answerModal(mrOk, [&](QObject *) {
          EXPECT_EQ(f.windowTitle(), "Прикрепленные файлы");
          // The commands are hidden here, yet the drop below still adds its file, so hiding them
          // does not close that way in.
          for (QAction *hidden : {f.miDelete, f.miAdd, f.miPaste, f.miEdit})
              EXPECT_FALSE(hidden->isVisible()) << hidden->text().toStdString();
          EXPECT_TRUE(f.miOpen->isVisible());
          EXPECT_FALSE(f.miImport->isEnabled());
          drop(f, paths);
      }).answer(IdYes);
    // The archive is read from the byte array and written back into it, so the result is checked
    // there and not in the database.
    f.EditFiles(-1, &stream);
    const Archive back(stream, NameCodePage::Cp866);
    EXPECT_EQ(back.count(), 2);
    EXPECT_EQ(back.extract("b.txt"), "b");

    // The cast selects the stream overload; the number of forms staying at 1 shows that no second
    // window opened.
    f.EditFiles(-1, static_cast<QByteArray *>(nullptr)); // no stream: no window
    EXPECT_EQ(ui.forms().size(), 1);
}

} // namespace
