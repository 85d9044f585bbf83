/*
 * Carries the values of one link and does no parsing or checking. Each text setter passes its
 * value through orEmpty and the text members start empty, so readers need no null test.
 */
#pragma once

#include "common/text/String.h"

#include <cstdint>

namespace rizezivor {

/// An Aquifer article's link to another resource: reference id, content id, resource code,
/// label and language. Texts are never null.
class AquiferResourceRef {
public:
    std::int32_t getReferenceId() const noexcept { return mReferenceId; }
    void setReferenceId(std::int32_t id) noexcept { mReferenceId = id; }
    // The text getters return references into this object, so a held reference ends with the
    // object and shows the next value set.
    const common::String& getContentId() const noexcept { return mContentId; }
    void setContentId(const common::String& id) { mContentId = orEmpty(id); }
    const common::String& getResourceCode() const noexcept { return mResourceCode; }
    void setResourceCode(const common::String& code) { mResourceCode = orEmpty(code); }
    const common::String& getLabel() const noexcept { return mLabel; }
    void setLabel(const common::String& label) { mLabel = orEmpty(label); }
    const common::String& getLanguage() const noexcept { return mLanguage; }
    void setLanguage(const common::String& language) { mLanguage = orEmpty(language); }

private:
    static common::String orEmpty(const common::String& text) { return text.isNull() ? common::String(u"") : text; }

    // Stays 0 until set, so an id that was set to 0 looks the same as none.
    std::int32_t mReferenceId = 0;
    common::String mContentId{u""};
    common::String mResourceCode{u""};
    common::String mLabel{u""};
    common::String mLanguage{u""};
};

} // namespace rizezivor
