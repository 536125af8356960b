#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>

// One window picture drawn by a second designer process through its automation object on the
// user's bus: the print options and drawing parameters of the job, the design stream it draws
// and the export XML it gets back.
class WIN_DATA {
public:
    // The print options record of the registry, 84 bytes.
    int32_t LineWidth = 0;
    int32_t Flags = 0;
    QString FontName; // 64 bytes, zero-terminated, Windows-1251
    int32_t FontSize = 0;
    int32_t SizeMode = 0;
    int32_t SizeWidth = 0;

    QByteArray DataStream;   // the design stream to draw
    QByteArray ResultStream; // the export XML the server returned
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t Mode = 0;
    int32_t Num = 0; // the sash, glass unit or element the mode refers to
    int32_t ElemID = 0;
    int32_t HiliteElem = -1;
    int32_t OutMode = 0;
    int32_t FontSizeNum = 24;
    int32_t OrderID = 0;
    int32_t OrderPos = 0;

    // Reads the 84-byte value "Options" + optionsText of "\SOFTWARE\Orvell\PrintOptions"; a
    // missing value keeps the fields and succeeds; a value of another type, of another size or
    // under a name that would leave the key fails and keeps them.
    bool ReadPrintOptions(const QString &optionsText);
    // The drawing parameters: "Varnholt.OVDesigner" / "COMDrawParams", Windows-1251.
    bool BuildParamsXml(QByteArray &stream) const;
    // Connects to the server as login, has it draw the job and loads the picture into bitmap and
    // the export into ResultStream. A server that never becomes ready gives false without a
    // message; a drawing error shows "Ошибка отрисовки " and the reason; a bus error goes to the
    // exception box. The password stays here: the bus carries the login alone.
    bool Draw(QImage &bitmap, const QString &login, const QString &password, int timeoutMs, int stepMs);
};

// The size of the print options record.
inline constexpr int PrintOptionsSize = 84;

// Makes the held automation object ready: a new proxy of the service (the bus may start the
// hidden designer), Login when it is not ready and a login is given, Hide, then Ready polled every
// step up to the timeout. An error goes to the exception box and gives false.
bool ConnectDesignerServer(const QString &login, const QString &password, int timeoutMs, int stepMs);

// The reason of a drawing error code; empty for a code the server does not name.
QString DrawErrorReason(int32_t code);
