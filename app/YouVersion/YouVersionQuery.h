#pragma once

#include "common/text/String.h"

#include <string>
#include <utility>
#include <vector>

namespace app {

/// Ordered query items of a request (a name may repeat), percent-encoded as URL query
/// components: everything but the unreserved characters of RFC 3986 is escaped, so page
/// tokens holding "+", "/" or "=" arrive as sent.
class YouVersionQuery {
public:
    void add(const common::String& name, const common::String& value);
    /// Adds the item only when value is not empty.
    void addUnlessEmpty(const common::String& name, const common::String& value);
    /// "a=1&b=2"; empty without items.
    std::string encoded() const;

    static std::string percentEncode(const std::string& utf8);

private:
    std::vector<std::pair<std::string, std::string>> mItems;
};

}  // namespace app
