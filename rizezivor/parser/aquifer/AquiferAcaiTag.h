/*
 * Holds the values of one tag as plain data, passing each text through orEmpty on its way in so
 * that readers need no null check.
 */
#pragma once

#include "common/text/String.h"

namespace rizezivor {

/// An ACAI tag of an Aquifer article: id, type, confidence, match method and preferred label.
/// Texts are never null.
class AquiferAcaiTag {
public:
    const common::String& getId() const noexcept { return mId; }
    void setId(const common::String& id) { mId = orEmpty(id); }
    const common::String& getType() const noexcept { return mType; }
    void setType(const common::String& type) { mType = orEmpty(type); }
    float getConfidence() const noexcept { return mConfidence; }
    // Stored as given, with no range check or rounding.
    void setConfidence(float confidence) noexcept { mConfidence = confidence; }
    const common::String& getMatchMethod() const noexcept { return mMatchMethod; }
    void setMatchMethod(const common::String& method) { mMatchMethod = orEmpty(method); }
    const common::String& getPreferredLabel() const noexcept { return mPreferredLabel; }
    void setPreferredLabel(const common::String& label) { mPreferredLabel = orEmpty(label); }

private:
    // Maps null to "" and returns other texts unchanged.
    static common::String orEmpty(const common::String& text) { return text.isNull() ? common::String(u"") : text; }

    // The initializers matter: a default-constructed String is null, which would break the rule
    // for a tag whose setters were never called.
    common::String mId{u""};
    common::String mType{u""};
    float mConfidence = 0.0f;
    common::String mMatchMethod{u""};
    common::String mPreferredLabel{u""};
};

} // namespace rizezivor
