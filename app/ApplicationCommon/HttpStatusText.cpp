#include "ApplicationCommon/HttpStatusText.h"

#include <libsoup/soup.h>

#include <string_view>

namespace app {

namespace {

/// The registered statuses whose phrase libsoup's table lacks (RFC 6585, 7725, 8470, 9110).
const char* laterPhrase(long status) {
    switch (status) {
        case 421: return "Misdirected Request";
        case 425: return "Too Early";
        case 426: return "Upgrade Required";
        case 428: return "Precondition Required";
        case 429: return "Too Many Requests";
        case 431: return "Request Header Fields Too Large";
        case 451: return "Unavailable For Legal Reasons";
        case 506: return "Variant Also Negotiates";
        case 508: return "Loop Detected";
        case 511: return "Network Authentication Required";
        default: return nullptr;
    }
}

}  // namespace

common::String HttpStatusText::of(long status) {
    common::String text = common::String::number(status);
    if (status < 100 || status >= 600) return text;
    const char* phrase = soup_status_get_phrase(static_cast<guint>(status));
    if (!phrase || std::string_view(phrase) == "Unknown Error") phrase = laterPhrase(status);
    return phrase ? text + u" " + common::String::fromUtf8(phrase) : text;
}

}  // namespace app
