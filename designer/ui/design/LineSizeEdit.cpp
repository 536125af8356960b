#include "designer/ui/design/LineSizeEdit.h"

#include "designer/model/dimension/SizeLine.h"

#include <QFont>
#include <QKeyEvent>
#include <algorithm>

TLineSizeEdit::TLineSizeEdit(QWidget *window, TSizeLine *line)
    : TLineSizeEdit(
          window, TSizeEditHandlers{[line](uint16_t key, Qt::KeyboardModifiers shift) { line->ApplySize(key, shift); },
                                    [line](QChar &key) { line->EditKeyPress(key); }, [line] { line->EditExit(); }})
{}

TLineSizeEdit::TLineSizeEdit(QWidget *window, TSizeEditHandlers handlers)
    : m_window(window), m_handlers(std::move(handlers))
{}

TLineSizeEdit::~TLineSizeEdit()
{
    // Hiding a focused editor leaves it: that exit must not reach a line that is going away.
    m_attached = false;
    // The window may have gone first and taken its child with it.
    if (m_edit) {
        m_edit->hide();
        m_edit->deleteLater();
    }
}

QLineEdit *TLineSizeEdit::Editor()
{
    if (m_edit || !m_window)
        return m_edit;
    m_edit = new QLineEdit(m_text, m_window);
    m_edit->setFrame(false);
    m_edit->hide();
    m_edit->setEnabled(m_enabled);
    if (m_font)
        m_edit->setFont(*m_font);
    m_edit->setGeometry(m_geometry);
    m_edit->installEventFilter(this);
    return m_edit;
}

QString TLineSizeEdit::Text() const { return m_edit ? m_edit->text() : m_text; }

void TLineSizeEdit::SetText(const QString &text)
{
    if (m_edit)
        m_edit->setText(text);
    else
        m_text = text;
}

bool TLineSizeEdit::IsVisible() const { return m_edit && !m_edit->isHidden(); }

void TLineSizeEdit::SetVisible(bool visible)
{
    QLineEdit *edit = visible ? Editor() : m_edit.data();
    if (!edit)
        return;
    edit->setVisible(visible);
    // Above the window's tool panels, which lie over the drawing, so that the typed value shows.
    if (visible)
        edit->raise();
}

bool TLineSizeEdit::IsEnabled() const
{
    if (m_edit)
        return m_edit->isEnabled();
    return m_enabled && (!m_window || m_window->isEnabled());
}

void TLineSizeEdit::SetEnabled(bool enabled)
{
    if (m_edit)
        m_edit->setEnabled(enabled);
    else
        m_enabled = enabled;
}

void TLineSizeEdit::SetFont(const QString &name, int height)
{
    QFont font(name);
    font.setPixelSize(height > 0 ? height : 1);
    if (m_edit)
        m_edit->setFont(font);
    else
        m_font = font;
}

int TLineSizeEdit::Width() const { return m_edit ? m_edit->width() : m_geometry.width(); }

void TLineSizeEdit::SetWidth(int width)
{
    if (m_edit)
        m_edit->resize(width, m_edit->height());
    else
        m_geometry.setWidth(std::max(width, 0));
}

int TLineSizeEdit::Height() const { return m_edit ? m_edit->height() : m_geometry.height(); }

// Inside the window: a line at the drawing's edge would place its editor where nobody sees it.
int TLineSizeEdit::Within(int place, int size, int room) const
{
    return m_window ? std::clamp(place, 0, std::max(room - size, 0)) : place;
}

void TLineSizeEdit::SetLeft(int left)
{
    const int room = m_window ? m_window->width() : 0;
    if (m_edit)
        m_edit->move(Within(left, m_edit->width(), room), m_edit->y());
    else
        m_geometry.moveLeft(Within(left, m_geometry.width(), room));
}

void TLineSizeEdit::SetTop(int top)
{
    const int room = m_window ? m_window->height() : 0;
    if (m_edit)
        m_edit->move(m_edit->x(), Within(top, m_edit->height(), room));
    else
        m_geometry.moveTop(Within(top, m_geometry.height(), room));
}

bool TLineSizeEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_edit || !m_attached)
        return false;
    if (event->type() == QEvent::FocusOut) {
        // An exit that takes the focus back makes another editor leave; that one's exit must not
        // take it back again, or two editors waiting for Enter pass the focus to and fro for ever.
        static bool exiting = false;
        if (m_handlers.Exit && !exiting) {
            exiting = true;
            m_handlers.Exit();
            exiting = false;
        }
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (m_handlers.KeyDown)
        m_handlers.KeyDown(WindowsKeyCode(key->key()), key->modifiers());
    if (key->text().isEmpty() || !m_handlers.KeyPress)
        return false;
    QChar typed = key->text().at(0);
    m_handlers.KeyPress(typed);
    // The line's key filter dropped the character.
    return typed.isNull();
}

uint16_t WindowsKeyCode(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
        return 9;
    default:
        // Digits and letters share their codes with Windows.
        return (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
                   ? static_cast<uint16_t>(qtKey)
                   : 0;
    }
}
