#include "designer/ui/StartFrm.h"
#include "platform/ui/WidgetUi.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Acts on the modal window as soon as its event loop runs.
void whenModal(std::function<void(QWidget *)> act)
{
    QTimer::singleShot(0, [act] {
        if (QWidget *w = QApplication::activeModalWidget())
            act(w);
        else
            whenModal(act);
    });
}

} // namespace

TEST(StartFrm, KeepsItsColoursToItselfSoAMessageBoxItParentsStaysReadable)
{
    TStartFrm splash;
    splash.show();
    QMessageBox box(&splash);
    box.setText("Не настроены стеклопакеты использующиеся по умолчанию!");
    box.show();
    QApplication::processEvents();
    auto *text = box.findChild<QLabel *>("qt_msgbox_label");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->palette().color(QPalette::WindowText), QApplication::palette(text).color(QPalette::WindowText));
    EXPECT_EQ(box.palette().color(QPalette::Window), QApplication::palette(&box).color(QPalette::Window));
    // The splash itself: white on dark blue.
    EXPECT_EQ(splash.lbProduct->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(splash.palette().color(QPalette::Window), QColor(0x20, 0x30, 0x40));
}

// A stay-on-top splash would cover the boxes of the start-up: it steps aside while each is up.
TEST(StartFrm, StepsAsideWhileAModalBoxIsUpAndComesBackAfterIt)
{
    TStartFrm splash;
    splash.GiveWayToModalWindows();
    splash.show();
    vh::ui::WidgetUi ui;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        bool splashShown = true;
        bool boxShown = false;
        whenModal([&](QWidget *w) {
            boxShown = w->isVisible();
            splashShown = splash.isVisible();
            static_cast<QMessageBox *>(w)->buttons().first()->click();
        });
        EXPECT_EQ(ui.messageBox({"Varnholt.Vozovadiduv", "Не настроены цвета профилей", vh::ui::MbOk}), vh::ui::IdOk);
        EXPECT_TRUE(boxShown);
        EXPECT_FALSE(splashShown);
        EXPECT_TRUE(splash.isVisible());
    }
    // A splash that was never shown is not brought up by a box.
    splash.hide();
    whenModal([](QWidget *w) { static_cast<QMessageBox *>(w)->buttons().first()->click(); });
    ui.messageBox({"Varnholt.Vozovadiduv", "Текст", vh::ui::MbOk});
    EXPECT_FALSE(splash.isVisible());
}
