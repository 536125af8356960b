// The order form's request to the synchronisation server in the running designer: the head of the
// open order goes out with the characteristics the main window counts of its designed windows.
#include "designer/app/tests/RunningDesigner.h"
#include "designer/orders/days/OrdDescrRecord.h"
#include "designer/orders/forms/NewOrder2Full.h"
#include "designer/ui/MainForm.h"
#include "platform/ui/testing/ScriptedUi.h"
#include "testsupport/LocalHttpServer.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

using vh::ui::ScriptedUi;

// The XML of the form field "xml" of a posted request.
QByteArray PostedXml(const std::string &request)
{
    const std::size_t body = request.find("\r\n\r\n");
    if (body == std::string::npos || request.compare(body + 4, 4, "xml=") != 0)
        return {};
    QByteArray field = QByteArray::fromStdString(request.substr(body + 8)).trimmed();
    field.replace('+', ' ');
    return QByteArray::fromPercentEncoding(field);
}

struct TOrderRequest {
    QString Query;
    int CntRows = -1;
    QStringList Rows; // "Name Mat Val" of each Row
};

TOrderRequest ReadOrderRequest(const QByteArray &xml)
{
    TOrderRequest out;
    QXmlStreamReader reader(xml);
    QStringList row;
    while (reader.readNextStartElement() || !reader.atEnd()) {
        if (!reader.isStartElement()) {
            if (reader.isEndElement() && reader.name() == QLatin1String("Row"))
                out.Rows << row.join(u' ');
            continue;
        }
        const QString name = reader.name().toString();
        if (name == QLatin1String("Name") && out.Query.isEmpty() && row.isEmpty() && out.CntRows < 0)
            out.Query = reader.readElementText();
        else if (name == QLatin1String("CntRows"))
            out.CntRows = reader.readElementText().toInt();
        else if (name == QLatin1String("Row"))
            row.clear();
        else if (name == QLatin1String("Name") || name == QLatin1String("Mat") || name == QLatin1String("Val"))
            row << reader.readElementText();
    }
    return out;
}

// The rows of a record as the request writes them: "Name Mat Val".
QStringList RowTexts(const TOrdDescr &record)
{
    QStringList rows;
    for (int32_t i = 0; i < record.CntRows; ++i) {
        const TOrdDescrRow &row = record.rows[i];
        const char material = row.Mat;
        const double value = row.Val;
        rows << QStringLiteral("%1 %2 %3")
                    .arg(OrdDescrRowName(row))
                    .arg(int(static_cast<signed char>(material)))
                    .arg(QString::asprintf("%0.4f", value));
    }
    return rows;
}

class OrderRequestRunTest : public RunningDesigner {
protected:
    static constexpr int32_t DemoOrder = 9001;
};

// The demo order with its stored positions: a changed note sends "UpdateOrder" with the order's
// characteristics as the production-day check counts them.
TEST_F(OrderRequestRunTest, AChangedHeadGoesOutWithTheCharacteristicsOfTheDesignedWindows)
{
    const std::string answer = "<Varnholt.Sync><Results></Results></Varnholt.Sync>";
    LocalHttpServer server(LocalHttpServer::Script{
        {"HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(answer.size()) + "\r\n\r\n" + answer}});
    ASSERT_TRUE(QFile::copy(WEBLINK_LIBRARY_FILE, installFolder + "/weblink.so"));
    // The fixture: a company that reports its orders to a server, and an order that is unloaded
    // on the day it is made (the demo order has no unload date yet).
    prepare({QStringLiteral("update STAGE set UNLOADDATE = MAKEDATE where ID = %1").arg(DemoOrder),
             "update PARAMS set VAL = '1' where PAR_NAME = 'SYNC_MODE'",
             QStringLiteral("update PARAMS set VAL = '%1' where PAR_NAME = 'SYNC_URL'")
                 .arg(QString::fromStdString(server.url()))});
    ScriptedUi ui;
    bool closed = false;
    QStringList counted;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      form.N67Click();
                      auto *orderForm = form.findChild<TFNewOrder2Full *>();
                      ASSERT_TRUE(orderForm);
                      orderForm->edNote1->setText(QStringLiteral("Срочно"));
                      orderForm->BSave->click();
                      closed = !orderForm->isVisible();
                      counted = RowTexts(*form.BuildOrderCharacteristics(false));
                  },
                  {QStringLiteral("b"), QString::number(DemoOrder)}),
              0);
    EXPECT_TRUE(closed) << ui.messages().value(0).text.toStdString();
    const TOrderRequest request = ReadOrderRequest(PostedXml(server.receivedRequest()));
    EXPECT_EQ(request.Query, "UpdateOrder");
    EXPECT_GT(request.CntRows, 0);
    EXPECT_EQ(request.CntRows, request.Rows.size());
    // Every row the main window counts for the open order, its PVC windows ('P' is 80) among them.
    EXPECT_EQ(request.Rows, counted);
    EXPECT_FALSE(request.Rows.filter(QRegularExpression(QStringLiteral("^stand 80 "))).isEmpty());
}

} // namespace
