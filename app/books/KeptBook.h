#pragma once

#include "common/text/String.h"
#include "platform/core/Value.h"

#include <cstdint>
#include <optional>

namespace app {

class BookCollection;

/// The book of the place kept across starts, found in the collection. The book's id is kept
/// (Constants::BookIdKey) with the index written beside it (Constants::BookNumberKey): while the
/// index is still the one written with the id, the id names the book, also when the publication's
/// list of books changed since; an index kept alone (the form earlier versions stored, which a
/// start of one of them may write again over the same data) is read as it is.
class KeptBook {
public:
    /// What BookIdKey keeps: the id with the index written beside it.
    static platform::Value value(const common::String& id, std::int64_t index);

    /// The book's index in the collection; none when the kept id names no book of it, when an
    /// index read alone is outside it, or when nothing usable was kept.
    static std::optional<int> index(const BookCollection& collection, const std::optional<platform::Value>& kept,
                                    const std::optional<platform::Value>& number);
};

}  // namespace app
