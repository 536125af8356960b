/*
 * Picks the version, status and body length out of the raw header of a server answer, and maps
 * status codes to texts for error messages. Parsing reports no failure: what is absent or
 * unreadable keeps its default or becomes 0. ParseResponseHeader takes the length from
 * ContentLengthOf, which the receiving loop also calls directly while the answer is still growing.
 */
#include "libs/weblink/HttpHeader.h"

#include "libs/weblink/Url.h"

#include <array>
#include <utility>

namespace vh::weblink {

// Cuts the first line at its first two blanks: "HTTP/1.0 404 Not Found" gives Version "HTTP/1.0",
// StatusText "404", StatusCode 404 and Reason "Not Found". Without a line end no status is read
// and the code stays 0, which the request treats as a server error because it is not 200.
THTTPHeader ParseResponseHeader(std::string_view header)
{
    THTTPHeader result;

    if (const auto statusEnd = header.find(HttpLineEnd); statusEnd != std::string_view::npos) {
        const std::string_view statusLine = header.substr(0, statusEnd);
        if (const auto first = statusLine.find(' '); first != std::string_view::npos) {
            result.Version = statusLine.substr(0, first);
            const std::string_view rest = statusLine.substr(first + 1);
            if (const auto second = rest.find(' '); second != std::string_view::npos) {
                result.StatusText = rest.substr(0, second);
                result.Reason = rest.substr(second + 1);
            } else {
                result.StatusText = rest;
            }
            if (!ParseDecimal(result.StatusText, result.StatusCode))
                result.StatusCode = 0;
        }
    }

    // A missing length line and a length of 0 look alike from here on; a caller that must tell
    // them apart asks ContentLengthOf.
    result.ContentLength = ContentLengthOf(header).value_or(0);
    return result;
}

std::optional<int32_t> ContentLengthOf(std::string_view header)
{
    const auto start = header.find("Content-Length: ");
    if (start == std::string_view::npos)
        return std::nullopt;
    std::string_view line = header.substr(start);
    // Without a line end find gives npos and substr keeps the whole rest, so an unterminated last
    // line can be read too.
    line = line.substr(0, line.find(HttpLineEnd));
    int32_t value = 0;
    // The number starts after the first blank, and ParseDecimal trims further ones. A negative
    // number is passed on as it is, so callers clamp it before comparing sizes.
    if (!ParseDecimal(line.substr(line.find(' ') + 1), value))
        value = 0;
    return value;
}

std::string_view HttpStatusText(int32_t code)
{
    // The size is part of the type: a 38th row does not compile until the number is raised. The
    // texts are literals, so a returned view stays valid.
    static constexpr std::array<std::pair<int32_t, std::string_view>, 37> texts{{
        {100, "Продолжать, Continue"},
        {101, "Переключение протоколов, Switching Protocols"},
        {200, "OK"},
        {201, "Создан, Created"},
        {202, "Принято, Accepted"},
        {203, "Не авторская информация, Non-Authoritative Information"},
        {204, "Нет содержимого, No Content"},
        {205, "Сбросить содержимое, Reset Content"},
        {206, "Частичное содержимое, Partial Content"},
        {300, "Множественный выбор, Multiple Choices"},
        {301, "Постоянно перенесен, Moved Permanently"},
        {302, "Временно перемещен, Moved Temporarily"},
        {303, "Смотреть другой, See Other"},
        {304, "Не модифицирован, Not Modified"},
        {305, "Используйте прокси-сервер, Use Proxy"},
        {400, "Испорченный Запрос, Bad Request"},
        {401, "Несанкционированно, Unauthorized"},
        {402, "Требуется оплата, Payment Required"},
        {403, "Запрещено, Forbidden"},
        {404, "Не найден, Not Found"},
        {405, "Метод не дозволен, Method Not Allowed"},
        {406, "Не приемлем, Not Acceptable"},
        {407, "Требуется установление подлинности через прокси-сервер, Proxy Authentication Required"},
        {408, "Истекло время ожидания запроса, Request Timeout"},
        {409, "Конфликт, Conflict"},
        {410, "Удален, Gone"},
        {411, "Требуется длина, Length Required"},
        {412, "Предусловие неверно, Precondition Failed"},
        {413, "Объект запроса слишком большой, Request Entity Too Large"},
        {414, "URI запроса слишком длинный, Request-URI Too Long"},
        {415, "Неподдерживаемый медиа тип, Unsupported Media Type"},
        {500, "Внутренняя ошибка сервера, Internal Server Error"},
        {501, "Не реализовано, Not Implemented"},
        {502, "Ошибка шлюза, Bad Gateway"},
        {503, "Сервис недоступен, Service Unavailable"},
        {504, "Истекло время ожидания от шлюза, Gateway Timeout"},
        {505, "Не поддерживаемая версия HTTP, HTTP Version Not Supported"},
    }};
    for (const auto &[known, text] : texts)
        if (known == code)
            return text;
    return {};
}

} // namespace vh::weblink
