/*
 * Builds a fixed note whose bold label fills it, and centres it on the primary screen.
 */
#include "libs/selfswap/TForm1.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

TForm1::TForm1(QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setFixedSize(306, 44);

    Panel1 = new QLabel(QStringLiteral("Обновление patchfetch..."), this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    QFont font = Panel1->font();
    font.setBold(true);
    font.setPixelSize(16);
    Panel1->setFont(font);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Panel1);

    // For 306 by 44 pixels rect().center() is (152, 21), which is taken off the screen's centre to
    // give the top-left corner.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}
