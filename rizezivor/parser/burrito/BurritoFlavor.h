/*
 * Stores what a bundle says about its flavor and answers questions about it from the stored texts.
 * The name alone decides which kind of flavor it is; the other values are kept without being
 * checked against it. A caller may therefore set them in any order.
 */
#pragma once

#include "common/text/String.h"
#include "common/text/StringUtils.h"
#include "rizezivor/parser/burrito/BurritoText.h"

namespace rizezivor {

/// The flavor of a bundle's content: its name and, for translations, the USFM version,
/// translation type, audience and project type as written.
class BurritoFlavor {
public:
    // Compared as a whole and with letter case, so "texttranslation" is not recognised.
    static constexpr const char16_t* TEXT_TRANSLATION = u"textTranslation";
    static constexpr const char16_t* TEXT_STORIES = u"textStories";

    const common::String& getName() const noexcept { return mName; }
    void setName(const common::String& name) { mName = burrito::orEmpty(name); }
    /// Exact comparisons, letter case included.
    bool isTextTranslation() const { return mName == TEXT_TRANSLATION; }
    // This and isTextTranslation can both be false, for an unset name or any other flavor, so
    // neither may be read as the opposite of the other.
    bool isTextStories() const { return mName == TEXT_STORIES; }
    const common::String& getUsfmVersion() const noexcept { return mUsfmVersion; }
    void setUsfmVersion(const common::String& version) { mUsfmVersion = burrito::orEmpty(version); }
    // Tests for visible text only; a version that is not blank counts as present whatever its
    // form.
    bool hasUsfmVersion() const { return common::StringUtils::isNotBlank(mUsfmVersion); }
    const common::String& getTranslationType() const noexcept { return mTranslationType; }
    void setTranslationType(const common::String& type) { mTranslationType = burrito::orEmpty(type); }
    const common::String& getAudience() const noexcept { return mAudience; }
    void setAudience(const common::String& audience) { mAudience = burrito::orEmpty(audience); }
    const common::String& getProjectType() const noexcept { return mProjectType; }
    void setProjectType(const common::String& type) { mProjectType = burrito::orEmpty(type); }

private:
    // The name starts empty, so a new flavor is of neither kind until setName is called.
    common::String mName{u""};
    common::String mUsfmVersion{u""};
    common::String mTranslationType{u""};
    common::String mAudience{u""};
    common::String mProjectType{u""};
};

} // namespace rizezivor
