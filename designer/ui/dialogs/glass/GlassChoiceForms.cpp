/*
 * Builds three small dialogs that differ in content but close the same way: a frame size with a
 * filler, a supplier, and a comment on a glass unit. Each constructor only creates and lays out
 * its widgets; the shared button helper supplies OK and cancel, and the outcome comes back as the
 * dialog result. No choice is stored or written here.
 */
#include "designer/ui/dialogs/glass/GlassChoiceForms.h"

#include "designer/data/OVBase.h"
#include "designer/ui/dialogs/ListGrid.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

// Both pointers start null and no constructor below sets them, so creating a dialog does not make
// it reachable through them.
TFillerFrm *FillerFrm = nullptr;
TGlassProvFrm *GlassProvFrm = nullptr;

namespace {

// The OK and cancel buttons of a dialog, closing it with their results.
std::pair<QPushButton *, QPushButton *> NewButtons(QDialog *owner, const char *okName, const QString &okText,
                                                   const char *cancelName)
{
    auto *ok = new QPushButton(okText, owner);
    ok->setObjectName(QLatin1String(okName));
    // As the default button, OK also answers Enter when the focused widget does not use the key
    // itself.
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Отмена"), owner);
    cancel->setObjectName(QLatin1String(cancelName));
    // The dialog is the connection's context object, so the captured pointer is not used after the
    // dialog is gone.
    QObject::connect(ok, &QPushButton::clicked, owner, [owner] { owner->done(vh::ui::mrOk); });
    QObject::connect(cancel, &QPushButton::clicked, owner, [owner] { owner->done(vh::ui::mrCancel); });
    return {ok, cancel};
}

} // namespace

TFillerFrm::TFillerFrm(TOVBase &base, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FillerFrm"));
    setWindowTitle(QStringLiteral("Выбор рамки и заполнения"));
    // The two lists read the price base's own datasets, so the base has to outlive this dialog.
    DBGridEh2 = NewListGrid(this, "DBGridEh2", base.GlassFrames, QStringLiteral("FRAM_SZ"), QStringLiteral("Размер"));
    DBGridEh2->setMaximumWidth(90);
    DBGridEh1 = NewListGrid(this, "DBGridEh1", base.Fillers, QStringLiteral("DESCR"), QStringLiteral("Заполнитель"));
    // The helper returns OK first and cancel second; the order in std::tie must match, or the two
    // members swap.
    std::tie(Button1, Button2) = NewButtons(this, "Button1", QStringLiteral("OK"), "Button2");
    auto *grid = new QGridLayout(this);
    grid->addWidget(DBGridEh2, 0, 0);
    grid->addWidget(DBGridEh1, 0, 1, 1, 2);
    grid->addWidget(Button1, 1, 1);
    grid->addWidget(Button2, 1, 2);
    resize(420, 300);
}

TGlassProvFrm::TGlassProvFrm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("GlassProvFrm"));
    setWindowTitle(QStringLiteral("Выбор поставщика стеклопакета"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    std::tie(cxButton1, cxButton2) = NewButtons(this, "cxButton1", QStringLiteral("Выбрать"), "cxButton2");
    auto *grid = new QGridLayout(this);
    grid->addWidget(ComboBox1, 0, 0, 1, 2);
    grid->addWidget(cxButton1, 1, 0);
    grid->addWidget(cxButton2, 1, 1);
    // The dialog keeps to its layout's size hint and cannot be resized by the user.
    grid->setSizeConstraint(QLayout::SetFixedSize);
}

TGlassCmnt::TGlassCmnt(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("GlassCmnt"));
    setWindowTitle(QStringLiteral("Коментарии к пакету"));
    lbTitle = new QLabel(
        QStringLiteral("Выбранный тип стекла требует пояснений.\nОтредактируйте комментарии к пакету:"), this);
    lbTitle->setObjectName(QStringLiteral("lbTitle"));
    // The editor takes Enter as a new line, so a comment of several lines can be typed without
    // closing the dialog through the default button.
    mmComment = new QPlainTextEdit(this);
    mmComment->setObjectName(QStringLiteral("mmComment"));
    std::tie(btOk, btCancel) = NewButtons(this, "btOk", QStringLiteral("OK"), "btCancel");
    auto *grid = new QGridLayout(this);
    grid->addWidget(lbTitle, 0, 0, 1, 2);
    grid->addWidget(mmComment, 1, 0, 1, 2);
    grid->addWidget(btOk, 2, 0);
    grid->addWidget(btCancel, 2, 1);
}
