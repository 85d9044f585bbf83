#pragma once

#include "common/lang/ObjectList.h"
#include "common/text/String.h"
#include "rizezivor/parser/sfm/SfmAttribute.h"

namespace rizezivor {

/// The attributes of one attribute text (the part after "|" of a USFM character span, or the
/// attribute part of a USX start tag), in order of appearance. The text is either a list of
/// name="value" pairs or, in the short form, one bare value that belongs to the caller's
/// default attribute. The parser knows nothing of markers: each caller cuts out the text and
/// names the default attribute.
class SfmAttributes : public common::ObjectList<SfmAttribute> {
public:
    static const common::String ALT;
    static const common::String SRC;
    static const common::String SIZE;
    static const common::String LOC;
    static const common::String COPY;
    static const common::String REF;
    static const common::String GLOSS;
    static const common::String EID;
    static const common::String SID;
    static const common::String WHO;
    static const common::String LEMMA;
    static const common::String STRONG;
    static const common::String SRCLOC;
    static const common::String LINK_HREF;
    static const common::String LINK_ID;
    static const common::String LINK_TITLE;

    explicit SfmAttributes(const common::String& attributeText);
    SfmAttributes(const common::String& attributeText, const common::String& defaultAttributeName);

    /// Stores the default name, parses the text and appends the attributes found. Without any
    /// name="value" pair, a non-blank default name takes the whole trimmed text as its value.
    void addAttributes(const common::String& attributeText, const common::String& defaultAttributeName);
    /// Appends an attribute; an earlier one of the same name stays.
    void addAttribute(const common::String& name, const common::String& value);

    /// The first attribute of that exact name; null when there is none.
    Ptr getAttribute(const common::String& name) const;
    /// Its value; null when there is no such attribute.
    common::String getAttributeValue(const common::String& name) const;
    /// Its value; the given default when there is no such attribute.
    common::String getAttributeValue(const common::String& name, const common::String& defaultValue) const;
    /// True when there is an attribute of that name, even with an empty value.
    bool hasAttribute(const common::String& name) const { return getAttribute(name) != nullptr; }
    /// "yes" or "true" in any letter case give true; anything else, absence included, false.
    bool getAttributeBooleanValue(const common::String& name) const;

    const common::String& getDefaultAttributeName() const noexcept { return mDefaultAttributeName; }

private:
    void addPairs(const common::String& text);

    common::String mDefaultAttributeName;
};

} // namespace rizezivor
