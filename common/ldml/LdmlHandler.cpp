/*
 * Turns the start and end events of an XML parse into calls on a shared Ldml model. Values held in
 * attributes are taken when an element opens; rule text is taken when the element closes. A reset
 * spans both events: it is added on opening, stays the current rule while a child element may name
 * its position, and gets its text on closing. Without a model, both events are ignored.
 */
#include "common/ldml/LdmlHandler.h"

#include <string_view>

namespace common {

namespace {

const String kIdentity{u"identity"};
const String kLanguage{u"language"};
const String kScript{u"script"};
const String kTerritory{u"territory"};
const String kVariant{u"variant"};
const String kLanguageName{u"tessel:languageName"};
const String kAbbreviation{u"tessel:abbreviation"};
const String kSortRulesType{u"tessel:sortRulesType"};
const String kAlias{u"alias"};
const String kRules{u"rules"};
const String kReset{u"reset"};

const String kTypeAttribute{u"type"};
const String kValueAttribute{u"value"};
const String kSourceAttribute{u"source"};

/// The rule elements of the XML collation form other than "reset".
bool isPlainRule(const String& tag) {
    static constexpr std::u16string_view kPlainRules[] = {u"p", u"s", u"t", u"i", u"pc", u"sc", u"tc", u"ic"};
    for (std::u16string_view rule : kPlainRules) {
        if (tag == rule) return true;
    }
    return false;
}

/// Every apostrophe preceded by a backslash, so that the rule reader takes it literally.
String escapeApostrophes(const String& text) { return text.replace(u"'", u"\\'"); }

/// Stores the attribute's value when the attribute is present, even when it is empty.
template <typename Setter>
void setIfPresent(const XmlAttributes& attributes, const String& name, Setter setter) {
    // The index test tells an absent attribute from an empty one: absent leaves the model's
    // earlier value alone, empty overwrites it.
    if (attributes.getIndex(name) >= 0) setter(attributes.getValue(name));
}

} // namespace

void LdmlHandler::onStartElement(const String& tag, const XmlAttributes& attributes) {
    if (!mLdml) return;
    // A reader that returns true has claimed the element, which is then not tried as a rule.
    if (readIdentity(tag, attributes) || readExtension(tag, attributes)) return;
    readRuleStart(tag);
}

bool LdmlHandler::readIdentity(const String& tag, const XmlAttributes& attributes) {
    if (getParentTag() != kIdentity) return false;
    LdmlIdentity& identity = mLdml->getIdentity();
    if (tag == kLanguage) {
        setIfPresent(attributes, kTypeAttribute, [&](const String& v) { identity.setLanguage(v); });
    } else if (tag == kScript) {
        setIfPresent(attributes, kTypeAttribute, [&](const String& v) { identity.setScript(v); });
    } else if (tag == kTerritory) {
        setIfPresent(attributes, kTypeAttribute, [&](const String& v) { identity.setTerritory(v); });
    } else if (tag == kVariant) {
        setIfPresent(attributes, kTypeAttribute, [&](const String& v) { identity.setVariant(v); });
    } else {
        return false;
    }
    // A known subtag is claimed even when it has no "type" attribute.
    return true;
}

// The parent is not checked, so these elements count at any depth, and a later one replaces the
// earlier value.
bool LdmlHandler::readExtension(const String& tag, const XmlAttributes& attributes) {
    LdmlCollation& collation = mLdml->getCollation();
    if (tag == kLanguageName) {
        setIfPresent(attributes, kValueAttribute, [&](const String& v) { mLdml->setLanguageName(v); });
    } else if (tag == kAbbreviation) {
        setIfPresent(attributes, kValueAttribute, [&](const String& v) { mLdml->setAbbreviation(v); });
    } else if (tag == kSortRulesType) {
        setIfPresent(attributes, kValueAttribute, [&](const String& v) { collation.setSortRulesType(v); });
    } else if (tag == kAlias) {
        setIfPresent(attributes, kSourceAttribute, [&](const String& v) { collation.setSameAsLangCode(v); });
    } else {
        return false;
    }
    return true;
}

void LdmlHandler::readRuleStart(const String& tag) {
    const String& parent = getParentTag();
    if (tag == kReset && parent == kRules) {
        // Adding the rule on opening puts it ahead of the plain rules that follow it in the
        // document.
        mCurrentResetRule = mLdml->getCollation().getRules().addResetRule();
    } else if (parent == kReset && mCurrentResetRule) {
        // An element directly inside the open reset, such as "last_variable", gives its own name
        // as the position.
        mCurrentResetRule->setResetPosition(tag);
    }
}

void LdmlHandler::onEndElement(const String& tag, const String& text) {
    // An element inside a reset has "reset" as its parent, so its end returns here and leaves the
    // reset open.
    if (!mLdml || getParentTag() != kRules) return;
    if (isPlainRule(tag)) {
        // The text a'b is stored as a\'b.
        mLdml->getCollation().getRules().add(tag, escapeApostrophes(text));
    } else if (tag == kReset && mCurrentResetRule) {
        mCurrentResetRule->setValue(text);
        // The list still holds the rule; only the handler lets go of it.
        mCurrentResetRule = nullptr;
    }
}

} // namespace common
