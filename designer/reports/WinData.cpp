/*
 * Has another designer process draw a stored window and brings back the picture and the export.
 * ReadPrintOptions, if used, must run before the caller sets its own flags. Draw then connects
 * through ConnectDesignerServer, writes the job's fields as XML with BuildParamsXml and sends both
 * to the held bus object. That object is shared by the process and replaced on each successful
 * connection. Bus errors travel as exceptions up to ConnectDesignerServer or Draw, which show them
 * and return false.
 */
#include "designer/reports/WinData.h"

#include "designer/core/AutomationBus.h"
#include "platform/binary/BinaryIO.h"
#include "platform/text/Encoding.h"
#include "platform/ui/Application.h"
#include "platform/ui/UiHandler.h"
#include "platform/win/Registry.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QThread>
#include <memory>
#include <stdexcept>
#include <tinyxml.h>

namespace {

// With five 4-byte integers this makes the 84 bytes of PrintOptionsSize; the two constants must
// change together.
constexpr int FontNameSize = 64;

// The designer's automation object as the report side holds it: calls on the service's object.
class DesignerObject {
public:
    // Throws when the user has no session bus, so an object that exists had a connection when it
    // was made.
    DesignerObject() : FBus(QDBusConnection::sessionBus())
    {
        if (!FBus.isConnected())
            throw std::runtime_error(
                QStringLiteral("Нет связи с шиной D-Bus: %1").arg(FBus.lastError().message()).toStdString());
    }

    QList<QVariant> Call(const char *method, const QVariantList &args) const
    {
        return Send(QDBusMessage::createMethodCall(QLatin1String(AutomationBus::Service),
                                                   QLatin1String(AutomationBus::Path),
                                                   QLatin1String(AutomationBus::Interface), QLatin1String(method)),
                    args);
    }

    // Reads the property through the standard D-Bus properties interface, whose answer wraps the
    // value in a variant. An empty answer counts as 0, not ready.
    int32_t Ready() const
    {
        const QList<QVariant> answer = Send(
            QDBusMessage::createMethodCall(QLatin1String(AutomationBus::Service), QLatin1String(AutomationBus::Path),
                                           QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get")),
            {QLatin1String(AutomationBus::Interface), QLatin1String(AutomationBus::Ready)});
        return answer.isEmpty() ? 0 : answer.first().value<QDBusVariant>().variant().toInt();
    }

private:
    QList<QVariant> Send(QDBusMessage message, const QVariantList &args) const
    {
        message.setArguments(args);
        // Blocks the calling thread until a reply or an error arrives.
        const QDBusMessage reply = FBus.call(message);
        if (reply.type() != QDBusMessage::ReplyMessage)
            throw std::runtime_error(reply.errorMessage().isEmpty() ? reply.errorName().toStdString()
                                                                    : reply.errorMessage().toStdString());
        return reply.arguments();
    }

    QDBusConnection FBus;
};

// One held object for the process; a new connection replaces it.
std::unique_ptr<DesignerObject> &HeldDesigner()
{
    // A reference to the held object must not be kept across another ConnectDesignerServer, which
    // destroys the old one.
    static std::unique_ptr<DesignerObject> held;
    return held;
}

} // namespace

bool WIN_DATA::ReadPrintOptions(const QString &optionsText)
{
    // The text names a value of the key; it may not lead out of it.
    if (optionsText.contains(u'\\') || optionsText.contains(u'/'))
        return false;
    // An empty text names the value "Options" itself.
    const QString name = QStringLiteral("Options") + optionsText;
    QByteArray bytes;
    try {
        vh::win::Registry registry;
        if (!registry.OpenKey(QStringLiteral("\\SOFTWARE\\Orvell\\PrintOptions"), true))
            return false;
        if (!registry.ValueExists(name))
            return true;
        bytes = registry.ReadBinaryData(name);
    } catch (const vh::win::RegistryError &) {
        return false;
    }
    if (bytes.size() > PrintOptionsSize)
        return false;
    // A shorter value fills the record's first bytes; the rest keeps what the fields hold.
    vh::bin::BinaryWriter record;
    // The writes here and the reads below define the record's layout and must stay in the same
    // order.
    record.i32(LineWidth);
    record.i32(Flags);
    record.fixedText(FontName, FontNameSize);
    record.i32(FontSize);
    record.i32(SizeMode);
    record.i32(SizeWidth);
    QByteArray full = record.take();
    // As many bytes are replaced as are put in, so the record stays 84 long. A value of 8 bytes
    // changes LineWidth and Flags, and the other fields come back as they were.
    full.replace(0, bytes.size(), bytes);
    vh::bin::BinaryReader in(full);
    LineWidth = in.i32();
    Flags = in.i32();
    const QByteArray font = in.bytes(FontNameSize);
    // The name ends at the first zero byte; without one the full 64 bytes are taken.
    FontName = vh::text::fromCp1251(font.left(font.indexOf('\0') < 0 ? FontNameSize : font.indexOf('\0')));
    FontSize = in.i32();
    SizeMode = in.i32();
    SizeWidth = in.i32();
    return true;
}

bool WIN_DATA::BuildParamsXml(QByteArray &stream) const
{
    TiXmlDocument document;
    document.LinkEndChild(new TiXmlDeclaration("1.0", "Windows-1251", ""));
    auto *root = new TiXmlElement("Varnholt.OVDesigner");
    document.LinkEndChild(root);
    auto *params = new TiXmlElement("COMDrawParams");
    root->LinkEndChild(params);
    // A zero is left out of the XML unless `always` is set, so a job with Width 0 has no X
    // attribute while Mode 0 is still written.
    const auto number = [&](const char *name, int32_t value, bool always) {
        if (always || value != 0)
            params->SetAttribute(name, value);
    };
    number("X", Width, false);
    number("Y", Height, false);
    number("Mode", Mode, true);
    number("Flags", Flags, false);
    number("LineWidth", LineWidth, false);
    if (!FontName.isEmpty())
        params->SetAttribute("FontName", vh::text::toCp1251(FontName).constData());
    number("FontSize", FontSize, false);
    number("FontSizeNum", FontSizeNum, false);
    number("SizeMode", SizeMode, true);
    number("SizeWidth", SizeWidth, false);
    number("Num", Num, true);
    number("ElemID", ElemID, true);
    number("HiliteElem", HiliteElem, true);
    number("OutMode", OutMode, true);
    number("OrderID", OrderID, false);
    number("OrderPos", OrderPos, false);
    TiXmlPrinter printer;
    document.Accept(&printer);
    // Copies the text, because the printer's buffer goes away with this method.
    stream = QByteArray(printer.CStr(), static_cast<qsizetype>(printer.Size()));
    return true;
}

QString DrawErrorReason(int32_t code)
{
    switch (code) {
    case 1:
        return QStringLiteral("произошел exception");
    case 2:
        return QStringLiteral("ошибка чтения данных фрейма");
    case 3:
        return QStringLiteral("номер створки, стекло-пакета или элемента не найден");
    case 4:
        return QStringLiteral("ошибка работы с SafeArray - изменение размеров массива неудачно");
    case 5:
        return QStringLiteral("ошибка работы с SafeArray - сохранение в массив неудачно");
    case 10:
        return QStringLiteral("ошибка разбора xml");
    case 11:
        return QStringLiteral("xml не имеет корневого элемента");
    case 12:
        return QStringLiteral("xml не содержит верного родительского элемента \"Varnholt.OVDesigner\"");
    case 13:
        return QStringLiteral("xml не имеет элемента \"COMDrawParams\"");
    // An unlisted code, such as 6, leaves the message of Draw without a reason.
    default:
        return QString();
    }
}

bool ConnectDesignerServer(const QString &login, const QString & /*password*/, int timeoutMs, int stepMs)
{
    try {
        // If the new object cannot be made, the exception comes before the assignment and the
        // earlier object stays held.
        HeldDesigner() = std::make_unique<DesignerObject>();
        const DesignerObject &designer = *HeldDesigner();
        if (designer.Ready() == 0 && !login.isEmpty())
            designer.Call(AutomationBus::Login, {login});
        designer.Call(AutomationBus::Hide, {});
        // At least 1 ms, so that the waiting time grows and the loop ends even for a step of 0.
        const int step = std::max(stepMs, 1);
        // The timeout counts the sleeps alone; time spent in the calls to Ready comes on top.
        for (int waited = 0; designer.Ready() == 0 && waited < timeoutMs; waited += step)
            QThread::msleep(static_cast<unsigned long>(step));
        // Asks once more, so a server that became ready during the last sleep still counts.
        return designer.Ready() != 0;
    } catch (...) {
        vh::ui::showException(std::current_exception());
        return false;
    }
}

bool WIN_DATA::Draw(QImage &bitmap, const QString &login, const QString &password, int timeoutMs, int stepMs)
{
    try {
        const QByteArray frameData = DataStream;
        if (!ConnectDesignerServer(login, password, timeoutMs, stepMs))
            return false;
        QByteArray params;
        BuildParamsXml(params);
        // The answer is read by place: the error code, the BMP picture, then the export.
        const QList<QVariant> answer = HeldDesigner()->Call(
            AutomationBus::DrawFrame, {frameData, QByteArray(1, '\0'), params, QByteArray(1, '\0')});
        if (answer.size() < 3)
            throw std::runtime_error("DrawFrame: неполный ответ");
        // Checked before the outputs are touched, so on a drawing error bitmap and ResultStream
        // keep what they held.
        const int32_t code = answer[0].toInt();
        if (code != 0) {
            vh::ui::messageBox(QStringLiteral("Ошибка отрисовки ") + DrawErrorReason(code), vh::ui::applicationTitle(),
                               vh::ui::MbOk | vh::ui::MbIconError);
            return false;
        }
        bitmap = QImage::fromData(answer[1].toByteArray(), "BMP");
        ResultStream = answer[2].toByteArray();
        return true;
    } catch (...) {
        vh::ui::showException(std::current_exception());
        return false;
    }
}
