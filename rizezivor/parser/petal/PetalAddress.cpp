#include "rizezivor/parser/petal/PetalAddress.h"

#include "common/text/String.h"
#include "rizezivor/parser/petal/PetalPageCleaner.h"

#include <algorithm>
#include <array>
#include <string>

namespace rizezivor {

namespace {

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string lowerAscii(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return result;
}

/// The address as a browser's address reader takes it.
std::string readAsBrowser(std::string_view address) {
    while (!address.empty() && static_cast<unsigned char>(address.front()) <= 0x20) address.remove_prefix(1);
    while (!address.empty() && static_cast<unsigned char>(address.back()) <= 0x20) address.remove_suffix(1);
    std::string read;
    for (char c : address) {
        if (c != '\t' && c != '\n' && c != '\r') read.push_back(c);
    }
    return read;
}

/// The scheme in lower case; empty for a relative address.
std::string schemeOf(std::string_view address) {
    if (address.empty() || !isAsciiLetter(address[0])) return {};
    for (std::size_t i = 1; i < address.size(); ++i) {
        const char c = address[i];
        if (c == ':') return lowerAscii(address.substr(0, i));
        if (!isAsciiLetter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return {};
    }
    return {};
}

/// A data address's media type, as a browser reads it: up to ";" or ",", trimmed, lower case.
std::string dataMediaType(std::string_view afterScheme) {
    std::string_view type = afterScheme.substr(0, std::min(afterScheme.find(','), afterScheme.size()));
    type = type.substr(0, std::min(type.find(';'), type.size()));
    while (!type.empty() && (type.front() == ' ' || type.front() == '\f')) type.remove_prefix(1);
    while (!type.empty() && (type.back() == ' ' || type.back() == '\f')) type.remove_suffix(1);
    return lowerAscii(type);
}

constexpr std::array<std::string_view, 7> kPictureTypes{"image/png",  "image/jpeg", "image/jpg", "image/gif",
                                                       "image/webp", "image/bmp",  "image/avif"};

constexpr std::array<std::string_view, 5> kDocumentTypes{"text/html", "application/xhtml+xml", "image/svg+xml",
                                                        "text/xml", "application/xml"};

} // namespace

PetalAddress::Kind PetalAddress::of(std::string_view address) {
    const std::string read = readAsBrowser(address);
    const std::string scheme = schemeOf(read);
    if (scheme.empty()) {
        if (!read.empty() && read[0] == '#') return Kind::Fragment;
        return PetalPageCleaner::isContainedSource(common::String::fromUtf8(read)) ? Kind::InsideBook : Kind::Other;
    }
    if (scheme == "http" || scheme == "https") return Kind::Web;
    if (scheme == "mailto" || scheme == "tel") return Kind::Contact;
    if (scheme == "data") {
        const std::string type = dataMediaType(std::string_view(read).substr(scheme.size() + 1));
        if (std::find(kPictureTypes.begin(), kPictureTypes.end(), type) != kPictureTypes.end()) return Kind::PictureData;
    }
    return Kind::Other;
}

bool PetalAddress::runsScript(std::string_view address) {
    const std::string read = readAsBrowser(address);
    const std::string scheme = schemeOf(read);
    if (scheme == "javascript" || scheme == "vbscript") return true;
    if (scheme != "data") return false;
    // What a browser would open as a document rather than show as a picture or text (also
    // such a type run on into more letters, which no reader should take for another).
    const std::string type = dataMediaType(std::string_view(read).substr(scheme.size() + 1));
    return std::any_of(kDocumentTypes.begin(), kDocumentTypes.end(),
                       [&](std::string_view document) { return type.rfind(document, 0) == 0; });
}

bool PetalAddress::isLink(std::string_view address) {
    const Kind kind = of(address);
    return kind == Kind::InsideBook || kind == Kind::Fragment || kind == Kind::Web || kind == Kind::Contact;
}

bool PetalAddress::isBookResource(std::string_view address) {
    const Kind kind = of(address);
    return kind == Kind::InsideBook || kind == Kind::PictureData;
}

} // namespace rizezivor
