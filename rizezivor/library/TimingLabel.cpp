// Labels, levels and phrase fields of a timing.
#include "rizezivor/library/Timing.h"

#include "common/text/StringUtils.h"

#include <string>

namespace rizezivor {

using common::String;
using common::StringUtils;

// Copies field by field, so a field added to the class must be added here too.
void Timing::copyFrom(const Timing& other) {
    mStart = other.mStart;
    mEnd = other.mEnd;
    mVerse = other.mVerse;
    mLevel = other.mLevel;
    mPhraseIndex = other.mPhraseIndex;
    mWordIndex = other.mWordIndex;
    mExtraPhraseEndChars = other.mExtraPhraseEndChars;
    mHeading = other.mHeading;
    mText = other.mText;
}

// An unset level equals none of the levels, so it falls through with an empty label just as NONE
// does. Verse 12a, phrase b and word 2 at phrase level give 12a=b_2.
String Timing::getLabel() const {
    String label(u"");
    if (mLevel == TimingLevel::VERSE_LEVEL) {
        label = StringUtils::nullToEmpty(mVerse);
    } else if (mLevel == TimingLevel::PHRASE_LEVEL) {
        label = buildLabel(mVerse, StringUtils::nullToEmpty(mPhraseIndex));
    } else if (mLevel == TimingLevel::HEADING_LEVEL) {
        label = StringUtils::nullToEmpty(mHeading);
    }
    if (mWordIndex > 0) {
        label.append(u"_");
        label.append(String::fromUtf8(std::to_string(mWordIndex)));
    }
    return label;
}

bool Timing::isVerseNumberInVerseRange(const String& verse) const {
    // The null test comes first so that a null argument matches nothing, even when the stored
    // verse is null as well.
    if (!isVerseRange()) return !verse.isNull() && mVerse == verse;
    const int first = StringUtils::getFirstDigitsAsInt(mVerse);
    const int last = StringUtils::getLastDigitsAsInt(mVerse);
    auto inside = [&](int number) { return number >= first && number <= last; };
    if (!verse.isNull() && verse.contains(u'-')) {
        // One end inside is enough: for 3-5, the range 4-8 matches through its 4, while 6-8 has
        // both ends outside.
        return inside(StringUtils::getFirstDigitsAsInt(verse)) || inside(StringUtils::getLastDigitsAsInt(verse));
    }
    return inside(StringUtils::getIntFromString(verse));
}

bool Timing::hasPhraseIndex() const noexcept { return StringUtils::isNotBlank(mPhraseIndex); }
bool Timing::hasText() const noexcept { return StringUtils::isNotBlank(mText); }

} // namespace rizezivor
