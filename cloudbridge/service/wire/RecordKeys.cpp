/*
 * Applies one key rule to UTF-8 and UTF-16 alike through a shared template, and to paths by
 * checking them segment by segment.
 */
#include "cloudbridge/service/wire/RecordKeys.h"

#include <type_traits>

namespace cloudbridge::service {

namespace {

template <typename Unit>
bool validOf(std::basic_string_view<Unit> key) {
    if (key.empty()) return false;
    for (const Unit unit : key) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and fall below 0x20,
        // refusing "é"; unsigned, they pass.
        const auto c = static_cast<std::make_unsigned_t<Unit>>(unit);
        if (c < 0x20 || c == 0x7F || c == '.' || c == '$' || c == '#' || c == '[' || c == ']' || c == '/') return false;
    }
    return true;
}

}  // namespace

bool RecordKeys::valid(std::string_view key) { return validOf(key); }

bool RecordKeys::valid(std::u16string_view key) { return validOf(key); }

bool RecordKeys::validPath(std::string_view path) {
    for (;;) {
        const std::size_t slash = path.find('/');
        if (!valid(path.substr(0, slash))) return false;
        if (slash == std::string_view::npos) return true;
        // Whatever follows the slash is checked next, even when empty, so "a/" and "a//b" are
        // refused.
        path.remove_prefix(slash + 1);
    }
}

}  // namespace cloudbridge::service
