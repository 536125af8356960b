/*
 * Builds the splash window and moves its progress bar while the program starts. The constructor
 * lays out the panel, centres the window and ends with FormCreate, which writes the file version
 * into a label that must already exist. After that the caller drives it through Step.
 */
#include "catalog/ui/StartFrm.h"

#include "designer/util/FileVersion.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

TStartFrm *StartFrm = nullptr;

TStartFrm::TStartFrm(QWidget *parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("StartFrm"));
    setFixedSize(420, 220);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    QPalette red = Panel1->palette();
    red.setColor(QPalette::Window, QColor(201, 0, 0));
    red.setColor(QPalette::WindowText, Qt::white);
    Panel1->setPalette(red);
    // A child widget does not paint its palette's Window colour by itself; without this the red
    // would not show.
    Panel1->setAutoFillBackground(true);
    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(Panel1);

    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(QApplication::windowIcon().pixmap(64, 64));
    lbVer = new QLabel(QStringLiteral("Версия"), Panel1);
    lbVer->setObjectName(QStringLiteral("lbVer"));
    lbTitle = new QLabel(QStringLiteral("Справочник"), Panel1);
    lbTitle->setObjectName(QStringLiteral("lbTitle"));
    QFont title(QStringLiteral("Tahoma"), 20);
    title.setBold(true);
    lbTitle->setFont(title);
    ProgressBar1 = new QProgressBar(Panel1);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);

    auto *layout = new QVBoxLayout(Panel1);
    layout->addWidget(Image1, 0, Qt::AlignLeft);
    layout->addStretch();
    layout->addWidget(lbTitle, 0, Qt::AlignHCenter);
    layout->addWidget(lbVer, 0, Qt::AlignHCenter);
    layout->addStretch();
    layout->addWidget(ProgressBar1);

    // For a 1920x1080 screen at the origin the centres are (959, 539) and (209, 109), so the
    // window goes to (750, 430).
    if (const QScreen *screen = QApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    FormCreate();
}

void TStartFrm::FormCreate() { lbVer->setText(QStringLiteral("Версия ") + GetFileVersionText()); }

void TStartFrm::Step()
{
    // QProgressBar ignores a value above its maximum, so surplus steps leave the bar full.
    // repaint() draws without waiting for the event loop.
    ProgressBar1->setValue(ProgressBar1->value() + 1);
    repaint();
}
