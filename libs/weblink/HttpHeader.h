#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vh::weblink {

// The end of a header line.
constexpr std::string_view HttpLineEnd = "\r\n";

// The parsed header of a server answer.
struct THTTPHeader {
    std::string Version;
    std::string StatusText = "000";
    std::string Reason;
    int32_t StatusCode = 0;
    int32_t ContentLength = 0;
};

THTTPHeader ParseResponseHeader(std::string_view header);

// The value of the "Content-Length: " line (case-sensitive), or none without that line.
// A value that is not a number reads as 0.
std::optional<int32_t> ContentLengthOf(std::string_view header);

// The reason text shown in "Ошибка сервера: ..."; empty for a code outside the table.
std::string_view HttpStatusText(int32_t code);

} // namespace vh::weblink
