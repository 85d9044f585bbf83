#pragma once

#include "common/text/String.h"

namespace rizezivor {

/// A named selection and order of books (such as the books of one tradition's Bible): its
/// descriptive texts and its book codes in canon order.
class Canon {
public:
    Canon() = default;

    const common::String& getId() const noexcept { return mId; }
    void setId(const common::String& id) { mId = id; }
    const common::String& getName() const noexcept { return mName; }
    void setName(const common::String& name) { mName = name; }
    const common::String& getAbbreviation() const noexcept { return mAbbreviation; }
    void setAbbreviation(const common::String& abbreviation) { mAbbreviation = abbreviation; }
    const common::String& getDescription() const noexcept { return mDescription; }
    void setDescription(const common::String& description) { mDescription = description; }
    const common::String& getRange() const noexcept { return mRange; }
    void setRange(const common::String& range) { mRange = range; }
    const common::String& getTradition() const noexcept { return mTradition; }
    void setTradition(const common::String& tradition) { mTradition = tradition; }

    /// The book codes in canon order, the list itself: readers append to it directly.
    common::StringList& getBooks() noexcept { return mBooks; }
    const common::StringList& getBooks() const noexcept { return mBooks; }

    /// True when the list holds exactly this book code (letter case counts).
    bool containsBook(const common::String& bookCode) const noexcept;
    /// Position of the first equal book code, counted from 0; -1 when it is not listed.
    int getBookIndex(const common::String& bookCode) const noexcept;

private:
    common::String mId;
    common::String mName;
    common::String mAbbreviation;
    common::String mDescription;
    common::String mRange;
    common::String mTradition;
    common::StringList mBooks;
};

} // namespace rizezivor
