#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

class TiXmlDocument;
class TiXmlElement;

// Synchronisation requests to the supplier's order system: an XML query with a name and arguments
// goes through <ConstrPath>/weblink.so to SyncUrl; the answer's "Results" go to the caller's
// parser. Main thread only; the exchange blocks it (the callers show the busy cursor).

// Fills the "Arguments" element of a request.
using TSyncArgumentBuilder = std::function<void(TiXmlElement *arguments)>;
// Reads the "Results" element of an answer; its result is the query's.
using TSyncResultParser = std::function<bool(TiXmlElement *results)>;

// The whole exchange: false after a failed call or an "Error" answer (both shown with
// ShowSyncError), and silently for an answer that is no "Varnholt.Sync" document with "Results".
bool SyncQuery(const QString &queryName, const TSyncResultParser &parser, const TSyncArgumentBuilder &builder);

// The request document on one line, Windows-1251, with the login and password of the registry
// values "SyncLogin" (default "Admin") and "SyncPassword" of "\SOFTWARE\Orvell\Dealer".
QByteArray BuildSyncRequest(const QString &queryName, const TSyncArgumentBuilder &builder);

// One call of the library, loaded for this call only: true with the answer's bytes (up to its
// first zero byte), or false with the reason the user is shown.
bool SyncCall(const QString &address, const QByteArray &request, QByteArray &answer, QString &error);

// Parses answer into document; true with its "Results" element when the root is exactly
// "Varnholt.Sync" and has one.
bool OpenSyncResults(TiXmlDocument &document, const QByteArray &answer, TiXmlElement *&results);

// True when results holds an "Error" element, with its trimmed text.
bool GetSyncError(const TiXmlElement *results, QString &text);

// "Ошибка синхронизации.\n" and text in the designer's message box, error icon.
void ShowSyncError(const QString &text);
