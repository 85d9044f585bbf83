#pragma once

#include "common/config/deeplinking/UriFormat.h"
#include "common/lang/ObjectList.h"

#include <memory>
#include <optional>

namespace common {

/// The accepted deep-link address formats, in the order of the app definition.
class UriFormats : public ObjectList<UriFormat> {
public:
    using ObjectList<UriFormat>::add;

    /// Appends a format whose type follows from the address's scheme.
    void add(const String& uri);
    /// Appends a format with the given type in place of the derived one (none included).
    void add(const String& uri, std::optional<UriFormatType> type);

    /// The first format of that type in list order; null when there is none.
    std::shared_ptr<UriFormat> getFirstOfType(UriFormatType type) const;
};

} // namespace common
