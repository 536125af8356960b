/*
 * Shows the start-up window with version, user, database, status line and progress bar, and serves
 * the about box with the same class. ShowLoadingStatus writes to the window StartFrm points to.
 * Once GiveWayToModalWindows has been called, the window watches the application's events, hides
 * while a modal window is open and returns after the last one closes. ShowAboutBox makes a
 * separate, local instance and leaves StartFrm alone.
 */
#include "designer/ui/StartFrm.h"

#include "designer/core/StartupFlags.h"
#include "designer/data/UserDM.h"
#include "designer/util/FileVersion.h"
#include "platform/ui/UiHandler.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>

TStartFrm *StartFrm = nullptr;

namespace {

constexpr int SplashWidth = 626;
constexpr int LogoHeight = 286;

QLabel *newLabel(QWidget *parent, const QString &name, const QString &text, int pointSize, bool bold)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font(QStringLiteral("Tahoma"), pointSize);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

} // namespace

TStartFrm::TStartFrm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("StartFrm"));
    // A splash takes no focus, so message boxes of the start-up do not become its children.
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Dialog | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(SplashWidth, 310);
    // A palette, not a style sheet: a style sheet would reach every window opened as its child
    // (white text on a message box's light background).
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0x20, 0x30, 0x40));
    colours.setColor(QPalette::WindowText, Qt::white);
    colours.setColor(QPalette::ButtonText, Qt::white);
    setPalette(colours);
    setAutoFillBackground(true);

    imLogo = new QLabel(this);
    imLogo->setObjectName(QStringLiteral("imLogo"));
    imLogo->setGeometry(0, 0, SplashWidth, LogoHeight);
    imIcon = new QLabel(this);
    imIcon->setObjectName(QStringLiteral("imIcon"));
    imIcon->setGeometry(16, 18, 48, 48);
    imIcon->setPixmap(QApplication::windowIcon().pixmap(48, 48));

    lbProduct = newLabel(this, QStringLiteral("lbProduct"), QStringLiteral("Vozovadiduv"), 12, true);
    lbProduct->move(76, 20);
    lbVersion = newLabel(this, QStringLiteral("lbVersion"), QStringLiteral("Версия ") + GetFileVersionText(), 10, true);
    lbVersion->move(76, 44);
    QString desc = QStringLiteral("Дилерская версия | ПВХ | Дерево");
    if (!VentValveRestricted)
        desc += QStringLiteral(" | FREE VALVE");
    lbDesc = newLabel(this, QStringLiteral("lbDesc"), desc, 8, false);
    lbDesc->setStyleSheet(QStringLiteral("color: silver"));
    lbDesc->move(76, 66);

    lbUser = newLabel(this, QStringLiteral("lbUser"), CurrentLogin, 10, true);
    lbDB = newLabel(this, QStringLiteral("lbDB"), CurrentDatabase, 10, true);
    for (QLabel *label : {lbUser, lbDB}) {
        label->setStyleSheet(QStringLiteral("color: silver"));
        label->setAlignment(Qt::AlignRight);
    }
    // Both labels end at 300 + 318 = 618, which leaves 8 pixels to the right edge of the 626 wide
    // window.
    lbUser->setGeometry(300, 8, 318, 18);
    // The width set here is what the path is shortened to below, so the geometry has to come
    // before elidedText.
    lbDB->setGeometry(300, 28, 318, 18);
    // A database path longer than its place keeps both ends; the whole path is the tool tip.
    lbDB->setText(lbDB->fontMetrics().elidedText(CurrentDatabase, Qt::ElideMiddle, lbDB->width()));
    lbDB->setToolTip(CurrentDatabase);

    lbStatus = newLabel(this, QStringLiteral("lbStatus"), QString(), 8, false);
    lbStatus->setStyleSheet(QStringLiteral("color: silver"));
    lbStatus->setGeometry(8, 266, 500, 16);

    prgr = new QProgressBar(this);
    prgr->setObjectName(QStringLiteral("prgr"));
    prgr->setRange(0, 100);
    prgr->setValue(0);
    prgr->setTextVisible(false);
    prgr->setStyleSheet(QStringLiteral("QProgressBar::chunk { background: red; }"));
    // The bar starts at 310 - 24 = 286, exactly LogoHeight. The about box can therefore drop it by
    // cutting its height to LogoHeight.
    prgr->setGeometry(0, 310 - 24, SplashWidth, 24);

    sbOK = new QPushButton(QStringLiteral("OK"), this);
    sbOK->setObjectName(QStringLiteral("sbOK"));
    sbOK->setFlat(true);
    // Lies at 256 to 280, inside the logo's height, so it still fits in the shorter about box. It
    // stays hidden until ShowAboutBox shows it.
    sbOK->setGeometry(SplashWidth - 84, LogoHeight - 30, 76, 24);
    sbOK->hide();
    connect(sbOK, &QPushButton::clicked, this, &TStartFrm::sbOKClick);
}

void TStartFrm::sbOKClick() { done(QDialog::Accepted); }

// Installed on the application object, the filter sees the events of its other objects too, not
// just those of this window.
void TStartFrm::GiveWayToModalWindows() { qApp->installEventFilter(this); }

// Only watches: the event is passed on to the base class in any case, so no window loses its Show
// or Hide.
bool TStartFrm::eventFilter(QObject *watched, QEvent *event)
{
    // Its own events are left out, so the hide() and show() below do not set off the switch again.
    // The isWidgetType test has to precede the static_cast, since watched may be any QObject.
    const bool windowShownOrHidden = (event->type() == QEvent::Show || event->type() == QEvent::Hide) &&
                                     watched != this && watched->isWidgetType() &&
                                     static_cast<QWidget *>(watched)->isWindow();
    if (windowShownOrHidden) {
        const bool modalShown = ModalWindowShown();
        if (modalShown && isVisible()) {
            // Remembers that the filter did the hiding, so a window hidden for another reason is
            // not brought back. With two modal windows open, closing one still leaves modalShown
            // true, and the window returns only after the second.
            FSteppedAside = true;
            hide();
        } else if (!modalShown && FSteppedAside) {
            FSteppedAside = false;
            show();
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool TStartFrm::ModalWindowShown() const
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(),
                       [this](const QWidget *w) { return w != this && w->isVisible() && w->isModal(); });
}

// Does nothing without a start-up window. The events are processed at once so that the new text
// gets painted while loading keeps the event loop waiting; other pending events are handled in the
// same call.
void ShowLoadingStatus(const QString &title)
{
    if (!StartFrm)
        return;
    StartFrm->lbStatus->setText(QStringLiteral("Загрузка: ") + title);
    QApplication::processEvents();
}

void ShowAboutBox()
{
    TStartFrm about(QApplication::activeWindow());
    // Replaces the constructor's flags as a whole, so the about box neither stays on top nor
    // refuses focus. This is done before it is shown, because changing the flags hides a visible
    // window.
    about.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    about.setFixedHeight(LogoHeight);
    about.prgr->hide();
    about.sbOK->show();
    vh::ui::showModal(&about);
}
