#pragma once

#include "common/text/String.h"

#include <optional>
#include <stdexcept>

namespace app {

/// A failure answered by the platform: domain "YouVersionAPIError", the HTTP status (or the
/// adding codes 5, 6, 7) as code, and the description the screens show.
class YouVersionError : public std::runtime_error {
public:
    inline static const common::String DOMAIN{u"YouVersionAPIError"};

    YouVersionError(long code, common::String description);

    /// The status rule's failure for status, not for 200 or 204: for 400 to 499 the platform's
    /// message when it sent one, else the refusal in a sentence with the status in words (the
    /// publication's `refusal`, where "%status" stands for them, else "The Bible platform refused
    /// the request (451 Unavailable For Legal Reasons)."); for the others the fixed texts.
    static YouVersionError fromStatus(long status, const std::optional<common::String>& message,
                                      const common::String& refusal = common::String());

    long code() const noexcept { return mCode; }
    const common::String& domain() const noexcept { return DOMAIN; }
    const common::String& localizedDescription() const noexcept { return mDescription; }

private:
    long mCode;
    common::String mDescription;
};

}  // namespace app
