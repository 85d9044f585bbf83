/*
 * Builds a language's settings from its code and answers questions about them, filling gaps with
 * defaults. The constructor splits the code, derives the audio flag and direction from it and
 * parses the default ignore characters; an LDML document can later add names and a sort method.
 * Lists arrive as space-separated text and go through one parser. The ignore list feeds
 * removeIgnoreChars, whose result is the key that StringCompare orders by, and sortAlphabet falls
 * back on that order. The font family and alphabet are worked out on first read and stored in
 * mutable fields.
 */
#include "common/writingsystem/WritingSystem.h"

#include "common/config/CharacterInventory.h"
#include "common/ldml/Ldml.h"
#include "common/text/Regex.h"
#include "common/text/StringUtils.h"
#include "common/writingsystem/StringCompare.h"

#include <algorithm>

namespace common {

const String WritingSystem::TRAIT_TEXT_DIRECTION{u"text-direction"};
const String WritingSystem::TRAIT_FONT_RELATIVE_SIZE{u"font-relative-size"};
const String WritingSystem::TRAIT_KEYBOARD_ID{u"keyboard-id"};
const String WritingSystem::SYSTEM_FONT{u"system"};
// Entries are separated by spaces because setIgnoreChars parses this text. Each is a single code
// unit, so a new writing system takes the one-pass route in removeIgnoreChars.
const String WritingSystem::DEFAULT_IGNORE_CHARS{u"- + = ~ * ( ) [ ] \u00A1 \u00BF"};
const String WritingSystem::ALPHABET_ENGLISH{u"a b c d e f g h i j k l m n o p q r s t u v w x y z"};
// The copies must stay below ALPHABET_ENGLISH: objects in one source file are initialised from top
// to bottom, and a copy placed above it would read a text not yet constructed.
const String WritingSystem::ALPHABET_FRENCH{ALPHABET_ENGLISH};
const String WritingSystem::ALPHABET_GERMAN{ALPHABET_ENGLISH};
const String WritingSystem::ALPHABET_PORTUGUESE{ALPHABET_ENGLISH};
const String WritingSystem::ALPHABET_INDONESIAN{ALPHABET_ENGLISH};
const String WritingSystem::ALPHABET_SPANISH{u"a b c d e f g h i j k l m n \u00F1 o p q r s t u v w x y z"};
const String WritingSystem::ALPHABET_BAMBARA{
    u"a b c d e \u025B f g h i j k l m n \u0272 \u014B o \u0254 p r s t u w y z"};
const String WritingSystem::BIDI_CONTROL_CHARS{
    u"\u200E\u200F\u202A\u202B\u202C\u202D\u202E\u2066\u2067\u2068\u2069"};
// The order of parts is fixed: language, script, region, variants, extensions, private use. So
// zh-Hant-TW matches and zh-TW-Hant does not, although LanguageTag splits both alike.
const String WritingSystem::BCP47_REGEX{
    u"^((?<grandfathered>(en-GB-oed|i-ami|i-bnn|i-default|i-enochian|i-hak|i-klingon|i-lux|i-mingo|i-navajo|"
    u"i-pwn|i-tao|i-tay|i-tsu|sgn-BE-FR|sgn-BE-NL|sgn-CH-DE)|(art-lojban|cel-gaulish|no-bok|no-nyn|zh-guoyu|"
    u"zh-hakka|zh-min|zh-min-nan|zh-xiang))|((?<language>([A-Za-z]{2,3}(-(?<extlang>[A-Za-z]{3}(-[A-Za-z]{3}){0,2}"
    u"))?)|[A-Za-z]{4}|[A-Za-z]{5,8})(-(?<script>[A-Za-z]{4}))?(-(?<region>[A-Za-z]{2}|[0-9]{3}))?(-(?<variant>"
    u"[A-Za-z0-9]{5,8}|[0-9][A-Za-z0-9]{3}))*(-(?<extension>[0-9A-WY-Za-wy-z](-[A-Za-z0-9]{2,8})+))*(-(?<"
    u"privateUse0>x(-[A-Za-z0-9]{1,8})+))?)|(?<privateUse1>x(-[A-Za-z0-9]{1,8})+))$"};

namespace {

const String kAudioMarker{u"-audio"};
const String kArabic{u"ar"};
// The hyphen keeps other codes that merely start with the same letters, such as arn, from counting
// as Arabic.
const String kArabicPrefix{u"ar-"};
const String kFontPrefix{u"font-"};

const String kOtherLanguage{u"OtherLanguage"};
const String kCustomSimple{u"CustomSimple"};
const String kCustomIcu{u"CustomICU"};

// Tests the same eleven characters that BIDI_CONTROL_CHARS lists; a change to one must be made in
// the other.
bool isBidiControlChar(char16_t c) {
    return c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// The pattern is compiled on the first call and reused by later ones.
const Regex& bcp47Pattern() {
    static const Regex pattern = Regex::compile(WritingSystem::BCP47_REGEX);
    return pattern;
}

/// The ICU rule operator that stands for an LDML rule element; null for an unknown element.
const char16_t* icuOperatorFor(const String& ruleType) {
    struct Entry {
        std::u16string_view type;
        const char16_t* op;
    };
    // The types ending in "c" map to ICU's starred operators, which take a run of characters: "pc"
    // with the value bcd gives " <* bcd", the same order as three separate "p" rules.
    static constexpr Entry kOperators[] = {
        {u"p", u"<"},        {u"s", u"<<"},         {u"t", u"<<<"},         {u"i", u"="},
        {u"pc", u" <* "},    {u"sc", u" <<* "},     {u"tc", u" <<<* "},     {u"ic", u" =* "},
    };
    for (const Entry& entry : kOperators) {
        if (ruleType == entry.type) return entry.op;
    }
    return nullptr;
}

/// The simple lines of a "CustomSimple" collation: each primary rule starts a line and the
/// secondary rules after it join that line; every other rule is passed over.
void appendSimpleLines(const LdmlRules& rules, StringList& lines) {
    // Holds the line being built. The rules p a, s á, p b, p c give the lines "a á", "b" and "c".
    String current(u"");
    for (const auto& rule : rules) {
        if (rule->getRuleType() == u"p") {
            if (StringUtils::isNotBlank(current)) lines.push_back(current);
            current = rule->getValue();
        } else if (rule->getRuleType() == u"s") {
            current.append(u' ').append(rule->getValue());
        }
    }
    // A line is stored when the next primary rule begins, so the last one has to be stored after
    // the loop.
    if (StringUtils::isNotBlank(current)) lines.push_back(current);
}

/// The ICU rule text of a "CustomICU" collation, one line per reset.
String buildIcuRules(const LdmlRules& rules) {
    String text(u"");
    for (const auto& rule : rules) {
        // Resets are recognised by class before the operator lookup, since they open a new line of
        // rules. A reset at a followed by p b and t B gives "&a<b<<<B".
        if (const auto* reset = dynamic_cast<const LdmlResetRule*>(rule.get())) {
            if (!text.isEmpty()) text.append(u'\n');
            if (reset->hasValue()) {
                text.append(u'&').append(reset->getValue());
            } else if (reset->hasResetPosition()) {
                // ICU writes named positions in brackets with spaces, so first_regular becomes
                // "&[first regular]".
                text.append(u"&[").append(reset->getResetPosition().replace(u'_', u' ')).append(u']');
            }
        } else if (const char16_t* op = icuOperatorFor(rule->getRuleType())) {
            text.append(op).append(rule->getValue());
        }
    }
    return text;
}

} // namespace

WritingSystem::WritingSystem(const String& code)
    : mLanguageTag(code), mNames(std::make_shared<Translations>()), mFontFamily(u"") {
    if (!code.isNull()) {
        mIsAudio = code.contains(kAudioMarker.view());
        if (code == kArabic || code.startsWith(kArabicPrefix.view())) {
            mTextDirection = TextDirection::RIGHT_TO_LEFT;
        }
    }
    // The alphabet starts present but empty, so its text form is the empty text rather than null
    // until something fills it.
    mAlphabet.emplace();
    setIgnoreChars(DEFAULT_IGNORE_CHARS);
}

WritingSystem::~WritingSystem() = default;

bool WritingSystem::hasLanguageTag() const { return StringUtils::isNotBlank(getCode()); }

bool WritingSystem::hasBCP47LanguageTag() const {
    // The cheap blank test comes first, so the pattern is not run for a missing code.
    return hasLanguageTag() && bcp47Pattern().matches(getCode());
}

String WritingSystem::getCodeForLocale() const {
    String code = mLanguageTag.getPrimaryLanguage();
    if (mLanguageTag.hasScript()) code.append(u'-').append(mLanguageTag.getScript());
    return code;
}

void WritingSystem::setNames(std::shared_ptr<Translations> names) {
    // mNames must never be null, because getNames and the name lookups dereference it without a
    // test.
    mNames = names ? std::move(names) : std::make_shared<Translations>();
}

Translations& WritingSystem::getAbbrevNames() {
    if (!mAbbrevNames) mAbbrevNames = std::make_shared<Translations>();
    return *mAbbrevNames;
}

String WritingSystem::getNameToDisplay(const String& language) const {
    return getTranslationOrDefault(*mNames, language);
}

String WritingSystem::getTranslationOrDefault(const Translations& translations, const String& language) {
    String text = translations.getString(language);
    if (StringUtils::isBlank(text)) text = translations.getString(Translations::DEFAULT());
    if (StringUtils::isBlank(text)) text = translations.getFirstText();
    return text;
}

String WritingSystem::getFirstNameAndCode() const {
    const String name = mNames->getFirstText();
    if (StringUtils::isBlank(name)) return getCode();
    return name + u" [" + getCode() + u"]";
}

void WritingSystem::setType(WritingSystemType type) {
    mTypes.clear();
    mTypes.insert(type);
}

bool WritingSystem::hasKeyboardId() const { return StringUtils::isNotBlank(mKeyboardId); }

const String& WritingSystem::getFontFamily() const {
    // The derived family is stored, so it reflects the code at the time of the first read: ee
    // gives "font-ee".
    if (StringUtils::isBlank(mFontFamily)) mFontFamily = kFontPrefix + getCode();
    return mFontFamily;
}

// Looks at the stored field rather than calling getFontFamily, so asking does not fill in a
// derived family.
bool WritingSystem::usesSystemFont() const { return mFontFamily.equalsIgnoreCase(SYSTEM_FONT); }

bool WritingSystem::hasReversalFilename() const { return StringUtils::isNotBlank(mReversalFilename); }

CharacterInventory& WritingSystem::getCharacterInventory() {
    if (!mCharacterInventory) mCharacterInventory = std::make_shared<CharacterInventory>();
    return *mCharacterInventory;
}

void WritingSystem::setCharacterInventory(std::shared_ptr<CharacterInventory> inventory) {
    mCharacterInventory = std::move(inventory);
}

const std::optional<StringList>& WritingSystem::getAlphabet() const {
    // Both states count as unset: the constructor leaves an empty list and setAlphabet with a
    // blank text an absent one. For the code en, either is replaced by the English alphabet on the
    // next read.
    if (!mAlphabet || mAlphabet->empty()) {
        const String defaultAlphabet = getDefaultAlphabet();
        if (StringUtils::isNotBlank(defaultAlphabet)) mAlphabet = parseSpaceSeparatedList(defaultAlphabet, false);
    }
    return mAlphabet;
}

bool WritingSystem::hasAlphabet() const {
    const auto& alphabet = getAlphabet();
    return alphabet && !alphabet->empty();
}

String WritingSystem::getDefaultAlphabet() const {
    struct Entry {
        const char16_t* code;
        const String* alphabet;
    };
    static const Entry kDefaults[] = {
        {u"en", &ALPHABET_ENGLISH},    {u"fr", &ALPHABET_FRENCH},     {u"es", &ALPHABET_SPANISH},
        {u"de", &ALPHABET_GERMAN},     {u"pt", &ALPHABET_PORTUGUESE}, {u"id", &ALPHABET_INDONESIAN},
        {u"bm", &ALPHABET_BAMBARA},    {u"bam", &ALPHABET_BAMBARA},
    };
    const String& code = getCode();
    for (const Entry& entry : kDefaults) {
        // The whole code has to match, so EN finds the English alphabet but en-GB finds none.
        if (code.equalsIgnoreCase(String(entry.code))) return *entry.alphabet;
    }
    return String();
}

bool WritingSystem::hasDefaultAlphabet() const { return StringUtils::isNotBlank(getDefaultAlphabet()); }

void WritingSystem::setAlphabet(const String& text) { mAlphabet = parseSpaceSeparatedList(text, false); }

void WritingSystem::setIgnoreChars(const String& text) { mIgnoreChars = parseSpaceSeparatedList(text, true); }

void WritingSystem::setInputButtons(const String& text) { mInputButtons = parseSpaceSeparatedList(text, false); }

std::optional<StringList> WritingSystem::parseSpaceSeparatedList(const String& text, bool convertCharCodes) {
    // Collapsing repeated spaces first keeps empty pieces out of the split: " a  b " gives the two
    // entries a and b.
    const String normalised = StringUtils::removeDoubleSpaces(text.trim());
    if (normalised.isEmpty()) return std::nullopt;
    StringList list;
    for (const String& piece : StringUtils::split(normalised, u' ')) {
        // Trimming follows the conversion, so a code that stands for a space ends up as an empty
        // entry. The entry stays in the list, and the removal methods skip it.
        list.push_back(convertCharCodes ? StringUtils::convertCharCodesToString(piece).trim() : piece.trim());
    }
    return list;
}

String WritingSystem::getStringListAsString(const std::optional<StringList>& list) {
    // Null for an absent list keeps it distinct from a present but empty one, which gives the
    // empty text.
    if (!list) return String();
    String text(u"");
    for (const String& entry : *list) {
        if (!text.isEmpty()) text.append(u' ');
        text.append(entry);
    }
    return text;
}

void WritingSystem::sortAlphabet(const Comparator& comparator) {
    if (!mAlphabet || mAlphabet->empty()) return;
    if (comparator) {
        // Only a strictly negative result may count as "before"; letting equal letters through
        // would break the ordering std::stable_sort requires.
        std::stable_sort(mAlphabet->begin(), mAlphabet->end(),
                         [&comparator](const String& a, const String& b) { return comparator(a, b) < 0; });
    } else {
        // With this order, letters with equal keys, such as a and (a), keep their relative
        // positions.
        const StringCompare byThisLanguage(*this);
        std::stable_sort(mAlphabet->begin(), mAlphabet->end(), byThisLanguage);
    }
}

bool WritingSystem::checkAlphabetForDiacritics() const {
    const auto& alphabet = getAlphabet();
    if (!alphabet) return false;
    // A letter has a diacritic when stripping changes it: ñ decomposes to n and U+0303, the mark
    // is dropped, and n differs from ñ.
    return std::any_of(alphabet->begin(), alphabet->end(),
                       [](const String& letter) { return removeDiacritics(letter) != letter; });
}

String WritingSystem::removeDiacritics(const String& text) { return StringUtils::stripAccents(text); }

String WritingSystem::removeIgnoreChars(const String& text) const {
    // The test for an absent list must come first, because ignoresSingleUnitsOnly dereferences the
    // list.
    if (!mIgnoreChars || ignoresSingleUnitsOnly()) return removeSingleUnitIgnoreChars(text);
    // Longer entries are removed one after another, and the order can matter. For the text acb,
    // the list "c ab" leaves nothing, while "ab c" leaves ab, since ab appears only once c is
    // gone.
    String result = text;
    for (const String& ignored : *mIgnoreChars) {
        // An empty entry (a piece of other white space) matches nothing.
        if (!ignored.isEmpty() && result.contains(ignored.view())) result = result.replace(ignored.view(), u"");
    }
    return removeBidiControlChars(result).trim();
}

// Needs a present list. Length counts UTF-16 code units, so a character outside the Basic
// Multilingual Plane has length 2 and sends the caller down the slower route.
bool WritingSystem::ignoresSingleUnitsOnly() const {
    return std::all_of(mIgnoreChars->begin(), mIgnoreChars->end(),
                       [](const String& ignored) { return ignored.length() <= 1; });
}

// Removing one code unit never makes a new occurrence of another, so single-unit entries
// and the bidirectional formatting characters all go in one pass, in any order.
String WritingSystem::removeSingleUnitIgnoreChars(const String& text) const {
    std::u16string ignored;
    if (mIgnoreChars) {
        ignored.reserve(mIgnoreChars->size());
        for (const String& entry : *mIgnoreChars) {
            // Reading the first unit is enough, as callers come here only with entries of at most
            // one unit.
            if (!entry.isEmpty()) ignored.push_back(entry[0]);
        }
    }
    std::u16string kept;
    kept.reserve(text.size());
    for (char16_t c : text) {
        if (!isBidiControlChar(c) && ignored.find(c) == std::u16string::npos) kept.push_back(c);
    }
    // Trimmed in place: U+0000 to U+0020 at both ends.
    const auto first = std::find_if(kept.begin(), kept.end(), [](char16_t c) { return c > 0x20; });
    // The base of the reverse iterator points just past the last unit to keep, which makes it the
    // end of the range.
    const auto last = std::find_if(kept.rbegin(), kept.rend(), [](char16_t c) { return c > 0x20; }).base();
    // When nothing above U+0020 is left, first is the end and last the beginning, and the range
    // would be reversed.
    if (first >= last) return String(u"");
    // The tail goes first: erasing at the front would invalidate last, while erasing the tail
    // leaves first usable.
    kept.erase(last, kept.end());
    kept.erase(kept.begin(), first);
    return String(std::move(kept));
}

String WritingSystem::removeBidiControlChars(const String& text) {
    if (text.isNull()) return text;
    std::u16string kept;
    kept.reserve(text.size());
    for (char16_t c : text) {
        if (!isBidiControlChar(c)) kept.push_back(c);
    }
    return String(std::move(kept));
}

void WritingSystem::initialiseFromLdml(const Ldml& ldml) {
    if (StringUtils::isNotBlank(ldml.getLanguageName())) mNames->add(Translations::DEFAULT(), ldml.getLanguageName());
    // The test also keeps getAbbrevNames from creating an empty list when the document has no
    // abbreviation.
    if (StringUtils::isNotBlank(ldml.getAbbreviation())) {
        getAbbrevNames().add(Translations::DEFAULT(), ldml.getAbbreviation());
    }
    initialiseSortMethodFromLdml(ldml);
}

// An unrecognised collation type leaves the sort method as it was.
void WritingSystem::initialiseSortMethodFromLdml(const Ldml& ldml) {
    const LdmlCollation& collation = ldml.getCollation();
    const String& type = collation.getSortRulesType();
    if (StringUtils::isBlank(type)) {
        mSortMethod.setSortType(SortMethodType::DEFAULT);
    } else if (type.equalsIgnoreCase(kOtherLanguage)) {
        mSortMethod.setSortType(SortMethodType::SAME_AS);
        mSortMethod.setSameAsLangCode(collation.getSameAsLangCode());
    } else if (type.equalsIgnoreCase(kCustomSimple)) {
        mSortMethod.setSortType(SortMethodType::SIMPLE);
        // Lines already present take precedence over those of the document, though the sort type
        // is set either way. The ICU rules below follow the same principle.
        if (mSortMethod.getSimpleLines().empty()) appendSimpleLines(collation.getRules(), mSortMethod.getSimpleLines());
    } else if (type.equalsIgnoreCase(kCustomIcu)) {
        mSortMethod.setSortType(SortMethodType::ICU_RULES);
        if (StringUtils::isBlank(mSortMethod.getRules())) mSortMethod.setRules(buildIcuRules(collation.getRules()));
    }
}

} // namespace common
