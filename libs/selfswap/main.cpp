#include "libs/selfswap/ProcessKiller.h"
#include "libs/selfswap/TForm1.h"
#include "libs/selfswap/UpdaterSwap.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>

// Started by the web updater, without arguments, in the folder of its program.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TForm1 form;
    form.show();
    QApplication::processEvents();

    vh::selfswap::ProcessKiller killer;
    vh::selfswap::UpdaterSwap swap(QDir::currentPath().toStdString(), killer, [&form](const QString &text) {
        QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok, &form);
        box.exec();
    });
    return swap.Run();
}
