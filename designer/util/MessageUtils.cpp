#include "designer/util/MessageUtils.h"

#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QList>

using namespace vh::ui;

bool SilentMode = false;

namespace {

struct TMsgLogEntry {
    int32_t Answer;
    QString MsgText;
};

// The answers given since the log was started; kept only while it runs.
QList<TMsgLogEntry> MsgLog;
bool MsgLogRunning = false;

int SilentAnswer(int flags)
{
    switch (flags & 0xF) {
    case MbAbortRetryIgnore: return IdIgnore;
    case MbRetryCancel: return IdCancel;
    case MbYesNo: return IdYes;
    case MbYesNoCancel: return IdCancel;
    default: return IdOk;
    }
}

int Ask(const QString &text, int flags)
{
    if (SilentMode)
        return SilentAnswer(flags);
    return messageBox(text, QStringLiteral("Varnholt.Vozovadiduv"), flags);
}

} // namespace

int ShowMsg(const QString &text, int flags, bool bypassLog)
{
    if (bypassLog || !MsgLogRunning)
        return Ask(text, flags);
    for (const TMsgLogEntry &entry : MsgLog)
        if (entry.MsgText == text)
            return entry.Answer;
    const int answer = Ask(text, flags);
    // An empty message is never logged, so it is asked every time.
    if (!text.isEmpty())
        MsgLog.append({answer, text});
    return answer;
}

void ResetMsgLog(bool stop)
{
    MsgLog.clear();
    MsgLogRunning = !stop;
}
