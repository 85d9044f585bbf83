/*
 * Gathers the inside of a JSON array in mItems, one value at a time, each as JSON text after a
 * comma where one is needed; the brackets come only in json().
 */
#include "platform/web/ScriptArguments.h"

#include "common/writer/PageEscapes.h"

#include <cmath>
#include <charconv>
#include <string_view>

namespace platform {

void ScriptArguments::separate() {
    // Must run before the item's own text goes in, as empty mItems marks the first item: 1, then
    // true gives "1,true".
    if (!mItems.isEmpty()) mItems.append(u',');
}

ScriptArguments& ScriptArguments::add(const common::String& text) {
    separate();
    mItems.append(common::PageEscapes::jsonString(text));
    return *this;
}

ScriptArguments& ScriptArguments::add(std::int64_t number) {
    separate();
    mItems.appendNumber(number);
    return *this;
}

ScriptArguments& ScriptArguments::add(double number) {
    separate();
    if (!std::isfinite(number)) {
        mItems.append(u"null");
        return *this;
    }
    // The shortest text that reads back as the same double: 29.9, not 29.899999999999999.
    char buffer[32];
    // No terminator is written, so the length comes from written.ptr; the longest result, such as
    // -1.7976931348623157e+308, has 24 characters and fits.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, number);
    mItems.append(common::String::fromAscii(std::string_view(buffer, static_cast<std::size_t>(written.ptr - buffer))));
    return *this;
}

ScriptArguments& ScriptArguments::add(bool flag) {
    separate();
    mItems.append(flag ? u"true" : u"false");
    return *this;
}

ScriptArguments& ScriptArguments::addNull() {
    separate();
    mItems.append(u"null");
    return *this;
}

common::String ScriptArguments::json() const { return u"[" + mItems + u"]"; }

}  // namespace platform
