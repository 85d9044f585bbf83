#pragma once

#include "ApplicationCommon/Helpers/QueryParameters.h"
#include "common/text/String.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace common {
class UriFormat;
}

namespace app {

/// The parts of a link address that deep linking reads: host and path, percent-decoded,
/// each "" when the address has none.
struct DeepLinkParts {
    common::String host{u""};
    common::String path{u""};
};

/// Reading the addresses that open the app: custom-scheme links, universal links against the
/// app definition's address formats, the "audio" flag's words and OSIS book codes. Addresses
/// come from outside the app, so every reader here answers none or false for what it cannot
/// read and never throws. Any thread; no state.
class DeepLinkParser {
public:
    /// Longer addresses are refused before they are parsed.
    static constexpr std::size_t MaxAddressLength = 8192;

    /// Host and path of an absolute address, percent-decoded; none for a text that is not an
    /// absolute address, is too long, or whose host or path decodes to a NUL or bad UTF-8.
    static std::optional<DeepLinkParts> parts(const common::String& address);
    /// The query items of a custom-scheme link, followed by "ref" = host + path when the host
    /// is not empty (host "C01" and path "/JHN.3.16" give "C01/JHN.3.16"); a "ref" of the query
    /// comes first and so wins.
    static QueryParameters customSchemeParameters(const common::String& address, const DeepLinkParts& parts);
    /// The reference text of a universal link: the address up to its first "?", in lower case,
    /// against the formats of type "url" in their order; the first whose text (in lower case)
    /// begins the address, ending in "/" or followed by "/" or nothing, decides, and the rest
    /// after it, less one leading and one trailing "/", is the answer. None when no such format
    /// begins the address or the rest is empty.
    static std::optional<common::String> universalLinkReference(
        const common::String& address, const std::vector<std::shared_ptr<common::UriFormat>>& formats);
    /// True when a format of type "url" begins the address as universalLinkReference reads it:
    /// the address is a link of the app, also when the rest after the format is empty.
    static bool isUniversalLinkOf(const common::String& address,
                                  const std::vector<std::shared_ptr<common::UriFormat>>& formats);
    /// True for exactly "1", "true", "on" or "yes".
    static bool queryValueTrue(const common::String& value);
    /// The standard book code of an OSIS book code, the letter case of the code ignored
    /// ("John", "JOHN" and "john" give "JHN"); "" for a code the table does not know.
    static common::String bookCodeFromOsisCode(const common::String& osisCode);
    /// The address as the log may show it: scheme, host and path, the query's values replaced
    /// by "*", cut to 200 characters.
    static std::string forLog(const common::String& address);
};

}  // namespace app
