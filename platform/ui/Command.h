#pragma once
#include <QAction>

// A command of a program's menus and tool bars. It is enabled only while something handles it:
// the state its callers want (setWanted) shows once a handler is given (handle), and the command
// is disabled again when the receivers of its handlers are gone. A command whose work has not
// arrived yet is thus never a silent click.
namespace vh::ui {

class Command : public QAction {
    Q_OBJECT
public:
    Command(const QString &text, QObject *parent);

    // Connects slot of receiver to triggered; the handler lasts as long as receiver.
    template <typename Receiver, typename Slot>
    void handle(const Receiver *receiver, Slot slot)
    {
        connect(this, &QAction::triggered, receiver, slot);
        addHandler(receiver);
    }

    void setWanted(bool enabled);
    bool wanted() const { return m_wanted; }
    bool handled() const { return m_handlers > 0; }

private:
    void addHandler(const QObject *receiver);
    void apply();

    bool m_wanted = true;
    int m_handlers = 0;
};

// Switches an entry of a menu or tool bar: a command takes it as the state it wants, any other
// entry (a sub-menu) as its state.
void setEntryEnabled(QAction *entry, bool enabled);

} // namespace vh::ui
