#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The URL and form texts of one synchronisation request. All texts are bytes as the caller gave them.
namespace vh::weblink {

struct UrlParts {
    std::string Scheme;
    std::string Host;
    std::string Port = "80";
    std::string Path;
    std::string Query;
};

UrlParts SplitUrl(std::string_view url);

// The port text as a 16-bit number; 0 and texts that are not numbers give 80.
uint16_t PortNumber(std::string_view portText);

// Leading and trailing blanks and control characters removed.
std::string Trim(std::string_view text);

std::string StripLineBreaks(std::string_view text);

// application/x-www-form-urlencoded: blank to "+", letters and digits kept, every other byte "%XX".
std::string UrlEncodeForm(std::string_view text);

// A decimal number with optional blanks around it and an optional sign; nothing else.
bool ParseDecimal(std::string_view text, int32_t &value);

} // namespace vh::weblink
