/*
 * Holds the language facts of a bundle as plain texts, with no check of codes or directions when
 * they are set. The metadata handler fills them one by one as the children of the language element
 * end; a child that is absent leaves its field untouched.
 */
#pragma once

#include "common/text/StringUtils.h"
#include "common/text/String.h"

namespace rizezivor {

/// A bundle's language: ISO code, name, script, script direction (as written), numerals and LDML
/// code; each none until read.
class DblLanguage {
public:
    DblLanguage() = default;

    const common::String& getIso() const noexcept { return mIso; }
    void setIso(const common::String& value) { mIso = value; }
    // Blank text counts as no code. The ISO code and the name have such a test; for script,
    // direction, numerals and LDML a caller has to examine the text itself.
    bool hasIso() const noexcept { return common::StringUtils::isNotBlank(mIso); }
    const common::String& getName() const noexcept { return mName; }
    void setName(const common::String& value) { mName = value; }
    bool hasName() const noexcept { return common::StringUtils::isNotBlank(mName); }
    const common::String& getScript() const noexcept { return mScript; }
    void setScript(const common::String& value) { mScript = value; }
    const common::String& getScriptDirection() const noexcept { return mScriptDirection; }
    void setScriptDirection(const common::String& value) { mScriptDirection = value; }
    const common::String& getNumerals() const noexcept { return mNumerals; }
    void setNumerals(const common::String& value) { mNumerals = value; }
    const common::String& getLdml() const noexcept { return mLdml; }
    void setLdml(const common::String& value) { mLdml = value; }

private:
    common::String mIso;
    common::String mName;
    common::String mScript;
    common::String mScriptDirection;
    common::String mNumerals;
    common::String mLdml;
};

} // namespace rizezivor
