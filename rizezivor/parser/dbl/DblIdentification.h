/*
 * Holds the texts read from a bundle's identification block as plain values that are stored and
 * returned unchanged. The metadata handler sets each one when the matching element ends, so an
 * element missing from the document leaves its field as constructed.
 */
#pragma once

#include "common/text/StringUtils.h"
#include "common/text/String.h"

namespace rizezivor {

/// The names and description of a bundle; each none until read.
class DblIdentification {
public:
    DblIdentification() = default;

    const common::String& getName() const noexcept { return mName; }
    void setName(const common::String& value) { mName = value; }
    // A name of nothing but white space counts as missing, although getName still returns it as
    // stored. The other three tests follow the same rule.
    bool hasName() const noexcept { return common::StringUtils::isNotBlank(mName); }
    const common::String& getNameLocal() const noexcept { return mNameLocal; }
    void setNameLocal(const common::String& value) { mNameLocal = value; }
    bool hasNameLocal() const noexcept { return common::StringUtils::isNotBlank(mNameLocal); }
    const common::String& getDescription() const noexcept { return mDescription; }
    void setDescription(const common::String& value) { mDescription = value; }
    bool hasDescription() const noexcept { return common::StringUtils::isNotBlank(mDescription); }
    const common::String& getAbbreviation() const noexcept { return mAbbreviation; }
    void setAbbreviation(const common::String& value) { mAbbreviation = value; }
    bool hasAbbreviation() const noexcept { return common::StringUtils::isNotBlank(mAbbreviation); }

private:
    common::String mName;
    common::String mNameLocal;
    common::String mDescription;
    common::String mAbbreviation;
};

} // namespace rizezivor
