// The papers of an order, through the running designer: its commercial offer and its work order
// printed to PDF, the offer file opened by a second designer on the same database, a position's
// glass exported to DXF, and a position drawn for another program by the automation service.
#include "designer/app/tests/RunningDesigner.h"
#include "designer/core/AutomationBus.h"
#include "designer/data/OVBase.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/stream/DesignStreamWriter.h"
#include "designer/orders/money/PriceStruct.h"
#include "designer/reports/forms/FrPrevFrm.h"
#include "designer/ui/ListFrm.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/block/BlockManager.h"
#include "libs/designreader/SvFrame.h"
#include "platform/binary/BinaryIO.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <atomic>
#include <iostream>
#include <cmath>
#include <gtest/gtest.h>
#include <thread>
#include <utility>

namespace {

using vh::ui::ScriptedUi;

constexpr int32_t OrderId = 9001; // the demo's order 1001/1
// The offer file the second designer opens; set only in the second designer's environment.
constexpr char OfferFileVariable[] = "ORV_JOURNEY_OFFER_FILE";
constexpr char SecondDesignerCase[] = "SecondDesigner.DISABLED_OpensTheOfferFileAndPricesIt";

// What pdftotext reads of a PDF, blanks folded; empty when the tool is missing.
QString PdfText(const QString &path)
{
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!reader.waitForFinished(30000) || reader.exitCode() != 0)
        return QStringLiteral("<pdftotext failed: %1>").arg(QString::fromUtf8(reader.readAllStandardError()));
    return QString::fromUtf8(reader.readAllStandardOutput()).simplified();
}

// The digits of the amount that follows the label on the text, or empty.
QString AmountDigits(const QString &text, const QString &label)
{
    const QRegularExpression amount(QRegularExpression::escape(label) + QStringLiteral("\\s*([0-9][0-9\\s\\x{a0},.]*)"));
    const QRegularExpressionMatch m = amount.match(text);
    return m.hasMatch() ? m.captured(1).remove(QRegularExpression(QStringLiteral("[^0-9]"))) : QString();
}

// The prices the window shows after a full re-price: one line per position, then the total.
QStringList ShownPrices(TForm1 &form)
{
    QStringList lines;
    for (TForm2 *w = form.ListFrm->FirstByNumber(); w; w = form.ListFrm->NextByNumber())
        lines << QStringLiteral("%1 %2").arg(w->PosNumber).arg(w->BlockManager->SaleTotal, 0, 'f', 2);
    lines << QStringLiteral("total %1").arg(double(form.GetPriceStruct().Get(TPriceAmount::total)), 0, 'f', 2);
    return lines;
}

void Reprice(TForm1 &form) { form.Action(QStringLiteral("miRecalcPrice"))->trigger(); }

// Bounding box of the pixels darker than mid-grey, of the largest connected group of them: in a
// picture with dimension lines that is the construction itself.
QRect LargestInkedGroup(const QImage &picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_Grayscale8);
    const int w = image.width(), h = image.height();
    std::vector<int> group(size_t(w) * size_t(h), -1);
    QRect best;
    int bestSize = 0;
    std::vector<QPoint> stack;
    const auto inked = [&](int x, int y) { return image.constScanLine(y)[x] < 128; };
    for (int y0 = 0; y0 < h; ++y0)
        for (int x0 = 0; x0 < w; ++x0) {
            if (!inked(x0, y0) || group[size_t(y0) * size_t(w) + size_t(x0)] != -1)
                continue;
            QRect box(x0, y0, 1, 1);
            int size = 0;
            stack.assign(1, QPoint(x0, y0));
            group[size_t(y0) * size_t(w) + size_t(x0)] = 1;
            while (!stack.empty()) {
                const QPoint p = stack.back();
                stack.pop_back();
                ++size;
                box |= QRect(p, QSize(1, 1));
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int x = p.x() + dx, y = p.y() + dy;
                        if (x < 0 || y < 0 || x >= w || y >= h || !inked(x, y))
                            continue;
                        int &mark = group[size_t(y) * size_t(w) + size_t(x)];
                        if (mark == -1) {
                            mark = 1;
                            stack.emplace_back(x, y);
                        }
                    }
            }
            if (size > bestSize) {
                bestSize = size;
                best = box;
            }
        }
    return best;
}

double Proportion(const QRect &box) { return box.height() > 0 ? double(box.width()) / box.height() : 0; }

// A bus daemon of the journey's own, so the automation service it reaches is this designer's.
struct PrivateSessionBus {
    QProcess Daemon;
    QString Address;
    PrivateSessionBus()
    {
        Daemon.start(QStringLiteral("dbus-daemon"),
                     {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (Daemon.waitForStarted(5000) && Daemon.waitForReadyRead(5000))
            Address = QString::fromUtf8(Daemon.readLine()).trimmed();
    }
    ~PrivateSessionBus()
    {
        Daemon.kill();
        Daemon.waitForFinished(5000);
    }
};

// Calls DrawFrame on the bus from a client thread of its own, while the designer's events run here.
QDBusMessage DrawOverBus(const QString &address, const QByteArray &frame, const QByteArray &params)
{
    QDBusMessage reply;
    std::atomic<bool> done = false;
    std::thread client([&] {
        {
            QDBusConnection bus = QDBusConnection::connectToBus(address, QStringLiteral("journey client"));
            QDBusMessage call = QDBusMessage::createMethodCall(
                QLatin1String(AutomationBus::Service), QLatin1String(AutomationBus::Path),
                QLatin1String(AutomationBus::Interface), QLatin1String(AutomationBus::DrawFrame));
            call.setArguments({frame, QByteArray(1, '\0'), params, QByteArray(1, '\0')});
            reply = bus.call(call, QDBus::Block, 30000);
        }
        QDBusConnection::disconnectFromBus(QStringLiteral("journey client"));
        done = true;
    });
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    client.join();
    return reply;
}

// Runs the gdbus tool on the bus while the designer's events run here; its exit code and output,
// -1 when it did not start or was ended after 30 s.
std::pair<int, QString> Gdbus(const QString &address, const QStringList &args)
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(QStringLiteral("gdbus"), QStringList{QStringLiteral("call"), QStringLiteral("--address"), address} + args);
    if (!tool.waitForStarted(5000))
        return {-1, QStringLiteral("<gdbus did not start>")};
    const QDeadlineTimer deadline(30000);
    while (tool.state() != QProcess::NotRunning && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (tool.state() != QProcess::NotRunning) {
        tool.kill();
        tool.waitForFinished(5000);
        return {-1, QStringLiteral("<gdbus ended after 30 s>")};
    }
    return {tool.exitCode(), QString::fromUtf8(tool.readAll())};
}

class DocumentsJourney : public RunningDesigner {
protected:
    void SetUp() override
    {
        RunningDesigner::SetUp();
        for (const char *name : {"Заказ.vhrep", "Коммерческое предложение.vhrep"}) {
            QFile staged(qEnvironmentVariable("ORV_STAGE_DIR") + "/Reports/designer/" + QString::fromUtf8(name));
            ASSERT_TRUE(staged.open(QIODevice::ReadOnly)) << name;
            writeInstallFile(QStringLiteral("Reports/designer/") + QString::fromUtf8(name), staged.readAll());
        }
    }

    // The design stream of a position's constructions, as another program hands it over.
    static QByteArray designStream(const TForm2 &window)
    {
        std::vector<TSaveFrame> records;
        for (const TMainFrame *frame : window.BlockManager->Frames())
            records.push_back(frame->SaveToSvFrame());
        QByteArray stream;
        vh::bin::BinaryWriter out(&stream);
        WriteSvFrameBlock(records, out);
        return stream;
    }

    // "Заказ" > "Открыть" with the order chosen in the list.
    static void openOrder(ScriptedUi &ui, TForm1 &form)
    {
        ui.answerModal(vh::ui::mrOk, [](QObject *) { ASSERT_TRUE(OVBase->LocOrders.locate(QStringLiteral("ID"), OrderId)); });
        form.Action(QStringLiteral("N10"))->trigger();
    }

    // The preview's own print button, the printer set to a PDF file and its print dialog taken as
    // it stands.
    static void printPreviewTo(ScriptedUi &ui, const QString &pdf)
    {
        ui.answerModal(vh::ui::mrOk, [pdf](QObject *form) {
            auto *preview = qobject_cast<TfrPrevFrm *>(form);
            ASSERT_NE(preview, nullptr);
            preview->Printer().setOutputFormat(QPrinter::PdfFormat);
            preview->Printer().setOutputFileName(pdf);
            preview->tbPrintClick();
        });
        ui.answerModal(vh::ui::mrOk);
    }

    // A document of the "Документы" menu printed straight to a PDF file.
    static void printDocumentTo(TForm1 &form, const QString &caption, const QString &pdf)
    {
        QAction *document = nullptr;
        for (QAction *item : form.DocumentsMenu->actions())
            if (item->text() == caption)
                document = item;
        ASSERT_NE(document, nullptr) << caption.toStdString();
        form.State.OutputPreview = false;
        frPrevFrm->Printer().setOutputFormat(QPrinter::PdfFormat);
        frPrevFrm->Printer().setOutputFileName(pdf);
        document->trigger();
        form.State.OutputPreview = true;
    }

    // The second designer: this program again, running only the case that opens the file.
    static QProcess::ExitStatus runSecondDesigner(const QString &offerFile, QString &output)
    {
        QProcess second;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(OfferFileVariable), offerFile);
        second.setProcessEnvironment(env);
        second.setProcessChannelMode(QProcess::MergedChannels);
        second.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--gtest_also_run_disabled_tests"),
                      QStringLiteral("--gtest_filter=") + QLatin1String(SecondDesignerCase)});
        if (!second.waitForStarted(10000)) {
            output = QStringLiteral("<not started>");
            return QProcess::CrashExit;
        }
        // Ended, not waited on, when it hangs: the journey goes on and says so.
        if (!second.waitForFinished(120000)) {
            second.kill();
            second.waitForFinished(5000);
            output = QString::fromUtf8(second.readAll()) + QStringLiteral("\n<killed after 120 s>");
            return QProcess::CrashExit;
        }
        output = QString::fromUtf8(second.readAll());
        return second.exitCode() == 0 ? second.exitStatus() : QProcess::CrashExit;
    }

    QTemporaryDir papers;
};

// The second designer of the journey: it uses the first one's installation and database as its
// environment names them, so it makes none of its own.
class SecondDesigner : public RunningDesigner {
protected:
    void SetUp() override {}
    void TearDown() override
    {
        CurrentUserId = 0;
        CurrentLogin.clear();
        CurrentPassword.clear();
    }
};

} // namespace

// MANAGER opens the demo's order 1001/1 with its two positions and re-prices it; its commercial
// offer and its work order are printed to PDF with the customer, the positions and the totals the
// window shows; the offer file opened by a second designer on the same database prices the same;
// the first position's glass goes to a DXF drawing that another reader measures; and another
// program has the position drawn by the automation service, in the proportions of the window's own
// picture.
TEST_F(DocumentsJourney, TheOrdersPapersAgreeWithTheWindow)
{
    PrivateSessionBus bus;
    if (bus.Address.isEmpty()) {
        std::cout << "dbus-daemon did not start: the automation step is left out\n";
    } else {
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus.Address.toUtf8());
    }
    const bool haveGdbus = !QStandardPaths::findExecutable(QStringLiteral("gdbus")).isEmpty();
    const QString offerPdf = papers.filePath(QStringLiteral("offer.pdf"));
    const QString workOrderPdf = papers.filePath(QStringLiteral("work-order.pdf"));
    const QString offerFile = papers.filePath(QStringLiteral("1001.vhobp"));
    const QString dxf = papers.filePath(QStringLiteral("glass.dxf"));
    const QString svg = papers.filePath(QStringLiteral("position.svg"));
    QStringList prices, messages;
    QList<double> framePrices;
    QByteArray firstStream;
    QDBusMessage drawn;
    std::pair<int, QString> reopened;
    QList<int32_t> shownAfterReopening;
    QStringList closingAsked;
    QString caption;
    ScriptedUi ui;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      openOrder(ui, form);
                      caption = form.windowTitle();
                      Reprice(form);
                      prices = ShownPrices(form);
                      for (TForm2 *w = form.ListFrm->FirstByNumber(); w; w = form.ListFrm->NextByNumber())
                          for (const TMainFrame *frame : w->BlockManager->Frames())
                              framePrices << frame->GetPrice();

                      printPreviewTo(ui, offerPdf);
                      form.Action(QStringLiteral("miCommPropPrint"))->trigger();
                      printDocumentTo(form, QStringLiteral("Заказ"), workOrderPdf);

                      // "Сохранить коммерческое предложение": the file, then the word that it is kept.
                      ui.answerModal(vh::ui::mrOk, [&](QObject *dialog) {
                          qobject_cast<QFileDialog *>(dialog)->selectFile(offerFile);
                      });
                      ui.answer(vh::ui::IdOk);
                      form.Action(QStringLiteral("N85"))->trigger();

                      // The glass of the first position's opening, from the opening's menu.
                      TForm2 *window = form.ListFrm->FindByNumber(1);
                      ASSERT_NE(window, nullptr);
                      firstStream = designStream(*window);
                      // Made large and fitted, as a user looks at it.
                      form.resize(1600, 1200);
                      if (QWidget *frameOfWindow = window->parentWidget())
                          frameOfWindow->resize(1400, 1000);
                      window->resize(1400, 1000);
                      window->NormSizeTB->trigger();
                      TMainFrame *frame = window->BlockManager->Frames().value(0);
                      ASSERT_NE(frame, nullptr);
                      window->PopupMenu1().Tag = frame->Planes.value(0);
                      ui.answerModal(vh::ui::mrOk, [&](QObject *dialog) {
                          qobject_cast<QFileDialog *>(dialog)->selectFile(dxf);
                      });
                      ui.answerModal(vh::ui::mrOk); // no note to the drawing
                      window->PopupMenu1().Item(QStringLiteral("DXF1"))->trigger();

                      // The window's own picture of the shown first position, and the service's.
                      ui.answerModal(vh::ui::mrOk, [&](QObject *dialog) {
                          qobject_cast<QFileDialog *>(dialog)->selectFile(svg);
                      });
                      form.Action(QStringLiteral("ToolButton29"))->trigger();
                      if (!bus.Address.isEmpty())
                          drawn = DrawOverBus(bus.Address, firstStream,
                                              "<Varnholt.OVDesigner><COMDrawParams X=\"400\" Y=\"400\" "
                                              "Flags=\"3655\"/></Varnholt.OVDesigner>");
                      for (const vh::ui::MessageRequest &m : ui.messages())
                          messages << m.text;

                      // The user closes the order, leaving it with fewer windows than it plans and
                      // without keeping the re-priced positions (a bus call waits for nobody's
                      // answer); then the gdbus tool has the service open it again at its second
                      // position.
                      if (!bus.Address.isEmpty() && haveGdbus) {
                          const qsizetype before = ui.messages().size();
                          ui.answer(vh::ui::IdYes).answer(vh::ui::IdNo);
                          form.Action(QStringLiteral("btClose"))->trigger();
                          for (qsizetype i = before; i < ui.messages().size(); ++i)
                              closingAsked << ui.messages()[i].text;
                          reopened = Gdbus(bus.Address,
                                           {QStringLiteral("--dest"), QLatin1String(AutomationBus::Service),
                                            QStringLiteral("--object-path"), QLatin1String(AutomationBus::Path),
                                            QStringLiteral("--method"),
                                            QLatin1String(AutomationBus::Interface) + QStringLiteral(".OpenOrder"),
                                            QString::number(OrderId), QStringLiteral("2")});
                          for (TForm2 *w = form.ListFrm->FirstByNumber(); w; w = form.ListFrm->NextByNumber())
                              if (form.ListFrm->MdiChildren().contains(w))
                                  shownAfterReopening << w->PosNumber;
                      }
                  }),
              0);
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    EXPECT_EQ(caption, QStringLiteral("Заказ № 1001/1"));
    ASSERT_EQ(prices.size(), 3);
    ASSERT_EQ(framePrices.size(), 2);
    for (double price : framePrices)
        EXPECT_GT(price, 0) << "every construction is priced from the demo data";
    EXPECT_EQ(messages, QStringList{QStringLiteral("Файл ") + offerFile + QStringLiteral(" для заказа №1001/1 сохранен")});

    // The offer: the customer of the stage, both positions, the sum of the rounded window prices.
    const QString offer = PdfText(offerPdf);
    if (offer.startsWith(QStringLiteral("<pdftotext failed"))) {
        std::cout << "pdftotext is missing or failed: the printed texts are not read\n";
    } else {
        for (const QString &expected :
             {QStringLiteral("Заказ № 1001/1"), QStringLiteral("Контактное лицо: Кузнецова А. В."),
              QStringLiteral("Адрес: ул. Садовая, 12"), QStringLiteral("Телефон: 8-912-345-67-89"),
              QStringLiteral("Поз. 1: позиция № 1"), QStringLiteral("Поз. 2: позиция № 2")})
            EXPECT_TRUE(offer.contains(expected)) << expected.toStdString() << "\n" << offer.toStdString();
        // Each position's price is the window's times its count, rounded to the rouble.
        const qint64 offerTotal = std::llround(framePrices[0]) + std::llround(framePrices[1] * 2);
        EXPECT_EQ(AmountDigits(offer, QStringLiteral("Итого:")), QString::number(offerTotal * 100)) << offer.toStdString();

        // The work order: the customer, the positions and the order's total as the window has it.
        const QString workOrder = PdfText(workOrderPdf);
        EXPECT_TRUE(workOrder.contains(QStringLiteral("Заказ № 1001/1"))) << workOrder.toStdString();
        EXPECT_TRUE(workOrder.contains(QStringLiteral("Заказчик: Кузнецова А. В., тел. 8-912-345-67-89")))
            << workOrder.toStdString();
        EXPECT_TRUE(workOrder.contains(QStringLiteral("Адрес: ул. Садовая, 12"))) << workOrder.toStdString();
        // Each position with its price as its window has it, and the order's total.
        const QLocale russian(QLocale::Russian);
        for (const QString &position : prices.mid(0, 2)) {
            const QString price = russian.toString(position.section(u' ', 1).toDouble(), 'f', 2).simplified();
            EXPECT_TRUE(workOrder.contains(price)) << price.toStdString() << "\n" << workOrder.toStdString();
        }
        const double total = prices.last().section(u' ', 1).toDouble();
        EXPECT_EQ(AmountDigits(workOrder, QStringLiteral("Итого:")), QString::number(std::llround(total * 100)))
            << workOrder.toStdString();
        // The sub-profiles priced beside the windows, and the amount in words in the order's currency.
        EXPECT_TRUE(workOrder.contains(QStringLiteral("Подставочный и доборный профиль:"))) << workOrder.toStdString();
        const QString words = workOrder.mid(workOrder.indexOf(QStringLiteral("Сумма прописью:"))).section(u'\n', 0, 0);
        EXPECT_TRUE(words.contains(QStringLiteral(" у.е."))) << words.toStdString();
        EXPECT_FALSE(words.contains(QStringLiteral("рубл"))) << words.toStdString();
    }

    // The offer file in a second designer on the same database: the same prices.
    QString secondOutput;
    const QProcess::ExitStatus second = runSecondDesigner(offerFile, secondOutput);
    EXPECT_EQ(second, QProcess::NormalExit) << secondOutput.toStdString();
    QStringList secondPrices;
    for (const QString &line : secondOutput.split(u'\n'))
        if (line.startsWith(QStringLiteral("PRICE ")))
            secondPrices << line.mid(6).trimmed();
    EXPECT_EQ(secondPrices, prices) << secondOutput.toStdString();

    // The DXF drawing read back by an independent reader.
    QProcess reader;
    reader.start(QStringLiteral("/usr/bin/python3"),
                 {qEnvironmentVariable("ORV_SOURCE_DIR") + QStringLiteral("/tests/journeys/MeasureGlassDxf.py"), dxf});
    if (!reader.waitForStarted(10000)) {
        std::cout << "/usr/bin/python3 is missing: the DXF drawing is not read back\n";
    } else if (!reader.waitForFinished(60000)) {
        reader.kill();
        ADD_FAILURE() << "the DXF reader hung";
    } else if (reader.exitCode() == 3) {
        std::cout << "python3-ezdxf is missing: the DXF drawing is not read back\n";
    } else {
        const QString measured = QString::fromUtf8(reader.readAllStandardOutput()).trimmed();
        EXPECT_EQ(reader.exitCode(), 0) << measured.toStdString() << reader.readAllStandardError().toStdString();
        // lines, then the contour's width and height, then the dimensions' values.
        const QStringList values = measured.split(u' ');
        ASSERT_EQ(values.size(), 5) << measured.toStdString();
        EXPECT_EQ(values[0], QStringLiteral("4"));
        const double width = values[1].toDouble(), height = values[2].toDouble();
        EXPECT_GT(width, 1000);
        EXPECT_LT(width, 1300);
        EXPECT_GT(height, 1000);
        EXPECT_LT(height, 1200);
        EXPECT_NEAR(width, values[3].toDouble(), 0.5) << "the width dimension measures the glass";
        EXPECT_NEAR(height, values[4].toDouble(), 0.5) << "the height dimension measures the glass";
    }

    // The service's picture against the window's own, and the order opened by the gdbus tool.
    if (!bus.Address.isEmpty()) {
        if (!haveGdbus) {
            std::cout << "gdbus is missing: the order is not reopened through it\n";
        } else {
            EXPECT_EQ(reopened.first, 0) << reopened.second.toStdString();
            EXPECT_EQ(shownAfterReopening, QList<int32_t>{2});
            EXPECT_EQ(closingAsked,
                      (QStringList{QStringLiteral("Количество спроектированных окон меньше требуемого по заказу! Вы "
                                                  "действительно хотите выйти из заказа?"),
                                   QStringLiteral("Позиции заказа № 2,1 не сохранены!!! Сохранить изменения?")}))
                << closingAsked.join(u'\n').toStdString();
        }
        ASSERT_EQ(drawn.type(), QDBusMessage::ReplyMessage) << drawn.errorMessage().toStdString();
        ASSERT_EQ(drawn.arguments().size(), 3);
        EXPECT_EQ(drawn.arguments()[0].toInt(), 0);
        const QImage service = QImage::fromData(drawn.arguments()[1].toByteArray(), "BMP");
        ASSERT_EQ(service.size(), QSize(400, 400));
        QSvgRenderer renderer(svg);
        ASSERT_TRUE(renderer.isValid()) << "the window's picture";
        QImage own(renderer.defaultSize(), QImage::Format_RGB32);
        own.fill(Qt::white);
        QPainter painter(&own);
        renderer.render(&painter);
        painter.end();
        const QRect serviceBox = LargestInkedGroup(service), ownBox = LargestInkedGroup(own);
        // Fitted with 10 pixels to spare on every side, the wider construction fills the width
        // (its outline a little over the opening it is fitted by).
        EXPECT_NEAR(serviceBox.width(), 380, 8);
        EXPECT_NEAR(Proportion(serviceBox), 1300.0 / 1200.0, 0.02);
        EXPECT_NEAR(Proportion(serviceBox), Proportion(ownBox), 0.03)
            << "service " << serviceBox.width() << "x" << serviceBox.height() << ", window " << ownBox.width() << "x"
            << ownBox.height();
    }
}

// Run by the journey above as a process of its own: the offer file opened as the start with a file
// argument opens it, re-priced, and the prices written out for the first designer to compare.
TEST_F(SecondDesigner, DISABLED_OpensTheOfferFileAndPricesIt)
{
    const QString offerFile = qEnvironmentVariable(OfferFileVariable);
    ASSERT_FALSE(offerFile.isEmpty()) << "run by the documents journey only";
    ScriptedUi ui;
    QStringList prices;
    bool opened = false;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      opened = form.OpenOfferFile(offerFile);
                      Reprice(form);
                      prices = ShownPrices(form);
                  }),
              0);
    EXPECT_TRUE(opened);
    for (const QString &line : prices)
        std::cout << "PRICE " << line.toStdString() << "\n";
    std::cout.flush();
}
