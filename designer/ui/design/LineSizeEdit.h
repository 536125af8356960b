#pragma once
#include "designer/model/SizeEdit.h"

#include <QObject>
#include <QPointer>
#include <QLineEdit>

class QWidget;
class TSizeLine;

// The in-place editor of a dimension value: a borderless line edit on the design window, hidden
// until the line shows it. While attached, its key-down, key-press and exit events go to the
// dimension line it was made for.
class TLineSizeEdit final : public QObject, public TSizeEdit {
public:
    TLineSizeEdit(QWidget *window, TSizeLine *line);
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
    TSizeLine *m_line;
    bool m_attached = false;
};

// The Windows key code of a Qt key as the dimension line's key-down handler takes it; 0 for a
// key it has no code for.
uint16_t WindowsKeyCode(int qtKey);
