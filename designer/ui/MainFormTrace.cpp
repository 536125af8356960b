// The order trace, its consistency test and the order-state log of a user.
#include "designer/core/LocalSettings.h"
#include "designer/data/UserDM.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/ui/ListFrm.h"
#include "designer/ui/MainForm.h"
#include "designer/ui/StartFrm.h"
#include "designer/util/FileVersion.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/util/InstallFolder.h"
#include "platform/text/Encoding.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QTime>
#include <algorithm>

namespace {

// Shared by both directions of the time format: AddLogItem divides by it to store a fraction of a
// day, TraceTimeText multiplies by it to get milliseconds back.
constexpr double MsecsPerDay = 86400000.0;

// "9:5:7:30": hours, minutes, seconds and milliseconds without leading zeros.
QString TraceTimeText(double time)
{
    // Subtracting the floor drops whole days, and rounding absorbs the error of the stored
    // division, which truncation could turn into one millisecond less. A time of 0.5 gives
    // 43200000 ms and the text "12:0:0:0".
    const qint64 ms = qRound64(std::abs(time - std::floor(time)) * MsecsPerDay);
    return QStringLiteral("%1:%2:%3:%4").arg(ms / 3600000).arg(ms / 60000 % 60).arg(ms / 1000 % 60).arg(ms % 1000);
}

// Compares neighbours only, so the lines must already be sorted by ElemId. The text is looked for
// in the later line of a pair, not in the earlier one. An empty list or a single line gives false,
// as the loop starts at 1.
bool HasNaklPair(const std::vector<TWorkLine> &lines)
{
    for (size_t i = 1; i < lines.size(); ++i)
        if (lines[i].ElemId == lines[i - 1].ElemId && lines[i].Purpose.contains(QLatin1String("NAKL")))
            return true;
    return false;
}

// A sash is suspect when its hardware, reinforcement or bead lines are empty, or when two hardware
// lines of one element include a repeated "NAKL" line. The parameter is not const because the
// hardware lines are sorted in place, and that order stays with the sash after the test.
bool IsSuspectSash(TMainFrame &sash)
{
    if (sash.FurLines.empty() || sash.Materials[TMainFrame::ReinforcementSlot].empty() ||
        sash.Materials[TMainFrame::BeadSlot].empty())
        return true;
    // The stable sort keeps lines of equal ElemId in their former order. That order decides which
    // of them is the later one, whose Purpose HasNaklPair reads.
    std::stable_sort(sash.FurLines.begin(), sash.FurLines.end(),
                     [](const TWorkLine &a, const TWorkLine &b) { return a.ElemId < b.ElemId; });
    return HasNaklPair(sash.FurLines);
}

// The construction of a window whose block holds exactly one; none otherwise.
TMainFrame *SingleFrame(const TForm2 *window)
{
    const QList<TMainFrame *> frames = window->BlockFrames();
    return frames.size() == 1 ? frames.first() : nullptr;
}

// The line counts of a construction's material slots: reinforcement, beads, stop gaskets, other
// profiles, additional items, then the one named last (drainage caps of a frame, hardware of a
// sash).
QString MaterialCounts(const TMainFrame &frame, const QString &lastName, size_t last)
{
    const auto count = [&](TMainFrame::TMaterialSlot slot) { return frame.Materials[slot].size(); };
    return QStringLiteral("железо_соед=%1 штп_рез=%2 упор_рез=%3 othr=%4 dop=%5 %6=%7\n")
        .arg(count(TMainFrame::ReinforcementSlot))
        .arg(count(TMainFrame::BeadSlot))
        .arg(count(TMainFrame::GasketSlot))
        .arg(count(TMainFrame::ExtraProfileSlot))
        .arg(count(TMainFrame::OtherSlot))
        .arg(lastName)
        .arg(last);
}

} // namespace

// Adds one entry to the trace in memory; nothing reaches the disk until WriteOrderStateLog runs.
// Without a frame the entry keeps the defaults of TOrderLogItem, position 0 and sash 100.
void TForm1::AddLogItem(const QString &text, TMainFrame *frame, int32_t value)
{
    TOrderLogItem item;
    item.Text = text;
    item.Time = QTime::currentTime().msecsSinceStartOfDay() / MsecsPerDay;
    item.Value = value;
    item.Order = State.OrderId;
    if (frame) {
        TMainFrame *root = GetRootFrame(frame);
        // A construction shown in no window has no position: 0, as without one.
        if (const auto *window = dynamic_cast<const TForm2 *>(root->GetActiveForm()))
            item.Position = window->GetPositionNumber();
        // Only a frame below the root gets a sash index. indexOf looks at the root's own sashes
        // and gives -1 for a frame that is not directly among them.
        if (root != frame)
            item.Sash = int32_t(root->Sashes.indexOf(frame));
    }
    // Follows the latest entry, so an entry without a construction sets the current position back
    // to 0.
    State.CurrentPosition = item.Position;
    State.OrderLog.append(item);
}

// Stops at the first suspect sash, so sashes after it are neither tested nor sorted. Windows whose
// block holds no construction or several are passed over.
bool TForm1::HasSuspectSash()
{
    for (TForm2 *window = ListFrm->First(); window; window = ListFrm->Next()) {
        TMainFrame *frame = SingleFrame(window);
        if (!frame)
            continue;
        for (TMainFrame *sash : frame->Sashes)
            if (IsSuspectSash(*sash))
                return true;
    }
    return false;
}

// Writes a block only for an open order with at least one suspect sash; otherwise no file or
// folder is touched. The trace is not emptied here, so a second call for the same order appends
// its entries again.
void TForm1::WriteOrderStateLog()
{
    if (State.OrderId < 0 || !HasSuspectSash())
        return;
    // One folder per login, with the login made fit for a path first. When the folder is unknown
    // or cannot be made, the method ends without a message.
    const std::optional<QString> folder =
        InstallPath(QStringLiteral("Logs/VHConctructor/") + SafeFilePart(CurrentLogin));
    if (!folder || !QDir().mkpath(*folder))
        return;
    // The file is named by the order id alone and opened for appending, so later blocks follow the
    // earlier ones.
    QFile file(*folder + QLatin1Char('/') + QString::number(State.OrderId) + QStringLiteral(".txt"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;

    QString block = QString(63, QLatin1Char('=')) + QLatin1Char('\n');
    for (const TOrderLogItem &item : std::as_const(State.OrderLog))
        block += QStringLiteral("%1\tпоз=%2\twin=%3\tord=%4\tstv=%5\t%6\n")
                     .arg(TraceTimeText(item.Time))
                     .arg(item.Position)
                     .arg(item.Value)
                     .arg(item.Order)
                     .arg(item.Sash)
                     .arg(item.Text);
    block += QStringLiteral("==============Состояние позиций заказа===========================\n");
    block += GetFileVersionText() + QLatin1Char('\n');
    block += QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat) + QLatin1Char('\n');
    // Describes the windows with a single construction, not just the one that triggered the log.
    // The test above has finished its own walk, and First() starts a new one here.
    for (TForm2 *window = ListFrm->First(); window; window = ListFrm->Next()) {
        TMainFrame *frame = SingleFrame(window);
        if (!frame)
            continue;
        block += QStringLiteral("\nПозиция № %1\tsave_prm=%2\tcnt_win=%3\n")
                     .arg(window->GetPositionNumber())
                     .arg(window->BlockManager->ChangeFlags)
                     .arg(window->GetCopyCount());
        block += QStringLiteral("Рама \t") +
                 MaterialCounts(*frame, QStringLiteral("колп"), frame->Materials[TMainFrame::DrainageSlot].size());
        // Counted up before use, so sashes are numbered from 1 here, while the "stv" column of the
        // trace holds the index from 0.
        int number = 0;
        for (TMainFrame *sash : frame->Sashes)
            block += QStringLiteral("Створка № %1\t").arg(++number) +
                     MaterialCounts(*sash, QStringLiteral("фурн"), sash->FurLines.size());
    }
    // The text is built completely before one conversion and one write. The result of the write is
    // not looked at.
    file.write(vh::text::toCp1251(block));
}

void TForm1::LogStatus(const QString &message, const QString &)
{
    // The label would not repaint while the caller keeps the event loop busy, so pending events
    // are handled at once. This also delivers queued clicks and timers, so other handlers can run
    // before LogStatus returns.
    Panels[0]->setText(message);
    QApplication::processEvents();
}
