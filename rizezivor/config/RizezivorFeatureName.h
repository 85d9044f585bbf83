#pragma once

#include "common/text/String.h"

#include <vector>

namespace rizezivor {

/// The feature keys that only a scripture or reading app knows, as the app definition file and
/// the default tables write them. Together with common::CommonFeatureName (no key is in both) they
/// form the app's feature vocabulary. Keys are compared exactly. The constant name is the key in
/// capitals with "-" as "_", except for a few older names (BOOK_SELECTION is "book-select").
class RizezivorFeatureName {
public:
    RizezivorFeatureName() = delete;

    /// Annotations: whether highlights, notes and bookmarks can be made and shared; the e-mail address and
    /// subject offered when they are sent; the greatest number of verses selected at once.
    static const common::String ANNOTATION_HIGHLIGHTS;
    static const common::String ANNOTATION_NOTES;
    static const common::String ANNOTATION_BOOKMARKS;
    static const common::String ANNOTATION_SHARE;
    static const common::String ANNOTATION_SHARE_EMAIL;
    static const common::String ANNOTATION_SHARE_SUBJECT;
    static const common::String ANNOTATION_MAX_SELECT;

    /// Whether the reading history is offered in the slide menu.
    static const common::String HISTORY;

    /// Book selection: "list", "grid" or "none" (blank counts as "list"); group titles; glossary
    /// book listed; swiping past a book's ends moves into the next or previous book.
    static const common::String BOOK_SELECTION;
    static const common::String BOOK_GROUP_TITLES;
    static const common::String BOOK_SHOW_GLOSSARY;
    static const common::String BOOK_SWIPE_BETWEEN_BOOKS;

    /// Start position: a book id, one separating character and a chapter number; whether to start
    /// there even when a last book is remembered.
    static const common::String START_AT_REFERENCE;
    static const common::String START_AT_REFERENCE_ALWAYS;

    /// Audio: on/off button, on at start-up, phrase-ending characters, continuing into the next chapter
    /// or book, seek-bar style, phrase highlighting, play button size and style, repeat mode, sleep
    /// timer, repeat-selection button and its wait in milliseconds.
    static const common::String AUDIO_ALLOW_TURN_ON_OFF;
    static const common::String AUDIO_TURN_ON_AT_STARTUP;
    static const common::String AUDIO_PHRASE_END_CHARS;
    static const common::String AUDIO_GOTO_NEXT_CHAPTER;
    static const common::String AUDIO_GOTO_NEXT_BOOK;
    static const common::String AUDIO_PAUSE_ON_PHONE_CALL;
    static const common::String AUDIO_SEEKBAR_STYLE;
    static const common::String AUDIO_HIGHLIGHT_PHRASE;
    static const common::String AUDIO_PLAY_BUTTON_SIZE;
    static const common::String AUDIO_PLAY_BUTTON_STYLE;
    static const common::String AUDIO_REPEAT_MODE_BUTTON;
    static const common::String AUDIO_REPEAT_MODE_HINT;
    static const common::String AUDIO_SLEEP_TIMER_BUTTON;
    static const common::String AUDIO_REPEAT_SELECTION_BUTTON;
    static const common::String AUDIO_REPEAT_SELECTION_WAIT_TIME;

    /// Selected-text toolbar: play button, toolbar style and the comma list of its button order.
    static const common::String TEXT_SELECT_PLAY_AUDIO;
    static const common::String TEXT_SELECT_TOOLBAR_STYLE;
    static const common::String TEXT_SELECT_TOOLBAR_ORDER;

    /// Text display.
    static const common::String SHOW_CHAPTER_NUMBERS;
    static const common::String SHOW_REFERENCE_UNDER_AUDIO_IMAGE;
    static const common::String SHOW_VERSE_NUMBERS;
    static const common::String VERSE_LAYOUT;
    static const common::String CHAPTER_NUMBER_POSITION;
    static const common::String SHOW_RED_LETTERS;
    static const common::String SHOW_GLOSSARY_WORDS;
    static const common::String SHOW_FOOTNOTES;
    static const common::String SHOW_CROSS_REFS;
    static const common::String SHOW_SCRIPTURE_REFS;
    static const common::String SHOW_CHAPTER_ON_APP_BAR;
    static const common::String SHOW_CHAPTER_SELECTOR;
    static const common::String SHOW_CHAPTER_SELECTOR_AFTER_BOOK;
    static const common::String SHOW_CHAPTER_NEXT_PREVIOUS_BUTTONS;
    static const common::String SHOW_VERSE_SELECTOR;
    static const common::String SHOW_IN_BOOK_SELECTOR;
    static const common::String RIZEZIVOR_REFS_DISPLAY;
    static const common::String RIZEZIVOR_REFS_DISPLAY_FROM_POPUP;
    static const common::String SHOW_BORDER_INTRODUCTION;
    static const common::String WORDS_OF_JESUS_ENABLED;
    static const common::String DISPLAY_IMAGES_IN_BIBLE_TEXT;
    static const common::String DISPLAY_VIDEOS_IN_BIBLE_TEXT;
    static const common::String HIDE_EMPTY_VERSES;
    static const common::String HIDE_EMPTY_CHAPTERS;
    static const common::String HIDE_VERSE_NUMBER_1;

    /// Note callers: caller type, custom symbol, and whether a note without caller gets the automatic one.
    static const common::String FOOTNOTE_CALLER_TYPE;
    static const common::String CROSSREF_CALLER_TYPE;
    static const common::String FOOTNOTE_CALLER_SYMBOL;
    static const common::String CROSSREF_CALLER_SYMBOL;
    static const common::String FOOTNOTE_CALLER_NO_CALLER_TO_AUTO;
    static const common::String CROSSREF_CALLER_NO_CALLER_TO_AUTO;

    /// HTML export.
    static const common::String EXPORT_HTML_AUDIO_PATH_TYPE;
    static const common::String EXPORT_HTML_AUDIO_PATH;
    static const common::String EXPORT_HTML_PWA;
    static const common::String EXPORT_HTML_PWA_NAME;
    static const common::String EXPORT_HTML_PWA_SHORT_NAME;

    /// Verse of the day.
    static const common::String VERSE_OF_THE_DAY;
    static const common::String VERSE_OF_THE_DAY_DEFAULT;
    static const common::String VERSE_OF_THE_DAY_TIME;
    static const common::String VERSE_OF_THE_DAY_EASTER_DATE;
    static const common::String VERSE_OF_THE_DAY_CHRISTMAS_DATE;
    static const common::String VERSE_OF_THE_DAY_BOOK_COLLECTION;
    static const common::String VERSE_OF_THE_DAY_STYLE;

    /// Daily reminder.
    static const common::String DAILY_REMINDER;
    static const common::String DAILY_REMINDER_DEFAULT;
    static const common::String DAILY_REMINDER_TIME;

    /// Text on image: the editor, video, watermark width and margin in percent, watermark position.
    static const common::String TEXT_ON_IMAGE;
    static const common::String TEXT_ON_IMAGE_VIDEO;
    static const common::String TEXT_ON_IMAGE_WATERMARK_WIDTH;
    static const common::String TEXT_ON_IMAGE_WATERMARK_MARGIN;
    static const common::String TEXT_ON_IMAGE_WATERMARK_POSITION;

    /// Where the layout chooser can be opened, and whether it shows on the first launch.
    static const common::String LAYOUT_CONFIG_CHANGE_USING_NAV_DRAWER_MENU;
    static const common::String LAYOUT_CONFIG_CHANGE_USING_TOOLBAR_BUTTON;
    static const common::String LAYOUT_CONFIG_CHANGE_USING_VIEWER_BUTTON;
    static const common::String LAYOUT_CONFIG_FIRST_LAUNCH;

    /// The compare-versions button of the selection toolbar.
    static const common::String COMPARE_VERSIONS;

    /// Settings screen: whether each user setting is offered.
    static const common::String SETTINGS_BOOK_SELECTION;
    static const common::String SETTINGS_RED_LETTERS;
    static const common::String SETTINGS_VERSE_NUMBERS;
    static const common::String SETTINGS_VERSE_LAYOUT;
    static const common::String SETTINGS_VERSE_SELECTION;
    static const common::String SETTINGS_AUDIO_HIGHLIGHT_PHRASE;
    static const common::String SETTINGS_AUDIO_SPEED;
    static const common::String SETTINGS_AUDIO_AUTOMATIC_DOWNLOAD;
    static const common::String SETTINGS_GLOSSARY_WORDS;
    static const common::String SETTINGS_DISPLAY_IMAGES_IN_BIBLE_TEXT;
    static const common::String SETTINGS_DISPLAY_VIDEOS_IN_BIBLE_TEXT;
    static const common::String SETTINGS_DAILY_REMINDER;
    static const common::String SETTINGS_DAILY_REMINDER_TIME;
    static const common::String SETTINGS_VERSE_OF_THE_DAY;
    static const common::String SETTINGS_VERSE_OF_THE_DAY_TIME;
    static const common::String SETTINGS_VERSE_OF_THE_DAY_BOOK_COLLECTION;

    /// A book's greatest picture height in percent of the screen; 0 or absent means the built-in default.
    static const common::String STORY_IMAGE_MAX_HEIGHT;

    /// Words of Jesus are marked.
    static const common::String WORDS_OF_JESUS_MARKED;

    /// Reference display and parsing (collection level).
    static const common::String REF_CHAPTER_VERSE_SEPARATOR;
    static const common::String REF_VERSE_RANGE_SEPARATOR;
    static const common::String REF_VERSE_LIST_SEPARATOR;
    static const common::String REF_CHAPTER_RANGE_SEPARATOR;
    static const common::String REF_CHAPTER_LIST_SEPARATOR;
    static const common::String REF_EXTRA_MATERIAL;
    static const common::String REF_PARSE_INTRODUCTIONS;
    static const common::String REF_PARSE_GLOSSARY;

    /// Collection permissions and layouts.
    static const common::String BC_ALLOW_COPY_TEXT;
    static const common::String BC_ALLOW_LONG_PRESS_SELECT;
    static const common::String BC_ALLOW_SHARE_TEXT;
    static const common::String BC_ALLOW_SHARE_AUDIO;
    static const common::String BC_ALLOW_SHARE_VIDEO;
    static const common::String BC_ALLOW_TEXT_ON_IMAGE;
    static const common::String BC_ALLOW_TEXT_ON_IMAGE_EDIT_TEXT;
    static const common::String BC_ALLOW_VERSE_OF_THE_DAY;
    static const common::String BC_LAYOUT_ALLOW_SINGLE_PANE;
    static const common::String BC_LAYOUT_ALLOW_TWO_PANE;
    static const common::String BC_LAYOUT_ALLOW_VERSE_BY_VERSE;
    static const common::String BC_LAYOUT_SELECTOR_SINGLE_PANE;
    static const common::String BC_LAYOUT_SELECTOR_TWO_PANE_1;
    static const common::String BC_LAYOUT_SELECTOR_TWO_PANE_2;
    static const common::String BC_LAYOUT_SELECTOR_VERSE_BY_VERSE_1;
    static const common::String BC_LAYOUT_SELECTOR_VERSE_BY_VERSE_2;
    static const common::String BC_LAYOUT_RESTRICTED;

    /// Study notes.
    static const common::String STUDY_BIBLE_EXPLANATORY_TEXT_BOX;
    static const common::String STUDY_BIBLE_EXPLANATORY_TEXT_COLLAPSIBLE;
    static const common::String STUDY_BIBLE_SIDEBARS_COLLAPSIBLE;
    static const common::String STUDY_BIBLE_FOOTNOTE_KEYWORD_LINKS;

    /// EPUB export: contents of the table of contents and the chapter index.
    static const common::String EPUB_TOC_BOOK_NAMES;
    static const common::String EPUB_TOC_CHAPTER_NUMBERS;
    static const common::String EPUB_TOC_SECTION_HEADINGS;
    static const common::String EPUB_TOC_SECTION_HEADING_REFERENCES;
    static const common::String EPUB_CHAPTER_INDEX;

    /// Every key above, in the order of the vocabulary.
    static const std::vector<common::String>& values();
};

} // namespace rizezivor
