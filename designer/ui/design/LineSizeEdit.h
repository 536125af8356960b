#pragma once
#include "designer/model/dimension/SizeEdit.h"

#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>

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
// dimension line it was made for.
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

    QLineEdit *Editor() const { return m_edit; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QLineEdit> m_edit; // a child of the window, released with this editor
    TSizeEditHandlers m_handlers;
    bool m_attached = false;
};

// The Windows key code of a Qt key as the dimension line's key-down handler takes it; 0 for a
// key it has no code for.
uint16_t WindowsKeyCode(int qtKey);
