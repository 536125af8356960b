/*
 * Turns the numeric codes of libzip and zlib into Russian phrases. The overload that takes a
 * zip_error splits it into its libzip code and its detail, then passes them to the overload with
 * two codes. That one hands the detail to zlibText when the libzip code says the fault came from
 * zlib. No state is kept between calls, and a code without a phrase of its own still gives a text,
 * with its number in it.
 */
#include "platform/zip/LibzipText.h"

#include <zip.h>
#include <zlib.h>

namespace vh::zip {

QString zlibText(int zlibCode)
{
    switch (zlibCode) {
    case Z_DATA_ERROR:
        return QStringLiteral("сжатые данные повреждены");
    case Z_MEM_ERROR:
        return QStringLiteral("недостаточно памяти");
    case Z_BUF_ERROR:
        return QStringLiteral("данные оборваны");
    case Z_STREAM_ERROR:
        return QStringLiteral("неверные параметры сжатия");
    case Z_VERSION_ERROR:
        return QStringLiteral("несовместимая версия библиотеки сжатия");
    default:
        // Z_OK has no case either, so 0 gives "ошибка сжатия 0" rather than an empty text.
        return QStringLiteral("ошибка сжатия %1").arg(zlibCode);
    }
}

QString libzipText(int zipCode, int zlibCode)
{
    switch (zipCode) {
    case ZIP_ER_OK:
        return QStringLiteral("ошибки нет");
    case ZIP_ER_MULTIDISK:
        return QStringLiteral("многотомные архивы не поддерживаются");
    case ZIP_ER_RENAME:
        return QStringLiteral("временный файл не переименовывается");
    case ZIP_ER_CLOSE:
        return QStringLiteral("архив не закрывается");
    case ZIP_ER_SEEK:
        return QStringLiteral("ошибка позиционирования");
    case ZIP_ER_READ:
        return QStringLiteral("ошибка чтения");
    case ZIP_ER_WRITE:
        return QStringLiteral("ошибка записи");
    case ZIP_ER_CRC:
        return QStringLiteral("контрольная сумма не совпадает, данные повреждены");
    case ZIP_ER_ZIPCLOSED:
        return QStringLiteral("архив уже закрыт");
    case ZIP_ER_NOENT:
        return QStringLiteral("такого файла нет");
    case ZIP_ER_EXISTS:
        return QStringLiteral("файл с таким именем уже есть");
    case ZIP_ER_OPEN:
        return QStringLiteral("файл не открывается");
    case ZIP_ER_TMPOPEN:
        return QStringLiteral("временный файл не создается");
    case ZIP_ER_ZLIB:
        // The one case that reads zlibCode: with Z_DATA_ERROR it gives "ошибка сжатия: сжатые
        // данные повреждены". For other libzip codes the second argument has no effect.
        return QStringLiteral("ошибка сжатия: ") + zlibText(zlibCode);
    case ZIP_ER_MEMORY:
        return QStringLiteral("недостаточно памяти");
    case ZIP_ER_CHANGED:
        return QStringLiteral("файл архива уже изменен");
    case ZIP_ER_COMPNOTSUPP:
        return QStringLiteral("способ сжатия не поддерживается");
    case ZIP_ER_EOF:
        return QStringLiteral("архив оборван");
    case ZIP_ER_INVAL:
        return QStringLiteral("неверный аргумент");
    case ZIP_ER_NOZIP:
        // ArchiveDamageTest looks for this phrase in the error text, so a change of wording here
        // has to be made there too.
        return QStringLiteral("это не ZIP-архив");
    case ZIP_ER_INTERNAL:
        return QStringLiteral("внутренняя ошибка библиотеки архивов");
    case ZIP_ER_INCONS:
        return QStringLiteral("архив противоречив, его оглавление повреждено");
    case ZIP_ER_REMOVE:
        return QStringLiteral("файл не удаляется");
    case ZIP_ER_DELETED:
        return QStringLiteral("файл архива удален");
    case ZIP_ER_ENCRNOTSUPP:
        return QStringLiteral("способ шифрования не поддерживается");
    case ZIP_ER_RDONLY:
        return QStringLiteral("архив только для чтения");
    case ZIP_ER_NOPASSWD:
        return QStringLiteral("не задан пароль");
    case ZIP_ER_WRONGPASSWD:
        return QStringLiteral("пароль не подходит");
    case ZIP_ER_OPNOTSUPP:
        return QStringLiteral("действие не поддерживается");
    case ZIP_ER_INUSE:
        return QStringLiteral("ресурс еще используется");
    case ZIP_ER_TELL:
        return QStringLiteral("ошибка определения позиции");
    case ZIP_ER_COMPRESSED_DATA:
        return QStringLiteral("сжатые данные повреждены");
    case ZIP_ER_CANCELLED:
        return QStringLiteral("действие отменено");
    default:
        return QStringLiteral("ошибка архива %1").arg(zipCode);
    }
}

QString libzipText(const zip_error *error)
{
    const int zipCode = zip_error_code_zip(error);
    // What this number means depends on the error's system type: an errno value for ZIP_ET_SYS, a
    // zlib code for ZIP_ET_ZLIB.
    const int detail = zip_error_code_system(error);
    // An errno must not reach zlibText, so it is appended as a plain number: ZIP_ER_READ with
    // errno 5 gives "ошибка чтения (системная ошибка 5)". A zero errno adds nothing and is left
    // out.
    if (zip_error_system_type(error) == ZIP_ET_SYS && detail != 0)
        return libzipText(zipCode) + QStringLiteral(" (системная ошибка %1)").arg(detail);
    return libzipText(zipCode, detail);
}

} // namespace vh::zip
