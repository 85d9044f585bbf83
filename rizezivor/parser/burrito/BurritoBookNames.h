#pragma once

#include "common/lang/ObjectList.h"
#include "common/text/String.h"
#include "rizezivor/parser/burrito/BurritoBookName.h"

#include <memory>

namespace rizezivor {

/// The book names of a bundle in the order they were added; keys may repeat.
class BurritoBookNames : public common::ObjectList<BurritoBookName> {
public:
    /// A new book name under the key, appended.
    std::shared_ptr<BurritoBookName> addBookName(const common::String& key);
    /// The first entry of exactly that key; null for a null key or when none has it.
    std::shared_ptr<BurritoBookName> getFromKey(const common::String& key) const;
    /// The entry of "book-" and the code in lower case; null for a null code.
    std::shared_ptr<BurritoBookName> getFromCode(const common::String& code) const;
};

} // namespace rizezivor
