/*
 * Keeps a tag's full text and its parts in step, in both directions. On the way in, the whole text
 * is stored and cut at hyphens, and the pieces after the first are filed by length. On the way
 * back, a setter for one part stores it and joins the five parts into a new full text. Unset parts
 * stay null inside, which is how the split knows that a kind is still free.
 */
#include "common/writingsystem/LanguageTag.h"

#include "common/text/StringUtils.h"

namespace common {

namespace {

void appendSubtag(String& tag, const String& subtag) {
    if (StringUtils::isNotBlank(subtag)) tag.append(u'-').append(subtag);
}

} // namespace

// The empty text is static, so the returned reference stays valid after the call.
const String& LanguageTag::orEmpty(const String& text) {
    static const String empty{u""};
    return text.isNull() ? empty : text;
}

void LanguageTag::clear() {
    mFullTag = String();
    mPrimaryLanguage = String();
    mExtendedLanguage = String();
    mScript = String();
    mRegion = String();
    mVariant = String();
}

void LanguageTag::setFullTag(const String& tag) {
    // Parts left from an earlier tag would block the new ones, because the first of each kind
    // wins.
    clear();
    mFullTag = tag;
    const StringList subtags = StringUtils::split(tag, u'-');
    if (subtags.empty()) return;
    mPrimaryLanguage = subtags.front();
    for (std::size_t i = 1; i < subtags.size(); ++i) {
        // A singleton opens an extension or the private-use part; its subtags are not ours.
        if (subtags[i].length() == 1) break;
        classifySubtag(subtags[i]);
    }
}

// For zh-cmn-Hans-CN this files cmn as extended language, Hans as script and CN as region. A
// one-character subtag would land in the default case as a variant, so the caller stops before it.
void LanguageTag::classifySubtag(const String& subtag) {
    switch (subtag.length()) {
    case 0:
        return;
    case 2:
        if (mRegion.isNull()) mRegion = subtag;
        return;
    case 3:
        // Digits tell a numeric region from an extended language: es-419 gets region 419.
        if (mRegion.isNull() && StringUtils::isPositiveInteger(subtag)) {
            mRegion = subtag;
        } else if (mExtendedLanguage.isNull()) {
            mExtendedLanguage = subtag;
        }
        return;
    case 4:
        // A leading digit marks a variant, as in de-1996.
        if (StringUtils::startsWithDigit(subtag) && mVariant.isNull()) {
            mVariant = subtag;
        } else if (mScript.isNull()) {
            mScript = subtag;
        }
        return;
    default:
        if (StringUtils::isBlank(mVariant)) mVariant = subtag;
        return;
    }
}

bool LanguageTag::hasExtendedLanguage() const { return StringUtils::isNotBlank(mExtendedLanguage); }
bool LanguageTag::hasScript() const { return StringUtils::isNotBlank(mScript); }
bool LanguageTag::hasRegion() const { return StringUtils::isNotBlank(mRegion); }
bool LanguageTag::hasVariant() const { return StringUtils::isNotBlank(mVariant); }

void LanguageTag::setPrimaryLanguage(const String& language) {
    mPrimaryLanguage = language;
    buildFullTagFromSubtags();
}

void LanguageTag::setExtendedLanguage(const String& language) {
    mExtendedLanguage = language;
    buildFullTagFromSubtags();
}

void LanguageTag::setScript(const String& script) {
    mScript = script;
    buildFullTagFromSubtags();
}

void LanguageTag::setRegion(const String& region) {
    mRegion = region;
    buildFullTagFromSubtags();
}

void LanguageTag::setVariant(const String& variant) {
    mVariant = variant;
    buildFullTagFromSubtags();
}

// An extension or private-use part is lost here: setting region GB on en-US-x-test gives en-GB.
void LanguageTag::buildFullTagFromSubtags() {
    String tag = StringUtils::nullToEmpty(mPrimaryLanguage);
    appendSubtag(tag, mExtendedLanguage);
    appendSubtag(tag, mScript);
    appendSubtag(tag, mRegion);
    appendSubtag(tag, mVariant);
    mFullTag = std::move(tag);
}

} // namespace common
