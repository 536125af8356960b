/*
 * Edits the MESSAGES rows of one linked object through a cached query. Open chooses the object and
 * must come first, since both the query parameters and the defaults of new rows come from the link
 * it stores. Add and SetRemind change the dataset; Save or CancelEdit ends the edit.
 */
#include "designer/orders/office/Reminders.h"

#include "platform/db/Transaction.h"
#include "platform/text/DateDouble.h"

#include <QDate>

TReminders::TReminders(vh::db::Transaction &read, vh::db::Transaction &write)
{
    // Rows are read in one transaction and written in the other through the update object.
    Messages.setDatabase(&read.database());
    Messages.setTransaction(&read);
    Messages.setSql(QStringLiteral("select ID, LINK, LNK_TP, DT_TM, MES, RECV, PROBLEM_ID from MESSAGES\n"
                                   "where LNK_TP = :LNK_TP and LINK = :LINK"));
    Messages.setGeneratorField(QStringLiteral("ID"), QStringLiteral("GEN_MESSAGES_ID"));
    Messages.setCachedUpdates(true);
    // PROBLEM_ID is selected but neither inserted nor updated, so saving a reminder leaves it
    // alone.
    MessagesUpdate.insertSql().setText(QStringLiteral("insert into MESSAGES (ID, LINK, LNK_TP, DT_TM, MES, RECV)\n"
                                                      "values (:ID, :LINK, :LNK_TP, :DT_TM, :MES, :RECV)"));
    MessagesUpdate.modifySql().setText(
        QStringLiteral("update MESSAGES set DT_TM = :DT_TM, LINK = :LINK, LNK_TP = :LNK_TP, MES = :MES, RECV = :RECV\n"
                       "where ID = :OLD_ID"));
    MessagesUpdate.deleteSql().setText(QStringLiteral("delete from MESSAGES where ID = :OLD_ID"));
    MessagesUpdate.refreshSql().setText(
        QStringLiteral("select ID, LINK, LNK_TP, DT_TM, MES, RECV, PROBLEM_ID from MESSAGES where ID = :ID"));
    MessagesUpdate.SetUpdateTransaction(&write);
    Messages.setUpdateObject(&MessagesUpdate);
    // Runs for each appended row and reads the link at that moment. It captures this, so the
    // object must stay at its address.
    Messages.afterInsert = [this](vh::db::DataSet &set) {
        set.fieldByName(QStringLiteral("LNK_TP")).setAsInteger(FLinkType);
        set.fieldByName(QStringLiteral("LINK")).setAsInteger(FLink);
        set.fieldByName(QStringLiteral("DT_TM")).setAsFloat(0);
    };
}

void TReminders::Open(int32_t linkType, int32_t link)
{
    FLinkType = linkType;
    FLink = link;
    if (Messages.active())
        Messages.cancelUpdates();
    Messages.close();
    Messages.setParam(QStringLiteral("LNK_TP"), linkType);
    Messages.setParam(QStringLiteral("LINK"), link);
    Messages.open();
}

void TReminders::Add() { Messages.append(); }

void TReminders::SetRemind(bool remind)
{
    // Nothing to edit in an empty set. A row just appended is in another state than Browse and
    // passes.
    if (Messages.isEmpty() && Messages.state() == vh::db::DataSetState::Browse)
        return;
    Messages.edit();
    // Zero means no date, which HasDate tests for.
    Messages.fieldByName(QStringLiteral("DT_TM"))
        .setAsFloat(remind ? vh::text::dateToDouble(QDate::currentDate()) : 0.0);
}

bool TReminders::HasDate() const
{
    return Messages.active() && Messages.fieldByName(QStringLiteral("DT_TM")).asFloat() != 0;
}

void TReminders::Save()
{
    // Posting first puts the pending edit into the cache; ApplyUpdates then writes it.
    Messages.post();
    MessagesUpdate.ApplyUpdates();
}

void TReminders::CancelEdit() { Messages.cancel(); }
