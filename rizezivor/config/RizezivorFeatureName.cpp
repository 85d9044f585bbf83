/*
 * Gives each feature key its exact text and gathers the keys in one list. The constants are set up
 * once, during static initialisation, and never change afterwards, so other code can name a
 * constant instead of repeating its literal. values() copies them into a vector on its first call
 * and hands that same vector to each caller. Nothing ties the two halves together: a new key needs
 * a declaration in the class, a definition here and its own entry in the list. A key left out of
 * the list still compiles, but values() does not report it.
 */
#include "rizezivor/config/RizezivorFeatureName.h"

namespace rizezivor {

// The usual step from name to key is lower case with "_" written as "-", so ANNOTATION_HIGHLIGHTS
// becomes "annotation-highlights". No code here derives one from the other, and the literal alone
// decides what matches. Changing a single letter or its case makes a different key, and a
// definition file that keeps the old spelling no longer matches it.
const common::String RizezivorFeatureName::ANNOTATION_HIGHLIGHTS(u"annotation-highlights");
const common::String RizezivorFeatureName::ANNOTATION_NOTES(u"annotation-notes");
const common::String RizezivorFeatureName::ANNOTATION_BOOKMARKS(u"annotation-bookmarks");
// This key is also the beginning of "annotation-share-email" and "annotation-share-subject".
// Compare whole keys, because a test for the prefix would take the address and the subject for the
// sharing switch. The same holds for other families below, such as "start-at-reference" and
// "text-on-image".
const common::String RizezivorFeatureName::ANNOTATION_SHARE(u"annotation-share");
const common::String RizezivorFeatureName::ANNOTATION_SHARE_EMAIL(u"annotation-share-email");
const common::String RizezivorFeatureName::ANNOTATION_SHARE_SUBJECT(u"annotation-share-subject");
const common::String RizezivorFeatureName::ANNOTATION_MAX_SELECT(u"annotation-max-select");
const common::String RizezivorFeatureName::HISTORY(u"history");
// The key ends in "select" although the name says SELECTION. The related keys
// "settings-book-selection" and the preference "book-selection" use the full word, so adding or
// removing "settings-" does not lead from one to the other. Use the constants and do not build
// these keys from parts.
const common::String RizezivorFeatureName::BOOK_SELECTION(u"book-select");
const common::String RizezivorFeatureName::BOOK_GROUP_TITLES(u"book-group-titles");
const common::String RizezivorFeatureName::BOOK_SHOW_GLOSSARY(u"book-show-glossary");
const common::String RizezivorFeatureName::BOOK_SWIPE_BETWEEN_BOOKS(u"book-swipe-between-books");
const common::String RizezivorFeatureName::START_AT_REFERENCE(u"start-at-reference");
const common::String RizezivorFeatureName::START_AT_REFERENCE_ALWAYS(u"start-at-reference-always");
const common::String RizezivorFeatureName::AUDIO_ALLOW_TURN_ON_OFF(u"audio-allow-turn-on-off");
const common::String RizezivorFeatureName::AUDIO_TURN_ON_AT_STARTUP(u"audio-turn-on-at-startup");
const common::String RizezivorFeatureName::AUDIO_PHRASE_END_CHARS(u"audio-phrase-end-chars");
// Going on to the next chapter and going on to the next book are two independent keys, so one can
// be set without the other. Code that handles the end of a book has to look at the second key and
// not infer it from the first.
const common::String RizezivorFeatureName::AUDIO_GOTO_NEXT_CHAPTER(u"audio-goto-next-chapter");
const common::String RizezivorFeatureName::AUDIO_GOTO_NEXT_BOOK(u"audio-goto-next-book");
const common::String RizezivorFeatureName::AUDIO_PAUSE_ON_PHONE_CALL(u"audio-pause-on-phone-call");
const common::String RizezivorFeatureName::AUDIO_SEEKBAR_STYLE(u"audio-seekbar-style");
const common::String RizezivorFeatureName::AUDIO_HIGHLIGHT_PHRASE(u"audio-highlight-phrase");
const common::String RizezivorFeatureName::AUDIO_PLAY_BUTTON_SIZE(u"audio-play-button-size");
const common::String RizezivorFeatureName::AUDIO_PLAY_BUTTON_STYLE(u"audio-play-button-style");
const common::String RizezivorFeatureName::AUDIO_REPEAT_MODE_BUTTON(u"audio-repeat-mode-button");
const common::String RizezivorFeatureName::AUDIO_REPEAT_MODE_HINT(u"audio-repeat-mode-hint");
const common::String RizezivorFeatureName::AUDIO_SLEEP_TIMER_BUTTON(u"audio-sleep-timer-button");
const common::String RizezivorFeatureName::AUDIO_REPEAT_SELECTION_BUTTON(u"audio-repeat-selection-button");
// Only the key is fixed here; neither the unit nor a default travels with it. Code that reads the
// value must itself treat it as milliseconds, so that 2000 means a wait of two seconds.
const common::String RizezivorFeatureName::AUDIO_REPEAT_SELECTION_WAIT_TIME(u"audio-repeat-selection-wait-time");
const common::String RizezivorFeatureName::TEXT_SELECT_PLAY_AUDIO(u"text-select-play-audio");
const common::String RizezivorFeatureName::TEXT_SELECT_TOOLBAR_STYLE(u"text-select-toolbar-style");
const common::String RizezivorFeatureName::TEXT_SELECT_TOOLBAR_ORDER(u"text-select-toolbar-order");
const common::String RizezivorFeatureName::SHOW_CHAPTER_NUMBERS(u"show-chapter-numbers");
const common::String RizezivorFeatureName::SHOW_REFERENCE_UNDER_AUDIO_IMAGE(u"show-reference-under-audio-image");
const common::String RizezivorFeatureName::SHOW_VERSE_NUMBERS(u"show-verse-numbers");
// RizezivorPrefs::PREF_VERSE_LAYOUT has the same text, "verse-layout". The string alone therefore
// does not tell a feature of the app from a preference, and the two must not be put into one map,
// where one would overwrite the other.
const common::String RizezivorFeatureName::VERSE_LAYOUT(u"verse-layout");
// The name says POSITION but the key says "format". Searching a definition file for
// "chapter-number-position" does not find this feature.
const common::String RizezivorFeatureName::CHAPTER_NUMBER_POSITION(u"chapter-number-format");
const common::String RizezivorFeatureName::SHOW_RED_LETTERS(u"show-red-letters");
const common::String RizezivorFeatureName::SHOW_GLOSSARY_WORDS(u"show-glossary-words");
const common::String RizezivorFeatureName::SHOW_FOOTNOTES(u"show-footnotes");
// Here the key has "cross-refs" as two words, while the caller keys further down begin with
// "crossref" as one word. Both spellings are part of the vocabulary, so making them uniform would
// break the match with existing definitions.
const common::String RizezivorFeatureName::SHOW_CROSS_REFS(u"show-cross-refs");
const common::String RizezivorFeatureName::SHOW_SCRIPTURE_REFS(u"show-scripture-refs");
// The key contains "number", which the constant's name leaves out: SHOW_CHAPTER_ON_APP_BAR is
// "show-chapter-number-on-app-bar".
const common::String RizezivorFeatureName::SHOW_CHAPTER_ON_APP_BAR(u"show-chapter-number-on-app-bar");
const common::String RizezivorFeatureName::SHOW_CHAPTER_SELECTOR(u"show-chapter-selector");
const common::String RizezivorFeatureName::SHOW_CHAPTER_SELECTOR_AFTER_BOOK(u"show-chapter-selector-after-book");
const common::String RizezivorFeatureName::SHOW_CHAPTER_NEXT_PREVIOUS_BUTTONS(u"show-chapter-next-previous-buttons");
const common::String RizezivorFeatureName::SHOW_VERSE_SELECTOR(u"show-verse-selector");
const common::String RizezivorFeatureName::SHOW_IN_BOOK_SELECTOR(u"show-in-book-selector");
const common::String RizezivorFeatureName::RIZEZIVOR_REFS_DISPLAY(u"rizezivor-refs-display");
const common::String RizezivorFeatureName::RIZEZIVOR_REFS_DISPLAY_FROM_POPUP(u"rizezivor-refs-display-from-popup");
// The key is shortened to "intro", unlike "ref-parse-introductions" below, which has the full word
// in the plural.
const common::String RizezivorFeatureName::SHOW_BORDER_INTRODUCTION(u"show-border-intro");
// "wj" in the key stands for the WORDS_OF_JESUS part of the name. WORDS_OF_JESUS_MARKED, much
// further down, is shortened in the same way to "wj-marked". They are two separate keys, so
// setting one says nothing about the other.
const common::String RizezivorFeatureName::WORDS_OF_JESUS_ENABLED(u"wj-enabled");
const common::String RizezivorFeatureName::DISPLAY_IMAGES_IN_BIBLE_TEXT(u"display-images-in-bible-text");
const common::String RizezivorFeatureName::DISPLAY_VIDEOS_IN_BIBLE_TEXT(u"display-videos-in-bible-text");
const common::String RizezivorFeatureName::HIDE_EMPTY_VERSES(u"hide-empty-verses");
const common::String RizezivorFeatureName::HIDE_EMPTY_CHAPTERS(u"hide-empty-chapters");
// The 1 belongs to the key and is not an index: it means verse number 1, and there is no matching
// key for other verse numbers.
const common::String RizezivorFeatureName::HIDE_VERSE_NUMBER_1(u"hide-verse-number-1");
// From here on each caller option comes as a pair, one key for footnotes and one for cross
// references. An option added for one kind of note usually needs its twin, since neither key
// stands in for the other.
const common::String RizezivorFeatureName::FOOTNOTE_CALLER_TYPE(u"footnote-caller-type");
const common::String RizezivorFeatureName::CROSSREF_CALLER_TYPE(u"crossref-caller-type");
const common::String RizezivorFeatureName::FOOTNOTE_CALLER_SYMBOL(u"footnote-caller-symbol");
const common::String RizezivorFeatureName::CROSSREF_CALLER_SYMBOL(u"crossref-caller-symbol");
const common::String RizezivorFeatureName::FOOTNOTE_CALLER_NO_CALLER_TO_AUTO(u"footnote-caller-no-caller-to-auto");
const common::String RizezivorFeatureName::CROSSREF_CALLER_NO_CALLER_TO_AUTO(u"crossref-caller-no-caller-to-auto");
// This key is the longer of the two path keys and yet comes first. Code that looks for
// "export-html-audio-path" by prefix while walking the list would stop here, at the type, before
// it reached the path itself.
const common::String RizezivorFeatureName::EXPORT_HTML_AUDIO_PATH_TYPE(u"export-html-audio-path-type");
const common::String RizezivorFeatureName::EXPORT_HTML_AUDIO_PATH(u"export-html-audio-path");
const common::String RizezivorFeatureName::EXPORT_HTML_PWA(u"export-html-pwa");
const common::String RizezivorFeatureName::EXPORT_HTML_PWA_NAME(u"export-html-pwa-name");
const common::String RizezivorFeatureName::EXPORT_HTML_PWA_SHORT_NAME(u"export-html-pwa-short-name");
// The plain key, "-default" and "-time" form a pattern that the daily reminder repeats below. The
// plain key and the "-time" key also exist with identical text in RizezivorPrefs, whereas
// "-default" exists only as a feature. Keep track of which set a string such as
// "verse-of-the-day-time" was taken from.
const common::String RizezivorFeatureName::VERSE_OF_THE_DAY(u"verse-of-the-day");
const common::String RizezivorFeatureName::VERSE_OF_THE_DAY_DEFAULT(u"verse-of-the-day-default");
const common::String RizezivorFeatureName::VERSE_OF_THE_DAY_TIME(u"verse-of-the-day-time");
const common::String RizezivorFeatureName::VERSE_OF_THE_DAY_EASTER_DATE(u"verse-of-the-day-easter-date");
const common::String RizezivorFeatureName::VERSE_OF_THE_DAY_CHRISTMAS_DATE(u"verse-of-the-day-christmas-date");
const common::String RizezivorFeatureName::VERSE_OF_THE_DAY_BOOK_COLLECTION(u"verse-of-the-day-book-collection");
const common::String RizezivorFeatureName::VERSE_OF_THE_DAY_STYLE(u"verse-of-the-day-style");
const common::String RizezivorFeatureName::DAILY_REMINDER(u"daily-reminder");
const common::String RizezivorFeatureName::DAILY_REMINDER_DEFAULT(u"daily-reminder-default");
const common::String RizezivorFeatureName::DAILY_REMINDER_TIME(u"daily-reminder-time");
const common::String RizezivorFeatureName::TEXT_ON_IMAGE(u"text-on-image");
const common::String RizezivorFeatureName::TEXT_ON_IMAGE_VIDEO(u"text-on-image-video");
const common::String RizezivorFeatureName::TEXT_ON_IMAGE_WATERMARK_WIDTH(u"text-on-image-watermark-width");
const common::String RizezivorFeatureName::TEXT_ON_IMAGE_WATERMARK_MARGIN(u"text-on-image-watermark-margin");
const common::String RizezivorFeatureName::TEXT_ON_IMAGE_WATERMARK_POSITION(u"text-on-image-watermark-position");
// The three LAYOUT_CONFIG_CHANGE_USING_ constants drop "using" from their keys, so this one is
// "layout-config-change-nav-drawer-menu" and not "layout-config-change-using-nav-drawer-menu".
const common::String RizezivorFeatureName::LAYOUT_CONFIG_CHANGE_USING_NAV_DRAWER_MENU(u"layout-config-change-nav-drawer-menu");
const common::String RizezivorFeatureName::LAYOUT_CONFIG_CHANGE_USING_TOOLBAR_BUTTON(u"layout-config-change-toolbar-button");
const common::String RizezivorFeatureName::LAYOUT_CONFIG_CHANGE_USING_VIEWER_BUTTON(u"layout-config-change-viewer-button");
const common::String RizezivorFeatureName::LAYOUT_CONFIG_FIRST_LAUNCH(u"layout-config-first-launch");
const common::String RizezivorFeatureName::COMPARE_VERSIONS(u"compare-versions");
// The "settings-" keys say whether the user is offered a setting, which is separate from the
// feature and from the user's choice. Red letters show all three: "show-red-letters" is the
// feature, "settings-red-letters" offers the setting, and "red-letters" in RizezivorPrefs is the
// preference key. Changing one of them does not change the other two.
const common::String RizezivorFeatureName::SETTINGS_BOOK_SELECTION(u"settings-book-selection");
const common::String RizezivorFeatureName::SETTINGS_RED_LETTERS(u"settings-red-letters");
const common::String RizezivorFeatureName::SETTINGS_VERSE_NUMBERS(u"settings-verse-numbers");
const common::String RizezivorFeatureName::SETTINGS_VERSE_LAYOUT(u"settings-verse-layout");
const common::String RizezivorFeatureName::SETTINGS_VERSE_SELECTION(u"settings-verse-selection");
const common::String RizezivorFeatureName::SETTINGS_AUDIO_HIGHLIGHT_PHRASE(u"settings-audio-highlight-phrase");
const common::String RizezivorFeatureName::SETTINGS_AUDIO_SPEED(u"settings-audio-speed");
const common::String RizezivorFeatureName::SETTINGS_AUDIO_AUTOMATIC_DOWNLOAD(u"settings-audio-automatic-download");
// The key ends in "links" although the name says WORDS. Its relatives are "show-glossary-words"
// and the preference "glossary-words", so taking "settings-" off this key gives "glossary-links",
// which is not a key in either class.
const common::String RizezivorFeatureName::SETTINGS_GLOSSARY_WORDS(u"settings-glossary-links");
const common::String RizezivorFeatureName::SETTINGS_DISPLAY_IMAGES_IN_BIBLE_TEXT(u"settings-display-images-in-bible-text");
const common::String RizezivorFeatureName::SETTINGS_DISPLAY_VIDEOS_IN_BIBLE_TEXT(u"settings-display-videos-in-bible-text");
const common::String RizezivorFeatureName::SETTINGS_DAILY_REMINDER(u"settings-daily-reminder");
const common::String RizezivorFeatureName::SETTINGS_DAILY_REMINDER_TIME(u"settings-daily-reminder-time");
const common::String RizezivorFeatureName::SETTINGS_VERSE_OF_THE_DAY(u"settings-verse-of-the-day");
const common::String RizezivorFeatureName::SETTINGS_VERSE_OF_THE_DAY_TIME(u"settings-verse-of-the-day-time");
const common::String RizezivorFeatureName::SETTINGS_VERSE_OF_THE_DAY_BOOK_COLLECTION(u"settings-verse-of-the-day-book-collection");
const common::String RizezivorFeatureName::STORY_IMAGE_MAX_HEIGHT(u"story-image-max-height");
const common::String RizezivorFeatureName::WORDS_OF_JESUS_MARKED(u"wj-marked");
// Verses and chapters have range and list separators of their own, so a change to one level leaves
// the other as it was. With ":", "-" and "," as the first three values, for instance, a reference
// could be written 3:16-18,20.
const common::String RizezivorFeatureName::REF_CHAPTER_VERSE_SEPARATOR(u"ref-chapter-verse-separator");
const common::String RizezivorFeatureName::REF_VERSE_RANGE_SEPARATOR(u"ref-verse-range-separator");
const common::String RizezivorFeatureName::REF_VERSE_LIST_SEPARATOR(u"ref-verse-list-separator");
const common::String RizezivorFeatureName::REF_CHAPTER_RANGE_SEPARATOR(u"ref-chapter-range-separator");
const common::String RizezivorFeatureName::REF_CHAPTER_LIST_SEPARATOR(u"ref-chapter-list-separator");
const common::String RizezivorFeatureName::REF_EXTRA_MATERIAL(u"ref-extra-material");
const common::String RizezivorFeatureName::REF_PARSE_INTRODUCTIONS(u"ref-parse-introductions");
const common::String RizezivorFeatureName::REF_PARSE_GLOSSARY(u"ref-parse-glossary");
// The "bc-" prefix keeps collection keys apart from app keys with similar names.
// "bc-allow-text-on-image" and "text-on-image" are different entries, and so are
// "bc-allow-verse-of-the-day" and "verse-of-the-day"; dropping the prefix would ask about the app
// and not the collection.
const common::String RizezivorFeatureName::BC_ALLOW_COPY_TEXT(u"bc-allow-copy-text");
const common::String RizezivorFeatureName::BC_ALLOW_LONG_PRESS_SELECT(u"bc-allow-long-press-select");
const common::String RizezivorFeatureName::BC_ALLOW_SHARE_TEXT(u"bc-allow-share-text");
const common::String RizezivorFeatureName::BC_ALLOW_SHARE_AUDIO(u"bc-allow-share-audio");
const common::String RizezivorFeatureName::BC_ALLOW_SHARE_VIDEO(u"bc-allow-share-video");
const common::String RizezivorFeatureName::BC_ALLOW_TEXT_ON_IMAGE(u"bc-allow-text-on-image");
const common::String RizezivorFeatureName::BC_ALLOW_TEXT_ON_IMAGE_EDIT_TEXT(u"bc-allow-text-on-image-edit-text");
const common::String RizezivorFeatureName::BC_ALLOW_VERSE_OF_THE_DAY(u"bc-allow-verse-of-the-day");
const common::String RizezivorFeatureName::BC_LAYOUT_ALLOW_SINGLE_PANE(u"bc-layout-allow-single-pane");
const common::String RizezivorFeatureName::BC_LAYOUT_ALLOW_TWO_PANE(u"bc-layout-allow-two-pane");
const common::String RizezivorFeatureName::BC_LAYOUT_ALLOW_VERSE_BY_VERSE(u"bc-layout-allow-verse-by-verse");
const common::String RizezivorFeatureName::BC_LAYOUT_SELECTOR_SINGLE_PANE(u"bc-layout-selector-single-pane");
// Pane numbers in the keys start at 1, and the single-pane selector has no number. Code that works
// from a zero-based pane index must add one: index 0 is "bc-layout-selector-two-pane-1" and index
// 1 is "bc-layout-selector-two-pane-2".
const common::String RizezivorFeatureName::BC_LAYOUT_SELECTOR_TWO_PANE_1(u"bc-layout-selector-two-pane-1");
const common::String RizezivorFeatureName::BC_LAYOUT_SELECTOR_TWO_PANE_2(u"bc-layout-selector-two-pane-2");
const common::String RizezivorFeatureName::BC_LAYOUT_SELECTOR_VERSE_BY_VERSE_1(u"bc-layout-selector-verse-by-verse-1");
const common::String RizezivorFeatureName::BC_LAYOUT_SELECTOR_VERSE_BY_VERSE_2(u"bc-layout-selector-verse-by-verse-2");
const common::String RizezivorFeatureName::BC_LAYOUT_RESTRICTED(u"bc-layout-restricted");
const common::String RizezivorFeatureName::STUDY_BIBLE_EXPLANATORY_TEXT_BOX(u"study-bible-explanatory-text-box");
const common::String RizezivorFeatureName::STUDY_BIBLE_EXPLANATORY_TEXT_COLLAPSIBLE(u"study-bible-explanatory-text-collapsible");
const common::String RizezivorFeatureName::STUDY_BIBLE_SIDEBARS_COLLAPSIBLE(u"study-bible-sidebars-collapsible");
const common::String RizezivorFeatureName::STUDY_BIBLE_FOOTNOTE_KEYWORD_LINKS(u"study-bible-footnote-keyword-links");
const common::String RizezivorFeatureName::EPUB_TOC_BOOK_NAMES(u"epub-toc-book-names");
const common::String RizezivorFeatureName::EPUB_TOC_CHAPTER_NUMBERS(u"epub-toc-chapter-numbers");
const common::String RizezivorFeatureName::EPUB_TOC_SECTION_HEADINGS(u"epub-toc-section-headings");
// "heading" is singular here and plural in the key before it, so this key is not
// "epub-toc-section-headings" with an ending added.
const common::String RizezivorFeatureName::EPUB_TOC_SECTION_HEADING_REFERENCES(u"epub-toc-section-heading-references");
const common::String RizezivorFeatureName::EPUB_CHAPTER_INDEX(u"epub-chapter-index");

// Call this only once the constants above have been initialised, not from the initialiser of a
// static object in another source file. C++ does not fix the order between source files, and the
// list keeps whatever it copied on the first call.
const std::vector<common::String>& RizezivorFeatureName::values() {
    // Being a local static, the vector is built when control first gets here, and since C++11
    // simultaneous first calls wait for that one construction. The entries are copies in the same
    // order as the definitions above: the seven annotation keys take indexes 0 to 6, HISTORY is 7
    // and BOOK_SELECTION is 8. Inserting a key in the middle shifts the later indexes. Nothing
    // checks for duplicates, so a constant listed twice would appear twice.
    static const std::vector<common::String> all{
        ANNOTATION_HIGHLIGHTS,
        ANNOTATION_NOTES,
        ANNOTATION_BOOKMARKS,
        ANNOTATION_SHARE,
        ANNOTATION_SHARE_EMAIL,
        ANNOTATION_SHARE_SUBJECT,
        ANNOTATION_MAX_SELECT,
        HISTORY,
        BOOK_SELECTION,
        BOOK_GROUP_TITLES,
        BOOK_SHOW_GLOSSARY,
        BOOK_SWIPE_BETWEEN_BOOKS,
        START_AT_REFERENCE,
        START_AT_REFERENCE_ALWAYS,
        AUDIO_ALLOW_TURN_ON_OFF,
        AUDIO_TURN_ON_AT_STARTUP,
        AUDIO_PHRASE_END_CHARS,
        AUDIO_GOTO_NEXT_CHAPTER,
        AUDIO_GOTO_NEXT_BOOK,
        AUDIO_PAUSE_ON_PHONE_CALL,
        AUDIO_SEEKBAR_STYLE,
        AUDIO_HIGHLIGHT_PHRASE,
        AUDIO_PLAY_BUTTON_SIZE,
        AUDIO_PLAY_BUTTON_STYLE,
        AUDIO_REPEAT_MODE_BUTTON,
        AUDIO_REPEAT_MODE_HINT,
        AUDIO_SLEEP_TIMER_BUTTON,
        AUDIO_REPEAT_SELECTION_BUTTON,
        AUDIO_REPEAT_SELECTION_WAIT_TIME,
        TEXT_SELECT_PLAY_AUDIO,
        TEXT_SELECT_TOOLBAR_STYLE,
        TEXT_SELECT_TOOLBAR_ORDER,
        SHOW_CHAPTER_NUMBERS,
        SHOW_REFERENCE_UNDER_AUDIO_IMAGE,
        SHOW_VERSE_NUMBERS,
        VERSE_LAYOUT,
        CHAPTER_NUMBER_POSITION,
        SHOW_RED_LETTERS,
        SHOW_GLOSSARY_WORDS,
        SHOW_FOOTNOTES,
        SHOW_CROSS_REFS,
        SHOW_SCRIPTURE_REFS,
        SHOW_CHAPTER_ON_APP_BAR,
        SHOW_CHAPTER_SELECTOR,
        SHOW_CHAPTER_SELECTOR_AFTER_BOOK,
        SHOW_CHAPTER_NEXT_PREVIOUS_BUTTONS,
        SHOW_VERSE_SELECTOR,
        SHOW_IN_BOOK_SELECTOR,
        RIZEZIVOR_REFS_DISPLAY,
        RIZEZIVOR_REFS_DISPLAY_FROM_POPUP,
        SHOW_BORDER_INTRODUCTION,
        WORDS_OF_JESUS_ENABLED,
        DISPLAY_IMAGES_IN_BIBLE_TEXT,
        DISPLAY_VIDEOS_IN_BIBLE_TEXT,
        HIDE_EMPTY_VERSES,
        HIDE_EMPTY_CHAPTERS,
        HIDE_VERSE_NUMBER_1,
        FOOTNOTE_CALLER_TYPE,
        CROSSREF_CALLER_TYPE,
        FOOTNOTE_CALLER_SYMBOL,
        CROSSREF_CALLER_SYMBOL,
        FOOTNOTE_CALLER_NO_CALLER_TO_AUTO,
        CROSSREF_CALLER_NO_CALLER_TO_AUTO,
        EXPORT_HTML_AUDIO_PATH_TYPE,
        EXPORT_HTML_AUDIO_PATH,
        EXPORT_HTML_PWA,
        EXPORT_HTML_PWA_NAME,
        EXPORT_HTML_PWA_SHORT_NAME,
        VERSE_OF_THE_DAY,
        VERSE_OF_THE_DAY_DEFAULT,
        VERSE_OF_THE_DAY_TIME,
        VERSE_OF_THE_DAY_EASTER_DATE,
        VERSE_OF_THE_DAY_CHRISTMAS_DATE,
        VERSE_OF_THE_DAY_BOOK_COLLECTION,
        VERSE_OF_THE_DAY_STYLE,
        DAILY_REMINDER,
        DAILY_REMINDER_DEFAULT,
        DAILY_REMINDER_TIME,
        TEXT_ON_IMAGE,
        TEXT_ON_IMAGE_VIDEO,
        TEXT_ON_IMAGE_WATERMARK_WIDTH,
        TEXT_ON_IMAGE_WATERMARK_MARGIN,
        TEXT_ON_IMAGE_WATERMARK_POSITION,
        LAYOUT_CONFIG_CHANGE_USING_NAV_DRAWER_MENU,
        LAYOUT_CONFIG_CHANGE_USING_TOOLBAR_BUTTON,
        LAYOUT_CONFIG_CHANGE_USING_VIEWER_BUTTON,
        LAYOUT_CONFIG_FIRST_LAUNCH,
        COMPARE_VERSIONS,
        SETTINGS_BOOK_SELECTION,
        SETTINGS_RED_LETTERS,
        SETTINGS_VERSE_NUMBERS,
        SETTINGS_VERSE_LAYOUT,
        SETTINGS_VERSE_SELECTION,
        SETTINGS_AUDIO_HIGHLIGHT_PHRASE,
        SETTINGS_AUDIO_SPEED,
        SETTINGS_AUDIO_AUTOMATIC_DOWNLOAD,
        SETTINGS_GLOSSARY_WORDS,
        SETTINGS_DISPLAY_IMAGES_IN_BIBLE_TEXT,
        SETTINGS_DISPLAY_VIDEOS_IN_BIBLE_TEXT,
        SETTINGS_DAILY_REMINDER,
        SETTINGS_DAILY_REMINDER_TIME,
        SETTINGS_VERSE_OF_THE_DAY,
        SETTINGS_VERSE_OF_THE_DAY_TIME,
        SETTINGS_VERSE_OF_THE_DAY_BOOK_COLLECTION,
        STORY_IMAGE_MAX_HEIGHT,
        WORDS_OF_JESUS_MARKED,
        REF_CHAPTER_VERSE_SEPARATOR,
        REF_VERSE_RANGE_SEPARATOR,
        REF_VERSE_LIST_SEPARATOR,
        REF_CHAPTER_RANGE_SEPARATOR,
        REF_CHAPTER_LIST_SEPARATOR,
        REF_EXTRA_MATERIAL,
        REF_PARSE_INTRODUCTIONS,
        REF_PARSE_GLOSSARY,
        BC_ALLOW_COPY_TEXT,
        BC_ALLOW_LONG_PRESS_SELECT,
        BC_ALLOW_SHARE_TEXT,
        BC_ALLOW_SHARE_AUDIO,
        BC_ALLOW_SHARE_VIDEO,
        BC_ALLOW_TEXT_ON_IMAGE,
        BC_ALLOW_TEXT_ON_IMAGE_EDIT_TEXT,
        BC_ALLOW_VERSE_OF_THE_DAY,
        BC_LAYOUT_ALLOW_SINGLE_PANE,
        BC_LAYOUT_ALLOW_TWO_PANE,
        BC_LAYOUT_ALLOW_VERSE_BY_VERSE,
        BC_LAYOUT_SELECTOR_SINGLE_PANE,
        BC_LAYOUT_SELECTOR_TWO_PANE_1,
        BC_LAYOUT_SELECTOR_TWO_PANE_2,
        BC_LAYOUT_SELECTOR_VERSE_BY_VERSE_1,
        BC_LAYOUT_SELECTOR_VERSE_BY_VERSE_2,
        BC_LAYOUT_RESTRICTED,
        STUDY_BIBLE_EXPLANATORY_TEXT_BOX,
        STUDY_BIBLE_EXPLANATORY_TEXT_COLLAPSIBLE,
        STUDY_BIBLE_SIDEBARS_COLLAPSIBLE,
        STUDY_BIBLE_FOOTNOTE_KEYWORD_LINKS,
        EPUB_TOC_BOOK_NAMES,
        EPUB_TOC_CHAPTER_NUMBERS,
        EPUB_TOC_SECTION_HEADINGS,
        EPUB_TOC_SECTION_HEADING_REFERENCES,
        EPUB_CHAPTER_INDEX,
    };
    // The reference stays valid until static objects are destroyed at program exit, so callers may
    // keep it or iterate over it without copying. It is const because all callers share the one
    // vector.
    return all;
}

} // namespace rizezivor
