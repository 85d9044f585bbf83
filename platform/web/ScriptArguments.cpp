#include "platform/web/ScriptArguments.h"

#include "common/writer/PageEscapes.h"

#include <cmath>
#include <cstdio>

namespace platform {

void ScriptArguments::separate() {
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
    // Seventeen significant digits give the same double back.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.17g", number);
    mItems.append(common::String::fromAscii(buffer));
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
