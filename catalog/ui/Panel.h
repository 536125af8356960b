#pragma once
#include <QFrame>
#include <functional>

// The main window's panel with one more event: OnPaint runs after the panel has painted itself, so
// its owner can draw over it (the SQL editor window does).
class TPanel : public QFrame {
    Q_OBJECT
public:
    explicit TPanel(QWidget *parent = nullptr) : QFrame(parent) {}

    std::function<void(TPanel *Sender)> OnPaint;

protected:
    void paintEvent(QPaintEvent *event) override;
};
