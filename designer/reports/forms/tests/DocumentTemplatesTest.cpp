// The staged document templates filled by the document run with a two-position order and
// previewed through the preview window: each goes to PDF with its texts, its first page matches its
// golden picture, and printing directly reaches a PDF printer.
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/tests/ReferenceConstruction.h"
#include "designer/reports/documents/DocumentRun.h"
#include "designer/reports/engine/ReportPainter.h"
#include "designer/reports/forms/FrPrevFrm.h"
#include "designer/reports/forms/PreviewOutput.h"
#include "designer/reports/tests/DocumentFakes.h"
#include "designer/reports/tests/ReportFixture.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QDir>
#include <QPrinter>
#include <gtest/gtest.h>

namespace {

using vh::ui::ScriptedUi;

// Templates are read from the source tree, so ORV_SOURCE_DIR must name its root; without it the
// path would begin at "/designer".
QString TemplatePath(const QString &name)
{
    return qEnvironmentVariable("ORV_SOURCE_DIR") + QStringLiteral("/designer/reports/templates/") + name +
           QStringLiteral(".vhrep");
}

// Order 1001/1: a window of two sashes (handles, a net, a kit) and a window of one, an
// additional item, an installation and a block window.
struct TwoPositionOrder {
    // Source keeps pointers to these frames and to Mounting. Members are destroyed in reverse
    // order, so Source goes before what it points to.
    ReferenceConstruction First{2000, 1400, {1000}, false};
    ReferenceConstruction Second{900, 1200, {}, false};
    FakeMounting Mounting;
    FakeDocSource Source;

    TwoPositionOrder()
    {
        // Both windows get the same paint, hardware and glass, so the expected texts tell them
        // apart by the net, the kit and the position number.
        for (ReferenceConstruction *c : {&First, &Second}) {
            c->Frame->PaintText = QStringLiteral("Белый");
            c->Frame->OpeningType = TOpeningType::WindowSash;
            c->Frame->BlockText = QStringLiteral("рам=R1,ств=S2");
            for (TMainFrame *sash : c->Frame->Sashes) {
                sash->FurSysId = 3;
                sash->FurLines = {{.ElemId = 100, .Quantity = 1, .Sale = 12.5},
                                  {.ElemId = 200, .Quantity = 1, .Sale = 8}};
                sash->HandleId = 200;
                TImpost *bar = sash->Bars.first();
                // The handle is a marker fitting owned by the sash's first bar; the list takes
                // over the pointer.
                auto marker = std::make_unique<TFittings>(bar);
                marker->MarkerKind = TFittings::Handle;
                bar->Fittings.append(std::move(marker));
                for (TPlane *plane : sash->Planes) {
                    TGlassDescr glass;
                    glass.IsSet = 1;
                    glass.PckTp = 1;
                    // Two panes of 4 with a filler of 16 between them are what the templates print
                    // as "4-16-4".
                    glass.GlsSz[0] = glass.GlsSz[1] = 4;
                    glass.FlrSz[0] = 16;
                    plane->SetGlassDescr(glass);
                }
            }
        }
        // This id equals the LocId of the additional item below, which is how sash 0 prints "Сетка
        // 600x1400" while sash 1, left without an id, prints "нет".
        First.Frame->Sashes.first()->MosNetItemId = 7;
        First.Frame->Sashes.first()->KitText = QStringLiteral("12 ");
        Source.Number = QStringLiteral("1001/1");
        // The total is the sum of the two position prices, 30000 + 15678.9. The order template
        // prints it rounded to whole roubles, as "45 679,00".
        Source.PriceRecord.Total = 45678.9;
        Source.LookupData.Stage.Name = QStringLiteral("Петров");
        FakePosition &first = Source.AddPosition(1, First.Frame.get());
        first.CopiesValue = 2;
        first.PriceValue = 30000;
        FakePosition &second = Source.AddPosition(2, Second.Frame.get());
        second.PriceValue = 15678.9;
        Source.BlockList.push_back(std::make_unique<FakePosition>());
        // The block window is kept apart from the positions and appears in the installation
        // template as "Блок Б9".
        Source.BlockList.back()->NumberValue = 9;
        TDocAdditionalItem net;
        net.LocId = 7;
        net.Purpose = QStringLiteral("MSKP");
        net.Charact = QStringLiteral("Сетка 600x1400");
        net.Width = 600;
        net.Length = 1400;
        net.Count = 1;
        net.SalePrice = 900;
        net.Pos = 1;
        Source.Items = {net};
        TDocMountingPosition mounting;
        mounting.Number = 1;
        mounting.Descr = QStringLiteral("Окна");
        mounting.WindowCount = 3;
        mounting.Cost = 4000;
        mounting.Groups = {{1, QStringLiteral("Монтаж окон"), 4000}};
        mounting.Operations = {{true, 8, QStringLiteral("Монтаж окон"), QStringLiteral("Установка"), 3500, 2000, 1}};
        Mounting.Rows = {mounting};
        // Source points at this object's own member, so a copied or moved order would still refer
        // to the mounting of the one it came from.
        Source.MountingModule = &Mounting;
    }
};

} // namespace

// For each template the run fills a preview, the prepared pages are written to a PDF whose text is
// searched, and the first page is compared with a stored picture. The template name serves as both
// file name and window title, while the Latin golden name labels the trace, the PDF and the
// picture.
TEST(DocumentTemplates, EachDemoTemplatePrintsItsDatasetsIntoAPdfAndMatchesItsGoldenPage)
{
    struct Case {
        const char *name, *golden;
        QStringList texts;
    } cases[] = {
        {"Заказ", "order", {"Заказ № 1001/1", "Заказчик: Петров", "4-16-4 : (1 шт.)", "Итого: 45 679,00 руб."}},
        {"Фурнитура",
         "furniture",
         {"Фурнитура заказа № 1001/1", "Створка 0:", "ручка П", "Сетка створки 0: Сетка 600x1400",
          "Сетка створки 1: нет", "Створка 0: Комплект 12", "Элемент 100", "Элемент 200 Постоянное"}},
        {"Спецификация",
         "materials",
         {"Спецификация заказа № 1001/1", "FURN", "Элемент 100", "PROF", "Итого закупка"}},
        {"Стеклопакеты",
         "glass",
         {"Стеклопакеты заказа № 1001/1", "Позиция 2: ", "проем 1: 4-16-4", "Раскладка и шпросы по позициям"}},
        {"Монтаж и доп. элементы",
         "installation",
         {"Монтаж и доп. элементы заказа № 1001/1", "Монтаж окон, Установка", "Группа монтажа 1: Монтаж окон", "MSK",
          "Сетка 600x1400", "Блок Б9"}},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        const QString name = QString::fromUtf8(c.name);
        SCOPED_TRACE(c.golden);
        // Order, window and scripted answers are built anew for each template, so no page, title
        // or unused answer carries over to the next.
        TwoPositionOrder order;
        TfrPrevFrm preview;
        TPreviewOutput output(preview);
        ScriptedUi ui;
        TPreparedReport prepared;
        // The pages are taken while the window is still open, because the window lets go of its
        // report once the run ends. The answer has to be queued before Run, which opens the
        // window.
        ui.answerModal(vh::ui::mrOk, [&](QObject *) { prepared = preview.Prepared(); });
        // True asks for the preview window; the direct output test passes false.
        ASSERT_TRUE(TDocumentRun(order.Source, output).Run(name, TemplatePath(name), true));
        ASSERT_GE(prepared.PageCount(), 1);
        EXPECT_EQ(preview.windowTitle(), name);

        const QString pdf = dir.filePath(QString::fromLatin1(c.golden) + ".pdf");
        ASSERT_TRUE(WritePreparedPdf(prepared, pdf));
        // Simplifying turns line breaks and runs of spaces into single spaces, so a text wrapped
        // in the PDF still matches. It also trims the ends, so "Позиция 2: " with its final space
        // is found only when something is printed after it.
        const QString text = reports_test::pdfText(pdf).simplified();
        for (const QString &line : c.texts)
            EXPECT_TRUE(text.contains(line)) << line.toStdString() << "\n" << text.toStdString();

        const QImage page = RenderPreparedPage(prepared.Pages.at(0), 50);
        const int differing =
            reports_test::goldenPageDifference(page, QStringLiteral("document-%1-page1.png").arg(c.golden));
        // Fewer than one pixel in 500 may differ, which leaves room for small drawing differences.
        // A page of 400 by 600 pixels, for example, passes with at most 479.
        EXPECT_LT(differing, page.width() * page.height() / 500) << differing << " pixels differ";
    }
}

TEST(DocumentTemplates, DirectOutputReachesAPdfPrinterWithoutShowingTheWindow)
{
    QTemporaryDir dir;
    TwoPositionOrder order;
    TfrPrevFrm preview;
    const QString pdf = dir.filePath("direct.pdf");
    // The printer must be turned to a PDF file before the run, since printing happens inside Run.
    preview.Printer().setOutputFormat(QPrinter::PdfFormat);
    preview.Printer().setOutputFileName(pdf);
    {
        // The output and the scripted answers end with this block, so the window is examined below
        // after the run and its output are gone.
        TPreviewOutput output(preview);
        ScriptedUi ui;
        ASSERT_TRUE(TDocumentRun(order.Source, output).Run(QStringLiteral("Заказ"), TemplatePath("Заказ"), false));
        // No answer was queued, and the empty list shows that neither a preview nor a print dialog
        // came up.
        EXPECT_TRUE(ui.forms().isEmpty()) << "nothing shown";
    }
    EXPECT_EQ(preview.Report(), nullptr) << "the window holds no report of a finished run";
    const QString text = reports_test::pdfText(pdf).simplified();
    EXPECT_TRUE(text.contains("Заказ № 1001/1")) << text.toStdString();
}
