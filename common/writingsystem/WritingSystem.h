#pragma once

#include "common/config/Translations.h"
#include "common/features/Features.h"
#include "common/text/String.h"
#include "common/writingsystem/LanguageTag.h"
#include "common/writingsystem/SortMethod.h"
#include "common/writingsystem/TextDirection.h"
#include "common/writingsystem/WritingSystemType.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace common {

class CharacterInventory;
class Ldml;

/// One language as an app writes it: its code (a BCP 47 tag), names, roles, text direction,
/// font, alphabet and how that sorts, the characters comparisons ignore, its keyboard id and
/// input buttons, and an inventory of the characters its texts use.
///
/// A plain data model, filled while the app definition is read and only read afterwards. The
/// font family and the alphabet are derived on first read when none is set and then kept, so
/// those reads change the object: do not share one writing system between threads.
class WritingSystem {
public:
    static const String TRAIT_TEXT_DIRECTION;
    static const String TRAIT_FONT_RELATIVE_SIZE;
    static const String TRAIT_KEYBOARD_ID;
    static const String SYSTEM_FONT;
    /// "- + = ~ * ( ) [ ] ¡ ¿": the characters a new writing system ignores in comparisons.
    static const String DEFAULT_IGNORE_CHARS;
    static const String ALPHABET_ENGLISH;
    static const String ALPHABET_FRENCH;
    static const String ALPHABET_GERMAN;
    static const String ALPHABET_PORTUGUESE;
    static const String ALPHABET_INDONESIAN;
    static const String ALPHABET_SPANISH;
    static const String ALPHABET_BAMBARA;
    /// The eleven Unicode bidirectional formatting characters (U+200E, U+200F, U+202A to
    /// U+202E, U+2066 to U+2069).
    static const String BIDI_CONTROL_CHARS;
    /// The Language-Tag syntax of RFC 5646 with its grandfathered tags, case-sensitive.
    static const String BCP47_REGEX;

    /// Takes the code (may be null) as its language tag. A code containing "-audio" makes an
    /// audio language; "ar" or a code beginning with "ar-" reads right to left.
    explicit WritingSystem(const String& code);
    ~WritingSystem();

    WritingSystem(const WritingSystem&) = delete;
    WritingSystem& operator=(const WritingSystem&) = delete;

    // ---- Code ----

    const LanguageTag& getLanguageTag() const noexcept { return mLanguageTag; }
    LanguageTag& getLanguageTag() noexcept { return mLanguageTag; }
    /// The full tag; the empty text when there is none.
    const String& getCode() const { return mLanguageTag.getFullTag(); }
    /// Splits the new tag; the audio flag and the direction stay as they are.
    void setCode(const String& code) { mLanguageTag.setFullTag(code); }
    bool hasLanguageTag() const;
    /// True when the whole code is a well-formed BCP 47 language tag.
    bool hasBCP47LanguageTag() const;
    /// The primary language, with "-" and the script when there is one: zh-Hant-TW gives zh-Hant.
    String getCodeForLocale() const;
    const String& getFirstPartOfCode() const { return mLanguageTag.getPrimaryLanguage(); }

    // ---- Names ----

    Translations& getNames() noexcept { return *mNames; }
    const Translations& getNames() const noexcept { return *mNames; }
    /// Keeps the given list itself; null gives an empty one.
    void setNames(std::shared_ptr<Translations> names);
    /// The abbreviated names, created empty on first use.
    Translations& getAbbrevNames();
    /// The abbreviated names without creating them: null while none were ever made.
    const Translations* findAbbrevNames() const noexcept { return mAbbrevNames.get(); }
    /// getTranslationOrDefault of the names.
    String getNameToDisplay(const String& language) const;
    /// The text for the language; when blank the default entry's text; when that is blank too,
    /// the first non-blank text, or the empty text.
    static String getTranslationOrDefault(const Translations& translations, const String& language);
    bool hasDisplayNames() const { return mNames->hasText(); }
    bool hasAbbrevNames() const { return mAbbrevNames && mAbbrevNames->hasText(); }
    /// "Ewe [ee]": the first non-blank name and the code in brackets; the code alone when
    /// there is no name.
    String getFirstNameAndCode() const;

    // ---- Roles and flags ----

    const WritingSystemTypes& getTypes() const noexcept { return mTypes; }
    void setTypes(WritingSystemTypes types) { mTypes = std::move(types); }
    /// True when the writing system has any role.
    bool hasType() const noexcept { return !mTypes.empty(); }
    void addType(WritingSystemType type) { mTypes.insert(type); }
    void removeType(WritingSystemType type) { mTypes.erase(type); }
    /// Makes the role the only one.
    void setType(WritingSystemType type);
    bool isVernacular() const { return mTypes.count(WritingSystemType::VERNACULAR) > 0; }
    bool isGloss() const { return mTypes.count(WritingSystemType::GLOSS) > 0; }
    bool isInterfaceLanguage() const { return mTypes.count(WritingSystemType::INTERFACE) > 0; }

    bool isEnabled() const noexcept { return mEnabled; }
    void setEnabled(bool enabled) noexcept { mEnabled = enabled; }
    bool isUsedForGloss() const noexcept { return mIsUsedForGloss; }
    void setIsUsedForGloss(bool used) noexcept { mIsUsedForGloss = used; }
    bool isAudio() const noexcept { return mIsAudio; }
    void setIsAudio(bool audio) noexcept { mIsAudio = audio; }
    /// Kept for callers; no reader sets it.
    bool isFirstVernacular() const noexcept { return mIsFirstVernacular; }
    void setFirstVernacular(bool first) noexcept { mIsFirstVernacular = first; }

    Features& getFeatures() noexcept { return mFeatures; }
    const Features& getFeatures() const noexcept { return mFeatures; }
    bool hasFeatures() const noexcept { return !mFeatures.isEmpty(); }

    // ---- Direction, keyboard, font, files ----

    TextDirection getTextDirection() const noexcept { return mTextDirection; }
    void setTextDirection(TextDirection direction) noexcept { mTextDirection = direction; }
    /// The id of the on-screen keyboard; null until set.
    const String& getKeyboardId() const noexcept { return mKeyboardId; }
    void setKeyboardId(const String& id) { mKeyboardId = id; }
    bool hasKeyboardId() const;

    /// The font family; when none is set, "font-" and the code, which is then kept.
    const String& getFontFamily() const;
    void setFontFamily(const String& family) { mFontFamily = family; }
    /// True when the family set is SYSTEM_FONT in any letter case.
    bool usesSystemFont() const;
    /// The relative font size in percent.
    std::int32_t getFontRelativeSize() const noexcept { return mFontRelativeSize; }
    void setFontRelativeSize(std::int32_t percent) noexcept { mFontRelativeSize = percent; }

    const String& getReversalFilename() const noexcept { return mReversalFilename; }
    void setReversalFilename(const String& filename) { mReversalFilename = filename; }
    bool hasReversalFilename() const;

    /// The sort method itself; callers change it in place.
    SortMethod& getSortMethod() noexcept { return mSortMethod; }
    const SortMethod& getSortMethod() const noexcept { return mSortMethod; }

    /// The character inventory, created empty on first use.
    CharacterInventory& getCharacterInventory();
    void setCharacterInventory(std::shared_ptr<CharacterInventory> inventory);

    // ---- Alphabet, ignore characters, input buttons ----

    /// The alphabet; when it is absent or empty and the code has a default alphabet, that one
    /// is stored first. Absent when there is neither.
    const std::optional<StringList>& getAlphabet() const;
    /// getAlphabet gives a non-empty list.
    bool hasAlphabet() const;
    /// The built-in alphabet for the whole code (en, fr, es, de, pt, id, bm, bam in any letter
    /// case), or null.
    String getDefaultAlphabet() const;
    bool hasDefaultAlphabet() const;
    /// Space-separated letters; a blank text makes the alphabet absent.
    void setAlphabet(const String& text);
    void setAlphabet(StringList alphabet) { mAlphabet = std::move(alphabet); }
    /// Space-separated characters, each "\uXXXX" or "U+XXXX" code read as its character; a
    /// blank text makes the list absent.
    void setIgnoreChars(const String& text);
    /// Space-separated button texts; a blank text makes the list absent.
    void setInputButtons(const String& text);
    const std::optional<StringList>& getIgnoreChars() const noexcept { return mIgnoreChars; }
    const std::optional<StringList>& getInputButtons() const noexcept { return mInputButtons; }
    bool hasInputButtons() const noexcept { return mInputButtons.has_value(); }

    /// The stored alphabet as text (a default alphabet is not fetched); null when absent.
    String getAlphabetAsString() const { return getStringListAsString(mAlphabet); }
    String getIgnoreCharsAsString() const { return getStringListAsString(mIgnoreChars); }
    String getInputButtonsAsString() const { return getStringListAsString(mInputButtons); }
    /// The entries in order, a space before an entry only when the text so far is not empty;
    /// null for an absent list.
    static String getStringListAsString(const std::optional<StringList>& list);

    /// An ordering of texts: negative, zero or positive as a sorts before, with or after b.
    using Comparator = std::function<int(const String&, const String&)>;
    /// Stable sort of the stored alphabet with the comparator, or with a StringCompare on this
    /// writing system when none is given. Nothing for an absent or empty alphabet.
    void sortAlphabet(const Comparator& comparator = nullptr);
    /// True when some letter of the alphabet (getAlphabet) has a diacritic.
    bool checkAlphabetForDiacritics() const;
    /// Canonical decomposition without the marks U+0300 to U+036F; the result stays decomposed.
    static String removeDiacritics(const String& text);

    // ---- Comparison ----

    /// The key of every comparison in this language: the text without each ignore character
    /// (in list order, literally) and the bidirectional formatting characters, then trimmed.
    String removeIgnoreChars(const String& text) const;
    /// The text without the characters of BIDI_CONTROL_CHARS; null for null.
    static String removeBidiControlChars(const String& text);
    /// Ordinal comparison of UTF-16 code units, a prefix before the longer text. Neither the
    /// alphabet nor the sort method takes part.
    static int compare(const String& a, const String& b) noexcept { return a.compareTo(b); }

    // ---- LDML ----

    /// Adds the document's name and abbreviation as "default" entries and sets the sort method
    /// from its collation.
    void initialiseFromLdml(const Ldml& ldml);

private:
    static std::optional<StringList> parseSpaceSeparatedList(const String& text, bool convertCharCodes);
    void initialiseSortMethodFromLdml(const Ldml& ldml);
    bool ignoresSingleUnitsOnly() const;
    String removeSingleUnitIgnoreChars(const String& text) const;

    LanguageTag mLanguageTag;
    std::shared_ptr<Translations> mNames;
    std::shared_ptr<Translations> mAbbrevNames;
    WritingSystemTypes mTypes;
    SortMethod mSortMethod;
    String mKeyboardId;
    bool mEnabled = true;
    bool mIsUsedForGloss = false;
    bool mIsAudio = false;
    bool mIsFirstVernacular = false;
    TextDirection mTextDirection = TextDirection::LEFT_TO_RIGHT;
    // Filled with a default alphabet by the first read that finds none.
    mutable std::optional<StringList> mAlphabet;
    std::optional<StringList> mIgnoreChars;
    std::optional<StringList> mInputButtons;
    std::shared_ptr<CharacterInventory> mCharacterInventory;
    // Filled from the code by the first read that finds it blank.
    mutable String mFontFamily;
    std::int32_t mFontRelativeSize = 100;
    String mReversalFilename;
    Features mFeatures;
};

} // namespace common
