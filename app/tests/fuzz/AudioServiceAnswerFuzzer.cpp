// Feeds arbitrary bytes to the reading of the audio service's answer, to the base address a
// source may name, and to the log form of an address. None may fail: an answer gives an address
// or an error text, never both; an address is always an http or https one without control
// characters, spaces or backslashes; the log form never keeps a query or user info.
#include "Downloads/DBTWrapper.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

void requirePlainAddress(const std::string& url) {
    require(url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0);
    for (char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        require(byte > 0x20 && byte != 0x7F && c != '\\');
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 256 * 1024) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto lookup = app::DBTWrapper::readAnswer(bytes);
    if (!lookup.url.isNull()) {
        require(lookup.error.isEmpty());
        const std::string url = lookup.url.toUtf8();
        requirePlainAddress(url);
        const std::string logged = app::DBTWrapper::loggable(url);
        require(logged.find('?') == std::string::npos && logged.find('#') == std::string::npos);
        const auto host = logged.find("://") + 3;
        const auto path = logged.find('/', host);
        const std::string authority = logged.substr(host, path == std::string::npos ? path : path - host);
        require(authority.find('@') == std::string::npos);
    }
    const common::String base = app::DBTWrapper::usableBase(common::String::fromUtf8(bytes));
    if (!base.isEmpty()) requirePlainAddress(base.toUtf8());
    const std::string logged = app::DBTWrapper::loggable(std::string(bytes));
    require(logged.find('?') == std::string::npos);
    return 0;
}
