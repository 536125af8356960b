#pragma once
#include "designer/model/dimension/SizeEdit.h"

#include <QFont>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <cstdint>
#include <functional>
#include <optional>

class QWidget;
class TSizeLine;

// Where an in-place editor's events go while its handlers are attached.
struct TSizeEditHandlers {
    // The key as a Windows key code.
    std::function<void(uint16_t key, Qt::KeyboardModifiers shift)> KeyDown;
    // The typed character; one set to 0 is dropped.
    std::function<void(QChar &key)> KeyPress;
    std::function<void()> Exit;
};

// The in-place editor of a dimension value: a borderless line edit on the design window, hidden
// until the line shows it. While attached, its key-down, key-press and exit events go to the
// dimension line it was made for. Every dimension line has one and few are ever shown, so the
// line edit is made when it is first shown or asked for; until then its state is kept here.
class TLineSizeEdit final : public QObject, public TSizeEdit {
public:
    TLineSizeEdit(QWidget *window, TSizeLine *line);
    TLineSizeEdit(QWidget *window, TSizeEditHandlers handlers);
    ~TLineSizeEdit() override;

    QString Text() const override;
    void SetText(const QString &text) override;
    bool IsVisible() const override;
    void SetVisible(bool visible) override;
    bool IsEnabled() const override;
    void SetEnabled(bool enabled) override;
    void SetFont(const QString &name, int height) override;
    int Width() const override;
    void SetWidth(int width) override;
    int Height() const override;
    void SetLeft(int left) override;
    void SetTop(int top) override;
    void SetHandlersAttached(bool attached) override { m_attached = attached; }

    // Made on first use; none once the window is gone.
    QLineEdit *Editor();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A place along one axis that keeps a size inside the room the window has.
    int Within(int place, int size, int room) const;

    QPointer<QWidget> m_window;
    QPointer<QLineEdit> m_edit; // a child of the window, released with this editor
    TSizeEditHandlers m_handlers;
    bool m_attached = false;
    // The state of an editor not made yet: a hidden child's default place and size.
    QString m_text;
    bool m_enabled = true;
    std::optional<QFont> m_font;
    QRect m_geometry{0, 0, 100, 30};
};

// The Windows key code of a Qt key as the dimension line's key-down handler takes it; 0 for a
// key it has no code for.
uint16_t WindowsKeyCode(int qtKey);
