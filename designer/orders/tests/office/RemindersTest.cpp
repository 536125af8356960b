/*
 * Checks reminders, which are rows of MESSAGES tied to an object by its type and id. Changes are
 * made through a TReminders object and then read back through a new one, through a reopened one or
 * with plain SQL, which separates what was saved from what was merely edited.
 */
#include "designer/orders/office/Reminders.h"

#include "designer/orders/tests/office/OfficeFixture.h"
#include "platform/text/DateDouble.h"

#include <gtest/gtest.h>

namespace {

class RemindersTest : public vh::test::OfficeFixture {
protected:
    // Adds a reminder with text (and today's date when remind) to the object and saves it.
    void addSaved(int32_t type, int32_t link, const QString &text, bool remind)
    {
        TReminders reminders(base->Tr1, base->TrW);
        reminders.Open(type, link);
        // The order matters: Open chooses the object, Add makes the new row current for the text
        // and SetRemind to act on, and Save comes last because nothing is stored before it.
        reminders.Add();
        reminders.Messages.fieldByName("MES").setAsString(text);
        if (remind)
            reminders.SetRemind(true);
        reminders.Save();
    }
    QStringList texts(int32_t type, int32_t link)
    {
        TReminders reminders(base->Tr1, base->TrW);
        reminders.Open(type, link);
        QStringList result;
        for (; !reminders.Messages.eof(); reminders.Messages.next())
            result << reminders.Messages.fieldByName("MES").asString();
        return result;
    }
};

TEST_F(RemindersTest, OrderAndGlassUnitRemindersOfOneIdStayApart)
{
    // Both reminders use id 7, so only the type, stored as LNK_TP 1 or 3, can keep them apart.
    addSaved(ReminderLink::Order, 7, "Позвонить заказчику", false);
    addSaved(ReminderLink::GlassUnit, 7, "Проверить стекло", true);
    EXPECT_EQ(texts(ReminderLink::Order, 7), QStringList{"Позвонить заказчику"});
    EXPECT_EQ(texts(ReminderLink::GlassUnit, 7), QStringList{"Проверить стекло"});
    EXPECT_TRUE(texts(ReminderLink::Order, 8).isEmpty());
    const double today = vh::text::dateToDouble(QDate::currentDate());
    EXPECT_EQ(rows("select LNK_TP, LINK, MES from MESSAGES order by LNK_TP"),
              QStringList({"1 7 Позвонить заказчику", "3 7 Проверить стекло"}));
    EXPECT_EQ(rows("select DT_TM from MESSAGES order by LNK_TP"), QStringList({"0", QString::number(today)}));
}

// DT_TM 0 stands for no date. Turning the reminder off writes 0 back, so HasDate and the field
// agree at each step, before anything is saved.
TEST_F(RemindersTest, ANewReminderHasNoDateUntilRemindIsOnAndLosesItWhenOff)
{
    TReminders reminders(base->Tr1, base->TrW);
    reminders.Open(ReminderLink::Order, 3);
    reminders.Add();
    EXPECT_FALSE(reminders.HasDate());
    EXPECT_EQ(reminders.Messages.fieldByName("DT_TM").asFloat(), 0.0);
    reminders.SetRemind(true);
    EXPECT_TRUE(reminders.HasDate());
    EXPECT_EQ(reminders.Messages.fieldByName("DT_TM").asFloat(), vh::text::dateToDouble(QDate::currentDate()));
    reminders.SetRemind(false);
    EXPECT_FALSE(reminders.HasDate());
    EXPECT_EQ(reminders.Messages.fieldByName("DT_TM").asFloat(), 0.0);
}

TEST_F(RemindersTest, ChangesNotSavedAreNeitherWrittenNorShownAgain)
{
    addSaved(ReminderLink::Order, 4, "Первое", false);
    TReminders reminders(base->Tr1, base->TrW);
    reminders.Open(ReminderLink::Order, 4);
    reminders.Messages.edit();
    reminders.Messages.fieldByName("MES").setAsString("Изменено");
    // Posting puts the change into the data set only. "Второе" is still being edited when
    // CancelEdit runs, so both stages of an unsaved change are covered.
    reminders.Messages.post();
    reminders.Add();
    reminders.Messages.fieldByName("MES").setAsString("Второе");
    reminders.CancelEdit();
    reminders.Open(ReminderLink::Order, 4);
    EXPECT_EQ(reminders.Messages.recordCount(), 1);
    EXPECT_EQ(reminders.Messages.fieldByName("MES").asString(), "Первое");
    // rows reads in a transaction of its own, so this looks at the table and not at the data set.
    EXPECT_EQ(rows("select MES from MESSAGES"), QStringList{"Первое"});
}

} // namespace
