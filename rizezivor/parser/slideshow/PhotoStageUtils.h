#pragma once

#include "common/text/String.h"

namespace common {
class Features;
}

namespace rizezivor {

/// The line form of PhotoStage project files: name=value pairs joined by "&", names and values
/// form-encoded over UTF-8.
class PhotoStageUtils {
public:
    /// Appends the line's pairs, decoded, in order (repeated names kept). Pieces without a name
    /// are dropped. A malformed escape is an invalid-argument error, and then nothing of the
    /// line is added.
    static void addFeaturesFromQueryString(common::Features& features, const common::String& line);
    /// The pairs as one line; "" for none.
    static common::String getAsQueryString(const common::Features& features);
    /// Letters, digits, ".", "-", "*" and "_" stay; a space is "+"; every other UTF-8 byte is
    /// "%" and two upper-case hexadecimal digits.
    static common::String encode(const common::String& text);
    /// "+" is a space and "%XX" escapes are UTF-8 bytes; a "%" without two hexadecimal digits,
    /// or escaped bytes that are no UTF-8, is an invalid-argument error.
    static common::String decode(const common::String& text);
};

} // namespace rizezivor
