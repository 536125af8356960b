/*
 * Carries out a named XML query against the synchronisation server through a library loaded at run
 * time. SyncQuery runs the steps in order: build the request with the login from the registry,
 * call the library, parse the answer, look for a server error, and only then hand the results to
 * the caller's parser. Request and answer are Windows-1251 bytes. The result elements live inside
 * the TiXmlDocument that SyncQuery holds, so a parser must copy whatever it wants to keep.
 */
#include "designer/orders/sync/SyncQuery.h"

#include "designer/orders/sync/SyncXml.h"
#include "designer/core/SystemParams.h"
#include "designer/util/InstallFolder.h"
#include "designer/util/MessageUtils.h"
#include "platform/text/XmlNesting.h"
#include "libs/weblink/Weblink.h"
#include "platform/text/Encoding.h"
#include "platform/ui/MessageBox.h"
#include "platform/win/DynamicLibrary.h"
#include "platform/win/Registry.h"

#include <tinyxml.h>
#include <vector>

namespace {

constexpr int32_t AnswerCapacity = 65536;
constexpr int32_t ErrorCapacity = 256;
// Deeper than any answer of the server; a deeper one is refused before TinyXML recurses into it.
constexpr int MaxAnswerDepth = 64;
// Stands for an exception out of the library, so that the switch in SyncCall handles it along with
// the library's own codes.
constexpr int32_t CallFailed = -1;

const char *const RootName = "Varnholt.Sync";

struct TSyncUser {
    QString Login = QStringLiteral("Admin");
    QString Password;
};

// Read anew for each request, so a change in the registry takes effect with the next query.
TSyncUser ReadSyncUser()
{
    TSyncUser user;
    vh::win::Registry reg;
    if (reg.OpenKeyReadOnly(QStringLiteral("\\SOFTWARE\\Orvell\\Dealer"))) {
        // The check keeps the default "Admin" when the value is missing; a value that exists but
        // is empty does replace it.
        if (reg.ValueExists(QStringLiteral("SyncLogin")))
            user.Login = reg.ReadString(QStringLiteral("SyncLogin"));
        user.Password = reg.ReadString(QStringLiteral("SyncPassword"));
    }
    return user;
}

// The search for the zero byte stops at the end of the buffer, so a completely filled buffer is
// not read past its end.
QByteArray UpToZero(const std::vector<char> &buffer)
{
    return QByteArray(buffer.data(), static_cast<int>(qstrnlen(buffer.data(), buffer.size())));
}

} // namespace

QByteArray BuildSyncRequest(const QString &queryName, const TSyncArgumentBuilder &builder)
{
    const TSyncUser user = ReadSyncUser();
    TiXmlDocument document;
    document.LinkEndChild(new TiXmlDeclaration("1.0", "Windows-1251", ""));
    auto *root = new TiXmlElement(RootName);
    root->SetAttribute("Version", "0.1");
    document.LinkEndChild(root);
    auto *userElement = new TiXmlElement("User");
    root->LinkEndChild(userElement);
    AddTextElement(userElement, QStringLiteral("Login"), user.Login);
    AddTextElement(userElement, QStringLiteral("Password"), user.Password);
    auto *query = new TiXmlElement("Query");
    root->LinkEndChild(query);
    AddTextElement(query, QStringLiteral("Name"), queryName);
    auto *arguments = new TiXmlElement("Arguments");
    query->LinkEndChild(arguments);
    // An empty builder is allowed and leaves "Arguments" without children. The element already
    // hangs in the document here, so whatever the builder links is freed with it.
    if (builder)
        builder(arguments);

    TiXmlPrinter printer;
    printer.SetIndent("");
    printer.SetLineBreak("");
    document.Accept(&printer);
    // Copies the text, because the printer's buffer ends with this function.
    return QByteArray(printer.CStr(), static_cast<int>(printer.Size()));
}

bool SyncCall(const QString &address, const QByteArray &request, QByteArray &answer, QString &error)
{
    answer.clear();
    error.clear();
    // Declared outside the call so that the library stays loaded while its function runs.
    vh::win::DynamicLibrary library;
    const std::optional<QString> path = InstallPath(QStringLiteral("weblink.so"));
    if (!path || !library.load(*path)) {
        error = QStringLiteral("Библиотека синхронизации 'weblink.so' не загружена.");
        return false;
    }
    auto query = library.function<WeblinkQueryFunction>(WEBLINK_QUERY_EXPORT);
    if (!query) {
        error = QStringLiteral("Ошибка доступа к библиотеке синхронизации.");
        return false;
    }
    std::vector<char> answerBuffer(AnswerCapacity, '\0');
    std::vector<char> errorBuffer(ErrorCapacity, '\0');
    // Each size goes in as the capacity of its buffer. The values are not looked at after the
    // call; the length is taken from the first zero byte.
    int32_t answerSize = AnswerCapacity;
    int32_t errorSize = ErrorCapacity;
    const QByteArray url = vh::text::toCp1251(address);
    int32_t code = CallFailed;
    // Keeps an exception of the library from reaching the caller; it becomes CallFailed and an
    // ordinary error text.
    try {
        code = query(url.constData(), request.constData(), answerBuffer.data(), &answerSize, errorBuffer.data(),
                     &errorSize);
    } catch (...) {
        code = CallFailed;
    }
    switch (code) {
    case CallFailed:
        error = QStringLiteral("Нарушение прав доступа.");
        break;
    case WeblinkOk:
        answer = UpToZero(answerBuffer);
        return true;
    case WeblinkSocketsFailed:
        error = QStringLiteral("Не удалось инициализировать библиотеку Windows Sockets.");
        break;
    case WeblinkFailed:
        // The library's error text is decoded as UTF-8, unlike the answer, which stays undecoded
        // Windows-1251 bytes.
        error = QString::fromUtf8(UpToZero(errorBuffer));
        break;
    default:
        error = QStringLiteral("Код ошибки: ") + QString::number(code);
        break;
    }
    return false;
}

// results points into document, so the caller must keep document alive while using it. It is null
// whenever the function returns false.
bool OpenSyncResults(TiXmlDocument &document, const QByteArray &answer, TiXmlElement *&results)
{
    results = nullptr;
    if (!xmlNestingWithin(answer, MaxAnswerDepth))
        return false;
    // 8-bit characters as they are: the answer is Windows-1251.
    document.Parse(answer.constData(), nullptr, TIXML_ENCODING_LEGACY);
    TiXmlElement *root = document.Error() ? nullptr : document.RootElement();
    if (!root || root->ValueStr() != RootName)
        return false;
    results = root->FirstChildElement("Results");
    return results != nullptr;
}

bool GetSyncError(const TiXmlElement *results, QString &text)
{
    const TiXmlElement *errorElement = results->FirstChildElement("Error");
    if (!errorElement)
        return false;
    text = GetChildText(results, QStringLiteral("Error"));
    return true;
}

void ShowSyncError(const QString &text)
{
    ShowMsg(QStringLiteral("Ошибка синхронизации.\n") + text, vh::ui::MbIconError);
}

bool SyncQuery(const QString &queryName, const TSyncResultParser &parser, const TSyncArgumentBuilder &builder)
{
    QByteArray answer;
    QString error;
    if (!SyncCall(SyncUrl, BuildSyncRequest(queryName, builder), answer, error)) {
        ShowSyncError(error);
        return false;
    }
    TiXmlDocument document;
    TiXmlElement *results = nullptr;
    if (!OpenSyncResults(document, answer, results))
        return false;
    QString serverError;
    // Checked before the parser runs, so a parser need not handle "Error" itself.
    if (GetSyncError(results, serverError)) {
        ShowSyncError(serverError);
        return false;
    }
    // Without a parser, an answer that has "Results" and no "Error" is already a success.
    return parser ? parser(results) : true;
}
