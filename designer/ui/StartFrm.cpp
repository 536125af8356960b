#include "designer/ui/StartFrm.h"

#include "designer/core/StartupFlags.h"
#include "designer/data/UserDM.h"
#include "platform/ui/UiHandler.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>

TStartFrm *StartFrm = nullptr;

namespace {

constexpr int LogoWidth = 640;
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
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Dialog);
    setFixedSize(626, 310);
    setStyleSheet(QStringLiteral("TStartFrm { background: #203040; } QLabel { color: white; }"));

    imLogo = new QLabel(this);
    imLogo->setObjectName(QStringLiteral("imLogo"));
    imLogo->setGeometry(0, 0, LogoWidth, LogoHeight);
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
    lbUser->setGeometry(300, 8, 318, 18);
    lbDB->setGeometry(300, 28, 318, 18);

    lbStatus = newLabel(this, QStringLiteral("lbStatus"), QString(), 8, false);
    lbStatus->setStyleSheet(QStringLiteral("color: silver"));
    lbStatus->setGeometry(8, 266, 500, 16);

    prgr = new QProgressBar(this);
    prgr->setObjectName(QStringLiteral("prgr"));
    prgr->setRange(0, 100);
    prgr->setValue(0);
    prgr->setTextVisible(false);
    prgr->setStyleSheet(QStringLiteral("QProgressBar::chunk { background: red; }"));
    prgr->setGeometry(0, 310 - 24, 626, 24);

    sbOK = new QPushButton(QStringLiteral("OK"), this);
    sbOK->setObjectName(QStringLiteral("sbOK"));
    sbOK->setFlat(true);
    sbOK->setGeometry(626 - 84, LogoHeight - 30, 76, 24);
    sbOK->hide();
    connect(sbOK, &QPushButton::clicked, this, &TStartFrm::sbOKClick);
}

void TStartFrm::sbOKClick() { done(QDialog::Accepted); }

void ShowLoadingStatus(const QString &title)
{
    if (!StartFrm)
        return;
    StartFrm->lbStatus->setText(QStringLiteral("Загрузка: ") + title);
    QApplication::processEvents();
}

QString GetFileVersionText()
{
    static const QRegularExpression fourNumbers(QStringLiteral("^(\\d+)\\.(\\d+)\\.(\\d+)\\.(\\d+)$"));
    const QString version = QStringLiteral(ORV_PROGRAM_VERSION);
    return fourNumbers.match(version).hasMatch() ? version : QString();
}

void ShowAboutBox()
{
    TStartFrm about(QApplication::activeWindow());
    about.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    about.setFixedHeight(LogoHeight);
    about.prgr->hide();
    about.sbOK->show();
    vh::ui::showModal(&about);
}
