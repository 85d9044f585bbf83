/*
 * Collects name and value pairs as UTF-8 in the order they are added and escapes both sides only
 * when the query string is built.
 */
#include "YouVersionQuery.h"

namespace app {

using common::String;

void YouVersionQuery::add(const String& name, const String& value) { mItems.emplace_back(name.toUtf8(), value.toUtf8()); }

void YouVersionQuery::addUnlessEmpty(const String& name, const String& value) {
    if (value.size() > 0) add(name, value);
}

std::string YouVersionQuery::percentEncode(const std::string& utf8) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(utf8.size());
    // The byte is taken as unsigned: where char is signed, one from 0x80 up would make c >> 4 a
    // negative index. "é" is C3 A9 and becomes "%C3%A9".
    for (unsigned char c : utf8) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

std::string YouVersionQuery::encoded() const {
    std::string out;
    for (const auto& [name, value] : mItems) {
        if (!out.empty()) out += '&';
        out += percentEncode(name) + '=' + percentEncode(value);
    }
    return out;
}

}  // namespace app
