#include "common/io/ContainedPath.h"

#include "common/lang/Log.h"

#include <algorithm>

namespace common {

namespace {

bool isControl(char16_t c) { return c < 0x20 || c == 0x7F; }

bool isSeparator(char16_t c) { return c == u'/' || c == u'\\'; }

// The name as it may be shown in a log line: control characters become "?".
std::string shown(const String& name) {
    std::u16string text = name.str();
    std::replace_if(text.begin(), text.end(), isControl, u'?');
    return String(std::move(text)).toUtf8();
}

String refused(const String& name, std::string_view where) {
    Log::write(LogLevel::Error, where, "refused a name that would leave its folder: \"" + shown(name) + "\"");
    return String();
}

}  // namespace

bool ContainedPath::isInside(const String& name) {
    if (name.isNull() || name.isEmpty()) return false;
    const std::u16string_view text = name.view();
    if (isSeparator(text.front())) return false;
    // A drive letter makes a Windows path absolute.
    if (text.size() >= 2 && text[1] == u':') return false;
    if (std::any_of(text.begin(), text.end(), isControl)) return false;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of(u"/\\", start);
        if (end == std::u16string_view::npos) end = text.size();
        if (text.substr(start, end - start) == u"..") return false;
        start = end + 1;
    }
    return true;
}

bool ContainedPath::isPlainName(const String& name) {
    if (!isInside(name) || name == u".") return false;
    return std::none_of(name.begin(), name.end(), isSeparator);
}

String ContainedPath::join(const String& folder, const String& name, std::string_view where) {
    if (!isInside(name)) return refused(name, where);
    return folder + u"/" + name;
}

String ContainedPath::joinPlain(const String& folder, const String& name, std::string_view where) {
    if (!isPlainName(name)) return refused(name, where);
    return folder + u"/" + name;
}

}  // namespace common
