/*
 * Drives the calendar window through its buttons and grid handler and checks the date it shows,
 * writes to the editor and reports. The fixture points the global OVBase at a fresh data module
 * and keeps synchronisation off, so a month normally loads without a server. Tests that need
 * closed days start a local server with one scripted answer before calling Bind. These globals
 * outlive a single test, which is why TearDown resets them.
 */
#include "designer/orders/forms/CalendarFrm.h"

#include "designer/core/SystemParams.h"
#include "designer/data/tests/OVBaseFixture.h"
#include "designer/orders/tests/FakeOrderHost.h"
#include "designer/util/InstallFolder.h"
#include "platform/ui/testing/ScriptedUi.h"
#include "testsupport/LocalHttpServer.h"

#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString Shown(const QDate &date) { return QLocale().toString(date, QLocale::ShortFormat); }

// The calendar over the demo database (FAB_TIME 3), with the reference data module in place and
// synchronisation off unless a test turns it on.
class CalendarFrmTest : public vh::test::OVBaseFixture {
protected:
    // The data module has to be in place before the calendar is made and bound.
    void SetUp() override
    {
        OVBaseFixture::SetUp();
        OVBase = &create();
        SyncMode = 0;
        calendar = std::make_unique<TCalendarFrm>(host);
    }
    void TearDown() override
    {
        // The calendar goes first, while the data module and the database below it still exist.
        calendar.reset();
        OVBase = nullptr;
        SyncMode = 0;
        SyncUrl.clear();
        ConstrPath.clear();
        OVBaseFixture::TearDown();
    }

    // Answers the month request with days closed for a cause; synchronisation on.
    std::unique_ptr<LocalHttpServer> serveClosedDays(const std::string &days)
    {
        ConstrPath = folder.path();
        // QFile::copy does not overwrite, so a second call within one test simply keeps the
        // library copied by the first.
        QFile::copy(WEBLINK_LIBRARY_FILE, folder.filePath("weblink.so"));
        const std::string body = "<Varnholt.Sync><Results>" + days + "</Results></Varnholt.Sync>";
        // Content-Length counts bytes, not letters: "Цех" takes 6 in UTF-8, and body.size()
        // already gives that. The script holds a single answer, enough for one month request.
        auto server = std::make_unique<LocalHttpServer>(LocalHttpServer::Script{
            {"HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body}});
        SyncUrl = QString::fromStdString(server->url());
        SyncMode = 1;
        return server;
    }

    // Clicks the day's cell.
    void click(const QDate &date)
    {
        // Row 0 is skipped in the search. The handler is called directly, without a real mouse
        // event, so the grid's current cell is set by hand first.
        for (int row = 1; row < CalendarMaxRows; ++row)
            for (int column = 0; column < CalendarColumns; ++column)
                if (calendar->Month().Cell(column, row).Date == date) {
                    calendar->Grid->CurrentColumn = column;
                    calendar->Grid->CurrentRow = row;
                    calendar->GridMouseDown(column, row);
                    return;
                }
        // FAIL() leaves only this helper; the calling test runs on, already marked as failed.
        FAIL() << "no cell for " << date.toString().toStdString();
    }

    FakeOrderHost host;
    QTemporaryDir folder;
    std::unique_ptr<TCalendarFrm> calendar;
};

} // namespace

TEST_F(CalendarFrmTest, StartsAtTheEditorsDateOrTheProductionTime)
{
    const QDate start = QDate::currentDate().addDays(3);
    struct Case {
        QString text;
        // Empty and unreadable texts both fall back to today plus the 3 days of FAB_TIME, so on 10
        // March the calendar opens at 13 March. A readable date wins over that.
        QDate selected;
    } cases[] = {{"", start}, {"31.02.x", start}, {Shown(QDate(2026, 3, 5)), QDate(2026, 3, 5)}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QLineEdit editor(c.text);
        EXPECT_TRUE(calendar->Bind(OVBase->Tr1, &editor, {1}));
        EXPECT_EQ(calendar->SelectedDate(), c.selected);
        EXPECT_EQ(calendar->Month().Month, c.selected.month());
        EXPECT_EQ(calendar->size(), QSize(229, 285));
        // Adds up the open flags of all cells. For March 2026 the sum must be 31, so cells outside
        // the month must not count as open.
        int open = 0;
        for (const TCalendarCell &cell : calendar->Month().Cells)
            open += cell.Open;
        EXPECT_EQ(open, c.selected.daysInMonth()) << "without synchronisation every day is open";
        EXPECT_TRUE(calendar->cxMemo1->toPlainText().isEmpty());
        calendar->close();
    }
}

// A pick has to show in three ways: the editor's text, the DatePicked signal and the window
// closing.
TEST_F(CalendarFrmTest, AnOpenDayGoesIntoTheEditor)
{
    QLineEdit editor(Shown(QDate(2026, 3, 5)));
    calendar->Bind(OVBase->Tr1, &editor, {2, 3});
    QDate picked;
    QObject::connect(calendar.get(), &TCalendarFrm::DatePicked, [&picked](const QDate &date) { picked = date; });
    click(QDate(2026, 3, 9));
    EXPECT_EQ(editor.text(), Shown(QDate(2026, 3, 9)));
    EXPECT_EQ(picked, QDate(2026, 3, 9));
    EXPECT_FALSE(calendar->isVisible());
}

TEST_F(CalendarFrmTest, ClosedDaysShowTheirCausesAndNeedRight58)
{
    // Both rounds are the same up to the button, so the differing result can only come from the
    // granted right.
    for (bool granted : {false, true}) {
        SCOPED_TRACE(granted);
        const auto server = serveClosedDays("<Day><N>10</N><Enable>0</Enable><Cause>Цех загружен</Cause></Day>");
        QLineEdit editor(Shown(QDate(2026, 3, 5)));
        calendar->Bind(OVBase->Tr1, &editor, {1});
        // The group passed to Bind must reach the server in percent-encoded form.
        EXPECT_NE(server->receivedRequest().find("%3CGroups%3E%3CGroup%3E1%3C%2FGroup%3E%3C%2FGroups%3E"),
                  std::string::npos);
        // The month is already loaded with its closed day, so switching off here keeps the clicks
        // from asking a server that has no second answer.
        SyncMode = 0;
        click(QDate(2026, 3, 10));
        click(QDate(2026, 3, 10));
        EXPECT_EQ(editor.text(), Shown(QDate(2026, 3, 5))) << "a closed day is not taken by a click";
        EXPECT_EQ(calendar->ClickedDate(), QDate(2026, 3, 10));
        host.GrantRights = granted;
        // Drops the question recorded in the previous round, so the list below must hold exactly
        // one entry.
        host.AskedRights.clear();
        calendar->btSetCloseDay->click();
        EXPECT_EQ(host.AskedRights, QList<int32_t>{58});
        EXPECT_EQ(editor.text(), Shown(granted ? QDate(2026, 3, 10) : QDate(2026, 3, 5)));
        calendar->close();
    }
}

TEST_F(CalendarFrmTest, MonthsStepAcrossTheYear)
{
    QLineEdit editor(Shown(QDate(2025, 1, 15)));
    calendar->Bind(OVBase->Tr1, &editor, {1});
    calendar->bPrevMonth->click();
    EXPECT_EQ(std::pair(calendar->Month().Month, calendar->Month().Year), std::pair(12, 2024));
    editor.setText(Shown(QDate(2025, 12, 15)));
    // Binding the same calendar again makes it read the editor's new text and jump to December,
    // from where the step must also raise the year.
    calendar->Bind(OVBase->Tr1, &editor, {1});
    calendar->bNextMonth->click();
    EXPECT_EQ(std::pair(calendar->Month().Month, calendar->Month().Year), std::pair(1, 2026));
}

TEST_F(CalendarFrmTest, WithoutAnEditorTheCalendarIsModal)
{
    vh::ui::ScriptedUi ui;
    // Queued before Bind, which without an editor does not return until the modal window is
    // answered. Its result then follows that answer: true for OK, false for cancel.
    ui.answerModal(vh::ui::mrOk);
    EXPECT_TRUE(calendar->Bind(OVBase->Tr1, nullptr, {1}));
    EXPECT_EQ(calendar->SelectedDate(), QDate::currentDate().addDays(3));
    ui.answerModal(vh::ui::mrCancel);
    EXPECT_FALSE(calendar->Bind(OVBase->Tr1, nullptr, {1}));
}
