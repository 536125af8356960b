// The preview window of the order composition report over an order of many positions.
#include "designer/reports/forms/PreviewFrm.h"
#include "designer/data/tests/OVBaseFixture.h"
#include "designer/reports/fixed/OrderRep.h"
#include "designer/reports/forms/ReportPageView.h"
#include "designer/reports/tests/ReportFixture.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPrinter>
#include <QToolBar>

namespace {

// Order 1001/1 of twelve positions, three pages of them.
class OrderPreview : public vh::test::OVBaseFixture {
protected:
    // The order's data must be open before the report is built on the base. Positions get ids 601
    // to 612 and numbers 1 to 12; "ORDER" is quoted because it is a reserved word in SQL.
    void SetUp() override
    {
        OVBaseFixture::SetUp();
        QStringList statements = {"insert into ORDERS (ID, DEALER, NUMBER) values (70, 1, '1001/1')"};
        for (int pos = 1; pos <= 12; ++pos)
            statements << QStringLiteral("insert into WINS (ID, DESCR, \"ORDER\", POS) values (%1, 'Окно', 70, %2)")
                              .arg(600 + pos)
                              .arg(pos);
        prepare(statements);
        create().OpenOrderReport(70);
        report = std::make_unique<TOrderRep>(*base);
    }
    // The report refers to the base, so it is released before the fixture takes the base down.
    void TearDown() override
    {
        base->CloseOrderReport();
        report.reset();
        OVBaseFixture::TearDown();
    }

    QString status(int panel) const { return preview.Panels[size_t(panel)]->text(); }

    std::unique_ptr<TOrderRep> report;
    TPreviewFrm preview;
};

TEST_F(OrderPreview, ThePageButtonsStopAtTheEndsAndTheStatusFollows)
{
    // This preview is not modal: the call returns with the window visible, so the test works the
    // buttons directly and needs no queued answers.
    preview.QuickRepPreview(*report);
    EXPECT_TRUE(preview.isVisible());
    EXPECT_EQ(preview.windowTitle(), QStringLiteral("Состав заказа"));
    const int pages = preview.Prepared().PageCount();
    // At least two pages are needed, or Next would have nowhere to go.
    ASSERT_GE(pages, 2);
    EXPECT_EQ(preview.LastPage, pages);
    EXPECT_EQ(status(0), QStringLiteral("Стр. 1 из %1").arg(pages));

    preview.tbPrior->trigger();
    EXPECT_EQ(preview.QRPreview1->PageNo(), 1) << "nothing before the first page";
    preview.tbNext->trigger();
    EXPECT_EQ(status(0), QStringLiteral("Стр. 2 из %1").arg(pages));
    preview.tbLast->trigger();
    preview.tbNext->trigger();
    EXPECT_EQ(preview.QRPreview1->PageNo(), pages) << "nothing after the last page";
    // One arg call fills both places, as it replaces every occurrence of the same marker.
    EXPECT_EQ(status(0), QStringLiteral("Стр. %1 из %1").arg(pages));
    preview.tbFirst->trigger();
    EXPECT_EQ(preview.QRPreview1->PageNo(), 1);

    QStringList hints;
    // Keeps the actions whose text doubles as their hint, in toolbar order, so moving or renaming
    // a button fails the comparison.
    for (QAction *action : preview.ToolBar1->actions())
        if (!action->toolTip().isEmpty() && !action->isSeparator() && action->text() == action->toolTip())
            hints << action->toolTip();
    EXPECT_EQ(hints, QStringList({"Первая страница", "Предыдущая страница", "Следующая страница", "Последняя страница",
                                  "По ширине", "Страница целиком", "100%", "Настройка печати", "Печать", "Выход"}));
    preview.tbExit->trigger();
    EXPECT_FALSE(preview.isVisible());
}

TEST_F(OrderPreview, TheZoomBoxSetsTheZoomByItsWholeNumber)
{
    preview.QuickRepPreview(*report);
    ASSERT_EQ(preview.ZoomBox->count(), 15);
    EXPECT_EQ(preview.ZoomBox->itemText(10), QStringLiteral("130"));
    // Choosing an entry and calling the handler are separate steps here. Entry 4 is "50", which is
    // read as a percentage and becomes a zoom of 0.5.
    preview.ZoomBox->setCurrentIndex(4);
    preview.ZoomBoxChange();
    EXPECT_DOUBLE_EQ(preview.QRPreview1->Zoom(), 0.5);
    EXPECT_EQ(status(1), QStringLiteral("50%"));
    preview.tb100->trigger();
    EXPECT_EQ(status(1), QStringLiteral("100%"));
    // The link works both ways: the 100% button also updates the box.
    EXPECT_EQ(preview.ZoomBox->currentText(), QStringLiteral("100"));
}

// The report draws its pictures at size 200 for the screen and at three times that for the
// printer. The size is a field of the report itself, so it stays at 600 after printing.
TEST_F(OrderPreview, PrintingDrawsThePicturesLargerAndReachesThePrinter)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("composition.pdf");
    preview.Printer().setOutputFormat(QPrinter::PdfFormat);
    preview.Printer().setOutputFileName(pdf);
    preview.QuickRepPreview(*report);
    EXPECT_EQ(report->PictureSize, 200);
    preview.tbPrint->trigger();
    EXPECT_EQ(report->PictureSize, 600);
    const QString text = reports_test::pdfText(pdf).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("Состав заказа 1001/1"))) << text.toStdString();
    // Finding the last of the twelve positions shows that printing went on past the first page.
    EXPECT_TRUE(text.contains(QStringLiteral("Поз. 12"))) << text.toStdString();
}

} // namespace
