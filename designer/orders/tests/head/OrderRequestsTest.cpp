/*
 * Checks what the order requests send, when an update counts as a change, and how the server's
 * answer to a creation is taken. BuildOrderXml turns head values and an optional characteristics
 * record into XML that is compared as text. TakeHeadState and HeadStateDiffers decide whether an
 * edited head differs from the one shown. The last test sends a whole request to a local server
 * and depends on the global ConstrPath and SyncUrl being set first.
 */
#include "designer/orders/head/OrderRequests.h"

#include "designer/core/SystemParams.h"
#include "designer/util/InstallFolder.h"
#include "platform/ui/testing/ScriptedUi.h"
#include "testsupport/LocalHttpServer.h"
#include "testsupport/OrdDescrRecord.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <tinyxml.h>

namespace {

std::string Printed(const TiXmlElement &element)
{
    TiXmlPrinter printer;
    // Stream printing leaves out line breaks and indentation, so the result can be compared with a
    // one-line string.
    printer.SetStreamPrinting();
    element.Accept(&printer);
    return printer.Str();
}

// The record may be null. The XML then still has its OrdDescr element, with a row count of 0.
std::string Arguments(const TOrderHeadValues &values, const TOrdDescr *record)
{
    TiXmlElement arguments("Arguments");
    BuildOrderXml(values, record, &arguments);
    return Printed(arguments);
}

// A new order with its stored window rows P (3, 1) and W (2, 0), no dates, no provider's dealer,
// the floor box unchecked over a typed 5.
TOrderHeadValues NewOrderValues()
{
    TOrderHeadValues values;
    values.Note1 = "n1";
    values.WinNums = {{'P', 3, 1}, {'W', 2, 0}};
    values.ReadyPeriod = 2;
    values.FIO = "Иванов";
    values.Floor = 5;
    values.Loading = true;
    values.UnloadPeriod = 1;
    return values;
}

// Starts after the Dealer element, because an existing order puts Number and Pos ahead of it. The
// floor is 0 although 5 was typed, since the lift is off. The customer's name is written with one
// byte a letter and not as UTF-8, hence the escapes.
const std::string NewOrderTail =
    "<Note1>n1</Note1><Note2 /><Note3 /><IsWhite>0</IsWhite>"
    "<WinNums><P><Cnt>3</Cnt><NS>1</NS></P><W><Cnt>2</Cnt><NS>0</NS></W></WinNums>"
    "<MakeDate>0</MakeDate><UnloadDate>0</UnloadDate><ReadyTimeID>2</ReadyTimeID>"
    "<FIO>\xc8\xe2\xe0\xed\xee\xe2</FIO><KontaktData /><KontaktNote /><IsOurCar>0</IsOurCar><RegionID>0</RegionID>"
    "<Address /><Floor>0</Floor><Charge>1</Charge><DisCharge>0</DisCharge><DeliveryTime />"
    "<DeliveryTimeID>1</DeliveryTimeID>";

} // namespace

TEST(OrderRequests, ArgumentsOfNewAndExistingOrders)
{
    vh::test::OrdDescrRecord characteristics;
    characteristics.add("win_all", 0, 5).add("stand", 'W', 2.5, 3);
    TOrderHeadValues existing = NewOrderValues();
    existing.NewOrder = false;
    existing.Number = "A-17";
    existing.Pos = 2;
    existing.ProvDeal = 9;
    existing.MakeDay = 45000;
    // Switching the lift on is what lets the typed floor 5 into the XML.
    existing.Lifted = true;
    struct Case {
        const char *what;
        TOrderHeadValues values;
        TOrdDescr *record;
        std::string expected;
    } cases[] = {
        {"new order without characteristics", NewOrderValues(), nullptr,
         "<Arguments><Dealer>0</Dealer>" + NewOrderTail +
             "<OrdDescr><Size>16</Size><SizeRow>18</SizeRow><CntRows>0</CntRows></OrdDescr></Arguments>"},
        {"existing order", existing, characteristics.record(),
         "<Arguments><Number>A-17</Number><Pos>2</Pos><Dealer>9</Dealer>" +
             [] {
                 // Works on a copy of the shared tail and changes the two values that differ. The
                 // lengths 11 and 8 cover the opening tag plus its single digit 0, so the closing
                 // tags stay in place.
                 std::string tail = NewOrderTail;
                 tail.replace(tail.find("<MakeDate>0"), 11, "<MakeDate>45000");
                 tail.replace(tail.find("<Floor>0"), 8, "<Floor>5");
                 return tail;
             }() +
             "<OrdDescr><Size>16</Size><SizeRow>18</SizeRow><CntRows>2</CntRows>"
             "<Row><Name>win_all</Name><Mat>0</Mat><WS>0</WS><Func>0</Func><Val>5.0000</Val></Row>"
             "<Row><Name>stand</Name><Mat>87</Mat><WS>3</WS><Func>0</Func><Val>2.5000</Val></Row>"
             "</OrdDescr></Arguments>"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Arguments(c.values, c.record), c.expected);
    }
}

TEST(OrderRequests, MaterialsAndFunctionsAreSignedBytes)
{
    vh::test::OrdDescrRecord characteristics;
    // Materials go out as numbers: the letter W above became 87. A byte above 127 turns negative,
    // so 0xC0, which is 192, is written as 192 - 256 = -64.
    characteristics.add("x", static_cast<char>(0xC0), 1);
    TOrdDescr *record = characteristics.record();
    // Set directly on the row before writing. 200 follows the same rule and comes out as 200 - 256
    // = -56.
    record->rows[0].Func = 200;
    TiXmlElement parent("p");
    WriteOrdDescr(record, &parent);
    EXPECT_NE(Printed(parent).find("<Mat>-64</Mat><WS>0</WS><Func>-56</Func>"), std::string::npos) << Printed(parent);
}

TEST(OrderRequests, TheHeadStateDecidesOnAnUpdate)
{
    TOrderHeadValues values = NewOrderValues();
    values.UnloadDay = 45001;
    // A third material gives one case below a row to drop, and must come last for pop_back to
    // remove it.
    values.WinNums.push_back({'A', 4, 0});
    TOrderHeadState shown;
    TakeHeadState(values, shown);
    EXPECT_EQ(shown.UnloadDay, 45001);
    EXPECT_EQ(shown.Floor, 0) << "floor counted only when lifted";
    EXPECT_EQ((std::vector<int32_t>{shown.PTotal, shown.PNonStandard, shown.WTotal, shown.ATotal}),
              (std::vector<int32_t>{3, 1, 2, 4}));

    struct Case {
        const char *what;
        std::function<void(TOrderHeadValues &)> change;
        bool differs;
    } cases[] = {
        {"nothing changed", [](TOrderHeadValues &) {}, false},
        {"the unload date", [](TOrderHeadValues &v) { v.UnloadDay = 45002; }, true},
        {"a date no longer shown keeps the old one", [](TOrderHeadValues &v) { v.UnloadDay.reset(); }, false},
        {"a material without a row keeps its pair", [](TOrderHeadValues &v) { v.WinNums.pop_back(); }, false},
        {"a trailing blank in a note", [](TOrderHeadValues &v) { v.Note2 = " "; }, true},
        {"the floor edit without the lift", [](TOrderHeadValues &v) { v.Floor = 7; }, false},
        {"the unload period", [](TOrderHeadValues &v) { v.UnloadPeriod = 3; }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TOrderHeadValues changed = values;
        c.change(changed);
        // The changed values are laid over a copy of the shown state. This is what keeps a missing
        // date or material row from counting as a change: TakeHeadState leaves those members as
        // they were, so they still equal the shown ones. Starting from an empty state would make
        // them differ.
        TOrderHeadState saved = shown;
        TakeHeadState(changed, saved);
        EXPECT_EQ(HeadStateDiffers(shown, saved), c.differs);
    }
}

TEST(OrderRequests, TheCreatedNumberComesFromTheServer)
{
    QTemporaryDir dir;
    // The request code works with the library in the install folder, so the folder is pointed at a
    // temporary one holding a copy.
    ConstrPath = dir.path();
    ASSERT_TRUE(QFile::copy(WEBLINK_LIBRARY_FILE, dir.filePath("weblink.so")));
    struct Case {
        const char *what;
        std::string answer;
        bool accepted;
        // The number passed to the callback, without its surrounding blanks. It stays empty when
        // the request is refused, and a number of blanks alone is refused like a missing one.
        QString number;
        QString message;
    } cases[] = {
        {"a number", "<Varnholt.Sync><Results><Number> 17-4 </Number></Results></Varnholt.Sync>", true, "17-4", ""},
        {"blanks only", "<Varnholt.Sync><Results><Number>   </Number></Results></Varnholt.Sync>", false, "",
         "Ошибка синхронизации.\nПолучен пустой номер заказа."},
        {"no number", "<Varnholt.Sync><Results /></Varnholt.Sync>", false, "",
         "Ошибка синхронизации.\nПолучен пустой номер заказа."},
        {"an error", "<Varnholt.Sync><Results><Error>Busy</Error></Results></Varnholt.Sync>", false, "",
         "Ошибка синхронизации.\nBusy"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new server for each case, holding one prepared answer. The length is counted in bytes
        // from the text itself, so changing an answer needs no other edit.
        LocalHttpServer server(
            {{"HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(c.answer.size()) + "\r\n\r\n" + c.answer}});
        SyncUrl = QString::fromStdString(server.url());
        vh::ui::ScriptedUi ui;
        // An answer is queued just for the cases that end in a message box.
        if (!c.message.isEmpty())
            ui.answer(vh::ui::IdOk);
        QString number;
        EXPECT_EQ(
            CreateOrderRequest([](TiXmlElement *arguments) { BuildOrderXml(NewOrderValues(), nullptr, arguments); },
                               [&number](const QString &text) { number = text; }),
            c.accepted);
        EXPECT_EQ(number, c.number);
        QByteArray request = QByteArray::fromStdString(server.receivedRequest());
        // Percent decoding leaves a plus sign alone, although it stands for a blank in form data.
        // The replacement has to come first, because an encoded real plus turns into that sign
        // during decoding.
        request.replace('+', ' ');
        EXPECT_TRUE(QByteArray::fromPercentEncoding(request).contains(
            "<Name>CreateOrder</Name><Arguments><Dealer>0</Dealer><Note1>n1</Note1>"));
        ASSERT_EQ(ui.messages().size(), c.message.isEmpty() ? 0 : 1);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(ui.messages()[0].text.toStdString(), c.message.toStdString());
        }
    }
    // Both are globals that outlive the test, so they are emptied again for the tests that follow.
    SyncUrl.clear();
    ConstrPath.clear();
}
