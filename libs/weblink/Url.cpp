/*
 * Takes a URL apart and prepares texts for the request: trimming, dropping line breaks, form
 * encoding and strict number parsing. ParseDecimal serves the port here as well as the status code
 * and length of an answer. The functions share no state and treat text as single bytes.
 */
#include "libs/weblink/Url.h"

#include <algorithm>
#include <charconv>

namespace vh::weblink {

UrlParts SplitUrl(std::string_view url)
{
    UrlParts parts;
    std::string_view rest = url;

    if (const auto scheme = rest.find("://"); scheme != std::string_view::npos) {
        parts.Scheme = rest.substr(0, scheme);
        rest.remove_prefix(scheme + 3);
    }

    // The host ends at the first "/"; "http://server:8080" with nothing after the port still
    // names a host, so without a "/" it runs up to the query or the end.
    auto hostEnd = rest.find('/');
    // Without a "?" find gives npos, the largest value, so min picks the length and remove_prefix
    // stays in range.
    if (hostEnd == std::string_view::npos)
        hostEnd = std::min(rest.find('?'), rest.size());
    std::string_view host = rest.substr(0, hostEnd);
    rest.remove_prefix(hostEnd);
    if (const auto colon = host.find(':'); colon != std::string_view::npos) {
        parts.Port = host.substr(colon + 1);
        host = host.substr(0, colon);
    }
    parts.Host = host;

    if (const auto question = rest.find('?'); question != std::string_view::npos) {
        parts.Path = rest.substr(0, question);
        parts.Query = rest.substr(question + 1);
    } else {
        parts.Path = rest;
    }
    // The path goes into the request line, which needs a target between the method and the
    // version.
    if (parts.Path.empty())
        parts.Path = "/";
    return parts;
}

uint16_t PortNumber(std::string_view portText)
{
    int32_t value = 0;
    if (!ParseDecimal(portText, value))
        value = 0;
    const auto port = static_cast<uint16_t>(value);
    return port == 0 ? 80 : port;
}

static bool isBlankOrControl(char c)
{
    // Where char is signed, bytes from 0x80 up would be negative and count as blanks, so UTF-8
    // letters at the ends would be cut off.
    return static_cast<unsigned char>(c) <= ' ';
}

std::string Trim(std::string_view text)
{
    while (!text.empty() && isBlankOrControl(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlankOrControl(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

std::string StripLineBreaks(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (const char c : text)
        if (c != '\r' && c != '\n')
            result += c;
    return result;
}

std::string UrlEncodeForm(std::string_view text)
{
    static constexpr char hexDigits[] = "0123456789ABCDEF";
    std::string result;
    result.reserve(text.size() * 3);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == ' ') {
            result += '+';
        } else if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9')) {
            result += c;
        } else {
            result += '%';
            // High half first: "<" is 0x3C and becomes "%3C". The unsigned byte keeps both indexes
            // within 0 to 15.
            result += hexDigits[byte >> 4];
            result += hexDigits[byte & 0x0F];
        }
    }
    return result;
}

bool ParseDecimal(std::string_view text, int32_t &value)
{
    const std::string trimmed = Trim(text);
    std::string_view digits = trimmed;
    // from_chars accepts a minus but no plus, so the plus is dropped here.
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    // The sizes differ only after a plus was dropped, so "+-5" is refused while "-5" passes.
    if (digits.empty() || (digits.front() == '-' && digits.size() != trimmed.size()))
        return false;
    int32_t parsed = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
    // "12abc" stops at the "a" and 2147483648 is out of range; both fail and leave value
    // unchanged.
    if (error != std::errc() || end != digits.data() + digits.size())
        return false;
    value = parsed;
    return true;
}

} // namespace vh::weblink
