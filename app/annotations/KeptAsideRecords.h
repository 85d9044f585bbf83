#pragma once

#include "common/text/String.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace app {

class DBManagerDelegate;

/// What the reader can take of the account's records kept aside on this device (those a
/// synchronisation could not read: a note longer than a note holds, or a form this version does
/// not know), which are told of but cannot be opened: their texts, to be copied where the reader
/// keeps them. Plain: reads the local database.
class KeptAsideRecords {
public:
    /// How many of the account's records are kept aside; none when that cannot be read.
    static std::optional<std::size_t> count(DBManagerDelegate& db, const common::String& account);
    /// Each record's note text where it has one (and its title above it), else the record as it
    /// was read; none when they cannot be read.
    static std::optional<std::vector<common::String>> texts(DBManagerDelegate& db, const common::String& account);
    /// The texts one after another, a blank line between them.
    static common::String joined(const std::vector<common::String>& texts);
};

}  // namespace app
