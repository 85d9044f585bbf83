/*
 * Gives the configuration readers a fixed set of constants for element names, so that handlers are
 * registered by tag instead of by text. The data has two parts: a table of rows, with the
 * constant's name, the element name and an optional short form, and the numbered constants after
 * the class. A constant is built from a number alone, and that number is the position of its row,
 * which ties the two parts together. Text from a file becomes a tag through fromString; getTag and
 * getShortTag lead back from a tag to its spellings.
 */
#pragma once

#include "common/lang/TextEnum.h"
#include "common/parser/ConfigTag.h"
#include "common/parser/ConfigTagTable.h"

namespace rizezivor {

/// The elements of scripture and reading apps in the app definition, book-collection and
/// book-details files, plus the inline markup (a, b, i, u) allowed in some texts. Same shape
/// and rules as common::ConfigTag; the names "name", "title" and "unknown" belong to both
/// vocabularies, short forms to one only.
class RizezivorConfigTag : public common::TextEnum<RizezivorConfigTag> {
    // The class body writes no constructor, so building a tag from a number, as the constants and
    // fromString do, rests on this macro and the base class. The rows that follow are counted from
    // 0 and must stay in the order of the constants' numbers: the row at position 5 is ABBREV, and
    // ABBREV is defined with 5.
    KAV_TEXT_ENUM(RizezivorConfigTag)
    static constexpr common::ConfigTagEntry kEntries[] = {
        {"UNKNOWN", u"unknown", u""},
        {"A", u"a", u""},
        {"B", u"b", u""},
        {"I", u"i", u""},
        {"U", u"u", u""},
        {"ABBREV", u"abbrev", u"v"},
        {"API_KEY", u"api-key", u""},
        {"APP_KEY", u"app-key", u""},
        {"ASSISTANT", u"assistant", u""},
        {"AUDIO", u"audio", u""},
        {"AUDIO_CHAPTERS", u"audio-chapters", u""},
        {"AUDIO_IMAGE_FILENAME", u"audio-image-filename", u""},
        {"AUDIO_SECTION", u"audio-section", u""},
        {"AUDIO_SECTIONS", u"audio-sections", u""},
        {"AUDIO_STORY_BOOK", u"audio-story-book", u""},
        {"BACKGROUND_FILENAME", u"background-filename", u""},
        {"BASE_URL", u"base-url", u""},
        {"BOOK", u"book", u""},
        {"BOOKS", u"books", u""},
        {"BOOK_COLLECTION_NAME", u"book-collection-name", u""},
        {"BOOK_COLLECTION_ABBREV", u"book-collection-abbrev", u""},
        {"BOOK_COLLECTION_DESCRIPTION", u"book-collection-description", u""},
        {"BOOK_CONTEXT", u"book-context", u""},
        {"BOOK_DETAILS", u"book-details", u""},
        {"BOOK_DETAILS_FILENAME", u"book-details-filename", u"bd"},
        {"BOOK_TAB", u"book-tab", u""},
        {"BOOK_TABS", u"book-tabs", u""},
        {"BOOKSHELF", u"bookshelf", u""},
        {"CANON_NAME", u"canon-name", u""},
        {"CHAPTER_NUMBERS", u"chapter-numbers", u"cn"},
        {"CLIENT_ID", u"client-id", u""},
        {"CLIENT_SECRET", u"client-secret", u""},
        {"CONTEXT", u"context", u""},
        {"COUNT", u"count", u"ct"},
        {"COVER_FILENAME", u"cover-filename", u""},
        {"CONTENTS_FILENAME", u"contents-filename", u""},
        {"EPUB", u"epub", u""},
        {"FILE", u"file", u""},
        {"FONT_CHOICE", u"font-choice", u""},
        {"FONT_CHOICE_FAMILY", u"font-choice-family", u""},
        {"FOOTER", u"footer", u""},
        {"GROUP", u"group", u"g"},
        {"HEADING", u"heading", u""},
        {"IMAGE_FILENAME", u"image-filename", u""},
        {"IMAGE_MOTION", u"image-motion", u""},
        {"KEYBOARD_ID", u"keyboard-id", u""},
        {"LANGUAGE_CODE", u"language-code", u""},
        {"LAYOUT", u"layout", u""},
        {"LAYOUTS", u"layouts", u""},
        {"LAYOUT_COLLECTION", u"layout-collection", u""},
        {"LINE_HEIGHT", u"line-height", u""},
        {"MARKER", u"marker", u""},
        {"MODEL", u"model", u""},
        {"NAME", u"name", u"n"},
        {"NUMERAL_SYSTEM", u"numeral-system", u""},
        {"PAGE", u"page", u""},
        {"PLAN", u"plan", u""},
        {"PORTIONS", u"portions", u""},
        {"PROMPT", u"prompt", u""},
        {"PROVIDER", u"provider", u""},
        {"RADIO_STATION", u"radio-station", u""},
        {"RESOURCE_COLLECTION", u"resource-collection", u""},
        {"RESOURCE_COLLECTION_CONFIG", u"resource-collection-config", u""},
        {"ROLE", u"role", u""},
        {"SONG_INDEX_BY_NUMBER_FILENAME", u"song-index-by-number-filename", u""},
        {"SONG_INDEX_BY_TITLE_FILENAME", u"song-index-by-title-filename", u""},
        {"SOURCE", u"source", u""},
        {"STREAM_URL", u"stream-url", u""},
        {"STYLES_INFO", u"styles-info", u""},
        {"SUB_GROUP", u"sub-group", u"sg"},
        {"TAB_TYPE", u"tab-type", u""},
        {"TASK", u"task", u""},
        {"TASKS", u"tasks", u""},
        {"TEXT_DIRECTION", u"text-direction", u""},
        {"TEXT_FONT", u"text-font", u""},
        {"TEXT_SIZE", u"text-size", u""},
        {"TIMING_FILENAME", u"timing-filename", u"y"},
        {"TITLE", u"title", u""},
        {"VERSE_MAPPING", u"verse-mapping", u""},
        {"VERSE_NUMBER_STYLE", u"verse-number-style", u""},
    };
    // The constants are only declared here, because a class is still incomplete inside its own
    // body and cannot yet have constexpr members of its own type. The values follow after the
    // closing brace. A new tag therefore needs three edits that agree: a row in the table, a
    // declaration in this list and a numbered definition below. UNKNOWN has a spelling like the
    // other tags, so an element really named "unknown" matches it.
    static const RizezivorConfigTag UNKNOWN;
    // The one-letter names from here to U are full element names and not short forms. A new short
    // form must not reuse one of these letters, or a name in a file could mean two tags.
    static const RizezivorConfigTag A;
    static const RizezivorConfigTag B;
    static const RizezivorConfigTag I;
    static const RizezivorConfigTag U;
    // Has the short form "v", so matchesTag accepts "abbrev" and "v" for it. The verse tags at the
    // end of the list have no short form and do not answer to "v".
    static const RizezivorConfigTag ABBREV;
    static const RizezivorConfigTag API_KEY;
    static const RizezivorConfigTag APP_KEY;
    static const RizezivorConfigTag ASSISTANT;
    static const RizezivorConfigTag AUDIO;
    static const RizezivorConfigTag AUDIO_CHAPTERS;
    static const RizezivorConfigTag AUDIO_IMAGE_FILENAME;
    static const RizezivorConfigTag AUDIO_SECTION;
    static const RizezivorConfigTag AUDIO_SECTIONS;
    static const RizezivorConfigTag AUDIO_STORY_BOOK;
    static const RizezivorConfigTag BACKGROUND_FILENAME;
    static const RizezivorConfigTag BASE_URL;
    static const RizezivorConfigTag BOOK;
    // Singular and plural are separate tags, and since names are compared whole, "book" does not
    // match BOOKS. The same holds for AUDIO_SECTION, BOOK_TAB, LAYOUT and TASK with their plurals.
    static const RizezivorConfigTag BOOKS;
    static const RizezivorConfigTag BOOK_COLLECTION_NAME;
    static const RizezivorConfigTag BOOK_COLLECTION_ABBREV;
    static const RizezivorConfigTag BOOK_COLLECTION_DESCRIPTION;
    static const RizezivorConfigTag BOOK_CONTEXT;
    static const RizezivorConfigTag BOOK_DETAILS;
    // The short form "bd" belongs to this tag; BOOK_DETAILS has none and is matched by
    // "book-details" alone.
    static const RizezivorConfigTag BOOK_DETAILS_FILENAME;
    static const RizezivorConfigTag BOOK_TAB;
    static const RizezivorConfigTag BOOK_TABS;
    static const RizezivorConfigTag BOOKSHELF;
    static const RizezivorConfigTag CANON_NAME;
    // Written "cn" in short; the similar-looking CANON_NAME has no short form.
    static const RizezivorConfigTag CHAPTER_NUMBERS;
    static const RizezivorConfigTag CLIENT_ID;
    static const RizezivorConfigTag CLIENT_SECRET;
    static const RizezivorConfigTag CONTEXT;
    // Written "ct" in short.
    static const RizezivorConfigTag COUNT;
    static const RizezivorConfigTag COVER_FILENAME;
    static const RizezivorConfigTag CONTENTS_FILENAME;
    static const RizezivorConfigTag EPUB;
    static const RizezivorConfigTag FILE;
    // Its start handler sets the type and empties the family list, so it has to be met before the
    // FONT_CHOICE_FAMILY elements that fill that list.
    static const RizezivorConfigTag FONT_CHOICE;
    // Handled at the end of the element, because the family is the element's text and not an
    // attribute.
    static const RizezivorConfigTag FONT_CHOICE_FAMILY;
    static const RizezivorConfigTag FOOTER;
    // Written "g" in short, while SUB_GROUP is "sg". Both tags need their own test, as neither
    // spelling matches the other tag.
    static const RizezivorConfigTag GROUP;
    static const RizezivorConfigTag HEADING;
    static const RizezivorConfigTag IMAGE_FILENAME;
    static const RizezivorConfigTag IMAGE_MOTION;
    static const RizezivorConfigTag KEYBOARD_ID;
    static const RizezivorConfigTag LANGUAGE_CODE;
    static const RizezivorConfigTag LAYOUT;
    static const RizezivorConfigTag LAYOUTS;
    static const RizezivorConfigTag LAYOUT_COLLECTION;
    static const RizezivorConfigTag LINE_HEIGHT;
    static const RizezivorConfigTag MARKER;
    static const RizezivorConfigTag MODEL;
    // Written "n" in short. TITLE, the other name shared with the common vocabulary, has no short
    // form in this table.
    static const RizezivorConfigTag NAME;
    static const RizezivorConfigTag NUMERAL_SYSTEM;
    static const RizezivorConfigTag PAGE;
    static const RizezivorConfigTag PLAN;
    static const RizezivorConfigTag PORTIONS;
    static const RizezivorConfigTag PROMPT;
    static const RizezivorConfigTag PROVIDER;
    static const RizezivorConfigTag RADIO_STATION;
    static const RizezivorConfigTag RESOURCE_COLLECTION;
    static const RizezivorConfigTag RESOURCE_COLLECTION_CONFIG;
    static const RizezivorConfigTag ROLE;
    static const RizezivorConfigTag SONG_INDEX_BY_NUMBER_FILENAME;
    static const RizezivorConfigTag SONG_INDEX_BY_TITLE_FILENAME;
    static const RizezivorConfigTag SOURCE;
    static const RizezivorConfigTag STREAM_URL;
    // Its start handler chooses the settings object that the setting tags, such as TEXT_DIRECTION,
    // TEXT_SIZE and LINE_HEIGHT, then change. While no settings are current, those tags have no
    // effect.
    static const RizezivorConfigTag STYLES_INFO;
    static const RizezivorConfigTag SUB_GROUP;
    static const RizezivorConfigTag TAB_TYPE;
    static const RizezivorConfigTag TASK;
    static const RizezivorConfigTag TASKS;
    static const RizezivorConfigTag TEXT_DIRECTION;
    // Carries its setting in the "family" attribute, where the other setting tags use "value".
    static const RizezivorConfigTag TEXT_FONT;
    static const RizezivorConfigTag TEXT_SIZE;
    // Written "y" in short, a letter that does not occur in the full name's initials, so look it
    // up in the table instead of deriving it.
    static const RizezivorConfigTag TIMING_FILENAME;
    static const RizezivorConfigTag TITLE;
    static const RizezivorConfigTag VERSE_MAPPING;
    static const RizezivorConfigTag VERSE_NUMBER_STYLE;

    // The full element name is the enum's text, so no table lookup is needed here, unlike for the
    // short form.
    const common::String& getTag() const { return getText(); }
    // Looked up by ordinal, which is why a constant whose number differs from its row position
    // would report another tag's short form.
    const common::String& getShortTag() const;
    // False when the short form is blank; check it before comparing or writing the result of
    // getShortTag.
    bool hasShortTag() const;
    /// True when the name is the element name or, for a tag with a short form, the short form;
    /// exact comparison. Used to test a parent element name written in either form.
    bool matchesTag(const common::String& name) const;

    /// As common::ConfigTag::fromString, over this vocabulary.
    static RizezivorConfigTag fromString(const common::String& name);

    /// Extra spellings that the lookup map accepts besides names and short forms.
    static void addAliases(common::ConfigTagTable<RizezivorConfigTag>& table);
};

// These definitions come after the class because its type is complete only here. With inline, the
// header can be included in many source files without duplicate definitions; with constexpr, the
// values are fixed at compile time, so static initialisers elsewhere can use them in whatever
// order they run. The numbers rise by one without gaps, in row order. Inserting a row in the
// middle means raising every later number by one.
inline constexpr RizezivorConfigTag RizezivorConfigTag::UNKNOWN{0};
inline constexpr RizezivorConfigTag RizezivorConfigTag::A{1};
inline constexpr RizezivorConfigTag RizezivorConfigTag::B{2};
inline constexpr RizezivorConfigTag RizezivorConfigTag::I{3};
inline constexpr RizezivorConfigTag RizezivorConfigTag::U{4};
// First tag with a short form: number 5 leads to the sixth row, which holds "abbrev" and "v".
inline constexpr RizezivorConfigTag RizezivorConfigTag::ABBREV{5};
inline constexpr RizezivorConfigTag RizezivorConfigTag::API_KEY{6};
inline constexpr RizezivorConfigTag RizezivorConfigTag::APP_KEY{7};
inline constexpr RizezivorConfigTag RizezivorConfigTag::ASSISTANT{8};
inline constexpr RizezivorConfigTag RizezivorConfigTag::AUDIO{9};
inline constexpr RizezivorConfigTag RizezivorConfigTag::AUDIO_CHAPTERS{10};
inline constexpr RizezivorConfigTag RizezivorConfigTag::AUDIO_IMAGE_FILENAME{11};
inline constexpr RizezivorConfigTag RizezivorConfigTag::AUDIO_SECTION{12};
inline constexpr RizezivorConfigTag RizezivorConfigTag::AUDIO_SECTIONS{13};
inline constexpr RizezivorConfigTag RizezivorConfigTag::AUDIO_STORY_BOOK{14};
inline constexpr RizezivorConfigTag RizezivorConfigTag::BACKGROUND_FILENAME{15};
inline constexpr RizezivorConfigTag RizezivorConfigTag::BASE_URL{16};
inline constexpr RizezivorConfigTag RizezivorConfigTag::BOOK{17};
inline constexpr RizezivorConfigTag RizezivorConfigTag::BOOKS{18};
inline constexpr RizezivorConfigTag RizezivorConfigTag::BOOK_COLLECTION_NAME{19};
inline constexpr RizezivorConfigTag RizezivorConfigTag::BOOK_COLLECTION_ABBREV{20};
inline constexpr RizezivorConfigTag RizezivorConfigTag::BOOK_COLLECTION_DESCRIPTION{21};
inline constexpr RizezivorConfigTag RizezivorConfigTag::BOOK_CONTEXT{22};
inline constexpr RizezivorConfigTag RizezivorConfigTag::BOOK_DETAILS{23};
// Number 24 is what getShortTag passes to the table to get "bd". With 23 it would land on the row
// of BOOK_DETAILS, which has no short form, and hasShortTag would turn false.
inline constexpr RizezivorConfigTag RizezivorConfigTag::BOOK_DETAILS_FILENAME{24};
inline constexpr RizezivorConfigTag RizezivorConfigTag::BOOK_TAB{25};
inline constexpr RizezivorConfigTag RizezivorConfigTag::BOOK_TABS{26};
// Follows BOOK_TABS, as in the table. Keep to the row order when adding tags, not to a sorting
// rule.
inline constexpr RizezivorConfigTag RizezivorConfigTag::BOOKSHELF{27};
inline constexpr RizezivorConfigTag RizezivorConfigTag::CANON_NAME{28};
inline constexpr RizezivorConfigTag RizezivorConfigTag::CHAPTER_NUMBERS{29};
inline constexpr RizezivorConfigTag RizezivorConfigTag::CLIENT_ID{30};
inline constexpr RizezivorConfigTag RizezivorConfigTag::CLIENT_SECRET{31};
inline constexpr RizezivorConfigTag RizezivorConfigTag::CONTEXT{32};
inline constexpr RizezivorConfigTag RizezivorConfigTag::COUNT{33};
inline constexpr RizezivorConfigTag RizezivorConfigTag::COVER_FILENAME{34};
// The cover row comes before the contents row, so the numbers are 34 and 35 in that order; sorting
// just one of the lists by name would swap the two tags.
inline constexpr RizezivorConfigTag RizezivorConfigTag::CONTENTS_FILENAME{35};
inline constexpr RizezivorConfigTag RizezivorConfigTag::EPUB{36};
inline constexpr RizezivorConfigTag RizezivorConfigTag::FILE{37};
inline constexpr RizezivorConfigTag RizezivorConfigTag::FONT_CHOICE{38};
inline constexpr RizezivorConfigTag RizezivorConfigTag::FONT_CHOICE_FAMILY{39};
inline constexpr RizezivorConfigTag RizezivorConfigTag::FOOTER{40};
inline constexpr RizezivorConfigTag RizezivorConfigTag::GROUP{41};
inline constexpr RizezivorConfigTag RizezivorConfigTag::HEADING{42};
inline constexpr RizezivorConfigTag RizezivorConfigTag::IMAGE_FILENAME{43};
inline constexpr RizezivorConfigTag RizezivorConfigTag::IMAGE_MOTION{44};
inline constexpr RizezivorConfigTag RizezivorConfigTag::KEYBOARD_ID{45};
inline constexpr RizezivorConfigTag RizezivorConfigTag::LANGUAGE_CODE{46};
inline constexpr RizezivorConfigTag RizezivorConfigTag::LAYOUT{47};
inline constexpr RizezivorConfigTag RizezivorConfigTag::LAYOUTS{48};
inline constexpr RizezivorConfigTag RizezivorConfigTag::LAYOUT_COLLECTION{49};
inline constexpr RizezivorConfigTag RizezivorConfigTag::LINE_HEIGHT{50};
inline constexpr RizezivorConfigTag RizezivorConfigTag::MARKER{51};
inline constexpr RizezivorConfigTag RizezivorConfigTag::MODEL{52};
// As a worked case, NAME has number 53, whose row gives "name" and "n". matchesTag then returns
// true for both of these, and false for "names" or a null name.
inline constexpr RizezivorConfigTag RizezivorConfigTag::NAME{53};
inline constexpr RizezivorConfigTag RizezivorConfigTag::NUMERAL_SYSTEM{54};
inline constexpr RizezivorConfigTag RizezivorConfigTag::PAGE{55};
inline constexpr RizezivorConfigTag RizezivorConfigTag::PLAN{56};
inline constexpr RizezivorConfigTag RizezivorConfigTag::PORTIONS{57};
inline constexpr RizezivorConfigTag RizezivorConfigTag::PROMPT{58};
inline constexpr RizezivorConfigTag RizezivorConfigTag::PROVIDER{59};
inline constexpr RizezivorConfigTag RizezivorConfigTag::RADIO_STATION{60};
inline constexpr RizezivorConfigTag RizezivorConfigTag::RESOURCE_COLLECTION{61};
inline constexpr RizezivorConfigTag RizezivorConfigTag::RESOURCE_COLLECTION_CONFIG{62};
inline constexpr RizezivorConfigTag RizezivorConfigTag::ROLE{63};
inline constexpr RizezivorConfigTag RizezivorConfigTag::SONG_INDEX_BY_NUMBER_FILENAME{64};
inline constexpr RizezivorConfigTag RizezivorConfigTag::SONG_INDEX_BY_TITLE_FILENAME{65};
inline constexpr RizezivorConfigTag RizezivorConfigTag::SOURCE{66};
inline constexpr RizezivorConfigTag RizezivorConfigTag::STREAM_URL{67};
inline constexpr RizezivorConfigTag RizezivorConfigTag::STYLES_INFO{68};
inline constexpr RizezivorConfigTag RizezivorConfigTag::SUB_GROUP{69};
inline constexpr RizezivorConfigTag RizezivorConfigTag::TAB_TYPE{70};
inline constexpr RizezivorConfigTag RizezivorConfigTag::TASK{71};
inline constexpr RizezivorConfigTag RizezivorConfigTag::TASKS{72};
inline constexpr RizezivorConfigTag RizezivorConfigTag::TEXT_DIRECTION{73};
inline constexpr RizezivorConfigTag RizezivorConfigTag::TEXT_FONT{74};
inline constexpr RizezivorConfigTag RizezivorConfigTag::TEXT_SIZE{75};
inline constexpr RizezivorConfigTag RizezivorConfigTag::TIMING_FILENAME{76};
inline constexpr RizezivorConfigTag RizezivorConfigTag::TITLE{77};
inline constexpr RizezivorConfigTag RizezivorConfigTag::VERSE_MAPPING{78};
// The last number, 79, is one less than the 80 rows of the table. A tag appended after this one
// takes 80 and leaves the existing numbers alone.
inline constexpr RizezivorConfigTag RizezivorConfigTag::VERSE_NUMBER_STYLE{79};

} // namespace rizezivor
