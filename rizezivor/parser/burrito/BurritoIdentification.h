/*
 * Holds three texts that identify a bundle, each with a test for visible text. The language must
 * be chosen before the setters are called, since there is one slot per text and a second call
 * replaces the first.
 */
#pragma once

#include "common/text/String.h"
#include "common/text/StringUtils.h"
#include "rizezivor/parser/burrito/BurritoText.h"

namespace rizezivor {

/// A bundle's name, description and abbreviation, each resolved to one language.
class BurritoIdentification {
public:
    const common::String& getName() const noexcept { return mName; }
    void setName(const common::String& name) { mName = burrito::orEmpty(name); }
    // Blank and unset give the same answer, so a caller can use one test before falling back to
    // another text.
    bool hasName() const { return common::StringUtils::isNotBlank(mName); }
    const common::String& getDescription() const noexcept { return mDescription; }
    void setDescription(const common::String& text) { mDescription = burrito::orEmpty(text); }
    bool hasDescription() const { return common::StringUtils::isNotBlank(mDescription); }
    const common::String& getAbbreviation() const noexcept { return mAbbreviation; }
    void setAbbreviation(const common::String& text) { mAbbreviation = burrito::orEmpty(text); }
    bool hasAbbreviation() const { return common::StringUtils::isNotBlank(mAbbreviation); }

private:
    common::String mName{u""};
    common::String mDescription{u""};
    common::String mAbbreviation{u""};
};

} // namespace rizezivor
