#pragma once

#include "platform/core/Value.h"

#include <optional>

namespace app {

class BookCollection;

/// The book of the place kept across starts, found in the collection: by the id kept with it,
/// which names the same book when the publication's list of books changed; by the index alone
/// only where no id was kept (the form earlier versions stored).
class KeptBook {
public:
    /// The book's index in the collection; none when the kept id names no book of it, when
    /// without an id the index is outside it, or when nothing usable was kept.
    static std::optional<int> index(const BookCollection& collection, const std::optional<platform::Value>& id,
                                    const std::optional<platform::Value>& number);
};

}  // namespace app
