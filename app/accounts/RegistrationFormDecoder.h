#pragma once

#include "common/text/String.h"

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace common {
class UserDetailFields;
}

namespace app {

/// Reads the link code a submitted registration form navigates to: an optional page file name,
/// "?", then name=value pairs joined by "&" in the HTML form encoding ("+" for a space, "%XX"
/// for a byte of UTF-8). Each "input-" pair gives the field code after the prefix and its
/// decoded value trimmed of white space; order and repeats are kept.
///
/// The link comes from the page, whose script could write anything into it, so only what the
/// form itself can send is taken: pairs with an empty value, a name without the prefix, a code
/// the form has no field for, or escapes that are not UTF-8 are skipped; a value is cut to its
/// field's longest length; a link longer than MaxLinkLength is refused whole.
class RegistrationFormDecoder {
public:
    /// A million code units: far beyond any form a reader fills in.
    static constexpr std::size_t MaxLinkLength = 1u << 20;
    /// A value's cut when its field gives no positive longest length.
    static constexpr int DefaultMaxValueLength = 1000;

    struct Pair {
        common::String code;
        common::String value;
    };
    using Pairs = std::vector<Pair>;

    /// The pairs of the link; none when the link is refused. With `fields`, only codes of the
    /// form's fields are kept and each value is cut to its field's longest length.
    static std::optional<Pairs> decode(const common::String& linkCode, const common::UserDetailFields* fields = nullptr);
    /// The query part: after the first "?" when the text holds one, else the whole text.
    static std::u16string_view queryOf(std::u16string_view linkCode);
    /// "+" to a space, then "%XX" escapes to bytes read as UTF-8; none when an escape is
    /// malformed or the bytes are not UTF-8.
    static std::optional<common::String> decodeComponent(std::u16string_view text);
};

}  // namespace app
